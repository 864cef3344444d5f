/*
 * Checks Shuffle, Random and the helpers that clear or list an object's children. Shuffle returns
 * a sequence that draws while it is enumerated, from a generator passed in or from a private one
 * seeded by the clock, whereas Random draws from the shared engine generator. The shuffle tests
 * put in a scripted generator for exact orders and a seeded one for repeatable runs. The child
 * helpers run on a real scene, because Clear leaves removal to the end of the frame there.
 */
#include "base/extensions/Extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/VirtualClock.h"
#include "engine/loop/EngineContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace BaseModule::Extensions {
namespace {

using Sequence = std::vector<std::string>;

/// Always draws the lowest or the highest allowed value, and records what it was asked.
struct FixedGenerator {
    bool highest = false;
    std::vector<std::pair<int32_t, int32_t>> asked;

    // The upper bound is exclusive, as the shuffle expects, so the highest allowed draw is b − 1.
    int32_t Range(int32_t a, int32_t b) {
        asked.emplace_back(a, b);
        return highest ? b - 1 : a;
    }
};

// Checked at compile time, so that a shuffled sequence keeps working in range-based loops and with
// the standard ranges.
static_assert(std::input_iterator<ShuffledSequence<std::string>::Iterator>);
static_assert(std::ranges::input_range<ShuffledSequence<std::string>>);

TEST(ExtensionsShuffleTest, FixedDrawsGiveKnownOrders) {
    struct Case {
        Sequence source;
        bool highest;
        Sequence expected;
    };
    // Lowest draws keep the source order. With highest draws on a, b, c, the first step takes c
    // and puts a in its place, the second finds a at the end and puts b there, and the last takes
    // b, giving c, a, b.
    const Case cases[] = {
        {{}, false, {}},
        {{}, true, {}},
        {{"a"}, false, {"a"}},
        {{"a"}, true, {"a"}},
        {{"a", "b", "c"}, false, {"a", "b", "c"}},
        {{"a", "b", "c"}, true, {"c", "a", "b"}},
        {{"a", "b", "c", "d"}, true, {"d", "a", "b", "c"}},
        {{"a", "a", "b"}, true, {"b", "a", "a"}},
    };
    for (const Case& c : cases) {
        auto rng = std::make_shared<FixedGenerator>(FixedGenerator{c.highest, {}});
        EXPECT_EQ(Extensions::Shuffle(c.source, rng).ToVector(), c.expected)
            << c.source.size() << " elements, highest " << c.highest;
    }
}

TEST(ExtensionsShuffleTest, EveryStepDrawsFromItsPositionToTheEnd) {
    auto rng = std::make_shared<FixedGenerator>();
    Extensions::Shuffle(Sequence{"a", "b", "c"}, rng).ToVector();
    // The last step still draws, although {2, 3} leaves one choice. Dropping that draw would shift
    // what a shared generator gives next.
    EXPECT_EQ(rng->asked, (std::vector<std::pair<int32_t, int32_t>>{{0, 3}, {1, 3}, {2, 3}}));
}

TEST(ExtensionsShuffleTest, IsAPermutationOfTheSource) {
    // The repeated 1s and 5s would show up an element that was lost or given twice.
    const std::vector<int> source = {5, 1, 1, 4, 9, 2, 6, 5, 3, 5};
    std::vector<int> sorted = source;
    std::sort(sorted.begin(), sorted.end());
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        std::vector<int> shuffled =
            Extensions::Shuffle(source, std::make_shared<Engine::RandomGenerator>(seed)).ToVector();
        std::sort(shuffled.begin(), shuffled.end());
        EXPECT_EQ(shuffled, sorted) << "seed " << seed;
    }
}

