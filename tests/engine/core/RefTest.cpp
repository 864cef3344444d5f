/*
 * Checks Ref, a handle that does not keep its target alive, and the lookup of objects by id. An id
 * is a slot index plus a generation; when a freed slot is taken again the generation differs, so
 * old ids and handles find nothing instead of the newcomer. Against a pointer a handle compares by
 * its living target, against another handle by what it was pointed at.
 */
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace Engine {
namespace {

struct Thing final : Object {};
struct OtherThing final : Object {};

template <class Handle, class Target>
constexpr bool CanReset = requires(Handle& handle, Target* target) {
    handle.Reset(target);
};

TEST(Ref, ReadsItsTargetWhileItLives) {
    auto thing = std::make_unique<Thing>();
    Ref<Thing> ref = thing.get();
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref.Get(), thing.get());
    EXPECT_EQ(ref.Id(), thing->Id());
    EXPECT_TRUE(ref == thing.get());
}

TEST(Ref, DefaultAndNullHandlesReadAsNone) {
    Ref<Thing> unset;
    Ref<Thing> null = nullptr;
    EXPECT_FALSE(unset);
    EXPECT_FALSE(null);
    EXPECT_TRUE(unset.Id().IsNone());
    EXPECT_TRUE(unset == null);
}

TEST(Ref, ReadsNoneOnceItsTargetIsDestroyed) {
    auto thing = std::make_unique<Thing>();
    Ref<Thing> ref = thing.get();
    // Copied while the target lives, to show that destroying it empties each handle and not just
    // the first.
    Ref<Thing> copy = ref;
    thing.reset();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref.Get() == nullptr);
    EXPECT_TRUE(copy.GetObject() == nullptr);
    EXPECT_TRUE(ref == nullptr) << "a dead handle reads like an unset one";
}

TEST(Ref, StaysNoneWhenANewObjectTakesTheFreedSlot) {
    auto old = std::make_unique<Thing>();
    // Saved now, because the id cannot be read from the object once it is destroyed.
    ObjectId oldId = old->Id();
    Ref<Thing> ref = old.get();
    old.reset();
    auto successor = std::make_unique<Thing>();
    // The registry hands out the most recently freed slot; without that this test would check nothing.
    ASSERT_EQ(successor->Id().index, oldId.index);
    EXPECT_NE(successor->Id().generation, oldId.generation);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Object::Find(oldId), nullptr);
    EXPECT_EQ(Object::Find(successor->Id()), successor.get());
    // Pointing the dead handle at the newcomer is what makes it read as set again.
    ref.Reset(successor.get());
    EXPECT_EQ(ref.Get(), successor.get());
}

TEST(Ref, HandlesCompareByTheObjectTheyWerePointedAtAliveOrNot) {
    auto first = std::make_unique<Thing>();
    auto second = std::make_unique<Thing>();
    Ref<Thing> toFirst = first.get();
    Ref<Thing> alsoToFirst = first.get();
    Ref<Thing> toSecond = second.get();
    // With both targets gone, comparing by living target would make all these handles equal; only
    // what they remember can tell them apart.
    first.reset();
    second.reset();
    EXPECT_FALSE(toFirst == toSecond) << "two dead handles to different objects";
    EXPECT_TRUE(toFirst == alsoToFirst) << "two dead handles to one object";
    EXPECT_FALSE(toFirst == Ref<Thing>()) << "a dead handle was pointed at something, an unset one was not";
    EXPECT_TRUE(toFirst == nullptr && toSecond == nullptr) << "against a pointer both read as none";
}

TEST(Ref, CanOnlyBePointedAtItsOwnType) {
    // The inner parentheses keep the macro from splitting its argument at the template's comma.
    EXPECT_TRUE((CanReset<Ref<Thing>, Thing>));
    EXPECT_FALSE((CanReset<Ref<Thing>, OtherThing>));
    EXPECT_FALSE((CanReset<RefBase, Object>))
        << "only the field visitors' checked setter sets an untyped handle";
    EXPECT_FALSE((std::is_constructible_v<RefBase, Object*>));
}

TEST(ObjectFind, AnswersOnlyForTheLiveObjectOfAnId) {
    auto thing = std::make_unique<Thing>();
    ObjectId id = thing->Id();
    struct Case {
        const char* what;
        ObjectId id;
    };
    // Two of the ids name the living slot with a generation one too low or too high, so a matching
    // index alone must not be enough.
    const Case cases[] = {
        {"none", ObjectId{}},
        {"slot never handed out", ObjectId{id.index + 1000000, 1}},
        {"older generation of a live slot", ObjectId{id.index, id.generation - 1}},
        {"newer generation of a live slot", ObjectId{id.index, id.generation + 1}},
        {"slot 0 with a generation", ObjectId{0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Object::Find(c.id), nullptr) << c.what;
    // Shows that the object was alive throughout, so the misses above were due to the ids.
    EXPECT_EQ(Object::Find(id), thing.get());
}

TEST(ObjectFind, CountsLiveObjects) {
    // Counted relative to the start, since other objects may be alive already.
    size_t before = Object::LiveCount();
    {
        Thing a;
        Thing b;
        EXPECT_EQ(Object::LiveCount(), before + 2);
    }
    EXPECT_EQ(Object::LiveCount(), before);
}

}  // namespace
}  // namespace Engine
