#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "base/collections/EditableStack.h"
#include "base/ui/PopupWindowData.h"
#include "base/ui/Window.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace BaseModule::Windows {

/// Owns every open window: a stack (the top is the one the player works with), a queue of pop-ups
/// asked for while another pop-up shows, and the back key.
///
/// | opening over the top window | top is a pop-up          | top is not a pop-up            |
/// |-----------------------------|--------------------------|--------------------------------|
/// | a pop-up                    | queued, returns none     | both stay active               |
/// | not a pop-up                | top hidden (stayInStack) or closed (otherwise)            |
///
/// Keys, while a window is on top (the window's own answer first, see Window::OnBackKey):
///
/// | key           | more than one window       | the last window                                  |
/// |---------------|----------------------------|--------------------------------------------------|
/// | back          | the top's back button rule | canExit: `quitQuestion` opens (where the platform |
/// |               |                            | asks), or the application quits                  |
/// | Enter, Space  | the top's default button   | the same                                         |
///
/// Searches by id run from the bottom: the oldest window with an id is the one found.
///
/// Window templates load when first needed: opening an id loads the templates of `windows` in list
/// order up to the one with that id, so start-up pays only for the screens it shows. At creation the
/// manager only reads each listed template's id from its file, so an id given twice ends start-up
/// naming both files, and opening an id no template has ends the run naming the listed files' ids.
class WindowsManager : public Engine::Component {
    ENGINE_COMPONENT(WindowsManager)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    /// The one live manager, or nullptr.
    static WindowsManager* Instance();

    /// Opens the window with that id; none when the request was queued. Throws for an unknown id.
    Window* OpenWindow(int32_t id, std::any parameters = {});
    void CloseWindow(Window& window);
    void CloseWindow(int32_t id);
    Window* GetOpennedWindow(int32_t id) const;
    Window* GetFirstNotPopupWindow() const;
    void Exit();
    /// Generic dialogs are part of the interface, but no screen of this game uses one.
    void OpenDialog(const std::string& title, const std::string& text, const std::string& okBtnText,
                    const std::function<void()>& okAction, const std::string& cancelBtnText,
                    const std::function<void()>& cancelAction);

    /// The open windows, bottom first.
    std::vector<Window*> OpenWindows() const;
    size_t QueuedPopupCount() const { return _popupQueue.size(); }

    std::vector<Engine::TemplateRef<Window>> windows;
    bool canExit = false;
    /// The window opened to ask before the back key quits from the last window; -1: quit at once.
    int32_t quitQuestion = -1;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Window* Top() const { return _stack.Peek().Get(); }
    void OnBackKey();
    /// The template with that id, or nullptr; throws for an id two templates share.
    Window* FindTemplate(int32_t id);

    /// Reads the id of every listed template from its file, without building it; throws LoadError
    /// for an id two files give.
    void ScanWindowIds();
    /// The message for opening an id no listed template has, with the ids the files give.
    std::string UnknownIdMessage(int32_t id) const;

    std::map<int32_t, std::string> _listedIds;  // window id → the template file giving it
    std::map<int32_t, Engine::Ref<Window>> _templates;
    size_t _templatesRead = 0;  // entries of `windows` whose templates are in _templates
    Collections::EditableStack<Engine::Ref<Window>> _stack;
    std::deque<PopupWindowData> _popupQueue;
};

}  // namespace BaseModule::Windows
