#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/ui/RecordingWindow.h"
#include "base/ui/WindowsManager.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "screens/WindowType.h"

namespace Testing {

using BaseModule::Windows::Window;
using BaseModule::Windows::WindowsManager;
using Checkpoint::WindowType;

/// The screens the manager tests open, named after the window types they stand for.
inline std::vector<ScreenDescription> StandardScreens() {
    return {
        {"License", WindowId(WindowType::License), false, false},
        {"Game", WindowId(WindowType::Game)},
        {"Lobby", WindowId(WindowType::Lobby)},
        {"Result", WindowId(WindowType::Result), false, true, true},
        {"MostWanted", WindowId(WindowType::MostWanted), true},
        {"MostWantedCaptured", WindowId(WindowType::MostWantedCaptured), true, false},
        {"ProhibitedItems", WindowId(WindowType::ProhibitedItems), true},
    };
}

/// A scene with a window manager over detached window templates built in code.
class WindowsManagerFixture : public testing::Test {
protected:
    /// Adds a root object with a manager over templates made from `screens`; its creation hook runs here.
    WindowsManager& AddManager(const std::vector<ScreenDescription>& screens = StandardScreens(),
                               bool canExit = false, const std::string& name = "WindowsManager") {
        auto object = std::make_unique<Engine::GameObject>(name);
        auto* manager = object->AddComponent<WindowsManager>();
        manager->canExit = canExit;
        for (const ScreenDescription& screen : screens) {
            _templates.push_back(MakeWindowTemplate(screen));
            manager->windows.emplace_back(_templates.back()->GetComponent<RecordingWindow>());
        }
        _scene.AddRoot(std::move(object));
        return *manager;
    }

    Window* Open(WindowsManager& manager, WindowType type, std::any parameters = {}) {
        return manager.OpenWindow(static_cast<int32_t>(type), std::move(parameters));
    }
    void Close(WindowsManager& manager, WindowType type) { manager.CloseWindow(static_cast<int32_t>(type)); }

    static std::string LabelOf(const Window* window) {
        const auto* recording = dynamic_cast<const RecordingWindow*>(window);
        return recording ? recording->label : "?";
    }
    /// The open windows' labels, bottom first.
    static std::vector<std::string> Stack(const WindowsManager& manager) {
        std::vector<std::string> labels;
        for (Window* window : manager.OpenWindows())
            labels.push_back(LabelOf(window));
        return labels;
    }
    /// Labels of the open windows whose objects are active, bottom first.
    static std::vector<std::string> ActiveWindows(const WindowsManager& manager) {
        std::vector<std::string> labels;
        for (Window* window : manager.OpenWindows())
            if (window->Active())
                labels.push_back(LabelOf(window));
        return labels;
    }
    /// The journal so far, emptied for the next step of a test.
    static std::vector<std::string> TakeJournal() { return std::exchange(WindowJournal::Entries(), {}); }

    /// The first template made for that label.
    Engine::GameObject& Template(const std::string& label) const {
        for (const auto& root : _templates)
            if (root->Name() == label)
                return *root;
        throw std::logic_error("no template " + label);
    }

    /// What the end of the frame does: runs the deferred destroys.
    void EndFrame() { _scene.FlushDestroys(); }

    // Templates outlive the scene, whose destruction closes every copy.
    std::vector<std::unique_ptr<Engine::GameObject>> _templates;
    Engine::Scene _scene;
};

}  // namespace Testing
