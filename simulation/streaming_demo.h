#pragma once
// The demo of the spatial-tree scene streaming: a scene whose objects are shown and hidden by a
// loader as a detector moves, a player walking by mouse clicks with the camera following, the
// demo's streamed objects and the small reference-counted resource cache they load through.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/math/bounds.h"
#include "platform/math/vector3.h"
#include "platform/physics/nav_mesh_agent.h"
#include "worldmap/elements/scenetree/i_scene_object.h"
#include "worldmap/elements/scenetree/scene_detector_base.h"
#include "worldmap/elements/scenetree/scene_object_load_controller.h"
#include "worldmap/elements/scenetree/tree_type.h"

// The demo's resources by path, each loaded once from the built-in resources and counted.
class TestResManager : public engine::MonoBehaviour {
public:
    class ResCache {
    public:
        explicit ResCache(engine::Object* obj) : m_Obj(obj) {}
        engine::Object* Load() {
            ++m_RefTimes;
            return m_Obj.Get();
        }
        void UnLoad() { --m_RefTimes; }
        void Release() { m_Obj = nullptr; }
        std::int32_t RefTimes() const { return m_RefTimes; }
        engine::Object* Obj() const { return m_Obj.Get(); }

    private:
        engine::Ref<engine::Object> m_Obj;
        std::int32_t m_RefTimes = 0;
    };

    static constexpr const char* kObjectName = "[Test ResManager]";

    // The live manager, or a new one on its own object kept across scene loads.
    static TestResManager* Instance();

    // One reference more to the object of `path` (loaded on its first request; null when absent).
    engine::Object* Load(const std::string& path);
    // One reference less; below 1 the entry is dropped.
    void UnLoad(const std::string& path);
    // The entry of `path`, or null.
    const ResCache* Cache(const std::string& path) const;

private:
    static inline engine::Ref<TestResManager> s_inst;
    std::shared_ptr<std::unordered_map<std::string, ResCache>> m_Caches;
};

// A streamed object of the demo: its box, and its instance made and destroyed by the loader.
class TestSceneObject : public WorldMapFrameWork::ISceneObject {
public:
    engine::Bounds Bounds() const override { return m_Bounds; }
    // Instantiates the resource under `parent` at its place (an empty object named by the path
    // stands in for a resource that is missing, which the cache logs); false when already shown.
    bool OnShow(engine::Transform* parent) override;
    void OnHide() override;

    engine::Bounds m_Bounds;
    std::string m_ResPath;
    engine::Vector3 m_Position{};
    engine::Vector3 m_Rotation{};  // Euler angles
    engine::Vector3 m_Size{1.0f, 1.0f, 1.0f};
    engine::Ref<engine::GameObject> m_LoadedPrefab;
};

// The demo scene's driver: the loader over `bounds`, fed `loadObjects` and refreshed every frame
// with `detector`.
class Example : public engine::MonoBehaviour {
public:
    void Start() override;
    void Update() override;
    // The description as a red label.
    void OnGUI();
    // The area as a green wire box, in the editor's view.
    void OnDrawGizmosSelected();

    engine::Bounds bounds;
    bool asyn = false;
    WorldMapFrameWork::TreeType treeType = WorldMapFrameWork::TreeType::LinearQuadTree;
    std::vector<std::shared_ptr<TestSceneObject>> loadObjects;
    engine::Ref<WorldMapFrameWork::SceneDetectorBase> detector;
    std::string desc;

private:
    engine::Ref<WorldMapFrameWork::SceneObjectLoadController> m_Controller;
};

// Walks its navigation agent to the point clicked; the camera follows at its starting offset.
class PlayerController : public engine::MonoBehaviour {
public:
    void Start() override;
    void Update() override;

    engine::Ref<engine::Transform> camera;

private:
    engine::Ref<engine::NavMeshAgent> m_Agent;
    engine::Vector3 m_CameraOffset{};
};
