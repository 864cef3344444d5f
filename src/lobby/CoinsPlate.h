/*
 * Declares a component that mirrors the coin count in a text label by listening to the user data's
 * change event.
 */
#pragma once

#include "data/UserData.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace Checkpoint::Lobby {

/// A label that always shows the player's coins.
class CoinsPlate : public Engine::Component {
    ENGINE_COMPONENT(CoinsPlate)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    Engine::Ref<Engine::Text> coins;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void UserDataOnChanged(UserData::Type type);
    void UpdateCoins();

    // Bound once to the shared instance, so the listener is removed from the same event it was
    // added to.
    UserData& _userData = UserData::Instance();
};

}  // namespace Checkpoint::Lobby
