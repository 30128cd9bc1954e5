/*
 * Checks the per-class object pools: the order in which waiting objects are handed out, the serial
 * given to each use, what clearing and disposing leave behind, and how the shared list of pools
 * grows. A take gives the object a new serial and calls OnInit; Release calls OnRelease, sets the
 * serial to 0 and queues the object. Item counts those calls in statics, and the ResetPools that
 * each single-threaded test declares first undoes its pools and counts at the end.
 */
#include "assets/class_obj_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/debug_log.h"

namespace {

struct Counts {
    int constructed = 0;
    int inits = 0;
    int releases = 0;
    int disposes = 0;
};

// Each test pools its own class: pools are per class and live as long as the process.
template <int N>
class Item : public Pool::PooledClassObject {
public:
    static inline Counts counts;
    Item() { ++counts.constructed; }
    explicit Item(int v) : value(v) { ++counts.constructed; }
    void OnInit() override {
        ++counts.inits;
        initSeq = usingSeq;
    }
    void OnRelease() override { ++counts.releases; }
    void Dispose() override { ++counts.disposes; }
    int value = 0;
    std::uint32_t initSeq = 0;
};

// Puts the pool of each class a test registered back as it found it, so a repeated run starts
// from nothing.
template <class... T>
struct ResetPools {
    // For each class in turn the pool is reset, its factory removed and its counts zeroed. The
    // counts come last, so whatever Reset itself adds to them is wiped too.
    ~ResetPools() {
        ((Pool::ClassObjPool<T>::Reset(), Pool::ClassObjPool<T>::CreateInstance = nullptr, T::counts = {}),
         ...);
    }
};

// Counts occurrences rather than asking for presence, so a pool listed twice would show as 2.
template <class T>
std::size_t Listed() {
    const auto list = Pool::ClassObjPoolBase::InstanceList();
    return static_cast<std::size_t>(std::count(list.begin(), list.end(), Pool::ClassObjPool<T>::Instance()));
}

TEST(ClassObjPool, APoolRefKnowsItsUseAndItsObjectsEnd) {
    using T = Item<8>;
    const ResetPools<T> reset;
    T* first = Pool::ClassObjPool<T>::Get();
    const Pool::PoolRef<T> kept(first);
    int calls = 0;
    // Bound to the current use of first, so the call before Release runs and the one after it is
    // skipped: calls ends at 1.
    engine::Deferred<void()> later = engine::Owned(Pool::PoolRef<T>(first), [&calls] { ++calls; });
    EXPECT_EQ(kept.Get(), first);
    later();
    first->Release();
    EXPECT_EQ(kept, nullptr) << "given back: that use ended";
    later();
    EXPECT_EQ(calls, 1);
    T* again = Pool::ClassObjPool<T>::Get();
    ASSERT_EQ(again, first) << "the same object handed out for another use";
    EXPECT_EQ(kept, nullptr) << "a recycled object never answers for the old use";
    const Pool::PoolRef<T> second(again);
    EXPECT_EQ(second.Get(), again);
    again->Release();
    Pool::ClassObjPool<T>::Clear();  // the waiting object is freed
    // Both refs now outlive the object they were made from and must still read as null.
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(kept, nullptr);
}

TEST(ClassObjPool, HandsOutFirstInFirstOutWithUseSerials) {
    using T = Item<1>;
    const ResetPools<T> reset;
    EXPECT_EQ(Pool::ClassObjPool<T>::Instance(), nullptr);
    T* a = Pool::ClassObjPool<T>::Get();
    T* b = Pool::ClassObjPool<T>::Get();
    EXPECT_EQ(Listed<T>(), 1u);
    EXPECT_EQ(a->usingSeq, 1u);
    EXPECT_EQ(b->usingSeq, 2u);
    EXPECT_EQ(a->initSeq, 1u) << "OnInit sees the serial";
    EXPECT_EQ(a->holder, Pool::ClassObjPool<T>::Instance());
    EXPECT_TRUE(a->bChkReset);

    a->Release();
    b->Release();
    EXPECT_EQ(a->usingSeq, 0u);
    EXPECT_EQ(a->holder, Pool::ClassObjPool<T>::Instance()) << "kept while waiting";
    EXPECT_EQ(T::counts.releases, 2);

    EXPECT_EQ(Pool::ClassObjPool<T>::Get(), a);
    EXPECT_EQ(Pool::ClassObjPool<T>::Get(), b);
    // Serials count the takes of the pool, not its objects: 1 and 2 went to the first round, then
    // a got 3 and b got 4.
    EXPECT_EQ(b->usingSeq, 4u);
    EXPECT_EQ(T::counts.constructed, 2);
    EXPECT_EQ(T::counts.inits, 4);
    EXPECT_EQ(Listed<T>(), 1u);
}

TEST(ClassObjPool, QueueGrowsPastItsFirstCapacityInOrder) {
    using T = Item<2>;
    const ResetPools<T> reset;
    std::vector<T*> taken;
    for (int i = 0; i < 100; ++i)
        taken.push_back(Pool::ClassObjPool<T>::Get());
    // Interleave takes and returns so the ring wraps before it grows.
    for (int i = 0; i < 10; ++i)
        taken[static_cast<std::size_t>(i)]->Release();
    // The ten returned objects wait as 0 to 9, so five takes give 0 to 4 and leave 5 to 9 at the
    // front.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Pool::ClassObjPool<T>::Get(), taken[static_cast<std::size_t>(i)]);
    for (int i = 10; i < 100; ++i)
        taken[static_cast<std::size_t>(i)]->Release();
    // Now 5 to 9 are followed by 10 to 99, 95 objects in all; a ring that grew without putting its
    // wrapped part back in line would break this order.
    for (int i = 5; i < 100; ++i)
        ASSERT_EQ(Pool::ClassObjPool<T>::Get(), taken[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(T::counts.constructed, 100);
}

TEST(ClassObjPool, FactoryReplacesTheConstructor) {
    using T = Item<3>;
    const ResetPools<T> reset;
    int made = 0;
    Pool::ClassObjPool<T>::CreateInstance = [&made] {
        ++made;
        return std::make_unique<T>(42);
    };
    T* a = Pool::ClassObjPool<T>::Get();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(a->value, 42);
    a->Release();
    EXPECT_EQ(Pool::ClassObjPool<T>::Get(), a);
    EXPECT_EQ(made, 1);
    // The factory refers to the local made, so it is removed while made still exists; reset was
    // declared earlier and is therefore destroyed after made.
    Pool::ClassObjPool<T>::CreateInstance = nullptr;
}

TEST(ClassObjPool, ClearDisposesOnlyTheWaiting) {
    using T = Item<4>;
    const ResetPools<T> reset;
    Pool::ClassObjPool<T>::Clear();  // never pooled: nothing
    EXPECT_EQ(Pool::ClassObjPool<T>::Instance(), nullptr);
    T* used = Pool::ClassObjPool<T>::Get();
    T* w1 = Pool::ClassObjPool<T>::Get();
    T* w2 = Pool::ClassObjPool<T>::Get();
    T* w3 = Pool::ClassObjPool<T>::Get();
    w1->Release();
    w2->Release();
    w3->Release();
    Pool::ClassObjPool<T>::Clear();
    // The three waiting objects are disposed; used is still out, so it stays owned and alive for
    // the Release below.
    EXPECT_EQ(T::counts.disposes, 3);
    EXPECT_EQ(Pool::ClassObjPool<T>::Instance()->WaitingCount(), 0u);
    EXPECT_EQ(Pool::ClassObjPool<T>::Instance()->OwnedCount(), 1u);
    used->Release();  // into the emptied pool
    EXPECT_EQ(Pool::ClassObjPool<T>::Get(), used);
    // Four takes came before Clear, which does not restart the count.
    EXPECT_EQ(used->usingSeq, 5u) << "the count goes on";
}

TEST(ClassObjPool, SecondReleaseIsReportedAndPoolsOnce) {
    using T = Item<5>;
    const ResetPools<T> reset;
    engine::LogCapture log;
    T* a = Pool::ClassObjPool<T>::Get();
    a->Release();
    // The second call must neither run OnRelease nor queue the object again, or two later takes
    // would both return a.
    a->Release();
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "released twice"), 1u);
    EXPECT_EQ(T::counts.releases, 1);
    EXPECT_EQ(Pool::ClassObjPool<T>::Instance()->WaitingCount(), 1u);
    T* first = Pool::ClassObjPool<T>::Get();
    T* second = Pool::ClassObjPool<T>::Get();
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a) << "handed out twice";

