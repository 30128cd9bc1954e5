/*
 * Builds the paths of a map's files and reads them in numbered steps, leaving the results in the
 * MapConfigMgr singleton that configMgr points to. Both InitData overrides end in LoadMap, which
 * awaits LoadDatabase first and then reads grid, areas and vision areas. LoadDatabase answers
 * through a bool pointer, because a routine has no plain return value here. Fail records a failed
 * step but does not stop it: the caller leaves with its own co_return. Results of steps that
 * finished before a failure stay in the config manager.
 */
#include "worldmap/core/map_base.h"

#include <exception>
#include <memory>
#include <utility>

#include "assets/resource_manager.h"
#include "assets/worldmap/module_center.h"
#include "config/area_data.h"
#include "config/data_manager.h"
#include "config/generated/records/map.h"
#include "foundation/patch/patch_hook.h"
#include "platform/io/text_asset.h"
#include "util/p.h"
#include "util/report_links.h"
#include "worldmap/core/db/global_setting.h"
#include "worldmap/core/map_config_mgr.h"
#include "worldmap/core/world_map_links.h"

namespace {

// Replaces the first "{0}" with a and the first "{1}" with b; a marker the pattern lacks is
// skipped. "Map/{0}{1}.asset" with "a" and "b" gives "Map/ab.asset", and with b left out gives
// "Map/a.asset".
std::string FormatMapPath(std::string_view pattern, std::string_view a, std::string_view b = {}) {
    std::string out(pattern);
    for (const auto& [mark, value] :
         {std::pair{std::string_view("{0}"), a}, std::pair{std::string_view("{1}"), b}}) {
        // The search runs over the text as already changed, so a "{1}" inside the value of a would
        // be replaced in the second round.
        const auto at = out.find(mark);
        if (at != std::string::npos) out.replace(at, mark.size(), value);
    }
    return out;
}

}  // namespace

std::string MapBase::VerifyTbFile(std::string_view name) {
    return "Assets/Configs/" + std::string(name) + ".txt";
}

// configPath is static and shared by all maps while mapName belongs to this object, so the same
// Name gives a different path for each mapName.
std::string MapBase::GetPath(std::string_view Name) const {
    RW_PATCH(MapBase, GetPath, Name);
    return FormatMapPath(configPath, Name, mapName);
}

// Step 3 on path "x" reads "map load step 3 (x): not loaded". The message is moved into LoadError
// last, since the log and the reporter read it before.
void MapBase::Fail(int step, const std::string& path, const std::string& what) {
    std::string message = "map load step " + std::to_string(step) + " (" + path + "): " + what;
    P::LogError(message);
    ReportLinks::ErrorReporter()->ReportError(message);
    LoadError = std::move(message);
}

// ok is written when the routine runs and again at its end, so what it points to must live until
// then. It turns true only on the last line; each early co_return leaves it false.
engine::Coroutine MapBase::LoadDatabase(std::int32_t mapId, bool* ok) {
    *ok = false;
    // Clears the error of an earlier load, so that LoadError describes this one.
    LoadError.reset();
    P::LogError("BBBBBBBBB");
    configMgr = &MapConfigMgr::Instance();
    const ::map* row = DataManager::Instance().GetMapInfo(mapId);
    if (!row) {
        Fail(2, "map", "no map row " + std::to_string(mapId));
        co_return;
    }
    // The file is named by the row's mapId, which need not equal the mapId asked for: a row with
    // mapId 3 leads to worldmap_clientdatas_v3.bytes.
    const std::string path =
        "Assets/Configs/Map/worldmap_clientdatas_v" + std::to_string(row->mapId) + ".bytes";
    // The handle is a local of the routine, so it lives across the await and for as long as the
    // asset's bytes are read below.
    const auto loading = ResourceManager::AsyncLoad<engine::TextAsset>(path, eResCachePolicy::NoCache);
    auto wait = loading->GetAwaiter();
    engine::TextAsset* asset = co_await wait;
    if (!asset) {
        Fail(3, path, "not loaded");
        co_return;
    }
    // With no bytes InitBaseData does not run: the config manager keeps the database it had, and
    // the step still counts as done.
    if (!asset->Bytes().empty()) {
        try {
            co_await configMgr->InitBaseData(asset->Bytes());
        } catch (const std::exception& e) {
            Fail(4, path, e.what());
            co_return;
        }
    }
    *ok = true;
}

// The callback is dropped here. The outcome goes to a member, so this object must outlive the
// routine.
engine::Coroutine MapBase::InitData(std::int32_t mapId, Action) {
    return LoadDatabase(mapId, &m_baseLoaded);
}

