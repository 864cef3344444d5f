/*
 * Holds a value between 0 and a maximum and draws it as a fill and a text. Immediate and smooth
 * updates both end in SetProgress, which stores, clamps and draws. A smooth move is a routine that
 * calls it once a frame until the stored value equals the target, then raises UpdateFinished. The
 * maximum starts at 0, so Init has to come before anything can be drawn.
 */
#include "base/ui/ProgressBar.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace BaseModule::Tools::UI {

namespace {
// The lower bound is tested first, so a maximum below 0 turns every value above it into the maximum.
float Clamp(float value, float min, float max) {
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returns the target itself once it is within one step, so the exact comparisons in
    // StartSmoothMove can succeed.
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + std::copysign(maxDelta, target - current);
}

// Up to seven significant digits, no trailing zeros: 50, 33.33333, 2.5.
std::string General(double value) {
    // Seven digits with sign, point and exponent take about 14 characters, well within the buffer.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
    return buffer;
}

template <class T>
T& Required(const Engine::Ref<T>& field, const char* name, const Engine::Component& owner) {
    if (!field)
        throw std::logic_error("ProgressBar at '" + owner.Owner().Path() + "' has no " + name);
    return *field;
}
}  // namespace

void ProgressBar::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "background", background);
    Engine::Field(visitor, "progressBar", progressBar);
    Engine::Field(visitor, "percent", percent);
    Engine::Field(visitor, "showPercent", showPercent);
}

void ProgressBar::Init(float currentProgress, float maxProgress) {
    // The maximum has to be set first because SetProgress clamps against it: Init(5, 10) on a new
    // bar would otherwise store 0.
    _maxProgress = maxProgress;
    SetProgress(currentProgress);
}

void ProgressBar::SetSprites(std::shared_ptr<Engine::Sprite> backgroundSprite,
                             std::shared_ptr<Engine::Sprite> progressSprite) {
    Required(background, "background", *this).sprite = std::move(backgroundSprite);
    Required(progressBar, "progressBar", *this).sprite = std::move(progressSprite);
}

void ProgressBar::UpdateProgress(float progress, bool smooth) {
    // A smooth move ends only when the stored value equals its target, so the target must lie in
    // the range SetProgress can store.
    progress = Clamp(progress, 0, _maxProgress);
    if (smooth)
        StartSmoothMove(progress);
    else
        SetProgress(progress);
}

void ProgressBar::IncrementProgress(float increment, bool smooth) {
    // Adds to the value stored now, not to the target of a running move: at 20 on the way to 50,
    // an increment of 10 aims for 30.
    UpdateProgress(_currProgress + increment, smooth);
}

void ProgressBar::SetProgress(float value) {
    value = Clamp(value, 0, _maxProgress);
    _currProgress = value;
    // Written as a negation so that a NaN maximum is caught too.
    if (!(_maxProgress > 0)) {
        Engine::Log::Warning("Max progres must be greater than 0");
        return;
    }
    Engine::Image& fill = Required(progressBar, "progressBar", *this);
    // With 2 of 5 the fill is 0.4 and the text reads "40%" or "2 / 5".
    fill.fillAmount = value / _maxProgress;
    Engine::Text* label = percent.Get();
    if (!label)
        return;
    // The fill times 100 in double precision, so that a third reads 33.33333% and not 33.33334%.
    label->text = showPercent ? General(static_cast<double>(fill.fillAmount) * 100) + "%"
                              : General(_currProgress) + " / " + General(_maxProgress);
}

int32_t ProgressBar::ProgressPercent() const {
    if (!(_maxProgress > 0))
        return 0;
    // 2 of 3 gives 66.67, returned as 66.
    float share = _currProgress / _maxProgress * 100.0f;
    return static_cast<int32_t>(share);
}

void ProgressBar::StartSmoothMove(float target) {
    // The exact position is kept apart from _currProgress, which receives truncated values.
    // Stepping from those would lose each frame's fraction, and a rise from 0 in steps of 0.2
    // would stay at 0.
    float shown = _currProgress;
    StartRoutine([this, target, shown]() mutable {
        // Tested before moving, so UpdateFinished comes one pass after the target was drawn, or on
        // the first pass if the bar is already there.
        if (_currProgress == target) {
            UpdateFinished.Raise();
            return Engine::Wait::Done();
        }
        // Going from 0 to 2.5 the bar shows 0, 1, 2 and then 2.5. Going down from 5 to 3 it shows
        // 3 as soon as the position drops below 4, and the move ends there.
        shown = MoveTowards(shown, target, Engine::Time::DeltaTime() * 10);
        shown = Clamp(shown, 0, _maxProgress);
        // Whole numbers on the way, and the target itself at the end, even one with a fraction.
        SetProgress(shown == target ? target : std::trunc(shown));
        return Engine::Wait::NextFrame();
    });
}

}  // namespace BaseModule::Tools::UI
