#pragma once

#include <functional>

namespace BaseModule::Tools {

/// Vibration that respects the player's vibration flag. The library knows no profile: the game hands
/// it a way to read the flag, read afresh before every vibration, so no write or wipe of the stored
/// flag can leave it out of step.
class VibroController {
public:
    VibroController() = delete;

    /// Vibrates the device for `milliseconds` unless the vibration flag reads off.
    static void Vibrate(int milliseconds);
    /// Where the player's vibration flag is read; none (the default) reads it as on.
    static void SetFlag(std::function<bool()> isEnabled);
    static bool Enabled();
};

}  // namespace BaseModule::Tools
