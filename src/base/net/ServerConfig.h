#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/net/HttpTransfer.h"
#include "engine/scene/FieldVisitor.h"

namespace BaseModule::Tools {

/// The server settings, read from the resource folder's "ServerConfig" asset: the request salt
/// shared with the server, and the limits that end a request a dead server would hold for ever.
struct ServerConfig {
    static constexpr std::string_view AssetName = "ServerConfig";
    static constexpr size_t SaltLength = 16;

    /// 16 ASCII letters or digits, the same as the server's. Never logged, not even in errors.
    std::string requestSalt;
    float connectTimeoutSeconds = 10;
    float timeoutSeconds = 30;
    int32_t maxResponseBytes = 1 << 20;

    /// Reads and checks the asset; throws Engine::LoadError naming the file and the field.
    static ServerConfig Load(const Engine::Resources& resources = Engine::Resources::Current());

    Engine::HttpSettings Http() const;

    void VisitFields(Engine::FieldVisitor& visitor) {
        Engine::Field(visitor, "requestSalt", requestSalt);
        Engine::Field(visitor, "connectTimeoutSeconds", connectTimeoutSeconds);
        Engine::Field(visitor, "timeoutSeconds", timeoutSeconds);
        Engine::Field(visitor, "maxResponseBytes", maxResponseBytes);
    }
};

}  // namespace BaseModule::Tools
