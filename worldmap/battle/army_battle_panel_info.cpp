/*
 * Keeps one process-wide record for the battle panel: unit indices sorted into own and enemy
 * lists, and a state entry per unit index. FilterBattleLogic rebuilds the lists from a battle's
 * controls, while the two setters create or update state entries and RemoveState drops them. The
 * lists and the state entries are independent, so filtering again leaves the states as they are.
 */
#include "worldmap/battle/army_battle_panel_info.h"

#include "foundation/patch/patch_hook.h"
#include "worldmap/battle/battle_logic.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/unit_control.h"

ArmyBattlePanelInfo& MBattleData::armyPanelInfo() {
    RW_PATCH_STATIC(MBattleData, armyPanelInfo);
    static ArmyBattlePanelInfo info;
    return info;
}

ArmyBattlePanelInfo::ArmyBattlePanelInfo() {
    friendly_list.reserve(8);
    enemy_list.reserve(128);
    ArmyStates.reserve(128);
}

void ArmyBattlePanelInfo::FilterBattleLogic(BattleLogic& logic) {
    RW_PATCH(ArmyBattlePanelInfo, FilterBattleLogic, logic);
    friendly_list.clear();
    enemy_list.clear();
    fightRoomId = logic.fightRoomId();
    logic.ControlMgr().ForeachControls([this](UnitControl& control) {
        const UnitModel* model = control.Model();
        if (!model || control.IsEnterState(eUnitState::Death)) return;
        // The player's own role is tested first; a unit of the player's legion under another role
        // goes into neither list.
        if (model->roleId == MBattleData::roleId)
            friendly_list.push_back(control.index());
        else if (model->legionIndex != MBattleData::legionIndex())
            enemy_list.push_back(control.index());
    });
}

ArmyState& ArmyBattlePanelInfo::StateOf(std::int32_t index) {
    // operator[] adds an empty slot for a new index, which is filled at once so that GetState
    // finds no null entry.
    std::unique_ptr<ArmyState>& slot = ArmyStates[index];
    if (!slot) slot = std::make_unique<ArmyState>();
    return *slot;
}

void ArmyBattlePanelInfo::ChanedState(std::int32_t index, std::int32_t stateType) {
    RW_PATCH(ArmyBattlePanelInfo, ChanedState, index, stateType);
    StateOf(index).state = stateType;
}

void ArmyBattlePanelInfo::ChanedTargetIndex(std::int32_t index, std::int32_t chanedIndex) {
    RW_PATCH(ArmyBattlePanelInfo, ChanedTargetIndex, index, chanedIndex);
    StateOf(index).targetIndex = chanedIndex;
}

ArmyState* ArmyBattlePanelInfo::GetState(std::int32_t index) {
    RW_PATCH(ArmyBattlePanelInfo, GetState, index);
    const auto it = ArmyStates.find(index);
    return it == ArmyStates.end() ? nullptr : it->second.get();
}

void ArmyBattlePanelInfo::RemoveState(std::int32_t index) {
    RW_PATCH(ArmyBattlePanelInfo, RemoveState, index);
    ArmyStates.erase(index);
}
