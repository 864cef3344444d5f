/*
 * Checks when a toggle changes, what it raises, and how a group keeps its members from being on
 * together. AddToggle gives each toggle a listener that appends to `changes`, so tests can compare
 * the order of events as well as the final state. Changes come from taps on a toggle's image or
 * from calls in code. A group reacts at once when a member switches on or an active one joins, and
 * on a frame it settles what was set up while it was inactive.
 */
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/support/UiScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {
namespace {

/// Toggles 200×100 in a row at the bottom of the canvas, each with a check mark child; every change
/// any of them raises is written down as "name:on" or "name:off".
class ToggleTest : public Testing::UiScene {
protected:
    Toggle* AddToggle(const char* name, bool on, ToggleGroup* group = nullptr) {
        // The position comes from the number of toggles held, 300 apart for a width of 200, so a
        // tap on one cannot land on its neighbour. Clearing `toggles` starts the row again at 0.
        float x = 300.0f * static_cast<float>(toggles.size());
        GameObject* object = Element(name, {x, 0, 200, 100});
        GameObject* mark = Element("Checkmark", {50, 25, 100, 50}, object);
        object->SetActive(false);  // the fields are set before its creation, as a loaded file sets them
        auto* toggle = object->AddComponent<Toggle>();
        toggle->isOn = on;
        toggle->graphic = mark->GetComponent<Image>();
        toggle->group = group;
        object->SetActive(true);
        // Attached after activation, so what this toggle raises while it is created goes
        // unrecorded, though earlier toggles it switches off are written down. The label is a
        // copy, so the listener does not depend on the caller's pointer.
        toggle->onValueChanged.Add([this, label = std::string(name)](bool value) {
            changes.push_back(label + (value ? ":on" : ":off"));
        });
        toggles.push_back(toggle);
        return toggle;
    }
    Vector2 CentreOf(const Toggle* toggle) const {
        return toggle->Owner().GetComponent<Image>()->ScreenRect().Center();
    }
    // The toggle shows its state by activating the graphic's object, so the object's own active
    // flag is what to check.
    static bool MarkShown(const Toggle* toggle) { return toggle->graphic->Owner().ActiveSelf(); }
    ToggleGroup* AddGroup(bool allowSwitchOff) {
        auto* group = canvas->CreateChild("Group")->AddComponent<ToggleGroup>();
        group->allowSwitchOff = allowSwitchOff;
        return group;
    }

    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, SettingFromCodeRaisesOnlyOnAChangeAndOnlyWhenNotifying) {
    struct Case {
        const char* what;
        bool initial;
        bool value;
        bool notify;
        std::vector<std::string> changes;
    };
    const Case cases[] = {
        {"off to on", false, true, true, {"T:on"}},
        {"on to off", true, false, true, {"T:off"}},
        {"on to on", true, true, true, {}},
        {"off to off", false, false, true, {}},
        {"off to on without notify", false, true, false, {}},
        {"on to off without notify", true, false, false, {}},
    };
    for (const Case& c : cases) {
        Toggle* toggle = AddToggle("T", c.initial);
        // The list is shared by all the cases, so the previous case's entries have to go before
        // this one acts.
        changes.clear();
        if (c.notify)
            toggle->SetIsOn(c.value);
        else
            toggle->SetIsOnWithoutNotify(c.value);
        EXPECT_EQ(toggle->IsOn(), c.value) << c.what;
        EXPECT_EQ(MarkShown(toggle), c.value) << c.what;
        EXPECT_EQ(changes, c.changes) << c.what;
        // The next case puts its toggle in the same place, so the old one must be gone at once;
        // clearing the list drops the dangling pointer and resets the row.
        DestroyImmediate(&toggle->Owner());
        toggles.clear();
    }
}

TEST_F(ToggleTest, AClickFlipsItUnlessItIsNotInteractable) {
    Toggle* toggle = AddToggle("T", false);
    EXPECT_FALSE(MarkShown(toggle)) << "the check mark follows the initial state from creation";
    Tap(CentreOf(toggle));
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(MarkShown(toggle));
    Tap(CentreOf(toggle) + Vector2{0, 30});  // on the check mark, a child of the toggle's element
    EXPECT_FALSE(toggle->IsOn());
    toggle->interactable = false;
    Tap(CentreOf(toggle));
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"T:on", "T:off"}));
}

