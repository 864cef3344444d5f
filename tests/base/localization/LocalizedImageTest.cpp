/*
 * Tests a component that swaps the sprite of the Image beside it for the one given for the
 * device's language. Start-up turns its list of locales and sprites into a map; SetSprite later
 * looks up the current language, falls back to "ru", and throws without touching the image when it
 * finds neither. The fixture's Image method builds such an object and runs its start, after which
 * a test sets the language and calls SetSprite itself.
 */
#include "base/localization/LocalizedImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

namespace BaseModule::Localization {
namespace {

// Makes a new sprite on a texture of its own at each call. The tests compare the pointers, so two
// sprites of the same size are still told apart.
std::shared_ptr<Engine::Sprite> NamedSprite(const std::string& name, int width = 4, int height = 4) {
    return Engine::Sprite::Create(Engine::Texture::Create(width, height), {0.5f, 0.5f}, 100, name);
}

class LocalizedImageTest : public testing::Test {
protected:
    /// An image showing the designed sprite, with these sprites per language, started.
    LocalizedImage& Image(std::vector<ImageLocaleSettings> images) {
        // The object is filled in before it joins the scene, and the start runs only afterwards,
        // so the map is built from the complete list. The scene owns the object, and the returned
        // reference is good only as long as it stays there.
        auto object = std::make_unique<Engine::GameObject>("Banner");
        object->AddComponent<Engine::Image>()->sprite = _designed;
        object->AddComponent<LocalizedImage>()->images = std::move(images);
        auto& localized = *_scene.AddRoot(std::move(object))->GetComponent<LocalizedImage>();
        _scene.RunPendingStarts();
        return localized;
    }
    static std::shared_ptr<Engine::Sprite> Shown(const LocalizedImage& image) {
        return image.Owner().GetComponent<Engine::Image>()->sprite;
    }

    Engine::Scene _scene;
    Engine::LogCapture _log;
    std::shared_ptr<Engine::Sprite> _designed = NamedSprite("designed");
    std::shared_ptr<Engine::Sprite> _english = NamedSprite("banner_en");
    std::shared_ptr<Engine::Sprite> _russian = NamedSprite("banner_ru");
};

TEST_F(LocalizedImageTest, SetSpriteShowsTheSpriteOfTheDevicesLanguageWithTheRussianOneAsFallback) {
    struct Case {
        std::string language;
        std::shared_ptr<Engine::Sprite> shown;
    };
    // "en-GB" matches "en" without its region. German, Ukrainian and an empty language have no
    // entry and all take the Russian sprite, even though an English one is there.
    const Case cases[] = {
        {"en", _english}, {"en-GB", _english}, {"ru", _russian},
        {"de", _russian}, {"uk", _russian},    {"", _russian},
    };
    for (const Case& c : cases) {
        LocalizedImage& image = Image({{"en", _english}, {"ru", _russian}});
        EXPECT_EQ(Shown(image), _designed) << "nothing changes before SetSprite";
        Engine::Application::SetSystemLanguage(c.language);
        image.SetSprite();
        EXPECT_EQ(Shown(image), c.shown) << c.language;
    }
    // Using the fallback is normal and must not be logged.
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(LocalizedImageTest, StartUpBuildsTheMapAndFindsTheImage) {
    // The locale is given as "RU" and found under "ru": the map holds its keys in lower case.
    LocalizedImage& image = Image({{"en", _english}, {"RU", _russian}});

    EXPECT_EQ(image.dict.size(), 2u);
    EXPECT_EQ(image.dict.at("ru"), _russian);
    EXPECT_EQ(image.image.Get(), image.Owner().GetComponent<Engine::Image>());
}

TEST_F(LocalizedImageTest, ALanguageGivenTwiceIsReportedAtStartUpAndEverySetSpriteFailsTheSameWay) {
    LocalizedImage& image = Image({{"en", _english}, {"ru", _russian}, {"en", _russian}});
    const std::string problem = "LocalizedImage on 'Banner' has two sprites for locale 'en'";
    // At start-up the problem goes to the log and does not reach the caller as an exception, so
    // Image still returns the component.
    ASSERT_EQ(_log.Lines().size(), 1u);
    EXPECT_EQ(_log.Lines()[0].level, Engine::LogLevel::Error);
    EXPECT_NE(_log.Lines()[0].text.find(problem), std::string::npos) << _log.Lines()[0].text;

    Engine::Application::SetSystemLanguage("en");
    // Called twice because the first failure must not leave a partly built map that the second
    // call would take as good. The language has entries in the list, so a partial map would give
    // it a sprite.
    for (int call = 0; call < 2; ++call) {
        try {
            image.SetSprite();
            ADD_FAILURE() << "SetSprite with a broken map succeeded";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), problem);
        }
    }
    EXPECT_EQ(Shown(image), _designed);
}

TEST_F(LocalizedImageTest, NeitherTheLanguageNorRussianFailsBeforeChangingAnything) {
    LocalizedImage& image = Image({{"en", _english}});
    Engine::Application::SetSystemLanguage("de");

    try {
        image.SetSprite();
        ADD_FAILURE() << "SetSprite without a fallback succeeded";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "LocalizedImage on 'Banner' has no sprite for 'de' nor for 'ru'");
    }
    // The lookup has to fail before the sprite is assigned, so the designed one is still shown.
    EXPECT_EQ(Shown(image), _designed);
}

TEST_F(LocalizedImageTest, InitialImageSetupGivesTheSpritesOwnSizeAndNoPointerHits) {
    Engine::GameObject* object = _scene.CreateObject("New");
    auto* image = object->AddComponent<Engine::Image>();
    image->sprite = NamedSprite("wide", 64, 16);
    auto* layout = object->AddComponent<Engine::RectLayout>();
    // Anchors spread over the whole parent, so the test can tell that the setup brings them
    // together. Only then is sizeDelta by itself the size of the rectangle, here the sprite's 64
    // by 16.
    layout->anchorMin = {0, 0};
    layout->anchorMax = {1, 1};

    LocalizedImage::InitialImageSetup(image);
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_EQ(layout->anchorMax, layout->anchorMin);
    EXPECT_EQ(layout->sizeDelta, (Engine::Vector2{64, 16}));

    auto* plain = _scene.CreateObject("Plain")->AddComponent<Engine::Image>();
    LocalizedImage::InitialImageSetup(plain);
    EXPECT_FALSE(plain->raycastTarget) << "an image without a sprite keeps its size";
    // A null image must simply be ignored; the test passes if the call returns.
    LocalizedImage::InitialImageSetup(nullptr);
}

}  // namespace
}  // namespace BaseModule::Localization
