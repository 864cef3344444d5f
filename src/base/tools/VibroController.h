#pragma once

namespace BaseModule::Tools {

/// Vibration that respects the player's vibration flag. The library knows no profile: the game hands
/// it the flag at start-up and again on every change of it.
class VibroController {
public:
    VibroController() = delete;

    /// Vibrates the device for `milliseconds` unless the vibration flag is off.
    static void Vibrate(int milliseconds);
    /// The player's vibration flag; on until the game says otherwise.
    static void SetEnabled(bool enabled);
    static bool Enabled();
};

}  // namespace BaseModule::Tools
