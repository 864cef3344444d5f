/*
 * Gives each test its own headless game, already two frames old, with shorthands to open windows,
 * press the back key and read objects by their scene path. Open and BackKey run frames after
 * making their request, so a check placed right after them sees what the game did with it. The
 * window manager is reached through its static instance, while path lookups go through the scene
 * of the game member.
 */
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "base/ui/WindowsManager.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game-support/HeadlessGame.h"
#include "screens/WindowType.h"

namespace Checkpoint::Testing {

/// The real main scene, headless, with screens opened through the real window manager and touched
/// through the input queue like a finger.
class ScreenTest : public testing::Test {
protected:
    using Strings = std::vector<std::string>;

    ScreenTest() { game.Frames(2); }

    static BaseModule::Windows::WindowsManager& Manager() {
        return *BaseModule::Windows::WindowsManager::Instance();
    }

    BaseModule::Windows::Window* Open(WindowType id, std::any parameters) {
        BaseModule::Windows::Window* window =
            Manager().OpenWindow(static_cast<int32_t>(id), std::move(parameters));
        game.Frame();
        return window;
    }

    static Strings Stack() {
        Strings names;
        for (BaseModule::Windows::Window* window : Manager().OpenWindows())
            names.push_back(WindowTypeName(window->id));
        return names;
    }

    Engine::GameObject& At(const std::string& path) {
        Engine::GameObject* object = game.Host().GetScene().Find(path);
        // A wrong path throws with its text, so the test fails naming it instead of dereferencing
        // null.
        if (!object)
            throw std::runtime_error("no object at " + path);
        return *object;
    }
    bool IsActive(const std::string& path) { return At(path).ActiveInHierarchy(); }
    std::string TextAt(const std::string& path) { return At(path).GetComponent<Engine::Text>()->text; }

    void Click(const std::string& path) { game.Click(path); }

    // Press and release go into separate frames, so the game handles the key going down before it
    // sees it come up.
    void BackKey() {
        game.Host().Input().Push(
            Engine::InputEvent::Key(Engine::InputEvent::Type::KeyDown, Engine::KeyCode::Back));
        game.Frame();
        game.Host().Input().Push(
            Engine::InputEvent::Key(Engine::InputEvent::Type::KeyUp, Engine::KeyCode::Back));
        game.Frames(2);
    }

    ::Testing::HeadlessGame game;
};

}  // namespace Checkpoint::Testing
