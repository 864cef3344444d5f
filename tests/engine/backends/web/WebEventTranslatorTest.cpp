/*
 * Feeds hand-built browser touch, mouse and key events to the translator and checks the engine
 * events that come out. Positions go from CSS points through device pixels to logical pixels, so
 * the geometry is set before each test. Mouse results also depend on earlier calls: a recent touch
 * suppresses them, and a release counts only after an accepted press. Key translation is static
 * and needs neither geometry nor history.
 */
#include "engine/backends/web/WebEventTranslator.h"

#include <emscripten/html5.h>
#include <gtest/gtest.h>

#include <cstring>

namespace Engine {
namespace {

using Type = InputEvent::Type;

// A 390 x 844 point phone at 3 device pixels a point: 1170 x 2532 pixels, the 1080 x 1920 screen
// scaled by 1170/1080 and centred with bars above and below.
class WebEventTranslatorTest : public testing::Test {
protected:
    void SetUp() override { translator.SetGeometry(3, ScreenFit(1170, 2532, 1080, 1920)); }

    // The browser event is a plain C structure, so it is zeroed first; numTouches then starts at 0
    // and serves as the index of the next point. The list must fit into the event's fixed array.
    static EmscriptenTouchEvent Touches(double time, std::initializer_list<EmscriptenTouchPoint> points) {
        EmscriptenTouchEvent event;
        std::memset(&event, 0, sizeof event);
        event.timestamp = time;
        for (const EmscriptenTouchPoint& point : points)
            event.touches[event.numTouches++] = point;
        return event;
    }
    // A browser event lists the fingers on the screen, and isChanged marks those the event is
    // about.
    static EmscriptenTouchPoint Point(long id, long x, long y, bool changed = true) {
        EmscriptenTouchPoint point;
        std::memset(&point, 0, sizeof point);
        point.identifier = id;
        point.clientX = x;
        point.clientY = y;
        point.isChanged = changed;
        return point;
    }
    static EmscriptenMouseEvent Mouse(double time, long x, long y, unsigned short button = 0) {
        EmscriptenMouseEvent event;
        std::memset(&event, 0, sizeof event);
        event.timestamp = time;
        event.clientX = x;
        event.clientY = y;
        event.button = button;
        return event;
    }

    WebEventTranslator translator;
};

TEST_F(WebEventTranslatorTest, PointsMapToLogicalPixelsFromTheBottomLeft) {
    struct Case {
        float x, y;
        float logicalX, logicalY;
    };
    // The screen's 1920 rows take 2080 pixels; 226 pixels of bar above it.
    const Case cases[] = {{195, 422, 540, 960}, {0, 75.333f, 0, 1920}, {390, 768.667f, 1080, 0}};
    for (const Case& c : cases) {
        // The point (195, 422) is (585, 1266) in device pixels. Taking off the 226 pixel bar and
        // dividing by 1170/1080 gives 540 across and 960 down, and measuring from the bottom gives
        // 1920 - 960 = 960. At y 75.333 the point lies at pixel 226, the top edge, hence 1920.
        Vector2 at = translator.FromClientPoint(c.x, c.y);
        EXPECT_NEAR(at.x, c.logicalX, 0.5f) << c.x << "," << c.y;
        EXPECT_NEAR(at.y, c.logicalY, 0.5f) << c.x << "," << c.y;
    }
}

TEST_F(WebEventTranslatorTest, OnlyChangedFingersBecomeEventsEachWithItsId) {
    // Finger 7 is on the screen but unchanged, so finger 9 alone gives an event.
    auto events = translator.TranslateTouch(EMSCRIPTEN_EVENT_TOUCHMOVE,
                                            Touches(10, {Point(7, 195, 422, false), Point(9, 100, 422)}));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::TouchMove);
    EXPECT_EQ(events[0].fingerId, 9);

