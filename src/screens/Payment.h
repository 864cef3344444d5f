#pragma once

#include <cstdint>

namespace Checkpoint {
class UserData;
}

namespace Checkpoint::Windows {

/// Adds `amount` to the player's coins (read, then written, so the profile announces it), stopping at
/// the ends of the 32-bit range instead of wrapping round.
void Pay(UserData& user, int32_t amount);

}  // namespace Checkpoint::Windows
