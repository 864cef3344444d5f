/*
 * Empties an object of its children, measures the space its active renderers fill, and changes the
 * label on a button. Both clearing methods work from the same snapshot of child ids and look each
 * id up again just before destroying it, so a child that is already gone is passed over. The size
 * is the union of the renderers' world boxes, built by Encapsulation.
 */
#include "base/extensions/Extensions.h"

#include "engine/core/Clock.h"
#include "engine/core/ObjectId.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace BaseModule::Extensions {

// Two calls within the same millisecond give the same seed; the cast keeps the low 32 bits of the
// count.
uint32_t Extensions::TickSeed() {
    return static_cast<uint32_t>(Engine::Clock::Current().TicksMs());
}

namespace {
// Ids first: the child list shrinks as children go (at once outside a scene), and a destruction hook may
// destroy a sibling.
std::vector<Engine::ObjectId> ChildIds(const Engine::GameObject& parent) {
    std::vector<Engine::ObjectId> children;
    children.reserve(parent.ChildCount());
    for (size_t i = 0; i < parent.ChildCount(); ++i)
        children.push_back(parent.Child(i)->Id());
    return children;
}
}  // namespace

void Extensions::Clear(Engine::GameObject& parent) {
    for (Engine::ObjectId id : ChildIds(parent))
        if (Engine::Object* child = Engine::Object::Find(id))
            Engine::Destroy(child);
}

void Extensions::ClearImmediate(Engine::GameObject& parent) {
    for (Engine::ObjectId id : ChildIds(parent))
        if (Engine::Object* child = Engine::Object::Find(id))
            Engine::DestroyImmediate(child);
}

Engine::Vector3 Extensions::GetSize(const Engine::GameObject& object) {
    std::vector<Engine::Bounds> boxes;
    for (const Engine::Drawable* renderer : object.GetComponentsInChildren<Engine::Drawable>(false))
        if (renderer->IsActiveAndEnabled())
            boxes.push_back(renderer->WorldBounds());
    // Encapsulation would throw on an empty list too, but without the object's path.
    if (boxes.empty())
        throw std::invalid_argument("GetSize: '" + object.Path() + "' has no active renderer");
    // Gaps count: boxes over x 0..2 and 5..6 give a width of 6.
    return Encapsulation(boxes).Size();
}

void Extensions::SetText(const Engine::Button& button, const std::string& textValue) {
    if (Engine::Text* label = button.Owner().GetComponentInChildren<Engine::Text>())
        label->text = textValue;
}

void Extensions::SetTextColor(const Engine::Button& button, Engine::Color color) {
    if (Engine::Text* label = button.Owner().GetComponentInChildren<Engine::Text>())
        label->SetColor(color);
}

}  // namespace BaseModule::Extensions
