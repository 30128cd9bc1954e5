#pragma once
// The engine's built-in resources and the memory requests that the asset layer makes.
// Built-in resources are the assets under "Resources/" of the content root, loaded at once by
// their path there without extension ("Materials/GrayUI" is "Resources/Materials/GrayUI.mat");
// each is read once and the same object answers every later request for it. A missing or broken
// one gives null (logged). A template ("Prefab.prefab") is built on the main thread below an inactive
// kept holder while a player runs, and the same object answers while it lives; callers copy it
// (Instantiate). LoadShared gives no template (objects belong to their scene).
// The memory requests (unloading assets nothing references, a forced garbage collection and the
// object pool's release of unused objects) free nothing a C++ process could give back, so each
// is counted (tests and the client's report read the counts). Main thread.

#include <memory>
#include <string_view>

#include "platform/resource/resource_component.h"

namespace engine {

class Object;

class Resources {
public:
    Resources() = delete;
    // The built-in resource of that kind at `path` (no extension), or null.
    static Object* Load(std::string_view path, AssetKind kind);
    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(Load(path, AssetKindOf<T>()));
    }
    // The same as an owning pointer, for holders that share it (a graphic's material).
    static std::shared_ptr<Object> LoadShared(std::string_view path, AssetKind kind);
    template <class T>
    static std::shared_ptr<T> LoadShared(std::string_view path) {
        return std::dynamic_pointer_cast<T>(LoadShared(path, AssetKindOf<T>()));
    }
    // Forgets the built-in resources read so far (tests, a new content root).
    static void UnloadBuiltIn();

    static void UnloadUnusedAssets();
    static int UnloadUnusedAssetsCount();
};

class GC {
public:
    GC() = delete;
    static void Collect();
    static int CollectionCount();
};

// The framework's object pool component (GameEntry.ObjectPool).
class ObjectPoolComponent {
public:
    void ReleaseAllUnused() { ++m_releaseAllUnused; }
    int ReleaseAllUnusedCount() const { return m_releaseAllUnused; }

private:
    int m_releaseAllUnused = 0;
};

}  // namespace engine
