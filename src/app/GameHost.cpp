#include "app/GameHost.h"

#include <stdexcept>

#include "app/GameComponents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/PointerEvents.h"
#include "statistics/Statistic.h"

namespace Checkpoint {

namespace {
Engine::PreferenceStore& Required(Engine::PreferenceStore* store) {
    if (!store)
        throw std::logic_error("The game needs a preference store");
    return *store;
}
}  // namespace

GameHost::GameHost(const GameOptions& options)
    : _services(options.preferences, &_resources),
      _analytics(options.analytics),
      _resources(options.resources),
      _assets(_resources, options.images ? *options.images : _imageSizes),
      _templates(_resources, _registry),
      _preferences(Required(options.preferences)),
      _scene(),
      _loop(_scene, _input) {
    Engine::Application::Reset();
    Engine::Application::SetSystemLanguage(options.language);
    Engine::Time::Reset();
    Engine::Input::Reset();
    Engine::Preferences::SetStore(&_preferences);
    Engine::Resources::SetCurrent(&_resources);
    Engine::AssetLibrary::SetCurrent(&_assets);
    Engine::TemplateLibrary::SetCurrent(&_templates);
    // Each run starts with no analytics back ends: the scene registers its own.
    Statistics::Statistic::Reset();
    Statistics::AnalyticsJournal::SetCurrent(&_analytics);
    RegisterComponents(_registry);
    Engine::PointerEvents::Attach(_loop);
    Engine::AnimationSystem::Attach(_loop);
    _templates.LoadScene(_scene, options.sceneName);
}

GameHost::~GameHost() = default;

GameHost::ServiceScope::~ServiceScope() {
    if (!_preferences)
        return;
    if (_preferences->HasPendingChanges())
        _preferences->Save();
    if (Engine::Preferences::HasStore() && &Engine::Preferences::Store() == _preferences)
        Engine::Preferences::SetStore(nullptr);
    if (Engine::Resources::HasCurrent() && &Engine::Resources::Current() == _resources)
        Engine::Resources::SetCurrent(nullptr);
}

}  // namespace Checkpoint
