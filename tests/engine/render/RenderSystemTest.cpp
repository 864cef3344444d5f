/*
 * Builds small scenes in memory, turns them into a draw list with the render system's Build, and
 * checks passes, commands and vertices without a window. The fixture keeps one scene, a system
 * bound to it and a shared texture; helpers add cameras and sprites, and a test then changes their
 * fields before building. The list holds a pass per drawing camera followed by one for the
 * interface, and a command's source id leads back to the object that drew it, so most order checks
 * compare names. Passes that an opaque full-screen image would hide are expected to be missing
 * from the list.
 */
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/ParticleEmitter.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderable.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

namespace Engine {
namespace {

class RenderSystemTest : public ::testing::Test {
protected:
    // The expected numbers below rest on this logical size: viewports, the screen centre at (540,
    // 960) and the pixels per world unit. The fixture's scene and system are constructed before
    // SetUp runs.
    void SetUp() override { Input::SetScreenSize(1080, 1920); }

    Camera& AddCamera(const std::string& name, float depth) {
        auto* camera = scene.CreateObject(name)->AddComponent<Camera>();
        camera->depth = depth;
        return *camera;
    }

    // Without a parent the object becomes a root of the scene; with one it is added under that
    // parent, which matters where sorting orders tie. The reference points into the scene's
    // object, so it must not be used after that object is destroyed.
    SpriteRenderer& AddSprite(const std::string& name, int32_t sortingOrder, GameObject* parent = nullptr) {
        GameObject* object = parent ? parent->CreateChild(name) : scene.CreateObject(name);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->sprite = Sprite::Create(texture);
        renderer->sortingOrder = sortingOrder;
        return *renderer;
    }

    /// The names of the objects that drew each command of a pass.
    std::vector<std::string> DrawnIn(const DrawList& list, size_t pass) {
        // Ids are resolved when this runs, not when the list was built, so call it before
        // destroying the objects that drew. An id that leads to no component becomes "?" instead
        // of being skipped, which keeps the names in step with the commands. The pass index must
        // be below the number of passes.
        std::vector<std::string> names;
        for (const DrawCommand& command : list.CommandsOf(list.Passes()[pass])) {
            auto* component = dynamic_cast<Component*>(Object::Find(command.source));
            names.push_back(component ? component->Owner().Name() : "?");
        }
        return names;
    }

    /// A camera that clears and sees one sprite, in another scene.
    void AddCameraTo(Scene& other) {
        // Borrows the fixture's texture but leaves the fixture's own scene alone, so a test can
        // make several independent scenes.
        auto* camera = other.CreateObject("Camera")->AddComponent<Camera>();
        camera->clearFlags = Camera::ClearFlags::SolidColor;
        other.CreateObject("Stage")->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(texture);
    }

