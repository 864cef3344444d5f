/*
 * Turns each frame's mouse and touch state into handler calls. Dispatch first advances the pointer
 * already pressed, then looks for a new press, then updates hovering. Press fixes the objects that
 * may get the click, the drag and the press events; Move and Release send to those objects
 * wherever the pointer has gone since. The hover chain is kept apart from them and compared with
 * the previous one to find what was entered and left.
 */
#include "engine/ui/PointerDispatcher.h"

#include <algorithm>
#include <utility>

#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerPressHandler.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

namespace {
// Handles first, calls after: a handler may destroy its siblings, or the whole object.
template <class Handler, class Call>
void Send(GameObject* object, Call call) {
    if (!object)
        return;
    std::vector<Ref<Component>> targets;
    for (size_t i = 0; i < object->ComponentCount(); ++i)
        if (Component* component = object->ComponentAt(i); component->Roles().Has(kRoleBit<Handler>))
            targets.emplace_back(component);
    // Each component is looked up and checked again just before its call, because a handler called
    // earlier in the loop may have destroyed or disabled it.
    for (const Ref<Component>& target : targets)
        if (Component* component = target.Get(); component && component->IsActiveAndEnabled())
            call(*component->As<Handler>());
}

std::optional<Touch> TouchWithId(int32_t fingerId) {
    for (int i = 0; i < Input::TouchCount(); ++i)
        if (Touch touch = Input::GetTouch(i); touch.fingerId == fingerId)
            return touch;
    return std::nullopt;
}
}  // namespace

void PointerDispatcher::Dispatch() {
    Vector2 mouse = Input::MousePosition();
    // Any mouse movement makes the mouse the hovering pointer again after a touch.
    if (mouse != _lastMouse)
        _mouseLast = true;
    _lastMouse = mouse;

    if (_pressed)
        FollowPressedPointer();
    // Not an else: the call above may have released the pointer, and a press arriving in the same
    // frame is then taken up at once.
    if (!_pressed)
        PressNewPointer();

    // A pressed pointer decides the hovering, mouse or touch. After a touch is lifted nothing is
    // hovered until the mouse moves or something is pressed.
    if (_pressed)
        Hover(_data.position);
    else if (_mouseLast)
        Hover(mouse);
    else
        Hover(std::nullopt);

    // Refilled last, since PressNewPointer needs the previous frame's ids to recognise a touch
    // that came and went within one frame.
    _knownTouches.clear();
    for (int i = 0; i < Input::TouchCount(); ++i)
        _knownTouches.push_back(Input::GetTouch(i).fingerId);
}

void PointerDispatcher::FollowPressedPointer() {
    if (_data.pointerId == PointerEventData::kMouse) {
        // Move comes before Release so that the last stretch of a drag is reported, and the stored
        // position is current, when the drag ends.
        Move(Input::MousePosition());
        if (Input::GetMouseButtonUp(0))
            Release(Input::MousePosition());
        return;
    }
    std::optional<Touch> touch = TouchWithId(_data.pointerId);
    // A touch that is no longer listed counts as released where it was last seen, so its handlers
    // still get their release.
    if (!touch) {
        Release(_data.position);
        return;
    }
    Move(touch->position);
    if (touch->phase == TouchPhase::Ended)
        Release(touch->position);
}

void PointerDispatcher::PressNewPointer() {
    // The mouse button is looked at before the touches, and only one press is started per call.
    if (Input::GetMouseButtonDown(0)) {
        Vector2 at = Input::MousePosition();
        Press(PointerEventData::kMouse, at);
        // Pressed and released within the frame: a click all the same.
        if (!Input::GetMouseButton(0))
            Release(at);
        return;
    }
    for (int i = 0; i < Input::TouchCount(); ++i) {
        Touch touch = Input::GetTouch(i);
        // A touch already ended that was not down last frame began and ended within this frame.
        bool endedUnseen =
            touch.phase == TouchPhase::Ended &&
            std::find(_knownTouches.begin(), _knownTouches.end(), touch.fingerId) == _knownTouches.end();
        if (touch.phase != TouchPhase::Began && !endedUnseen)
            continue;
        Press(touch.fingerId, touch.position);
        if (touch.phase == TouchPhase::Ended)
            Release(touch.position);
        return;
    }
}

