// ClassObjPool<T> Get + Release against new/delete and a pool kept as an unordered_map of deques.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "assets/class_obj_pool.h"

namespace {

// The hooks write different values, so both leave a visible effect, and the payload gives the
// object a more realistic size.
class Node : public Pool::PooledClassObject {
public:
    void OnInit() override { value = 0; }
    void OnRelease() override { value = -1; }
    int value = 0;
    char payload[48] = {};
};

void ClassObjPool_GetRelease(benchmark::State& state) {
    Pool::ClassObjPool<Node>::Get()->Release();  // warm: one waiting object
    for (auto _ : state) {
        // The object handed back at the end of a round is the one waiting for the next, so the
        // pool does not grow. After Release the pointer must not be used any more.
        Node* n = Pool::ClassObjPool<Node>::Get();
        benchmark::DoNotOptimize(n);
        n->Release();
    }
}
BENCHMARK(ClassObjPool_GetRelease);

void NewDelete(benchmark::State& state) {
    for (auto _ : state) {
        auto* n = new Node();
        // The hooks are called by hand, so that this case does the same work on the object as the
        // pool does.
        n->OnInit();
        benchmark::DoNotOptimize(n);
        n->OnRelease();
        delete n;
    }
}
BENCHMARK(NewDelete);

// The obvious hand-made pool: one deque of spare objects per class, found by type.
class MapDequePool {
public:
    template <class T>
    std::unique_ptr<T> Get() {
        auto& spare = m_spare[std::type_index(typeid(T))];
        if (spare.empty()) return std::make_unique<T>();
        // The deque is found by the type T and filled under the same key, which is what makes the
        // cast from the base class valid.
        std::unique_ptr<T> out(static_cast<T*>(spare.front().release()));
        spare.pop_front();
        return out;
    }
    template <class T>
    void Release(std::unique_ptr<T> obj) {
        m_spare[std::type_index(typeid(T))].push_back(std::move(obj));
    }

private:
    std::unordered_map<std::type_index, std::deque<std::unique_ptr<Pool::PooledClassObject>>> m_spare;
};

void UnorderedMapDequePool(benchmark::State& state) {
    MapDequePool pool;
    // Get finds nothing and makes a node, and Release leaves it waiting, so the timed loop does
    // not allocate nodes.
    pool.Release(pool.Get<Node>());
    for (auto _ : state) {
        auto n = pool.Get<Node>();
        n->OnInit();
        benchmark::DoNotOptimize(n.get());
        n->OnRelease();
        pool.Release(std::move(n));
    }
}
BENCHMARK(UnorderedMapDequePool);

}  // namespace

BENCHMARK_MAIN();
