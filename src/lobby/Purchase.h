#pragma once

#include "catalogue/StoreItem.h"
#include "data/UserData.h"

namespace Checkpoint::Lobby {

/// A purchase in the store: pays the price, adds the item to the owned ones and chooses it, in one
/// save, so a kill never keeps the coins without the item or the item without the coins. The caller
/// has checked that the item is not owned and affordable.
void BuyAndChoose(UserData& user, const StoreItem& item);

/// Puts the item in its look slot (a desk, a detector, a uniform, a hat, glasses).
void ChooseLook(UserData& user, const StoreItem& item);

}  // namespace Checkpoint::Lobby
