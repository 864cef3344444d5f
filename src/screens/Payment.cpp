#include "screens/Payment.h"

#include <algorithm>
#include <limits>

#include "data/UserData.h"

namespace Checkpoint::Windows {

void Pay(UserData& user, int32_t amount) {
    int64_t total = static_cast<int64_t>(user.Coins()) + amount;
    total =
        std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    user.SetCoins(static_cast<int32_t>(total));
}

}  // namespace Checkpoint::Windows
