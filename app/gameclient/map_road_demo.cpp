/*
 * Begin starts the map controller, asks for the road paths and has a march line drawn; Finish
 * measures the results, cuts one road and gives everything back. The paths come through callbacks
 * that may run after Begin returns, so they are collected in a shared State. Finish gathers its
 * lines first and prints them together after the controller has stopped, which keeps them in one
 * block.
 */
#include "app/gameclient/map_road_demo.h"

#include <cstdio>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "worldmap/core/map/map_roads.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/core/map_config_mgr.h"
#include "worldmap/elements/base/element_data_base.h"
#include "worldmap/elements/base/element_data_kinds.h"
#include "worldmap/elements/base/element_pos_tramsform.h"

namespace gameclient {

namespace {

constexpr std::int32_t kDemoRoadRes = 3602;
constexpr std::int32_t kDemoCutRoad = 40002;
constexpr std::int32_t kDemoLineTroops = 501;
constexpr std::int32_t kDemoLineEndSlot = 3;
constexpr std::int32_t kDemoCitySlot = 1;
constexpr float kDemoFlickerStep = 0.3f;

// A marching legion of the player's, standing at its city.
class DemoLegion final : public WorldMapSystem::SceneEntityBase, public ICityPathPosTarget {
public:
    using SceneEntityBase::SceneEntityBase;
    // The interface reads the position through here, so the field must hold the slot's position
    // before the legion is handed over.
    engine::Vector3 PathPosition() const override { return at; }
    std::int64_t TragetLegionIndex() const override { return 0; }
    std::int64_t TragetRoleId() const override { return 0; }
    const engine::LifeToken& Life() const override { return SceneEntityBase::Life(); }
    engine::Vector3 at{};
};

// Looks at the first point only, and also gives 0 when the road has no points or that point has no
// model. A printed 0 is therefore not proof that cell 0 is shown.
std::int32_t DemoRoadCell(const MapRoadPointPath& path) {
    if (path.roadPoint.empty()) return 0;
    const ModelUV_ST* muv = path.roadPoint.begin()->second.roadObj.MUV.Get();
    return muv ? muv->Index : 0;
}

}  // namespace

struct MapRoadDemo::State {
    std::vector<engine::Ref<MapRoadPointPath>> paths;         // in arrival order
    std::unique_ptr<WorldMapSystem::SceneEntityBase> legion;  // a DemoLegion
    // Lets Finish return without touching the shared controllers when Begin never ran.
    bool begun = false;
};

// Shared rather than unique so that the path callbacks can watch it through a weak_ptr without
// keeping it alive.
MapRoadDemo::MapRoadDemo() : m_state(std::make_shared<State>()) {}
MapRoadDemo::~MapRoadDemo() = default;

void MapRoadDemo::Begin() {
    MapGameController::Instance().Start();
    m_state->begun = true;
    // The paths arrive in the step's frames; a late one finds the step gone and waits in the pool.
    const std::weak_ptr<State> state = m_state;
    for (std::int32_t roadId : {40002, 40003}) {
        const Game::DB::map_road road = MapConfigMgr::Instance().GetMapRoadByRoadId(roadId);
        // A road with no configuration row is skipped and simply has no line in the report.
        if (road.IsStructNull()) continue;
        RoadPathData data;
        data.SetConfig(road);
        data.SetWorldMapResId(kDemoRoadRes);
        MapCityRoadController::Instance().InitRoadPointPath(data, [state](MapRoadPointPath* path) {
            auto alive = state.lock();
            if (!alive) {
                MapCityRoadController::Instance().RecycleMapRoad(path);
                return;
            }
            path->GetGameObject()->SetActive(true);  // shown, as the road element shows it
            alive->paths.emplace_back(path);
        });
    }
    auto data = std::make_shared<ElementDataBase>();
    data->SetId(kDemoLineTroops);
    data->SetElementType(SceneElementType::LegionPlayer);
    auto legion = std::make_unique<DemoLegion>(std::make_shared<ElementPosTramsform>());
    legion->Init(data);
    legion->at = MapEventMgr::Instance().GetSlotIdPos(kDemoCitySlot);
    // Takes the legion as a bare pointer. Moving the unique_ptr into the state afterwards leaves
    // the object at the same address, so the pointer stays valid until Finish resets it.
    MapEventMgr::Instance().SetStatrChangeLinePath(legion.get(), kDemoLineEndSlot, kDemoLineTroops);
    m_state->legion = std::move(legion);
}

void MapRoadDemo::Finish() {
    if (!m_state->begun) return;
    std::vector<std::string> lines;
    MapGameController& controller = MapGameController::Instance();
    lines.push_back(fmt::format("[map] controller: fog cells {}, near the city {}",
                                controller.WaitPreCreateObjs.size(), controller.insertIdx));

    // The roads' points waited for objects: the physics-step drain makes them.
    MapCityRoadController& roads = MapCityRoadController::Instance();
    // Stops as soon as nothing waits, and after 10 drains at the latest, so a point that can't be
    // made doesn't hang the step. It must run before the point counts below are read.
    for (int step = 0; step < 10 && MapCityRoadController::WaitCount() > 0; ++step)
        MapCityRoadController::FixedUpdate();
    for (const engine::Ref<MapRoadPointPath>& ref : m_state->paths)
        if (const MapRoadPointPath* path = ref.Get())
            lines.push_back(fmt::format("[map] road {}: {} points, interval {}, cell {}", path->RoadId(),
                                        path->roadPoint.size(), path->interval, DemoRoadCell(*path)));

    // The script cuts the road; with the flicker on it blinks before it settles cut.
    for (const engine::Ref<MapRoadPointPath>& ref : m_state->paths) {
        MapRoadPointPath* path = ref.Get();
        if (!path || path->RoadId() != kDemoCutRoad) continue;
        // Set before the road's points are updated, so the change goes through the flicker, and
        // cleared afterwards because the road controller is shared.
        roads.IsFlicker = true;
        ZluaMgr::Instance().LuaEnv()->DoString("MapCsharpBridgeMgr.CutRoad(1, 2)", "demo road cut");
        path->UpRoadPointType();
        float clock = 0.0f;
        // Each step drops the queued Flicker call and makes it by hand, so only this loop moves
        // the blinking on. A road that settles on the fourth step reports 1.2 s; the limit of 20
        // steps ends the loop at 6.0 s even if IsChange is still set.
        for (int step = 0; step < 20 && path->IsChange; ++step) {
            path->CancelInvoke("Flicker");
            clock += kDemoFlickerStep;
            path->Flicker();
        }
        // Drops a call the last step may have queued, which would otherwise fire in a later frame.
        path->CancelInvoke("Flicker");
        lines.push_back(fmt::format("[map] road {} cut: cell {} after {:.1f} s", path->RoadId(),
                                    DemoRoadCell(*path), clock));
        roads.IsFlicker = false;
    }

    CityPathController& marches = CityPathController::Instance();
    auto found = marches.cityPathsDic.find(kDemoLineTroops);
    // When no line was drawn for these troops, the report leaves its entry out.
    if (found != marches.cityPathsDic.end()) {
        if (const CityPath* line = found->second->cityPath.Get()) {
            const engine::Transform* t = line->GetTransform();
            // The line object is stretched along z, so its z scale is read as the length and its y
            // angle as the heading.
            lines.push_back(fmt::format("[map] line {}: length {:.2f} yaw {:.2f}", kDemoLineTroops,
                                        t->LocalScale().z, t->LocalEulerAngles().y));
        }
    }
    // The line goes before the legion, whose bare pointer it was given in Begin.
    MapEventMgr::Instance().HideLinePath(kDemoLineTroops);
    m_state->legion.reset();

    for (const engine::Ref<MapRoadPointPath>& ref : m_state->paths)
        roads.RecycleMapRoad(ref.Get());
    m_state->paths.clear();
    // Stopped only after the line is hidden and the roads are back in their pool.
    controller.Stop();
    for (const std::string& text : lines)
        std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

}  // namespace gameclient
