#include "base/extensions/Extensions.h"

#include "engine/core/Clock.h"
#include "engine/core/ObjectId.h"
#include "engine/scene/Scene.h"

namespace BaseModule::Extensions {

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

}  // namespace BaseModule::Extensions
