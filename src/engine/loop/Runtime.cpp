#include "engine/loop/Runtime.h"

#include <random>
#include <stdexcept>

#include "engine/EngineComponents.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/device/Audio.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"

namespace Engine {

namespace {
PreferenceStore& Required(PreferenceStore* store) {
    if (!store)
        throw std::logic_error("The runtime needs a preference store");
    return *store;
}
}  // namespace

Runtime::Runtime(const RuntimeOptions& options)
    : _services(options.preferences),
      _preferences(Required(options.preferences)),
      _resources(options.resources),
      _assets(_resources, options.images ? *options.images : _imageSizes),
      _templates(_resources, _registry),
      _loop(_scene, _input) {
    Application::Reset();
    Audio::Reset();
    Application::SetSystemLanguage(options.language);
    Time::Reset();
    Input::Reset();
    Random::InitState(std::mt19937::default_seed);
    Preferences::SetStore(&_preferences);
    Resources::SetCurrent(&_resources);
    AssetLibrary::SetCurrent(&_assets);
    TemplateLibrary::SetCurrent(&_templates);
    RegisterEngineComponents(_registry);
}

Runtime::~Runtime() = default;

void Runtime::LoadScene(std::string_view name) {
    _templates.LoadScene(_scene, name);
}

Runtime::ServiceScope::~ServiceScope() {
    if (!_preferences)
        return;
    if (_preferences->HasPendingChanges())
        _preferences->Save();
    if (Preferences::HasStore() && &Preferences::Store() == _preferences)
        Preferences::SetStore(nullptr);
}

}  // namespace Engine
