#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "base/tools/ResourceManager.h"
#include "base/ui/Window.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Checkpoint::Windows {

/// The wanted person of the day (from day 3 on): the photo and the reward for catching them. Closing
/// it, by any way out, runs the callback that starts the day.
class MostWantedWindow : public BaseModule::Windows::Window {
    ENGINE_COMPONENT(MostWantedWindow, BaseModule::Windows::Window)
public:
    struct WindowParameters {
        /// The passenger's name, which is also the name of the photo's sprite.
        std::string wantedName;
        int32_t coins = 0;
        std::function<void()> onClosed;
    };

    void VisitFields(Engine::FieldVisitor& visitor);

    void Show(const std::any& parameters) override;
    void Close() override;

    Engine::Ref<Engine::Image> wantedPhoto;
    Engine::Ref<Engine::Text> coinsCount;

protected:
    void OnWindowCreated() override;

private:
    std::function<void()> _onClosed;
    Engine::Ref<BaseModule::Tools::ResourceManager> _resourceManager;
};

}  // namespace Checkpoint::Windows
