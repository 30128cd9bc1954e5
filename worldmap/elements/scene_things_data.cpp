/*
 * Builds map elements from database rows, building ids or server records, and owns the ones handed
 * to streaming. Each creation path looks up the buildings row, asks the factory for an entity of
 * the right kind, fills its data and position, and gives back an empty result when the row or the
 * entity is missing. Wrap comes last on most paths, because the cull object reads the entity's
 * place and size as it is made; roads are placed after it and so refresh their sphere. Streamed
 * elements stay in two vectors matched by index until Reset. The road spacing table is separate,
 * parsed once and shared by the whole process.
 */
#include "worldmap/elements/scene_things_data.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "config/data_manager.h"
#include "config/generated/records/buildings.h"
#include "foundation/patch/patch_hook.h"
#include "util/p.h"
#include "worldmap/core/map/map_click_controller.h"
#include "worldmap/elements/base/element_data_base.h"
#include "worldmap/elements/base/element_data_kinds.h"
#include "worldmap/elements/base/element_numbers.h"
#include "worldmap/elements/culling/elements_show_queue.h"
#include "worldmap/elements/scene_element_ctrl.h"
#include "worldmap/elements/scene_element_factory.h"

namespace {

constexpr const char* kRoadIntervalKey = "map_road_interval";

// The optional tells a table not parsed yet from one that was parsed and came out empty.
std::optional<std::vector<SceneThingsData::RoadInterval>>& ThingsRoadIntervalStore() {
    static std::optional<std::vector<SceneThingsData::RoadInterval>> parsed;
    return parsed;
}

// Accepts a text only when the number uses all of it: "12" passes, while "12a", " 12" and "+12"
// fail, as does a value out of range for N. A whole number type also refuses "1.5", which a float
// takes.
template <class N>
bool ThingsParseNumber(std::string_view text, N& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

using ThingsFactory = GameMap::Things::SceneElementFactory;

}  // namespace

void SceneThingsData::OnInit() {
    RW_PATCH(SceneThingsData, OnInit);
    GameWorldSingle<SceneThingsData>::OnInit();
    Register();
}

void SceneThingsData::Init() {
    RW_PATCH(SceneThingsData, Init);
    MapClickController::Instance();  // made and registered on first use
}

// Takes each streamed element out of streaming with the type it was added under, then out of the
// show queue, then hides it. All of this needs the entities alive, so the vectors are cleared only
// after the loop. EntityList holds bare pointers and owns nothing, so clearing it frees no
// element.
void SceneThingsData::Reset() {
    RW_PATCH(SceneThingsData, Reset);
    EntityList.clear();
    for (std::size_t i = 0; i < m_streamed.size(); ++i) {
        Game::SceneCull::SceneObjectData* cull = m_streamed[i].cullObject.get();
        SceneElementCtrl::Remove(cull, m_streamedTypes[i]);
        // A registered element's hide waits in the show queue; it is dropped now, so it hides now.
        Game::SceneCull::ElementsShowQueue::Forget(cull);
        cull->OnHide();
    }
    m_streamed.clear();
    m_streamedTypes.clear();
}

bool SceneThingsData::Stream(SceneThing thing, std::int32_t cullType) {
    RW_PATCH(SceneThingsData, Stream, thing, cullType);
    if (!thing) return false;
    // The bare pointer stays good after the move below and when the vector grows, because only the
    // owning pointers move and not the cull object itself.
    SceneElementCtrl::Add(thing.cullObject.get(), cullType);
    m_streamed.push_back(std::move(thing));
    // Kept at the same index as the element, since Reset needs the type again to remove it; the
    // two vectors must grow and shrink together.
    m_streamedTypes.push_back(cullType);
    return true;
}

// The entity needs its layer, priority, size and position before this call, as the cull object
// copies them in its constructor. A caller that changes place or size afterwards must call
// UpdatePos on the cull object.
SceneThing SceneThingsData::Wrap(std::unique_ptr<Entity> entity) {
    SceneThing thing;
    thing.entity = std::move(entity);
    thing.cullObject = std::make_unique<Game::SceneCull::SceneObjectData>(thing.entity.get());
    return thing;
}

SceneThing SceneThingsData::CreateElement(const Game::DB::map_obstacle& row) {
    RW_PATCH_OVERLOAD(SceneThingsData, CreateElement, 0, row);
    const ::buildings* cfg = DataManager::Instance().GetBuildingById(row.res);
    if (!cfg) {
        P::LogErrorFormat("buildingsSerialize.asset资源类型不存在，id：{0}",
                          static_cast<std::int32_t>(row.res));
        return {};
    }
    const SceneElementType kind = mapElement.GetType(cfg->type, cfg->subtype);
    std::unique_ptr<Entity> entity = ThingsFactory::Inst().GetPosInfo<Entity>(kind);
    if (!entity) return {};
    if (ElementDataBase* data = entity->Data()) {
        data->SetConfig(cfg, kind);
        data->SetWorldMapResId(cfg->ResId);
        // Only data of the DefaultData kind takes the row's angle; for other kinds it is passed
        // over.
        if (auto* scenery = dynamic_cast<DefaultData*>(data))
            scenery->SetAngle(static_cast<float>(row.angle));
    }
    // The map's second axis runs along negative z: cx 12 and cy 7 give (12, 0, -7).
    entity->SetPos({row.cx, 0.0f, -row.cy});
    entity->InitData(false);
    return Wrap(std::move(entity));
}

// The part shared by both road forms: entity, config and model id, but no place or size. The
// callers set those on the wrapped result and then refresh the sphere.
SceneThing SceneThingsData::CreateRoad(const Game::DB::map_road& row, SceneElementType kind,
                                       std::int32_t buildingId) {
    // Called only for its effect: the spacing table is parsed by the time the first road is made.
    RoadIntervals();
    std::unique_ptr<Entity> entity = ThingsFactory::Inst().GetPosInfo<Entity>(kind);
    if (!entity) return {};
    const ::buildings* cfg = DataManager::Instance().GetBuildingById(buildingId);
    if (!cfg) return {};
    ElementDataBase* data = entity->Data();
    if (auto* road = dynamic_cast<RoadPathData*>(data)) road->SetConfig(row);
    if (data) {
        data->SetWorldMapResId(cfg->ResId);
        data->SetConfig(cfg, kind);
    }
    return Wrap(std::move(entity));
}

SceneThing SceneThingsData::CreateElement(const Game::DB::map_road& row) {
    RW_PATCH_OVERLOAD(SceneThingsData, CreateElement, 1, row);
    SceneThing thing = CreateRoad(row, SceneElementType::OldRoadPath, kOldRoadBuildingId);
    if (!thing) return thing;
    // The row's floats come from the map database: one beyond int32 is held at its end.
    using ElementNumbers::CheckedTrunc;
    thing.entity->SetGridPos(
        {CheckedTrunc(row.center.x, "map_road center x"), CheckedTrunc(row.center.z, "map_road center z")});
    // Each side of an old road gets 15 added, so a width of 40 becomes 55. The other road form
    // takes its caller's size as it is.
    thing.entity->SetGridSize({ElementNumbers::ClampedSum(CheckedTrunc(row.width, "map_road width"), 15),
                               ElementNumbers::ClampedSum(CheckedTrunc(row.height, "map_road height"), 15)});
    // The wrap took the sphere before the road had its place and size.
    thing.cullObject->UpdatePos();
    return thing;
}

SceneThing SceneThingsData::CreateElement(const Game::DB::map_road& row, engine::Vector2Int gridPos,
                                          engine::Vector2Int gridSize) {
    RW_PATCH_OVERLOAD(SceneThingsData, CreateElement, 2, row, gridPos, gridSize);
    SceneThing thing = CreateRoad(row, SceneElementType::RoadPath, kRoadBuildingId);
    if (!thing) return thing;
    thing.entity->SetGridPos(gridPos);
    thing.entity->SetGridSize(gridSize);
    thing.cullObject->UpdatePos();
    return thing;
}

SceneThing SceneThingsData::CreateElement(std::int32_t buildingId, engine::Vector2Int gridPos,
                                          engine::Vector3 pos) {
    RW_PATCH_STATIC_OVERLOAD(SceneThingsData, CreateElement, 3, buildingId, gridPos, pos);
    const ::buildings* cfg = DataManager::Instance().GetBuildingById(buildingId);
    if (!cfg) return {};
    const SceneElementType kind = Instance().mapElement.GetType(cfg->type, cfg->subtype);
    std::unique_ptr<Entity> entity = ThingsFactory::Inst().GetPosInfo<Entity>(kind);
    if (!entity) return {};
    if (ElementDataBase* data = entity->Data()) {
        data->SetConfig(cfg, kind);
        data->SetWorldMapResId(cfg->ResId);
    }
    // A zero pos or gridPos counts as not given and leaves the entity's own value in place.
    if (!(pos == engine::Vector3{})) entity->SetcPos(pos);
    if (!(gridPos == engine::Vector2Int{})) entity->SetGridPos(gridPos);
    entity->InitData(false);
    return Wrap(std::move(entity));
}

// Makes an element from a server record without a cull object, and registers it before returning.
// The order matters: ids and model first, then grid position and record data, then InitData, so
// the entity is filled in by the time Register runs.
std::unique_ptr<SceneThingsData::Entity> SceneThingsData::CreateEntityElement(
    std::int32_t id, std::int32_t buildingId, const SimpleElementData& record) {
    RW_PATCH_STATIC(SceneThingsData, CreateEntityElement, id, buildingId, record);
    DataManager& dm = DataManager::Instance();
    const ::buildings* cfg = dm.GetBuildingById(buildingId);
    if (!cfg) return nullptr;
    const SceneElementType kind = Instance().mapElement.GetType(cfg->type, cfg->subtype);
    std::unique_ptr<Entity> entity = ThingsFactory::Inst().GetPosInfo<Entity>(kind);
    if (!entity) return nullptr;
    ElementDataBase* data = entity->Data();
    if (data) {
        data->SetConfig(cfg, kind);
        data->SetId(id);
        data->SetBuildingId(buildingId);
        const bool isCity = kind == SceneElementType::MainCity;
        // The model comes from the first case that fits: a broken village's own id, then a skin
        // above 1, then the plain building at its level. Skin 0 and skin 1 both count as no
        // special skin.
        if (record.brokenVillageResId >= 1) {
            data->SetWorldMapResId(record.brokenVillageResId);
        } else if (record.skinId > 1) {
            // A city looks its model up under the row's showBuilding, other kinds under their own
            // building id. A result of 0 or less sets no model id here.
            const std::int32_t model = dm.GetCitySkinModelId(
                record.skinId, isCity ? cfg->showBuilding : buildingId, record.level, record.resIdx);
            if (model > 0) data->SetWorldMapResId(model);
        } else if (isCity) {
            data->SetWorldMapResId(dm.GetBuildingResId(cfg->showBuilding, record.level, record.resIdx));
        } else {
            const std::int32_t model = dm.GetBuildingResId(buildingId, record.level, record.resIdx);
            // Without a model for this level, as with a result of 0, the buildings row's own ResId
            // is used.
            data->SetWorldMapResId(model < 1 ? cfg->ResId : model);
        }
    }
    // The record's y is negated as for obstacles: (5, 8) becomes grid position (5, -8).
    entity->SetGridPos({record.x, -record.y});
    if (data) data->SetData(&record);
    entity->InitData(false);
    entity->Register();
    return entity;
}

// The entity is already registered when it is wrapped, so the caller gets an element that is both
// registered and ready for streaming.
SceneThing SceneThingsData::CreateElementById(std::int32_t id, std::int32_t buildingId,
                                              const SimpleElementData& record) {
    RW_PATCH_STATIC(SceneThingsData, CreateElementById, id, buildingId, record);
    std::unique_ptr<Entity> entity = CreateEntityElement(id, buildingId, record);
    if (!entity) return {};
    return Wrap(std::move(entity));
}

// Cuts the text at semicolons and keeps the good pieces in their order. Empty pieces are skipped
// without a log, so "0_100_1;;100_300_2;" gives two entries. Overlaps, gaps and reversed ranges
// are not checked.
std::vector<SceneThingsData::RoadInterval> SceneThingsData::ParseRoadInterval(const std::string& text) {
    std::vector<RoadInterval> list;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t semi = rest.find(';');
        const std::string_view piece = rest.substr(0, semi);
        rest = semi == std::string_view::npos ? std::string_view{} : rest.substr(semi + 1);
        if (piece.empty()) continue;
        const std::size_t a = piece.find('_');
        // Without a first underscore there is no second one either, so b alone shows whether both
        // were found.
        const std::size_t b = a == std::string_view::npos ? a : piece.find('_', a + 1);
        RoadInterval entry;
        // Exactly two underscores are required: "0_100" and "0_100_1_2" both fail. This test
        // stands first so that the cuts below work on positions that were found.
        const bool ok = b != std::string_view::npos && piece.find('_', b + 1) == std::string_view::npos &&
                        ThingsParseNumber(piece.substr(0, a), entry.start) &&
                        ThingsParseNumber(piece.substr(a + 1, b - a - 1), entry.end) &&
                        ThingsParseNumber(piece.substr(b + 1), entry.interval);
        if (!ok) {
            P::LogErrorFormat("SceneThingsData: {0} piece \"{1}\" is not start_end_interval; left out",
                              kRoadIntervalKey, std::string(piece));
            continue;
        }
        list.push_back(entry);
    }
    return list;
}

// The first call fixes the table, even an empty one, so the config must be loaded before it and a
// missing value is logged once instead of on every lookup. The returned reference holds until
// ForgetRoadIntervalForTests drops the table.
const std::vector<SceneThingsData::RoadInterval>& SceneThingsData::RoadIntervals() {
    auto& store = ThingsRoadIntervalStore();
    if (!store) {
        const std::string text = DataManager::Instance().GetValueByKey(kRoadIntervalKey);
        if (text.empty())
            P::LogErrorFormat("SceneThingsData: {0} has no value; roads keep no spacing", kRoadIntervalKey);
        store = ParseRoadInterval(text);
    }
    return *store;
}

std::optional<std::int32_t> SceneThingsData::RoadIntervalAt(float cameraY) {
    // The first matching entry wins. With "0_100_1;100_300_2", a height of 99.5 gives 1, 100 gives
    // 2 and 300 gives none.
    for (const RoadInterval& r : RoadIntervals())
        if (cameraY >= r.start && cameraY < r.end) return r.interval;
    return std::nullopt;
}

void SceneThingsData::ForgetRoadIntervalForTests() {
    ThingsRoadIntervalStore().reset();
}
