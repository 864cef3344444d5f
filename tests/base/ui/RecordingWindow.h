#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ui/Window.h"
#include "base/ui/WindowsManager.h"
#include "engine/loop/EngineContext.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace Testing {

/// What every RecordingWindow did in this run, in order, as "<what> <label>" lines ("show A first",
/// "close B"): a service of the engine context, so each test starts with an empty one.
class WindowJournal {
public:
    static std::vector<std::string>& Entries() { return Kept().entries; }
    static void Add(const std::string& entry) { Entries().push_back(entry); }
    /// Runs inside Show, after the entry is written, so a test can look at the manager from there.
    static std::function<void(BaseModule::Windows::Window&)>& OnShow() { return Kept().onShow; }

private:
    struct Record {
        std::vector<std::string> entries;
        std::function<void(BaseModule::Windows::Window&)> onShow;
    };
    static Record& Kept() { return Engine::EngineContext::Current().Services().Get<Record>(); }
};

/// A screen that writes its hooks and operations to the journal under its designer-set label.
/// Show records a string parameter as it came, and "-" for anything else.
class RecordingWindow : public BaseModule::Windows::Window {
    ENGINE_COMPONENT(RecordingWindow, BaseModule::Windows::Window)
public:
    void VisitFields(Engine::FieldVisitor& visitor) { Engine::Field(visitor, "label", label); }

    void Show(const std::any& parameters) override {
        const auto* text = std::any_cast<std::string>(&parameters);
        WindowJournal::Add("show " + label + " " + (text ? *text : "-"));
        if (WindowJournal::OnShow())
            WindowJournal::OnShow()(*this);
    }
    void Close() override {
        WindowJournal::Add("close " + label);
        Window::Close();
    }
    void OnBackButtonPressed() override {
        WindowJournal::Add("back " + label);
        Window::OnBackButtonPressed();
    }

    std::string label;

protected:
    void OnWindowCreated() override {
        WindowJournal::Add("create " + label);
        onClosed.Add(this, &RecordingWindow::RecordClosed);
    }
    void OnEnable() override { WindowJournal::Add("enable " + label); }
    void OnDisable() override { WindowJournal::Add("disable " + label); }
    void OnDestroy() override { WindowJournal::Add("destroy " + label); }

private:
    void RecordClosed() { WindowJournal::Add("onClosed " + label); }
};

struct ScreenDescription {
    std::string label;
    int32_t id;
    bool isPopup = false;
    bool stayInStack = true;
    bool withBackButton = false;
};

/// A detached window template: an object named after the label with a RecordingWindow, and with a
/// "Back" child holding the back button when asked for.
inline std::unique_ptr<Engine::GameObject> MakeWindowTemplate(const ScreenDescription& screen) {
    auto root = std::make_unique<Engine::GameObject>(screen.label);
    auto* window = root->AddComponent<RecordingWindow>();
    window->label = screen.label;
    window->id = screen.id;
    window->isPopup = screen.isPopup;
    window->stayInStack = screen.stayInStack;
    if (screen.withBackButton)
        window->backButton = root->CreateChild("Back")->AddComponent<Engine::Button>();
    return root;
}

}  // namespace Testing
