/*
 * Shows the wanted passenger's photo and reward, and keeps the caller's callback from Show until
 * Close runs it. If Show gets parameters of another type, no callback is stored and Close simply
 * closes the window.
 */
#include "screens/MostWantedWindow.h"

#include "base/tools/ResourceManager.h"
#include "engine/scene/FieldVisitor.h"

namespace Checkpoint::Windows {

void MostWantedWindow::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "wantedPhoto", wantedPhoto);
    Engine::Field(visitor, "coinsCount", coinsCount);
}

void MostWantedWindow::OnWindowCreated() {
    _resourceManager = BaseModule::Tools::ResourceManager::Instance();
}

void MostWantedWindow::Show(const std::any& parameters) {
    const auto* record = std::any_cast<WindowParameters>(&parameters);
    if (!record)
        return;
    Engine::Image* photo = wantedPhoto.Get();
    if (BaseModule::Tools::ResourceManager* sprites = _resourceManager.Get(); photo && sprites)
        photo->sprite = sprites->GetSprite(record->wantedName);
    if (Engine::Text* label = coinsCount.Get())
        label->text = std::to_string(record->coins);
    _onClosed = record->onClosed;
}

void MostWantedWindow::Close() {
    std::function<void()> callback = std::move(_onClosed);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; a Close
    // reached again from inside the callback then finds nothing to run.
    _onClosed = nullptr;
    if (callback)
        callback();
    Window::Close();
}

}  // namespace Checkpoint::Windows
