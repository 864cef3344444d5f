#include "lobby/Purchase.h"

#include <algorithm>
#include <span>

#include "data/Saturating.h"
#include "data/Storage.h"
#include "catalogue/ObjectsFactory.h"

namespace Checkpoint::Lobby {

namespace {
bool IsIn(std::span<const ObjectsType> list, ObjectsType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}
}  // namespace

void BuyAndChoose(UserData& user, const StoreItem& item) {
    Storage::Transaction([&] {
        user.SetCoins(SaturatingAdd(user.Coins(), -static_cast<int64_t>(item.price)));
        user.PurchaseItem(item.type);
        ChooseLook(user, item.type);
    });
}

void ChooseLook(UserData& user, ObjectsType type) {
    if (IsIn(ObjectsFactory::Detectors, type))
        user.SetDetector(type);
    else if (IsIn(ObjectsFactory::Desktops, type))
        user.SetDesktop(type);
    else if (IsIn(ObjectsFactory::Uniforms, type))
        user.SetOfficerUniform(type);
    else if (IsIn(ObjectsFactory::Hats, type))
        user.SetOfficerHat(type);
    else if (IsIn(ObjectsFactory::Glasses, type))
        user.SetOfficerAccessories(type);
}

}  // namespace Checkpoint::Lobby
