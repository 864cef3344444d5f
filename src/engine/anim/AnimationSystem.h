#pragma once

#include <cstddef>

namespace Engine {

class Animated;
class Component;
class Scene;

/// Advances every animated component once per frame, in the frame loop's animation phase: after the
/// timed routines that wait a frame, before render.
///
/// Components add themselves while active and enabled. Each phase takes the list as it is when the
/// phase starts and goes through it in scene order (depth first, a parent before its children, on one
/// object in component order), so parts added during the phase start in the next one and a part
/// destroyed, deactivated or marked for destruction by an earlier one is skipped. A frame without game
/// time (time scale 0) advances nothing: states, clips, particles and triggers are kept as they are.
class AnimationSystem {
public:
    AnimationSystem() = delete;

    static void Add(Component& component, Animated& animated);
    static void Remove(const Component& component);
    /// Animated components currently added, in every scene.
    static size_t Count();

    /// The animation phase of one frame of `scene`.
    static void Advance(Scene& scene);
};

}  // namespace Engine
