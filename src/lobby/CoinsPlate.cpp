/*
 * Writes the coin count into a label at creation and again whenever the user data reports a change
 * of coins. The listener is added in OnCreate and removed in OnDestroy.
 */
#include "lobby/CoinsPlate.h"

#include "engine/core/Format.h"
#include "engine/scene/FieldVisitor.h"

namespace Checkpoint::Lobby {

void CoinsPlate::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "coins", coins);
}

void CoinsPlate::OnCreate() {
    _userData.onChanged.Add(this, &CoinsPlate::UserDataOnChanged);
    // The event reports only later changes, so the current count is written here.
    UpdateCoins();
}

void CoinsPlate::OnDestroy() {
    _userData.onChanged.Remove(this, &CoinsPlate::UserDataOnChanged);
}

void CoinsPlate::UserDataOnChanged(UserData::Type type) {
    if (type == UserData::Type::Coins)
        UpdateCoins();
}

void CoinsPlate::UpdateCoins() {
    if (Engine::Text* label = coins.Get())
        label->text = Engine::Format("{0}", _userData.Coins());
}

}  // namespace Checkpoint::Lobby
