/*
 * Covers the store's price list: five arrays, one per look slot, which BuildPriceMap turns into a
 * lookup from item type to price and slot. Tests that fill the arrays in code call BuildPriceMap
 * themselves before asking for an item, while Load returns a configuration that is ready to query.
 * The shipped file is checked against the enumeration and the player's default items, and the
 * fixture tests feed small JSON files through Load.
 */
#include "catalogue/StoreConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <stdexcept>
#include <string>

#include "data/UserData.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/Resources.h"
#include "support/TempFolder.h"

namespace Checkpoint {
namespace {

using enum ObjectsType;

TEST(StoreConfigTest, TheShippedConfigurationSellsEachKindOnceInOneSlotDefaultFirst) {
    StoreConfig config =
        StoreConfig::Load(Engine::Resources(std::filesystem::path(CHECKPOINT_SOURCE_DIR) / "resources"));

    std::map<ObjectsType, int> listed;
    size_t records = 0;
    for (LookSlot slot : kLookSlots) {
        std::span<const StoreItem> items = config.Items(slot);
        // Stops the test here if a slot is empty, since items[0] is read next.
        ASSERT_FALSE(items.empty()) << "every slot has its default";
        const auto& defaults = UserData::DefaultItems;
        EXPECT_NE(std::find(defaults.begin(), defaults.end(), items[0].type), defaults.end())
            << ObjectsTypeName(items[0].type) << ": the first of each slot is everyone's from the start";
        // The first item is free and the later ones must cost more than 0, so a price of 0 marks
        // the default and nothing else.
        EXPECT_EQ(items[0].price, 0);
        for (size_t i = 0; i < items.size(); ++i) {
            // A type not seen before starts at 0 in the map, so this counts how often each kind
            // occurs over all slots.
            ++listed[items[i].type];
            EXPECT_EQ(config.GetStoreItem(items[i].type).slot, slot) << ObjectsTypeName(items[i].type);
            if (i > 0) {
                EXPECT_GT(items[i].price, 0) << ObjectsTypeName(items[i].type) << " is worth buying";
            }
        }
        records += items.size();
    }
    // However many kinds there are, each is on sale exactly once.
    EXPECT_EQ(records, std::size(kObjectsTypeNames));
    // The total alone could hide one kind listed twice and another left out. Indexing a kind that
    // was never listed yields 0, which fails with its name.
    for (const Engine::EnumName& kind : kObjectsTypeNames)
        EXPECT_EQ(listed[static_cast<ObjectsType>(kind.value)], 1) << kind.name;
}

TEST(StoreConfigTest, EachArrayIsOneSlotsListAndMarksItsItemsWithIt) {
    StoreConfig config;
    // Each array gets one item that fits it, with no slot given; the slots checked below are
    // filled in by BuildPriceMap.
    config.desktopItems = {{Desktop2, 1}};
    config.detectorItems = {{Detector2, 2}};
    config.officerUniformItems = {{OfficerUniform2, 3}};
    config.officerHeadItems = {{OfficeHat2, 4}};
    config.officerAccessoriesItems = {{OfficerAccessories2, 5}};
    config.BuildPriceMap();
    const std::pair<LookSlot, ObjectsType> cases[] = {{LookSlot::Desktop, Desktop2},
                                                      {LookSlot::Detector, Detector2},
                                                      {LookSlot::Uniform, OfficerUniform2},
                                                      {LookSlot::Hat, OfficeHat2},
                                                      {LookSlot::Glasses, OfficerAccessories2}};
    for (auto [slot, type] : cases) {
        ASSERT_EQ(config.Items(slot).size(), 1u) << ObjectsTypeName(type);
        EXPECT_EQ(config.Items(slot)[0].type, type);
        // The slot is checked both in the list and through the type lookup, because callers can
        // reach an item either way.
        EXPECT_EQ(config.Items(slot)[0].slot, slot);
        EXPECT_EQ(config.GetStoreItem(type).slot, slot);
    }
}

TEST(StoreConfigTest, AnItemWithoutAPriceIsAnError) {
    StoreConfig config;
    config.desktopItems = {{Desktop1, 0}, {Desktop2, 120}};
    config.officerAccessoriesItems = {{OfficerAccessories0, 0}};
    config.BuildPriceMap();

    EXPECT_EQ(config.GetStoreItem(Desktop2).price, 120);
    // A price of 0 is a real entry, unlike a missing item such as Detector1, which throws.
    EXPECT_EQ(config.GetStoreItem(OfficerAccessories0).price, 0);
    EXPECT_THROW(config.GetStoreItem(Detector1), std::out_of_range);
}

TEST(StoreConfigTest, AnItemPricedTwiceFailsAndKeepsThePreviousPrices) {
    StoreConfig config;
    config.desktopItems = {{Desktop2, 120}};
    config.BuildPriceMap();
    // Desktop2 is already priced among the desktops, so the second build meets it twice, in two
    // different arrays.
    config.officerHeadItems = {{OfficeHat2, 60}, {Desktop2, 5}};
    EXPECT_THROW(config.BuildPriceMap(), std::invalid_argument);
    EXPECT_EQ(config.GetStoreItem(Desktop2).price, 120);
    // OfficeHat2 has a valid price of its own but isn't taken over: a failed build changes nothing
    // in the lookup, and Desktop2 stays at 120 instead of 5.
    EXPECT_THROW(config.GetStoreItem(OfficeHat2), std::out_of_range);
}

class StoreConfigFileTest : public testing::Test {
protected:
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next load, and each call replaces the previous one.
    void Write(const std::string& text) { std::ofstream(_folder.File("StoreConfig.json")) << text; }

