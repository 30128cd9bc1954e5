// The map units' script surface: the focused battle's panel (its lists, room and unit states)
// and the marches' queries.

#include <cstdint>

#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "worldmap/battle/army_battle_panel_info.h"
#include "worldmap/battle/head_render_module.h"
#include "worldmap/battle/march_logic.h"

// The quoted names are what scripts use. Renaming a C++ member needs a change only on the pointer
// side, while changing a quoted name breaks the scripts that use it.
void ArmyBattlePanelInfo::BindScript(ScriptBinder& b) {
    b.Class<ArmyState>()
        .Field("index", &ArmyState::index)
        .Field("targetIndex", &ArmyState::targetIndex)
        .Field("state", &ArmyState::state);
    b.Class<ArmyBattlePanelInfo>()
        .Field("fightRoomId", &ArmyBattlePanelInfo::fightRoomId)
        .Field("friendly_list", &ArmyBattlePanelInfo::friendly_list)
        .Field("enemy_list", &ArmyBattlePanelInfo::enemy_list)
        .Method("GetState", &ArmyBattlePanelInfo::GetState);
}

// Scripts get four methods and no fields of the march logic, so its data reaches them through
// these calls. Keep the quoted names stable here too.
void MarchLogic::BindScript(ScriptBinder& b) {
    b.Class<MarchLogic>()
        .Method("RemoveLegionPlayer", &MarchLogic::RemoveLegionPlayer)
        .Method("GetLegionPlayerVOByTroopsId", &MarchLogic::GetLegionPlayerVOByTroopsId)
        .Method("GetArmyUnitRenderByIndex", &MarchLogic::GetArmyUnitRenderByIndex)
        .Method("SetArmyUnitRenderMoralByIndex", &MarchLogic::SetArmyUnitRenderMoralByIndex);
}
