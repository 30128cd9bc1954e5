/*
 * Lays a road out as a row of point objects and keeps their place, scale and look in step with the
 * road's state. InitRoad derives the two cities from the id, picks the road types and asks
 * MapCityRoadController for an object per point; when none is to be had, the point is queued there
 * with the data the second CreateRoadPoint needs. Placed objects are kept in roadPoint by
 * position, and later updates walk that map. RecycleRoadPoint hands them back and must run before
 * the path shows another road, because InitRoad appends its points.
 */
#include "worldmap/core/map/map_road_point_path.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "worldmap/core/map/map_city_road_controller.h"
#include "worldmap/core/map/map_game_controller.h"
#include "worldmap/core/map/model_uv_st.h"
#include "worldmap/core/map_config_mgr.h"
#include "worldmap/core/map_lua_net_bridge.h"

namespace {

constexpr float kRoadFlickerStep = 0.3f;
constexpr float kRoadFlickerEnd = 2.0f;

bool RoadIsKingSlot(std::int32_t slotId) {
    const std::uint8_t subtype = MapConfigMgr::Instance().GetMapSlotData(slotId).subtype;
    return subtype == 13 || subtype == 15;
}

}  // namespace

// A queued entry keeps the road id it was made for, so comparing it with the path's present id
// tells whether the path has since moved on to another road. Without a path the answer is false.
bool WaitShowRoadPoint::isCurRoad() const {
    const MapRoadPointPath* path = mapRoadPointPath.Get();
    return path && roadId == path->RoadId();
}

engine::GameObject* MapRoadPointPath::Entity() const {
    return GetGameObject();
}

// An interval of -1 shows each point and 0 shows the first alone, which also keeps 0 away from the
// modulo. Otherwise an interval of 3 shows indices 0, 3, 6 and so on.
bool MapRoadPointPath::IsShownAt(std::int32_t index, std::int32_t interval) {
    if (interval == -1) return true;
    if (interval == 0) return index == 0;
    return index % interval == 0;
}

// Without a grid manager the cities count as unconnected, so the road takes its unRoadType look.
bool MapRoadPointPath::PathConnect(std::int32_t cityId1, std::int32_t cityId2) {
    IMapCsharpBridgeMgr* mgr = MapLuaNetBridge::MapGridMgr();
    return mgr && mgr->GetPathConnect(cityId1, cityId2);
}

void MapRoadPointPath::Start() {
    InitTF();
}

// Fills only the references still missing, so it can be called again when no camera was available
// at Start.
void MapRoadPointPath::InitTF() {
    RW_PATCH(MapRoadPointPath, InitTF);
    const IMapCameraPoints* camera = MapGameController::CameraPoints();
    if (!camera) return;
    if (!recycleRoadTF.Get()) recycleRoadTF = camera->RecycleRoad();
    if (!RoadAllPointTF.Get()) RoadAllPointTF = camera->RoadAllPoint();
}

void MapRoadPointPath::InitRoad(std::int32_t id, const std::vector<engine::Vector3>* points) {
    RW_PATCH(MapRoadPointPath, InitRoad, id, points);
    // Returning before anything is assigned leaves the road shown so far as it was.
    if (!points) return;
    roadId = id;
    m_roadPointList.insert(m_roadPointList.end(), points->begin(), points->end());
    // The id packs both cities as cityId1 * 40000 + cityId2: 80005 gives 2 and 5.
    cityId1 = id / 40000;
    cityId2 = id % 40000;
    // The connection and the road types must be settled before SetRoad, since CreateRoadPoint
    // paints each visible point from them.
    isEnabled = PathConnect(cityId1, cityId2);
    SetRoadType();
    SetRoad();
}

// One king city at either end is enough for the King pair. UpRoadType uses curRoadType while the
// road is connected and unRoadType while it is not.
void MapRoadPointPath::SetRoadType() {
    RW_PATCH(MapRoadPointPath, SetRoadType);
    if (RoadIsKingSlot(cityId1) || RoadIsKingSlot(cityId2)) {
        curRoadType = RoadType::King;
        unRoadType = RoadType::KingGray;
    } else {
        curRoadType = RoadType::Default;
        unRoadType = RoadType::Gray;
    }
}

