#include "modes/troopflow/troopflow_startup.h"

#include <fmt/format.h>

#include <memory>

#include "battle/flow/game_ctrl.h"
#include "battle/units/battle_links.h"
#include "battle/units/seam_operations.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/troop_flow_ctrl.h"
#include "platform/base/debug_log.h"
#include "script/script_call.h"

std::optional<engine::Vector3> TroopFlowLinks::GetBulletTargetPos(std::int32_t gameObjectId) {
    RW_PATCH(TroopFlowLinks, GetBulletTargetPos, gameObjectId);
    GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl) {
        engine::Debug::LogWarning(
            fmt::format("GetBulletTargetPos: no battle controller for object {}", gameObjectId));
        return std::nullopt;
    }
    return TroopFlowCtrl::GetBulletTargetPos(*ctrl, gameObjectId);
}

void TroopFlowCityLinks::reqCheckInfo(std::int32_t id) {
    RW_PATCH(TroopFlowCityLinks, reqCheckInfo, id);
    ScriptCall::CallLogged("WallBuildMgr", "reqCheckInfo", id);
}

void ModesTroopFlow::Startup() {
    BattleLinks::SetTroopFlow(std::make_shared<TroopFlowLinks>());
    NoteSeamOwner<ITroopFlowLinks, TroopFlowLinks>();
    CityLinks::SetTroopFlow(std::make_shared<TroopFlowCityLinks>());
}

void ModesTroopFlow::Reset() {
    BattleLinks::SetTroopFlow(nullptr);
    CityLinks::SetTroopFlow(nullptr);
}
