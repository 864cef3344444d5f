/*
 * Feeds hand-built SDL events to SdlEventTranslator and checks the engine event that comes back,
 * or that none does. The small builders set just the fields a case needs, and each test walks a
 * table of cases through one translator built by HighDensityWindow. The geometry has to be set
 * before translating, because positions go from window points or fractions to pixels, then through
 * the ScreenFit to logical pixels with y counted from the bottom. An empty optional means the
 * event was dropped.
 */
#include "engine/backends/sdl/SdlEventTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

// A 400x600-point window drawn at twice the density: 800x1200 pixels, the 1080x1920 logical screen
// scaled by 0.625 and centred with bars of 62.5 pixels left and right.
SdlEventTranslator HighDensityWindow() {
    SdlEventTranslator translator;
    // The first two numbers are the window in points, which mouse events use; the ScreenFit is in
    // output pixels. Their ratio, 800 / 400 = 2, is the density a mouse position must be
    // multiplied by before the bars and the scale are taken off.
    translator.SetGeometry(400, 600, ScreenFit(800, 1200, 1080, 1920));
    return translator;
}

// `which` names the mouse the event came from. SDL puts SDL_TOUCH_MOUSEID there when it made the
// event from a touch, so the default of 0 stands for a real mouse.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.which = which;
    return event;
}

// Finger positions are fractions of the window from 0 to 1 with y down, unlike the mouse's points,
// so the same spot is given differently in the two kinds of event.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Only the scancode is filled in, not the key's symbol, so a translation that relied on the
// keyboard layout would not find the key here.
SDL_Event Key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = code;
    event.key.repeat = repeat;
    return event;
}

SDL_Event Window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

TEST(SdlEventTranslatorTest, MapsEventsToTheEngineInLogicalPixels) {
    using Type = InputEvent::Type;
    struct Case {
        const char* name;
        SDL_Event event;
        Type type;
        Vector2 position;
        int32_t fingerId;
    };
    // Worked through for the second row: 50 points are 100 pixels, less the 62.5 bar leaves 37.5,
    // and 37.5 / 0.625 = 60; y 0 is the top, so it becomes 1920. For the first finger row, 0.25 of
    // 1200 is 300 pixels, or 480 logical pixels from the top, and 1920 - 480 = 1440. Mouse events
    // carry finger 0, touches keep SDL's id.
    const Case cases[] = {
        {"left press at the window's centre",
         MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 300),
         Type::PointerDown,
         {540, 960},
         0},
        {"left release near the top-left, past the bar",
         MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 0),
         Type::PointerUp,
         {60, 1920},
         0},
        {"motion", MouseMotion(200, 600), Type::PointerMove, {540, 0}, 0},
        {"finger down, as a fraction of the window",
         Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
         Type::TouchDown,
         {540, 1440},
         7},
        {"finger motion", Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), Type::TouchMove, {540, 960}, 7},
        {"finger up", Finger(SDL_FINGERUP, 8, 0.5f, 1), Type::TouchUp, {540, 0}, 8},
    };
    SdlEventTranslator translator = HighDensityWindow();
    for (const Case& c : cases) {
        std::optional<InputEvent> event = translator.Translate(c.event);
        // Stops here on an empty result, since the lines below read through the optional.
        ASSERT_TRUE(event) << c.name;
        EXPECT_EQ(event->type, c.type) << c.name;
        EXPECT_NEAR(event->position.x, c.position.x, 0.5) << c.name;
        EXPECT_NEAR(event->position.y, c.position.y, 0.5) << c.name;
        EXPECT_EQ(event->fingerId, c.fingerId) << c.name;
    }
}

TEST(SdlEventTranslatorTest, TheGamesKeysAreTakenByTheirPlaceOnTheKeyboard) {
    struct Case {
        SDL_Scancode scancode;
        KeyCode key;
    };
    // Two pairs of scancodes share one engine key: Escape and the Android back key are both Back,
    // and the two Enter keys are both Enter.
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, KeyCode::Back}, {SDL_SCANCODE_AC_BACK, KeyCode::Back},
        {SDL_SCANCODE_LEFT, KeyCode::Left},   {SDL_SCANCODE_RIGHT, KeyCode::Right},
        {SDL_SCANCODE_A, KeyCode::A},         {SDL_SCANCODE_D, KeyCode::D},
        {SDL_SCANCODE_RETURN, KeyCode::Enter}, {SDL_SCANCODE_KP_ENTER, KeyCode::Enter},
        {SDL_SCANCODE_SPACE, KeyCode::Space}, {SDL_SCANCODE_F11, KeyCode::F11},
    };
    SdlEventTranslator translator = HighDensityWindow();
    for (const Case& c : cases) {
        // The release must map to the same key as the press, or the engine would see a key go down
        // and never come up.
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            std::optional<InputEvent> event = translator.Translate(Key(type, c.scancode));
            ASSERT_TRUE(event) << SDL_GetScancodeName(c.scancode);
            EXPECT_EQ(event->type, type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp);
            EXPECT_EQ(event->key, c.key) << SDL_GetScancodeName(c.scancode);
        }
    }
}

TEST(SdlEventTranslatorTest, BackKeysAndFocusBecomeEngineEvents) {
    using Type = InputEvent::Type;
    SdlEventTranslator translator = HighDensityWindow();
    struct Case {
        const char* name;
        SDL_Event event;
        Type type;
        // Compared for focus events alone; in the key rows the value is filler.
        bool hasFocus;
    };
    const Case cases[] = {
        {"Escape down", Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), Type::KeyDown, true},
        {"Escape up", Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE), Type::KeyUp, true},
        {"Android back", Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK), Type::KeyDown, true},
        {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), Type::Focus, false},
        {"focus gained", Window(SDL_WINDOWEVENT_FOCUS_GAINED), Type::Focus, true},
    };
    for (const Case& c : cases) {
        std::optional<InputEvent> event = translator.Translate(c.event);
        ASSERT_TRUE(event) << c.name;
        EXPECT_EQ(event->type, c.type) << c.name;
        if (c.type == Type::Focus) {
            EXPECT_EQ(event->hasFocus, c.hasFocus) << c.name;
        } else {
            EXPECT_EQ(event->key, KeyCode::Back) << c.name;
        }
    }
}

// SDL can report one touch both as a finger event and as a mouse event made from it. Passing on
// both would press twice, so the made-up one is dropped.
TEST(SdlEventTranslatorTest, TouchMadeMouseEventsRepeatsAndOtherInputAreDropped) {
    SdlEventTranslator translator = HighDensityWindow();
    struct Case {
        const char* name;
        SDL_Event event;
    };
    // The repeat rows use keys that are accepted when first pressed, so it is the repeat count of
    // 1 that drops them, not the key.
    const Case cases[] = {
        {"press made from a touch",
         MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID)},
        {"release made from a touch",
         MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID)},
        {"motion made from a touch", MouseMotion(10, 10, SDL_TOUCH_MOUSEID)},
        {"right button", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10)},
        {"Escape held down (repeat)", Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, 1)},
        {"a key the game does not use", Key(SDL_KEYDOWN, SDL_SCANCODE_B)},
        {"a decision key held down (repeat)", Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, 1)},
        {"a resize", Window(SDL_WINDOWEVENT_SIZE_CHANGED)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(translator.Translate(c.event)) << c.name;
}

}  // namespace
}  // namespace Engine
