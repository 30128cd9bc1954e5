/*
 * Connects the battle flow code to lower layers that know it only through interfaces. The small
 * adapter classes hold no controller pointer: they look up GameCtrl or FightTeam on each query, so
 * they can be installed before those components exist and give a neutral answer meanwhile. Startup
 * registers the component types first and then hands out the adapters; Reset replaces the links
 * with null.
 */
#include "battle/flow/battle_flow_startup.h"

#include <memory>
#include <optional>

#include "battle/flow/battle_array_window.h"
#include "battle/flow/enemy_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_links.h"
#include "battle/flow/flow_scripts.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/slot.h"
#include "battle/flow/world_canvas.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "battle/units/seam_operations.h"
#include "config/data_manager.h"
#include "config/data_manager_links.h"
#include "platform/types/component_types.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/debug_mgr.h"
#include "util/fps_mgr.h"
#include "util/game_entry.h"
#include "util/game_utility_content_links.h"

namespace {

// The saved team GameUtility.SaveTeamData stores: FightTeam.instance's teamData.
class FlowFightTeam : public IFightTeam {
public:
    std::vector<FightTeamSlotData> TeamData() const override {
        const FightTeam* team = FightTeam::Instance();
        // A missing team and an empty team give the same result, an empty list. Otherwise the
        // caller gets its own vector, so later changes to its entries do not reach the live team.
        if (!team) return {};
        return {team->teamData.begin(), team->teamData.end()};
    }
};

// The frame-rate monitor's view of the battle: whether a fight runs.
class FlowFpsLinks : public IFpsBattleLinks {
public:
    bool HasResource() const override { return GameEntry::Resource() != nullptr; }
    void SetIsFighting(bool value) override { isFighting = value; }
    std::optional<std::int32_t> CurGameStatus() const override {
        const GameCtrl* ctrl = GameCtrl::Instance();
        // No value means there is no controller, which keeps that case apart from a real status of
        // 0.
        if (!ctrl) return std::nullopt;
        return static_cast<std::int32_t>(ctrl->curGameStatus);
    }
    bool isFighting = false;
};

// What the config lookups read of the controller (Menu, no type and no skins without one).
class FlowGameCtrlState : public IGameCtrlState {
public:
    std::int32_t gameType() const override {
        const GameCtrl* ctrl = GameCtrl::Instance();
        return ctrl ? static_cast<std::int32_t>(ctrl->gameType()) : 0;
    }
    std::int32_t curGameStatus() const override {
        const GameCtrl* ctrl = GameCtrl::Instance();
        return ctrl ? static_cast<std::int32_t>(ctrl->curGameStatus) : 0;
    }
    const std::vector<HeroSkinCollection>* newSkinInfo() const override {
        // The pointer is borrowed from the controller, so read it at once and do not keep it; null
        // stands for no controller.
        GameCtrl* ctrl = GameCtrl::Instance();
        return ctrl ? ctrl->newSkinInfo() : nullptr;
    }
};

}  // namespace

namespace BattleFlow {

void Startup() {
    Slot::RegisterTypes();
    engine::ComponentTypes::Register<EnemyManager>("EnemyManager");
    EnemyManager::RegisterSceneProperties();
    engine::ComponentTypes::Register<BattleArrayWindow>("BattleArrayWindow");
    engine::ComponentTypes::Register<GameSimulation>("GameSimulation");
    engine::ComponentTypes::Register<FightTeam>("FightTeam");
    engine::ComponentTypes::Register<GameCtrl>("GameCtrl");
    engine::ComponentTypes::Register<WorldCanvas>("WorldCanvas");
    BattleLinks::SetFlow(std::make_shared<FlowLinks>());
    NoteSeamOwner<IBattleFlowLinks, FlowLinks>();
    BattleLinks::SetUIControls(BattleArrayWindow::UIControlsLinks());
    GameUtilityContentLinks::SetFightTeam(std::make_shared<FlowFightTeam>());
    // Passes the address of the switch, not its present value; Reset unbinds it with null.
    DebugMgr::BindLogSwitch(&GameCtrl::LogDebug);
    FPSMgr::SetBattleLinks(std::make_shared<FlowFpsLinks>());
    DataManager::Instance().SetGameCtrl(std::make_shared<FlowGameCtrlState>());
    // The static initialiser runs once per process, so calling Startup again after Reset does not
    // add the script binding twice. The comma expression only gives the call a bool to store.
    static const bool bound =
        (ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { BindFlowScripts(env.Binder()); }), true);
    (void)bound;
}

// Component types, scene properties and the script environment setup stay registered; only links
// are dropped. The loading bar is released here as well, although Startup does not set it.
void Reset() {
    BattleLinks::SetFlow(nullptr);
    BattleLinks::SetUIControls(nullptr);
    GameUtilityContentLinks::SetFightTeam(nullptr);
    DebugMgr::BindLogSwitch(nullptr);
    FPSMgr::SetBattleLinks(nullptr);
    DataManager::Instance().SetGameCtrl(nullptr);
    FightTeam::SetLoadingBar(nullptr);
}

}  // namespace BattleFlow
