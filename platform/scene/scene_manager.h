#pragma once
// The scenes loaded beside the running player's own: each has a name (its file name without folder
// or extension), the asset path it came from and its root objects, all living in the player's
// object store. They are indexed in loading order; the start scene, when the game names one, is
// index 0. One of them is the active scene (the first added, until another is made active; the
// first still loaded when it goes). A LoadedScene is a value handle: it reads as invalid once its scene
// was unloaded or its player has gone. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"

namespace engine {

class GameObject;

// How a scene load treats the active scene: Single replaces it (its objects are destroyed and the
// new scene becomes active), Additive loads beside it.
enum class LoadSceneMode { Single = 0, Additive = 1 };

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
    // The scene at that index in loading order (0: the start scene when there is one); invalid
    // outside 0..SceneCount()-1.
    static LoadedScene GetSceneAt(int index);
    // The active scene; invalid when none is loaded.
    static LoadedScene GetActiveScene();
    // False (and nothing changes) for an invalid scene.
    static bool SetActiveScene(const LoadedScene& scene);

    // The scene component's side: record a scene made of `roots`, and forget one (its objects are
    // the caller's to destroy). Both need a running player.
    static LoadedScene Add(std::string name, std::string path, std::vector<Ref<GameObject>> roots);
    static void Remove(const LoadedScene& scene);
    // The game's start scene: the roots given (the objects made before any scene was loaded),
    // recorded at index 0 ahead of the scenes loaded so far; active when no scene is.
    static LoadedScene AddStartScene(std::string name, std::vector<Ref<GameObject>> roots);
};

}  // namespace engine
