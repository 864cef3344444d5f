/*
 * Checks the box helpers, the measuring of an object's visible size and the setting of a button's
 * label. Boxes are given by their lowest and highest corners, and GetSize is the extent of one box
 * around the renderers that count. The size tests share a fixture that hangs equal sprites under
 * one root, so expected sizes follow from positions and scale.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "base/extensions/Extensions.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/ErrorOf.h"

namespace BaseModule::Extensions {
namespace {

using Engine::Bounds;
using Engine::Vector3;

TEST(ExtensionsBoundsTest, ToRectKeepsTheFrontAndDropsTheDepth) {
    Bounds box{{-1, 2, -5}, {3, 2.5f, 7}};
    // Width and height are differences of the corners: 3 − (−1) = 4 and 2.5 − 2 = 0.5.
    EXPECT_EQ(Extensions::ToRect(box), (Engine::Rect{-1, 2, 4, 0.5f}));
}

TEST(ExtensionsBoundsTest, EncapsulationGrowsTheFirstBoxOverTheOthers) {
    // The second box has no depth and the third no width, yet both must still stretch the result:
    // the second gives the left edge −2 and the top 3, the third the bottom −1 and the depth −4.
    std::vector<Bounds> boxes{{{0, 0, 0}, {1, 1, 1}}, {{-2, 0.5f, 0}, {-1, 3, 0}}, {{0, -1, -4}, {0, 0, 0}}};
    EXPECT_EQ(Extensions::Encapsulation(boxes), (Bounds{{-2, -1, -4}, {1, 3, 1}}));
    EXPECT_EQ(Extensions::Encapsulation(std::vector<Bounds>{boxes[1]}), boxes[1]);
    EXPECT_THROW(Extensions::Encapsulation(std::vector<Bounds>{}), std::invalid_argument);
}

/// Sprites of 200×100 texture pixels at 100 pixels a unit: 2×1 units, centred on their objects.
class ExtensionsGetSizeTest : public ::testing::Test {
protected:
    // Returns the new object, so a call can be nested to hang one sprite below another.
    Engine::GameObject* AddSprite(Engine::GameObject& parent, Vector3 position) {
        Engine::GameObject* object = parent.CreateChild("Sprite");
        object->GetTransform().SetLocalPosition(position);
        object->AddComponent<Engine::SpriteRenderer>()->sprite = sprite;
        return object;
    }

    // The scene has to be declared before the root, whose initialiser creates an object in it.
    Engine::Scene scene;
    Engine::GameObject* root = scene.CreateObject("Desk");
    std::shared_ptr<Engine::Sprite> sprite = Engine::Sprite::Create(Engine::Texture::Create(200, 100));
};

TEST_F(ExtensionsGetSizeTest, MeasuresEveryActiveRendererOnTheObjectAndBelow) {
    AddSprite(*root, {0, 0, 0});
    AddSprite(*AddSprite(*root, {3, 0, 0}), {0, 2, 1});  // a child's child, at (3, 2, 1)
    // This inactive object and the disabled renderer below lie 50 units out, so counting either
    // would stretch the width far beyond 5.
    AddSprite(*root, {-50, 0, 0})->SetActive(false);
    AddSprite(*root, {50, 0, 0})->GetComponent<Engine::SpriteRenderer>()->SetEnabled(false);
    Vector3 size = Extensions::GetSize(*root);
    EXPECT_FLOAT_EQ(size.x, 5);  // -1 .. 4
    EXPECT_FLOAT_EQ(size.y, 3);  // -0.5 .. 2.5
    EXPECT_FLOAT_EQ(size.z, 1);  // flat sprites at depths 0 and 1
}

TEST_F(ExtensionsGetSizeTest, ScaleCountsAndAnObjectWithoutRenderersIsAnError) {
    AddSprite(*root, {})->GetTransform().SetLocalScale({2, 3, 1});
    // The scale multiplies the 2×1 sprite to 4×3, and a single flat sprite has no depth.
    EXPECT_EQ(Extensions::GetSize(*root), (Vector3{4, 3, 0}));
    Engine::GameObject* empty = scene.CreateObject("Empty");
    EXPECT_EQ(Testing::ErrorOf<std::invalid_argument>([&] { Extensions::GetSize(*empty); }),
              "GetSize: 'Empty' has no active renderer");
}

TEST(ExtensionsLabelTest, SetTextAndSetTextColorChangeTheFirstActiveLabelOnly) {
    Engine::Scene scene;
    Engine::GameObject* object = scene.CreateObject("Play");
    auto* button = object->AddComponent<Engine::Button>();
    // Hidden is made before the other labels, so a search that ignored activity would find it
    // first.
    Engine::GameObject* hidden = object->CreateChild("Hidden");
    auto* hiddenLabel = hidden->AddComponent<Engine::Text>();
    hidden->SetActive(false);
    auto* first = object->CreateChild("Label")->AddComponent<Engine::Text>();
    auto* second = object->CreateChild("Other")->AddComponent<Engine::Text>();

    Extensions::SetText(*button, "ИГРАТЬ");
    Extensions::SetTextColor(*button, {0, 1, 0, 1});
    EXPECT_EQ(first->text, "ИГРАТЬ");
    EXPECT_EQ(first->color, (Engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(second->text, "");
    EXPECT_EQ(hiddenLabel->text, "");
    // The untouched label keeps the default colour.
    EXPECT_EQ(second->color, Engine::Color{});

    Engine::GameObject* bare = scene.CreateObject("Bare");
    auto* unlabelled = bare->AddComponent<Engine::Button>();
    Extensions::SetText(*unlabelled, "x");  // nothing to set, nothing thrown
    Extensions::SetTextColor(*unlabelled, {1, 0, 0, 1});
    // The one component is the button itself, so the calls did not add a label of their own.
    EXPECT_EQ(bare->ComponentCount(), 1u);
}

}  // namespace
}  // namespace BaseModule::Extensions
