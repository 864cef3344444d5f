#pragma once

#include "engine/scene/Component.h"

namespace Checkpoint::Lobby {

/// Lays the active children of a list container out in one row, left to right in child order, each
/// `spacing` pixels after the previous one, and sizes the container to the row so that a scroll view
/// knows how far its content reaches. Children on their way out (destroyed at the end of the frame)
/// take no place. Runs every frame, so entries added or removed by a tap are placed before drawing.
class RowLayout : public Engine::Component {
    ENGINE_COMPONENT(RowLayout)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    /// Places the children now.
    void Arrange();

    float spacing = 24;
    float padding = 0;

protected:
    void OnUpdate() override { Arrange(); }
};

}  // namespace Checkpoint::Lobby
