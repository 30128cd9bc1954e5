#pragma once
// A small pool of objects made and prepared by caller-supplied functions: Spawn hands out a ready
// object (or makes one when none is ready), Recycle takes one back. The pool never holds an object
// twice: taking back an object it does not have out is refused with an error, nothing changes.
// T is a handle (a pointer, shared_ptr or Ref) compared with ==.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/base/argument_exception.h"
#include "foundation/base/delegate.h"

namespace Rw::Tool {

template <class T>
class IPoolImplement {
public:
    virtual ~IPoolImplement() = default;
    virtual T OnCreate() = 0;
    virtual void OnActive(T t) = 0;
    virtual void OnDeactive(T t) = 0;
};

template <class T>
class ObjectPool {
public:
    using OnCreate = Delegate<T()>;
    using OnActive = Delegate<void(T)>;
    using OnDeactive = Delegate<void(T)>;
    using OnDestroy = Delegate<void(T)>;

    // The pool's own implementation over four functions; the destroy function is kept, never called.
    class PoolImplement : public IPoolImplement<T> {
    public:
        PoolImplement(ObjectPool::OnCreate create, ObjectPool::OnActive active,
                      ObjectPool::OnDeactive deactive, ObjectPool::OnDestroy destroy)
            : createfun(std::move(create)),
              activefun(std::move(active)),
              deactivefun(std::move(deactive)),
              destroyfun(std::move(destroy)) {}

        T OnCreate() override { return createfun(); }
        void OnActive(T t) override { activefun(std::move(t)); }
        void OnDeactive(T t) override { deactivefun(std::move(t)); }

        ObjectPool::OnCreate createfun;
        ObjectPool::OnActive activefun;
        ObjectPool::OnDeactive deactivefun;
        ObjectPool::OnDestroy destroyfun;
    };

    ObjectPool(std::int32_t size, std::int32_t sizeMax, OnCreate createfun, OnActive activefun,
               OnDeactive deactivefun, OnDestroy destroyfun) {
        Create(size, sizeMax,
               std::make_shared<PoolImplement>(std::move(createfun), std::move(activefun),
                                               std::move(deactivefun), std::move(destroyfun)));
    }

    // Makes `size` objects in advance, each deactivated once.
    void Create(std::int32_t size, std::int32_t sizeMax, std::shared_ptr<IPoolImplement<T>> imp) {
        if (!imp) throw Rw::ArgumentNullException("imp");
        size_max = sizeMax;
        pool_imp = std::move(imp);
        list_used.clear();
        list_unused.clear();
        for (std::int32_t i = 0; i < size; ++i) {
            T t = pool_imp->OnCreate();
            pool_imp->OnDeactive(t);
            list_unused.push_back(std::move(t));
        }
    }

    // The first ready object, or a new one when none is ready; activated before it is handed out.
    T Spawn() {
        T t;
        if (!list_unused.empty()) {
            t = std::move(list_unused.front());
            list_unused.erase(list_unused.begin());
        } else {
            t = pool_imp->OnCreate();
        }
        if (std::find(list_used.begin(), list_used.end(), t) == list_used.end()) list_used.push_back(t);
        pool_imp->OnActive(t);
        return t;
    }

    // Takes back an object that Spawn handed out: deactivates it, then keeps it ready. An object
    // already taken back, or one this pool never handed out, is refused (ArgumentException) so
    // that it can never be handed out twice.
    void Recycle(const T& t) {
        auto used = std::find(list_used.begin(), list_used.end(), t);
        if (used == list_used.end()) {
            const bool ready = std::find(list_unused.begin(), list_unused.end(), t) != list_unused.end();
            throw Rw::ArgumentException(
                ready ? "Object is already back in the pool." : "Object was not handed out by this pool.",
                "t");
        }
        pool_imp->OnDeactive(t);  // a failure here leaves the object handed out, as it was
        used = std::find(list_used.begin(), list_used.end(), t);
        if (used == list_used.end()) return;  // taken back from inside OnDeactive
        T back = std::move(*used);
        list_used.erase(used);
        list_unused.push_back(std::move(back));
    }

    std::vector<T> list_used;
    std::vector<T> list_unused;
    std::shared_ptr<IPoolImplement<T>> pool_imp;
    std::int32_t size_max = 0;  // kept for callers; the pool does not enforce it
};

}  // namespace Rw::Tool
