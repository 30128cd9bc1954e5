// What the units read of the enemy spawner, and the death mark of a spawned enemy hero.
#include <utility>

#include "battle/flow/enemy_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_links.h"
#include "battle/units/i_battle_flow_links.h"

engine::Vector3 FlowLinks::furthestEnemyPos() const {
    const EnemyManager* m = EnemyManager::Instance();
    return m ? m->furthestEnemyPos : IBattleFlowLinks::furthestEnemyPos();
}

std::int32_t FlowLinks::PvpheroLeaderLev(std::int32_t heroId) const {
    const EnemyManager* m = EnemyManager::Instance();
    if (!m) return IBattleFlowLinks::PvpheroLeaderLev(heroId);
    const auto it = m->PvpheroLeaderLevDic.find(heroId);
    return it == m->PvpheroLeaderLevDic.end() ? 0 : it->second;
}

void FlowLinks::SetEnemyDeadData(std::int32_t modelId, engine::Vector3 deadPos) {
    FightTeam* team = FightTeam::Instance();
    if (!team) return;
    auto& list = team->EnemeyDeadHeroSoltIdList;
    const auto it = list.find(modelId);
    if (it == list.end()) return;
    // The record moves to the end: the list walks the fallen in order of death.
    EnemeyDeadData dead = it->second;
    dead.IsDead = true;
    dead.DeadPos = deadPos;
    list.erase(it);
    list.emplace(modelId, std::move(dead));
}
