/*
 * Scrolls a content element by changing its anchoredPosition. During a drag OnDrag places the
 * content and OnUpdate measures its velocity; afterwards OnUpdate carries that velocity on, or
 * springs the content back to the edge. Both ask CalculateOffset how far the content would have to
 * move to cover the view again, and movementType decides how strictly the answer is applied. The
 * small helpers pick x for axis 0 and y for axis 1, so one loop serves both directions.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectLayout.h"

namespace Engine {

namespace {
float& At(Vector2& vector, int axis) {
    return axis == 0 ? vector.x : vector.y;
}
float MinOf(const Rect& rect, int axis) {
    return axis == 0 ? rect.x : rect.y;
}
float MaxOf(const Rect& rect, int axis) {
    return axis == 0 ? rect.XMax() : rect.YMax();
}
float SizeOf(const Rect& rect, int axis) {
    return axis == 0 ? rect.width : rect.height;
}

// How far content dragged `overStretching` past an edge is shown past it: less and less the further
// it goes, never more than the view's size.
float RubberDelta(float overStretching, float viewSize) {
    // In a view of 200, content pulled 200 too far gives 1 - 1 / 1.55, about 0.355, and is shown
    // about 71 past the edge.
    float shown = (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize;
    return std::copysign(shown, overStretching);
}

// A critically damped spring toward `target` that settles in about `smoothTime` seconds; `speed`
// carries the motion from one frame to the next.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime) {
    // Keeps the division below finite when the time given is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    // A cheap approximation of e to the power -x. It stays between 0 and 1 however long the frame,
    // which keeps the spring stable.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * deltaTime;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        speed = 0;
    }
    return output;
}
}  // namespace

void ScrollRect::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "content", content);
    Field(visitor, "viewport", viewport);
    Field(visitor, "horizontal", horizontal);
    Field(visitor, "vertical", vertical);
    Field(visitor, "movementType", movementType);
    Field(visitor, "elasticity", elasticity);
    Field(visitor, "inertia", inertia);
    Field(visitor, "decelerationRate", decelerationRate);
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData& /*eventData*/) {
    // A press stops a gliding view even when no drag follows.
    velocity = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
    if (!content)
        return;
    _dragging = true;
    // From the press, not from where the drag threshold was passed: the content stays under the finger.
    _pointerStart = eventData.pressPosition;
    _contentStart = content->anchoredPosition;
    _previousPosition = content->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    if (!_dragging || !content)
        return;
    // Worked out from the start of the drag instead of adding up deltas, so content held back at
    // an edge lines up with the pointer again once it returns.
    Vector2 position = _contentStart + (eventData.position - _pointerStart);
    // The offset leads back inside, so adding it puts the content exactly at the edge, which is
    // all a clamped view needs.
    Vector2 offset = CalculateOffset(position - content->anchoredPosition);
    position = position + offset;
    // An elastic view then gives part of the overshoot back. Dragged 200 too far right in a view
    // 200 wide, the offset is -200, and subtracting the damped -71 leaves the content 71 past the
    // edge.
    if (movementType == MovementType::Elastic) {
        Rect view = ViewRect();
        for (int axis = 0; axis < 2; ++axis)
            if (At(offset, axis) != 0)
                At(position, axis) -= RubberDelta(At(offset, axis), SizeOf(view, axis));
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& /*eventData*/) {
    _dragging = false;
}

void ScrollRect::OnDisable() {
    // Without this, a view enabled again would go on with the old drag or glide.
    _dragging = false;
    velocity = {};
}

void ScrollRect::OnUpdate() {
    if (!content)
        return;
    // Unscaled time keeps scrolling independent of the game's time scale. The check below also
    // protects the division by deltaTime further down.
    float deltaTime = Time::UnscaledDeltaTime();
    if (deltaTime <= 0)
        return;
    Vector2 offset = CalculateOffset({});
    if (!_dragging && (offset != Vector2{} || velocity != Vector2{})) {
        Vector2 position = content->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = At(velocity, axis);
            // Past an edge the spring takes over from the glide. Both use the same speed, so
            // content that glides over the edge slows and turns back without a jump.
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float current = At(position, axis);
                At(position, axis) =
                    SmoothDamp(current, current + At(offset, axis), speed, elasticity, deltaTime);
                if (std::abs(speed) < 1)
                    speed = 0;
            } else if (inertia) {
                // The rate is the fraction of speed left after one second, whatever the frame
                // rate: at 0.25, half a second leaves half the speed. Decay alone would not reach
                // zero, so speeds below 1 are cut off.
                speed *= std::pow(decelerationRate, deltaTime);
                if (std::abs(speed) < 1)
                    speed = 0;
                At(position, axis) += speed * deltaTime;
            } else {
                speed = 0;
            }
        }
        // The step is corrected before it is stored, so a clamped view is not shown past its edge.
        if (movementType == MovementType::Clamped)
            position = position + CalculateOffset(position - content->anchoredPosition);
        SetContentAnchoredPosition(position);
    }
    if (_dragging && inertia) {
        // The velocity moves toward the latest frame's speed by ten times deltaTime, at most all
        // the way: a frame of 0.02 seconds counts for 20 percent. This evens out jerky input, and
        // holding the pointer still before release lets the velocity fade.
        Vector2 moved = (content->anchoredPosition - _previousPosition) * (1 / deltaTime);
        float share = std::min(1.0f, deltaTime * 10);
        velocity = velocity + (moved - velocity) * share;
    }
    _previousPosition = content->anchoredPosition;
}