// onLoaded is taken by value and so stays alive in the routine across every await.
engine::Coroutine MapBase::LoadMap(std::int32_t mapId, Action onLoaded, bool king) {
    // Lives in this routine's frame, which stays suspended while LoadDatabase writes through the
    // pointer.
    bool ok = false;
    co_await LoadDatabase(mapId, &ok);
    if (!ok) co_return;
    // The king maps read the row again for their versions; the world map uses the scene type.
    std::string version = std::to_string(mapId);
    if (king) {
        const ::map* row = DataManager::Instance().GetMapInfo(mapId);
        if (!row) {
            Fail(5, "map", "no map row " + std::to_string(mapId));
            co_return;
        }
        version = std::to_string(row->mapId);
    }
    // With version "3" the king grid is Assets/Configs/gridInfo3.txt, the world grid
    // Assets/Configs/gridInfo.txt. The vision path carries a version in both cases: the row's for
    // king maps, the requested mapId otherwise.
    const MapPaths paths =
        king ? MapPaths{VerifyTbFile("gridInfo" + version),
                        "Assets/Configs/boundaryPointJson_v" + version + ".area",
                        "Assets/Configs/Map/boundaryPointVisonJson_v" + version + ".visionArea",
                        "MapGridPrefab_King"}
             : MapPaths{VerifyTbFile("gridInfo"), "Assets/Configs/boundaryPointJson.area",
                        "Assets/Configs/Map/boundaryPointVisonJson_v" + version + ".visionArea",
                        "MapGridPrefab"};

    const auto gridLoading =
        ResourceManager::AsyncLoad<engine::TextAsset>(paths.grid, eResCachePolicy::NoCache);
    auto gridWait = gridLoading->GetAwaiter();
    engine::TextAsset* grid = co_await gridWait;
    if (!grid) {
        Fail(5, paths.grid, "not loaded");
        co_return;
    }
    if (grid->Bytes().empty()) {  // a grid of no cells: nothing the map could stand on
        Fail(5, paths.grid, "no bytes");
        co_return;
    }
    // The terrain count is looked up by the requested mapId, not by the row's version.
    configMgr->gridInfoData = std::make_shared<Game::DB::gridInfo_tb>(
        grid->Bytes(), ModuleCenter::GetTerrainCount(mapId), 0, grid->Bytes().size());

    const auto areaLoading =
        ResourceManager::AsyncLoad<engine::TextAsset>(paths.area, eResCachePolicy::NoCache);
    auto areaWait = areaLoading->GetAwaiter();
    engine::TextAsset* area = co_await areaWait;
    if (!area) {
        Fail(6, paths.area, "not loaded");
        co_return;
    }
    // Only AreaDataError becomes a failed step 6; another exception type leaves this routine
    // through the coroutine's own handling.
    try {
        configMgr->AreaData = AreaData::Parse(area->Text());
    } catch (const AreaDataError& e) {
        Fail(6, paths.area, e.what());
        co_return;
    }

    const auto visionLoading =
        ResourceManager::AsyncLoad<engine::TextAsset>(paths.vision, eResCachePolicy::NoCache);
    auto visionWait = visionLoading->GetAwaiter();
    engine::TextAsset* vision = co_await visionWait;
    if (!vision) {
        Fail(7, paths.vision, "not loaded");
        co_return;
    }
    // This reader reports a bad file in the result's error field instead of throwing, so the field
    // is checked before the areas are moved out.
    AreaVisionRead areas = WorldMapLinks::Elements().ReadAreaVision(vision->Bytes());
    if (areas.error) {
        Fail(7, paths.vision, *areas.error);
        co_return;
    }
    configMgr->AreaVisionData = std::move(areas.areas);

    // Without a callback the routine ends here, and the renderers below are not made either.
    if (!onLoaded) co_return;
    onLoaded();
    if (!GlobalSetting::IsUseComputeShader) co_return;
    // Besides the points, this call records the index range of each road that GetPathPathRangeById
    // answers from. A database without a road table gives nullopt, which is passed on as an empty
    // list.
    const auto points = configMgr->GetAllRoadPoint();
    roadRenderStatus = WorldMapLinks::Elements().InitMapRenders(
        paths.gridPrefab, configMgr->gridInfoData.get(), WorldMapLinks::Battle().BattleSceneType(),
        points.value_or(std::vector<engine::Vector3>{}));
}

// The loads are routines: they carry no patch line (a patch could not hand back a running routine).
engine::Coroutine MapWorld::InitData(std::int32_t mapId, Action onLoaded) {
    // false selects the grid and area files without a version and the prefab "MapGridPrefab".
    return LoadMap(mapId, std::move(onLoaded), false);
}

// true selects the files named by the row's version and the prefab "MapGridPrefab_King".
engine::Coroutine MapKing::InitData(std::int32_t mapId, Action onLoaded) {
    return LoadMap(mapId, std::move(onLoaded), true);
}
