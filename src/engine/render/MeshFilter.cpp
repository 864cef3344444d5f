/*
 * Presents the mesh reference to a field visitor under the name "mesh".
 */
#include "engine/render/MeshFilter.h"

#include "engine/scene/FieldVisitor.h"

namespace Engine {

void MeshFilter::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "mesh", mesh);
}

}  // namespace Engine
