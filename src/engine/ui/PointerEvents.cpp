#include "engine/ui/PointerEvents.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Engine {

namespace {
// The button pressed and not yet released, for each scene's single primary pointer.
Ref<Button> g_pressed;

std::vector<Canvas*> RootCanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : scene.FindObjectsOfType<Canvas>()) {
        GameObject* parent = canvas->Owner().Parent();
        if (!parent || !parent->GetComponentInParent<Canvas>())
            roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}
}  // namespace

Graphic* PointerEvents::ElementAt(const Scene& scene, Vector2 position) {
    Graphic* top = nullptr;
    for (Canvas* canvas : RootCanvasesInDrawOrder(scene))
        for (Graphic* graphic : canvas->Owner().GetComponentsInChildren<Graphic>(false))
            if (graphic->raycastTarget && graphic->IsActiveAndEnabled() &&
                graphic->ScreenRect().Contains(position))
                top = graphic;
    return top;
}

bool PointerEvents::IsPointerOverElement(const Scene& scene) {
    if (ElementAt(scene, Input::MousePosition()))
        return true;
    for (int i = 0; i < Input::TouchCount(); ++i)
        if (ElementAt(scene, Input::GetTouch(i).position))
            return true;
    return false;
}

Button* PointerEvents::ButtonAt(const Scene& scene, Vector2 position) {
    Graphic* element = ElementAt(scene, position);
    return element ? element->Owner().GetComponentInParent<Button>() : nullptr;
}

void PointerEvents::Dispatch(Scene& scene) {
    bool pressed = Input::GetMouseButtonDown(0);
    bool released = Input::GetMouseButtonUp(0);
    Vector2 position = Input::MousePosition();
    if (!pressed && !released && Input::TouchCount() > 0) {
        Touch touch = Input::GetTouch(0);
        pressed = touch.phase == TouchPhase::Began;
        released = touch.phase == TouchPhase::Ended;
        position = touch.position;
    }
    if (pressed)
        g_pressed = ButtonAt(scene, position);
    if (!released)
        return;
    Button* button = g_pressed.Get();
    g_pressed = nullptr;
    if (button && ButtonAt(scene, position) == button)
        button->Click();
}

}  // namespace Engine
