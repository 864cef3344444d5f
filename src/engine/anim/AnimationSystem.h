#pragma once

#include <cstddef>

namespace Engine {

class Scene;

/// Advances every animated component once per frame, in the frame loop's animation phase: after the
/// timed routines that wait a frame, before render.
///
/// The animated components are those whose type is Animated, while active and enabled; the list is
/// the scene's own (taken from its order, kept with the scene) and dies with it. Each phase takes the
/// list as it is when the phase starts and goes through it in scene order (depth first, a parent
/// before its children, on one object in component order), so parts enabled during the phase start
/// in the next one and a part destroyed, deactivated or marked for destruction by an earlier one is
/// skipped. A frame without game time (time scale 0) advances nothing: states, clips, particles and
/// triggers are kept as they are.
class AnimationSystem {
public:
    AnimationSystem() = delete;

    /// Animated components of `scene` now active and enabled.
    static size_t Count(Scene& scene);

    /// The animation phase of one frame of `scene`.
    static void Advance(Scene& scene);
};

}  // namespace Engine
