#include "app/gameclient/fog_demo.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "app/gameclient/frame_snapshot.h"
#include "app/gameclient/run_summary.h"
#include "assets/worldmap/module_center.h"
#include "config/data_manager.h"
#include "config/generated/records/map.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/math/ray.h"
#include "platform/render/camera.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "worldmap/core/map/map_event_mgr.h"
#include "worldmap/core/map/map_game_controller.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/core/map_config_mgr.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/base/element_data_base.h"
#include "worldmap/elements/e_element_cull_type.h"
#include "worldmap/elements/fog/area_vision_data.h"
#include "worldmap/elements/fog/fog_map_picture.h"
#include "worldmap/elements/fog/fog_vision.h"
#include "worldmap/elements/fog/fog_vision_controller.h"
#include "worldmap/elements/fog/fow_logic.h"
#include "worldmap/elements/fog/fow_system.h"
#include "worldmap/elements/scene_element_ctrl.h"
#include "worldmap/elements/scene_things_data.h"

namespace gameclient {

namespace {

constexpr std::int32_t kFogDemoStampBuilding = 9203;
constexpr std::int32_t kFogDemoStampSlot = 2;

double FogShare(const BinaryMatrix& m) {
    std::int64_t set = 0;
    for (std::int32_t word : m.matrix)
        set += std::popcount(static_cast<std::uint32_t>(word));
    const double cells = static_cast<double>(m.XSize()) * m.YSize();
    return cells > 0 ? 100.0 * static_cast<double>(set) / cells : 0.0;
}

// The ground (y = 0) under the camera's viewport corners; none when a corner misses it.
std::vector<engine::Vector3> FogFootprint(const engine::Camera* camera) {
    if (!camera) return {};
    std::vector<engine::Vector3> corners;
    for (const engine::Vector3 v : {engine::Vector3{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}) {
        const engine::Ray ray = camera->ViewportPointToRay(v);
        if (std::fabs(ray.Direction().y) < 1e-6f) return {};
        const float t = -ray.Origin().y / ray.Direction().y;
        if (t < 0) return {};
        corners.push_back(ray.GetPoint(t));
    }
    return corners;
}

// The map from above with the map camera's footprint and every registered and every streamed
// element a dot.
void FogCapture(const FOWSystem& system, const engine::Camera* camera, FrameSnapshot& snapshot) {
    std::vector<FogMapDot> dots;
    std::set<const WorldMapSystem::SceneEntityBase*> seen;
    const auto add = [&dots, &seen](const WorldMapSystem::SceneEntityBase* e) {
        const ElementDataBase* data = e ? e->Data() : nullptr;
        if (!data || !seen.insert(e).second) return;
        dots.push_back({e->Pos(), static_cast<std::int32_t>(data->ElementType()),
                        SceneActiveElementRegistry::Get(data->HashId()) == e});
    };
    for (const WorldMapSystem::SceneEntityBase* e : SceneElementRegistry::FindAll([](auto*) { return true; }))
        add(e);
    for (const SceneThing& thing : SceneThingsData::Instance().Streamed())
        add(thing.entity.get());
    snapshot.Capture(
        FogMapPicture::Draw(*system.gridFogMatrix, *system.gridVisionMatrix, dots, FogFootprint(camera)));
}

// A city fog stamp over slot 2, as the scripts' bridge makes one for a city.
void FogDemoStamp() {
    const engine::Vector3 slot = MapEventMgr::Instance().GetSlotIdPos(kFogDemoStampSlot);
    SceneThing stamp = SceneThingsData::CreateElement(
        kFogDemoStampBuilding, {static_cast<std::int32_t>(slot.x), static_cast<std::int32_t>(slot.z)}, slot);
    auto* data = stamp ? dynamic_cast<FogVisionStampData*>(stamp.entity->Data()) : nullptr;
    if (!data) {
        std::printf("fog: building %d makes no fog stamp\n", kFogDemoStampBuilding);
        return;
    }
    data->Index = kFogDemoStampSlot;
    FogVisionController::Instance().FogList.push_back(stamp.cullObject.get());
    SceneThingsData::Instance().Stream(std::move(stamp), static_cast<std::int32_t>(eElementCullType::World));
}

// The tiles and the stamp leave (hidden at once, so they unregister from the fog), then the fog,
// the streaming and the map size of the step before.
void FogDemoEnd(engine::GameObject* go, engine::Vector2 mapSize) {
    SceneThingsData::Instance().Reset();
    FogVisionController::Instance().Reset();
    SceneElementCtrl::Instance().Reset();
    ModuleCenter::MapSize = mapSize;
    if (auto* logic = go->GetComponent<FogOfWar::FOWLogic>()) logic->Dispose();
    engine::Object::DestroyImmediate(go);
}

}  // namespace

bool RunFogDemo(engine::Player& player, FrameSnapshot* snapshot) {
    engine::GameObject* go = engine::GameObject::Create("FOWLogic");
    auto* logic = go->AddComponent<FogOfWar::FOWLogic>();
    // The fog's tiles stream with the world loader under the map camera, on the demo map's cells.
    const engine::Vector2 mapSize = ModuleCenter::MapSize;
    if (const ::map* row = DataManager::Instance().GetMapInfo(1))
        ModuleCenter::MapSize = {static_cast<float>(row->width), static_cast<float>(row->height)};
    engine::GameObject* cameraObject = engine::GameObject::Find("MapCamera");
    engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    SceneElementCtrl::Start(camera);
    // The map start-up: the fog logic started on the map size, the tiles queued and made.
    MapGameController& controller = MapGameController::Instance();
    controller.InitFogOfWarMap();
    // The queued creations, a batch a call as the map's wait events run them (104 cells here).
    for (int batch = 0; batch < 100 && !controller.OnCreateObstacle(); ++batch)
        continue;
    FOWSystem* system = logic->System();
    if (!system || system->gridAreas.empty()) {
        std::printf("fog: failed to start\n");
        RunSummary::Note("fog", "the fog did not start");
        FogDemoEnd(go, mapSize);
        return false;
    }
    // The fixed visions and disabled areas of the map's vision table.
    WorldMapLinks::Elements().InitFogVision();
    const eFOWLayer both = eFOWLayer::Fog | eFOWLayer::Vision;
    if (const AreaVisionData* areas = MapConfigMgr::Instance().AreaVisionData.get())
        for (const auto& [id, area] : areas->m_dir)
            for (const AreaVisionData::VisionData& v : area.visions)
                logic->AddCharactor(v.key, both, static_cast<float>(v.x), static_cast<float>(v.y),
                                    static_cast<float>(v.width), static_cast<float>(v.height));
    // The slot visions come from the scripts.
    if (lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv())
        env->DoString("FogDemo.AddSlotVisions()", "fog demo");
    FogDemoStamp();
    FOWSystem::MarkChanged();
    constexpr int kFramesASecond = 30;
    for (int frame = 1; frame <= 2 * kFramesASecond; ++frame) {
        player.RunFrame();
        if (system->GetState() == FOWSystem::State::NeedUpdate) system->WaitForPass();
        if (frame % kFramesASecond != 0) continue;
        std::size_t tiles = 0;
        for (const FOWGridArea& area : system->gridAreas)
            tiles += area.OnGridChanged ? 1 : 0;
        const std::string figure =
            fmt::format("revealed {:.1f}% fog, {:.1f}% vision, tiles shown {}",
                        FogShare(*system->gridFogMatrix), FogShare(*system->gridVisionMatrix), tiles);
        std::printf("fog: pass %d, revealers %d, containers %d, %s\n", static_cast<int>(system->PassCount()),
                    static_cast<int>(FOWSystem::ActiveCount()), static_cast<int>(system->ContainerCount()),
                    figure.c_str());
        RunSummary::Note("fog", figure);
    }
    std::fflush(stdout);
    if (snapshot && snapshot->Scene() == "WorldMap")
        FogCapture(*system, camera ? camera : engine::Camera::Main(), *snapshot);
    FogDemoEnd(go, mapSize);
    return true;
}

}  // namespace gameclient