    // A cancelled touch ends as an ordinary release, so that the finger doesn't stay down.
    const std::pair<int, Type> phases[] = {{EMSCRIPTEN_EVENT_TOUCHSTART, Type::TouchDown},
                                           {EMSCRIPTEN_EVENT_TOUCHEND, Type::TouchUp},
                                           {EMSCRIPTEN_EVENT_TOUCHCANCEL, Type::TouchUp}};
    for (auto [eventType, expected] : phases) {
        auto translated = translator.TranslateTouch(eventType, Touches(20, {Point(3, 195, 422)}));
        ASSERT_EQ(translated.size(), 1u);
        EXPECT_EQ(translated[0].type, expected);
    }
}

TEST_F(WebEventTranslatorTest, MouseCopiesOfATouchAreDroppedAndRealMouseInputIsKept) {
    // Browsers may follow a touch with mouse events for the same spot. Times are in milliseconds:
    // the mouse events at 1100 come 100 after the touch and are dropped, those from 5000 on come 4
    // seconds after it and count as a real mouse.
    translator.TranslateTouch(EMSCRIPTEN_EVENT_TOUCHSTART, Touches(1000, {Point(1, 195, 422)}));
    EXPECT_FALSE(translator.TranslateMouse(EMSCRIPTEN_EVENT_MOUSEDOWN, Mouse(1100, 195, 422)));
    EXPECT_FALSE(translator.TranslateMouse(EMSCRIPTEN_EVENT_MOUSEUP, Mouse(1100, 195, 422)));

    auto down = translator.TranslateMouse(EMSCRIPTEN_EVENT_MOUSEDOWN, Mouse(5000, 195, 422));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, Type::PointerDown);
    EXPECT_EQ(translator.TranslateMouse(EMSCRIPTEN_EVENT_MOUSEMOVE, Mouse(5010, 100, 422))->type,
              Type::PointerMove);
    EXPECT_EQ(translator.TranslateMouse(EMSCRIPTEN_EVENT_MOUSEUP, Mouse(5020, 100, 422))->type,
              Type::PointerUp);
}

TEST_F(WebEventTranslatorTest, OnlyTheLeftButtonPressesAndOnlyAPressIsReleased) {
    // Button 2 is the right button; Mouse defaults to 0, the left one. The ignored press also
    // leaves nothing for the next line to release.
    EXPECT_FALSE(translator.TranslateMouse(EMSCRIPTEN_EVENT_MOUSEDOWN, Mouse(5000, 10, 10, 2)));
    // A release that started outside the canvas (the window hears it) is not a release of ours.
    EXPECT_FALSE(translator.TranslateMouse(EMSCRIPTEN_EVENT_MOUSEUP, Mouse(5000, 10, 10)));
}

TEST_F(WebEventTranslatorTest, EscapeAndThePhoneBackKeyAreTheBackKeyRepeatsIgnored) {
    auto key = [](const char* name, bool repeat) {
        EmscriptenKeyboardEvent event;
        std::memset(&event, 0, sizeof event);
        // Copies at most one byte less than the field holds; the zeroed last byte keeps the name
        // terminated.
        std::strncpy(event.key, name, sizeof event.key - 1);
        event.repeat = repeat;
        return event;
    };
    for (const char* name : {"Escape", "GoBack", "BrowserBack"}) {
        auto down = WebEventTranslator::TranslateKey(EMSCRIPTEN_EVENT_KEYDOWN, key(name, false));
        ASSERT_TRUE(down) << name;
        EXPECT_EQ(down->type, Type::KeyDown);
        EXPECT_EQ(WebEventTranslator::TranslateKey(EMSCRIPTEN_EVENT_KEYUP, key(name, false))->type,
                  Type::KeyUp);
        // A held key sends further key-down events marked as repeats, and these must not count as
        // new presses.
        EXPECT_FALSE(WebEventTranslator::TranslateKey(EMSCRIPTEN_EVENT_KEYDOWN, key(name, true))) << name;
    }
    EXPECT_FALSE(WebEventTranslator::TranslateKey(EMSCRIPTEN_EVENT_KEYDOWN, key("Enter", false)));
}

}  // namespace
}  // namespace Engine
