/*
 * Opens, stacks and closes windows, and routes the back, Enter and Space keys to the top one. An
 * open request goes from an id through FindTemplate to a copy under the manager's own object, then
 * through Show and onto the stack. A pop-up asked for over another pop-up waits in _popupQueue,
 * which only CloseWindow empties, one request at a time. OnCreate's scan fills _listedIds from the
 * files to catch repeated ids and explain unknown ones, while _templates grows later, as ids are
 * opened.
 */
#include "base/ui/WindowsManager.h"

#include <stdexcept>

#include "engine/assets/LoadError.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Format.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/loop/EngineContext.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"

namespace BaseModule::Windows {

void WindowsManager::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "windows", windows);
    Engine::Field(visitor, "canExit", canExit);
    Engine::Field(visitor, "quitQuestion", quitQuestion);
}

WindowsManager* WindowsManager::Instance() {
    return Engine::EngineContext::Current().Unique().Get<WindowsManager>();
}

void WindowsManager::OnCreate() {
    // Before claiming: a manager whose list cannot serve never becomes the live one.
    ScanWindowIds();
    // A manager whose claim fails stops here and is not kept across scene loads.
    if (!Engine::EngineContext::Current().Unique().Claim(*this))
        return;
    if (Engine::Scene* scene = Owner().GetScene())
        scene->KeepAcrossLoads(Owner());
}

void WindowsManager::ScanWindowIds() {
    // Without a template library there are no files to read: _listedIds stays empty, and a
    // repeated id shows up only when FindTemplate reaches it.
    if (!Engine::TemplateLibrary::HasCurrent())
        return;
    Engine::TemplateLibrary& library = Engine::TemplateLibrary::Current();
    const int32_t defaultId = 0;  // a Window's id when its file gives none
    for (const Engine::TemplateRef<Window>& entry : windows) {
        std::string_view name = entry.TemplateName();
        if (name.empty())
            continue;  // set by code, not by a file
        int32_t id = defaultId;
        try {
            id = library.PeekRootField<Window>(name, "id", defaultId);
        } catch (const Engine::LoadError&) {
            // Building the template names a fault deeper inside it, when there is one.
            entry.Get();
            // Reached when building the template raised nothing itself, so the error from reading
            // the id goes on to the caller.
            throw;
        }
        // emplace keeps the entry already there, so on a repeat `listed` still holds the first
        // file and the error can name both. Two files that give no id collide too, as both count
        // as 0.
        auto [listed, added] = _listedIds.emplace(id, library.FileName(name));
        if (!added)
            throw Engine::LoadError(
                Engine::Format("Window with id {0} is assigned twice in windows manager", id) +
                ": field 'id' of " + listed->second + " and of " + library.FileName(name));
    }
}

std::string WindowsManager::UnknownIdMessage(int32_t id) const {
    std::string message = Engine::Format("Window with id {0} not assign in windows manager", id);
    // The first separator opens the bracket and later ones are commas, as in "(the listed
    // templates give: A id 1, B id 2)". With nothing listed no bracket is opened, so none is
    // closed at the end.
    const char* separator = " (the listed templates give: ";
    for (const auto& [listedId, file] : _listedIds) {
        message += separator + file + " id " + std::to_string(listedId);
        separator = ", ";
    }
    return _listedIds.empty() ? message : message + ")";
}

Window* WindowsManager::FindTemplate(int32_t id) {
    if (auto found = _templates.find(id); found != _templates.end())
        return found->second.Get();
    // Reading resumes where the last search stopped. With ids 1, 2, 3 listed, opening 2 reads two
    // entries, opening 3 then reads one more, and opening 1 is answered from the map.
    while (_templatesRead < windows.size()) {
        Window* window = windows[_templatesRead].Get();
        // Counted before the checks below, so an empty entry or a repeated id is not read again by
        // the next search.
        ++_templatesRead;
        if (!window)
            continue;
        if (!_templates.emplace(window->id, window).second)
            throw std::runtime_error(
                Engine::Format("Window with id {0} is assigned twice in windows manager", window->id));
        if (window->id == id)
            return window;
    }
    return nullptr;
}

void WindowsManager::OnUpdate() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Back))
        OnBackKey();
    else if (Engine::Input::GetKeyDown(Engine::KeyCode::Enter) || Engine::Input::GetKeyDown(Engine::KeyCode::Space))
        if (Window* top = Top())
            top->PressDefaultButton();
}

