#include "app/gameclient/fog_demo.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/gameclient/frame_snapshot.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/math/ray.h"
#include "platform/render/camera.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/core/map_config_mgr.h"
#include "worldmap/elements/base/element_data_base.h"
#include "worldmap/elements/fog/area_vision_data.h"
#include "worldmap/elements/fog/fog_map_picture.h"
#include "worldmap/elements/fog/fow_logic.h"
#include "worldmap/elements/fog/fow_system.h"

namespace gameclient {

namespace {

double FogShare(const BinaryMatrix& m) {
    std::int64_t set = 0;
    for (std::int32_t word : m.matrix)
        set += std::popcount(static_cast<std::uint32_t>(word));
    const double cells = static_cast<double>(m.XSize()) * m.YSize();
    return cells > 0 ? 100.0 * static_cast<double>(set) / cells : 0.0;
}

// The ground (y = 0) under the main camera's viewport corners; none when a corner misses it.
std::vector<engine::Vector3> FogFootprint() {
    const engine::Camera* camera = engine::Camera::Main();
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

void FogCapture(const FOWSystem& system, FrameSnapshot& snapshot) {
    std::vector<FogMapDot> dots;
    for (const WorldMapSystem::SceneEntityBase* e :
         SceneElementRegistry::FindAll([](auto*) { return true; })) {
        const ElementDataBase* data = e->Data();
        if (!data) continue;
        dots.push_back({e->Pos(), static_cast<std::int32_t>(data->ElementType()),
                        SceneActiveElementRegistry::Get(data->HashId()) != nullptr});
    }
    snapshot.Capture(
        FogMapPicture::Draw(*system.gridFogMatrix, *system.gridVisionMatrix, dots, FogFootprint()));
}

}  // namespace

void RunFogDemo(engine::Player& player, FrameSnapshot* snapshot) {
    engine::GameObject* go = engine::GameObject::Create("FOWLogic");
    auto* logic = go->AddComponent<FogOfWar::FOWLogic>();
    if (!logic->Init(640, 1024)) {
        std::printf("fog: failed to start\n");
        engine::Object::DestroyImmediate(go);
        return;
    }
    FOWSystem* system = logic->System();
    const eFOWLayer both = eFOWLayer::Fog | eFOWLayer::Vision;
    if (const AreaVisionData* areas = MapConfigMgr::Instance().AreaVisionData.get())
        for (const auto& [id, area] : areas->m_dir)
            for (const AreaVisionData::VisionData& v : area.visions)
                logic->AddCharactor(v.key, both, static_cast<float>(v.x), static_cast<float>(v.y),
                                    static_cast<float>(v.width), static_cast<float>(v.height));
    logic->AddCharactor(-1, eFOWLayer::Vision, 320, 860, 180, 120);  // a fixed vision, vision layer only
    FOWSystem::SetDisabledAreas({{{300, 0, 300}, 50, 50}});          // inside the first area's vision
    FOWSystem::MarkChanged();
    constexpr int kFramesASecond = 30;
    for (int frame = 1; frame <= 2 * kFramesASecond; ++frame) {
        player.RunFrame();
        if (system->GetState() == FOWSystem::State::NeedUpdate) system->WaitForPass();
        if (frame % kFramesASecond != 0) continue;
        std::size_t tiles = 0;
        for (const FOWGridArea& area : system->gridAreas)
            tiles += area.OnGridChanged ? 1 : 0;
        std::printf("%s\n",
                    fmt::format("fog: pass {}, revealers {}, containers {}, revealed {:.1f}% fog, {:.1f}% "
                                "vision, tiles shown {}",
                                system->PassCount(), FOWSystem::ActiveCount(), system->ContainerCount(),
                                FogShare(*system->gridFogMatrix), FogShare(*system->gridVisionMatrix), tiles)
                        .c_str());
    }
    std::fflush(stdout);
    if (snapshot && snapshot->Scene() == "WorldMap") FogCapture(*system, *snapshot);
    logic->Dispose();
    engine::Object::DestroyImmediate(go);
}

}  // namespace gameclient
