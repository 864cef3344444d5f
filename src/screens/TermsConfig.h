#pragma once

#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/scene/FieldVisitor.h"

namespace Checkpoint::Windows {

/// Where the terms of use are published, read from the resource folder's "TermsConfig" asset: a
/// value set at deployment. Empty until then, and the terms screen shows the terms itself.
struct TermsConfig {
    static constexpr std::string_view AssetName = "TermsConfig";

    /// An http or https address; anything else counts as not set.
    std::string agreementUrl;

    /// Reads the asset; throws Engine::LoadError naming the file and the field.
    static TermsConfig Load(const Engine::Resources& resources = Engine::Resources::Current()) {
        TermsConfig config;
        resources.LoadConfig(AssetName, config);
        return config;
    }

    bool HasPage() const {
        return agreementUrl.rfind("https://", 0) == 0 || agreementUrl.rfind("http://", 0) == 0;
    }

    void VisitFields(Engine::FieldVisitor& visitor) { Engine::Field(visitor, "agreementUrl", agreementUrl); }
};

}  // namespace Checkpoint::Windows