void PointerDispatcher::Press(int32_t pointerId, Vector2 position) {
    _pressed = true;
    _mouseLast = pointerId == PointerEventData::kMouse;
    _data = PointerEventData{pointerId, position, {}, position, false};
    // A held press is followed to its release, but reaches nothing.
    GameObject* hit = Input::ArePointerPressesHeld() ? nullptr : ObjectAt(position);
    // Each target is searched for separately from the hit object up, so they may be three
    // different objects. With no hit all three are null, and Move and Release then send nothing.
    _clickTarget = HandlerObjectFrom<IPointerClickHandler>(hit);
    _dragTarget = HandlerObjectFrom<IDragHandler>(hit);
    _pressTarget = HandlerObjectFrom<IPointerPressHandler>(hit);
    PointerEventData data = _data;
    Send<IPointerPressHandler>(_pressTarget.Get(), [&](auto& handler) { handler.OnPointerPress(data); });
    Send<IInitializePotentialDragHandler>(_dragTarget.Get(),
                                          [&](auto& handler) { handler.OnInitializePotentialDrag(data); });
}

void PointerDispatcher::Move(Vector2 position) {
    // The delta has to be taken before the stored position is overwritten. Both are updated even
    // without a drag target, because Release and the hovering use them.
    _data.delta = position - _data.position;
    _data.position = position;
    if (!_dragTarget)
        return;
    float threshold = PointerEvents::kDragThreshold;
    // Squared lengths spare a square root. With the threshold of 10, a pointer 6 across and 8 up
    // from the press gives 36 + 64 = 100 and begins the drag. The distance is measured from the
    // press, so slow movement adds up over frames.
    if (!_data.dragging && (position - _data.pressPosition).SqrMagnitude() >= threshold * threshold) {
        _data.dragging = true;
        // Dropping the target cancels the click for the rest of this press, even if the pointer
        // comes back.
        _clickTarget = nullptr;
        PointerEventData data = _data;
        Send<IBeginDragHandler>(_dragTarget.Get(), [&](auto& handler) { handler.OnBeginDrag(data); });
    }
    // Also reached in the frame the drag begins, so OnBeginDrag is followed directly by OnDrag
    // with that frame's whole delta.
    if (_data.dragging && _data.delta != Vector2{}) {
        PointerEventData data = _data;
        Send<IDragHandler>(_dragTarget.Get(), [&](auto& handler) { handler.OnDrag(data); });
    }
}

void PointerDispatcher::Release(Vector2 position) {
    _pressed = false;
    PointerEventData data = _data;
    GameObject* click = _clickTarget.Get();
    GameObject* drag = _dragTarget.Get();
    GameObject* pressed = _pressTarget.Get();
    _clickTarget = nullptr;
    _dragTarget = nullptr;
    _pressTarget = nullptr;
    Send<IPointerPressHandler>(pressed, [&](auto& handler) { handler.OnPointerRelease(data); });
    // A press ends in an end of drag or a click, not both. The click compares handler objects
    // rather than elements, so pressing a button's label and releasing on its icon still clicks
    // the button.
    if (data.dragging)
        Send<IEndDragHandler>(drag, [&](auto& handler) { handler.OnEndDrag(data); });
    else if (click && HandlerObjectFrom<IPointerClickHandler>(ObjectAt(position)) == click)
        Send<IPointerClickHandler>(click, [&](auto& handler) { handler.OnPointerClick(data); });
}

void PointerDispatcher::Hover(std::optional<Vector2> position) {
    if (position == _hoverAt)
        return;
    _hoverAt = position;
    std::vector<Ref<GameObject>> chain;
    // The chain runs from the hit object up to its root. Without a position it stays empty, so
    // everything hovered before gets an exit.
    if (position)
        for (GameObject* object = ObjectAt(*position); object; object = object->Parent())
            chain.emplace_back(object);
    auto contains = [](const std::vector<Ref<GameObject>>& list, GameObject* object) {
        return std::any_of(list.begin(), list.end(),
                           [object](const auto& ref) { return ref.Get() == object; });
    };
    // The new chain is stored before any handler runs, and the old one is kept for the comparison.
    std::vector<Ref<GameObject>> left = std::exchange(_hovered, chain);
    PointerEventData data = _data;
    data.position = position.value_or(_data.position);
    // Objects in both chains are told nothing: moving between two children of one button sends an
    // exit to the first and an enter to the second, but nothing to the button. Exits go out before
    // enters.
    for (const Ref<GameObject>& object : left)
        if (object && !contains(chain, object.Get()))
            Send<IPointerExitHandler>(object.Get(), [&](auto& handler) { handler.OnPointerExit(data); });
    for (const Ref<GameObject>& object : chain)
        if (object && !contains(left, object.Get()))
            Send<IPointerEnterHandler>(object.Get(), [&](auto& handler) { handler.OnPointerEnter(data); });
}

GameObject* PointerDispatcher::ObjectAt(Vector2 position) const {
    Graphic* element = PointerEvents::ElementAt(_scene, position);
    return element ? &element->Owner() : nullptr;
}

}  // namespace Engine
