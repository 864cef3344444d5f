/*
 * Checks the rules that materials and meshes keep about their own data, without drawing. A
 * material stores textures and shader tags by name, where a later value replaces an earlier one
 * and an absent name reads as null or empty. A mesh checks triangles and texture coordinates
 * against its vertices, so the vertices have to be set first.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {
namespace {

TEST(MaterialTest, TexturesAreKeptByPropertyName) {
    Material material("Photo");
    auto first = Texture::Create(1, 1);
    auto second = Texture::Create(2, 2);
    material.SetTexture("_MainTex", first);
    material.SetTexture("_Mask", second);
    material.SetTexture("_MainTex", second);  // a new photo replaces the previous one
    EXPECT_EQ(material.GetTexture("_MainTex"), second);
    EXPECT_EQ(material.MainTexture(), second.get());
    EXPECT_EQ(material.GetTexture("_Mask"), second);
    // Setting null takes the texture away, and the name then reads like one that was never set.
    material.SetTexture("_MainTex", nullptr);
    EXPECT_EQ(material.MainTexture(), nullptr);
    EXPECT_EQ(material.GetTexture("_Other"), nullptr);
}

TEST(MaterialTest, ShaderTagsReadEmptyWhenAbsent) {
    Material material;
    EXPECT_EQ(material.ShaderTag("XRay"), "");
    material.SetShaderTag("XRay", "Item");
    material.SetShaderTag("XRay", "Bag");
    EXPECT_EQ(material.ShaderTag("XRay"), "Bag");
}

TEST(MeshTest, TrianglesMustNameVerticesInThrees) {
    Mesh mesh;
    mesh.SetVertices({{0, 0}, {1, 0}, {0, 1}});
    // Refused in turn: a count that is not a multiple of three, an index past the last vertex, 2,
    // and a negative index.
    EXPECT_THROW(mesh.SetTriangles({0, 1}), std::invalid_argument);
    EXPECT_THROW(mesh.SetTriangles({0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(mesh.SetTriangles({0, -1, 2}), std::invalid_argument);
    mesh.SetTriangles({1, 0, 2});
    EXPECT_EQ(mesh.Triangles(), (std::vector<int32_t>{1, 0, 2}));
}

TEST(MeshTest, TextureCoordinatesComeOnePerVertex) {
    Mesh mesh;
    mesh.SetVertices({{0, 0}, {1, 0}, {0, 1}});
    EXPECT_THROW(mesh.SetUV({{0, 0}}), std::invalid_argument);
    mesh.SetUV({{0, 0}, {1, 0}, {0, 1}});
    EXPECT_EQ(mesh.UV().size(), 3u);
}

TEST(MeshTest, FewerVerticesDropWhatNoLongerFits) {
    Mesh mesh;
    mesh.SetVertices({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    mesh.SetTriangles({0, 1, 3});
    mesh.SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // Index 3 no longer exists and four coordinates do not fit three vertices, so both are emptied
    // and must be set again.
    mesh.SetVertices({{0, 0}, {1, 0}, {0, 1}});
    EXPECT_TRUE(mesh.Triangles().empty());
    EXPECT_TRUE(mesh.UV().empty());
}

}  // namespace
}  // namespace Engine
