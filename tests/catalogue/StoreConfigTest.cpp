#include "catalogue/StoreConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/assets/LoadError.h"
#include "engine/assets/Resources.h"
#include "catalogue/ObjectsFactory.h"
#include "support/TempFolder.h"

namespace Checkpoint {
namespace {

using enum ObjectsType;

TEST(StoreConfigTest, TheShippedConfigurationPricesEachItemOnce) {
    StoreConfig config =
        StoreConfig::Load(Engine::Resources(std::filesystem::path(CHECKPOINT_SOURCE_DIR) / "resources"));

    size_t records = config.desktopItems.size() + config.detectorItems.size() +
                     config.officerUniformItems.size() + config.officerHeadItems.size() +
                     config.officerAccessoriesItems.size();
    EXPECT_EQ(records, 23u);
    for (int32_t value = 0; value < kObjectsTypeCount; ++value) {
        auto type = static_cast<ObjectsType>(value);
        const StoreItem& item = config.GetStoreItem(type);
        EXPECT_EQ(item.type, type);
        EXPECT_GE(item.price, 0) << ObjectsTypeName(type);
    }
    // The first of each category is everyone's from the start; the rest are worth buying.
    for (auto list : {ObjectsFactory::Desktops, ObjectsFactory::Detectors, ObjectsFactory::Hats,
                      ObjectsFactory::Uniforms, ObjectsFactory::Glasses})
        for (size_t i = 1; i < list.size(); ++i)
            EXPECT_GT(config.GetStoreItem(list[i]).price, 0) << ObjectsTypeName(list[i]);
}

TEST(StoreConfigTest, AnItemWithoutAPriceIsAnError) {
    StoreConfig config;
    config.desktopItems = {{Desktop1, 0}, {Desktop2, 120}};
    config.officerAccessoriesItems = {{OfficerAccessories0, 0}};
    config.BuildPriceMap();

    EXPECT_EQ(config.GetStoreItem(Desktop2).price, 120);
    EXPECT_EQ(config.GetStoreItem(OfficerAccessories0).price, 0);
    EXPECT_THROW(config.GetStoreItem(Detector1), std::out_of_range);
}

TEST(StoreConfigTest, AnItemPricedTwiceFailsAndKeepsThePreviousPrices) {
    StoreConfig config;
    config.desktopItems = {{Desktop2, 120}};
    config.BuildPriceMap();
    config.officerHeadItems = {{OfficeHat2, 60}, {Desktop2, 5}};
    EXPECT_THROW(config.BuildPriceMap(), std::invalid_argument);
    EXPECT_EQ(config.GetStoreItem(Desktop2).price, 120);
    EXPECT_THROW(config.GetStoreItem(OfficeHat2), std::out_of_range);
}

class StoreConfigFileTest : public testing::Test {
protected:
    void Write(const std::string& text) { std::ofstream(_folder.File("StoreConfig.json")) << text; }

    std::string LoadFailure() {
        try {
            StoreConfig::Load(_resources);
        } catch (const Engine::LoadError& error) {
            return error.what();
        }
        return "";
    }

    Testing::TempFolder _folder;
    Engine::Resources _resources{_folder.Path()};
};

TEST_F(StoreConfigFileTest, ItemsAreNamedOrNumberedInTheFile) {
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
