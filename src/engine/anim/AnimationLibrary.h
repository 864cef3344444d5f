#pragma once

#include <memory>
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationControllerDefinition.h"

namespace Engine {

/// Reads state machines and clips from the current resource folder:
///
///   animations/<name>.json         a state machine
///   animations/clips/<name>.json   a clip
///
/// A state machine file:
///   {"defaultState": "Idle",                        optional; the first state when omitted
///    "states": [{"name": "Idle",
///                "length": 1.5,                     seconds; omitted: the clip's length, or 0
///                "loop": true,                      ends a cycle every `length` instead of once
///                "clip": "OfficerIdle",             optional
///                "behaviours": [{"type": "IdleSwitcher", <the behaviour's fields>}]}],
///    "transitions": [{"from": "Idle" | "anyState": true, "to": "Stamp",
///                     "trigger": "stamp", "exitTime": false}]}   a trigger, an exit time, or both
///
/// A clip file:
///   {"length": 1, "loop": false,                    length omitted: the last key's time
///    "tracks": [{"path": "Mark",                    below the animated object; "." (default) is itself
///                "property": "localPosition" | "localScale" | "localRotation" | "color" | "alpha" |
///                "active", "keys": [{"time": 0, "value": [0, 1]}, ...]}]}   value: [x, y(, z)], [r, g, b(,
///                a)] or
///                                                                 "#RRGGBB(AA)", a number, or true/false
///
/// Each file is parsed once and shared; a file changed on disk is read again. Every problem is a
/// LoadError that names the file and the field.
class AnimationLibrary {
public:
    AnimationLibrary() = delete;

    static std::shared_ptr<const AnimationControllerDefinition> LoadController(std::string_view name);
    static std::shared_ptr<const AnimationClip> LoadClip(std::string_view name);
    /// Forgets every file read so far.
    static void ClearCache();
};

}  // namespace Engine
