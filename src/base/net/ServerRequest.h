#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Wait.h"
#include "engine/net/HttpRequest.h"

namespace BaseModule::Tools {

/// Signed HTTP requests: every request carries the device's identifier and two MD5 signatures that
/// let the server tell it comes from this game. Class-wide operations only; nothing is kept between
/// requests. The salt and the time-outs come from the "ServerConfig" asset (see ServerConfig).
///
/// A request is a timed routine: start it on a component (`StartRoutine(ServerRequest::Get(...))`).
/// It sends at once, is polled once a frame without ever holding the frame, and calls one callback,
/// once, on the main thread:
///
/// | how it ended                                          | called               |
/// |-------------------------------------------------------|----------------------|
/// | an answer, whatever its HTTP status (500 included)    | onSuccess(body)      |
/// | unreachable, refused, timed out, body over the limit  | onError(error text)  |
/// | its component destroyed first                         | neither              |
///
/// An absent callback is skipped.
class ServerRequest {
public:
    using Callback = std::function<void(const std::string&)>;

    static Engine::RoutineStep Get(std::string url, Callback onSuccess, Callback onError);
    /// A URL-encoded form with one field per entry, in the map's (key) order.
    static Engine::RoutineStep Post(std::string url, const std::map<std::string, std::string>& postData,
                                    Callback onSuccess, Callback onError);

    // The signing steps, as the server repeats them.

    /// Whole seconds since 1970-01-01 00:00 UTC on the engine's clock, in decimal digits.
    static std::string Timestamp();
    /// MD5 of the text as 32 lower-case hex digits; a character outside ASCII counts as "?".
    static std::string GetMd5String(std::string_view str);
    /// MD5 of the salt followed by the timestamp.
    static std::string SignHardware();
    /// MD5 of the salt, the device's identifier and `hardwareHash`, joined with nothing between.
    static std::string SignUser(const std::string& hardwareHash);
    /// Adds "deviceUniqueIdentifier", "AuthorizationHardware" and "AuthorizationUser", in that order.
    static Engine::HttpRequest& SignRequest(Engine::HttpRequest& request);

private:
    static std::string RequestSalt();
    static const std::string& DeviceIdentifier();
    static Engine::RoutineStep Send(Engine::HttpRequest request, Callback onSuccess, Callback onError);
};

}  // namespace BaseModule::Tools