    // The scene must stay declared before the system: members are constructed in this order and
    // destroyed in reverse, so the scene exists for as long as the system that refers to it.
    Scene scene;
    RenderSystem system{scene};
    std::shared_ptr<Texture> texture = Texture::Create(100, 100);
};

TEST_F(RenderSystemTest, CamerasDrawByDepthThenSceneOrderAndTheInterfaceComesLast) {
    Camera& front = AddCamera("Front", 5);
    Camera& back = AddCamera("Back", -1);
    Camera& alsoFront = AddCamera("AlsoFront", 5);
    const DrawList& list = system.Build();

    // Three cameras and the interface make four passes. Depth -1 goes first although it was added
    // second; the two cameras at depth 5 tie and keep the order in which they were created.
    ASSERT_EQ(list.Passes().size(), 4u);
    EXPECT_EQ(list.Passes()[0].camera, back.Id());
    EXPECT_EQ(list.Passes()[1].camera, front.Id());
    EXPECT_EQ(list.Passes()[2].camera, alsoFront.Id());
    EXPECT_TRUE(list.Passes()[3].camera.IsNone()) << "the user-interface pass has no camera";
    EXPECT_EQ(list.Passes()[3].viewport, (Rect{0, 0, 1080, 1920}));
    EXPECT_FALSE(list.Passes()[3].clearColor);
}

TEST_F(RenderSystemTest, DrawablesDrawBySortingOrderThenSceneOrder) {
    AddCamera("Camera", 0);
    AddSprite("Desk", 2);
    // The passengers share order 1 and a parent, with the floor created between them. Sorted, the
    // orders are -3, 1, 1, 2, and the tie is settled by the passengers' places under the queue.
    GameObject* queue = scene.CreateObject("Queue");
    AddSprite("Passenger1", 1, queue);
    AddSprite("Floor", -3);
    AddSprite("Passenger2", 1, queue);
    EXPECT_EQ(DrawnIn(system.Build(), 0),
              (std::vector<std::string>{"Floor", "Passenger1", "Passenger2", "Desk"}));
}

TEST_F(RenderSystemTest, InactiveObjectsDisabledComponentsAndDisabledCamerasDrawNothing) {
    AddCamera("Camera", 0);
    AddCamera("Off", 1).SetEnabled(false);
    AddSprite("Shown", 0);
    AddSprite("Disabled", 0).SetEnabled(false);
    GameObject* hidden = scene.CreateObject("Hidden");
    AddSprite("UnderHidden", 0, hidden);
    // Only the parent is switched off; the sprite below it stays enabled itself, so this checks
    // that inactivity reaches down the tree.
    hidden->SetActive(false);
    const DrawList& list = system.Build();
    // One pass for the enabled camera and one for the interface: a disabled camera leaves no empty
    // pass behind.
    ASSERT_EQ(list.Passes().size(), 2u);
    EXPECT_EQ(DrawnIn(list, 0), (std::vector<std::string>{"Shown"}));
}

TEST_F(RenderSystemTest, ACameraSeesOnlyTheLayersOfItsCullingMask) {
    Camera& items = AddCamera("ItemsCamera", 0);
    // Only bit 3 is set, so layer 3 alone passes. The officer keeps the default layer and is left
    // out.
    items.cullingMask = 1 << 3;
    AddSprite("Officer", 0);
    AddSprite("Bag", 0).layer = 3;
    // 40 is beyond the bits of a 32-bit int, where a plain shift by the layer number is undefined
    // in C++. A sprite on such a layer is expected to be left out.
    AddSprite("Nowhere", 0).layer = 40;
    EXPECT_EQ(DrawnIn(system.Build(), 0), (std::vector<std::string>{"Bag"}));
}

TEST_F(RenderSystemTest, ClearColourFollowsTheClearFlags) {
    // The clear flags are not touched here, so this also fixes the default: a new camera clears to
    // its background colour.
    Camera& solid = AddCamera("Solid", 0);
    solid.backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    AddCamera("Overlay", 1).clearFlags = Camera::ClearFlags::Nothing;
    const DrawList& list = system.Build();
    ASSERT_TRUE(list.Passes()[0].clearColor);
    EXPECT_EQ(*list.Passes()[0].clearColor, solid.backgroundColor);
    EXPECT_FALSE(list.Passes()[1].clearColor);
}

TEST_F(RenderSystemTest, ViewportIsAFractionOfTheLogicalScreen) {
    AddCamera("XRay", 0).viewport = {0.5f, 0.25f, 0.5f, 0.25f};
    // The fractions are taken of 1080 by 1920: x is 0.5 * 1080 = 540, y is 0.25 * 1920 = 480, and
    // the width and height come out the same way.
    EXPECT_EQ(system.Build().Passes()[0].viewport, (Rect{540, 480, 540, 480}));
}

TEST_F(RenderSystemTest, TheReplacementCameraDrawsOnlyTaggedObjectsWithItsLook) {
    auto itemMaterial = std::make_shared<Material>("Item");
    // The tag's key is what the second camera is told to look for. The look sets no such tag
    // itself, so the item is picked for having the key and not for sharing a value with the look.
    // The passenger has no material assigned and is passed over.
    itemMaterial->SetShaderTag("XRay", "Item");
    itemMaterial->color = {1, 0, 0, 1};
    auto look = std::make_shared<Material>("XRayShader");
    look->color = {0, 0.5f, 1, 0.5f};
    look->blend = BlendMode::Additive;

    AddCamera("Main", 0);
    AddCamera("XRayCamera", 1).SetReplacementShader(look, "XRay");
    AddSprite("Passenger", 0);
    SpriteRenderer& item = AddSprite("Item", 1);
    item.material = itemMaterial;

    const DrawList& list = system.Build();
    EXPECT_EQ(DrawnIn(list, 0), (std::vector<std::string>{"Passenger", "Item"}));
    // An assertion and not an expectation, because the next line reads the pass's first command.
    ASSERT_EQ(DrawnIn(list, 1), (std::vector<std::string>{"Item"}));
    const DrawCommand& xray = list.CommandsOf(list.Passes()[1])[0];
    EXPECT_EQ(xray.blend, BlendMode::Additive);
    EXPECT_EQ(xray.texture, item.sprite->GetTexture().get())
        << "the look has no texture: the item's shape is kept";
    EXPECT_EQ(list.VerticesOf(xray)[0].color, look->color);
    // The item has sorting order 1 and the passenger 0, so it is the second command of the main
    // pass. Its own colour and blend there show that the replacement affects just the camera it
    // was set on.
    const DrawCommand& plain = list.CommandsOf(list.Passes()[0])[1];
    EXPECT_EQ(plain.blend, BlendMode::Alpha);
    EXPECT_EQ(list.VerticesOf(plain)[0].color, itemMaterial->color);
}

TEST_F(RenderSystemTest, ResettingTheReplacementDrawsEverythingAgain) {
    Camera& camera = AddCamera("Camera", 0);
    camera.SetReplacementShader(std::make_shared<Material>(), "XRay");
    AddSprite("Passenger", 0);
    // The passenger lacks the tag, so nothing qualifies while the replacement is set. The same
    // camera is then reset and built again, which shows that the filter goes away with the look.
    EXPECT_TRUE(DrawnIn(system.Build(), 0).empty());
    camera.ResetReplacementShader();
    EXPECT_EQ(DrawnIn(system.Build(), 0), (std::vector<std::string>{"Passenger"}));
}

TEST_F(RenderSystemTest, ParticlesDrawAsSquaresOfTheirColourAndSizeAfterTheSprites) {
    AddCamera("Main", 0).orthographicSize = 9.6f;  // 100 screen pixels per world unit
    auto look = std::make_shared<Material>("XRayShader");
    AddCamera("XRayCamera", 1).SetReplacementShader(look, "XRay");
    AddCamera("ItemsOnly", 2).cullingMask = 1 << 8;
    AddSprite("Desk", 50);
    auto* emitter = scene.CreateObject("Confetti")->AddComponent<ParticleEmitter>();
    emitter->count = 2;
    emitter->startSize = 0.2f;
    emitter->startColor = {1, 0, 0, 0.5f};
    // No time step follows, so the test relies on Play itself to put the particles into the
    // emitter before the build.
    emitter->Play();
    AddSprite("Passenger", 0);

    const DrawList& list = system.Build();
    EXPECT_EQ(DrawnIn(list, 0), (std::vector<std::string>{"Passenger", "Desk", "Confetti"}));
    EXPECT_EQ(DrawnIn(list, 1), std::vector<std::string>{}) << "a replacement look draws no particles";
    EXPECT_EQ(DrawnIn(list, 2), std::vector<std::string>{}) << "particles are on layer 0";

    // The last command is the particles', even though the desk has sorting order 50 and was
    // created earlier. Both particles share it: 2 squares of 4 vertices and 6 indices make 8 and
    // 12.
    const DrawCommand& squares = list.CommandsOf(list.Passes()[0]).back();
    EXPECT_EQ(squares.texture, nullptr);
    ASSERT_EQ(squares.vertexCount, 8u);
    ASSERT_EQ(squares.indexCount, 12u);
    std::span<const DrawVertex> corners = list.VerticesOf(squares);
    const Particle& first = emitter->Particles()[0];
    // The camera is at its default position, so the world's origin lands in the middle of the 1080
    // by 1920 screen and positions scale by 100.
    Vector2 centre = Vector2{540, 960} + Vector2{first.position.x, first.position.y} * 100;
    // Only the first four of the eight vertices belong to the first particle.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(corners[i].color, first.color);
        Vector2 offset = corners[i].position - centre;
        // A size of 0.2 units is 20 pixels, so a corner is 10 away along both of the square's
        // axes, and the squared distance is 10 * 10 + 10 * 10 = 200 at any rotation.
        EXPECT_NEAR(offset.x * offset.x + offset.y * offset.y, 2 * 10.0f * 10.0f, 0.5f)
            << "each corner lies half the diagonal of a 20-pixel square from the centre";
    }
    // The edge from corner 0 to corner 1 is the square's local x axis. At 0 degrees it is (20, 0),
    // at 90 degrees (0, 20).
    Vector2 side = corners[1].position - corners[0].position;
    float radians = first.rotation * 3.14159265f / 180.0f;
    EXPECT_NEAR(side.x, 20 * std::cos(radians), 0.05f) << "turned by the particle's rotation";
    EXPECT_NEAR(side.y, 20 * std::sin(radians), 0.05f);
}

TEST_F(RenderSystemTest, CanvasesDrawBySortingOrderAndTheirTreesInTreeOrder) {
    auto addCanvas = [&](const std::string& name, int32_t order) {
        GameObject* root = scene.CreateObject(name);
        root->AddComponent<Canvas>()->sortingOrder = order;
        return root;
    };
    auto addImage = [](GameObject* parent, const std::string& name) {
        GameObject* child = parent->CreateChild(name);
        // See-through, so that no image hides the ones before it (each fills the screen).
        child->AddComponent<Image>()->color.a = 0.5f;
        return child;
    };
    // The popup is created first but has the higher order, so its image must come last.
    GameObject* popup = addCanvas("Popup", 10);
    addImage(popup, "PopupBackground");
    GameObject* screen = addCanvas("Screen", 0);
    GameObject* panel = addImage(screen, "Panel");
    addImage(panel, "Button");
    GameObject* inner = addImage(panel, "InnerCanvas");
    // If 99 counted among the screen's canvases, the inner image and label would move behind the
    // popup. They are expected between the button and the footer, where the tree has them.
    inner->AddComponent<Canvas>()->sortingOrder = 99;  // nested: an element of its tree
    addImage(inner, "InnerLabel");
    addImage(screen, "Footer");
    // An image with no canvas above it is not drawn, so "Stray" is missing from the expected
    // names.
    addImage(scene.CreateObject("NoCanvas"), "Stray");

    const DrawList& list = system.Build();
    // No camera was added, so the only pass is the interface's.
    ASSERT_EQ(list.Passes().size(), 1u);
    EXPECT_EQ(DrawnIn(list, 0), (std::vector<std::string>{"Panel", "Button", "InnerCanvas", "InnerLabel",
                                                          "Footer", "PopupBackground"}));
}

TEST_F(RenderSystemTest, AnOpaqueFlatImageOverTheWholeScreenHidesEverythingDrawnBeforeIt) {
    Camera& camera = AddCamera("Camera", 0);
    camera.clearFlags = Camera::ClearFlags::SolidColor;
    AddSprite("Stage", 0);
    GameObject* window = scene.CreateObject("Window");
    window->AddComponent<Canvas>();
    window->CreateChild("Behind")->AddComponent<Image>();
    window->CreateChild("Background")->AddComponent<Image>();
    GameObject* button = window->CreateChild("Button");
    // An image without a layout fills the screen, as the two before it do. With its own rectangle
    // the button does not, so it stays a command instead of becoming the cover.
    button->AddComponent<RectLayout>();
    button->AddComponent<Image>();

    window->Find("Behind")->GetComponent<Image>()->color = {0.2f, 0.3f, 0.4f, 1};
    window->Find("Background")->GetComponent<Image>()->color = {0.1f, 0.2f, 0.3f, 1};

    const DrawList& list = system.Build();
    ASSERT_EQ(list.Passes().size(), 1u) << "the stage's pass is under the background, its clear too";
    EXPECT_EQ(list.Passes()[0].clearColor, (Color{0.1f, 0.2f, 0.3f, 1})) << "the background is the clear";
    // The background is missing as well: its colour went into the pass's clear, so no quad is
    // needed for it.
    EXPECT_EQ(DrawnIn(list, 0), (std::vector<std::string>{"Button"}));
}

TEST_F(RenderSystemTest, WhatDoesNotSurelyCoverTheScreenHidesNothing) {
    struct Case {
        const char* name;
        std::function<void(Image&, RectLayout&)> change;
    };
    const Case cases[] = {
        {"see-through", [](Image& image, RectLayout&) { image.color.a = 0.99f; }},
        {"a picture, which may have holes",
         [this](Image& image, RectLayout&) { image.sprite = Sprite::Create(texture); }},
        {"one pixel short",
         [](Image&, RectLayout& layout) {
             layout.sizeDelta = {-1, 0};
         }},
        {"moved off an edge",
         [](Image&, RectLayout& layout) {
             layout.anchoredPosition = {0, 2};
         }},
    };
    for (const Case& c : cases) {
        // A fresh scene and system for each case keep one case's window from affecting the next.
        Scene caseScene;
        RenderSystem caseSystem{caseScene};
        AddCameraTo(caseScene);
        GameObject* window = caseScene.CreateObject("Window");
        window->AddComponent<Canvas>();
        GameObject* background = window->CreateChild("Background");
        auto* layout = background->AddComponent<RectLayout>();
        // Anchors at opposite corners with no size difference stretch the background over the
        // whole screen, so it would hide the stage but for the case's one change. A size
        // difference of -1 leaves it 1079 wide, and a shift of 2 upwards bares a strip at the
        // bottom.
        layout->anchorMin = {0, 0};
        layout->anchorMax = {1, 1};
        layout->sizeDelta = {0, 0};
        c.change(*background->AddComponent<Image>(), *layout);

        const DrawList& list = caseSystem.Build();
        // The camera's pass survives with its sprite and its clear, next to the interface's pass.
        // Had the background counted as a cover, there would be one pass.
        ASSERT_EQ(list.Passes().size(), 2u) << c.name;
        EXPECT_EQ(list.Passes()[0].commandCount, 1u) << c.name;
        EXPECT_TRUE(list.Passes()[0].clearColor) << c.name;
    }
}

TEST_F(RenderSystemTest, ASecondBuildStartsFromAnEmptyList) {
    AddCamera("Camera", 0);
    AddSprite("Sprite", 0);
    system.Build();
    const DrawList& list = system.Build();
    // Appending to the first build's list would give 4 passes and 2 commands.
    EXPECT_EQ(list.Passes().size(), 2u);
    EXPECT_EQ(list.Commands().size(), 1u);
}

/// Drawn by the cameras through the interface alone: the render system knows nothing of this type.
class Marker : public Component, public WorldRenderable {
    ENGINE_COMPONENT(Marker)
public:
    int64_t RenderOrder() const override { return order; }
    int32_t RenderLayer() const override { return 0; }
    const Material* RenderMaterial() const override { return nullptr; }
    void Draw(DrawList& list, const ViewProjection& /*view*/, const DrawLook& /*look*/) const override {
        // The quad ignores the view and is one pixel in size, since only its place in the order is
        // tested. Passing the component's own id as the source is what lets DrawnIn find the name.
        list.AddQuad(nullptr, BlendMode::Alpha, {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}},
                     {0, 0, 1, 1}, Color{}, Id());
    }
    int64_t order = 0;
};

