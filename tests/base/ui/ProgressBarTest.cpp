/*
 * Checks a progress bar's stored value, fill share and label, first after direct writes and then
 * during smooth moves, and at the end a click relay on a canvas text. The fixture builds one bar
 * with its images and label in a scene. A direct write is checked straight after the call, while a
 * smooth move is followed by running frames of a sixtieth of a second, sampling the value and
 * counting UpdateFinished. The click test stands apart, with a scene, queue and loop of its own,
 * and reaches the element through pointer events.
 */
#include "base/ui/ProgressBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ui/UIClickHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/loop/EngineLoop.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace BaseModule::Tools::UI {
namespace {

using Engine::InputEvent;

/// A bar with a filled image and a text, run by the frame loop at 60 frames a second.
class ProgressBarTest : public ::testing::Test {
protected:
    ProgressBarTest() {
        Engine::GameObject* object = scene.CreateObject("Bar");
        // Inactive until every field is set, so whatever runs on activation finds the images and
        // the label in place.
        object->SetActive(false);
        bar = object->AddComponent<ProgressBar>();
        bar->background = object->CreateChild("Background")->AddComponent<Engine::Image>();
        fill = object->CreateChild("Fill")->AddComponent<Engine::Image>();
        fill->imageType = Engine::Image::Type::Filled;
        bar->progressBar = fill;
        label = object->CreateChild("Percent")->AddComponent<Engine::Text>();
        bar->percent = label;
        object->SetActive(true);
    }

    void Frame() { loop.RunFrame(1.0f / 60); }

