/*
 * Plays one clip at a time by feeding a running clock into a binding. Both Play overloads end in
 * Start, which binds the clip, resets the clock and applies time 0; Animate then advances the
 * clock in later phases. Stopping only clears a flag, so the binding keeps the last clip and its
 * name stays readable.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationTiming.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void ClipPlayer::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "clips", clips);
    Field(visitor, "defaultClip", defaultClip);
    Field(visitor, "playOnEnable", playOnEnable);
}

void ClipPlayer::OnCreate() {
    // Loading every clip now reports a missing or broken file when the object is made.
    if (!defaultClip.empty())
        AnimationLibrary::LoadClip(defaultClip);
    for (const std::string& name : clips)
        AnimationLibrary::LoadClip(name);
}

void ClipPlayer::OnEnable() {
    if (playOnEnable)
        Play();
}


bool ClipPlayer::Play() {
    if (!defaultClip.empty())
        return Play(defaultClip);
    if (!clips.empty())
        return Play(clips.front());
    Log::Warning("Clip player on '" + Owner().Path() + "' has no clip to play");
    return false;
}

bool ClipPlayer::Play(std::string_view name) {
    if (name != defaultClip && std::find(clips.begin(), clips.end(), name) == clips.end()) {
        Log::Warning("Clip player on '" + Owner().Path() + "' has no clip '" + std::string(name) + "'");
        return false;
    }
    return Start(AnimationLibrary::LoadClip(name));
}

bool ClipPlayer::Start(std::shared_ptr<const AnimationClip> clip) {
    _binding.Bind(std::move(clip), Owner());
    _playing = true;
    _time = 0;
    _startFrame = Time::FrameCount();
    // Comes last because applying may run hooks that destroy this player; no member is touched
    // afterwards, so the result can be ignored.
    _binding.Apply(0, Id());
    return true;
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    return _playing && CurrentClipName() == name;
}

const std::string& ClipPlayer::CurrentClipName() const {
    static const std::string kNone;
    return _binding.Clip() ? _binding.Clip()->name : kNone;
}

void ClipPlayer::Animate(float deltaTime) {
    // A clip started in this frame stays at its start until the next phase.
    if (!_playing || _startFrame == Time::FrameCount())
        return;
    const AnimationClip& clip = *_binding.Clip();
    _time += deltaTime;
    double time;
    // A looping clip of length 0 has no cycle to wrap into, so it is handled like one that does
    // not loop.
    if (clip.loop && clip.length > 0) {
        time = AnimationTiming::IntoCycle(_time, clip.length);
    } else if (AnimationTiming::Reached(_time, clip.length)) {
        // Cleared before Apply, so that a hook which calls Play during it leaves the player
        // playing. The end value is exact: with length 1.0 and _time 1.03, the clip is applied at
        // 1.0.
        _playing = false;
        time = clip.length;
    } else {
        time = _time;
    }
    _binding.Apply(static_cast<float>(time), Id());
}

}  // namespace Engine
