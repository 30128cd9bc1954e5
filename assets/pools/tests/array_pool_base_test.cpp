// Arrays pooled by exact length: the same behaviour for every element type, then what each shared
// pool does to an array that comes back.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "assets/pools/array_pool_base.h"
#include "assets/pools/game_array_tool.h"
#include "assets/pools/int_array_pool.h"
#include "assets/pools/object_array_pool.h"
#include "assets/pools/pool_log.h"
#include "assets/pools/value_type_array_pool.h"
#include "assets/pools/vector2_array_pool.h"
#include "assets/pools/vector3_array_pool.h"
#include "platform/base/debug_log.h"

namespace {

using namespace GameMap::Core;

struct Thing {
    int id = 0;
};

// A custom pool of each element type, counting its release actions.
template <class T>
struct Counted {
    using Element = T;
    // Declared before the pool, whose release action counts through a captured this. The pool
    // cannot be copied, so neither can this struct, and the captured address stays good.
    int releases = 0;
    CustomArrayPool<T> pool{{}, {}, [this](FixedArray<T>&) { ++releases; }};
};

template <class P>
class ArrayPoolBaseTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so buckets and the release count start empty every
    // time.
    P counted;
    ArrayPoolBase<typename P::Element>& pool = counted.pool;
};

using ElementTypes = ::testing::Types<Counted<std::int32_t>, Counted<float>, Counted<engine::Vector2>,
                                      Counted<engine::Vector3>, Counted<Thing*>>;
TYPED_TEST_SUITE(ArrayPoolBaseTest, ElementTypes);

// Both arrays are out at once, so the second Get finds an empty stack and makes another. Releasing
// one moves the counts from 2 active, 0 inactive to 1 and 1, since active is all minus inactive.
TYPED_TEST(ArrayPoolBaseTest, EachGetWithoutAReleaseMakesAnArrayOfTheExactLength) {
    auto* a = this->pool.Get(5);
    auto* b = this->pool.Get(5);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Length(), 5);
    EXPECT_EQ(b->Length(), 5);
    const auto* bucket = this->pool.Bucket(5);
    ASSERT_TRUE(bucket);
    EXPECT_EQ(bucket->countAll(), 2);
    EXPECT_EQ(bucket->countActive(), 2);
    EXPECT_EQ(bucket->countInactive(), 0);
    this->pool.Release(a);
    EXPECT_EQ(bucket->countActive(), 1);
    EXPECT_EQ(bucket->countInactive(), 1);
    // Looking up a bucket does not make one; only Get does.
    EXPECT_EQ(this->pool.Bucket(4), nullptr);
}

// Each bucket is its own stack. Releasing first and then second leaves second on top, so the next
// two Gets of 5 return second, then first, and a third has to make a new array.
TYPED_TEST(ArrayPoolBaseTest, AnArrayComesBackOnlyForItsLengthLastReleasedFirst) {
    auto* first = this->pool.Get(5);
    auto* second = this->pool.Get(5);
    auto* three = this->pool.Get(3);
    auto* none = this->pool.Get(0);
    EXPECT_EQ(none->Length(), 0);
    this->pool.Release(first);
    this->pool.Release(second);
    this->pool.Release(three);
    this->pool.Release(none);

    // Arrays of 5 are waiting, but a longer array is not lent for a shorter length: this opens a
    // bucket for 4.
    auto* four = this->pool.Get(4);
    EXPECT_NE(four, first);
    EXPECT_NE(four, second);
    EXPECT_EQ(this->pool.Get(0), none);  // a zero length like any other
    EXPECT_EQ(this->pool.Get(3), three);
    EXPECT_EQ(this->pool.Get(5), second);
    EXPECT_EQ(this->pool.Get(5), first);
    auto* fresh = this->pool.Get(5);
    EXPECT_NE(fresh, first);
    EXPECT_NE(fresh, second);
    // first, second and fresh; reused arrays are not counted again.
    EXPECT_EQ(this->pool.Bucket(5)->countAll(), 3);
    // One per release above: first, second, three and none. Get does not run the release action.
    EXPECT_EQ(this->counted.releases, 4);
}

