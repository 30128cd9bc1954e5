#pragma once
// Element streaming by cull cell. The map is cut into cull cells (160 x 240 by default, row-major
// indices from 1); each cell has one element loader, a cull group of the elements lying in it,
// made when the first element arrives. The cells themselves sit in one more cull group: a cell
// coming into the camera's view switches its loader on and has the map controller create its
// block's static elements, and a cell leaving it switches the loader off, which hides what it
// showed. Map-wide elements go into the world loader (key 2147483647), which no cell switches.
// An element that moves into another cell follows it to that cell's loader. It also keeps the
// server-position table of the shown network elements. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

#include "foundation/mono/game_world_single.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"
#include "worldmap/elements/culling/i_scene_object.h"
#include "worldmap/elements/e_element_cull_type.h"
#include "worldmap/elements/map_cull_grid.h"
#include "worldmap/elements/scene_object.h"
#include "worldmap/elements/world_loader.h"

class IWorldMapResize;
namespace WorldMapSystem {
class SceneEntityBase;
}

// The cull cells and their wrappers (MapPart) in row order, owned here; `others` holds further
// map parts' entities (the terrain tiles) whose wrappers follow the cells' in `parts`.
struct MapCullCells {
    std::vector<std::unique_ptr<MapCullGrid>> grids;
    std::vector<std::unique_ptr<Game::SceneCull::SceneObject>> parts;
    std::vector<std::unique_ptr<WorldMapSystem::SceneEntityBase>> others;

    std::vector<Game::SceneCull::ISceneObject*> NodeList() const;
    // Wrappers go before the cells they wrap.
    void Clear();
};

// ModuleCenter.Init of the map's start-up, which reads the current map's geometry and builds the
// scene map data's cull cells; the map's scene layer installs it. The base builds one cell per
// cull cell of ModuleCenter's geometry, in row order, each wrapped in a cull object.
class IStreamingMapLinks {
public:
    virtual ~IStreamingMapLinks() = default;
    virtual void InitModuleCenter(MapCullCells& cells);
};

class SceneElementCtrl : public GameWorldSingle<SceneElementCtrl> {
public:
    static constexpr std::int32_t kWorldLoaderKey = 2147483647;
    using LoaderTable = tsl::ordered_map<std::int32_t, std::unique_ptr<Game::SceneCull::WorldElementLoader>>;

    SceneElementCtrl();
    ~SceneElementCtrl() override;

    static inline bool IsInit = false;

    // Null puts the stand-in back.
    static void SetMapLinks(std::shared_ptr<IStreamingMapLinks> links);
    static IStreamingMapLinks& MapLinks();

    static void Start(engine::Camera* c);
    static void SetCamera(engine::Camera* c);
    static void Add(Game::SceneCull::ISceneObject* element, std::int32_t cullType);
    static void Remove(Game::SceneCull::ISceneObject* element, std::int32_t cullType);
    static void Remove(const std::vector<Game::SceneCull::ISceneObject*>* element, std::int32_t cullType);
    static void ResetPos(Game::SceneCull::ISceneObject* element, std::int32_t cullType);
    static void UpdateCullMask(std::int32_t zoomVal);
    // The loader key of a position: its cull cell, 0 left of or above the map.
    static std::int32_t CullKeyOf(const Game::SceneCull::CullBound& bounds);

    void initWorldMap();
    void initSceneElement();
    void _UpdateCullMask(std::int32_t zoomVal);
    Game::SceneCull::WorldElementLoader& GetElementLoader(std::int32_t cullLayer);
    bool TryElementLoader(std::int32_t blockIndex, Game::SceneCull::WorldElementLoader*& loader);
    void AddElement(IWorldMapResize* element);
    void RemoveElement(IWorldMapResize* element);
    // Drops every position entry of the entity (which may be partly destroyed: only its address
    // is used).
    void ForgetElement(const WorldMapSystem::SceneEntityBase* entity);
    WorldMapSystem::SceneEntityBase* GetElement(std::int32_t x, std::int32_t y) const;
    void Reset() override;
    void OnDestroy();
    void OnInit() override;

    engine::Camera* MapCamera() const { return m_MapCamera.Get(); }
    WorldMapLoader* curWorldLoader() const { return m_curWorldLoader.get(); }
    const LoaderTable& elementLoaders() const { return m_elementLoaders; }
    const MapCullCells& Cells() const { return m_cells; }
    // Cells in the camera's view now.
    int ShownCellCount() const;

private:
    engine::Ref<engine::Camera> m_MapCamera;
    std::unique_ptr<WorldMapLoader> m_curWorldLoader;
    MapCullCells m_cells;
    bool m_hasModuleCenter = false;
    LoaderTable m_elementLoaders;
    bool m_hasLoaderTable = false;
    std::map<std::pair<std::int32_t, std::int32_t>, WorldMapSystem::SceneEntityBase*> pos2EntityDict;
};
