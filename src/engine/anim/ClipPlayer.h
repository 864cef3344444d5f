#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animated.h"
#include "engine/anim/ClipBinding.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Plays clips (AnimationLibrary, animations/clips/) on its object and the objects below it.
///
/// | call / phase                 | effect                                                            |
/// |------------------------------|-------------------------------------------------------------------|
/// | Play()                       | the default clip (`defaultClip`, else the first of `clips`) from  |
/// |                              | its start; the start values are applied before Play returns       |
/// | Play(name)                   | the same for the named clip, which must be the default or one of  |
/// |                              | `clips`; another name is a warning line and nothing plays         |
/// | animation phase              | from the frame after Play's, the clip's time grows by game time   |
/// |                              | and its values are applied; a clip that does not loop is applied  |
/// |                              | at its end in the phase that reaches it, and stops there          |
/// | Stop()                       | stops; the objects keep the values they have                      |
///
/// Playing while inactive applies the start values; the clip goes on once the object is active.
class ClipPlayer : public Component, public Animated {
    ENGINE_COMPONENT(ClipPlayer)
public:
    void VisitFields(FieldVisitor& visitor);

    /// Returns whether a clip started.
    bool Play();
    bool Play(std::string_view name);
    void Stop() { _playing = false; }
    bool IsPlaying() const { return _playing; }
    bool IsPlaying(std::string_view name) const;
    /// The clip playing or played last; empty if none has played.
    const std::string& CurrentClipName() const;
    /// Seconds of game time since the current clip started.
    double ClipTime() const { return _time; }

    void Animate(float deltaTime) override;

    /// The names of the clips this player may play.
    std::vector<std::string> clips;
    /// The clip Play() plays; empty: the first of `clips`.
    std::string defaultClip;
    /// Plays the default clip each time the object becomes active.
    bool playOnEnable = false;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    bool Start(std::shared_ptr<const AnimationClip> clip);

    ClipBinding _binding;
    bool _playing = false;
    double _time = 0;
    uint64_t _startFrame = 0;
};

}  // namespace Engine
