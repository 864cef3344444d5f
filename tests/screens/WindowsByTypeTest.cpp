/*
 * Checks how a window's numeric id maps to a WindowType, and what asking for the manager does when
 * there is none. Both tests use one bare window on an object outside any scene.
 */
#include "screens/WindowsByType.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "base/ui/Window.h"
#include "engine/scene/GameObject.h"
#include "support/ErrorOf.h"

namespace Checkpoint {
namespace {

class WindowsByTypeTest : public testing::Test {
protected:
    // Outside any scene, as loaded templates are: no manager is found.
    Engine::GameObject _object{"Popup"};
    // Needs _object declared above it, since members are initialised in that order.
    BaseModule::Windows::Window& _window = *_object.AddComponent<BaseModule::Windows::Window>();
};

TEST_F(WindowsByTypeTest, AWindowHasTheTypeOfItsIdAndNoneOutsideTheEnumeration) {
    _window.id = WindowId(WindowType::QuitQuestion);
    EXPECT_EQ(TypeOf(_window), WindowType::QuitQuestion);
    EXPECT_TRUE(IsWindow(_window, WindowType::QuitQuestion));
    EXPECT_FALSE(IsWindow(_window, WindowType::Pause));
    // One below zero, one past the last index of the name table, and far beyond: a plain cast
    // would turn each into a WindowType.
    for (int32_t id : {-1, static_cast<int32_t>(std::size(kWindowTypeNames)), 1000}) {
        _window.id = id;
        EXPECT_EQ(TypeOf(_window), std::nullopt) << id;
    }
}

TEST_F(WindowsByTypeTest, AWindowWithoutItsManagerIsAnErrorNamingTheWindowNotANullCall) {
    EXPECT_EQ(::Testing::ErrorOf<std::logic_error>([&] { ManagerOf(_window); }),
              "Window at Popup expects the WindowsManager it was opened by, and it is gone");
}

}  // namespace
}  // namespace Checkpoint
