#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"

namespace Engine {

class Button;
class GameObject;
class Graphic;
class Scene;

/// The user-interface event system: which element a pointer is over, and the pointer events of the
/// handler interfaces (IPointerClickHandler, IBeginDragHandler, IDragHandler, IEndDragHandler,
/// IPointerEnterHandler, IPointerExitHandler, IInitializePotentialDragHandler, IPointerPressHandler).
///
/// An element takes pointer hits when it is an active Graphic with `raycastTarget` under a canvas,
/// inside every RectMask above it; the topmost is the last drawn (canvases by sorting order, then
/// tree order). Events go to the active, enabled handler components of the nearest object, from the
/// hit element's up through its ancestors, that has one for the event, every such component on that
/// object in component order:
///
/// | pointer                                      | event                                        |
/// |----------------------------------------------|----------------------------------------------|
/// | press                                        | Press to the press handler, then             |
/// |                                              | InitializePotentialDrag to the drag handler  |
/// | release                                      | Release to the press handler, then as below  |
/// | moves kDragThreshold from the press position | BeginDrag, then Drag; the click is cancelled |
/// | moves during a drag                          | Drag, with the frame's delta                 |
/// | release during a drag                        | Drag (if it moved), EndDrag                  |
/// | release over the pressed click handler       | Click, unless a drag began                   |
/// | comes over / leaves an element               | Enter / Exit to it and its ancestors         |
/// | pressed while Input holds pointer presses    | nothing, through to its release              |
///
/// A drag and a click may go to different objects: a button inside a scroll view clicks on a tap and
/// lets the scroll view scroll on a drag. One pointer is followed at a time, the mouse or a touch;
/// other touches wait until it is released. A touch hovers only while it is down. Everything is
/// dispatched in the loop's user-interface phase of the frame the input arrives in.
class PointerEvents {
public:
    /// How far (logical pixels) a pressed pointer moves before a drag begins.
    static constexpr float kDragThreshold = 10;

    /// The topmost element at a screen position (logical pixels), or nullptr.
    static Graphic* ElementAt(const Scene& scene, Vector2 position);
    /// Whether the mouse pointer, or any current touch, is over an element.
    static bool IsPointerOverElement(const Scene& scene);
    /// The button an element at this position belongs to (on it or an ancestor), or nullptr.
    static Button* ButtonAt(const Scene& scene, Vector2 position);
    /// Whether a click on this object's element reaches a click handler (on it or an ancestor).
    static bool IsClickable(GameObject& object);
};

}  // namespace Engine
