/*
 * Works out a track's value at a given time, stepping for the active flag and interpolating for
 * the other properties.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/AnimationTiming.h"

namespace Engine {

std::optional<AnimationClip::Value> AnimationClip::Track::Evaluate(float time) const {
    if (keys.empty())
        return std::nullopt;
    if (property == ClipProperty::Active) {
        std::optional<Value> value;
        for (const Key& key : keys) {
            // The tolerance lets a time that rounding left just short of a key still count as
            // having reached it.
            if (key.time > time + AnimationTiming::kTolerance)
                break;
            value = key.value;
        }
        return value;
    }
    if (time <= keys.front().time)
        return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& next = keys[i];
        // Finds the first key at or after `time`, so `time` lies between it and the key before.
        if (time > next.time)
            continue;
        const Key& previous = keys[i - 1];
        float span = next.time - previous.time;
        if (span <= 0)
            return next.value;
        // With keys at 1 s and 3 s, time 1.5 gives t = 0.25, and a value going from 10 to 20 reads
        // 12.5.
        float t = (time - previous.time) / span;
        Value value;
        for (size_t c = 0; c < value.size(); ++c)
            value[c] = previous.value[c] + (next.value[c] - previous.value[c]) * t;
        return value;
    }
    return keys.back().value;
}

}  // namespace Engine
