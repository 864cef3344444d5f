#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "base/tools/ResourceManager.h"
#include "base/ui/Window.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Checkpoint {
class UserData;
}

namespace Checkpoint::Windows {

/// The wanted person has been turned back: the game holds still (time scale 0) from Show until the
/// pop-up closes, by any way out; closing pays the reward and lets time run again.
class MostWantedCapturedWindow : public BaseModule::Windows::Window {
    ENGINE_COMPONENT(MostWantedCapturedWindow, BaseModule::Windows::Window)
public:
    struct WindowParameters {
        std::string wantedName;
        /// The coins paid when the pop-up closes.
        int32_t reward = 0;
        /// The title and text take the form for a woman where the language has one.
        bool female = false;
    };

    void VisitFields(Engine::FieldVisitor& visitor);

    /// Pauses first, whatever the parameters; parameters of another kind leave the reward at 0.
    void Show(const std::any& parameters) override;
    void Close() override;

    Engine::Ref<Engine::Image> wantedPhoto;
    Engine::Ref<Engine::Text> reward;
    /// "Caught!" and its text, worded for the passenger caught.
    Engine::Ref<Engine::Text> title;
    Engine::Ref<Engine::Text> text;

protected:
    void OnWindowCreated() override;

private:
    Engine::Ref<BaseModule::Tools::ResourceManager> _resourceManager;
    UserData* _userData = nullptr;
    int32_t _reward = 0;
};

}  // namespace Checkpoint::Windows
