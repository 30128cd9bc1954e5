// Object, list, array-wrapper and element-data pools: last in first out, one pooling per element,
// refusal of what the pool did not make, and ownership of what it made.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "assets/pools/array_pool.h"
#include "assets/pools/building_data_pool.h"
#include "assets/pools/list_pool.h"
#include "assets/pools/object_pool_base.h"
#include "assets/pools/pool_log.h"
#include "platform/base/debug_log.h"

namespace {

using namespace GameMap::Core;

// Counts its own destruction, so tests see what the pool frees.
struct Item {
    Item() = default;
    // The counter is borrowed and must outlive the item; without one, destruction goes uncounted.
    explicit Item(int* destroyed) : destroyedCount(destroyed) {}
    ~Item() {
        if (destroyedCount) ++*destroyedCount;
    }
    int* destroyedCount = nullptr;
    int gets = 0;
    int releases = 0;
};

class ObjectPoolTest : public ::testing::Test {
protected:
    // Declared before the pool: members are destroyed in reverse order, so the counter still
    // exists when the pool's destructor frees its items and they increment it.
    int destroyed = 0;
    CustomObjectPool<Item> pool{[](Item& i) { ++i.gets; },
                                [this] { return std::make_unique<Item>(&destroyed); },
                                [](Item& i) { ++i.releases; }};
};

TEST_F(ObjectPoolTest, TheElementReleasedLastIsHandedOutFirst) {
    Item* a = pool.Get();
    Item* b = pool.Get();
    Item* c = pool.Get();
    EXPECT_EQ(pool.countAll(), 3);
    pool.Release(a);
    pool.Release(b);
    pool.Release(c);
    EXPECT_EQ(pool.countInactive(), 3);
    EXPECT_EQ(pool.countActive(), 0);
    EXPECT_EQ(pool.Get(), c);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    // The get action runs for a newly made element as well as for a reused one, hence 2 after one
    // reuse.
    EXPECT_EQ(a->gets, 2);
    EXPECT_EQ(a->releases, 1);
    EXPECT_EQ(pool.countAll(), 3);
}

TEST_F(ObjectPoolTest, ASecondReleaseAndNullChangeNothingSilently) {
    engine::LogCapture log;
    Item* a = pool.Get();
    pool.Release(a);
    pool.Release(a);
    pool.Release(nullptr);
    EXPECT_EQ(a->releases, 1);
    EXPECT_EQ(pool.countInactive(), 1);
    EXPECT_EQ(pool.countActive(), 0);
    // The first Get empties the pool and the second has to make a new item. Had the double release
    // stored a twice, both would return a.
    EXPECT_EQ(pool.Get(), a);
    EXPECT_NE(pool.Get(), a);
    EXPECT_EQ(log.Count(), 0u);
}

// Covers two kinds of stranger: an element of another pool and one on the stack. Each is reported
// once, gets no release action and leaves the counts alone, and its real owner still counts it as
// out.
TEST_F(ObjectPoolTest, AnElementThePoolDidNotMakeIsRefusedAndReported) {
    engine::LogCapture log;
    ObjectPool<Item> other;
    Item* theirs = other.Get();
    Item onTheStack;
    Item* mine = pool.Get();
    pool.Release(theirs);
    pool.Release(&onTheStack);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, detail::kForeignReleaseText), 2u);
    EXPECT_EQ(pool.countAll(), 1);
    EXPECT_EQ(pool.countActive(), 1);
    EXPECT_EQ(pool.countInactive(), 0);
    EXPECT_EQ(theirs->releases, 0);
    EXPECT_EQ(other.countActive(), 1);
    EXPECT_NE(pool.Get(), theirs);
    pool.Release(mine);
}

TEST_F(ObjectPoolTest, AReleaseFromInsideTheReleaseActionPoolsOnce) {
    engine::LogCapture log;
    ObjectPool<Item>* self = nullptr;
    // The action runs only on Release, so self can be set after construction. The check for 1
    // stops endless recursion if the nested Release runs the action again.
    ObjectPool<Item> reentrant({}, [&](Item& i) {
        if (++i.releases == 1) self->Release(&i);
    });
    self = &reentrant;
    Item* a = reentrant.Get();
    reentrant.Release(a);
    EXPECT_EQ(reentrant.countInactive(), 1);
    // The nested and the outer call together store the item once and log one error, unlike a plain
    // second release, which is silent.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, detail::kReleasedTwiceText), 1u);
    EXPECT_EQ(reentrant.Get(), a);
    EXPECT_NE(reentrant.Get(), a);
}

TEST_F(ObjectPoolTest, ClearFreesThePooledAndNothingGoesOutTwice) {
    Item* a = pool.Get();
    Item* b = pool.Get();
    pool.Release(a);
    // From here a dangles and must not be read, so only the counter tells of its end. b is out and
    // survives, which brings countAll from 2 down to 1.
    pool.Clear();
    EXPECT_EQ(destroyed, 1);  // a
    EXPECT_EQ(pool.countInactive(), 0);
    EXPECT_EQ(pool.countAll(), 1);
    EXPECT_EQ(pool.countActive(), 1);

    // An element that was out during Clear still belongs to the pool, so its release is accepted,
    // and the repeat is ignored as usual.
    pool.Release(b);
    pool.Release(b);
    EXPECT_EQ(b->releases, 1);
    EXPECT_EQ(pool.Get(), b);
    Item* fresh = pool.Get();
    EXPECT_NE(fresh, b);
    EXPECT_EQ(pool.countAll(), 2);
}