TEST_F(ToggleTest, SwitchingOneOnInAGroupSwitchesTheOthersOffFirst) {
    ToggleGroup* group = AddGroup(false);
    Toggle* a = AddToggle("A", true, group);
    Toggle* b = AddToggle("B", false, group);
    Toggle* c = AddToggle("C", false, group);
    Tap(CentreOf(b));
    // The order matters: a listener on B that looks at the group finds A already off.
    EXPECT_EQ(changes, (std::vector<std::string>{"A:off", "B:on"}));
    EXPECT_FALSE(a->IsOn());
    EXPECT_FALSE(MarkShown(a));
    EXPECT_TRUE(b->IsOn());
    changes.clear();
    // B was on until here, so its silent switch-off is checked as well as C's silent switch-on.
    c->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes.empty()) << "without notify, the others go off silently too";
    EXPECT_FALSE(b->IsOn());
    EXPECT_TRUE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, TheOnToggleOfAGroupStaysOnUnlessSwitchingOffIsAllowed) {
    for (bool allowSwitchOff : {false, true}) {
        ToggleGroup* group = AddGroup(allowSwitchOff);
        Toggle* a = AddToggle("A", true, group);
        AddToggle("B", false, group);
        changes.clear();
        Tap(CentreOf(a));
        EXPECT_EQ(a->IsOn(), !allowSwitchOff) << allowSwitchOff;
        // A refused switch-off still counts as a change, with the value kept.
        EXPECT_EQ(changes, (std::vector<std::string>{allowSwitchOff ? "A:off" : "A:on"})) << allowSwitchOff;
        // B is off throughout, so the group has one on exactly when A refused to go off.
        EXPECT_EQ(group->AnyTogglesOn(), !allowSwitchOff);
        // The toggles go before the group they belong to, and the list is cleared only after the
        // loop has read it.
        for (Toggle* toggle : toggles)
            DestroyImmediate(&toggle->Owner());
        toggles.clear();
        DestroyImmediate(&group->Owner());
    }
}

TEST_F(ToggleTest, SetAllTogglesOffSwitchesOffEvenWhereSwitchingOffIsNotAllowed) {
    ToggleGroup* group = AddGroup(false);
    AddToggle("A", false, group);
    Toggle* b = AddToggle("B", true, group);
    group->SetAllTogglesOff();
    EXPECT_FALSE(b->IsOn());
    EXPECT_FALSE(group->AnyTogglesOn());
    // A was already off, so it raises nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"B:off"}));
    // Switching all off must not leave the group's own setting changed.
    EXPECT_FALSE(group->allowSwitchOff);
}

TEST_F(ToggleTest, BeforeItsFirstFrameAGroupKeepsExactlyOneOn) {
    ToggleGroup* none = AddGroup(false);
    Toggle* first = AddToggle("A", false, none);
    AddToggle("B", false, none);
    // Joined while the group was inactive, so nothing switched them off.
    ToggleGroup* two = AddGroup(true);
    two->Owner().SetActive(false);
    Toggle* d = AddToggle("D", true, two);
    Toggle* e = AddToggle("E", true, two);
    two->Owner().SetActive(true);
    // Activating the group alone does not settle it; both stay on until a frame runs.
    EXPECT_TRUE(d->IsOn() && e->IsOn());
    changes.clear();
    // `none` may not be without one, so A, its first, comes on. `two` may have none on but not
    // two, so D, its first, stays on and E goes off.
    Frame();
    EXPECT_TRUE(first->IsOn()) << "a group that must keep one on switches its first on";
    EXPECT_TRUE(d->IsOn());
    EXPECT_FALSE(e->IsOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"A:on", "E:off"}));
}

TEST_F(ToggleTest, AToggleMayLeaveOrJoinAGroupAndADestroyedOneLeaves) {
    ToggleGroup* group = AddGroup(true);
    Toggle* a = AddToggle("A", true, group);
    Toggle* b = AddToggle("B", true);
    b->SetGroup(group);
    EXPECT_FALSE(a->IsOn()) << "joining on switches the others off";
    // Members are listed in the order they joined, and A stays a member although it was switched
    // off.
    EXPECT_EQ(group->Toggles(), (std::vector<Toggle*>{a, b}));
    DestroyImmediate(&b->Owner());
    // The group holds plain pointers, so a destroyed toggle has to be taken out at once or the
    // list would keep a dangling one.
    EXPECT_EQ(group->Toggles(), (std::vector<Toggle*>{a}));
    a->SetGroup(nullptr);
    EXPECT_TRUE(group->Toggles().empty());
}

}  // namespace
}  // namespace Engine
