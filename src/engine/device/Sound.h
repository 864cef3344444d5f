#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// What a backend plays sound with: short effects and one loop, each named after its file,
/// `resources/sounds/<name>.ogg` (see SoundFile). The game reaches it through Audio.
class Sound {
public:
    virtual ~Sound() = default;

    /// Plays the effect once, over whatever already plays.
    virtual void PlayEffect(const std::string& name) = 0;
    /// Plays the loop over and over in place of any other loop.
    virtual void PlayLoop(const std::string& name) = 0;
    virtual void StopLoop() = 0;

    /// "running"; "suspended" while a browser waits for the player's first touch; "off" without an
    /// audio output (a server, CI), where nothing is heard.
    virtual std::string_view OutputState() const = 0;
    /// How many effects reached the audio output since the start.
    virtual int StartedEffects() const = 0;
};

}  // namespace Engine
