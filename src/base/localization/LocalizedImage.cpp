/*
 * Swaps an image's sprite for the one that matches the system language. The designer's list is
 * turned into a map keyed by bare language code, at start or, if that has not succeeded, on the
 * next SetSprite call. SetSprite then looks up the current language, falls back to a fixed locale,
 * and throws when neither has an entry. InitialImageSetup is separate and works only on the image
 * it is given.
 */
#include "base/localization/LocalizedImage.h"

#include <stdexcept>

#include "base/localization/LanguageCode.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

namespace BaseModule::Localization {

void LocalizedImage::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "images", images);
}

void LocalizedImage::OnStart() {
    try {
        BuildDict();
    } catch (const std::invalid_argument& error) {
        // A designer's mistake: reported here, and again by every SetSprite; the image keeps its sprite.
        Engine::Log::Error(error.what());
        return;
    }
    image = Owner().GetComponent<Engine::Image>();
}

// Keys are reduced to the language part, so "en" and "en-US" count as duplicates. The map is built
// aside and moved in only when complete; a throw leaves `dict` and `_dictBuilt` unchanged.
void LocalizedImage::BuildDict() {
    std::map<std::string, std::shared_ptr<Engine::Sprite>> built;
    for (const ImageLocaleSettings& entry : images)
        if (!built.emplace(LanguageCode(entry.locale), entry.sprite).second)
            throw std::invalid_argument("LocalizedImage on '" + Owner().Path() +
                                        "' has two sprites for locale '" + LanguageCode(entry.locale) + "'");
    dict = std::move(built);
    _dictBuilt = true;
}

void LocalizedImage::SetSprite() {
    // A map that could not be built at start-up fails here the same way, every time.
    if (!_dictBuilt)
        BuildDict();
    std::string language = LanguageCode(Engine::Application::SystemLanguage());
    auto found = dict.find(language);
    if (found == dict.end())
        found = dict.find(kFallbackLocale);
    if (found == dict.end())
        throw std::runtime_error("LocalizedImage on '" + Owner().Path() + "' has no sprite for '" + language +
                                 "' nor for '" + kFallbackLocale + "'");
    // OnStart looks this image up, so it has to run before a sprite can be set. The target is
    // written last, so each failure above leaves the shown sprite alone.
    Engine::Image* target = image.Get();
    if (!target)
        throw std::logic_error("LocalizedImage on '" + Owner().Path() + "' has no Image beside it");
    target->sprite = found->second;
}

void LocalizedImage::InitialImageSetup(Engine::Image* target) {
    if (!target)
        return;
    if (target->sprite) {
        Engine::GameObject& owner = target->Owner();
        Engine::RectLayout* layout = owner.GetComponent<Engine::RectLayout>();
        if (!layout)
            layout = owner.AddComponent<Engine::RectLayout>();
        Engine::Rect native = target->sprite->TextureRect();
        // The anchors are brought together at the minimum before the size is taken from the
        // sprite: a 64 by 32 texture rectangle gives a sizeDelta of (64, 32).
        layout->anchorMax = layout->anchorMin;
        layout->sizeDelta = Engine::Vector2{native.width, native.height};
    }
    // Applies to an image without a sprite as well; only the sizing depends on one.
    target->raycastTarget = false;
}

}  // namespace BaseModule::Localization
