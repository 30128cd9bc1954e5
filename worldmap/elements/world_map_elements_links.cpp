/*
 * Routes the map core's calls to the parts of this library that do the work: SceneElementCtrl for
 * streaming, MapWorldResizeMgr for camera-dependent scale and SceneThingsData for roads and
 * obstacles. The links object adds no state of its own, so results depend on those shared parts.
 * Startup installs it in WorldMapLinks and registers the element classes; Reset takes it out
 * again.
 */
#include "worldmap/elements/world_map_elements_links.h"

#include "foundation/patch/patch_hook.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/e_element_cull_type.h"
#include "worldmap/elements/food_anim.h"
#include "worldmap/elements/main_city.h"
#include "worldmap/elements/map_world_resize_mgr.h"
#include "worldmap/elements/monster.h"
#include "worldmap/elements/scene_element_asset.h"
#include "worldmap/elements/scene_element_ctrl.h"
#include "worldmap/elements/scene_element_factory.h"
#include "worldmap/elements/scene_things_data.h"
#include "worldmap/elements/scenery_elements.h"
#include "worldmap/elements/village.h"

// Same path as RemoveFromStreaming with the cull type fixed to Block, the type under which the
// road and obstacle methods below stream their elements.
void WorldMapElementsLinks::RemoveFromBlockCulling(Game::SceneCull::ISceneObject* cullObject) {
    RW_PATCH(WorldMapElementsLinks, RemoveFromBlockCulling, cullObject);
    SceneElementCtrl::Remove(cullObject, static_cast<std::int32_t>(eElementCullType::Block));
}

// Each unpatched call makes a new handle, which lives as long as the caller or another holder
// keeps the shared pointer.
std::shared_ptr<ISceneElementAssetHandle> WorldMapElementsLinks::MakeElementAsset() {
    RW_PATCH(WorldMapElementsLinks, MakeElementAsset);
    return std::make_shared<SceneElementAsset>();
}

void WorldMapElementsLinks::UpdateCullMask(std::int32_t zoomType) {
    RW_PATCH(WorldMapElementsLinks, UpdateCullMask, zoomType);
    SceneElementCtrl::UpdateCullMask(zoomType);
}

void WorldMapElementsLinks::ResizeZoomTypeChange(std::int32_t zoomType) {
    RW_PATCH(WorldMapElementsLinks, ResizeZoomTypeChange, zoomType);
    MapWorldResizeMgr::Instance().CameraZoomChange(zoomType);
}

void WorldMapElementsLinks::ResizeCameraSize(float size) {
    RW_PATCH(WorldMapElementsLinks, ResizeCameraSize, size);
    MapWorldResizeMgr& resize = MapWorldResizeMgr::Instance();
    // Set before the resize pass, so that the pass runs with the new size already current.
    resize.SetCurrentCameraSize(size);
    resize.resize(size);
}

void WorldMapElementsLinks::AddResizeElement(IWorldMapResize* element) {
    RW_PATCH(WorldMapElementsLinks, AddResizeElement, element);
    MapWorldResizeMgr::Instance().AddElement(element);
}

float WorldMapElementsLinks::GetScaleSizeByCameraY(float cameraY, ZoomScaleType type,
                                                   const std::map<std::int32_t, float>& worldMapAngleOfView) {
    RW_PATCH(WorldMapElementsLinks, GetScaleSizeByCameraY, cameraY, type, worldMapAngleOfView);
    // An empty table is passed as null, the same form WorldMapResizeElement uses for an element
    // without its own scales. A table with one entry, say level 2 with scale 0.5, is passed by
    // address. The pointer refers to the caller's map, so it must not be kept after the call.
    return MapWorldResizeMgr::Instance().GetScaleSizeByCameraY(
        cameraY, type, worldMapAngleOfView.empty() ? nullptr : &worldMapAngleOfView);
}

float WorldMapElementsLinks::CurrentCameraSize() {
    RW_PATCH(WorldMapElementsLinks, CurrentCameraSize);
    return MapWorldResizeMgr::Instance().CurrentCameraSize();
}

void WorldMapElementsLinks::AddToStreaming(Game::SceneCull::ISceneObject* cullObject, std::int32_t cullType) {
    RW_PATCH(WorldMapElementsLinks, AddToStreaming, cullObject, cullType);
    SceneElementCtrl::Add(cullObject, cullType);
}

