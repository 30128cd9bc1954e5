#include "guide/guide_startup.h"

#include <memory>

#include "config/data_manager.h"
#include "guide/framework/guide_manager.h"
#include "guide/guide_cfg.h"
#include "guide/guide_mask_panel.h"
#include "guide/lua_guide_manager.h"
#include "guide/lua_guide_perform.h"
#include "guide/yindao_collect.h"
#include "guide/yindao_mask_component.h"
#include "script/lua/script_binder.h"

namespace Game::Guide {

void GuideStartup::InstallCfgMaker(DataManager& dm) {
    dm.SetGuideCfgMaker([](const worldMapGuide& row) { return std::make_shared<GuideCfg>(row); });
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
