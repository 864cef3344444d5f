#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace Checkpoint::Windows {

/// Keeps the rectangle on its own object (a thin image) exactly under the laid-out text of `label`, as
/// wide as the text in either language. Placed by its left edge inside the label's rectangle.
class TextUnderline : public Engine::Component {
    ENGINE_COMPONENT(TextUnderline)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    /// Places the underline now.
    void Arrange();

    Engine::Ref<Engine::Text> label;

protected:
    void OnUpdate() override { Arrange(); }
};

}  // namespace Checkpoint::Windows