TEST_F(RenderSystemTest, AnythingThatImplementsTheWorldInterfaceIsDrawnInItsOrder) {
    AddCamera("Camera", 0);
    AddSprite("Desk", 2);
    // Order 1 puts the marker before the desk's 2 although it was created later.
    scene.CreateObject("Marker")->AddComponent<Marker>()->order = 1;
    EXPECT_EQ(DrawnIn(system.Build(), 0), (std::vector<std::string>{"Marker", "Desk"}));
}

TEST_F(RenderSystemTest, LaterChangesOfTheTreeOrOfSortingOrdersReachTheNextFrame) {
    AddCamera("Camera", 0);
    SpriteRenderer& desk = AddSprite("Desk", 2);
    SpriteRenderer& floor = AddSprite("Floor", 1);
    EXPECT_EQ(DrawnIn(system.Build(), 0), (std::vector<std::string>{"Floor", "Desk"}));

    desk.sortingOrder = 0;  // a value, not the tree's shape: the same walk, sorted again
    EXPECT_EQ(DrawnIn(system.Build(), 0), (std::vector<std::string>{"Desk", "Floor"}));

    AddSprite("Bag", 5);
    floor.Owner().SetActive(false);
    EXPECT_EQ(DrawnIn(system.Build(), 0), (std::vector<std::string>{"Desk", "Bag"}));
    // The desk reference dangles from here on. The next build must not draw from a walk remembered
    // before the object went away.
    scene.DestroyImmediate(desk.Owner());
    EXPECT_EQ(DrawnIn(system.Build(), 0), (std::vector<std::string>{"Bag"}));
}

}  // namespace
}  // namespace Engine
