// The pools library against fresh allocation: ObjectPool<T> and ListPool<T> take and release
// against new/delete and a new vector, IntArrayPool against a std::vector<int> made anew. Each
// pair runs with one element out at a time and with a batch of 16 out at once.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "assets/pools/int_array_pool.h"
#include "assets/pools/list_pool.h"
#include "assets/pools/object_pool_base.h"

namespace {

using namespace GameMap::Core;

// Eight 8-byte fields make 64 bytes, all set to zero whenever a Payload is constructed.
struct Payload {
    std::array<std::int64_t, 8> fields{};
};

constexpr int kBatch = 16;

// The pool is built once, ahead of the timed loop, so what it keeps after a Release carries over
// to the next iteration. The whole batch is taken before the first Release: with an argument of
// 16, the pool has to have 16 objects out at the same time.
void BM_ObjectPool_GetRelease(benchmark::State& state) {
    ObjectPool<Payload> pool;
    const int batch = static_cast<int>(state.range(0));
    std::vector<Payload*> out(static_cast<std::size_t>(batch));
    for (auto _ : state) {
        for (auto& p : out) {
            p = pool.Get();
            benchmark::DoNotOptimize(p);
        }
        for (auto* p : out)
            pool.Release(p);
    }
    // Counts objects rather than iterations: 100 iterations with a batch of 16 report 1600 items,
    // so the rates of both batch sizes are per object.
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_ObjectPool_GetRelease)->Arg(1)->Arg(kBatch);

void BM_ObjectPool_NewDelete(benchmark::State& state) {
    const int batch = static_cast<int>(state.range(0));
    // Sized before timing starts, so only the payloads are allocated inside the loop.
    std::vector<std::unique_ptr<Payload>> out(static_cast<std::size_t>(batch));
    for (auto _ : state) {
        for (auto& p : out) {
            p = std::make_unique<Payload>();
            // Letting the pointer escape keeps the compiler from removing the new/delete pair as
            // unused work.
            benchmark::DoNotOptimize(p.get());
        }
        for (auto& p : out)
            p.reset();
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_ObjectPool_NewDelete)->Arg(1)->Arg(kBatch);

// A list filled with 16 values, then given back.
void BM_ListPool_GetRelease(benchmark::State& state) {
    const int batch = static_cast<int>(state.range(0));
    std::vector<std::vector<int>*> out(static_cast<std::size_t>(batch));
    for (auto _ : state) {
        for (auto& list : out) {
            // Get is static, so there is no local pool object here. The fill below appends, so it
            // counts on receiving an empty list; leftovers would make the list longer on every
            // round.
            list = ListPool<int>::Get();
            for (int i = 0; i < 16; ++i)
                list->push_back(i);
            benchmark::DoNotOptimize(list->data());
        }
        for (auto* list : out)
            ListPool<int>::Release(list);
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_ListPool_GetRelease)->Arg(1)->Arg(kBatch);

void BM_ListPool_NewVector(benchmark::State& state) {
    const int batch = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<std::vector<int>>> out(static_cast<std::size_t>(batch));
    for (auto _ : state) {
        for (auto& list : out) {
            // Starts with no capacity, so the 16 appends pay for the buffer's repeated growth as
            // well as for the vector object.
            list = std::make_unique<std::vector<int>>();
            for (int i = 0; i < 16; ++i)
                list->push_back(i);
            benchmark::DoNotOptimize(list->data());
        }
        for (auto& list : out)
            list.reset();
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_ListPool_NewVector)->Arg(1)->Arg(kBatch);

// Arrays of 32 ints: taken, written, given back (zeroed on release).
void BM_IntArrayPool_GetRelease(benchmark::State& state) {
    IntArrayPool pool;
    const int batch = static_cast<int>(state.range(0));
    std::vector<FixedArray<std::int32_t>*> out(static_cast<std::size_t>(batch));
    for (auto _ : state) {
        for (auto& a : out) {
            // Asks for the same length as the vector in BM_IntArrayPool_NewVector, and both write
            // element 7, so the two loops do matching work.
            a = pool.Get(32);
            (*a)[7] = 1;
            benchmark::DoNotOptimize(a->data());
        }
        for (auto* a : out)
            pool.Release(a);
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_IntArrayPool_GetRelease)->Arg(1)->Arg(kBatch);

void BM_IntArrayPool_NewVector(benchmark::State& state) {
    const int batch = static_cast<int>(state.range(0));
    std::vector<std::vector<std::int32_t>> out(static_cast<std::size_t>(batch));
    for (auto _ : state) {
        for (auto& a : out) {
            // This constructor zeroes the 32 ints, the counterpart of the zeroing the pool does on
            // release.
            a = std::vector<std::int32_t>(32);
            a[7] = 1;
            benchmark::DoNotOptimize(a.data());
        }
        // Swapping with an empty temporary frees the buffer here, inside the timed loop; clear()
        // would keep the capacity.
        for (auto& a : out)
            std::vector<std::int32_t>().swap(a);
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_IntArrayPool_NewVector)->Arg(1)->Arg(kBatch);

}  // namespace

BENCHMARK_MAIN();
