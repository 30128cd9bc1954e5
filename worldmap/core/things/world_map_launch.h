#pragma once
// WorldMapLaunch: the launch component of the world-map scene. Active, it starts element streaming
// with the map camera and has the main camera draw nothing (layer "Nothing") while the map camera
// draws the map; destroyed with its scene, it gives the main camera its mask back, tears
// streaming and the element registries down, destroys the city build manager and tells the
// scripts "WorldMapSceneUnload". Whether a mask was saved is kept beside it, so a main camera
// that drew everything (mask -1) gets its mask back too. WorldMapConfig holds the road asset
// paths; WorldMapCtrl is the map's surviving controller slot. Main thread.

#include <cstdint>

#include "assets/worldmap/i_game_scene.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"

class WorldMapLaunch : public engine::MonoBehaviour, public WorldMap::GameScene::IGameSceneElementOnActive {
public:
    std::int32_t OldCullingMask() const { return m_oldCullingMask; }
    void OnActive() override;
    void clear();
    void OnDestroy() override;

    engine::Ref<engine::Camera> MapCamera;
    engine::Ref<engine::MonoBehaviour> mapCameraController;  // set in the scene; not used here

private:
    std::int32_t m_oldCullingMask = -1;
    bool m_hasOldCullingMask = false;
};

class WorldMapConfig {
public:
    WorldMapConfig() = delete;
    static constexpr const char* MapRoadMeshCfgUrl = "Assets/Configs/Road/roadmeshconfig_{0}.asset";
    static constexpr const char* MapRoadPathUrl = "Assets/Art/Prefab/WorldMap/FollowPath/MapRoadPath.prefab";
    static constexpr const char* MapRoadPointPathUrl =
        "Assets/Art/Prefab/WorldMap/FollowPath/City_RoadPoint.prefab";
};

class WorldMapCtrl : public engine::MonoBehaviour {
public:
    // Nothing fills the slot.
    static WorldMapCtrl* Inst() { return s_Inst.Get(); }
    void Awake() override;
    void init() {}

    std::int32_t IpIndex = 1;

private:
    static inline engine::Ref<WorldMapCtrl> s_Inst;
};
