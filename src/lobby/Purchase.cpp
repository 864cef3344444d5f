/*
 * Writes purchases and look choices to the profile, with the purchase reusing the plain choice as
 * its last step.
 */
#include "lobby/Purchase.h"

#include "data/Saturating.h"
#include "data/Storage.h"

namespace Checkpoint::Lobby {

void BuyAndChoose(UserData& user, const StoreItem& item) {
    Storage::Transaction([&] {
        // The price is widened to 64 bits before the minus is applied, so negating it cannot wrap
        // in a narrower type. With 500 coins and a price of 120, this adds -120 and leaves 380.
        user.SetCoins(SaturatingAdd(user.Coins(), -static_cast<int64_t>(item.price)));
        user.PurchaseItem(item.type);
        ChooseLook(user, item);
    });
}

void ChooseLook(UserData& user, const StoreItem& item) {
    switch (item.slot) {
        case LookSlot::Desktop: user.SetDesktop(item.type); break;
        case LookSlot::Detector: user.SetDetector(item.type); break;
        case LookSlot::Uniform: user.SetOfficerUniform(item.type); break;
        case LookSlot::Hat: user.SetOfficerHat(item.type); break;
        case LookSlot::Glasses: user.SetOfficerAccessories(item.type); break;
    }
}

}  // namespace Checkpoint::Lobby