// The second release stops at the pooled flag, before the action and without a log entry. Null
// returns even earlier.
TYPED_TEST(ArrayPoolBaseTest, ASecondReleasePoolsOnceAndRunsTheActionOnce) {
    engine::LogCapture log;
    auto* a = this->pool.Get(2);
    this->pool.Release(a);
    this->pool.Release(a);
    this->pool.Release(nullptr);
    EXPECT_EQ(this->counted.releases, 1);
    EXPECT_EQ(this->pool.Bucket(2)->countInactive(), 1);
    EXPECT_EQ(this->pool.Get(2), a);
    // The first Get emptied the stack, so this one makes a new array. Had the double release
    // pushed twice, two callers would now share one array.
    EXPECT_NE(this->pool.Get(2), a);  // it was on the stack once
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Release checks in two steps: the array's length selects a bucket, then that bucket looks the
// address up among the elements it made. Each foreign array here fails at a different step, and
// both are reported.
TYPED_TEST(ArrayPoolBaseTest, AnArrayThePoolDidNotMakeIsRefused) {
    engine::LogCapture log;
    CustomArrayPool<typename TypeParam::Element> other({}, {}, {});
    auto* theirs = other.Get(5);
    auto* stranger = other.Get(7);
    // Opens this pool's bucket for 5, without which the release of theirs would already stop at
    // the missing bucket.
    auto* mine = this->pool.Get(5);

    this->pool.Release(theirs);    // a bucket of that length, which did not make it
    this->pool.Release(stranger);  // no bucket of that length at all
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, detail::kForeignReleaseText), 2u);
    EXPECT_EQ(this->counted.releases, 0);
    EXPECT_EQ(this->pool.Bucket(5)->countInactive(), 0);
    // The refused release left no empty bucket behind.
    EXPECT_EQ(this->pool.Bucket(7), nullptr);
    EXPECT_NE(this->pool.Get(5), theirs);
    EXPECT_EQ(other.Bucket(5)->countActive(), 1);  // still the other pool's, out
    // The pool's own array is still accepted after the refusals, and only now does the action run.
    this->pool.Release(mine);
    EXPECT_EQ(this->counted.releases, 1);
}

// The bucket's constructor throws while the map is adding it, so no entry for -1 remains.
TEST(ArrayPoolBase, ANegativeLengthIsRefused) {
    IntArrayPool pool;
    EXPECT_THROW(pool.Get(-1), PoolException);
    EXPECT_EQ(pool.Bucket(-1), nullptr);
}

// The 7 in slot 0 shows that the generator made the array. The on-get action runs for a new array
// and for a reused one, hence two gets.
TEST(ArrayPoolBase, TheGeneratorAndTheGetActionRunAsGiven) {
    int gets = 0;
    CustomArrayPool<int> pool([&](FixedArray<int>&) { ++gets; },
                              [] {
                                  // The generator is not told the length asked for, so its 2 must
                                  // match the Get(2) below. Release goes by the array's real
                                  // length: one of 3 would be looked up under 3 and refused.
                                  auto made = std::make_unique<FixedArray<int>>(2);
                                  (*made)[0] = 7;
                                  return made;
                              },
                              {});
    auto* a = pool.Get(2);
    EXPECT_EQ((*a)[0], 7);
    pool.Release(a);
    EXPECT_EQ(pool.Get(2), a);
    EXPECT_EQ(gets, 2);
}

// What a shared or ready-made pool leaves in an array that comes back to it.
template <class T>
void ExpectSlotsReset(FixedArray<T>* (*get)(std::int32_t), void (*release)(FixedArray<T>*), T filled) {
    FixedArray<T>* a = get(3);
    for (T& slot : *a)
        slot = filled;
    release(a);
    // Getting the same array back is essential: a new one would have default slots anyway and
    // prove nothing about the reset.
    ASSERT_EQ(get(3), a);
    for (const T& slot : *a)
        EXPECT_EQ(slot, T{});
    // These pools last for the whole process, so the array is handed back rather than left out.
    release(a);
}

// For pools whose Get and Release are members of an instance. The pool dies at the end of the call
// and frees its array, so no last release is needed.
template <class Pool, class T>
void ExpectInstanceSlotsReset(T filled) {
    Pool pool;
    FixedArray<T>* a = pool.Get(3);
    for (T& slot : *a)
        slot = filled;
    pool.Release(a);
    ASSERT_EQ(pool.Get(3), a);
    for (const T& slot : *a)
        EXPECT_EQ(slot, T{});
}

