#pragma once
// The ground grid of the map: every cull cell and then every terrain tile, each wrapped as a map
// part (a cull object) in row order, on the ground model of the current scene type; and the
// start of a map (ModuleCenter.Init): the entities' loader, the map row's geometry, the grid and
// the element factory. Element streaming runs the start through its map link and owns what it
// makes. Main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/area_data.h"
#include "worldmap/elements/scene_element_ctrl.h"
#include "worldmap/elements/scene_object.h"

class buildings;

// A terrain tile or cull cell as a cull object.
class MapPart : public Game::SceneCull::SceneObject {
public:
    explicit MapPart(IGameEntity* sceneThings);
    bool OnShow(engine::Transform* parent) override;
    void OnHide() override;
};

class SceneMapData {
public:
    using SceneType = Game::DB::SceneType;
    static constexpr const char* kDimian = "Assets/Art/Prefab/WorldMap/Dimian.prefab";

    // Builds the grid into cells (cull cells, then tiles); MapGridList lists the wrappers.
    void Init(MapCullCells& cells);

    std::string mapPath = kDimian;
    std::unordered_map<SceneType, std::string> mapPathDic{
        {SceneType::WorldMap, kDimian},
        {SceneType::KingMap, "Assets/Art/Prefab/WorldMap/Dimian_King.prefab"}};
    std::unordered_map<SceneType, std::string> mapPathDic_gpu{
        {SceneType::WorldMap, "Assets/Art/Prefab/WorldMap/Dimian_GPU.prefab"},
        {SceneType::KingMap, "Assets/Art/Prefab/WorldMap/Dimian_King_GPU.prefab"}};
    std::unordered_map<std::int32_t, const buildings*> buildingsDict;
    std::vector<Game::SceneCull::SceneObject*> MapGridList;  // owned by the cells
};

// ModuleCenter.Init as element streaming's start runs it.
class ModuleCenterLinks : public IStreamingMapLinks {
public:
    void InitModuleCenter(MapCullCells& cells) override;
    SceneMapData sceneMapData;
};
