/*
 * Puts one engine run together. The constructor builds the context ahead of everything that may
 * use it, points it at the run's own services and then registers the component types. LoadScene
 * fills the scene and, when roots were held back, leaves the loop a step that builds them later.
 * Teardown follows the members' declaration order in reverse.
 */
#include "engine/loop/Runtime.h"

#include <stdexcept>

#include "engine/EngineComponents.h"
#include "engine/device/Application.h"

namespace Engine {

namespace {
PreferenceStore& Required(PreferenceStore* store) {
    if (!store)
        throw std::logic_error("The runtime needs a preference store");
    return *store;
}
}  // namespace

Runtime::Runtime(const RuntimeOptions& options)
    : _saveOnExit(options.preferences),
      _preferences(Required(options.preferences)),
      _resources(options.resources),
      _assets(_resources, options.images ? *options.images : _imageSizes),
      _templates(_resources, _registry),
      _loop(_scene, _input),
      _rootsAfterFirstFrame(options.rootsAfterFirstFrame) {
    _context.preferences = &_preferences;
    _context.resources = &_resources;
    _context.assets = &_assets;
    _context.templates = &_templates;
    Application::SetSystemLanguage(options.language);
    Application::SetDeviceIdentifierFolder(options.deviceIdentifierFolder);
    if (options.platform)
        _context.Attach(*options.platform);
    RegisterEngineComponents(_registry);
}

Runtime::~Runtime() = default;

void Runtime::LoadScene(std::string_view name) {
    _templates.LoadScene(
        _scene, name,
        _rootsAfterFirstFrame ? TemplateLibrary::LaterRoots::Wait : TemplateLibrary::LaterRoots::WithTheRest);
    if (_templates.HasWaitingRoots())
        _loop.AfterFirstFrameShown([this] { _templates.LoadWaitingRoots(_scene); });
}

Runtime::SaveOnExit::~SaveOnExit() {
    // The null test is needed: when Required throws in the constructor, this member is already
    // built and is destroyed holding a null store.
    if (_preferences && _preferences->HasPendingChanges())
        _preferences->Save();
}

}  // namespace Engine
