/*
 * Connects the map core's calls to the fog logic and the vision controller, and installs or
 * withdraws that connection. InitFogLogic sizes the logic and empties FogList, which CreateFogCell
 * then fills tile by tile, so it has to run before the cells are made. Startup and Reset switch
 * the links and factory classes on and off, while type and script registration happens once per
 * process.
 */
#include "worldmap/elements/fog/fog_links.h"

#include <string>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/types/component_types.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/e_element_cull_type.h"
#include "worldmap/elements/fog/area_vision_data.h"
#include "worldmap/elements/fog/fog_vision.h"
#include "worldmap/elements/fog/fog_vision_controller.h"
#include "worldmap/elements/fog/fow_logic.h"
#include "worldmap/elements/fog/fow_render.h"
#include "worldmap/elements/fog/fow_system.h"
#include "worldmap/elements/scene_element_ctrl.h"
#include "worldmap/elements/scene_element_factory.h"
#include "worldmap/elements/scene_things_data.h"

// The result holds either the table or the error text. Only AreaVisionError is turned into text;
// other exceptions pass on to the caller.
AreaVisionRead WorldMapFogLinks::ReadAreaVision(std::span<const std::uint8_t> bytes) {
    RW_PATCH(WorldMapFogLinks, ReadAreaVision, bytes);
    try {
        return {std::make_shared<const AreaVisionData>(AreaVisionData::FromJson(bytes)), std::nullopt};
    } catch (const AreaVisionError& e) {
        return {nullptr, e.what()};  // the map load reports it, with its step and path
    }
}

bool WorldMapFogLinks::IsInVision(const WorldMapSystem::SceneEntityBase& entity) {
    RW_PATCH(WorldMapFogLinks, IsInVision, entity);
    return FogVisionController::Instance().IsInVision(&entity);
}

bool WorldMapFogLinks::HasFogLogic() {
    RW_PATCH(WorldMapFogLinks, HasFogLogic);
    return FogOfWar::FOWLogic::instance() != nullptr;
}

void WorldMapFogLinks::InitFogLogic(std::int32_t width, std::int32_t height) {
    RW_PATCH(WorldMapFogLinks, InitFogLogic, width, height);
    // Without a logic instance only the sizing is skipped; FogList is emptied in both cases.
    if (FogOfWar::FOWLogic* logic = FogOfWar::FOWLogic::instance()) logic->Init(width, height);
    // FogList holds plain pointers that own nothing, so a new set-up must not keep the entries of
    // the previous one.
    FogVisionController::Instance().FogList.clear();
}

void WorldMapFogLinks::InitFogVision() {
    RW_PATCH(WorldMapFogLinks, InitFogVision);
    FogVisionController::Instance().InitVision();
}

void WorldMapFogLinks::CreateFogCell(const FogCellSpec& cell) {
    RW_PATCH(WorldMapFogLinks, CreateFogCell, cell);
    SceneThing thing = SceneThingsData::CreateElement(cell.buildingId, cell.gridPos, cell.pos);
    // Null covers two cases, no thing made and a thing whose data is of another class; both are
    // logged and the cell is skipped.
    auto* data = thing ? dynamic_cast<FogVisionData*>(thing.entity->Data()) : nullptr;
    if (!data) {
        engine::Debug::LogError("fog cell: building " + std::to_string(cell.buildingId) +
                                " makes no fog tile");
        return;
    }
    // Filled in before Stream takes the thing over, as thing is not to be used after the move.
    data->Index = cell.Index;
    data->x = cell.x;
    data->z = cell.z;
    // Taken before the move below, because FogList and the later Remove still need the pointer.
    Game::SceneCull::ISceneObject* cullObject = thing.cullObject.get();
    constexpr auto kWorld = static_cast<std::int32_t>(eElementCullType::World);
    FogVisionController& vision = FogVisionController::Instance();
    vision.FogList.push_back(cullObject);
    SceneThingsData::Instance().Stream(std::move(thing), kWorld);
    // Kept either way: switching vision on again streams the tile (SetAllVision).
    if (vision.IsNotNeedVision()) SceneElementCtrl::Remove(cullObject, kWorld);
}

namespace WorldmapFog {

void Startup() {
    // Replaces the installed links as a whole; the element answers not overridden here come from
    // the base class WorldMapElementsLinks.
    WorldMapLinks::SetElements(std::make_shared<WorldMapFogLinks>());
    using GameMap::Things::SceneElementFactory;
    SceneElementFactory::RegisterClass<FogVision>("FogVision");
    SceneElementFactory::RegisterClass<FogVisionStamp>("FogVisionStamp");
    // A local static runs its initialiser once, so a Startup after a Reset does not register the
    // types or add the script set-up again. The steps above stay outside because Reset undoes
    // them.
    static const bool registered = [] {
        FogUV_ST::RegisterType();
        FogOfWar::FOWRender::RegisterType();
        engine::ComponentTypes::Register<FogOfWar::FOWLogic>("FOWLogic");
        engine::ComponentTypes::Register<FOWSystem>("FOWSystem");
        GridYunRemoveAnim::RegisterType();
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
            env.Binder().Bind<FogVisionController>();
            env.Binder().Bind<FogOfWar::FOWLogic>();
            env.Binder().Bind<GridYunRemoveAnim>();
        });
        return true;
    }();
    (void)registered;
}

void Reset() {
    // Goes back to the plain element links, not to none, so the map core keeps its element
    // answers.
    WorldMapLinks::SetElements(std::make_shared<WorldMapElementsLinks>());
    using GameMap::Things::SceneElementFactory;
    // The null entry takes the place of the class that Startup registered under this name.
    SceneElementFactory::RegisterClass("FogVision", nullptr);
    SceneElementFactory::RegisterClass("FogVisionStamp", nullptr);
    // The sink is static and would otherwise stay set after the fog is withdrawn.
    FOWSystem::SetMatrixSink(nullptr);
}

}  // namespace WorldmapFog
