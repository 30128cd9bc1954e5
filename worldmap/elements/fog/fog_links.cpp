#include "worldmap/elements/fog/fog_links.h"

#include "platform/base/debug_log.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/fog/area_vision_data.h"
#include "worldmap/elements/fog/fog_vision.h"
#include "worldmap/elements/fog/fog_vision_controller.h"
#include "worldmap/elements/fog/fow_logic.h"
#include "worldmap/elements/fog/fow_system.h"
#include "worldmap/elements/scene_element_factory.h"

std::shared_ptr<const AreaVisionData> WorldMapFogLinks::ReadAreaVision(std::span<const std::uint8_t> bytes) {
    try {
        return std::make_shared<const AreaVisionData>(AreaVisionData::FromJson(bytes));
    } catch (const AreaVisionError& e) {
        engine::Debug::LogError(e.what());
        return nullptr;
    }
}

bool WorldMapFogLinks::IsInVision(const WorldMapSystem::SceneEntityBase& entity) {
    return FogVisionController::Instance().IsInVision(&entity);
}

bool WorldMapFogLinks::HasFogLogic() {
    return FogOfWar::FOWLogic::instance() != nullptr;
}

void WorldMapFogLinks::InitFogLogic(std::int32_t width, std::int32_t height) {
    if (FogOfWar::FOWLogic* logic = FogOfWar::FOWLogic::instance()) logic->Init(width, height);
    FogVisionController::Instance().FogList.clear();
}

void WorldMapFogLinks::InitFogVision() {
    FogVisionController::Instance().InitVision();
}

namespace WorldmapFog {

void Startup() {
    WorldMapLinks::SetElements(std::make_shared<WorldMapFogLinks>());
}

void Reset() {
    WorldMapLinks::SetElements(std::make_shared<WorldMapElementsLinks>());
    FOWSystem::SetMatrixSink(nullptr);
}

}  // namespace WorldmapFog
