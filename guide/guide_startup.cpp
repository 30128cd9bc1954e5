#include "guide/guide_startup.h"

#include <memory>

#include "config/data_manager.h"
#include "guide/framework/default_guide_perform.h"
#include "guide/framework/guide_manager.h"
#include "guide/framework/guide_mask.h"
#include "guide/framework/guide_tag.h"
#include "guide/guide_cfg.h"
#include "guide/guide_mask_panel.h"
#include "guide/lua_guide_manager.h"
#include "guide/lua_guide_perform.h"
#include "guide/yindao_collect.h"
#include "guide/yindao_mask_component.h"
#include "platform/types/component_types.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"

namespace Game::Guide {

void GuideStartup::InstallCfgMaker(DataManager& dm) {
    dm.SetGuideCfgMaker([](const worldMapGuide& row) { return std::make_shared<GuideCfg>(row); });
}

void GuideStartup::Startup() {
    static const bool once = [] {
        engine::ComponentTypes::Register<VexaLib::Guide::DefaultGuidePerform>("DefaultGuidePerform");
        engine::ComponentTypes::Register<VexaLib::Guide::GuideMask>("GuideMask");
        engine::ComponentTypes::Register<VexaLib::Guide::ClickObservable>("ClickObservable");
        engine::ComponentTypes::Register<VexaLib::Guide::GuideTag>("GuideTag");
        engine::ComponentTypes::Register<GuideMaskPanel>("GuideMaskPanel");
        engine::ComponentTypes::Register<LuaGuidePerform>("LuaGuidePerform");
        engine::ComponentTypes::Register<YindaoCollect>("YindaoCollect");
        engine::ComponentTypes::Register<YindaoMaskComponent>("YindaoMaskComponent");
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { BindScripts(env.Binder()); });
        return true;
    }();
    (void)once;
}

void GuideStartup::BindScripts(ScriptBinder& b) {
    VexaLib::Guide::GuideManager::BindScript(b);
    GuideCfg::BindScript(b);
    LuaGuideManager::BindScript(b);
    LuaGuideTriggerCkeck::BindScript(b);
    LuaGuidePerform::BindScript(b);
    GuideMaskPanel::BindScript(b);
    YindaoMaskComponent::BindScript(b);
    YindaoCollect::BindScript(b);
    // Config cannot bind it: it only knows the step type by name.
    b.Class<DataManager>().Method("GetCuideCfg", &DataManager::GetCuideCfg);
}

}  // namespace Game::Guide
