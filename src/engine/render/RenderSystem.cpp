/*
 * Builds a frame's draw list from components found by their role bits. Refresh filters the scene's
 * order into three lists when the scene's version has moved; Build then sorts copies of them,
 * leaving the scene-ordered originals intact for the next frame to break ties by. Camera passes
 * are written first and the interface pass last, so the interface lies on top.
 */
#include "engine/render/RenderSystem.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenRenderable.h"
#include "engine/render/WorldRenderable.h"
#include "engine/scene/Scene.h"

namespace Engine {

namespace {
/// Copies `from` into `to` sorted by `key`, equal keys keeping their order. An insertion sort: the
/// lists are short and nearly always sorted already, and unlike std::stable_sort it needs no buffer.
template <class T, class Key>
void SortedCopy(const std::vector<T>& from, std::vector<T>& to, Key key) {
    to.assign(from.begin(), from.end());
    for (size_t i = 1; i < to.size(); ++i) {
        T item = to[i];
        size_t j = i;
        // The strict comparison stops at an equal key, which is what keeps ties in their first
        // order.
        for (; j > 0 && key(item) < key(to[j - 1]); --j)
            to[j] = to[j - 1];
        to[j] = item;
    }
}

// The walk starts at the parent, so an object's own screen renderable doesn't count. A disabled
// one further up doesn't count either, and leaves those below it to be drawn by themselves.
bool InsideScreenRenderable(const GameObject& object) {
    for (const GameObject* above = object.Parent(); above; above = above->Parent())
        for (size_t i = 0; i < above->ComponentCount(); ++i)
            if (const Component* component = above->ComponentAt(i);
                component->Roles().Has(kRoleBit<ScreenRenderable>) && component->Enabled())
                return true;
    return false;
}
}  // namespace

void RenderSystem::Refresh() {
    if (_version == _scene.Version())
        return;
    _cameras.clear();
    _world.clear();
    _screen.clear();
    // Holding the shared pointer keeps this order alive for the whole loop.
    std::shared_ptr<const Scene::ComponentOrder> order = _scene.Order();
    // Remembering one owner is enough only while an object's components stand next to each other
    // in the order.
    const GameObject* lastScreenOwner = nullptr;
    for (const Scene::OrderedComponent& entry : *order) {
        Component* component = entry.component;
        // The role tests are separate, so a component with several roles lands in several lists.
        if (entry.roles & kRoleBit<WorldRenderable>)
            _world.push_back(component->As<WorldRenderable>());
        if (entry.roles & kRoleBit<Camera>)
            _cameras.push_back(component->As<Camera>());
        // One per object, and none inside another's tree: that one draws it as part of itself.
        if ((entry.roles & kRoleBit<ScreenRenderable>) && &component->Owner() != lastScreenOwner &&
            !InsideScreenRenderable(component->Owner())) {
            _screen.push_back(component->As<ScreenRenderable>());
            lastScreenOwner = &component->Owner();
        }
    }
    _version = _scene.Version();
}

const DrawList& RenderSystem::Build() {
    _list.Clear();
    Refresh();
    SortedCopy(_cameras, _sortedCameras, [](const Camera* camera) { return camera->depth; });
    SortedCopy(_world, _sortedWorld, [](const WorldRenderable* drawn) { return drawn->RenderOrder(); });
    SortedCopy(_screen, _sortedScreen, [](const ScreenRenderable* drawn) { return drawn->RenderOrder(); });

    for (const Camera* camera : _sortedCameras) {
        // Stays empty for the other clear flags, so the pass is begun without a clear colour.
        std::optional<Color> clear;
        if (camera->clearFlags == Camera::ClearFlags::SolidColor)
            clear = camera->backgroundColor;
        _list.BeginPass(camera->Id(), camera->ScreenRect(), clear);
        ViewProjection view = camera->Projection();
        for (const WorldRenderable* drawn : _sortedWorld)
            if (std::optional<DrawLook> look = camera->LookFor(drawn->RenderMaterial(), drawn->RenderLayer()))
                drawn->Draw(_list, view, *look);
    }

    Rect screen{0, 0, static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight())};
    // No clear colour here, or the interface pass would wipe out what the cameras drew.
    _list.BeginPass({}, screen, std::nullopt);
    for (const ScreenRenderable* drawn : _sortedScreen)
        drawn->Draw(_list);
    // Has to come after the last pass: a covering quad can only hide what is already in the list.
    _list.SkipHidden(screen);
    return _list;
}

}  // namespace Engine