void WorldMapElementsLinks::RemoveFromStreaming(Game::SceneCull::ISceneObject* cullObject,
                                                std::int32_t cullType) {
    RW_PATCH(WorldMapElementsLinks, RemoveFromStreaming, cullObject, cullType);
    SceneElementCtrl::Remove(cullObject, cullType);
}

void WorldMapElementsLinks::ResetStreamingPos(Game::SceneCull::ISceneObject* cullObject,
                                              std::int32_t cullType) {
    RW_PATCH(WorldMapElementsLinks, ResetStreamingPos, cullObject, cullType);
    SceneElementCtrl::ResetPos(cullObject, cullType);
}

// The new element goes straight into Stream under the Block type, and the result is what Stream
// reports, not merely whether an element was created.
bool WorldMapElementsLinks::CreateRoadElement(const Game::DB::map_road& road) {
    RW_PATCH_OVERLOAD(WorldMapElementsLinks, CreateRoadElement, 0, road);
    SceneThingsData& things = SceneThingsData::Instance();
    return things.Stream(things.CreateElement(road), static_cast<std::int32_t>(eElementCullType::Block));
}

// Differs from the overload above only in giving CreateElement a centre and size; streaming and
// result are the same. The patch index 1 tells the two apart.
bool WorldMapElementsLinks::CreateRoadElement(const Game::DB::map_road& road, engine::Vector2Int center,
                                              engine::Vector2Int size) {
    RW_PATCH_OVERLOAD(WorldMapElementsLinks, CreateRoadElement, 1, road, center, size);
    SceneThingsData& things = SceneThingsData::Instance();
    return things.Stream(things.CreateElement(road, center, size),
                         static_cast<std::int32_t>(eElementCullType::Block));
}

bool WorldMapElementsLinks::CreateObstacleElement(const Game::DB::map_obstacle& obstacle) {
    RW_PATCH(WorldMapElementsLinks, CreateObstacleElement, obstacle);
    SceneThingsData& things = SceneThingsData::Instance();
    return things.Stream(things.CreateElement(obstacle), static_cast<std::int32_t>(eElementCullType::Block));
}

namespace WorldmapElements {

// The factory key is the string, not the C++ type: it carries no namespace, so classes from the
// global namespace and GameMap::Things share one set of names, and two classes must not use the
// same one. Renaming a class leaves its key as it is.
void RegisterElementClasses() {
    using GameMap::Things::SceneElementFactory;
    SceneElementFactory::RegisterClass<MainCity>("MainCity");
    SceneElementFactory::RegisterClass<Village>("Village");
    SceneElementFactory::RegisterClass<NeutralCity>("NeutralCity");
    SceneElementFactory::RegisterClass<GameMap::Things::Monster>("Monster");
    SceneElementFactory::RegisterClass<WorldMapBoss>("WorldMapBoss");
    SceneElementFactory::RegisterClass<GameMap::Things::Rivers>("Rivers");
    SceneElementFactory::RegisterClass<Water>("Water");
    SceneElementFactory::RegisterClass<GameMap::Things::Freld>("Freld");
}

// May run again after Reset: it then installs a fresh links object and repeats the class
// registration, while the component block below is skipped.
void Startup() {
    WorldMapLinks::SetElements(std::make_shared<WorldMapElementsLinks>());
    RegisterElementClasses();
    // Decoration models name the animal component.
    static const bool components = [] {
        // The static's initialiser runs on the first Startup only. Reset does not undo these
        // registrations, so without the guard a later Startup would add the script hook a second
        // time.
        engine::ComponentTypes::Register<FoodAnim>("FoodAnim");
        engine::resource_detail::TemplateFields<FoodAnim>("FoodAnim")
            .Vector2Field("rans", &FoodAnim::rans)
            .Object("effect", &FoodAnim::effect);
        // Runs with the script environment it is handed, not at this point. It captures nothing,
        // so it can safely outlive this call. Of the element classes registered above, it binds
        // just these two.
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
            env.Binder().Bind<MainCity>();
            env.Binder().Bind<Village>();
        });
        // The value carries no result; it only gives the static something to hold.
        return true;
    }();
    (void)components;
}

// Undoes only part of Startup: factory classes, component fields and the script hook stay
// registered. It also clears the map links of SceneElementCtrl, which Startup does not put back.
void Reset() {
    WorldMapLinks::SetElements(nullptr);
    SceneElementCtrl::SetMapLinks(nullptr);
}

}  // namespace WorldmapElements