void MapRoadPointPath::SetRoad() {
    RW_PATCH(MapRoadPointPath, SetRoad);
    MapCityRoadController& roads = MapCityRoadController::Instance();
    for (std::size_t i = 0; i < m_roadPointList.size(); ++i) {
        const engine::Vector3 p = m_roadPointList[i];
        const std::int32_t index = static_cast<std::int32_t>(i);
        RoadObj obj = roads.GetRoadPointObj();
        // No object for this point: it is queued and the loop goes on, so one road can be partly
        // placed and partly waiting.
        if (!obj.TF.Get()) {
            WaitShowRoadPoint entry;
            entry.Pos = p;
            entry._index = index;
            entry.roadId = roadId;
            entry.mapRoadPointPath = this;
            MapCityRoadController::AddWaitShowRoadPoint(entry, p);
            continue;
        }
        CreateRoadPoint(obj.TF.Get(), p, index, obj.MUV.Get());
    }
}

void MapRoadPointPath::CreateRoadPoint(engine::Transform* parentGo, engine::Vector3 pos, std::int32_t index,
                                       ModelUV_ST* muv) {
    RW_PATCH_OVERLOAD(MapRoadPointPath, CreateRoadPoint, 0, parentGo, pos, index, muv);
    if (!parentGo || roadPoint.count(pos) != 0) return;
    // The point's y is not a height but its turn about the vertical axis: (10, 90, 20) is placed
    // at (10, 0, 20) with a y angle of 90.
    parentGo->SetLocalPosition({pos.x, 0.0f, pos.z});
    parentGo->SetLocalEulerAngles({0.0f, pos.y, 0.0f});
    parentGo->SetLocalScale(curScale);
    RoadPoint rp;
    rp.hash = static_cast<std::int32_t>(RoadPointKeyHash{}(pos));
    rp._index = index;
    rp.roadId = roadId;
    rp.isRecycle = false;
    rp.roadObj.TF = parentGo;
    rp.roadObj.MUV = muv;
    // The -1 marks a point not painted yet, which UpRoadType accepts whatever the road type.
    rp.uvType = -1;
    roadPoint.emplace(pos, rp);
    // A hidden point is moved to recycleV3 and stays in roadPoint, so UpRoadPointActive can bring
    // it back.
    if (!IsShownAt(index, interval))
        parentGo->SetPosition(recycleV3);
    else
        UpRoadType(rp);
}

void MapRoadPointPath::CreateRoadPoint(engine::Vector3 pos, std::int32_t index, std::int32_t id) {
    RW_PATCH_OVERLOAD(MapRoadPointPath, CreateRoadPoint, 1, pos, index, id);
    // The path may have taken another road while the point was waiting; a point of the old road
    // must not be added to the new one.
    if (id != roadId) return;
    engine::GameObject* group = m_pointGroup.Get();
    if (!group) return;
    InitTF();
    engine::GameObject* copy = engine::Instantiate(group);
    copy->GetTransform()->SetParent(RoadAllPointTF.Get(), false);
    ModelUV_ST* muv = copy->GetComponentInChildren<ModelUV_ST>(true);
    CreateRoadPoint(copy->GetTransform(), pos, index, muv);
}

std::int32_t MapRoadPointPath::UpRoadType(RoadPoint rp) {
    RW_PATCH(MapRoadPointPath, UpRoadType, rp);
    const RoadType type = isEnabled ? curRoadType : unRoadType;
    const auto value = static_cast<std::int32_t>(type);
    ModelUV_ST* muv = rp.roadObj.MUV.Get();
    // The index passed on is one above the type's number, so type 0 gives index 1. The number
    // itself is returned whether or not the point was painted.
    if (muv && !rp.isRecycle && (rp.uvType == -1 || rp.uvType != value)) muv->SetBlackIndex(value + 1);
    return value;
}

void MapRoadPointPath::UpAllRoadTypes() {
    for (const auto& entry : roadPoint)
        UpRoadType(entry.second);
}

