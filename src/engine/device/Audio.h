#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Sound;

/// Sound, class-wide as the game asks for it: the backend's Sound when one is set, silence otherwise.
/// A facade over the current engine context, which starts not muted, with no loop and nothing kept.
///
/// | state            | PlayEffect              | PlayLoop(name)                 |
/// |------------------|-------------------------|--------------------------------|
/// | not muted        | played and kept         | plays it (the same one goes on) |
/// | muted            | dropped                 | remembered, silent             |
/// | unmuted again    |                         | the remembered loop starts     |
///
/// The effects played are kept, as names, for the script's dump and tests until taken.
class Audio {
public:
    /// The most effects kept between two takes; older ones are dropped first.
    static constexpr size_t kKeptEffects = 64;

    static void PlayEffect(std::string_view name);
    static void PlayLoop(std::string_view name);
    static void StopLoop();

    /// The player's sound setting: muted, nothing is heard.
    static void SetMuted(bool muted);
    static bool IsMuted();

    /// The loop playing, or "" (none asked for, or muted).
    static std::string PlayingLoop();
    /// The effects played since the last take, oldest first.
    static std::vector<std::string> TakePlayedEffects();
    /// The sound's output state (see Sound), "off" without one.
    static std::string_view OutputState();
    /// Effects that reached the audio output since the start.
    static int StartedEffects();

    /// Does not take ownership; nullptr goes back to silence. A loop asked for starts on the new sound.
    static void SetSound(Sound* sound);
};

}  // namespace Engine
