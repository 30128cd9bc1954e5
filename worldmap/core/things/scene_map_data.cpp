/*
 * Starts a map and lays out its ground. ModuleCenterLinks::InitModuleCenter settles the loader,
 * copies the map row's sizes into the static fields of ModuleCenter and then calls
 * SceneMapData::Init, which reads those fields back, so the sizes must be in place first. Init
 * makes the cull cells and then the terrain tiles, and wraps each in a MapPart. The MapCullCells
 * passed in owns both the grids and the wrappers; MapGridList holds plain pointers to the wrappers
 * and is good only as long as those cells are kept.
 */
#include "worldmap/core/things/scene_map_data.h"

#include <cmath>
#include <memory>
#include <utility>

#include "assets/worldmap/module_center.h"
#include "assets/worldmap/prefab_loader.h"
#include "assets/worldmap/scene_entity_base.h"
#include "config/data_manager.h"
#include "config/generated/records/map.h"
#include "foundation/patch/patch_hook.h"
#include "util/p.h"
#include "worldmap/core/db/global_setting.h"
#include "worldmap/core/map_net_data.h"
#include "worldmap/core/map_pos_tramsform.h"
#include "worldmap/core/things/map_grid.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/scene_things_data.h"

MapPart::MapPart(IGameEntity* sceneThings) : SceneObject(sceneThings) {
    RW_PATCH_CTOR(MapPart, sceneThings);
}

bool MapPart::OnShow(engine::Transform* parent) {
    RW_PATCH(MapPart, OnShow, parent);
    return SceneObject::OnShow(parent);
}

void MapPart::OnHide() {
    RW_PATCH(MapPart, OnHide);
    SceneObject::OnHide();
}

void SceneMapData::Init(MapCullCells& cells) {
    RW_PATCH(SceneMapData, Init, cells);
    cells.Clear();
    // Emptied together with the cells, because its pointers lead to wrappers that the cells own.
    MapGridList.clear();
    MapGridList.reserve(8192);
    const auto& paths = GlobalSetting::IsUseComputeShader ? mapPathDic_gpu : mapPathDic;
    // A scene type without an entry keeps the mapPath it had, from the default or from an earlier
    // Init.
    if (auto it = paths.find(WorldMapLinks::Battle().BattleSceneType()); it != paths.end())
        mapPath = it->second;

    const engine::Vector2 size = ModuleCenter::MapSize;
    const engine::Vector2 cull = ModuleCenter::MapCullPart;
    const engine::Vector2 part = ModuleCenter::MapPart;
    // The sizes come from a table row or a script: a grid past the bounds is refused, not made.
    const auto refuse = [&size](const char* grid, engine::Vector2 cell) {
        P::LogErrorFormat("SceneMapData: no {0} grid for a map of {1} x {2} in cells of {3} x {4}", grid,
                          size.x, size.y, cell.x, cell.y);
    };
    // A side below 1 skips this grid without a log line, and so does NaN, which fails the
    // comparison. The tiles have their own check below, so one kind can be made without the other.
    if (cull.x >= 1.0f && cull.y >= 1.0f) {
        // With true a partial cell at the edge counts: a map 2100 wide gets 14 cull columns where
        // 2080 gets 13. The tiles pass false, and both widths give 52 columns of 40.
        const engine::Vector2Int count = ModuleCenter::GridCells(size, cull, true);
        if (count.x == 0) refuse("cull", cull);
        const std::int32_t cols = count.x;
        const std::int32_t rows = count.y;
        auto cullTransform = std::make_shared<MapCullPosTramsform>();
        for (std::int32_t i = 0; i < rows; ++i)
            for (std::int32_t j = 0; j < cols; ++j) {
                auto grid = std::make_unique<MapCullGrid>(cullTransform);
                // Rows run towards negative y, so row 2, column 3 lies at (3, -2).
                grid->SetGridPos({j, -i});
                grid->SetSize(ModuleCenter::MapCullSize3D);
                grid->SetPath(mapPath);
                // Counts from 1 along the rows: with 13 columns, the first cell of row 1 gets 14.
                grid->Data()->Index = i * cols + j + 1;
                // The wrapper is built on the bare pointer before the grid is moved into the
                // cells. Moving a unique_ptr leaves the object where it is, so the pointer stays
                // good.
                auto wrapped = std::make_unique<MapPart>(grid.get());
                MapGridList.push_back(wrapped.get());
                cells.parts.push_back(std::move(wrapped));
                cells.grids.push_back(std::move(grid));
            }
    }
    if (part.x >= 1.0f && part.y >= 1.0f) {
        const engine::Vector2Int count = ModuleCenter::GridCells(size, part, false);
        if (count.x == 0) refuse("part", part);
        const std::int32_t cols = count.x;
        const std::int32_t rows = count.y;
        auto tileTransform = std::make_shared<MapPosTramsform>();
        for (std::int32_t i = 0; i < rows; ++i)
            for (std::int32_t j = 0; j < cols; ++j) {
                auto net = std::make_shared<MapNetData>();
                net->Index = i * cols + j + 1;
                auto tile = std::make_unique<GameMap::Things::MapGrid>(net, tileTransform);
                tile->SetGridPos({j, -i});
                tile->SetSize({part.x, 0.0f, part.y});
                tile->SetPath(mapPath);
                // The tile's id and the index of its net data are the same number and must stay
                // so.
                tile->Data()->SetId(net->Index);
                auto wrapped = std::make_unique<MapPart>(tile.get());
                MapGridList.push_back(wrapped.get());
                cells.parts.push_back(std::move(wrapped));
                cells.others.push_back(std::move(tile));
            }
    }
}

// The fallback loader is handed over in a shared_ptr that aliases an empty one: it owns nothing
// and will not delete the loader ModuleCenter holds.
void ModuleCenterLinks::InitModuleCenter(MapCullCells& cells) {
    RW_PATCH(ModuleCenterLinks, InitModuleCenter, cells);
    // The map's object loader, unless the game gave the entities one already; ModuleCenter keeps
    // it for the process.
    if (!::SceneEntityBase::CurAssetLoader())
        ::SceneEntityBase::SetCurAssetLoader(std::shared_ptr<WorldMapSystem::AssetLoad::IAssetLoader>(
            std::shared_ptr<void>{}, &ModuleCenter::prefabLoader()));
    const auto scene = static_cast<std::int32_t>(WorldMapLinks::Battle().BattleSceneType());
    // Without a row for this scene the sizes in ModuleCenter stay as they were, and the grid is
    // built from those.
    if (const ::map* row = DataManager::Instance().GetMapInfo(scene)) {
        ModuleCenter::MapSize = {static_cast<float>(row->width), static_cast<float>(row->height)};
        ModuleCenter::MapPart = {static_cast<float>(row->width1), static_cast<float>(row->height1)};
        ModuleCenter::MapSize3D = {static_cast<float>(row->width1), 0.0f, static_cast<float>(row->height1)};
    }
    sceneMapData.Init(cells);
    SceneThingsData::Instance().Init();
}
