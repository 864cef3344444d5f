/*
 * Exercises ObjectsPool, which fills a container of inactive copies for each configured entry and
 * hands them out by id. MakePool builds a live pool from entries; SpawnObject takes the copy at
 * the front of the queue or makes a new one, and ReturnToPool puts a copy at the back. The tests
 * follow copies through that cycle by pointer, by the PoolObject marker and by IdleCount. Others
 * cover bad configuration, copies destroyed while idle, and the single live instance that outlasts
 * a scene change.
 */
#include "base/pool/ObjectsPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/pool/PoolObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputQueue.h"
#include "engine/loop/EngineLoop.h"
#include "engine/scene/Scene.h"
#include "support/ErrorOf.h"

namespace BaseModule::Pool {
namespace {

using Engine::GameObject;
using Engine::Vector3;

/// Something a pooled template can carry, for the typed hand-out.
class Crate : public Engine::Component {
    ENGINE_COMPONENT(Crate)
};

/// A pool component on "Pools" at (10, 0, 0), with two templates: "Crate" (carrying a Crate) and
/// "Bare" (carrying nothing).
class ObjectsPoolTest : public ::testing::Test {
protected:
    // The templates are made outside the scene and owned by the fixture, so a search of the scene
    // or of a container finds copies alone.
    ObjectsPoolTest() {
        crateTemplate = std::make_unique<GameObject>("Crate");
        crateTemplate->AddComponent<Crate>();
        bareTemplate = std::make_unique<GameObject>("Bare");
    }

    /// Creates the pool component with these entries (its creation hook runs here).
    ObjectsPool* MakePool(std::vector<ObjectsPool::Pool> pools, const char* name = "Pools") {
        GameObject* object = scene.CreateObject(name);
        object->GetTransform().SetPosition({10, 0, 0});
        // Adding the component to an inactive object holds back its creation hook until the
        // entries are in place. On an active object the hook would run with an empty list and make
        // no pools.
        object->SetActive(false);
        auto* pool = object->AddComponent<ObjectsPool>();
        pool->Pools = std::move(pools);
        object->SetActive(true);
        return pool;
    }
    ObjectsPool::Pool Entry(int32_t id, int32_t size, const GameObject& prefab) const {
        ObjectsPool::Pool entry;
        entry.id = id;
        entry.size = size;
        // The entry wants a pointer to a non-const object although the fixture passes its
        // templates as const.
        entry.prefab = const_cast<GameObject*>(&prefab);
        return entry;
    }
    ObjectsPool::Pool Crates(int32_t id, int32_t size) const { return Entry(id, size, *crateTemplate); }

    static std::vector<GameObject*> ChildrenOf(const GameObject& parent) {
        std::vector<GameObject*> children;
        for (size_t i = 0; i < parent.ChildCount(); ++i)
            children.push_back(parent.Child(i));
        return children;
    }
    // Dereferences without a check, so it may be used only on an object that carries a PoolObject,
    // such as a copy made by a pool.
    static const PoolObject& Marker(const GameObject& object) { return *object.GetComponent<PoolObject>(); }

    void Frame() { loop.RunFrame(1.0f / 60); }

