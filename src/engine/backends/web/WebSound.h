#pragma once

#include <set>
#include <string>

#include "engine/device/Sound.h"

namespace Engine {

/// The browser's sound: the Web Audio API. Browsers let a page make sound only after the player has
/// touched it, so the audio context is made (or resumed) by the first touch, click or key; until then
/// effects are not heard and the loop asked for waits to start. A hidden page is silent. Each sound is
/// decoded the first time it is asked for (decodeAudioData); an effect asked for while its sound
/// decodes plays when ready. The page brings the sounds' files after its first frame: an effect asked
/// for before they are there is not heard, and the loop starts once they are.
///
/// A browser without Web Audio, or one that cannot decode Ogg Vorbis (older Safari), is one info
/// line and silence.
class WebSound final : public Sound {
public:
    /// Installs the page's unlocking listeners.
    WebSound();
    ~WebSound() override;
    WebSound(const WebSound&) = delete;
    WebSound& operator=(const WebSound&) = delete;

    void PlayEffect(const std::string& name) override;
    void PlayLoop(const std::string& name) override;
    void StopLoop() override;
    std::string_view OutputState() const override;
    int StartedEffects() const override;

    /// The page's first touch made the audio context: the loop asked for starts.
    void Unlocked();
    /// The page has put the sounds' files in place, or (`arrived` false) they could not be downloaded.
    void FilesArrived(bool arrived);

private:
    void StartLoop();
    /// Hands the sound's file to the page to decode, once; false when it cannot be read (said once).
    bool Load(const std::string& name);

    bool _unlocked = false;
    bool _filesLost = false;
    std::set<std::string> _loaded;
    std::set<std::string> _failed;
    std::string _loop;
};

}  // namespace Engine
