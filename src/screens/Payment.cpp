/*
 * Gives MostWantedCapturedWindow and ResultWindow one shared way to credit coins, with the same
 * limits.
 */
#include "screens/Payment.h"

#include "data/Saturating.h"
#include "data/UserData.h"

namespace Checkpoint::Windows {

void Pay(UserData& user, int32_t amount) {
    user.SetCoins(SaturatingAdd(user.Coins(), amount));
}

}  // namespace Checkpoint::Windows
