#pragma once
// The record behind the focused battle's panel: the player's own armies and the enemy armies of
// the room, and what each unit does and whom it attacks (written by the move and attack modules).

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "worldmap/battle/unit_model.h"

class BattleLogic;
class ScriptBinder;

class ArmyBattlePanelInfo {
public:
    ArmyBattlePanelInfo();
    ArmyBattlePanelInfo(const ArmyBattlePanelInfo&) = delete;
    ArmyBattlePanelInfo& operator=(const ArmyBattlePanelInfo&) = delete;

    void FilterBattleLogic(BattleLogic& logic);
    void ChanedState(std::int32_t index, std::int32_t stateType);
    void ChanedTargetIndex(std::int32_t index, std::int32_t chanedIndex);
    ArmyState* GetState(std::int32_t index);
    // The unit's entry goes when its control goes back to its pool: a later unit of the index
    // starts without one.
    void RemoveState(std::int32_t index);

    static void BindScript(ScriptBinder& b);

    std::int64_t fightRoomId = 0;
    std::vector<std::int32_t> friendly_list;
    std::vector<std::int32_t> enemy_list;
    std::unordered_map<std::int32_t, std::unique_ptr<ArmyState>> ArmyStates;

private:
    ArmyState& StateOf(std::int32_t index);
};