    // The scene and the queue come before the loop that is built from them, and so are destroyed
    // after it.
    Engine::Scene scene;
    Engine::InputQueue input;
    Engine::EngineLoop loop{scene, input};
    ProgressBar* bar = nullptr;
    Engine::Image* fill = nullptr;
    Engine::Text* label = nullptr;
};

// All rows run on one bar, so each Init has to replace the value, the maximum and the text of the
// row before. A write of 7 of 4 is stored as 4 and fills the image, and -1 is stored as 0. The
// percent text keeps its fraction, as 1 of 3 shows, while the other form prints the value and the
// maximum as they are.
TEST_F(ProgressBarTest, AWriteIsClampedAndShownAsAShareAndAText) {
    struct Case {
        float max;
        float value;
        bool showPercent;
        float stored;
        float fill;
        const char* text;
    };
    const Case cases[] = {
        {4, 0, true, 0, 0, "0%"},        {4, 0, false, 0, 0, "0 / 4"},
        {4, 7, true, 4, 1, "100%"},      {4, -1, true, 0, 0, "0%"},
        {4, 2, true, 2, 0.5f, "50%"},    {3, 1, true, 1, 1.0f / 3, "33.33333%"},
        {5, 2, false, 2, 0.4f, "2 / 5"}, {4, 2.5f, false, 2.5f, 0.625f, "2.5 / 4"},
    };
    for (const Case& c : cases) {
        // Set before Init, because the text is read right after it with no frame in between.
        bar->showPercent = c.showPercent;
        bar->Init(c.value, c.max);
        // Compared exactly, since clamping gives back either the written value or a bound; only
        // the share below comes from a division.
        EXPECT_EQ(bar->Progress(), c.stored) << c.value << " of " << c.max;
        EXPECT_FLOAT_EQ(fill->fillAmount, c.fill) << c.value << " of " << c.max;
        EXPECT_EQ(label->text, c.text) << c.value << " of " << c.max;
    }
}

// The whole percent is cut, not rounded: 2.99 of 3 is about 99.67 and gives 99, and the bar is not
// finished. With 0 of 0 the percent is 0, yet the bar counts as finished because the value equals
// the maximum.
TEST_F(ProgressBarTest, PercentTruncatesAndFinishedMeansExactlyTheMaximum) {
    struct Case {
        float value;
        float max;
        int32_t percent;
        bool finished;
    };
    for (Case c :
         {Case{1, 3, 33, false}, Case{3, 3, 100, true}, Case{2.99f, 3, 99, false}, Case{0, 0, 0, true}}) {
        bar->Init(c.value, c.max);
        EXPECT_EQ(bar->ProgressPercent(), c.percent) << c.value << " of " << c.max;
        EXPECT_EQ(bar->IsFinished(), c.finished) << c.value << " of " << c.max;
    }
}

// The first Init leaves a visible state of one half. The second stores its clamped value and logs
// a warning, but the image and the label must still show the earlier 50%.
TEST_F(ProgressBarTest, WithoutAPositiveMaximumAWriteIsStoredButNotShown) {
    bar->Init(2, 4);
    // Starts after the valid Init, so a warning found in it comes from the second one.
    Engine::LogCapture log;
    bar->Init(3, 0);
    EXPECT_EQ(bar->Progress(), 0) << "clamped into 0 .. 0";
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
    EXPECT_EQ(label->text, "50%");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Max progres must be greater than 0"));
}

// The event reports the end of a smooth move, not a full bar, so four direct steps of 1 reach the
// maximum and raise nothing.
TEST_F(ProgressBarTest, ImmediateIncrementsAddUpToTheMaximumWithoutFinishingAMove) {
    int finished = 0;
    bar->UpdateFinished.Add([&] { ++finished; });
    bar->Init(0, 4);
    for (int i = 1; i <= 4; ++i) {
        bar->IncrementProgress(1, false);
        EXPECT_EQ(bar->Progress(), static_cast<float>(i));
    }
    EXPECT_TRUE(bar->IsFinished());
    // Gives an event put off to the next frame the chance to arrive before the count is read.
    Frame();
    EXPECT_EQ(finished, 0);
}

TEST_F(ProgressBarTest, ASmoothMoveStepsThroughWholeNumbersAndFinishesOnce) {
    int finished = 0;
    bar->UpdateFinished.Add([&] { ++finished; });
    bar->Init(0, 4);
    Frame();  // a frame has passed, so the move's first step has a frame's time to take
    bar->UpdateProgress(3, true);
    // Sampled before the first frame, so the list starts with what the call itself left on the
    // bar.
    std::vector<float> shown{bar->Progress()};
    int frames = 0;
    // The cap ends the loop if the event never comes.
    while (finished == 0 && frames < 100) {
        Frame();
        ++frames;
        if (shown.back() != bar->Progress())
            shown.push_back(bar->Progress());
        EXPECT_EQ(bar->Progress(), static_cast<float>(static_cast<int>(bar->Progress())))
            << "whole numbers only";
    }
    EXPECT_EQ(shown, (std::vector<float>{0, 1, 2, 3}));
    // Three units at that speed take 0.3 s, which is 18 frames; the tolerance of one covers the
    // step taken inside the call and float rounding.
    EXPECT_NEAR(frames, 18, 1) << "10 units a second";
    // One more frame after the end must not raise the event again.
    Frame();
    EXPECT_EQ(finished, 1);
}

// Values on the way are cut to whole numbers and only the last one is the target itself. Going
// down from 4, the step taken inside UpdateProgress already gives about 3.83, shown as 3, so the
// list does not begin with 4. It then passes 1, which is below the target, before landing on 1.5.
TEST_F(ProgressBarTest, ASmoothMoveToAFractionLandsOnItAndFinishesOnce) {
    struct Case {
        float from;
        float to;
        std::vector<float> shown;
    };
    const Case cases[] = {
        {0, 2.5f, {0, 1, 2, 2.5f}},
        {4, 1.5f, {3, 2, 1, 1.5f}},
        {0, 0.25f, {0, 0.25f}},
    };
    for (const Case& c : cases) {
        int finished = 0;
        // The listener refers to this row's counter, so it is removed before the counter goes out
        // of scope.
        auto listener = bar->UpdateFinished.Add([&] { ++finished; });
        bar->Init(c.from, 4);
        Frame();
        bar->UpdateProgress(c.to, true);
        std::vector<float> shown{bar->Progress()};
        // Two seconds of frames, though the longest move, 2.5 units, needs about 15. The loop does
        // not stop at the event, so a second one would be counted.
        for (int i = 0; i < 120; ++i) {
            Frame();
            if (shown.back() != bar->Progress())
                shown.push_back(bar->Progress());
        }
        EXPECT_EQ(shown, c.shown) << c.from << " to " << c.to;
        EXPECT_EQ(finished, 1) << c.from << " to " << c.to;
        bar->UpdateFinished.Remove(listener);
    }
}

TEST_F(ProgressBarTest, ASmoothMoveWaitsWhileTheGameIsPausedAndEndsWithTheBar) {
    int finished = 0;
    bar->UpdateFinished.Add([&] { ++finished; });
    bar->Init(0, 4);
    // Paused before the move begins, so its first step has no time to use either.
    Engine::Time::SetTimeScale(0);
    Frame();
    bar->UpdateProgress(4, true);
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_EQ(bar->Progress(), 0);
    Engine::Time::SetTimeScale(1);
    // Ten frames move the bar by about 1.7 units of 4, so it is destroyed in the middle of the
    // move.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_GT(bar->Progress(), 0);
    // The bar pointer must not be used after this; the last check reads only the counter.
    Engine::DestroyImmediate(&bar->Owner());
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_EQ(finished, 0);
}

// The sprites are two halves of one texture, and the checks compare pointers, so swapped arguments
// would be noticed.
TEST_F(ProgressBarTest, SetSpritesSetsTheBackgroundsThenTheFills) {
    auto texture = Engine::Texture::Create(4, 4);
    auto back = std::make_shared<Engine::Sprite>(texture, Engine::Rect{0, 0, 2, 4});
    auto front = std::make_shared<Engine::Sprite>(texture, Engine::Rect{2, 0, 2, 4});
    bar->SetSprites(back, front);
    EXPECT_EQ(bar->background->sprite, back);
    EXPECT_EQ(fill->sprite, front);
}

TEST(UIClickHandlerTest, AClickOnItsElementRaisesOnClickAndWithoutListenersDoesNothing) {
    Engine::Input::SetScreenSize(1080, 1920);
    Engine::Scene scene;
    Engine::InputQueue input;
    Engine::EngineLoop loop{scene, input};
    Engine::GameObject* text = scene.CreateObject("Canvas")->CreateChild("Terms");
    text->Parent()->AddComponent<Engine::Canvas>();
    text->AddComponent<Engine::Text>()->text = "terms";
    auto* relay = text->AddComponent<UIClickHandler>();
    // Press and release go in separate frames, at the middle of the 1080×1920 screen.
    auto tap = [&] {
        input.Push(InputEvent::Pointer(InputEvent::Type::PointerDown, {540, 960}));
        loop.RunFrame(1.0f / 60);
        input.Push(InputEvent::Pointer(InputEvent::Type::PointerUp, {540, 960}));
        loop.RunFrame(1.0f / 60);
    };
    // No listener yet: this tap must pass quietly, and the final count of 1 shows that it is not
    // delivered later.
    tap();
    int clicks = 0;
    relay->onClick.Add([&] { ++clicks; });
    tap();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace BaseModule::Tools::UI
