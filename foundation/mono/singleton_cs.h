#pragma once
// The plain-object singleton of the managers: made on first use and kept for the life of the
// process. T derives from SingletonCS<T> and has a public constructor without arguments.

#include <memory>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"

template <class T>
class SingletonCS {
public:
    SingletonCS(const SingletonCS&) = delete;
    SingletonCS& operator=(const SingletonCS&) = delete;
    virtual ~SingletonCS() = default;

    // The one instance; the first call creates it and runs its OnAfterCreateInstance once.
    static T& Instance();

    // Empty here; a manager overrides it and its users call it when they choose.
    virtual void Init() { RW_PATCH(SingletonCS<T>, Init); }

protected:
    SingletonCS();

    // Runs once, right after Instance created the object.
    virtual void OnAfterCreateInstance() { RW_PATCH(SingletonCS<T>, OnAfterCreateInstance); }

private:
    static inline std::unique_ptr<T> _Instance;
};

template <class T>
SingletonCS<T>::SingletonCS() {
    RW_PATCH_CTOR(SingletonCS<T>);
    // Another object of a singleton class while the instance exists: reported, and the instance
    // stays the first one. (While Instance creates the first, _Instance is still empty.)
    if (_Instance) engine::Debug::LogError("对象为空");
}

template <class T>
T& SingletonCS<T>::Instance() {
    RW_PATCH_STATIC(SingletonCS<T>, Instance);
    if (!_Instance) {
        _Instance = std::make_unique<T>();
        static_cast<SingletonCS&>(*_Instance).OnAfterCreateInstance();
    }
    return *_Instance;
}
