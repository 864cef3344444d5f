/*
 * Pins the item enumeration to its name table in both directions: each value from 0 up to the
 * count has its own name, and selected names keep their numbers. Numbers matter as well as names,
 * because store files may give an item's type either way.
 */
#include "catalogue/ObjectsType.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Checkpoint {
namespace {

TEST(ObjectsTypeTest, EveryValueHasOneNameAndNamesAreUnique) {
    std::set<std::string> names;
    for (int32_t value = 0; value < kObjectsTypeCount; ++value) {
        std::string name = ObjectsTypeName(static_cast<ObjectsType>(value));
        // ObjectsTypeName falls back to the number for a value with no name, so getting the number
        // back means a missing entry.
        EXPECT_NE(name, std::to_string(value)) << "value " << value << " has no name";
        names.insert(name);
    }
    // The set drops repeats, so a shared name or a surplus table entry makes the sizes differ.
    EXPECT_EQ(names.size(), std::size(kObjectsTypeNames)) << "one name each, none twice";
}

TEST(ObjectsTypeTest, NamesAreTheStoredSpellings) {
    struct Case {
        ObjectsType type;
        int32_t value;
        const char* name;
    };
    // The numbers don't follow the name suffixes everywhere: OfficerAccessories0 is 22, after the
    // uniforms, while OfficerAccessories1 is 13. Reordering the enumerators would change what a
    // stored number means.
    const Case cases[] = {
        {ObjectsType::Desktop1, 0, "Desktop1"},
        {ObjectsType::Detector2, 5, "Detector2"},
        {ObjectsType::OfficeHat1, 8, "OfficeHat1"},
        {ObjectsType::OfficeHat5, 12, "OfficeHat5"},
        {ObjectsType::OfficerAccessories1, 13, "OfficerAccessories1"},
        {ObjectsType::OfficerUniform1, 17, "OfficerUniform1"},
        {ObjectsType::OfficerUniform5, 21, "OfficerUniform5"},
        {ObjectsType::OfficerAccessories0, 22, "OfficerAccessories0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int32_t>(c.type), c.value) << c.name;
        EXPECT_EQ(ObjectsTypeName(c.type), c.name);
    }
}

TEST(ObjectsTypeTest, AValueOutsideTheEnumerationIsNamedByItsNumber) {
    // The count is the first value past the end, and -1 the last one before the start.
    EXPECT_EQ(ObjectsTypeName(static_cast<ObjectsType>(kObjectsTypeCount)), std::to_string(kObjectsTypeCount));
    EXPECT_EQ(ObjectsTypeName(static_cast<ObjectsType>(-1)), "-1");
}

}  // namespace
}  // namespace Checkpoint
