/*
 * Plugs the city module into the program and unplugs it again. Startup registers components and
 * scene elements by name, maps template values onto their fields, queues the script bindings for
 * the Lua environment, and then installs the popup and item-flight links. Registration runs once
 * per process, but the links are installed on each call because Reset takes links down. Reset
 * first clears pointers that others hold and then destroys the singletons behind them.
 */
#include "city/city.h"
#include "city/city_script_widget.h"
#include "city/time_down_node_mgr.h"
#include "platform/anim/position_constraint.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"
#include "ui/framework/ui_links.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/city_element_links.h"
#include "worldmap/elements/scene_element_factory.h"

namespace City {

void Startup() {
    // The lambda runs on the first call only, since a function-local static is initialised once. A
    // second Startup skips down to the two link calls, so anything that Reset undoes belongs below
    // this block, not in it.
    static const bool once = [] {
        using engine::resource_detail::TemplateFields;
        // The string is the key under which a type is found, so it must match the name used in the
        // data. Where TemplateFields follows, it repeats the same string to tie the field list to
        // that type.
        engine::ComponentTypes::Register<TimeDownComponent>("TimeDownComponent");
        engine::ComponentTypes::Register<CityTriger>("CityTriger");
        engine::ComponentTypes::Register<ModelLOD>("ModelLOD");
        engine::ComponentTypes::Register<InnerCityController>("InnerCityController");
        engine::ComponentTypes::Register<CityScriptWidget>("CityScriptWidget");
        engine::ComponentTypes::Register<TimeDownNodeBase>("TimeDownNodeBase", nullptr);
        // Scene elements go into the element factory's own table, not the component table.
        GameMap::Things::SceneElementFactory::RegisterClass<InternalCity>("InternalCity");
        GameMap::Things::SceneElementFactory::RegisterClass<CityWall>("CityWall");
        engine::ComponentTypes::Register<TimeDownNodeMgr>("TimeDownNodeMgr");
        TemplateFields<TimeDownNodeMgr>("TimeDownNodeMgr").Object("prefab", &TimeDownNodeMgr::prefab);
        engine::ComponentTypes::Register<WallBuildTimeDownNode>("WallBuildTimeDownNode");
        TemplateFields<WallBuildTimeDownNode>("WallBuildTimeDownNode")
            .Object("prefab", &WallBuildTimeDownNode::prefab);
        engine::ComponentTypes::Register<ArchitectureInteractionWindow>("ArchitectureInteractionWindow");
        engine::ComponentTypes::Register<BuildCityConfirmWindow>("BuildCityConfirmWindow");
        engine::ComponentTypes::Register<WallBuildComponent>("WallBuildComponent");
        engine::ComponentTypes::Register<WallNodeComponent>("WallNodeComponent");
        TemplateFields<WallNodeComponent>("WallNodeComponent")
            .ComponentOf("EffectNode", &WallNodeComponent::EffectNode)
            .ComponentOf("MainCamera", &WallNodeComponent::MainCamera);
        engine::ComponentTypes::Register<WallBuildPos>("WallBuildPos");
        // The id comes from the template, so each placed position carries its own number without
        // code assigning it.
        TemplateFields<WallBuildPos>("WallBuildPos").Int("posId", &WallBuildPos::posId);
        engine::ComponentTypes::Register<WallBuildPosController>("WallBuildPosController");
        engine::ComponentTypes::Register<WallBuild>("WallBuild");
        engine::ComponentTypes::Register<WallBuildController>("WallBuildController");
        engine::ComponentTypes::Register<WallBuildDrag>("WallBuildDrag");
        engine::ComponentTypes::Register<BuildingResTipsMgr>("BuildingResTipsMgr");
        engine::ComponentTypes::Register<ArrowTipMgr>("ArrowTipMgr");
        TemplateFields<ArrowTipMgr>("ArrowTipMgr")
            .Object("prefab", &ArrowTipMgr::prefab)
            .ComponentOf("positionConstraint", &ArrowTipMgr::positionConstraint);
        engine::ComponentTypes::Register<TouchInput>("TouchInput");
        // These values replace the defaults of an upward normal and the origin. They must be in
        // place before TouchInput::Start, which builds its plane from them once; _cameraTransform
        // is not listed because Start derives it from m_camera.
        TemplateFields<TouchInput>("TouchInput")
            .Vector3Field("inNormal", &TouchInput::inNormal)
            .Vector3Field("inPoint", &TouchInput::inPoint)
            .ComponentOf("m_camera", &TouchInput::m_camera);
        engine::ComponentTypes::Register<GridCity>("GridCity");
        TemplateFields<GridCity>("GridCity").ComponentOf("camera", &GridCity::camera);
        TemplateFields<BuildingResTipsMgr>("BuildingResTipsMgr")
            .Object("prefab", &BuildingResTipsMgr::prefab);
        // Nothing is bound yet at this point: the callback binds into the environment it is given.
        // It captures nothing, so it can serve more than one environment.
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
            ScriptBinder& b = env.Binder();
            // This list and the registrations above differ on purpose of use: WallBuildVo and
            // BuildWallController are visible to scripts without being registered components,
            // while CityScriptWidget and TimeDownNodeBase are registered but not bound here. A new
            // class may need an entry in either or both.
            TimeDownComponent::BindScript(b);
            CityInfo::BindScript(b);
            CityInfos::BindScript(b);
            InternalCity::BindScript(b);
            CityWall::BindScript(b);
            CityTriger::BindScript(b);
            TriggerCtrl::BindScript(b);
            ModelLOD::BindScript(b);
            InnerCityController::BindScript(b);
            BaseCityBuildManager::BindScript(b);
            TimeDownNodeMgr::BindScript(b);
            WallBuildTimeDownNode::BindScript(b);
            ArchitectureInteractionWindow::BindScript(b);
            BuildCityConfirmWindow::BindScript(b);
            WallBuildVo::BindScript(b);
            WallBuildComponent::BindScript(b);
            WallNodeComponent::BindScript(b);
            CityEffectCtrl::BindScript(b);
            WallBuildPos::BindScript(b);
            WallBuildPosController::BindScript(b);
            WallBuild::BindScript(b);
            WallBuildController::BindScript(b);
            WallBuildDrag::BindScript(b);
            BuildWallController::BindScript(b);
            BuildingResTipsMgr::BindScript(b);
            BuildingResTips::BindScript(b);
            TimeOutUtils::BindScript(b);
            ItemsFlyManager::BindScript(b);
            ArrowTipMgr::BindScript(b);
            TouchInput::BindScript(b);
            GridCity::BindScript(b);
        });
        return true;
    }();
    (void)once;
    CityPopups::InstallPopupLinks();
    ItemsFlyManager::InstallUiLinks();
}

void Reset() {
    // The UI's pointer goes first, so that nothing reaches the manager through it during the
    // teardown below.
    UILinks::SetCityItemsFly(nullptr);
    ItemsFlyManager& fly = ItemsFlyManager::Instance();
    // Unregister, reset, destroy: events stop before the state is cleared, and the reference is
    // not used after Destroy. The wall controller below follows the same order.
    fly.UnRigister();
    fly.Reset();
    fly.Destroy();
    CityLinks::SetTroopFlow(nullptr);
    WorldMapLinks::SetCity(nullptr);
    CityElementLinks::Set(nullptr);
    CityBuildManager::Destroy();
    BaseCityBuildManager::SetLuaCityMgr(nullptr);
    BuildWallController& walls = BuildWallController::Instance();
    walls.UnRigister();
    walls.Reset();
    walls.Destroy();
}

}  // namespace City
