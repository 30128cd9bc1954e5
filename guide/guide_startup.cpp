#include "guide/guide_startup.h"

#include <memory>

#include "config/data_manager.h"
#include "guide/framework/guide_manager.h"
#include "guide/guide_cfg.h"
#include "script/lua/script_binder.h"

namespace Game::Guide {

void GuideStartup::InstallCfgMaker(DataManager& dm) {
    dm.SetGuideCfgMaker([](const worldMapGuide& row) { return std::make_shared<GuideCfg>(row); });
}

void GuideStartup::BindScripts(ScriptBinder& b) {
    VexaLib::Guide::GuideManager::BindScript(b);
    GuideCfg::BindScript(b);
}

}  // namespace Game::Guide
