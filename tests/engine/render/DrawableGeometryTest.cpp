/*
 * Checks the vertices, colours and textures that sprite and mesh renderers put into a draw list.
 * Each test builds an object in the scene, draws its renderer through one fixed view and reads
 * back the last command, so a failure points at the geometry and not at a graphics device. The
 * look handed to Draw supplies the material and says whether it stands in for the object's own.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/render/DrawList.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/ViewProjection.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace {

// 100 logical pixels per world unit, the world origin at the screen's centre.
const ViewProjection kView({0, 0, -10}, Quaternion::Identity(), 9.6f, {0, 0, 1080, 1920});

// Positions pass through float transforms, so they are compared within a thousandth of a pixel.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

class DrawableGeometryTest : public ::testing::Test {
protected:
    // Opens the pass that the renderers draw into. It has no clear colour, and a pass alone adds
    // no command, which the tests that expect an empty list rely on.
    DrawableGeometryTest() { list.BeginPass({}, {0, 0, 1080, 1920}, std::nullopt); }

    // Copies the first four positions in the order the renderer added them. The command must have
    // at least four vertices, as nothing is checked here.
    std::array<Vector2, 4> Corners(const DrawCommand& command) {
        auto vertices = list.VerticesOf(command);
        return {vertices[0].position, vertices[1].position, vertices[2].position, vertices[3].position};
    }

    Scene scene;
    // Commands pile up over the cases of one test, so the tests look at the last one and not at
    // the first.
    DrawList list;
};

// The sprite's region is 200 by 100 pixels at 100 pixels per unit, so it measures 2 by 1 units
// and, in this view, 200 by 100 on screen. Centred on the origin at (540, 960) it runs from (440,
// 910) to (640, 1010). Scaled by 2 and 3 about its bottom middle it becomes 400 by 300, from (340,
// 960) to (740, 1260).
TEST_F(DrawableGeometryTest, SpriteSitsOnItsPivotAtThePixelsPerUnitSize) {
    struct Case {
        const char* name;
        Vector2 pivot;
        Vector3 position;
        Vector3 scale;
        bool flipX;
        std::array<Vector2, 4> corners;  // bottom-left, bottom-right, top-right, top-left as drawn
    };
    const Case cases[] = {
        {"centred pivot",
         {0.5f, 0.5f},
         {0, 0, 0},
         {1, 1, 1},
         false,
         {{{440, 910}, {640, 910}, {640, 1010}, {440, 1010}}}},
        {"bottom-left pivot, moved",
         {0, 0},
         {1, -2, 0},
         {1, 1, 1},
         false,
         {{{640, 760}, {840, 760}, {840, 860}, {640, 860}}}},
        {"scaled about the pivot",
         {0.5f, 0},
         {0, 0, 0},
         {2, 3, 1},
         false,
         {{{340, 960}, {740, 960}, {740, 1260}, {340, 1260}}}},
        {"flipped about the pivot",
         {0, 0},
         {0, 0, 0},
         {1, 1, 1},
         true,
         {{{540, 960}, {340, 960}, {340, 1060}, {540, 1060}}}},
    };
    auto texture = Texture::Create(400, 100);
    for (const Case& c : cases) {
        GameObject* object = scene.CreateObject(c.name);
        object->GetTransform().SetLocalPosition(c.position);
        object->GetTransform().SetLocalScale(c.scale);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->sprite = std::make_shared<Sprite>(texture, Rect{100, 0, 200, 100}, c.pivot, 100.0f);
        // A flip mirrors the positions about the pivot and leaves the texture coordinates with
        // their corners. The bottom-left corner keeps u = 0.25 while the right-hand one moves from
        // 740 to 340, so the same checks below hold for each case.
        renderer->flipX = c.flipX;
        renderer->Draw(list, kView, DrawLook{});
        std::array<Vector2, 4> corners = Corners(list.Commands().back());
        for (size_t i = 0; i < 4; ++i)
            ExpectNear(corners[i], c.corners[i], c.name);
        auto vertices = list.VerticesOf(list.Commands().back());
        // The region starts at 100 of 400 texels, so u is 0.25, and it ends at 300, so u is 0.75.
        // It takes the full height, so v goes from 0 to 1.
        EXPECT_EQ(vertices[0].uv, (Vector2{0.25f, 0}))
            << c.name << ": texture coordinates of the sprite's region";
        EXPECT_EQ(vertices[2].uv, (Vector2{0.75f, 1})) << c.name;
    }
}

TEST_F(DrawableGeometryTest, SpriteTurnsWithItsParent) {
    GameObject* parent = scene.CreateObject("Parent");
    // A quarter turn takes (x, y) to (-y, x). The child's offset (1, 0) becomes (0, 1), which puts
    // its centre at (540, 1060), and its corner at (-50, -50) from there moves to (50, -50).
    parent->GetTransform().SetLocalRotation(Quaternion::Euler({0, 0, 90}));
    GameObject* child = parent->CreateChild("Child");
    child->GetTransform().SetLocalPosition({1, 0, 0});
    auto* renderer = child->AddComponent<SpriteRenderer>();
    renderer->sprite = Sprite::Create(Texture::Create(100, 100));
    renderer->Draw(list, kView, DrawLook{});
    std::array<Vector2, 4> corners = Corners(list.Commands().back());
    // The child sits one unit above the parent, turned a quarter: its bottom-left corner is now at the bottom
    // right.
    ExpectNear(corners[0], {590, 1010}, "bottom-left");
    ExpectNear(corners[2], {490, 1110}, "top-right");
}

// The product is taken channel by channel, alpha included: red 0.5 * 1, green 1 * 0.5. It goes
// into the vertices only, so drawing again does not darken the sprite a second time.
TEST_F(DrawableGeometryTest, SpriteColourIsItsTintTimesTheMaterial) {
    auto* renderer = scene.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
    renderer->sprite = Sprite::Create(Texture::Create(10, 10));
    renderer->SetColor({0.5f, 1, 1, 0.5f});
    Material material;
    material.color = {1, 0.5f, 1, 1};
    renderer->Draw(list, kView, DrawLook{&material, false});
    EXPECT_EQ(list.VerticesOf(list.Commands().back())[0].color, (Color{0.5f, 0.5f, 1, 0.5f}));
    EXPECT_EQ(renderer->GetColor(), (Color{0.5f, 1, 1, 0.5f}));
}

// The same material is drawn twice and only the replaced flag differs, so the flag alone decides
// whose texture wins.
TEST_F(DrawableGeometryTest, ALookWithItsOwnTextureReplacesTheSpritePicture) {
    auto* renderer = scene.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
    renderer->sprite = Sprite::Create(Texture::Create(10, 10));
    Material look;
    auto pattern = Texture::Create(4, 4);
    look.SetTexture(Material::kMainTexture, pattern);
    renderer->Draw(list, kView, DrawLook{&look, true});
    EXPECT_EQ(list.Commands().back().texture, pattern.get());
    renderer->Draw(list, kView, DrawLook{&look, false});
    EXPECT_EQ(list.Commands().back().texture, renderer->sprite->GetTexture().get())
        << "an object's own material does not replace its sprite";
}

TEST_F(DrawableGeometryTest, SpriteRendererWithoutASpriteDrawsNothing) {
    scene.CreateObject("Empty")->AddComponent<SpriteRenderer>()->Draw(list, kView, DrawLook{});
    EXPECT_TRUE(list.Commands().empty());
}

// A corner is scaled first and then moved: (-0.5, -0.5) * 2 + (2, 1) = (1, 0), which is (640, 960)
// on screen, and the opposite one reaches (3, 2), which is (840, 1160).
TEST_F(DrawableGeometryTest, MeshIsPlacedByItsObjectAndTexturedByTheMaterial) {
    GameObject* object = scene.CreateObject("Stamp");
    object->GetTransform().SetLocalPosition({2, 1, 0});
    object->GetTransform().SetLocalScale({2, 2, 1});
    object->AddComponent<MeshFilter>()->mesh = Mesh::Quad();
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->material = std::make_shared<Material>("Approve");
    auto stamp = Texture::Create(8, 8);
    renderer->material->SetTexture(Material::kMainTexture, stamp);
    renderer->Draw(list, kView, DrawLook{renderer->material.get(), false});

    const DrawCommand& command = list.Commands().back();
    EXPECT_EQ(command.texture, stamp.get());
    // These stop the test on a wrong count, since the lines below index the vertices directly.
    ASSERT_EQ(command.vertexCount, 4u);
    ASSERT_EQ(command.indexCount, 6u);
    auto vertices = list.VerticesOf(command);
    ExpectNear(vertices[0].position, {640, 960}, "first corner (-0.5, -0.5) scaled by 2 at (2, 1)");
    ExpectNear(vertices[2].position, {840, 1160}, "opposite corner");
    EXPECT_EQ(vertices[2].uv, (Vector2{1, 1}));
    auto indices = list.IndicesOf(command);
    // Indices read back from a command match the mesh's own, so they count from the command's
    // first vertex.
    EXPECT_EQ(std::vector<int32_t>(indices.begin(), indices.end()), Mesh::Quad()->Triangles());
}

// Two ways to have nothing to draw: no filter on the object, then a filter whose mesh was never
// set. Both draws must leave the list empty without failing.
TEST_F(DrawableGeometryTest, MeshRendererNeedsAFilterWithAMesh) {
    GameObject* object = scene.CreateObject("Bare");
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->Draw(list, kView, DrawLook{});
    object->AddComponent<MeshFilter>();
    renderer->Draw(list, kView, DrawLook{});
    EXPECT_TRUE(list.Commands().empty());
}

TEST_F(DrawableGeometryTest, MeshWithoutAMainTextureIsFlatColour) {
    GameObject* object = scene.CreateObject("Shape");
    object->AddComponent<MeshFilter>()->mesh = Mesh::Quad();
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->color = {0, 1, 0, 1};
    // With no material in the look there is nothing to multiply by, so the renderer's colour
    // reaches the vertices as it is.
    renderer->Draw(list, kView, DrawLook{});
    EXPECT_EQ(list.Commands().back().texture, nullptr);
    EXPECT_EQ(list.VerticesOf(list.Commands().back())[1].color, (Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace Engine
