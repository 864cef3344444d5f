#pragma once

namespace Checkpoint {

/// Input questions the gameplay asks.
class InputUtils {
public:
    /// Whether the mouse pointer, or any current touch, is over a user-interface element, so that taps
    /// and drags on the game screen's buttons are not taken as decisions.
    static bool IsPointerUnderUI();
};

}  // namespace Checkpoint