TEST(ExtensionsShuffleTest, DrawsNothingUntilEnumeratedAndStartsAgainOnEachEnumeration) {
    auto rng = std::make_shared<FixedGenerator>();
    Sequence source = {"a", "b", "c"};
    auto shuffled = Extensions::Shuffle(source, rng);
    // Creating the sequence must not touch the generator; the draws belong to the enumeration.
    EXPECT_TRUE(rng->asked.empty());

    source.clear();  // the sequence keeps its own copy
    Sequence first;
    for (const std::string& element : shuffled)
        first.push_back(element);
    Sequence second = shuffled.ToVector();
    EXPECT_EQ(first, (Sequence{"a", "b", "c"}));
    EXPECT_EQ(second, first);
    // Six draws for two runs over three elements: the second run starts again at position 0
    // instead of replaying the first.
    EXPECT_EQ(rng->asked,
              (std::vector<std::pair<int32_t, int32_t>>{{0, 3}, {1, 3}, {2, 3}, {0, 3}, {1, 3}, {2, 3}}));
}

TEST(ExtensionsShuffleTest, TwoEnumerationsWithARealGeneratorGiveTwoOrders) {
    const std::vector<int> source = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    auto shuffled = Extensions::Shuffle(source, std::make_shared<Engine::RandomGenerator>(2024));
    // Both runs use the same generator, which has moved on by the second. The fixed seed makes
    // this outcome repeatable.
    EXPECT_NE(shuffled.ToVector(), shuffled.ToVector());
}

TEST(ExtensionsShuffleTest, AMissingGeneratorFailsAtTheCall) {
    try {
        // The result is not enumerated, so the exception has to come from the call itself and not
        // from the first draw.
        Extensions::Shuffle(Sequence{"a"}, std::shared_ptr<Engine::RandomGenerator>());
        FAIL() << "expected std::invalid_argument";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "rng");
    }
}

// Puts a virtual clock into the engine context, so the tick count moves when a test advances it
// and not with real time.
class ExtensionsTickShuffleTest : public testing::Test {
protected:
    void SetUp() override { Engine::EngineContext::Current().clock = &_clock; }

    Engine::VirtualClock _clock{0.0};
};

TEST_F(ExtensionsTickShuffleTest, APrivateGeneratorIsSeededFromTheTickCount) {
    const std::vector<int> source = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    _clock.AdvanceFrame(12.345);
    uint32_t ticks = static_cast<uint32_t>(_clock.TicksMs());
    // Rebuilds the expected order by hand: the same source with a generator seeded from the same
    // tick count.
    std::vector<int> expected =
        Extensions::Shuffle(source, std::make_shared<Engine::RandomGenerator>(ticks)).ToVector();

    EXPECT_EQ(Extensions::Shuffle(source).ToVector(), expected);
    EXPECT_EQ(Extensions::Shuffle(source).ToVector(), expected) << "same tick, same seed";
    _clock.AdvanceFrame(0.5);
    EXPECT_NE(Extensions::Shuffle(source).ToVector(), expected) << "a later tick seeds another order";
}

TEST_F(ExtensionsTickShuffleTest, ShufflingLeavesTheSharedSequenceAlone) {
    Engine::Random::InitState(31231242);
    // The first number after this seed is noted, and the seed is set again so that the shuffle
    // runs from the same state. Equal numbers at the end mean the shuffle took nothing from the
    // shared generator.
    uint32_t undisturbed = Engine::Random::NextUInt();
    Engine::Random::InitState(31231242);
    Extensions::Shuffle(std::vector<int>{1, 2, 3, 4}).ToVector();
    EXPECT_EQ(Engine::Random::NextUInt(), undisturbed);
}

TEST(ExtensionsRandomTest, PicksWithTheSharedGeneratorSoASeededRunRepeats) {
    const std::array<std::string, 5> names = {"Ann", "Bob", "Cid", "Dee", "Eve"};
    Engine::Random::InitState(31231242);
    std::vector<std::string> picks;
    for (int i = 0; i < 20; ++i)
        picks.push_back(Extensions::Random(names));

    Engine::Random::InitState(31231242);
    // Replays the seed with plain draws: a pick must cost exactly one Range(0, 5), giving an index
    // from 0 to 4, or the two runs drift apart.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(picks[i], names[Engine::Random::Range(0, 5)]) << "pick " << i;
}

