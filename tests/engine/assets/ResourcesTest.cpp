/*
 * Points a Resources object at a temporary folder and checks how it finds, reads and refuses
 * files. The tests write the files they need, call a loading method with a relative name and
 * compare the result or the text of the LoadError. Configs are filled through VisitFields of two
 * small records, so an error can name a field as well as a file. The last test leaves the fixture
 * aside and asks DefaultRoot where the resources lie for a given binary path.
 */
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

#include "support/ErrorOf.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/LoadError.h"
#include "engine/scene/FieldVisitor.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace Engine {
namespace {

struct PlaneRecord {
    std::string name;
    std::vector<int32_t> passengers;
    void VisitFields(FieldVisitor& v) {
        Field(v, "name", name);
        Field(v, "passengers", passengers);
    }
};

// Holds a reference to an object, and LoadConfig is given no object tree to find it in, so loading
// this record must fail on the field.
struct LinkedRecord {
    Ref<GameObject> target;
    void VisitFields(FieldVisitor& v) { Field(v, "target", target); }
};

class ResourcesTest : public testing::Test {
protected:
    void Write(const std::string& relative, const std::string& text) {
        Testing::WriteTextFile(_folder.Path(), relative, text);
    }
    static std::string ErrorOf(const std::function<void()>& load) {
        return Testing::ErrorOf<LoadError>(load);
    }
    std::string InFolder(const std::string& relative) const { return (_folder.Path() / relative).string(); }

