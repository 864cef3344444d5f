/*
 * Tests how the localization manager picks a string file by the device's language, reads it into a
 * table and answers static lookups from it. The usual path is to write a file into the fixture's
 * temporary folder, start a manager, then check the lookups together with the log, because trouble
 * in a file is reported there and not thrown. Tables of cases start each manager in a scene of its
 * own, which must be gone before the next case. The last tests cover the lifetime of the one live
 * manager.
 */
#include "base/localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/localization/LocalizationFixture.h"

namespace BaseModule::Localization {
namespace {

using Engine::LogLevel;

// Adds nothing to the fixture; it only gives these tests a suite of their own.
class LocalizationManagerTest : public LocalizationFixture {};

TEST_F(LocalizationManagerTest, BelarusianRussianAndUkrainianDevicesReadTheRussianFileEveryOtherTheEnglish) {
    WriteFile("localizedText_ru", {{"play", "Играть"}});
    WriteFile("localizedText_en", {{"play", "Play"}});
    struct Case {
        std::string language;
        std::string fileName;
        std::string play;
    };
    // A region after "-" or "_" and the letter case are ignored, so "uk_UA" and "RU" count as "uk"
    // and "ru". The code must match as a whole: "rus" begins with "ru" and still gets the English
    // file, as does an empty language.
    const Case cases[] = {
        {"ru", "localizedText_ru", "Играть"},    {"uk", "localizedText_ru", "Играть"},
        {"be", "localizedText_ru", "Играть"},    {"ru-RU", "localizedText_ru", "Играть"},
        {"uk_UA", "localizedText_ru", "Играть"}, {"RU", "localizedText_ru", "Играть"},
        {"en", "localizedText_en", "Play"},      {"de", "localizedText_en", "Play"},
        {"zh", "localizedText_en", "Play"},      {"", "localizedText_en", "Play"},
        {"xx", "localizedText_en", "Play"},      {"rus", "localizedText_en", "Play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(LocalizationManager::FileNameFor(c.language), c.fileName);

        // Held until the end of the pass. Destroying the scene takes its manager along; otherwise
        // the next case's manager would be a later one and would destroy its own object instead of
        // loading a file.
        std::unique_ptr<Engine::Scene> scene = StartInNewScene(c.language);
        EXPECT_EQ(LocalizationManager::GetLocalizedValue("play"), c.play);
    }
}

TEST_F(LocalizationManagerTest, TheFirstOccurrenceOfAKeyWinsAndEachLaterOneWarnsOnce) {
    struct Case {
        const char* name;
        Entries entries;
        std::vector<std::pair<std::string, std::string>> lookups;
        std::vector<std::string> warnings;
    };
    // In "three times" the title comes as A, B and C: A stays, and B and C bring one warning each,
    // so the same line is expected twice. Keys that differ only in case are two separate entries
    // and bring no warning.
    const Case cases[] = {
        {"twice", {{"title", "A"}, {"title", "B"}}, {{"title", "A"}}, {"Key title is already exist"}},
        {"three times",
         {{"title", "A"}, {"other", "O"}, {"title", "B"}, {"title", "C"}},
         {{"title", "A"}, {"other", "O"}},
         {"Key title is already exist", "Key title is already exist"}},
        {"keys differ in case", {{"Title", "A"}, {"title", "B"}}, {{"Title", "A"}, {"title", "B"}}, {}},
        {"no repeat", {{"a", "1"}, {"b", "2"}}, {{"a", "1"}, {"b", "2"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("localizedText_en", c.entries);
        std::unique_ptr<Engine::Scene> scene = StartInNewScene();

        for (const auto& [key, text] : c.lookups)
            EXPECT_EQ(LocalizationManager::GetLocalizedValue(key), text) << key;
        std::vector<std::string> warnings;
        // Putting the level in front of the text lets one comparison of the two lists check level,
        // wording, number and order of the lines.
        for (const Engine::LogLine& line : _log.Take())
            warnings.push_back(std::string(Engine::LogLevelName(line.level)) + " " + line.text);
        std::vector<std::string> expected;
        for (const std::string& text : c.warnings)
            expected.push_back("warning " + text);
        EXPECT_EQ(warnings, expected);
    }
}

TEST_F(LocalizationManagerTest, AMissingFileIsAnErrorNamingItAndLeavesTheTableEmpty) {
    WriteFile("localizedText_en", {{"play", "Play"}});
    // Only the English file exists here, so the Russian device shows that a missing file is not
    // replaced by the other one: "play" stays unknown although localizedText_en has it.
    StartManager("ru");

    ASSERT_EQ(_log.Lines().size(), 1u);
    EXPECT_EQ(_log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(_log.Lines()[0].text, "Cannot find localize file! localizedText_ru");
    EXPECT_FALSE(LocalizationManager::HasLocalizedValue("play"));
    // The not-found text ends with the arguments of the lookup joined by commas; there were none,
    // so nothing follows "args=".
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("play"), "Text with key play not found, args=");
}

TEST_F(LocalizationManagerTest, AFileThatCannotBeReadAsStringsIsAnErrorNamingItAndLeavesTheTableEmpty) {
    struct Case {
        const char* name;
        std::string text;
        std::string problem;
    };
    // The first three texts fail in the JSON parser; the next three are valid JSON without an
    // array under "items" at the top. In the last, the value alone takes up kMaxFileBytes, so the
    // JSON around it pushes the file over the limit; the content is otherwise well formed, which
    // leaves size as the only reason to refuse it.
    const Case cases[] = {
        {"cut short", "{\"items\": [{\"key\": \"play\", \"value\": \"Play\"}", "parse error"},
        {"not JSON", "play = Play", "parse error"},
        {"empty", "", "parse error"},
        {"an array", "[{\"key\": \"play\", \"value\": \"Play\"}]", "no \"items\" array"},
        {"no items", "{\"entries\": []}", "no \"items\" array"},
        {"items not an array", "{\"items\": {\"play\": \"Play\"}}", "no \"items\" array"},
        {"larger than the limit",
         StringFile({{"play", std::string(LocalizationManager::kMaxFileBytes, 'x')}}),
         "larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("localizedText_en", c.text);
        std::unique_ptr<Engine::Scene> scene = StartInNewScene();

        std::vector<Engine::LogLine> lines = _log.Take();
        // An assertion and not an expectation, because the first line is read below and must
        // exist. It also requires that a bad file is reported once, with no second line about the
        // empty table.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Error);
        // The message gives the path inside the resource folder with its extension, unlike the one
        // for a missing file, which gives the bare file name.
        EXPECT_NE(lines[0].text.find("Localization/localizedText_en.json"), std::string::npos)
            << lines[0].text;
        EXPECT_NE(lines[0].text.find(c.problem), std::string::npos) << lines[0].text;
        EXPECT_FALSE(LocalizationManager::HasLocalizedValue("play"));
    }
}

TEST_F(LocalizationManagerTest, ABadEntryIsSkippedWithAWarningNamingItAndTheOthersStay) {
    struct Case {
        const char* name;
        // Raw JSON, because StringFile can only write well-formed entries with string values.
        std::string badEntry;
        std::string warning;
    };
    // Positions in the warnings count from zero, so the bad entry, second in the file, is
    // items[1]. The key is added to the message once it has been read as a string, which is why a
    // missing value names "next" and a numeric key names nothing.
    const Case cases[] = {
        {"a key that is a number", "{\"key\": 7, \"value\": \"Next\"}", "items[1]: \"key\" is not a string"},
        {"a value that is null", "{\"key\": \"next\", \"value\": null}",
         "items[1] (key \"next\"): \"value\" is not a string"},
        {"a value that is a number", "{\"key\": \"next\", \"value\": 3}",
         "items[1] (key \"next\"): \"value\" is not a string"},
        {"an item without a key", "{\"value\": \"Next\"}", "items[1]: no \"key\""},
        {"an item without a value", "{\"key\": \"next\"}", "items[1] (key \"next\"): no \"value\""},
        {"an item that is a string", "\"next\"", "items[1] is not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bad entry stands between two good ones, so the test notices both a reader that drops
        // what it had already read and one that stops at the first problem.
        WriteFile("localizedText_en", "{\"items\": [{\"key\": \"play\", \"value\": \"Play\"}, " + c.badEntry +
                                          ", {\"key\": \"close\", \"value\": \"Close\"}]}");
        std::unique_ptr<Engine::Scene> scene = StartInNewScene();

        std::vector<Engine::LogLine> lines = _log.Take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Warning);
        EXPECT_NE(lines[0].text.find("Localization/localizedText_en.json"), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find(c.warning), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find("skipped"), std::string::npos) << lines[0].text;
        EXPECT_EQ(LocalizationManager::GetLocalizedValue("play"), "Play") << "the entry before stays";
        EXPECT_EQ(LocalizationManager::GetLocalizedValue("close"), "Close") << "the entry after stays";
        // A number or null must not be stored as text, nor a key without a value as an empty
        // string.
        EXPECT_FALSE(LocalizationManager::HasLocalizedValue("next"));
    }
}

TEST_F(LocalizationManagerTest, MembersTheFormatDoesNotNameAreNotRead) {
    // There is one extra member beside "items" and one inside an entry; neither may cost the entry
    // or write a log line.
    WriteFile("localizedText_en",
              "{\"version\": 2, \"items\": [{\"key\": \"play\", \"value\": \"Play\", \"note\": \"lobby\"}]}");
    StartManager();

    EXPECT_EQ(LocalizationManager::GetLocalizedValue("play"), "Play");
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(LocalizationManagerTest, LookupsFormatTheTextOrGiveTheNotFoundText) {
    // The texts cover a placeholder, placeholders in reverse order, doubled braces that stand for
    // single ones, a percent sign without meaning to the formatter, and a brace that names no
    // argument. The key "Play" is capitalized so that looking up "play" has to fail.
    WriteFile("localizedText_en", {{"greeting", "Hello {0}"},
                                   {"pair", "{1} and {0}"},
                                   {"braces", "{{x}}"},
                                   {"percent", "50%"},
                                   {"broken", "{x}"},
                                   {"Play", "Play"}});
    StartManager();
    // Drops anything written during the start, so the lines counted below come from the lookups
    // alone.
    _log.Take();
    struct Case {
        const char* name;
        std::string result;
        std::string expected;
        std::string error;  // the error line written, if any
    };
    // The lookups run while this table is being built, in the order of its rows, because a braced
    // list is evaluated from left to right. Their error lines are therefore in the log in row
    // order before the loop begins. For example, pair with the single argument 1 lacks argument 1
    // for "{1}", so it logs the exception line and returns the not-found text.
    const Case cases[] = {
        {"one string argument", LocalizationManager::GetLocalizedValue("greeting", "Ann"), "Hello Ann", ""},
        {"two in reverse", LocalizationManager::GetLocalizedValue("pair", 1, "b"), "b and 1", ""},
        {"doubled braces", LocalizationManager::GetLocalizedValue("braces"), "{x}", ""},
        {"no braces", LocalizationManager::GetLocalizedValue("percent"), "50%", ""},
        {"extra arguments", LocalizationManager::GetLocalizedValue("percent", 3), "50%", ""},
        {"an argument missing", LocalizationManager::GetLocalizedValue("greeting"),
         "Text with key greeting not found, args=", "Localization exception greeting, values="},
        {"index past the arguments", LocalizationManager::GetLocalizedValue("pair", 1),
         "Text with key pair not found, args=1", "Localization exception pair, values=1"},
        {"a brace that is no placeholder", LocalizationManager::GetLocalizedValue("broken", "a", 2),
         "Text with key broken not found, args=a,2", "Localization exception broken, values=a,2"},
        {"an unknown key", LocalizationManager::GetLocalizedValue("nope", 1, 2),
         "Text with key nope not found, args=1,2", ""},
        {"keys are case-sensitive", LocalizationManager::GetLocalizedValue("play"),
         "Text with key play not found, args=", ""},
    };
    std::vector<Engine::LogLine> lines = _log.Take();
    // Index of the next unmatched log line; it moves only for rows that expect an error.
    size_t line = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.expected);
        if (c.error.empty())
            continue;
        ASSERT_LT(line, lines.size());
        EXPECT_EQ(lines[line].level, LogLevel::Error);
        EXPECT_EQ(lines[line].text, c.error);
        ++line;
    }
    // No line may be left over, which proves that an unknown key gives the not-found text without
    // logging anything.
    EXPECT_EQ(line, lines.size()) << "only the texts that cannot be formatted write a line";
}

TEST_F(LocalizationManagerTest, BeforeAManagerHasStartedNoKeyIsKnown) {
    WriteFile("localizedText_en", {{"play", "Play"}});
    // The component exists but its start is still pending. The manager becomes the instance and
    // loads its table in that start, so until then lookups must work without a manager.
    GameObject()->AddComponent<LocalizationManager>();

    EXPECT_EQ(LocalizationManager::Instance(), nullptr);
    EXPECT_FALSE(LocalizationManager::HasLocalizedValue("play"));
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("play", "x"), "Text with key play not found, args=x");

    _scene.RunPendingStarts();
    EXPECT_TRUE(LocalizationManager::HasLocalizedValue("play"));
}

TEST_F(LocalizationManagerTest, TheFirstManagerStaysLiveAndSurvivesSceneChangesALaterOneDestroysItsObject) {
    WriteFile("localizedText_en", {{"play", "Play"}});
    WriteFile("localizedText_ru", {{"play", "Играть"}});
    LocalizationManager* first = StartManager("en");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(_scene.IsKeptAcrossLoads(first->Owner()));

    // A second manager on a device that would pick the other file changes nothing.
    Engine::GameObject* second = GameObject("LaterManager");
    second->AddComponent<LocalizationManager>();
    // Changed after the first manager has loaded its table, so if the second one loaded a file,
    // "play" would turn into the Russian text.
    Engine::Application::SetSystemLanguage("ru");
    _scene.RunPendingStarts();
    EXPECT_EQ(LocalizationManager::Instance(), first);
    // The later manager only marks its object for destruction; the object stays in the scene until
    // the pending destroys are flushed.
    EXPECT_TRUE(second->IsDestroyPending());
    _scene.FlushDestroys();
    EXPECT_EQ(_scene.Find("LaterManager"), nullptr);
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("play"), "Play");

    // Unloads the scene's objects except those marked to be kept; the manager must come through
    // with its table intact.
    _scene.UnloadExceptKept();
    EXPECT_EQ(LocalizationManager::Instance(), first);
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("play"), "Play");
}

TEST_F(LocalizationManagerTest, ADestroyedManagerCountsAsNone) {
    WriteFile("localizedText_en", {{"play", "Play"}});
    WriteFile("localizedText_ru", {{"play", "Играть"}});
    LocalizationManager* first = StartManager("en");
    // Destroys the object that holds the manager, so first must not be used after this line.
    Engine::DestroyImmediate(&first->Owner());
    EXPECT_EQ(LocalizationManager::Instance(), nullptr);
    EXPECT_FALSE(LocalizationManager::HasLocalizedValue("play"));

    // The other language is chosen so that the text below can only come from a newly loaded table,
    // not from one left behind by the destroyed manager.
    LocalizationManager* next = StartManager("ru");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("play"), "Играть");
}

}  // namespace
}  // namespace BaseModule::Localization
