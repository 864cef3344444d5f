/*
 * Loads the server settings over the defaults of a fresh ServerConfig and checks each field before
 * handing the result out. The first field that breaks its rule ends the load with an error. Http()
 * then copies the three limits into the form the HTTP transfer takes.
 */
#include "base/net/ServerConfig.h"

#include <algorithm>

#include "engine/assets/LoadError.h"

namespace BaseModule::Tools {

namespace {
constexpr float kMaxSeconds = 600;
// Below this no request could finish, and a mistyped unit (milliseconds for seconds) is likelier
// than a server that answers in less.
constexpr float kMinSeconds = 0.1f;
// 64 << 20 is 67,108,864 bytes, which still fits the signed 32-bit field it is compared with.
constexpr int32_t kMaxBodyLimit = 64 << 20;

bool IsAsciiLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool InRange(float seconds) {
    return seconds >= kMinSeconds && seconds <= kMaxSeconds;  // false for NaN too
}
}  // namespace

ServerConfig ServerConfig::Load(const Engine::Resources& resources) {
    ServerConfig config;
    resources.LoadConfig(AssetName, config, Engine::FileText::Hidden);
    std::string file = (resources.Root() / (std::string(AssetName) + ".json")).string();
    auto fail = [&file](const std::string& what) { throw Engine::LoadError(file + ": " + what); };

    const std::string& salt = config.requestSalt;
    // The message states the rule and leaves the value out, because the salt must not reach a log.
    if (salt.size() != SaltLength || !std::all_of(salt.begin(), salt.end(), IsAsciiLetterOrDigit))
        fail("requestSalt must be " + std::to_string(SaltLength) + " ASCII letters or digits");
    if (!InRange(config.connectTimeoutSeconds))
        fail("connectTimeoutSeconds must be from 0.1 to " + std::to_string(int(kMaxSeconds)));
    if (!InRange(config.timeoutSeconds))
        fail("timeoutSeconds must be from 0.1 to " + std::to_string(int(kMaxSeconds)));
    // The lower bound also matters to Http(): a negative value cast to size_t would become a huge
    // limit.
    if (config.maxResponseBytes < 1 || config.maxResponseBytes > kMaxBodyLimit)
        fail("maxResponseBytes must be from 1 to " + std::to_string(kMaxBodyLimit));
    return config;
}

Engine::HttpSettings ServerConfig::Http() const {
    Engine::HttpSettings http;
    http.connectTimeoutSeconds = connectTimeoutSeconds;
    http.timeoutSeconds = timeoutSeconds;
    http.maxResponseBytes = static_cast<size_t>(maxResponseBytes);
    return http;
}

}  // namespace BaseModule::Tools
