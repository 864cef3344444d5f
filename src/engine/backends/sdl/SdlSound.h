#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/device/Sound.h"

struct Mix_Chunk;

namespace Engine {

/// The desktop's sound: SDL2_mixer, loaded when the audio output opens rather than with the program,
/// so the libraries behind its decoders cost the first frame nothing, and opened only once something
/// is to be heard, so a run that plays nothing never waits on the audio device. Effects play on free channels,
/// the loop on a channel of its own. Each sound is decoded the first time it is asked for.
///
/// No audio output (a server, CI, no sound card) or no SDL2_mixer is one info line, and silence.
class SdlSound final : public Sound {
public:
    SdlSound();
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    /// Opens the audio output (the first call only); until then nothing is heard, and the loop and
    /// the last effect asked for start with it.
    void Open();
    /// Whether anything has been asked to play since the start, so the output is worth opening.
    bool Asked() const { return !_loop.empty() || !_pending.empty(); }

    void PlayEffect(const std::string& name) override;
    void PlayLoop(const std::string& name) override;
    void StopLoop() override;
    std::string_view OutputState() const override;
    int StartedEffects() const override { return _started; }

private:
    struct Mixer;

    /// The decoded sound, or nullptr (said once, as a warning) when its file cannot be read or decoded.
    Mix_Chunk* Chunk(const std::string& name);
    void StartLoop();
    void Close();

    std::unique_ptr<Mixer> _mixer;  // set while the output is open
    bool _tried = false;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::string _loop;
    std::string _pending;  // the last effect asked for before the output opened
    int _started = 0;
};

}  // namespace Engine
