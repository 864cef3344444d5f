#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "base/extensions/LimitsInt.h"
#include "base/ui/Window.h"
#include "catalogue/PlaneConfig.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Checkpoint {
class UserData;
}

namespace Checkpoint::Windows {

/// Whether the day had a wanted person, and whether they were turned back or let through.
enum class WantedOutcome { None, Caught, Escaped };

/// The end of a day: its stars, the coins it pays (paid the moment it is shown) and Next, which
/// advances the day and goes to the lobby. The back key and Enter are Next too.
class ResultWindow : public BaseModule::Windows::Window {
    ENGINE_COMPONENT(ResultWindow, BaseModule::Windows::Window)
public:
    struct WindowsParameters {
        /// 0 to 3.
        int32_t starsCount = 0;
        PlaneConfig planeConfig;
        /// What the card tells besides: the day's right and wrong decisions and the wanted person's fate.
        int32_t rightCount = 0;
        int32_t wrongCount = 0;
        WantedOutcome wanted = WantedOutcome::None;
        bool wantedFemale = false;
    };

    /// The day's coins: (stars / 3) x (max - min) + min in single precision, truncated; no star pays
    /// min and three pay max.
    static int32_t Reward(int32_t starsCount, const BaseModule::Extensions::LimitsInt& rewardsRange);

    void VisitFields(Engine::FieldVisitor& visitor);

    void Show(const std::any& parameters) override;
    /// Next (ResultWindowKeys.cpp).
    bool OnBackKey() override;
    Engine::Button* DefaultButton() const override;

    Engine::Ref<Engine::Text> day;
    std::vector<Engine::Ref<Engine::Toggle>> stars;
    Engine::Ref<Engine::Text> coins;
    Engine::Ref<Engine::Button> nextButton;
    /// One per star count, 0 to 3.
    std::vector<Engine::Ref<Engine::GameObject>> backgrounds;
    /// "Right: N", "Wrong: N" and, on days with a wanted person, whether they were caught.
    Engine::Ref<Engine::Text> rightLabel;
    Engine::Ref<Engine::Text> wrongLabel;
    Engine::Ref<Engine::Text> wantedLabel;

protected:
    void OnWindowCreated() override;

private:
    void NextButtonOnClick();
    void ShowCounts(const WindowsParameters& record);

    UserData* _userData = nullptr;
};

}  // namespace Checkpoint::Windows
