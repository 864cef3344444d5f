#pragma once

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/loop/EngineLoop.h"
#include "engine/scene/Scene.h"
#include "engine/support/FixedElement.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectLayout.h"

namespace Engine::Testing {

/// A 1080×1920 canvas, a frame loop with the pointer events attached, and the pointer gestures a
/// player makes, all through the input queue.
class UiScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    UiScene() {
        Input::SetScreenSize(1080, 1920);
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }

    /// An element with a fixed rectangle, from the parent's bottom-left corner, and an image to hit.
    GameObject* Element(const char* name, Rect rect, GameObject* parent = nullptr) {
        GameObject* object = FixedElement(parent ? *parent : *canvas, name, rect);
        object->AddComponent<Image>();
        return object;
    }

    void Frame() { loop.RunFrame(kFrame); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    void Frame(InputEvent event) {
        input.Push(event);
        Frame();
    }
    void Tap(Vector2 at) {
        Frame(InputEvent::Pointer(InputEvent::Type::PointerDown, at));
        Frame(InputEvent::Pointer(InputEvent::Type::PointerUp, at));
    }
    /// Presses at `from` and moves to `to` in `steps` frames, without releasing.
    void DragWithoutRelease(Vector2 from, Vector2 to, int steps) {
        Frame(InputEvent::Pointer(InputEvent::Type::PointerDown, from));
        for (int i = 1; i <= steps; ++i)
            Frame(InputEvent::Pointer(
                InputEvent::Type::PointerMove,
                from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))));
    }
    void Release(Vector2 at) { Frame(InputEvent::Pointer(InputEvent::Type::PointerUp, at)); }

    Scene scene;
    InputQueue input;
    EngineLoop loop{scene, input};
    GameObject* canvas = nullptr;
};

}  // namespace Engine::Testing
