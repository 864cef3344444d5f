#pragma once

#include "engine/scene/Component.h"

namespace Checkpoint::Windows {

/// Centres what its active children show (a label's laid-out text, an image's rectangle) as one row
/// inside its own rectangle, `spacing` pixels apart, keeping each child's size: "+ (coin) 46" stays in
/// the middle of a card whatever the number's width. Children are placed by their left edge (anchors
/// and pivot at the left). Runs every frame, so a number written by a tap is centred before drawing.
class CentredRow : public Engine::Component {
    ENGINE_COMPONENT(CentredRow)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    /// Places the children now.
    void Arrange();

    float spacing = 12;

protected:
    void OnUpdate() override { Arrange(); }
};

}  // namespace Checkpoint::Windows
