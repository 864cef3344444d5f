/*
 * Dresses a unit from the user data: it makes body, hat and glasses at creation, then remakes just
 * the part whose change is reported. A new uniform is made first, takes over the hat and glasses,
 * and only then replaces the old body. Hat and glasses share Replace, which drops the old look
 * before making the next.
 */
#include "lobby/CustomizableUnit.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Checkpoint::Lobby {

void CustomizableUnit::OnUnitCreated() {
    if (Engine::Scene* scene = Owner().GetScene())
        _factory = scene->FindObjectOfType<ObjectsFactory>();
    // The uniform first, so that the hat and the glasses have a body to go in.
    SetUniform(_userData.OfficerUniform());
    SetHat(_userData.OfficerHat());
    SetAccessories(_userData.OfficerAccessories());
    // Never removed: a destroyed listener is skipped by the event.
    _userData.onChanged.Add(this, &CustomizableUnit::UserDataOnChanged);
}

void CustomizableUnit::UserDataOnChanged(UserData::Type type) {
    if (type == UserData::Type::OfficerHat)
        SetHat(_userData.OfficerHat());
    else if (type == UserData::Type::OfficerAccessories)
        SetAccessories(_userData.OfficerAccessories());
    else if (type == UserData::Type::OfficerUniform)
        SetUniform(_userData.OfficerUniform());
}

void CustomizableUnit::SetUniform(ObjectsType type) {
    ObjectsFactory* factory = _factory.Get();
    Engine::GameObject* copy = factory ? factory->CreateObject(type, &Owner()) : nullptr;
    CustomizationBody* body = copy ? copy->GetComponent<CustomizationBody>() : nullptr;
    // Without a usable new body the old one stays on, along with its hat, glasses and animation
    // controller.
    if (!body)
        return;
    Engine::GameObject* holder = body->customizationContainer.Get();
    // The looks sit inside the old body, so they are moved out before it is destroyed. At creation
    // both are still empty and the loop moves nothing.
    for (Engine::GameObject* look : {_hat.Get(), _glasses.Get()})
        if (look && holder)
            look->SetParent(holder, false);
    if (CustomizationBody* old = _body.Get())
        Engine::Destroy(&old->Owner());
    _body = body;
    // Later triggers must reach the new body's controller, as the old one goes with its body.
    _animationController = body->animator;
}

void CustomizableUnit::SetHat(ObjectsType type) {
    Replace(_hat, type);
}

void CustomizableUnit::SetAccessories(ObjectsType type) {
    Replace(_glasses, type);
}

void CustomizableUnit::Replace(Engine::Ref<Engine::GameObject>& look, ObjectsType type) {
    if (Engine::GameObject* current = look.Get())
        Engine::Destroy(current);
    // Cleared up front, so that without a factory or a holder the reference ends up empty instead
    // of naming the destroyed look.
    look = nullptr;
    CustomizationBody* body = _body.Get();
    Engine::GameObject* holder = body ? body->customizationContainer.Get() : nullptr;
    if (ObjectsFactory* factory = _factory.Get(); factory && holder)
        look = factory->CreateObject(type, holder);
}

}  // namespace Checkpoint::Lobby
