/*
 * Checks at compile time that a table of names and values fits its enum. NamesEveryEnumerator
 * wants the exact spelling of every enumerator, CoversEveryEnumerator lets the spelling differ,
 * and both want a complete table in value order. The tables below are either right or wrong in one
 * way, and static_assert feeds them to the two checks, so a broken check stops the build. The
 * spelling helpers at the end are compared when the test runs.
 */
#include "engine/scene/EnumName.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

enum class Fruit : int32_t { Apple, Pear, Plum };
struct Basket {
    enum class Size : int32_t { Small, Large };
};
enum class Sparse : int32_t { One = 1, Two = 2 };

constexpr EnumName kFruit[] = {{"Apple", 0}, {"Pear", 1}, {"Plum", 2}};
constexpr EnumName kFruitMissingTheLast[] = {{"Apple", 0}, {"Pear", 1}};
constexpr EnumName kFruitOneTooMany[] = {{"Apple", 0}, {"Pear", 1}, {"Plum", 2}, {"Quince", 3}};
constexpr EnumName kFruitMisspelt[] = {{"Apple", 0}, {"Peer", 1}, {"Plum", 2}};
constexpr EnumName kFruitOutOfOrder[] = {{"Apple", 0}, {"Plum", 2}, {"Pear", 1}};
constexpr EnumName kFruitLowerCase[] = {{"apple", 0}, {"pear", 1}, {"plum", 2}};
constexpr EnumName kSize[] = {{"Small", 0}, {"Large", 1}};
// Both entries are right for Sparse, but its values start at 1 and not at 0, so the check refuses
// even a correct table.
constexpr EnumName kSparse[] = {{"One", 1}, {"Two", 2}};

TEST(EnumNameTest, ATableChecksOnlyWhenItNamesEveryEnumeratorInValueOrder) {
    static_assert(NamesEveryEnumerator<Fruit>(kFruit));
    static_assert(NamesEveryEnumerator<Basket::Size>(kSize), "an enum nested in a class");
    static_assert(!NamesEveryEnumerator<Fruit>(kFruitMissingTheLast),
                  "an enumerator added without its entry");
    static_assert(!NamesEveryEnumerator<Fruit>(kFruitOneTooMany), "an entry for no enumerator");
    static_assert(!NamesEveryEnumerator<Fruit>(kFruitMisspelt));
    static_assert(!NamesEveryEnumerator<Fruit>(kFruitOutOfOrder));
    static_assert(!NamesEveryEnumerator<Sparse>(kSparse), "gaps are not checkable, so they fail");
    // Files that spell names their own way are checked for coverage and order only.
    static_assert(!NamesEveryEnumerator<Fruit>(kFruitLowerCase));
    static_assert(CoversEveryEnumerator<Fruit>(kFruitLowerCase));
    static_assert(!CoversEveryEnumerator<Fruit>(kFruitMissingTheLast));
    static_assert(!CoversEveryEnumerator<Fruit>(kFruitOutOfOrder));

    EXPECT_EQ(EnumCheck::EnumeratorName(EnumCheck::Spelling<Basket::Size::Large>()), "Large");
    // Fruit has no enumerator with the value 7, so there is no name to give and the result is
    // empty. The cast itself is valid because the underlying type is fixed.
    EXPECT_EQ(EnumCheck::EnumeratorName(EnumCheck::Spelling<static_cast<Fruit>(7)>()), "");
}

}  // namespace
}  // namespace Engine
