// The shipped string files against each other and against every label the scene and the templates
// localize. New labels with new keys must keep these passing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/localization/LocalizationManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/loop/EngineContext.h"
#include "engine/scene/Scene.h"

namespace BaseModule::Localization {
namespace {

const std::filesystem::path kResources = std::filesystem::path(CHECKPOINT_SOURCE_DIR) / "resources";

// Reads the whole file as bytes, then parses it. A path that cannot be opened gives an empty text,
// which the parser rejects with an exception, so a missing file ends the test instead of passing
// as an empty document.
nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

/// Key → text of one shipped string file, read as plain JSON.
std::map<std::string, std::string> StringFile(std::string_view fileName) {
    // emplace keeps the first text of a repeated key, so a file with a repeat gives a map smaller
    // than its item list. The loading test relies on that difference.
    std::map<std::string, std::string> texts;
    nlohmann::json document = ReadJson(kResources / "Localization" / (std::string(fileName) + ".json"));
    for (const nlohmann::json& item : document.at("items"))
        texts.emplace(item.at("key").get<std::string>(), item.at("value").get<std::string>());
    return texts;
}

/// Every key a LocalizedText of `node` (a scene or template file, at any depth) asks for, with where.
void CollectLabelKeys(const nlohmann::json& node, const std::string& where,
                      std::map<std::string, std::string>& keys) {
    if (node.is_object()) {
        auto type = node.find("type");
        if (type != node.end() && *type == "LocalizedText") {
            auto key = node.find("key");
            // A label with no key, or with one that is no string, is recorded under the empty key,
            // so it turns up in the comparison instead of being passed over. When several labels
            // share a key, emplace keeps the first place.
            keys.emplace(key != node.end() && key->is_string() ? key->get<std::string>() : std::string(),
                         where);
        }
        // The search goes on into each member whatever its name, a label's own members included,
        // so it does not depend on how objects, children and components are nested.
        for (const auto& [name, child] : node.items())
            CollectLabelKeys(child, where, keys);
    } else if (node.is_array()) {
        for (const nlohmann::json& child : node)
            CollectLabelKeys(child, where, keys);
    }
}

// Joins the labels of both folders and their subfolders into one map, skipping files that are not
// .json. Directory order is unspecified, so for a key used in two files either name may be the one
// reported.
std::map<std::string, std::string> LabelKeys() {
    std::map<std::string, std::string> keys;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kResources / folder))
            if (entry.path().extension() == ".json")
                CollectLabelKeys(ReadJson(entry.path()), entry.path().filename().string(), keys);
    return keys;
}

/// How many arguments the text takes: the fewest it formats with. nullopt if it never formats.
std::optional<size_t> ArgumentCount(const std::string& text) {
    // Counts upwards, so the first count that passes is the smallest: a text refused with no
    // argument and accepted with one gives 1. A text that needs more than ten arguments ends as
    // nullopt, just like a malformed one.
    for (size_t count = 0; count <= 10; ++count) {
        try {
            Engine::FormatExact(text, std::vector<std::string>(count, "x"));
            return count;
        } catch (const std::invalid_argument&) {
        }
    }
    return std::nullopt;
}

const char* const kFiles[] = {"localizedText_ru", "localizedText_en"};

TEST(StringFiles, BothLanguagesHaveTheSameKeysAndEveryTextTakesTheSameArguments) {
    std::map<std::string, std::string> russian = StringFile("localizedText_ru");
    std::map<std::string, std::string> english = StringFile("localizedText_en");
    std::set<std::string> russianKeys, englishKeys;
    for (const auto& [key, text] : russian)
        russianKeys.insert(key);
    for (const auto& [key, text] : english)
        englishKeys.insert(key);
    EXPECT_EQ(russianKeys, englishKeys);
    EXPECT_FALSE(russianKeys.empty());

    for (const auto& [key, text] : english) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(text.empty());
        std::optional<size_t> arguments = ArgumentCount(text);
        // Leaves the test at the first English text that formats with no count tried; later keys
        // are then not compared.
        ASSERT_TRUE(arguments.has_value()) << "'" << text << "' is no valid pattern";
        auto found = russian.find(key);
        if (found != russian.end()) {
            EXPECT_FALSE(found->second.empty());
            EXPECT_EQ(ArgumentCount(found->second), arguments)
                << "'" << found->second << "' against '" << text << "'";
            // A text without Latin letters, such as "{0}/{1}", may rightly be the same in both
            // languages; one with letters has to differ.
            bool hasWords = text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") !=
                            std::string::npos;
            if (hasWords) {
                EXPECT_NE(found->second, text) << "not translated";
            }
        }
    }
}

TEST(StringFiles, EachFileLoadsWithoutAWarningAndHoldsEveryKeyOnce) {
    Engine::Resources resources(kResources);
    Engine::EngineContext::Current().resources = &resources;
    for (const char* fileName : kFiles) {
        SCOPED_TRACE(fileName);
        Engine::LogCapture log;
        Engine::Scene scene;
        auto* manager = scene.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
        manager->LoadLocalizedText(fileName);
        // The message after << is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        size_t entries =
            ReadJson(kResources / "Localization" / (std::string(fileName) + ".json")).at("items").size();
        // Three items of which two share a key would give a map of 2 against 3 entries.
        EXPECT_EQ(StringFile(fileName).size(), entries) << "a key is given twice";
    }
}

TEST(StringFiles, EveryKeyALabelAsksForIsInBothFilesAndNeedsNoArgument) {
    std::map<std::string, std::string> labelKeys = LabelKeys();
    for (const char* fileName : kFiles) {
        std::map<std::string, std::string> texts = StringFile(fileName);
        for (const auto& [key, where] : labelKeys) {
            SCOPED_TRACE(std::string(fileName) + ": key '" + key + "' of a label in " + where);
            auto found = texts.find(key);
            // Stops at the first missing key, because the next expectation reads through the
            // iterator.
            ASSERT_NE(found, texts.end());
            // A label asks for its text without arguments: a text with a placeholder would show the
            // not-found text instead.
            EXPECT_EQ(ArgumentCount(found->second), 0u) << found->second;
        }
    }
}

// The label test above would also pass if the search found nothing, so the search is checked here
// on a known tree: a label two children deep, a plain Text that must be ignored, and a label
// without a key.
TEST(StringFiles, TheLabelKeySearchFindsLabelsAtAnyDepth) {
    nlohmann::json window = nlohmann::json::parse(R"({
        "name": "Result",
        "components": [{"type": "Window", "id": 3}],
        "children": [{"name": "Next", "components": [{"type": "LocalizedButton"}],
                      "children": [{"name": "Label", "components": [{"type": "Text", "text": "NEXT"},
                                                                    {"type": "LocalizedText", "key": "next",
                                                                     "upperCase": true}]}]},
                     {"name": "Title", "components": [{"type": "LocalizedText"}]}]})");
    std::map<std::string, std::string> keys;
    CollectLabelKeys(window, "Result.json", keys);
    EXPECT_EQ(keys, (std::map<std::string, std::string>{{"next", "Result.json"}, {"", "Result.json"}}));
}

}  // namespace
}  // namespace BaseModule::Localization