void MapRoadPointPath::UpRoadPointActive(std::int32_t value) {
    RW_PATCH(MapRoadPointPath, UpRoadPointActive, value);
    // Kept so that points created later follow the same spacing.
    interval = value;
    const auto count = static_cast<std::int32_t>(m_roadPointList.size());
    for (const auto& entry : roadPoint) {
        const RoadPoint& rp = entry.second;
        engine::Transform* tf = rp.roadObj.TF.Get();
        if (!tf) continue;
        // The index bounds guard the list access below. With interval 2, points 0, 2 and 4 are put
        // back from the list, because hiding overwrote their position, while 1 and 3 are moved
        // away.
        if (rp._index >= 0 && rp._index < count && IsShownAt(rp._index, interval)) {
            const engine::Vector3 p = m_roadPointList[static_cast<std::size_t>(rp._index)];
            const engine::Vector3 position{p.x, 0.0f, p.z};
            if (!(tf->LocalPosition() == position)) tf->SetLocalPosition(position);
            const engine::Vector3 angles{0.0f, p.y, 0.0f};
            if (!(tf->LocalEulerAngles() == angles)) tf->SetLocalEulerAngles(angles);
            UpRoadType(rp);
        } else if (!rp.isRecycle) {
            tf->SetPosition(recycleV3);
        }
    }
}

void MapRoadPointPath::UpRoadPointScale(engine::Vector3 scale) {
    RW_PATCH(MapRoadPointPath, UpRoadPointScale, scale);
    // CreateRoadPoint reads curScale, so points placed after this call get the same size.
    curScale = scale;
    for (const auto& entry : roadPoint) {
        if (entry.second.isRecycle) continue;
        if (engine::Transform* tf = entry.second.roadObj.TF.Get()) tf->SetLocalScale(curScale);
    }
}

void MapRoadPointPath::UpRoadPointType() {
    RW_PATCH(MapRoadPointPath, UpRoadPointType);
    cityId1 = roadId / 40000;
    cityId2 = roadId % 40000;
    const bool connected = PathConnect(cityId1, cityId2);
    if (connected == isEnabled) return;
    // Only a lost connection flickers. IsChange keeps a second call from starting another Invoke
    // chain beside the running one.
    if (!connected && MapCityRoadController::Instance().IsFlicker && !IsChange) {
        PIsEnabled = false;
        IsChange = true;
        IsChangeTime = 0.0f;
        Invoke("Flicker", kRoadFlickerStep, [this] { Flicker(); });
    }
    // The new state is painted at once, flicker or not; the first flip follows one step later.
    isEnabled = connected;
    UpAllRoadTypes();
}

void MapRoadPointPath::Flicker() {
    RW_PATCH(MapRoadPointPath, Flicker);
    if (!IsChange) return;
    IsChangeTime += kRoadFlickerStep;
    isEnabled = !isEnabled;
    UpAllRoadTypes();
    // Six steps add up to 1.8 and the seventh to 2.1, so the flicker stops after seven flips.
    // Starting from false, the seventh leaves isEnabled true, which is why PIsEnabled has to
    // restore the final state.
    if (IsChangeTime > kRoadFlickerEnd) {
        IsChange = false;
        isEnabled = PIsEnabled;
        UpAllRoadTypes();
        return;
    }
    Invoke("Flicker", kRoadFlickerStep, [this] { Flicker(); });
}

void MapRoadPointPath::RecycleRoadPoint() {
    RW_PATCH(MapRoadPointPath, RecycleRoadPoint);
    // A flicker left running would go on flipping the next road this path shows.
    CancelInvoke("Flicker");
    IsChange = false;
    MapCityRoadController& roads = MapCityRoadController::Instance();
    for (const engine::Vector3& p : m_roadPointList) {
        auto found = roadPoint.find(p);
        if (found != roadPoint.end()) {
            // obj refers into roadPoint, so the map can be cleared only after the loop.
            const RoadObj& obj = found->second.roadObj;
            roads.RecycleRoadPointObj(obj);
            if (engine::Transform* tf = obj.TF.Get()) tf->SetPosition(recycleV3);
        }
        // Done for placed and unplaced points alike, so those still waiting for an object leave
        // the queue too.
        MapCityRoadController::removeWaitShowRoadPoint(p);
    }
    roadPoint.clear();
    m_roadPointList.clear();
}

// m_pointGroup is the object CreateRoadPoint copies for queued points; left unbound, those points
// are not made.
void MapRoadPointPath::RegisterType() {
    engine::ComponentTypes::Register<MapRoadPointPath>("MapRoadPointPath");
    engine::resource_detail::TemplateFields<MapRoadPointPath>("MapRoadPointPath")
        .Object("m_pointGroup", &MapRoadPointPath::m_pointGroup);
}
