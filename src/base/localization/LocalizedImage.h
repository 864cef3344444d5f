#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/localization/ImageLocaleSettings.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
}

namespace BaseModule::Localization {

/// One sprite per system language for the image on its own object, the Russian one being the
/// fallback. It shows its designed sprite until SetSprite is called (designers bind it to an event).
class LocalizedImage : public Engine::Component {
    ENGINE_COMPONENT(LocalizedImage)
public:
    static constexpr const char* kFallbackLocale = "ru";

    void VisitFields(Engine::FieldVisitor& visitor);

    /// Shows the sprite of the device's language, or the Russian one when it has none. Throws, leaving
    /// the image as it is, when `images` names a language twice or has neither sprite.
    void SetSprite();

    /// Set-up defaults for a newly made image: its sprite's own size, no pointer target.
    static void InitialImageSetup(Engine::Image* image);

    std::vector<ImageLocaleSettings> images;
    /// Language code → sprite, built from `images` before the first frame.
    std::map<std::string, std::shared_ptr<Engine::Sprite>> dict;
    Engine::Ref<Engine::Image> image;

protected:
    /// Builds `dict` and finds `image`; a language given twice is an error in the log instead.
    void OnStart() override;

private:
    void BuildDict();

    bool _dictBuilt = false;
};

}  // namespace BaseModule::Localization