    // Returns the LoadError's message, or "" if the file loads. Other exception types pass through
    // and fail the test.
    std::string LoadFailure() {
        try {
            StoreConfig::Load(_resources);
        } catch (const Engine::LoadError& error) {
            return error.what();
        }
        return "";
    }

    Testing::TempFolder _folder;
    // Initialized from _folder, so it has to be declared after it.
    Engine::Resources _resources{_folder.Path()};
};

TEST_F(StoreConfigFileTest, ItemsAreNamedOrNumberedInTheFile) {
    // The number 9 is the enumerator's value: OfficeHat1 is 8, so 9 is OfficeHat2. Arrays left out
    // of the file are accepted.
    Write(
        R"({"detectorItems": [{"type": "Detector3", "price": 250}], "officerHeadItems": [{"type": 9, "price": 60}]})");
    StoreConfig config = StoreConfig::Load(_resources);
    EXPECT_EQ(config.GetStoreItem(Detector3).price, 250);
    EXPECT_EQ(config.GetStoreItem(OfficeHat2).price, 60);
}

TEST_F(StoreConfigFileTest, AMalformedFileNamesTheFileAndTheProblem) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The first four faults are tied to a field path. An item priced in two arrays is reported by
    // its type name instead, and has to arrive as a LoadError, although BuildPriceMap called
    // directly throws std::invalid_argument. For the text that breaks off, only the file name is
    // expected.
    const Case cases[] = {
        {R"({"desktopItems": [{"type": "Desktop9", "price": 1}]})", "field 'desktopItems[0].type'"},
        {R"({"desktopItems": [{"type": "Desktop1", "prise": 1}]})", "field 'desktopItems[0].prise'"},
        {R"({"detectorItems": [{"type": "Detector1", "price": "free"}]})", "field 'detectorItems[0].price'"},
        {R"({"officerHatItems": []})", "field 'officerHatItems'"},
        {R"({"desktopItems": [{"type": "Desktop2", "price": 1}], "officerUniformItems": [{"type": "Desktop2", "price": 2}]})",
         "Desktop2"},
        {R"({"desktopItems": [)", "StoreConfig.json"},
    };
    for (const Case& c : cases) {
        Write(c.text);
        std::string message = LoadFailure();
        EXPECT_NE(message.find("StoreConfig.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.text << "\n" << message;
    }
}

}  // namespace
}  // namespace Checkpoint
