#pragma once

#include <vector>

#include "catalogue/StoreItem.h"
#include "data/UserData.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace Checkpoint::Lobby {

/// A badge on a lobby button or category toggle: shown while some item of its group can be bought
/// right now (not owned, and the coins cover its price). It is redrawn when given its group and after
/// every purchase, not when the coins alone change: coins earned during a day show on the next lobby.
class CustomizeWarning : public Engine::Component {
    ENGINE_COMPONENT(CustomizeWarning)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    void Initialize(std::vector<StoreItem> items);

    Engine::Ref<Engine::Image> counterImage;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void UserDataOnChanged(UserData::Type type);
    void UpdateCounter();

    std::vector<StoreItem> _storeItems;
    UserData& _userData = UserData::Instance();
};

}  // namespace Checkpoint::Lobby
