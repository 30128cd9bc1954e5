#include "app/gameclient/fog_demo.h"

#include <fmt/format.h>

#include <bit>
#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "worldmap/core/map_config_mgr.h"
#include "worldmap/elements/fog/area_vision_data.h"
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

}  // namespace

void RunFogDemo(engine::Player& player) {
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
    logic->Dispose();
    engine::Object::DestroyImmediate(go);
}

}  // namespace gameclient
