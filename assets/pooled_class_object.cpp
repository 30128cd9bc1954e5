/*
 * Hands released objects back to the pool named in their holder and keeps the shared list of
 * pools. Registration, removal, copying and disposal all take the list's lock, which covers the
 * list only and not the pools in it.
 */
#include "assets/pooled_class_object.h"

#include <string>
#include <typeinfo>

#include "platform/core/game_object.h"
#include "util/p.h"

namespace Pool {
namespace {

struct PoolList {
    std::mutex lock;
    std::vector<ClassObjPoolBase*> pools;
};

PoolList& Pools() {
    static PoolList list;
    return list;
}

}  // namespace

void PooledClassObject::Release() {
    if (!holder) {
        P::LogError("ClassObjPool: a " + engine::detail::ReadableTypeName(typeid(*this)) +
                    " that no pool handed out was released");
        return;
    }
    if (usingSeq == 0) {
        P::LogError("ClassObjPool: a " + engine::detail::ReadableTypeName(typeid(*this)) +
                    " was released twice");
        return;
    }
    // Runs while usingSeq is still set, so PoolRefs to this use still resolve inside OnRelease.
    OnRelease();
    holder->Release(this);
}

void ClassObjPoolBase::AddInstance(ClassObjPoolBase* instance) {
    auto& list = Pools();
    const std::lock_guard guard(list.lock);
    list.pools.push_back(instance);
}

void ClassObjPoolBase::Dispose() {
    auto& list = Pools();
    std::vector<ClassObjPoolBase*> pools;
    {
        const std::lock_guard guard(list.lock);
        // The list is swapped out so that OnDispose runs without the lock; a pool that adds or
        // removes itself there would otherwise lock the mutex twice.
        pools.swap(list.pools);
    }
    for (auto* pool : pools)
        pool->OnDispose();
}

void ClassObjPoolBase::RemoveInstance(ClassObjPoolBase* instance) {
    auto& list = Pools();
    const std::lock_guard guard(list.lock);
    std::erase(list.pools, instance);
}

std::vector<ClassObjPoolBase*> ClassObjPoolBase::InstanceList() {
    auto& list = Pools();
    const std::lock_guard guard(list.lock);
    return list.pools;
}

}  // namespace Pool
