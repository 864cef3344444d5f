// The game's configuration files (GameConfig, StoreConfig) and the server's (ServerConfig) with any
// bytes: each loads or throws LoadError. ServerConfig holds the request salt: the seeds give
// kSalt as its value, and no error may show six bytes in a row of it, whatever the fuzzer did around
// it (a key is named in its own errors, so keys are no secret here).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/net/ServerConfig.h"
#include "catalogue/GameConfig.h"
#include "catalogue/StoreConfig.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/Resources.h"
#include "engine/loop/EngineContext.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace {

constexpr std::string_view kSalt = "Fz9SecretSalt000";

/// Every string of `text` followed by ':', as a key is, and its first 80 bytes (as errors cut it).
std::vector<std::string> Keys(std::string_view text) {
    std::vector<std::string> keys;
    size_t at = 0;
    while ((at = text.find('"', at)) != std::string_view::npos) {
        size_t end = at + 1;
        while (end < text.size() && text[end] != '"')
            end += text[end] == '\\' ? 2 : 1;
        if (end >= text.size())
            break;
        size_t next = text.find_first_not_of(" \t\r\n", end + 1);
        if (next != std::string_view::npos && text[next] == ':') {
            keys.emplace_back(text.substr(at + 1, end - at - 1));
            keys.push_back(keys.back().substr(0, 80));
        }
        at = end + 1;
    }
    // The longest first, so a key inside another is not erased before it.
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    return keys;
}

void CheckServerConfig(const Engine::Resources& resources, const std::string& text) {
    try {
        BaseModule::Tools::ServerConfig::Load(resources);
    } catch (const Engine::LoadError& error) {
        std::string message = error.what();
        std::vector<std::string> named = Keys(text);
        named.insert(named.begin(), (resources.Root() / "ServerConfig.json").string());
        for (const std::string& name : named)
            for (size_t at; !name.empty() && (at = message.find(name)) != std::string::npos;)
                message.erase(at, name.size());
        for (size_t start = 0; start + 6 <= kSalt.size(); ++start)
            if (message.find(kSalt.substr(start, 6)) != std::string::npos)
                std::abort();  // the salt, or part of it, reached the message
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::EngineContext context;  // each input is a run of its own
    static Testing::TempFolder folder;
    std::string text(reinterpret_cast<const char*>(data), size);
    Testing::WriteTextFile(folder.Path(), "GameConfig.json", text);
    Testing::WriteTextFile(folder.Path(), "StoreConfig.json", text);
    Testing::WriteTextFile(folder.Path(), "ServerConfig.json", text);
    Engine::Resources resources(folder.Path());
    try {
        Checkpoint::GameConfig::Load(resources);
    } catch (const Engine::LoadError&) {
    }
    try {
        Checkpoint::StoreConfig::Load(resources);
    } catch (const Engine::LoadError&) {
    }
    CheckServerConfig(resources, text);
    return 0;
}