TEST(ExtensionsRandomTest, ReachesEveryElement) {
    const std::vector<int> values = {10, 20, 30};
    Engine::Random::InitState(5);
    std::vector<int> seen;
    // 200 draws over three values leave ample room for each to turn up, and the fixed seed keeps
    // the result the same from run to run.
    for (int i = 0; i < 200; ++i)
        seen.push_back(Extensions::Random(values));
    for (int value : values)
        EXPECT_NE(std::find(seen.begin(), seen.end(), value), seen.end()) << value;
}

TEST(ExtensionsRandomTest, ASingleElementIsAlwaysPickedAndAnEmptySequenceIsAnError) {
    EXPECT_EQ(Extensions::Random(std::vector<int>{7}), 7);
    EXPECT_THROW(Extensions::Random(std::vector<int>{}), std::out_of_range);
}

// Has no state of its own; the child tests look it up by type and compare addresses.
class Marker : public Engine::Component {
    ENGINE_COMPONENT(Marker)
};

class ExtensionsChildrenTest : public testing::Test {
protected:
    // Children are made in the order given, which the order checks below rely on.
    Engine::GameObject* AddChildren(std::initializer_list<const char*> names) {
        for (const char* name : names)
            _parent->CreateChild(name);
        return _parent;
    }
    std::vector<std::string> ChildNames() const {
        std::vector<std::string> names;
        for (size_t i = 0; i < _parent->ChildCount(); ++i)
            names.push_back(_parent->Child(i)->Name());
        return names;
    }

    Engine::Scene _scene;
    Engine::GameObject* _parent = _scene.CreateObject("Parent");
};

TEST_F(ExtensionsChildrenTest, ClearRemovesTheOldChildrenAtTheEndOfTheFrameAndKeepsNewOnes) {
    AddChildren({"a", "b", "c"});
    Extensions::Clear(*_parent);
    // Made after Clear but before the flush, so it shows that Clear picks out the children present
    // at the call and not whatever is there when the frame ends.
    _parent->CreateChild("new");
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"a", "b", "c", "new"}))
        << "still there until the frame ends";

    // Carries out the waiting removals, as the end of a frame would.
    _scene.FlushDestroys();
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"new"}));
}

TEST_F(ExtensionsChildrenTest, ClearImmediateRemovesTheChildrenAtOnce) {
    // Three children matter here: stepping forward by index while the list shrinks would remove a
    // and c but leave b.
    AddChildren({"a", "b", "c"});
    _parent->Child(1)->CreateChild("grandchild");
    Extensions::ClearImmediate(*_parent);
    EXPECT_EQ(_parent->ChildCount(), 0u);
}

TEST_F(ExtensionsChildrenTest, ClearOnAnObjectOutsideAnySceneRemovesEveryChild) {
    // Without a scene there is no end of frame to wait for, so the children must be gone when
    // Clear returns.
    Engine::GameObject detached("Template");
    detached.CreateChild("a");
    detached.CreateChild("b");
    Extensions::Clear(detached);
    EXPECT_EQ(detached.ChildCount(), 0u);
}

TEST_F(ExtensionsChildrenTest, GetAllChildrenHasAnEntryForEveryChildInOrder) {
    AddChildren({"a", "b", "c"});
    Marker* first = _parent->Child(0)->AddComponent<Marker>();
    Marker* last = _parent->Child(2)->AddComponent<Marker>();
    _parent->Child(1)->CreateChild("grandchild")->AddComponent<Marker>();  // not a direct child

    // Entries line up with child positions, so the middle child, which has no Marker, gives a null
    // pointer. Callers have to expect nulls.
    EXPECT_EQ(Extensions::GetAllChildren<Marker>(*_parent), (std::vector<Marker*>{first, nullptr, last}));
    // This child carries a Marker itself but has no children, so the object asked about is not
    // counted.
    EXPECT_TRUE(Extensions::GetAllChildren<Marker>(*_parent->Child(0)).empty());
}

}  // namespace
}  // namespace BaseModule::Extensions
