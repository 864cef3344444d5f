#pragma once

#include "catalogue/ObjectsFactory.h"
#include "data/UserData.h"
#include "engine/core/Ref.h"
#include "gameplay/MovableUnit.h"
#include "lobby/CustomizationBody.h"

namespace Checkpoint::Lobby {

/// An officer figure wearing the profile's uniform, hat and glasses, changed as soon as the store
/// chooses others. The uniform is a whole body (a CustomizationBody with its own animation
/// controller); the hat and the glasses sit in the body's holder and move over to a new body. At most
/// one body, one hat and one glasses object exist at a time.
///
/// | profile change     | what happens                                                          |
/// |--------------------|-----------------------------------------------------------------------|
/// | OfficerUniform     | new body; hat and glasses move into it; old body destroyed; walking   |
/// |                    | triggers go to the new body's controller (a copy without a body stays |
/// |                    | where it was placed and changes nothing)                              |
/// | OfficerHat         | old hat destroyed; a new one in the body's holder (none without one)  |
/// | OfficerAccessories | the same for the glasses                                              |
class CustomizableUnit : public Units::MovableUnit {
    ENGINE_COMPONENT(CustomizableUnit, Units::MovableUnit)
public:
    CustomizationBody* Body() const { return _body.Get(); }
    Engine::GameObject* Hat() const { return _hat.Get(); }
    Engine::GameObject* Glasses() const { return _glasses.Get(); }

protected:
    void OnUnitCreated() override;

private:
    void UserDataOnChanged(UserData::Type type);
    void SetUniform(ObjectsType type);
    void SetHat(ObjectsType type);
    void SetAccessories(ObjectsType type);
    /// Destroys `look` (at the end of the frame) and makes the new one in the body's holder.
    void Replace(Engine::Ref<Engine::GameObject>& look, ObjectsType type);

    UserData& _userData = UserData::Instance();
    Engine::Ref<ObjectsFactory> _factory;
    Engine::Ref<CustomizationBody> _body;
    Engine::Ref<Engine::GameObject> _hat;
    Engine::Ref<Engine::GameObject> _glasses;
};

}  // namespace Checkpoint::Lobby