Rect ScrollRect::ViewRect() const {
    return RectLayout::ScreenRectOf(viewport ? viewport->Owner() : Owner());
}

Rect ScrollRect::ContentBounds() const {
    Rect bounds = RectLayout::ScreenRectOf(content->Owner());
    Rect view = ViewRect();
    // Content smaller than the view is treated as filling it, with the extra space shared out by
    // the pivot. At pivot 0 it rests against the left or bottom edge, at pivot 1 against the
    // opposite one.
    float excessX = view.width - bounds.width;
    if (excessX > 0) {
        bounds.x -= excessX * content->pivot.x;
        bounds.width = view.width;
    }
    float excessY = view.height - bounds.height;
    if (excessY > 0) {
        bounds.y -= excessY * content->pivot.y;
        bounds.height = view.height;
    }
    return bounds;
}

// Returns the correction needed if the content were moved by delta; zero means it may go there.
// Axes that do not scroll are left at zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !content)
        return offset;
    Rect view = ViewRect();
    Rect bounds = ContentBounds();
    const bool enabled[] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis])
            continue;
        // With a view from 0 to 100 and content from -20 to 180, a delta of 50 puts the low edge
        // at 30, so the correction is -30. ContentBounds is at least as large as the view, so only
        // one side can show a gap.
        float min = MinOf(bounds, axis) + At(delta, axis);
        float max = MaxOf(bounds, axis) + At(delta, axis);
        if (min > MinOf(view, axis))
            At(offset, axis) = MinOf(view, axis) - min;
        else if (max < MaxOf(view, axis))
            At(offset, axis) = MaxOf(view, axis) - max;
    }
    return offset;
}

// An axis that does not scroll keeps its present coordinate, so callers can work out both.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    if (!horizontal)
        position.x = content->anchoredPosition.x;
    if (!vertical)
        position.y = content->anchoredPosition.y;
    content->anchoredPosition = position;
}

float ScrollRect::NormalizedPosition(int axis) const {
    if (!content)
        return 0;
    Rect view = ViewRect();
    Rect bounds = ContentBounds();
    float hidden = SizeOf(bounds, axis) - SizeOf(view, axis);
    if (hidden <= 0.001f)
        return MinOf(view, axis) > MinOf(bounds, axis) + 0.001f ? 1.0f : 0.0f;
    // 0 shows the content's left or bottom end, 1 the other end. Content 200 wide starting 50
    // before a view of 100 gives 50 / 100 = 0.5.
    return (MinOf(view, axis) - MinOf(bounds, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content)
        return;
    Rect view = ViewRect();
    Rect bounds = ContentBounds();
    float hidden = SizeOf(bounds, axis) - SizeOf(view, axis);
    // The inverse of NormalizedPosition: with the view at 0, 100 hidden and a value of 0.25, the
    // content's low edge belongs at -25, so content at -50 moves by 25.
    float moved = MinOf(view, axis) - value * hidden - MinOf(bounds, axis);
    Vector2 position = content->anchoredPosition;
    At(position, axis) += moved;
    content->anchoredPosition = position;
    // Otherwise a glide still under way would carry the content off the position just set.
    At(velocity, axis) = 0;
}

}  // namespace Engine
