#pragma once

namespace Checkpoint {

/// Input questions the gameplay asks.
class InputUtils {
public:
    /// Whether the mouse pointer, or any current touch, is over a user-interface element, so that taps
    /// and drags on the game screen's buttons are not taken as decisions.
    static bool IsPointerUnderUI();
    /// Whether a pop-up window is open over the day's screen, so that a decision key is not taken as
    /// a decision (a key points at nothing, so the pointer's place cannot tell).
    static bool IsDeskCovered();
};

}  // namespace Checkpoint