void WindowsManager::OnBackKey() {
    Window* top = Top();
    if (!top || top->OnBackKey())
        return;
    // With more than one window the key acts as the top's back button, whatever canExit says; the
    // quit rules below concern the last window alone.
    if (_stack.Count() > 1) {
        top->OnBackButtonPressed();
        return;
    }
    if (!canExit)
        return;
    if (quitQuestion >= 0 && Engine::Application::AsksBeforeQuitting())
        OpenWindow(quitQuestion);
    else
        Exit();
}

Window* WindowsManager::OpenWindow(int32_t id, std::any parameters) {
    Window* windowTemplate = FindTemplate(id);
    if (!windowTemplate)
        throw Engine::LoadError(UnknownIdMessage(id));

    // The new window's kind is read from its template, because the top must be hidden or closed,
    // or the request queued, before any copy exists.
    if (Window* top = Top()) {
        if (!windowTemplate->isPopup) {
            if (top->stayInStack)
                top->SetActive(false);
            else
                CloseWindow(top->id);
        } else if (top->isPopup) {
            // The parameters wait with the id, since Show runs only once CloseWindow takes the
            // request from the queue.
            _popupQueue.push_back(PopupWindowData{id, std::move(parameters)});
            return nullptr;
        }
    }

    Window* window = Engine::Instantiate(*windowTemplate, &Owner());
    if (!window)
        return nullptr;
    // Show can destroy the window, and a raw pointer would not tell; this Ref can be tested
    // afterwards, both in the handler and before the push.
    Engine::Ref<Window> handle = window;
    try {
        window->Show(parameters);
    } catch (...) {
        // A screen that refused its parameters must not live on off the stack (still subscribed to
        // whatever its creation hook joined): it goes at once, and the caller gets the failure.
        if (Window* refused = handle.Get())
            Engine::DestroyImmediate(&refused->Owner());
        throw;
    }
    // Show may have destroyed the window at once; the stack only holds live windows.
    if (!handle)
        return nullptr;
    _stack.Push(handle);
    return window;
}

void WindowsManager::CloseWindow(Window& window) {
    CloseWindow(window.id);
}

void WindowsManager::CloseWindow(int32_t id) {
    int position = -1;
    for (int i = 0; i < _stack.Count(); ++i) {
        // An entry whose window is already gone gives nullptr and is passed over.
        Window* window = _stack.Get(i).Get();
        if (window && window->id == id) {
            position = i;
            break;
        }
    }
    if (position < 0)
        return;
    Window* closing = _stack.Get(position).Get();

    if (position == _stack.Count() - 1) {
        _stack.Pop();
        // Gone first: a queued pop-up that fails to open must not leave this one alive off the stack.
        Engine::Destroy(&closing->Owner());
        if (closing->isPopup && !_popupQueue.empty()) {
            // The request leaves the queue before it is opened, so a failure in OpenWindow cannot
            // bring the same request back at the next close. With 5 and 6 waiting, this opens 5
            // and leaves 6 queued.
            PopupWindowData request = std::move(_popupQueue.front());
            _popupQueue.pop_front();
            OpenWindow(request.id, std::move(request.params));
        } else if (Window* top = Top()) {
            // The window below may have been hidden when the closed one opened over it.
            top->SetActive(true);
        }
        return;
    }

    _stack.RemoveAt(position);
    Engine::Destroy(&closing->Owner());
    // Closing a window under a pop-up can uncover a hidden one. With 1 hidden, 2 above it and
    // pop-up 3 on top, closing 2 shows 1 beneath 3. When the top is not a pop-up, the windows
    // below stay as they are.
    Window* top = Top();
    if (top && top->isPopup)
        if (Window* below = GetFirstNotPopupWindow())
            below->SetActive(true);
}

Window* WindowsManager::GetOpennedWindow(int32_t id) const {
    for (const Engine::Ref<Window>& entry : _stack.Items())
        if (Window* window = entry.Get(); window && window->id == id)
            return window;
    return nullptr;
}

Window* WindowsManager::GetFirstNotPopupWindow() const {
    const auto& items = _stack.Items();
    // Runs from the top down, unlike the searches by id, to find the full window nearest the
    // player.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (Window* window = it->Get(); window && !window->isPopup)
            return window;
    return nullptr;
}

void WindowsManager::Exit() {
    Engine::Application::Quit();
}

void WindowsManager::OpenDialog(const std::string&, const std::string&, const std::string&,
                                const std::function<void()>&, const std::string&,
                                const std::function<void()>&) {}

std::vector<Window*> WindowsManager::OpenWindows() const {
    std::vector<Window*> open;
    for (const Engine::Ref<Window>& entry : _stack.Items())
        if (Window* window = entry.Get())
            open.push_back(window);
    return open;
}

}  // namespace BaseModule::Windows
