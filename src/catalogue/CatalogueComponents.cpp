/*
 * Adds ObjectsFactory to the component registry the caller passes in.
 */
#include "catalogue/CatalogueComponents.h"

#include "catalogue/ObjectsFactory.h"
#include "engine/assets/ComponentRegistry.h"

namespace Checkpoint {

void RegisterCatalogueComponents(Engine::ComponentRegistry& registry) {
    registry.Register<ObjectsFactory>();
}

}  // namespace Checkpoint
