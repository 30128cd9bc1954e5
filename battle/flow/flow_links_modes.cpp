// The flow seam's mode parts: the wall unit's death reaches the controller and the formation, and
// a born point hands its due entry to the enemy spawner.
#include "battle/flow/enemy_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_links.h"
#include "battle/flow/game_ctrl.h"

void FlowLinks::CityDie() {
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->CityDie();
}

void FlowLinks::StartAtkCityAi() {
    if (FightTeam* team = FightTeam::Instance()) team->StartAtkCityAi();
}

void FlowLinks::CreateBornEnemy(engine::Transform* trBorn,
                                const EnemyBornPoint_EnemyBornModel& currentModel) {
    if (EnemyManager* enemies = EnemyManager::Instance()) enemies->CreateBornEnemy(trBorn, currentModel);
}
