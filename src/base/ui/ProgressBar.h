#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace BaseModule::Tools::UI {

/// A value from 0 to a maximum shown as the filled share of `progressBar` (a filled image), and
/// optionally as a text: "50%" with `showPercent`, "2 / 5" without.
///
/// Every write clamps the value into 0 .. maximum. A smooth update moves the shown value at 10 units a
/// second of game time, in whole numbers until the last step, which lands on the target (a fraction
/// too), and raises UpdateFinished when it reaches its target. Smooth
/// moves are timed routines of the bar: they end with it, without raising UpdateFinished, and a new
/// one does not stop one already running. Immediate updates never raise UpdateFinished.
class ProgressBar : public Engine::Component {
    ENGINE_COMPONENT(ProgressBar)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    /// Sets the maximum, then the value.
    void Init(float currentProgress, float maxProgress);
    void SetSprites(std::shared_ptr<Engine::Sprite> backgroundSprite,
                    std::shared_ptr<Engine::Sprite> progressSprite);
    /// Clamps `progress`, then moves there smoothly or at once.
    void UpdateProgress(float progress, bool smooth);
    void IncrementProgress(float increment, bool smooth);

    bool IsFinished() const { return _currProgress == _maxProgress; }
    float Progress() const { return _currProgress; }
    /// Stores the clamped value and draws it; with a maximum not above 0 it only logs a warning.
    void SetProgress(float value);
    /// The share reached, in whole percent truncated toward zero; 0 while the maximum is not above 0.
    int32_t ProgressPercent() const;

    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> progressBar;
    Engine::Ref<Engine::Text> percent;
    bool showPercent = true;

    Engine::Event<> UpdateFinished;

private:
    void StartSmoothMove(float target);

    float _currProgress = 0;
    float _maxProgress = 0;
};

}  // namespace BaseModule::Tools::UI