TEST(ObjectPoolOwnership, ThePoolFreesEveryElementItMadeOutOrPooled) {
    int destroyed = 0;
    {
        CustomObjectPool<Item> pool({}, [&] { return std::make_unique<Item>(&destroyed); }, {});
        // One element stays out while another is made and pooled; leaving the scope destroys both.
        pool.Get();
        pool.Release(pool.Get());
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 2);
}

// A null from the generator throws and is not counted, so countAll stays at 0.
TEST(ObjectPoolOwnership, AGeneratorThatMakesNothingIsAnError) {
    CustomObjectPool<Item> pool({}, [] { return std::unique_ptr<Item>(); }, {});
    EXPECT_THROW(pool.Get(), PoolException);
    EXPECT_EQ(pool.countAll(), 0);
}

TEST(ListPool, AListComesBackEmptyWithItsCapacity) {
    std::vector<int>* list = ListPool<int>::Get();
    EXPECT_TRUE(list->empty());
    list->assign({1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Read before the release to show that emptying the list keeps its storage for the next user.
    const auto capacity = list->capacity();
    ListPool<int>::Release(list);
    EXPECT_TRUE(list->empty());  // emptied on release, not on get
    std::vector<int>* again = ListPool<int>::Get();
    EXPECT_EQ(again, list);
    EXPECT_EQ(again->capacity(), capacity);
    ListPool<int>::Release(again);
}

TEST(ArrayPool, ARecycledWrapperIsRefilledWithOneValue) {
    ArrayElement<std::shared_ptr<int>>* plain = ArrayPool<std::shared_ptr<int>>::Get();
    EXPECT_EQ(plain->ArrayData(), nullptr);  // no array until the caller sets one
    plain->SetArrayData(
        std::vector<std::shared_ptr<int>>{std::make_shared<int>(1), std::make_shared<int>(2)});
    ArrayPool<std::shared_ptr<int>>::Release(plain);
    // The wrapper can still be read after its release because the pool owns it and keeps it alive.
    // Without a recycle value, the handles are reset to null.
    for (const auto& slot : *plain->ArrayData())
        EXPECT_EQ(slot, nullptr);

    int calls = 0;
    ArrayElement<std::shared_ptr<int>>* filled = ArrayPool<std::shared_ptr<int>>::Get();
    EXPECT_EQ(filled, plain);  // the same wrapper, its array kept
    filled->SetRecycleValue([&] {
        ++calls;
        return std::make_shared<int>(9);
    });
    ArrayPool<std::shared_ptr<int>>::Release(filled);
    EXPECT_EQ(calls, 1);  // once per release, not once per slot
    const auto& slots = *filled->ArrayData();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(*slots[0], 9);
    EXPECT_EQ(slots[0], slots[1]);  // one object in every slot

    ArrayElement<std::shared_ptr<int>>* bare = ArrayPool<std::shared_ptr<int>>::Get();
    // Takes the array away from the wrapper, so the release has no slots to refill.
    bare->SetArrayData(std::nullopt);
    ArrayPool<std::shared_ptr<int>>::Release(bare);  // no array: RecycleValue is not asked
    EXPECT_EQ(calls, 1);
}

TEST(ArrayPool, WithoutRecycleValueNumbersGoBackToZero) {
    ArrayElement<float>* wrapper = ArrayPool<float>::Get();
    wrapper->SetArrayData(std::vector<float>{1.5f, -2.0f, 3.25f});
    ArrayPool<float>::Release(wrapper);
    // The length is kept; only the values are reset.
    EXPECT_EQ(*wrapper->ArrayData(), (std::vector<float>{0.0f, 0.0f, 0.0f}));
}

// Counts resets, so a test can tell a recycled element from a new one.
struct CityData : ISceneElementRecycle {
    void SceneRecycle() override { ++recycled; }
    int recycled = 0;
};

TEST(BuildingDataPool, AReusedElementHasBeenResetANewOneHasNot) {
    using Pool = GameMap::Things::BuildingDataPool<CityData>;
    CityData* first = Pool::Get();
    EXPECT_EQ(first->recycled, 0);
    Pool::Release(first);
    CityData* reused = Pool::Get();
    EXPECT_EQ(reused, first);
    EXPECT_EQ(reused->recycled, 1);
    // The reused element is still out, so the pool has to make another, and its count is 0 because
    // nothing has recycled it yet.
    CityData* fresh = Pool::Get();
    EXPECT_EQ(fresh->recycled, 0);
    // The pool is shared through static calls, so both elements are handed back at the end.
    Pool::Release(reused);
    Pool::Release(fresh);
}

}  // namespace