    // Must be declared before _resources, whose initialiser takes the path of this folder.
    Testing::TempFolder _folder;
    Resources _resources{_folder.Path()};
};

TEST_F(ResourcesTest, PathsThatLeaveTheFolderAreRejected) {
    // The file outside exists, so the refusal of its absolute path comes from the path rule and
    // not from a missing file.
    Testing::TempFolder outside;
    Testing::WriteTextFile(outside.Path(), "secret.txt", "x");
    std::string escape = "../" + outside.Path().filename().string() + "/secret";
    // Even a ".." that would come back inside is refused: names from files never need one.
    for (const std::string& path : {escape, std::string("a/../../b"), std::string("a/../b"),
                                    std::string("./../b"), outside.Path().string() + "/secret"}) {
        SCOPED_TRACE(path);
        std::string message = "Resource path '" + path + ".txt' leaves the resource folder";
        EXPECT_EQ(ErrorOf([&] { _resources.ReadFile(path + ".txt"); }), message);
        EXPECT_EQ(ErrorOf([&] { _resources.Exists(path + ".txt"); }), message);
        // LoadText adds an ending of its own, .json first, so only the fact of an error is checked
        // here, not its text.
        EXPECT_NE(ErrorOf([&] { _resources.LoadText(path); }), "no error");
    }
}

TEST_F(ResourcesTest, LoadTextTriesTheJsonThenTheTxtEnding) {
    Write("Localization/both.json", "json text");
    Write("Localization/both.txt", "plain text");
    Write("Localization/plain.txt", "only plain");
    Write("Localization/other.xml", "<x/>");

    EXPECT_EQ(_resources.LoadText("Localization/both"), "json text");
    EXPECT_EQ(_resources.LoadText("Localization/plain"), "only plain");
    // An ending other than the two counts as missing, and missing is an empty result here where
    // ReadFile throws.
    EXPECT_EQ(_resources.LoadText("Localization/other"), std::nullopt);
    EXPECT_EQ(_resources.LoadText("Localization/none"), std::nullopt);
    EXPECT_EQ(_resources.LoadText("Localization"), std::nullopt) << "a folder is not a text asset";
}

TEST_F(ResourcesTest, ReadFileOfAMissingFileIsAnErrorNamingIt) {
    EXPECT_EQ(ErrorOf([&] { _resources.ReadFile("nothing.json"); }),
              InFolder("nothing.json") + ": cannot be read");
    EXPECT_FALSE(_resources.Exists("nothing.json"));
}

TEST_F(ResourcesTest, LoadConfigFillsARecordFromTheNamedFile) {
    Write("PlaneConfig.json", R"({"name": "Morning", "passengers": [3, 6]})");
    PlaneRecord record;

    _resources.LoadConfig("PlaneConfig", record);

    EXPECT_EQ(record.name, "Morning");
    EXPECT_EQ(record.passengers, (std::vector<int32_t>{3, 6}));
}

TEST_F(ResourcesTest, LoadConfigErrorsNameTheFileAndTheField) {
    Write("Unknown.json", R"({"name": "x", "pasengers": []})");
    Write("Mistyped.json", R"({"passengers": [1, "two"]})");
    Write("Malformed.json", R"({"name": )");
    Write("Linked.json", R"({"target": "Somewhere"})");
    PlaneRecord record;
    LinkedRecord linked;

    EXPECT_EQ(ErrorOf([&] { _resources.LoadConfig("Unknown", record); }),
              InFolder("Unknown.json") + ": field 'pasengers': unknown field");
    // Indexes count from 0, so the string in second place is reported as passengers[1].
    EXPECT_EQ(ErrorOf([&] { _resources.LoadConfig("Mistyped", record); }),
              InFolder("Mistyped.json") + ": field 'passengers[1]': expected a whole number, got string");
    EXPECT_EQ(ErrorOf([&] { _resources.LoadConfig("Absent", record); }),
              InFolder("Absent.json") + ": cannot be read");
    // Only the file prefix is compared, as the rest is the JSON parser's own wording.
    EXPECT_EQ(ErrorOf([&] {
                  _resources.LoadConfig("Malformed", record);
              }).rfind(InFolder("Malformed.json") + ": ", 0),
              0u);
    EXPECT_EQ(ErrorOf([&] { _resources.LoadConfig("Linked", linked); }),
              InFolder("Linked.json") + ": field 'target': references cannot be used here");
}

TEST_F(ResourcesTest, LoadConfigRefusesNumbersBeyondTheirTypeNamingTheFileAndTheField) {
    // The numbers fail at different stages: 1e400 overflows a double, so the parser rejects it;
    // 4294967296 is 2^32, a whole number too large for 32 bits; 1e39 fits a double but is parsed
    // as floating point, so it is not taken as a whole number.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"passengers": [1, 1e400]})",
         "field 'passengers[1]': [json.exception.out_of_range.406] number overflow parsing '1e400'"},
        {R"({"passengers": [4294967296]})", "field 'passengers[0]': the number is outside the 32-bit range"},
        {R"({"passengers": [1e39]})", "field 'passengers[0]': expected a whole number, got number"},
    };
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(text);
        Write("Numbers.json", text);
        PlaneRecord record;
        EXPECT_EQ(ErrorOf([&] { _resources.LoadConfig("Numbers", record); }),
                  InFolder("Numbers.json") + ": " + problem);
    }
}

// Creates the candidates from the least to the most preferred, so a new folder must win over the
// one found before it. The binary itself is never created; only its path counts.
TEST_F(ResourcesTest, TheDefaultFolderIsNextToTheBinaryThenOneUpThenInTheSourceTree) {
    Testing::TempFolder install;
    std::filesystem::create_directories(install.Path() / "bin");
    std::filesystem::path binary = install.Path() / "bin" / "checkpoint";

    EXPECT_EQ(Resources::DefaultRoot(binary), std::filesystem::path(CHECKPOINT_SOURCE_DIR) / "resources");
    std::filesystem::create_directories(install.Path() / "resources" / "scenes");
    EXPECT_EQ(Resources::DefaultRoot(binary), install.Path() / "resources");
    std::filesystem::create_directories(install.Path() / "bin" / "resources" / "scenes");
    EXPECT_EQ(Resources::DefaultRoot(binary), install.Path() / "bin" / "resources");
}

}  // namespace
}  // namespace Engine
