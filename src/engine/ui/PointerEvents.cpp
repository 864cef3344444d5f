#include "engine/ui/PointerEvents.h"

#include <algorithm>
#include <memory>

#include "engine/input/Input.h"
#include "engine/loop/EngineContext.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/RectMask.h"

namespace Engine {

namespace {
/// The elements pointers can hit, by canvas tree in scene order, as of one version of one scene.
struct HitOrder {
    struct Tree {
        const Canvas* canvas;
        size_t first;  // into `graphics`
        size_t count;
    };
    uint64_t version = 0;
    std::vector<Tree> trees;
    std::vector<Graphic*> graphics;
    std::vector<const Tree*> sorted;  // reused for each hit test
};

/// The outermost enabled canvas over an object (its own included), or nullptr.
const Canvas* RootCanvasOf(const GameObject& object) {
    const Canvas* root = nullptr;
    for (const GameObject* above = &object; above; above = above->Parent())
        if (const Canvas* canvas = above->GetComponent<Canvas>(); canvas && canvas->Enabled())
            root = canvas;
    return root;
}

/// The scene's cached order, split into canvas trees; walked again only when the tree changes.
HitOrder& HitOrderOf(const Scene& scene) {
    HitOrder& hits = EngineContext::Current().Systems().Get<HitOrder>();
    if (hits.version == scene.Version())
        return hits;
    hits.trees.clear();
    hits.graphics.clear();
    std::shared_ptr<const Scene::ComponentOrder> order = scene.Order();
    for (const Scene::OrderedComponent& entry : *order) {
        Graphic* graphic = entry.roles & kRoleBit<Graphic> ? entry.component->As<Graphic>() : nullptr;
        const Canvas* root = graphic ? RootCanvasOf(graphic->Owner()) : nullptr;
        if (!root)
            continue;
        // A canvas's tree is one run of the scene order.
        if (hits.trees.empty() || hits.trees.back().canvas != root)
            hits.trees.push_back({root, hits.graphics.size(), 0});
        hits.graphics.push_back(graphic);
        ++hits.trees.back().count;
    }
    hits.version = scene.Version();
    return hits;
}
}  // namespace

Graphic* PointerEvents::ElementAt(const Scene& scene, Vector2 position) {
    HitOrder& hits = HitOrderOf(scene);
    // Canvases by sorting order, equal orders in scene order: a stable insertion sort, which needs
    // no buffer and does nothing while they stay sorted.
    hits.sorted.clear();
    for (const HitOrder::Tree& tree : hits.trees) {
        size_t at = hits.sorted.size();
        hits.sorted.push_back(&tree);
        for (; at > 0 && tree.canvas->sortingOrder < hits.sorted[at - 1]->canvas->sortingOrder; --at)
            hits.sorted[at] = hits.sorted[at - 1];
        hits.sorted[at] = &tree;
    }
    Graphic* top = nullptr;
    for (const HitOrder::Tree* tree : hits.sorted)
        for (size_t i = tree->first; i < tree->first + tree->count; ++i)
            if (Graphic* graphic = hits.graphics[i];
                graphic->raycastTarget && graphic->IsActiveAndEnabled() &&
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
