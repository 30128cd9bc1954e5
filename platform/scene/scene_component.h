#pragma once
// The application framework's scene component: loads a scene file by its asset name
// ("Assets/Scenes/<name>.vexa") through the resource component and builds its objects beside the
// running scene (additively), then fires LoadSceneSuccess with the scene asset name; a missing or
// malformed file, or a scene loaded or loading already, fires LoadSceneFailure instead. Unloading
// destroys the scene's objects on the next frame and fires UnloadSceneSuccess. Every request ends
// with exactly one event. Main thread only.
//
// A scene file is JSON: {"name": "...", "objects": [{"name": "Castle", "position": [x, y, z],
// "parent": "<an object made before it>"}, ...], "ground": {"vertices": [[x, y, z], ...],
// "triangles": [i0, i1, i2, ...]}}; keys the engine does not know are left to the game (the demo
// scene's "heartbeat" and "speed"). A scene with ground triangles gets a navigation mesh of them
// (world coordinates) when it loads; it goes with the scene. The mesh is the scene's baked one when
// the build wrote it (BakedNavMeshPath), else built from the ground at load (with a log line);
// either is made once per process and scene.
//
// A load is additive by default; a Single load replaces the active scene (its objects destroyed,
// the new scene active). Direct loads (the engine's own, as in the editor resource mode) read the
// same files by scene name and answer their caller instead of firing events.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/resource/template_properties.h"
#include "platform/scene/event_component.h"
#include "platform/scene/scene_manager.h"

namespace engine {

class ResourceComponent;

struct LoadSceneSuccessEventArgs : GameEventArgs {
    static constexpr int EventId = 0x5c3e01;
    int Id() const override { return EventId; }
    std::string SceneAssetName;
    float Duration = 0.0f;  // seconds from the request
    std::any UserData;
};

struct LoadSceneFailureEventArgs : GameEventArgs {
    static constexpr int EventId = 0x5c3e02;
    int Id() const override { return EventId; }
    std::string SceneAssetName;
    std::string ErrorMessage;
    std::any UserData;
};

struct UnloadSceneSuccessEventArgs : GameEventArgs {
    static constexpr int EventId = 0x5c3e03;
    int Id() const override { return EventId; }
    std::string SceneAssetName;
    std::any UserData;
};

struct UnloadSceneFailureEventArgs : GameEventArgs {
    static constexpr int EventId = 0x5c3e04;
    int Id() const override { return EventId; }
    std::string SceneAssetName;
    std::any UserData;
};

class SceneComponent {
public:
    // One object of a scene file, as read and checked before anything is made.
    struct ObjectSpec {
        std::string name;
        int parent = -1;  // index of an earlier spec
        Vector3 position{};
        Vector3 rotation{};  // local Euler angles in degrees
        int layer = -1;      // -1: the default layer
        std::string tag;     // empty: untagged
        // Component classes added by their registered names, in file order.
        std::vector<std::string> components;
        // Beside each component, what its entry's properties set on it once added (null: none).
        std::vector<resource_detail::ComponentSetup> setups;
    };
    // Reads a scene file; throws std::runtime_error naming what is wrong and where (not JSON, an
    // object without a name, a parent not defined before it, a position or rotation that is not
    // [x, y, z] of numbers in the float range, a layer that names no layer, a tag that is not a non-empty
    // text, a component that is not a registered class that can be added, a property its class does not take
    // or a bad value).
    static std::vector<ObjectSpec> ParseSceneFile(std::string_view text);
    // The walkable ground: vertex positions and three vertex indices a triangle.
    struct GroundSpec {
        std::vector<Vector3> vertices;
        std::vector<int> triangles;
    };
    struct SceneSpec {
        std::vector<ObjectSpec> objects;
        GroundSpec ground;
    };
    // The whole file: its objects as ParseSceneFile reads them and its ground (a count of
    // indices not a multiple of three, or an index outside the vertices, is refused the same way).
    static SceneSpec ParseScene(std::string_view text);
    // The ground alone (the mesh baker reads it without knowing the game's classes).
    static GroundSpec ParseGround(std::string_view text);
    // Where a scene's baked navigation mesh lies: "Assets/Scenes/<name>.navmesh" for
    // "Assets/Scenes/<name>.vexa" (nav_mesh_file.h).
    static std::string BakedNavMeshPath(std::string_view sceneAssetName);
    // Forgets the meshes made for the scenes loaded so far (tests): the next load reads or builds
    // its mesh again.
    static void ForgetNavMeshes();

    SceneComponent(std::shared_ptr<ResourceComponent> resource, std::shared_ptr<EventComponent> events);
    ~SceneComponent();
    SceneComponent(const SceneComponent&) = delete;
    SceneComponent& operator=(const SceneComponent&) = delete;

    // The priority is accepted and not used: scenes arrive as the resource component reads them.
    void LoadScene(std::string_view sceneAssetName, int priority = 0, std::any userData = {});
    void LoadScene(std::string_view sceneAssetName, LoadSceneMode mode, std::any userData);
    void UnloadScene(std::string_view sceneAssetName, std::any userData = {});
    // The engine's direct loads by scene name ("Assets/Scenes/<name>.vexa"), without events: done
    // gets the loaded scene, or an invalid one when the load failed (the error is logged).
    using DirectLoaded = std::function<void(LoadedScene)>;
    void LoadSceneDirect(std::string_view sceneName, LoadSceneMode mode, DirectLoaded done);
    // done gets whether the scene was loaded and is now gone.
    void UnloadSceneDirect(std::string_view sceneName, std::function<void(bool)> done);
    // "Assets/Scenes/<name>.vexa".
    static std::string SceneAssetPath(std::string_view sceneName);

    bool SceneIsLoaded(std::string_view sceneAssetName) const;
    bool SceneIsLoading(std::string_view sceneAssetName) const;
    bool SceneIsUnloading(std::string_view sceneAssetName) const;
    std::vector<std::string> GetLoadedSceneAssetNames() const;

    // "Assets/Scenes/a/b.vexa" -> "b"; empty (and an error logged) for a name that is not a scene
    // asset name.
    static std::string GetSceneName(std::string_view sceneAssetName);

    EventComponent& Events() { return *m_events; }

private:
    struct State;
    // How a request ends: with the scene (invalid on failure) or the error text.
    using Finish = std::function<void(LoadedScene scene, float duration, const std::string& error)>;
    void Request(const std::string& name, LoadSceneMode mode, std::any userData, Finish finish);
    void Loaded(const std::string& name, LoadSceneMode mode, Object* asset, float duration,
                const Finish& finish);
    void Failed(const std::string& name, const std::string& message, const std::any& userData);
    // Destroys a loaded scene's objects and forgets it (and its navigation mesh).
    void Drop(const std::string& name);
    void Unloaded(const std::string& name, const std::any& userData);

    std::shared_ptr<ResourceComponent> m_resource;
    std::shared_ptr<EventComponent> m_events;
    std::shared_ptr<State> m_state;  // answers arriving after the component went are dropped
};

}  // namespace engine
