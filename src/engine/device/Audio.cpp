/*
 * Keeps what the game wants to hear in the current context's AudioState and passes it on to the
 * Sound only when there is one and it is not muted. The wanted loop is stored apart from whether
 * it sounds, which lets unmuting or attaching a new Sound start it again.
 */
#include "engine/device/Audio.h"

#include <utility>

#include "engine/device/Sound.h"
#include "engine/loop/EngineContext.h"

namespace Engine {

namespace {
AudioState& S() {
    return EngineContext::Current().audio;
}
}  // namespace

void Audio::PlayEffect(std::string_view name) {
    AudioState& s = S();
    if (s.muted)
        return;
    // Makes room before adding, so the list never exceeds kKeptEffects.
    if (s.played.size() == kKeptEffects)
        s.played.erase(s.played.begin());
    s.played.emplace_back(name);
    if (s.sound)
        s.sound->PlayEffect(s.played.back());
}

void Audio::PlayLoop(std::string_view name) {
    AudioState& s = S();
    // Asking again for the current loop must not restart it from the beginning.
    if (s.loop == name)
        return;
    s.loop = name;
    if (s.sound && !s.muted)
        s.sound->PlayLoop(s.loop);
}

void Audio::StopLoop() {
    AudioState& s = S();
    // Worked out before the name is cleared; a muted loop was already stopped, so the Sound needs
    // no second stop.
    bool wasPlaying = !s.loop.empty() && !s.muted;
    s.loop.clear();
    if (s.sound && wasPlaying)
        s.sound->StopLoop();
}

void Audio::SetMuted(bool muted) {
    AudioState& s = S();
    if (s.muted == muted)
        return;
    s.muted = muted;
    if (!s.sound || s.loop.empty())
        return;
    if (muted)
        s.sound->StopLoop();
    else
        s.sound->PlayLoop(s.loop);
}

bool Audio::IsMuted() {
    return S().muted;
}

std::string Audio::PlayingLoop() {
    return S().muted ? std::string() : S().loop;
}

std::vector<std::string> Audio::TakePlayedEffects() {
    // Hands over the list and leaves an empty one in its place.
    return std::exchange(S().played, {});
}

std::string_view Audio::OutputState() {
    return S().sound ? S().sound->OutputState() : std::string_view("off");
}

int Audio::StartedEffects() {
    return S().sound ? S().sound->StartedEffects() : 0;
}

void Audio::SetSound(Sound* sound) {
    AudioState& s = S();
    s.sound = sound;
    if (s.sound && !s.muted && !s.loop.empty())
        s.sound->PlayLoop(s.loop);
}

}  // namespace Engine
