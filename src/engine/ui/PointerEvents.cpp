#include "engine/ui/PointerEvents.h"

#include <algorithm>
#include <memory>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/RectMask.h"

namespace Engine {

namespace {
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
                graphic->ScreenRect().Contains(position) &&
                RectMask::IsVisibleThroughMasks(graphic->Owner(), position))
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

bool PointerEvents::IsClickable(GameObject& object) {
    return PointerDispatcher::HandlerObjectFrom<IPointerClickHandler>(&object) != nullptr;
}

}  // namespace Engine