TEST(ArrayPoolBase, ArraysComeBackAtTheirDefaults) {
    Thing thing;
    {
        // The checks sit in shared helpers, so the trace tells which pool a failure belongs to; it
        // ends with its block.
        SCOPED_TRACE("ValueTypeArrayPool<int32>");
        ExpectSlotsReset<std::int32_t>(&ValueTypeArrayPool<std::int32_t>::Get,
                                       &ValueTypeArrayPool<std::int32_t>::Release, 42);
    }
    {
        SCOPED_TRACE("ValueTypeArrayPool<float>");
        ExpectSlotsReset<float>(&ValueTypeArrayPool<float>::Get, &ValueTypeArrayPool<float>::Release, 1.5f);
    }
    {
        SCOPED_TRACE("ValueTypeArrayPool<Vector2>");
        ExpectSlotsReset<engine::Vector2>(&ValueTypeArrayPool<engine::Vector2>::Get,
                                          &ValueTypeArrayPool<engine::Vector2>::Release, {1.0f, 2.0f});
    }
    {
        SCOPED_TRACE("ValueTypeArrayPool<Vector3>");
        ExpectSlotsReset<engine::Vector3>(&ValueTypeArrayPool<engine::Vector3>::Get,
                                          &ValueTypeArrayPool<engine::Vector3>::Release, {1.0f, 2.0f, 3.0f});
    }
    {
        SCOPED_TRACE("ValueTypeArrayPool<Thing*>");
        ExpectSlotsReset<Thing*>(&ValueTypeArrayPool<Thing*>::Get, &ValueTypeArrayPool<Thing*>::Release,
                                 &thing);
    }
    {
        SCOPED_TRACE("GameArrayTool<shared_ptr<Thing>>");
        using Tool = GameArrayTool<std::shared_ptr<Thing>>;
        // Here the reset also drops ownership: a slot left filled would keep its Thing alive while
        // the array waits in the pool.
        ExpectSlotsReset<std::shared_ptr<Thing>>(&Tool::Get, &Tool::Release, std::make_shared<Thing>());
    }
    {
        SCOPED_TRACE("IntArrayPool");
        ExpectInstanceSlotsReset<IntArrayPool, std::int32_t>(-3);
    }
    {
        SCOPED_TRACE("Vector2ArrayPool");
        ExpectInstanceSlotsReset<Vector2ArrayPool, engine::Vector2>({4.0f, 5.0f});
    }
    {
        SCOPED_TRACE("Vector3ArrayPool");
        ExpectInstanceSlotsReset<Vector3ArrayPool, engine::Vector3>({4.0f, 5.0f, 6.0f});
    }
}

// The array stays owned by one even while pooled there, so two has to make its own.
TEST(ArrayPoolBase, ReadyMadePoolsAreEachTheirOwn) {
    IntArrayPool one;
    IntArrayPool two;
    auto* a = one.Get(4);
    one.Release(a);
    EXPECT_NE(two.Get(4), a);
    EXPECT_EQ(one.Get(4), a);
}

struct Recyclable : IGameObjectRecycle {
    void Recycle() override { ++recycles; }
    int recycles = 0;
};

TEST(ObjectArrayPool, EachElementIsRecycledOnceAndKept) {
    using Pool = ObjectArrayPool<Recyclable*>;
    Recyclable first;
    Recyclable last;
    // A new array starts with null slots, which is why slot 1 can be left alone; the release
    // action skips it.
    FixedArray<Recyclable*>* a = Pool::Get(3);
    (*a)[0] = &first;
    (*a)[2] = &last;  // slot 1 stays empty
    Pool::Release(a);
    Pool::Release(a);  // pooled already: nothing recycled again
    EXPECT_EQ(first.recycles, 1);
    EXPECT_EQ(last.recycles, 1);
    // Unlike the resetting pools, this one leaves the slots as they were, so the same objects are
    // found again.
    ASSERT_EQ(Pool::Get(3), a);
    EXPECT_EQ((*a)[0], &first);
    EXPECT_EQ((*a)[1], nullptr);
    EXPECT_EQ((*a)[2], &last);
    (*a)[0] = (*a)[2] = nullptr;
    // The slots are emptied first because the shared pool outlives the local objects. Left in
    // place, their pointers would dangle, and a later release of this array would call Recycle
    // through them.
    Pool::Release(a);
}

}  // namespace
