/*
 * Checks a pool of shared handles that moves each object between two public lists, one of waiting
 * objects and one of handed-out objects. The fixture counts creations and destructions, and each
 * Dialog counts its own activations and deactivations, so a test can compare the lists with what
 * the callbacks did. Releases the pool refuses must leave both lists as they were, and the last
 * test uses a pool of its own whose deactivation can be made to throw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/base/argument_exception.h"
#include "foundation/mono/object_pool.h"

namespace {

struct Dialog {
    explicit Dialog(int n) : id(n) {}
    int id;
    int activations = 0;
    int deactivations = 0;
};
using Handle = std::shared_ptr<Dialog>;
using Pool = Rw::Tool::ObjectPool<Handle>;

// A pool of 2 made in advance, maximum 5, counting what its functions did.
class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest()
        : pool(2, 5, Pool::OnCreate::FromCallable([this] { return std::make_shared<Dialog>(++created); }),
               Pool::OnActive::FromCallable([](Handle d) { ++d->activations; }),
               Pool::OnDeactive::FromCallable([](Handle d) { ++d->deactivations; }),
               Pool::OnDestroy::FromCallable([this](Handle) { ++destroyed; })) {}

    // The counters stand before the pool because members are initialised in this order and the
    // pool's constructor already creates two objects; below it, the = 0 would wipe that count.
    int created = 0;
    int destroyed = 0;
    Pool pool;
};

TEST_F(ObjectPoolTest, MadeInAdvanceThenNewOnes) {
    EXPECT_EQ(created, 2);
    EXPECT_EQ(pool.size_max, 5);
    ASSERT_EQ(pool.list_unused.size(), 2u);
    // An object made in advance is deactivated once before it waits, so it starts at 1; one made
    // on demand goes straight out and stays at 0, as the third does below.
    for (const Handle& d : pool.list_unused)
        EXPECT_EQ(d->deactivations, 1);

    const Handle first = pool.Spawn();
    const Handle second = pool.Spawn();
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(second->id, 2);
    EXPECT_EQ(created, 2);
    const Handle third = pool.Spawn();
    EXPECT_EQ(third->id, 3);
    EXPECT_EQ(created, 3);
    EXPECT_EQ(pool.list_used, (std::vector<Handle>{first, second, third}));
    EXPECT_TRUE(pool.list_unused.empty());
    for (const Handle& d : pool.list_used)
        EXPECT_EQ(d->activations, 1);
    EXPECT_EQ(third->deactivations, 0);
    EXPECT_EQ(destroyed, 0);  // kept, never called
}

TEST_F(ObjectPoolTest, RecycledObjectsAreHandedOutAgain) {
    const Handle a = pool.Spawn();
    const Handle b = pool.Spawn();
    pool.Recycle(a);
    // Once when it was made in advance and once for this release.
    EXPECT_EQ(a->deactivations, 2);
    EXPECT_EQ(pool.list_used, (std::vector<Handle>{b}));
    EXPECT_EQ(pool.list_unused, (std::vector<Handle>{a}));
    EXPECT_EQ(pool.Spawn(), a);
    EXPECT_EQ(a->activations, 2);
    EXPECT_EQ(created, 2);
}

// Releasing twice, or releasing a stranger, is refused and changes nothing, so no object can be
// handed out to two callers.
TEST_F(ObjectPoolTest, DoubleAndForeignReleasesAreRefused) {
    const Handle a = pool.Spawn();
    pool.Recycle(a);
    const auto unusedBefore = pool.list_unused;
    const auto usedBefore = pool.list_used;

    struct Case {
        const char* name;
        Handle handle;
        const char* message;
    };
    const Case cases[] = {
        {"released twice", a, "already back in the pool"},
        {"made in advance, never handed out", pool.list_unused.front(), "already back in the pool"},
        {"never from this pool", std::make_shared<Dialog>(99), "not handed out by this pool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            pool.Recycle(c.handle);
            ADD_FAILURE() << "release accepted";
        } catch (const Rw::ArgumentException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(pool.list_unused, unusedBefore);
        EXPECT_EQ(pool.list_used, usedBefore);
    }
    // Still 2 from before the loop: a refused release stops before the deactivate callback.
    EXPECT_EQ(a->deactivations, 2);

    // Two objects wait and the third is new. Had a refused release listed a handle twice, two of
    // these would be the same.
    const Handle x = pool.Spawn();
    const Handle y = pool.Spawn();
    const Handle z = pool.Spawn();
    EXPECT_NE(x, y);
    EXPECT_NE(y, z);
    EXPECT_NE(x, z);
}

// A deactivation that fails leaves the object handed out, so the caller may try again.
TEST(ObjectPool, FailedDeactivationKeepsTheObjectOut) {
    bool failing = false;
    int made = 0;
    Pool pool(0, 1, Pool::OnCreate::FromCallable([&] { return std::make_shared<Dialog>(++made); }),
              Pool::OnActive::FromCallable([](Handle) {}), Pool::OnDeactive::FromCallable([&](Handle) {
                  if (failing) throw std::runtime_error("close failed");
              }),
              Pool::OnDestroy());
    const Handle d = pool.Spawn();
    failing = true;
    // The callback's exception comes out of Recycle with the handle still in the used list, so the
    // second try below is accepted.
    EXPECT_THROW(pool.Recycle(d), std::runtime_error);
    EXPECT_EQ(pool.list_used, (std::vector<Handle>{d}));
    EXPECT_TRUE(pool.list_unused.empty());
    failing = false;
    pool.Recycle(d);
    EXPECT_EQ(pool.list_unused, (std::vector<Handle>{d}));
}

}  // namespace
