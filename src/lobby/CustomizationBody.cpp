/*
 * Hands the body's two references, the container for looks and the animation controller, to a
 * field visitor.
 */
#include "lobby/CustomizationBody.h"

#include "engine/scene/FieldVisitor.h"

namespace Checkpoint::Lobby {

void CustomizationBody::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "customizationContainer", customizationContainer);
    Engine::Field(visitor, "animator", animator);
}

}  // namespace Checkpoint::Lobby
