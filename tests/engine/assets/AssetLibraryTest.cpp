/*
 * Checks that sprites, materials and meshes are loaded by name, and that templates can refer to
 * them. Tests write small files into a temporary folder and then ask AssetLibrary or
 * TemplateLibrary for a name; both work from the same Resources. Files may be written after the
 * libraries are constructed, because they are read when their name is asked for. Pointer
 * comparisons show that one loaded asset is shared by repeated requests, by templates and by
 * copies, and failures must arrive as LoadError.
 */
#include "engine/assets/AssetLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ImageHeaderLoader.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/loop/EngineContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/TreeCopier.h"
#include "engine/ui/Image.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

class AssetLibraryTest : public ::testing::Test {
protected:
    AssetLibraryTest() {
        // Templates name component types as strings, so the registry must be filled before the
        // first template is read.
        RegisterEngineComponents(registry);
        // The template library is constructed without an asset library, yet its sprites must be
        // the same objects that assets returns. The library is therefore published in the context
        // before any template is loaded.
        Engine::EngineContext::Current().assets = &assets;
        Write("sprites/Passenger.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="150" height="300"></svg>)");
        Write("sprites/Bag.svg", R"(<svg width="20" height="10"></svg>)");
    }

    void Write(const std::string& path, const std::string& text) {
        // An ofstream does not create directories, so the parent comes first. The stream below is
        // a temporary: its text is flushed and the file closed when the statement ends, before a
        // loader can open it.
        std::filesystem::create_directories((folder.Path() / path).parent_path());
        std::ofstream(folder.Path() / path) << text;
    }

    // Turns the outcome into text that can be searched, with "no error" for a template that loads.
    // Exceptions of other types are not caught here and fail the test.
    std::string LoadErrorOf(const std::string& templateName) {
        try {
            templates.Get(templateName);
        } catch (const LoadError& error) {
            return error.what();
        }
        return "no error";
    }

    // Members are constructed in this order, and it matters: resources needs the folder's path,
    // assets needs resources and images, and templates needs resources and registry.
    Testing::TempFolder folder;
    Resources resources{folder.Path()};
    ImageHeaderLoader images;
    AssetLibrary assets{resources, images};
    ComponentRegistry registry;
    TemplateLibrary templates{resources, registry};
};

TEST_F(AssetLibraryTest, SpritesAreLoadedByNameOnceAndShared) {
    std::shared_ptr<Sprite> sprite = assets.GetSprite("Passenger");
    EXPECT_EQ(sprite->Name(), "Passenger");
    EXPECT_EQ(sprite->TextureRect(), (Rect{0, 0, 150, 300}));
    // 150 x 300 pixels become 1.5 x 3 units, so 100 pixels make one unit.
    EXPECT_EQ(sprite->WorldSize(), (Vector2{1.5f, 3}));
    EXPECT_EQ(sprite->Pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(assets.GetSprite("Passenger"), sprite);
}

TEST_F(AssetLibraryTest, MissingAssetsAreLoadErrorsNamingThem) {
    EXPECT_THROW(assets.GetSprite("Nobody"), LoadError);
    EXPECT_THROW(assets.GetMaterial("Nothing"), LoadError);
    // Quad is a mesh name that loads without the test writing a file, as the template test below
    // shows. Cube is not.
    EXPECT_THROW(assets.GetMesh("Cube"), LoadError);
    EXPECT_THROW(assets.Find("Sound", "Beep"), LoadError);
    EXPECT_THROW(assets.GetSprite("../outside"), LoadError);
}

TEST_F(AssetLibraryTest, MaterialFilesGiveColourBlendTexturesAndTags) {
    Write("materials/Item.json", R"({"color": "#FF000080", "blend": "Additive",
        "textures": [{"property": "_MainTex", "sprite": "Bag"}],
        "tags": [{"key": "XRay", "value": "Item"}]})");
    std::shared_ptr<Material> material = assets.GetMaterial("Item");
    EXPECT_EQ(material->color.r, 1);
    // The last two hex digits are the alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(material->color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(material->blend, BlendMode::Additive);
    // The file names a sprite, but what the material holds is that sprite's texture, the same
    // object and not a second load.
    EXPECT_EQ(material->MainTexture(), assets.GetSprite("Bag")->GetTexture().get());
    EXPECT_EQ(material->ShaderTag("XRay"), "Item");
    EXPECT_EQ(assets.GetMaterial("Item"), material);
}

