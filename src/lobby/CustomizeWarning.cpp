#include "lobby/CustomizeWarning.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace Checkpoint::Lobby {

void CustomizeWarning::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "counterImage", counterImage);
}

void CustomizeWarning::OnCreate() {
    _userData.onChanged.Add(this, &CustomizeWarning::UserDataOnChanged);
    // A badge in a pop-up not yet shown is created only when it first shows: the purchases made since
    // its group was given passed it by, and it must not claim what is no longer so.
    UpdateCounter();
}

void CustomizeWarning::OnDestroy() {
    _userData.onChanged.Remove(this, &CustomizeWarning::UserDataOnChanged);
}

void CustomizeWarning::Initialize(std::vector<StoreItem> items) {
    _storeItems = std::move(items);
    UpdateCounter();
}

void CustomizeWarning::UserDataOnChanged(UserData::Type type) {
    if (type == UserData::Type::Purchase)
        UpdateCounter();
}

void CustomizeWarning::UpdateCounter() {
    Engine::Image* badge = counterImage.Get();
    if (!badge)
        return;
    int32_t coins = _userData.Coins();
    bool affordable = std::any_of(_storeItems.begin(), _storeItems.end(), [&](const StoreItem& item) {
        return !_userData.IsPurchased(item.type) && item.price <= coins;
    });
    badge->Owner().SetActive(affordable);
}

}  // namespace Checkpoint::Lobby
