#pragma once
// The engine's and the framework's memory requests that the asset layer makes: unloading assets
// nothing references, a forced garbage collection and the object pool's release of unused
// objects. Nothing here holds memory a C++ process could give back, so each request is counted
// (tests and the client's report read the counts). Main thread.

namespace engine {

class Resources {
public:
    Resources() = delete;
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