    // Built directly, so there is no pool to go back to; Release is expected to log an error
    // instead.
    T loose;  // never from a pool
    loose.Release();
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "no pool handed out"), 1u);
}

TEST(ClassObjPool, DisposeOfAllEmptiesEveryListedPoolAndUnlistsThem) {
    using A = Item<6>;
    using B = Item<7>;
    const ResetPools<A, B> reset;
    A* a = Pool::ClassObjPool<A>::Get();
    B* b = Pool::ClassObjPool<B>::Get();
    a->Release();
    b->Release();
    Pool::ClassObjPoolBase::Dispose();
    EXPECT_EQ(A::counts.disposes, 1);
    EXPECT_EQ(B::counts.disposes, 1);
    EXPECT_TRUE(Pool::ClassObjPoolBase::InstanceList().empty());
    auto* pool = Pool::ClassObjPool<A>::Instance();
    A* again = Pool::ClassObjPool<A>::Get();
    EXPECT_EQ(Pool::ClassObjPool<A>::Instance(), pool) << "the same pool works on";
    // Serial 1 went to the first take, so 2 shows that the count survived Dispose.
    EXPECT_EQ(again->usingSeq, 2u);
    EXPECT_EQ(Listed<A>(), 0u) << "not listed again";
}

// First takes of many classes on two threads at once: the shared list loses none.
template <int... N>
void TakeAll(std::integer_sequence<int, N...>) {
    (Pool::ClassObjPool<Item<N>>::Get(), ...);
}

template <int... N>
void ResetAll(std::integer_sequence<int, N...>) {
    (Pool::ClassObjPool<Item<N>>::Reset(), ...);
}

TEST(ClassObjPool, FirstTakesOnTwoThreadsListEveryPool) {
    // Taken as a baseline, because other pools in the process may already be listed.
    const std::size_t before = Pool::ClassObjPoolBase::InstanceList().size();
    // Each thread takes from ten classes of its own, so the threads meet in the shared list and
    // not in a single pool.
    std::thread worker(
        [] { TakeAll(std::integer_sequence<int, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109>{}); });
    TakeAll(std::integer_sequence<int, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209>{});
    // Joined before the list is read, so the worker's pools are all in: 10 + 10 = 20.
    worker.join();
    EXPECT_EQ(Pool::ClassObjPoolBase::InstanceList().size(), before + 20);
    ResetAll(std::integer_sequence<int, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109>{});
    ResetAll(std::integer_sequence<int, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209>{});
    EXPECT_EQ(Pool::ClassObjPoolBase::InstanceList().size(), before);
}

}  // namespace
