#pragma once
// The scenes loaded additively beside the running player's own: each has a name (its file name
// without folder or extension), the asset path it came from and its root objects, all living in
// the player's object store. A LoadedScene is a value handle: it reads as invalid once its scene
// was unloaded or its player has gone. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"

namespace engine {

class GameObject;

class LoadedScene {
public:
    LoadedScene() = default;

    // The scene is loaded in the running player.
    bool IsValid() const;
    // Empty for an invalid handle.
    std::string Name() const;
    std::string Path() const;
    // Its root objects still alive, in the order the file made them.
    std::vector<GameObject*> GetRootGameObjects() const;
    std::uint64_t Handle() const { return m_handle; }

    friend bool operator==(const LoadedScene&, const LoadedScene&) = default;

private:
    friend class SceneManager;
    explicit LoadedScene(std::uint64_t handle) : m_handle(handle) {}
    std::uint64_t m_handle = 0;
};

class SceneManager {
public:
    SceneManager() = delete;

    // The loaded scene of that name (the first loaded when two share it); invalid when none.
    static LoadedScene GetSceneByName(std::string_view name);
    static LoadedScene GetSceneByPath(std::string_view path);
    static int SceneCount();

    // The scene component's side: record a scene made of `roots`, and forget one (its objects are
    // the caller's to destroy). Both need a running player.
    static LoadedScene Add(std::string name, std::string path, std::vector<Ref<GameObject>> roots);
    static void Remove(const LoadedScene& scene);
};

}  // namespace engine
