#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/FieldVisitor.h"

namespace BaseModule::Localization {

/// The sprite an image shows for one system language (a code such as "en" or "ru").
struct ImageLocaleSettings {
    std::string locale;
    std::shared_ptr<Engine::Sprite> sprite;

    void VisitFields(Engine::FieldVisitor& visitor) {
        Engine::Field(visitor, "locale", locale);
        Engine::Field(visitor, "sprite", sprite);
    }
};

}  // namespace BaseModule::Localization