TEST_F(AssetLibraryTest, AMaterialFileWithAnUnknownFieldIsRefused) {
    // A misspelt key has to fail. If it were skipped, the material would quietly keep its default
    // colour.
    Write("materials/Odd.json", R"({"colour": "#FFFFFF"})");
    EXPECT_THROW(assets.GetMaterial("Odd"), LoadError);
}

TEST_F(AssetLibraryTest, TemplatesNameAssetsAndCopiesShareThem) {
    Write("materials/Stamp.json", R"({"color": [0, 1, 0]})");
    Write("templates/Officer.json", R"({"name": "Officer", "components": [
        {"type": "SpriteRenderer", "sprite": "Passenger", "sortingOrder": 4, "material": "Stamp"},
        {"type": "MeshFilter", "mesh": "Quad"},
        {"type": "Camera", "orthographicSize": 3, "viewport": {"x": 0.5, "width": 0.5},
         "clearFlags": "Nothing"}],
        "children": [{"name": "Badge", "components": [
            {"type": "Image", "sprite": "Bag", "imageType": "Filled"}]}]})");
    Write("templates/Badge.json", R"({"name": "Badge", "components": [{"type": "Image", "sprite": null}]})");

    GameObject& officer = templates.Get("Officer");
    auto* renderer = officer.GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sprite, assets.GetSprite("Passenger"));
    EXPECT_EQ(renderer->material, assets.GetMaterial("Stamp"));
    EXPECT_EQ(renderer->sortingOrder, 4);
    EXPECT_EQ(officer.GetComponent<MeshFilter>()->mesh->Name(), "Quad");
    auto* camera = officer.GetComponent<Camera>();
    // The file gives x and width alone. The y and height keep their defaults, 0 and 1, so a
    // partial viewport changes just the parts it names.
    EXPECT_EQ(camera->viewport, (Rect{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(camera->clearFlags, Camera::ClearFlags::Nothing);

    auto* badge = officer.Find("Badge")->GetComponent<Image>();
    EXPECT_EQ(badge->sprite, assets.GetSprite("Bag"));
    EXPECT_EQ(badge->imageType, Image::Type::Filled);

    std::unique_ptr<GameObject> copy = CopyTree(officer);
    EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->sprite, renderer->sprite) << "a copy shares the sprite";
    EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->material, renderer->material);
    // A null sprite is accepted and leaves the image without one, unlike a name that cannot be
    // found.
    EXPECT_EQ(templates.Get("Badge").GetComponent<Image>()->sprite, nullptr);
}

TEST_F(AssetLibraryTest, AFieldNamingAMissingSpriteIsALoadErrorWithTheField) {
    Write("templates/Ghost.json",
          R"({"name": "Ghost", "components": [{"type": "SpriteRenderer", "sprite": "Nobody"}]})");
    // The test looks for the parts that lead to the mistake, which are the file, the field and the
    // asset name, so the wording around them may change.
    std::string error = LoadErrorOf("Ghost");
    EXPECT_NE(error.find("Ghost.json"), std::string::npos) << error;
    EXPECT_NE(error.find("field 'sprite'"), std::string::npos) << error;
    EXPECT_NE(error.find("Nobody"), std::string::npos) << error;
}

TEST_F(AssetLibraryTest, AnAssetFieldWantsAName) {
    Write("templates/Wrong.json",
          R"({"name": "Wrong", "components": [{"type": "SpriteRenderer", "sprite": 3}]})");
    EXPECT_NE(LoadErrorOf("Wrong").find("expected the name of a Sprite"), std::string::npos);
}

}  // namespace
}  // namespace Engine
