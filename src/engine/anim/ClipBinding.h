#pragma once

#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace Engine {

/// A clip bound to the objects it drives below one animated object. Clip players and state machine
/// states both play clips through it. Targets are found when binding and held weakly, so a target
/// destroyed later is simply skipped.
class ClipBinding {
public:
    /// Finds every track's target below `root`; a track whose target is missing, or has nothing to
    /// tint for a colour track, is reported with a warning line and skipped.
    void Bind(std::shared_ptr<const AnimationClip> clip, GameObject& root);
    void Clear();

    const AnimationClip* Clip() const { return _clip.get(); }

    /// Sets every bound property to its value at `time`. An activation runs hooks of the game, which
    /// may destroy the object that owns this binding: the call then returns false at once, and the
    /// caller must not touch the binding or its owner (`owner` is the owner's id).
    bool Apply(float time, ObjectId owner);

private:
    std::shared_ptr<const AnimationClip> _clip;
    std::vector<Ref<GameObject>> _targets;  // one per track; none where the track is skipped
};

}  // namespace Engine
