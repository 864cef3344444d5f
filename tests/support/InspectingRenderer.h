#pragma once

#include <functional>
#include <utility>

#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/render/Renderer.h"

namespace Testing {

/// Draws through the window's renderer and, for the next frame only, lets a test look at the picture
/// (read pixels, save a screenshot) before it is shown.
class InspectingRenderer final : public Engine::Renderer {
public:
    using Inspection = std::function<void(const Engine::SdlRenderer&)>;

    explicit InspectingRenderer(Engine::SdlRenderer& window) : _window(window) {}

    void InspectNextFrame(Inspection inspection) { _next = std::move(inspection); }

    void Render(const Engine::DrawList& list) override {
        _window.Draw(list);
        if (_next) {
            Inspection inspection = std::move(_next);
            _next = nullptr;
            inspection(_window);
        }
        _window.Present();
    }

private:
    Engine::SdlRenderer& _window;
    Inspection _next;
};

}  // namespace Testing
