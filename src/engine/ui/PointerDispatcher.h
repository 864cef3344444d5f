#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

class Scene;

/// Follows one pointer from press to release for one scene and sends the handler interfaces' events
/// (the rules are PointerEvents'). Called once a frame, after the frame's input has been read.
class PointerDispatcher {
public:
    explicit PointerDispatcher(Scene& scene) : _scene(scene) {}

    void Dispatch();

    /// The nearest object, from `object` up, with an active, enabled component implementing Handler.
    template <class Handler>
    static GameObject* HandlerObjectFrom(GameObject* object) {
        for (; object; object = object->Parent())
            for (size_t i = 0; i < object->ComponentCount(); ++i)
                if (const Component* component = object->ComponentAt(i);
                    component->Roles().Has(kRoleBit<Handler>) && component->IsActiveAndEnabled())
                    return object;
        return nullptr;
    }

private:
    void FollowPressedPointer();
    void PressNewPointer();
    void Press(int32_t pointerId, Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    void Hover(std::optional<Vector2> position);
    GameObject* ObjectAt(Vector2 position) const;

    Scene& _scene;
    bool _pressed = false;
    PointerEventData _data;
    Ref<GameObject> _clickTarget;
    Ref<GameObject> _dragTarget;
    Ref<GameObject> _pressTarget;
    bool _mouseLast = false;  // the last pointer pressed or moved was the mouse
    Vector2 _lastMouse;
    std::vector<int32_t> _knownTouches;     // finger ids seen down in the previous frame
    std::optional<Vector2> _hoverAt;        // where hovering was last worked out
    std::vector<Ref<GameObject>> _hovered;  // the hovered element's object and its ancestors
};

}  // namespace Engine
