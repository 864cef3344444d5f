#pragma once

namespace BaseModule::Tools {

/// Vibration that respects the player's vibration flag.
class VibroController {
public:
    VibroController() = delete;

    /// Vibrates the device for `milliseconds` unless the vibration flag is off; the flag is read anew
    /// each time, so switching it takes effect at once.
    static void Vibrate(int milliseconds);
};

}  // namespace BaseModule::Tools