    Engine::Scene scene;
    Engine::InputQueue input;
    // Takes the scene and the input queue declared above it, so they have to come first.
    Engine::EngineLoop loop{scene, input};
    std::unique_ptr<GameObject> crateTemplate;
    std::unique_ptr<GameObject> bareTemplate;
};

TEST_F(ObjectsPoolTest, CreationFillsAContainerPerPoolWithInactiveMarkedCopies) {
    ObjectsPool* pool = MakePool({Crates(3, 2), Crates(7, 0)});
    EXPECT_EQ(ObjectsPool::Instance(), pool);
    GameObject* container = pool->Owner().Find("3 pool");
    ASSERT_NE(container, nullptr);
    // The pool's object stands at x = 10, so a container placed at its parent's position instead
    // of the world origin would show up here.
    EXPECT_EQ(container->GetTransform().Position(), (Vector3{0, 0, 0})) << "made at the world origin";
    std::vector<GameObject*> copies = ChildrenOf(*container);
    ASSERT_EQ(copies.size(), 2u);
    for (GameObject* copy : copies) {
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(Marker(*copy).poolId, 3);
        EXPECT_TRUE(Marker(*copy).inPool);
        EXPECT_NE(copy->GetComponent<Crate>(), nullptr) << "a copy of the template";
    }
    EXPECT_EQ(pool->IdleCount(3), 2u);
    ASSERT_NE(pool->Owner().Find("7 pool"), nullptr) << "an empty pool still has its container";
    EXPECT_EQ(pool->Owner().Find("7 pool")->ChildCount(), 0u);
}

TEST_F(ObjectsPoolTest, SpawnHandsOutTheInitialCopiesInCreationOrderThenMakesOneMore) {
    ObjectsPool* pool = MakePool({Crates(3, 2)});
    GameObject* container = pool->Owner().Find("3 pool");
    // Taken before the first spawn: these are the copies made at creation, in order, and growth
    // would add to the list.
    std::vector<GameObject*> initial = ChildrenOf(*container);

    // Each spawn gets its own position, and the first a turn of 90 degrees about z, so the checks
    // below show that the placement was applied to the copy handed out.
    GameObject* first = pool->SpawnObject(3, {1, 2, 3}, {0, 0, 90});
    GameObject* second = pool->SpawnObject(3, {4, 5, 6}, {});
    GameObject* third = pool->SpawnObject(3, {7, 8, 9}, {});
    EXPECT_EQ(first, initial[0]);
    EXPECT_EQ(second, initial[1]);
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(container->ChildCount(), 3u) << "the pool grew by exactly one copy, under its container";
    EXPECT_EQ(third->Parent(), container) << "objects in use stay under their container";

    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_FALSE(Marker(*first).inPool);
    Vector3 position = first->GetTransform().Position();
    EXPECT_NEAR(position.x, 1, 1e-4f);
    EXPECT_NEAR(position.y, 2, 1e-4f);
    EXPECT_NEAR(position.z, 3, 1e-4f);
    EXPECT_NEAR(first->GetTransform().Rotation().EulerAngles().z, 90, 1e-3f);
    EXPECT_EQ(pool->IdleCount(3), 0u);
}

// The pool is a queue, not a stack. With copies a, b, c, taking and returning a leaves b, c, a.
// The next two spawns take b and c and leave a; returning c gives a, c, and they come out in that
// order.
TEST_F(ObjectsPoolTest, AReturnedObjectComesOutAgainOnlyAfterEveryObjectIdleBeforeIt) {
    ObjectsPool* pool = MakePool({Crates(3, 3)});
    std::vector<GameObject*> idle = ChildrenOf(*pool->Owner().Find("3 pool"));
    GameObject* a = pool->SpawnObject(3, {}, {});
    ASSERT_EQ(a, idle[0]);
    pool->ReturnToPool(a);  // queue: b, c, a
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_TRUE(Marker(*a).inPool);
    EXPECT_EQ(pool->SpawnObject(3, {}, {}), idle[1]);
    GameObject* c = pool->SpawnObject(3, {}, {});
    EXPECT_EQ(c, idle[2]);
    pool->ReturnToPool(c);  // queue: a, c
    EXPECT_EQ(pool->SpawnObject(3, {}, {}), a);
    EXPECT_EQ(pool->SpawnObject(3, {}, {}), c);
    EXPECT_EQ(pool->Owner().Find("3 pool")->ChildCount(), 3u) << "no growth while something was idle";
}

TEST_F(ObjectsPoolTest, ReturningPutsTheObjectBackUnderItsContainerKeepingItsWorldPosition) {
    ObjectsPool* pool = MakePool({Crates(3, 1)});
    GameObject* crate = pool->SpawnObject(3, {5, 6, 0}, {});
    GameObject* holder = scene.CreateObject("Holder");
    holder->GetTransform().SetPosition({100, 0, 0});
    // The second argument keeps the world position, so under a holder at x = 100 the crate's local
    // x becomes 5 - 100 = -95. A return that kept the local value would put it at -95 under the
    // container, which lies at the origin.
    crate->SetParent(holder, true);
    pool->ReturnToPool(crate);
    EXPECT_EQ(crate->Parent(), pool->Owner().Find("3 pool"));
    EXPECT_NEAR(crate->GetTransform().Position().x, 5, 1e-4f);
    EXPECT_EQ(pool->IdleCount(3), 1u);
}

TEST_F(ObjectsPoolTest, ReturningWhatIsNotInUseWarnsAndChangesNothing) {
    ObjectsPool* pool = MakePool({Crates(3, 2)});
    GameObject* inUse = pool->SpawnObject(3, {}, {});
    // Goes behind the copy that was never taken, so the queue now holds child 1, then child 0, and
    // both count as idle.
    pool->ReturnToPool(inUse);
    GameObject* stranger = scene.CreateObject("Stranger");
    GameObject* idle = pool->Owner().Find("3 pool")->Child(1);
    struct Case {
        const char* what;
        GameObject* object;
        size_t warnings;
    };
    // The stranger carries no marker, while the first two carry one that says they are already in
    // the pool. All three get the same warning; a null pointer is ignored without a line.
    const Case cases[] = {
        {"returned a second time", inUse, 1},
        {"idle from the start", idle, 1},
        {"not made by the pool", stranger, 1},
        {"none", nullptr, 0},
    };
    for (const Case& c : cases) {
        Engine::LogCapture log;
        bool wasActive = c.object && c.object->ActiveSelf();
        GameObject* parent = c.object ? c.object->Parent() : nullptr;
        pool->ReturnToPool(c.object);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Can`t return non PoolObject to pool"), c.warnings)
            << c.what;
        // The total has to equal the warnings, so no other line was logged either.
        EXPECT_EQ(log.Lines().size(), c.warnings) << c.what;
        EXPECT_EQ(pool->IdleCount(3), 2u) << c.what << ": queued once only";
        if (c.object) {
            EXPECT_EQ(c.object->ActiveSelf(), wasActive) << c.what;
            EXPECT_EQ(c.object->Parent(), parent) << c.what;
        }
    }
    // Queued once: the two idle copies come out, then a new one.
    GameObject* first = pool->SpawnObject(3, {}, {});
    GameObject* second = pool->SpawnObject(3, {}, {});
    EXPECT_NE(first, second);
    EXPECT_EQ(pool->Owner().Find("3 pool")->ChildCount(), 2u);
    // The third spawn finds the queue empty and grows the pool. Had a rejected return queued a
    // copy again, that copy would be handed out a second time and the count would stay at 2.
    pool->SpawnObject(3, {}, {});
    EXPECT_EQ(pool->Owner().Find("3 pool")->ChildCount(), 3u);
}

TEST_F(ObjectsPoolTest, APoolOfSizeZeroMakesItsFirstCopyOnTheFirstSpawn) {
    ObjectsPool* pool = MakePool({Crates(4, 0)});
    GameObject* container = pool->Owner().Find("4 pool");
    EXPECT_EQ(container->ChildCount(), 0u);
    // With nothing idle the first spawn has to make the copy, place it under the existing
    // container and mark it with the pool's id.
    GameObject* crate = pool->SpawnObject(4, {}, {});
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->Parent(), container);
    EXPECT_TRUE(crate->ActiveInHierarchy());
    EXPECT_EQ(Marker(*crate).poolId, 4);
}

TEST_F(ObjectsPoolTest, AnUnknownIdIsAnErrorLineAndNone) {
    ObjectsPool* pool = MakePool({Crates(3, 1)});
    Engine::LogCapture log;
    EXPECT_EQ(pool->SpawnObject(99, {}, {}), nullptr);
    // The typed form reports an unknown id just like the plain one, negative ids included.
    EXPECT_EQ(pool->SpawnObject<Crate>(-5, {}, {}), nullptr);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "Problem with spawn object. Pool with type 99 not inited"));
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "Problem with spawn object. Pool with type -5 not inited"));
    EXPECT_EQ(pool->IdleCount(3), 1u);
}

TEST_F(ObjectsPoolTest, ACopyDestroyedWhileIdleIsNoneAndGoneFromTheQueue) {
    ObjectsPool* pool = MakePool({Crates(3, 2), Crates(4, 2)});
    struct Case {
        int32_t id;
        const char* how;
        bool immediately;
    };
    // Each case has its own pool, so the queue one case leaves behind does not affect the other.
    for (Case c :
         {Case{3, "destroyed at once", true}, Case{4, "to be destroyed at the frame's end", false}}) {
        std::vector<GameObject*> idle = ChildrenOf(*pool->Owner().Find(std::to_string(c.id) + " pool"));
        if (c.immediately)
            Engine::DestroyImmediate(idle[0]);
        else
            Engine::Destroy(idle[0]);
        // No frame runs after Destroy, so in the second case the object still exists here, yet it
        // must already count as gone.
        Engine::LogCapture log;
        // The lost copy stood at the front: this spawn uses up its place and gives null without a
        // log line. Callers therefore have to expect null even from a known id with idle copies.
        EXPECT_EQ(pool->SpawnObject(c.id, {}, {}), nullptr) << c.how;
        EXPECT_TRUE(log.Lines().empty()) << c.how;
        EXPECT_EQ(pool->SpawnObject(c.id, {}, {}), idle[1]) << c.how << ": the lost copy left the queue";
        EXPECT_EQ(pool->IdleCount(c.id), 0u) << c.how;
    }
}

TEST_F(ObjectsPoolTest, TheTypedSpawnReturnsTheComponentOrKeepsACopyWithoutOne) {
    ObjectsPool* pool = MakePool({Crates(3, 1), Entry(5, 2, *bareTemplate)});
    Crate* crate = pool->SpawnObject<Crate>(3, {2, 0, 0}, {});
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(crate->Owner().ActiveInHierarchy());
    EXPECT_FALSE(Marker(crate->Owner()).inPool);
    EXPECT_NEAR(crate->Owner().GetTransform().Position().x, 2, 1e-4f);

    // The front copy of a pool of two. With a second copy behind it, taking this one out and
    // queuing it again would change which copy comes next.
    GameObject* kept = pool->Owner().Find("5 pool")->Child(0);
    Engine::LogCapture log;
    // The component is looked for before the copy is taken, so a template without it costs the
    // pool nothing. The caller gets null and no log line.
    EXPECT_EQ(pool->SpawnObject<Crate>(5, {}, {}), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(kept->ActiveSelf()) << "left inactive";
    EXPECT_TRUE(Marker(*kept).inPool);
    EXPECT_EQ(pool->IdleCount(5), 2u) << "and still in the queue";
    EXPECT_EQ(pool->SpawnObject(5, {}, {}), kept) << "first in line, as before";
}

TEST_F(ObjectsPoolTest, TwoEntriesWithOneIdStopTheCreationThere) {
    ObjectsPool* pool = nullptr;
    // The error raised in the creation hook becomes a log line and does not leave MakePool, so
    // pool is set and can be examined afterwards.
    std::vector<std::string> errors = Testing::ErrorLinesOf([&] {
        pool = MakePool({Crates(1, 1), Crates(1, 1), Crates(2, 1)});
    });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Pool with type 1 is set twice in objects pool"), std::string::npos)
        << errors[0];
    // Entries are handled in order: the first fills its pool, the second with id 1 stops the work,
    // and id 2 is not reached. A mistake in one entry thus also costs the pools after it.
    EXPECT_EQ(pool->IdleCount(1), 1u) << "the first entry was filled";
    EXPECT_EQ(pool->Owner().Find("2 pool"), nullptr) << "later entries get no pool";
    Engine::LogCapture log;
    EXPECT_EQ(pool->SpawnObject(2, {}, {}), nullptr);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "Problem with spawn object. Pool with type 2 not inited"));
}

TEST_F(ObjectsPoolTest, AnOversizedOrTemplatelessPoolIsAConfigurationError) {
    struct Case {
        const char* what;
        ObjectsPool::Pool entry;
        const char* message;
    };
    ObjectsPool::Pool noTemplate;
    noTemplate.id = 8;
    noTemplate.size = 1;
    // The limit is 4096, so one more gives the 4097 in the message, the smallest size that is
    // refused.
    const Case cases[] = {
        {"a mistyped size", Crates(6, ObjectsPool::kMaxInitialSize + 1),
         "Pool with type 6 asks for 4097 copies at start; at most 4096"},
        {"no template", noTemplate, "Pool with type 8 has no prefab"},
    };
    for (const Case& c : cases) {
        ObjectsPool* pool = nullptr;
        std::vector<std::string> errors = Testing::ErrorLinesOf([&] { pool = MakePool({c.entry}); });
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        EXPECT_EQ(pool->IdleCount(c.entry.id), 0u) << c.what;
        // Removed at once so that the next round's pool can become the live instance. Left in
        // place, this one would make the next a later pool, which destroys its own object.
        Engine::DestroyImmediate(&pool->Owner());
    }
}

TEST_F(ObjectsPoolTest, TheFirstPoolIsTheLiveOneAndSurvivesASceneChange) {
    ObjectsPool* first = MakePool({Crates(3, 1)});
    GameObject* copy = first->Owner().Find("3 pool")->Child(0);
    ObjectsPool* second = MakePool({Crates(3, 1)}, "LaterPools");
    // A Ref turns false once its object is gone, whereas the raw pointer would dangle after the
    // frame. It has to be taken before Frame, since the later pool's object goes during that
    // frame.
    Engine::Ref<GameObject> secondObject = &second->Owner();
    Frame();
    EXPECT_FALSE(secondObject) << "a later pool destroys its own object";
    EXPECT_EQ(ObjectsPool::Instance(), first);

    Engine::Ref<GameObject> kept = copy;
    scene.CreateObject("Level");
    // Level has to be gone afterwards, which shows that the unload really happened, while the
    // pool's object stays with its container and copies.
    scene.UnloadExceptKept();
    EXPECT_EQ(scene.Find("Level"), nullptr);
    ASSERT_EQ(ObjectsPool::Instance(), first);
    EXPECT_TRUE(kept) << "the idle copies go along with the pool";
    // The same copy comes out, so the queue survived the unload along with the objects.
    EXPECT_EQ(first->SpawnObject(3, {}, {}), copy);
}

}  // namespace
}  // namespace BaseModule::Pool
