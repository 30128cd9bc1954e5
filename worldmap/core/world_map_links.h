#pragma once
// What the world-map core reaches in the layers above it: the elements (vision areas, the
// renderers on the graphics processor, the fog's vision test, block culling and attachment
// handles), the map battles (the shown scene type and the battle controller) and the city. Each
// layer installs its implementation at start-up; until then the base classes answer as if that
// neighbour were absent. Main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "config/area_data.h"
#include "platform/math/vector3.h"

class AreaVisionData;
class IMapBattleToLuaController;
class ISceneElementAssetHandle;
namespace Game::SceneCull {
class ISceneObject;
}
namespace WorldMapSystem {
class SceneEntityBase;
}
namespace Game::DB {
class gridInfo_tb;
}

class IWorldMapElementsLinks {
public:
    virtual ~IWorldMapElementsLinks() = default;
    // The fog's reader of a vision-area file; the base keeps none.
    virtual std::shared_ptr<const AreaVisionData> ReadAreaVision(std::span<const std::uint8_t> bytes);
    // The grid renderer made from `gridPrefab` and the road renderer fed with every road point;
    // answers the road renderer's status array (the base makes nothing and answers none).
    virtual std::vector<std::int32_t> InitMapRenders(std::string_view gridPrefab,
                                                     const Game::DB::gridInfo_tb* grid,
                                                     Game::DB::SceneType sceneType,
                                                     const std::vector<engine::Vector3>& roadPoints);
    // The fog's vision test of a map entity; the base sees every entity.
    virtual bool IsInVision(const WorldMapSystem::SceneEntityBase& entity);
    // Takes a cull object out of its cull cell's block culling; the base has none.
    virtual void RemoveFromBlockCulling(Game::SceneCull::ISceneObject* cullObject);
    // A new attachment handle for an entity's attached model; the base makes none.
    virtual std::shared_ptr<ISceneElementAssetHandle> MakeElementAsset();
};

class IWorldMapBattleLinks {
public:
    virtual ~IWorldMapBattleLinks() = default;
    // MBattleData.BattleSceneType: the scene type of the map now shown.
    virtual Game::DB::SceneType BattleSceneType() const;
    // MBattleData's map id of the shown map.
    virtual std::int32_t MapId() const;
    // The map-battle controller for the scripts; none in the base.
    virtual IMapBattleToLuaController* BattleCtrl();
};

class IWorldMapCityLinks {
public:
    virtual ~IWorldMapCityLinks() = default;
};

class WorldMapLinks {
public:
    WorldMapLinks() = delete;
    // Null puts the stand-in back.
    static void SetElements(std::shared_ptr<IWorldMapElementsLinks> elements);
    static void SetBattle(std::shared_ptr<IWorldMapBattleLinks> battle);
    static void SetCity(std::shared_ptr<IWorldMapCityLinks> city);
    // Never null.
    static IWorldMapElementsLinks& Elements();
    static IWorldMapBattleLinks& Battle();
    static IWorldMapCityLinks& City();
};
