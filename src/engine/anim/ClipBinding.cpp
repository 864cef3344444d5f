/*
 * Plays a clip's tracks on a root object and the objects below it. Bind looks up each track's
 * target once and keeps one entry per track; Apply then pairs tracks with targets by index,
 * evaluates each at the given time and writes the result to the transform, the tint or the active
 * flag. Switching an object on or off can run hooks that destroy the owner or bind another clip,
 * so Apply checks for both after each switch.
 */
#include "engine/anim/ClipBinding.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/math/Quaternion.h"
#include "engine/scene/Tintable.h"

namespace Engine {

namespace {
bool DrivesColor(ClipProperty property) {
    return property == ClipProperty::Color || property == ClipProperty::Alpha;
}

bool HasTintable(const GameObject& object) {
    return object.GetComponent<Tintable>() != nullptr;
}

// Tints every tintable component on the object. Alpha starts from the component's current colour,
// so 0.25 on (1, 0, 0, 1) gives (1, 0, 0, 0.25).
void Tint(GameObject& object, ClipProperty property, const AnimationClip::Value& value) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* tintable = object.ComponentAt(i)->As<Tintable>();
        if (!tintable)
            continue;
        Color color = tintable->GetColor();
        if (property == ClipProperty::Alpha)
            color.a = value[0];
        else
            color = {value[0], value[1], value[2], value[3]};
        tintable->SetColor(color);
    }
}
}  // namespace

// A null clip leaves the binding empty, as Clear does. A track without a usable target gets a
// warning here, once per binding, and not on each frame.
void ClipBinding::Bind(std::shared_ptr<const AnimationClip> clip, GameObject& root) {
    _clip = std::move(clip);
    _targets.clear();
    if (!_clip)
        return;
    for (const AnimationClip::Track& track : _clip->tracks) {
        GameObject* target = root.Find(track.path);
        std::string where = "Clip '" + _clip->name + "' on '" + root.Path() + "': ";
        if (!target)
            Log::Warning(where + "no object at '" + track.path + "'");
        else if (DrivesColor(track.property) && !HasTintable(*target))
            Log::Warning(where + "'" + track.path + "' has nothing to tint");
        // A null entry is added rather than left out, because Apply relies on _targets[i]
        // belonging to tracks[i].
        _targets.emplace_back(target && (!DrivesColor(track.property) || HasTintable(*target)) ? target
                                                                                               : nullptr);
    }
}

void ClipBinding::Clear() {
    _clip.reset();
    _targets.clear();
}

// Returns false only when the owner was destroyed during the call; the caller must then leave
// without touching the binding or the owner.
bool ClipBinding::Apply(float time, ObjectId owner) {
    if (!_clip)
        return true;
    // Held here: once an activation has destroyed the owner, this binding is gone too.
    std::shared_ptr<const AnimationClip> clip = _clip;
    // Times past the end hold the last pose: 1.2 on a clip of length 1 becomes 1. Looping is not
    // handled here, so the caller must pass the time into the cycle.
    time = std::clamp(time, 0.0f, clip->length);
    for (size_t i = 0; i < clip->tracks.size(); ++i) {
        GameObject* target = _targets[i].Get();
        if (!target)
            continue;
        const AnimationClip::Track& track = clip->tracks[i];
        std::optional<AnimationClip::Value> value = track.Evaluate(time);
        if (!value)
            continue;
        const AnimationClip::Value& v = *value;
        Transform& transform = target->GetTransform();
        switch (track.property) {
            case ClipProperty::LocalPosition:
                transform.SetLocalPosition({v[0], v[1], v[2]});
                break;
            case ClipProperty::LocalScale:
                transform.SetLocalScale({v[0], v[1], v[2]});
                break;
            case ClipProperty::LocalRotation:
                transform.SetLocalRotation(Quaternion::Euler({v[0], v[1], v[2]}));
                break;
            case ClipProperty::Color:
            case ClipProperty::Alpha:
                Tint(*target, track.property, v);
                break;
            case ClipProperty::Active: {
                bool active = v[0] > 0.5f;
                // Skipping an unchanged flag keeps the activation hooks from being triggered on
                // every frame.
                if (target->ActiveSelf() == active)
                    break;
                target->SetActive(active);
                // This check must come before _clip is read, since the binding's members are gone
                // along with the owner.
                if (!Object::IsAlive(owner))
                    return false;
                // A hook may also have started another clip here; the old one stops applying.
                if (_clip != clip)
                    return true;
                break;
            }
        }
    }
    return true;
}

}  // namespace Engine
