#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/ParticleEmitter.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void RenderSystem::Collect(GameObject& object, bool insideCanvas) {
    if (!object.ActiveInHierarchy())
        return;
    bool canvasHere = false;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        if (!component->Enabled())
            continue;
        if (auto* drawable = dynamic_cast<Drawable*>(component)) {
            _drawables.push_back(drawable);
        } else if (auto* emitter = dynamic_cast<ParticleEmitter*>(component)) {
            _emitters.push_back(emitter);
        } else if (auto* camera = dynamic_cast<Camera*>(component)) {
            _cameras.push_back(camera);
        } else if (auto* canvas = dynamic_cast<Canvas*>(component); canvas && !insideCanvas && !canvasHere) {
            _canvases.push_back(canvas);
            canvasHere = true;
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        Collect(*object.Child(i), insideCanvas || canvasHere);
}

void RenderSystem::DrawParticles(const ViewProjection& view) {
    for (const ParticleEmitter* emitter : _emitters) {
        if (emitter->Particles().empty())
            continue;
        _list.BeginTriangles(nullptr, BlendMode::Alpha, emitter->Id());
        for (const Particle& particle : emitter->Particles()) {
            Vector2 centre = view.WorldToScreen(particle.position);
            float half = particle.size * 0.5f * view.PixelsPerUnit();
            float radians = particle.rotation * std::numbers::pi_v<float> / 180.0f;
            Vector2 along{std::cos(radians) * half, std::sin(radians) * half};
            Vector2 across{-along.y, along.x};
            int32_t first = _list.AddVertex({centre - along - across, {0, 0}, particle.color});
            _list.AddVertex({centre + along - across, {1, 0}, particle.color});
            _list.AddVertex({centre + along + across, {1, 1}, particle.color});
            _list.AddVertex({centre - along + across, {0, 1}, particle.color});
            _list.AddTriangle(first, first + 1, first + 2);
            _list.AddTriangle(first, first + 2, first + 3);
        }
    }
}

const DrawList& RenderSystem::Build() {
    _list.Clear();
    _cameras.clear();
    _drawables.clear();
    _canvases.clear();
    _emitters.clear();
    for (size_t i = 0; i < _scene.RootCount(); ++i)
        Collect(*_scene.Root(i), false);

    std::stable_sort(_cameras.begin(), _cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    std::stable_sort(_drawables.begin(), _drawables.end(),
                     [](const Drawable* a, const Drawable* b) { return a->sortingOrder < b->sortingOrder; });
    std::stable_sort(_canvases.begin(), _canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    for (const Camera* camera : _cameras) {
        std::optional<Color> clear;
        if (camera->clearFlags == Camera::ClearFlags::SolidColor)
            clear = camera->backgroundColor;
        _list.BeginPass(camera->Id(), camera->ScreenRect(), clear);
        ViewProjection view = camera->Projection();
        for (const Drawable* drawable : _drawables)
            if (std::optional<DrawLook> look = camera->LookFor(drawable->material.get(), drawable->layer))
                drawable->Draw(_list, view, *look);
        if (camera->LookFor(nullptr, 0) && !camera->ReplacementShader())
            DrawParticles(view);
    }

    Rect screen{0, 0, static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight())};
    _list.BeginPass({}, screen, std::nullopt);
    for (const Canvas* canvas : _canvases)
        canvas->Draw(_list);
    return _list;
}

}  // namespace Engine
