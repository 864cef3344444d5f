#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"

namespace Engine {

class Button;
class Graphic;
class Scene;

/// The user-interface event system: which element a pointer is over, and clicks on buttons.
///
/// An element takes pointer hits when it is an active Graphic with `raycastTarget` under a canvas;
/// the topmost is the last drawn (canvases by sorting order, then tree order). A press on a button's
/// element followed by a release over the same button clicks it, in the frame of the release, in the
/// loop's user-interface phase.
class PointerEvents {
public:
    /// The topmost element at a screen position (logical pixels), or nullptr.
    static Graphic* ElementAt(const Scene& scene, Vector2 position);
    /// Whether the mouse pointer, or any current touch, is over an element.
    static bool IsPointerOverElement(const Scene& scene);
    /// The button an element at this position belongs to (on it or an ancestor), or nullptr.
    static Button* ButtonAt(const Scene& scene, Vector2 position);

    /// The user-interface phase of one frame of `scene`: presses and releases reach the buttons.
    static void Dispatch(Scene& scene);
};

}  // namespace Engine
