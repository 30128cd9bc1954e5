#pragma once
// A handle on a shared asset load (ResCacheManager): told on a later frame that the asset is
// there; a template handle also owns one instance of the template. Callers check IsUsable in the
// completion callback, and give the handle back with ResCacheManager::Recycle.

#include <functional>

namespace engine {
class GameObject;
class Object;
class Transform;
}  // namespace engine

class IResCache;

// Told with the handle once its asset has arrived (or failed: IsUsable is then false).
using ResLoadCompleteCallback = std::function<void(IResCache*)>;
// Told (handle, false) when the handle is given back, (handle, true) when its asset is unloaded.
using ResRecycleCallback = std::function<void(IResCache*, bool)>;

class IResCache {
public:
    virtual ~IResCache() = default;
    // The asset is loaded and alive and this handle has been told.
    virtual bool IsUsable() const = 0;
    // The asset is loaded and alive, told or not.
    virtual bool IsFastCache() const = 0;
    virtual void SetInstanc(engine::GameObject* instance) = 0;
    // The template instance (null for a plain handle unless someone set one).
    virtual engine::GameObject* Instanc() = 0;
    // The transform the instance hangs under (null for a plain handle).
    virtual engine::Transform* Parent() = 0;
    virtual engine::Object* CacheAsset() const = 0;
    // Gives the handle back; destroy: destroy the instance instead of parking it for reuse.
    virtual void Recycle(bool destroy) = 0;
    // Hangs the instance under parent (template handles); a null parent hides it.
    virtual void SetParent(engine::Transform* parent) = 0;
    // Replaces the completion callback.
    virtual void OnRegisterComplete(const ResLoadCompleteCallback& callback) = 0;

protected:
    IResCache() = default;
    IResCache(const IResCache&) = default;
    IResCache& operator=(const IResCache&) = default;
};

// Told by an instance's ResCacheListen when the instance is destroyed by anything but its handle.
class IResCacheListenCallback {
public:
    virtual ~IResCacheListenCallback() = default;
    virtual void OnAbnormalRecycle() = 0;

protected:
    IResCacheListenCallback() = default;
    IResCacheListenCallback(const IResCacheListenCallback&) = default;
    IResCacheListenCallback& operator=(const IResCacheListenCallback&) = default;
};
