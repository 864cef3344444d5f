/*
 * Builds signed HTTP requests and runs them as routines. Get and Post only prepare a request and
 * hand it to Send, whose step function creates the transfer on its first run, polls it on that run
 * and later ones, and ends by calling at most one callback. Signing chains two hashes: the
 * hardware signature covers the salt and the time, and the user signature covers the hardware
 * signature in turn.
 */
#include "base/net/ServerRequest.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "base/net/ServerConfig.h"
#include "engine/core/Clock.h"
#include "engine/device/Application.h"
#include "engine/net/HttpTransfer.h"
#include "engine/net/Md5.h"

namespace BaseModule::Tools {

Engine::RoutineStep ServerRequest::Get(std::string url, Callback onSuccess, Callback onError) {
    return Send(Engine::HttpRequest::Get(std::move(url)), std::move(onSuccess), std::move(onError));
}

Engine::RoutineStep ServerRequest::Post(std::string url, const std::map<std::string, std::string>& postData,
                                        Callback onSuccess, Callback onError) {
    std::vector<Engine::HttpRequest::FormField> form;
    for (const auto& [name, value] : postData)
        form.push_back({name, value});
    return Send(Engine::HttpRequest::PostForm(std::move(url), std::move(form)), std::move(onSuccess),
                std::move(onError));
}

Engine::RoutineStep ServerRequest::Send(Engine::HttpRequest request, Callback onSuccess, Callback onError) {
    // Shared, not owned by the step alone: the scheduler keeps steps as copyable functions. The transfer
    // goes (and is aborted) with the last copy, when the routine ends or its component is destroyed.
    std::shared_ptr<Engine::HttpTransfer> transfer;
    return [request = std::move(request), onSuccess = std::move(onSuccess), onError = std::move(onError),
            transfer]() mutable -> Engine::Wait {
        // Signing waits for the first step, so the timestamp is taken then and not when Get or
        // Post was called. A bad config or a missing device identifier throws out of this step and
        // does not reach onError.
        if (!transfer) {
            ServerConfig config = ServerConfig::Load();
            transfer = std::make_shared<Engine::HttpTransfer>(SignRequest(request), config.Http());
        }
        if (!transfer->Poll())
            return Engine::Wait::NextFrame();
        if (transfer->Failed()) {
            if (onError)
                onError(transfer->Error());
        } else if (onSuccess) {
            onSuccess(transfer->Body());
        }
        return Engine::Wait::Done();
    };
}

std::string ServerRequest::Timestamp() {
    // Floored to whole seconds before printing, so 12.9 gives "12" with no decimal point.
    double seconds = std::floor(Engine::Clock::Current().WallTimeSeconds());
    return std::to_string(static_cast<int64_t>(seconds));
}

std::string ServerRequest::GetMd5String(std::string_view str) {
    // One "?" per character outside ASCII: a UTF-8 lead byte stands for the character, its
    // continuation bytes (10xxxxxx) add nothing.
    std::string ascii;
    ascii.reserve(str.size());
    // "né" is the bytes 6E C3 A9: 6E is kept, C3 adds "?", A9 adds nothing, and the text hashed is
    // "n?".
    for (char c : str) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            ascii += c;
        else if ((byte & 0xC0) != 0x80)
            ascii += '?';
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t byte : Engine::Md5(ascii)) {
        // High half first: the byte 0xA7 becomes "a7".
        hex += kHex[byte >> 4];
        hex += kHex[byte & 0xF];
    }
    return hex;
}

std::string ServerRequest::SignHardware() {
    return GetMd5String(RequestSalt() + Timestamp());
}

std::string ServerRequest::SignUser(const std::string& hardwareHash) {
    return GetMd5String(RequestSalt() + DeviceIdentifier() + hardwareHash);
}

Engine::HttpRequest& ServerRequest::SignRequest(Engine::HttpRequest& request) {
    // Computed once and used for both headers. A second call could fall in the next second, and
    // the user signature would then no longer match the hardware signature sent with it.
    std::string hardware = SignHardware();
    request.SetHeader("deviceUniqueIdentifier", DeviceIdentifier());
    request.SetHeader("AuthorizationHardware", hardware);
    request.SetHeader("AuthorizationUser", SignUser(hardware));
    return request;
}

// Loads and checks the asset on each call, so signing one request reads it twice, once per
// signature.
std::string ServerRequest::RequestSalt() {
    return ServerConfig::Load().requestSalt;
}

const std::string& ServerRequest::DeviceIdentifier() {
    const std::string& id = Engine::Application::DeviceUniqueIdentifier();
    if (id.empty())
        throw std::logic_error("No device identifier: the platform sets it up at start-up");
    return id;
}

}  // namespace BaseModule::Tools
