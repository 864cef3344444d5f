#pragma once

#include <random>

#include "engine/core/ContextServices.h"
#include "engine/core/FrameTime.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/SystemClock.h"
#include "engine/device/ApplicationState.h"
#include "engine/device/AudioState.h"
#include "engine/input/InputState.h"
#include "engine/scene/UniqueComponents.h"

namespace Engine {

class AssetLibrary;
class Clock;
class Platform;
class PreferenceStore;
class Resources;
class TemplateLibrary;

/// Everything one run of the engine keeps: time, input, the shared random sequence, the clock, the
/// application's and the sound's state, the preference store, the resource folder, the assets and
/// templates, the engine systems' own state, the upper layers' services and the components that must
/// be unique. The class-wide calls (`Time`, `Input`, `Random`, `Preferences`, ...) read the current
/// context, so a run, or a test, makes one and everything starts fresh; destroyed, all of it goes.
///
/// Making a context makes it current; destroying it makes the one that was current before current
/// again, so a runtime made inside a test's context leaves that context as it was.
class EngineContext {
public:
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    /// Throws std::logic_error when there is none: running without one would be worse.
    static EngineContext& Current() {
        if (!_current) [[unlikely]]
            NoContext();
        return *_current;
    }
    static bool Exists() { return _current != nullptr; }
    /// A service being destroyed stops being the current context's (so none dangles).
    static void Unhook(const void* service);

    /// `service`, or a std::logic_error naming what is missing.
    template <class T>
    T& Required(T* service, const char* name) const {
        if (!service)
            NoService(name);
        return *service;
    }

    /// Takes in the backend's device: its clock, its sound and the platform itself (not owned), then
    /// lets it report the screen; made before anything plays.
    void Attach(Platform& platform);
    Clock& GetClock() { return clock ? *clock : _systemClock; }

    FrameTime time;
    InputState input;
    RandomGenerator random{std::mt19937::default_seed};
    ApplicationState application;
    AudioState audio;
    /// The clock to keep time by; none is the system's. Not owned.
    Clock* clock = nullptr;
    /// Not owned.
    PreferenceStore* preferences = nullptr;
    Resources* resources = nullptr;
    AssetLibrary* assets = nullptr;
    TemplateLibrary* templates = nullptr;

    /// The engine systems' own state (physics worlds, pointer targets, animation files, ...), by type.
    ContextServices& Systems() { return _systems; }
    /// The upper layers' services, by type.
    ContextServices& Services() { return _services; }
    UniqueComponents& Unique() { return _unique; }

private:
    [[noreturn]] static void NoContext();
    [[noreturn]] static void NoService(const char* name);

    static inline EngineContext* _current = nullptr;

    EngineContext* _previous;
    SystemClock _systemClock;
    UniqueComponents _unique;
    ContextServices _systems;
    ContextServices _services;
};

}  // namespace Engine
