/*
 * Checks that asking an object for a component by type gives the answer C++'s own type relations
 * would, both up a chain of classes and across to an interface that is no component itself. One
 * test walks a table pairing a component to add with a type to ask for and the expected yes or no.
 * The other compares returned pointers with static_cast, since a pointer to an interface must be
 * adjusted to the right part of the object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/Animated.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScreenRenderable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Tintable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

// A game's own chain of component classes, three deep, and an interface of its own.
class Shape : public Component {
    // The table asks for a Shape but adds none, as the class is abstract.
    ENGINE_ABSTRACT_COMPONENT(Shape)
};
class Polygon : public Shape {
    // The second argument names the direct base. Each class names just its own, and the chain from
    // Square up to Shape follows from these links.
    ENGINE_COMPONENT(Polygon, Shape)
};
class Square : public Polygon, public IPointerClickHandler {
    // The macro names Polygon and not the interface, yet the table expects the interface to be
    // found as well.
    ENGINE_COMPONENT(Square, Polygon)
public:
    void OnPointerClick(const PointerEventData&) override {}
};
// Has no tie to Component, so it is found as a role of the component that also derives from it.
class Scored {
public:
    virtual ~Scored() = default;
};
class Target : public Component, public Scored {
    ENGINE_COMPONENT(Target)
};

// Whether GetComponent<T> finds the object's only component, as the type system would answer.
template <class T>
std::function<bool(GameObject&)> Finds() {
    // T is fixed inside the lambda and std::function hides its type, so rows that ask for
    // different types fit in one array.
    return [](GameObject& object) { return object.GetComponent<T>() != nullptr; };
}

TEST(TypedLookup, FindsByClassChainAndRoleAsTheTypeSystemWould) {
    struct Case {
        std::string what;
        std::function<void(GameObject&)> add;
        std::function<bool(GameObject&)> asks;
        bool found;
    };
    // The pointer parameter just carries a type: T is deduced from a typed null that is never
    // dereferenced. add((Image*)nullptr) returns a function that adds an Image.
    auto add = []<class T>(T*) { return [](GameObject& object) { object.AddComponent<T>(); }; };
    const Case cases[] = {
        {"a sprite is a drawable", add((SpriteRenderer*)nullptr), Finds<Drawable>(), true},
        {"a sprite is not a mesh", add((SpriteRenderer*)nullptr), Finds<MeshRenderer>(), false},
        {"a sprite draws in the world", add((SpriteRenderer*)nullptr), Finds<WorldRenderable>(), true},
        {"a sprite can be tinted", add((SpriteRenderer*)nullptr), Finds<Tintable>(), true},
        {"a sprite is not animated", add((SpriteRenderer*)nullptr), Finds<Animated>(), false},
        {"an image is a graphic", add((Image*)nullptr), Finds<Graphic>(), true},
        {"an image is not a text", add((Image*)nullptr), Finds<Text>(), false},
        {"an image does not draw in the world", add((Image*)nullptr), Finds<WorldRenderable>(), false},
        {"a canvas draws on the screen", add((Canvas*)nullptr), Finds<ScreenRenderable>(), true},
        {"a canvas is no graphic", add((Canvas*)nullptr), Finds<Graphic>(), false},
        {"particles are animated", add((ParticleEmitter*)nullptr), Finds<Animated>(), true},
        {"particles draw in the world", add((ParticleEmitter*)nullptr), Finds<WorldRenderable>(), true},
        {"a state machine is animated", add((AnimationController*)nullptr), Finds<Animated>(), true},
        {"a camera is a camera", add((Camera*)nullptr), Finds<Camera>(), true},
        {"a button takes clicks", add((Button*)nullptr), Finds<IPointerClickHandler>(), true},
        {"a button is no camera", add((Button*)nullptr), Finds<Camera>(), false},
        {"a square is a shape, two classes up", add((Square*)nullptr), Finds<Shape>(), true},
        {"a square is a polygon", add((Square*)nullptr), Finds<Polygon>(), true},
        {"a square takes clicks", add((Square*)nullptr), Finds<IPointerClickHandler>(), true},
        {"a polygon is not a square", add((Polygon*)nullptr), Finds<Square>(), false},
        {"a target has the game's own interface", add((Target*)nullptr), Finds<Scored>(), true},
        {"a square has not", add((Square*)nullptr), Finds<Scored>(), false},
        {"a target is no shape", add((Target*)nullptr), Finds<Shape>(), false},
    };
    for (const Case& c : cases) {
        // A new object for each row, so that what an earlier row added cannot answer for this one.
        GameObject object("Object");
        c.add(object);
        EXPECT_EQ(c.asks(object), c.found) << c.what;
    }
}

TEST(TypedLookup, ARoleIsTheSamePartOfTheComponentAsACastGives) {
    // Interfaces sit at different offsets inside each type: the wrong one would read another field.
    GameObject object("Object");
    auto* sprite = object.AddComponent<SpriteRenderer>();
    auto* emitter = object.AddComponent<ParticleEmitter>();
    Tintable* tint = object.GetComponent<Tintable>();
    ASSERT_NE(tint, nullptr);
    // Writes through the interface and reads back the sprite's own field. These fractions are
    // exact in binary, so they can be compared for equality.
    tint->SetColor({0.25f, 0.5f, 0.75f, 1});
    EXPECT_EQ(sprite->color, (Color{0.25f, 0.5f, 0.75f, 1}));
    // The order is that of adding, and the comparison is of addresses.
    EXPECT_EQ(object.GetComponents<WorldRenderable>(),
              (std::vector<WorldRenderable*>{static_cast<WorldRenderable*>(sprite),
                                             static_cast<WorldRenderable*>(emitter)}));
    EXPECT_EQ(object.GetComponent<Animated>(), static_cast<Animated*>(emitter));
    EXPECT_EQ(emitter->As<WorldRenderable>(), static_cast<WorldRenderable*>(emitter));
    // A role the class lacks must give null, not a wrongly cast pointer.
    EXPECT_EQ(sprite->As<Animated>(), nullptr);
}

}  // namespace
}  // namespace Engine
