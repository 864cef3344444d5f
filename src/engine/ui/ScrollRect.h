#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Ref.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/EnumName.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"

namespace Engine {

class RectLayout;

/// A scroll view: dragging on it moves `content` (its anchored position) with the pointer, along
/// the enabled axes; released, the content keeps its speed and slows down (`inertia`, losing all but
/// `decelerationRate` of its speed each second), and content dragged past the viewport's edges comes
/// back inside them:
///
/// | movementType | past an edge while dragging          | after the release                         |
/// |--------------|--------------------------------------|-------------------------------------------|
/// | Unrestricted | follows the pointer                  | glides on                                 |
/// | Elastic      | follows less and less (a rubber band)| springs back in about `elasticity` seconds|
/// | Clamped      | stops at the edge                    | stops at the edge                         |
///
/// The content is inside when it covers the viewport; content smaller than the viewport rests where
/// its pivot says (a pivot at 0 against the viewport's left or bottom edge). The viewport is
/// `viewport`'s rectangle, or the scroll view's own when there is none; a RectMask on it hides the
/// content outside. A press on the view stops a glide. The movement runs in the per-frame hook, on
/// real (unscaled) time, so a paused game still scrolls.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    ENGINE_COMPONENT(ScrollRect)
public:
    enum class MovementType : int32_t { Unrestricted, Elastic, Clamped };

    void VisitFields(FieldVisitor& visitor);

    /// 0: the content's left edge at the viewport's left; 1: their right edges aligned. Content no
    /// wider than the viewport reads 0 (or 1 when it sticks out on the left).
    float HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
    /// Moves the content there at once and stops its horizontal glide. Values outside 0..1 move it
    /// past the edges (where an elastic view springs back).
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    /// 0: the content's bottom edge at the viewport's bottom; 1: their top edges aligned.
    float VerticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    /// Ends a glide: the velocity becomes zero.
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return _dragging; }

    void OnInitializePotentialDrag(const PointerEventData& eventData) override;
    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;

    Ref<RectLayout> content;
    Ref<RectLayout> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    /// Logical pixels per second; set it to zero to stop a glide.
    Vector2 velocity;

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    Rect ViewRect() const;
    /// The content's rectangle, grown to the viewport's size about its pivot where it is smaller.
    Rect ContentBounds() const;
    /// How far the content, moved by `delta`, must go to be inside the viewport.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);

    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _previousPosition;
};

inline constexpr EnumName kScrollRectMovementTypeNames[] = {
    {"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}};
static_assert(NamesEveryEnumerator<ScrollRect::MovementType>(kScrollRectMovementTypeNames),
              "kScrollRectMovementTypeNames must name each ScrollRect::MovementType in value order");

template <>
struct EnumNames<ScrollRect::MovementType> {
    static constexpr std::span<const EnumName> names = kScrollRectMovementTypeNames;
};

}  // namespace Engine
