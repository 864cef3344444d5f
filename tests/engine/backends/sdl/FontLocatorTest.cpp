/*
 * Checks the search for font files and its failure. The first two tests search inside a temporary
 * folder, where the content of a file does not matter, only its name and place. The last one needs
 * DejaVuSans.ttf installed in one of the default folders, since it opens the found file with
 * FreeType.
 */
#include "engine/backends/sdl/FontLocator.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "support/TempFolder.h"

namespace Engine {
namespace {

void Touch(const std::filesystem::path& file) {
    // An ofstream does not create missing folders, so they are made first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "font";
}

TEST(FontLocatorTest, FindsAFontDirectlyInAFolderBeforeSearchingSubfolders) {
    Testing::TempFolder folder;
    Touch(folder.Path() / "first/deep/inside/Sans.ttf");
    Touch(folder.Path() / "second/Sans.ttf");
    // The first folder has the font only further down, so the second wins although it is listed
    // later.
    EXPECT_EQ(FontLocator::Find("Sans.ttf", {folder.Path() / "first", folder.Path() / "second"}),
              folder.Path() / "second/Sans.ttf");
    // A folder that does not exist is passed over without an error.
    EXPECT_EQ(FontLocator::Find("Sans.ttf", {folder.Path() / "missing", folder.Path() / "first"}),
              folder.Path() / "first/deep/inside/Sans.ttf");
}

TEST(FontLocatorTest, AMissingFontIsAnErrorNamingItAndWhereItWasLookedFor) {
    Testing::TempFolder folder;
    try {
        FontLocator::Find("DejaVuSans.ttf", {folder.Path() / "fonts", folder.Path() / "more"});
        FAIL() << "found a font that does not exist";
    } catch (const std::runtime_error& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("DejaVuSans.ttf"), std::string::npos) << message;
        EXPECT_NE(message.find((folder.Path() / "more").string()), std::string::npos) << message;
        EXPECT_NE(message.find("fonts-dejavu-core"), std::string::npos) << message;
    }
}

TEST(FontLocatorTest, TheSystemsDejaVuFontHasCyrillic) {
    std::filesystem::path path = FontLocator::Find("DejaVuSans.ttf", FontLocator::DefaultFolders());
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0) << path;
    // Glyph index 0 means the font has no glyph for the letter.
    for (FT_ULong letter : {0x0414u, 0x0415u, 0x041du, 0x042cu, 0x0436u})  // Д Е Н Ь ж
        EXPECT_NE(FT_Get_Char_Index(face, letter), 0u) << letter;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

}  // namespace
}  // namespace Engine
