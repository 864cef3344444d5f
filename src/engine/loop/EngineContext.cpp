#include "engine/loop/EngineContext.h"

#include <stdexcept>
#include <string>

#include "engine/device/Application.h"

namespace Engine {

EngineContext::EngineContext() : _previous(_current) {
    _current = this;
}

EngineContext::~EngineContext() {
    // The services go first, then the systems' state, while this context is still current: their
    // destructors may use it.
    _services.Clear();
    _systems.Clear();
    if (_current == this) {
        _current = _previous;
        return;
    }
    // Destroyed out of order: the newer context that came after this one now comes after its previous.
    for (EngineContext* context = _current; context; context = context->_previous)
        if (context->_previous == this)
            context->_previous = _previous;
}

void EngineContext::Attach(Platform& platform) {
    clock = platform.DeviceClock();
    application.platform = &platform;
    audio.sound = platform.DeviceSound();
    platform.Attached();
}

void EngineContext::Unhook(const void* service) {
    for (EngineContext* context = _current; context; context = context->_previous) {
        if (context->preferences == service)
            context->preferences = nullptr;
        if (context->resources == service)
            context->resources = nullptr;
        if (context->assets == service)
            context->assets = nullptr;
        if (context->templates == service)
            context->templates = nullptr;
        if (context->clock == service)
            context->clock = nullptr;
    }
}

void EngineContext::NoContext() {
    throw std::logic_error("No engine context: a runtime (or a test's context) must be made first");
}

void EngineContext::NoService(const char* name) {
    throw std::logic_error(std::string("The engine context has no ") + name);
}

}  // namespace Engine
