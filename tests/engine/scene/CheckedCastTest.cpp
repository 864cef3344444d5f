/*
 * Casts a component to its own type and gets the same address back, then casts it to another type
 * and gets a logic_error whose text names both types and the object.
 */
#include "engine/scene/CheckedCast.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/ErrorOf.h"

namespace Engine {
namespace {

TEST(CheckedCastTest, GivesTheComponentAsItsTypeAndNamesBothTypesWhenItIsAnother) {
    GameObject object("Play");
    Component* button = object.AddComponent<Button>();
    EXPECT_EQ(&CheckedCast<Button>(*button), button);
    EXPECT_EQ(::Testing::ErrorOf<std::logic_error>([&] { CheckedCast<Text>(*button); }),
              "expected a Text, found Button at Play");
}

}  // namespace
}  // namespace Engine
