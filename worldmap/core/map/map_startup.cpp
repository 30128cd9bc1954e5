/*
 * Brings the map module up and takes it down again. Startup registers component types and script
 * bindings once per process, then installs the per-frame effect step and the click adapter and
 * starts the camera and the overlays. Reset removes those links and clears registries, singletons
 * and static switches. The two small adapter classes let the timer service and the UI layer reach
 * map classes through interfaces.
 */
#include <functional>
#include <memory>
#include <utility>

#include "foundation/mono/timer_service.h"
#include "foundation/mono/timer_service_links.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"
#include "ui/framework/ui_links.h"
#include "worldmap/core/map/area_manager.h"
#include "worldmap/core/map/map.h"
#include "worldmap/core/map/map_overlays.h"
#include "worldmap/core/map/map_roads.h"
#include "worldmap/core/map/scene_3d_touch_event.h"

namespace {

// The timer service's per-frame step of the map effects.
class MapEffectStepper final : public IMapEffectUpdater {
public:
    // The manager is looked up on every step, so the stepper holds no pointer that could go stale.
    void Update() override { MapEffectMgr::Instance().Update(); }
};

// The widget's click setters of world-space UI buttons.
class MapScene3DUIClick final : public IScene3DUIClick {
public:
    bool SetClickEventHandler(engine::Component* element, std::function<void()> handler) override {
        // A null element or one of another type makes the cast yield null; false then tells the
        // caller that the handler was not taken.
        auto* button = dynamic_cast<Scene3DUIButton*>(element);
        if (!button) return false;
        button->SetClickEventHandler(std::move(handler));
        return true;
    }
};

}  // namespace

namespace WorldmapMap {

void Startup() {
    // A function-local static runs its initialiser once, so a Startup after a Reset does not
    // register types twice or add a second environment setup. If the initialiser throws, the
    // static stays unset and the next call starts it again from the top.
    static const bool once = [] {
        engine::ComponentTypes::Register<ProtectedColor>("ProtectedColor");
        engine::resource_detail::TemplateFields<ProtectedColor>("ProtectedColor")
            .ComponentOf("zhaozi_render", &ProtectedColor::zhaozi_render)
            .ComponentOf("zhaozi_liuguang_render", &ProtectedColor::zhaozi_liuguang_render);
        engine::ComponentTypes::Register<MapBoundary>("MapBoundary");
        engine::ComponentTypes::Register<Scene3DTouchEvent>("Scene3DTouchEvent");
        engine::resource_detail::TemplateFields<MapBoundary>("MapBoundary")
            .ObjectList("boundarys", &MapBoundary::boundarys);
        engine::ComponentTypes::Register<MapElementEvent>("MapElementEvent");
        engine::ComponentTypes::Register<Scene3DElementEvent>("Scene3DElementEvent");
        engine::ComponentTypes::Register<Scene3DButton>("Scene3DButton");
        engine::ComponentTypes::Register<Scene3DUIButton>("Scene3DUIButton");
        engine::ComponentTypes::Register<LingdiClickController>("LingdiClickController");
        RegisterMapRoadTypes();
        RegisterMapOverlayTypes();
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
            WorldMapSystem::SceneEntityBase::BindScript(env.Binder());
            MapCameraController::BindScript(env.Binder());
            MapClickController::BindScript(env.Binder());
            AreaManager::BindScript(env.Binder());
            BindMapRoadScripts(env.Binder());
        });
        return true;
    }();
    (void)once;
    // From here on the steps run on every call, because Reset clears these links.
    TimerService::SetMapEffectUpdater(std::make_shared<MapEffectStepper>());
    StartupCamera();
    StartupMapOverlays();
    UILinks::SetScene3DUIClick(std::make_shared<MapScene3DUIClick>());
}

void Reset() {
    ResetCamera();
    // Both links are cut before the registries and singletons behind the map are cleared.
    TimerService::SetMapEffectUpdater(nullptr);
    UILinks::SetScene3DUIClick(nullptr);
    SceneElementRegistry::Clear();
    SceneActiveElementRegistry::Clear();
    WorldMapSystem::SceneEntityBase::IsVisionAlwaysChanged = false;
    MapClickController& clicks = MapClickController::Instance();
    clicks.UnRigister();
    clicks.Reset();
    clicks.Destroy();
    // These statics do not belong to the click controller's instance, so destroying it would not
    // restore them.
    MapClickController::CameraClickZoomVal = MapConstant::EarthExtra;
    Scene3DTouchEvent::IsTest = true;
    Scene3DTouchEvent::MapCameraPointerIgnoreUI = nullptr;
    ResetMapRoads();
    ResetMapOverlays();
}

}  // namespace WorldmapMap
