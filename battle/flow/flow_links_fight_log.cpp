// The flow seam's answers to the battle analytics log: the team's, the controller's and the
// spawner's values it writes into its reports.

#include "battle/flow/enemy_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_links.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/i_battle_flow_links.h"

std::int32_t FlowLinks::userId() const {
    const FightTeam* t = FightTeam::Instance();
    return t ? t->userId : IBattleFlowLinks::userId();
}
bool FlowLinks::bAutoRelease() const {
    const FightTeam* t = FightTeam::Instance();
    return t ? t->bAutoRelease() : IBattleFlowLinks::bAutoRelease();
}
// Returned by value, so the log holds its own list and later changes by the team don't reach it.
std::vector<std::string> FlowLinks::gamelist() const {
    const FightTeam* t = FightTeam::Instance();
    return t ? t->gamelist : IBattleFlowLinks::gamelist();
}
std::int32_t FlowLinks::curPVPGrade() const {
    const FightTeam* t = FightTeam::Instance();
    return t ? t->curPVPGrade : IBattleFlowLinks::curPVPGrade();
}
std::vector<std::string> FlowLinks::GetBuyBuffList() {
    FightTeam* t = FightTeam::Instance();
    return t ? t->GetBuyBuffList() : IBattleFlowLinks::GetBuyBuffList();
}
// The isHero flag is passed on to the default as well, so the side asked about counts with or
// without a team.
std::int32_t FlowLinks::GetCurGameTypeRound(bool isHero) {
    FightTeam* t = FightTeam::Instance();
    return t ? t->GetCurGameTypeRound(isHero) : IBattleFlowLinks::GetCurGameTypeRound(isHero);
}
// The speed comes from the controller, not the team, so it can be answered while no team exists.
float FlowLinks::GetGameSpeed() const {
    const GameCtrl* c = GameCtrl::Instance();
    return c ? c->GetGameSpeed() : IBattleFlowLinks::GetGameSpeed();
}
// The default stands in for two cases: no controller, and a controller whose rule has not been
// set. A rule that is set but empty is returned as it is. The whole nested table is copied on each
// call, so keep the result instead of asking repeatedly in a loop.
std::vector<std::vector<std::vector<std::int32_t>>> FlowLinks::environmentalRule() const {
    const GameCtrl* c = GameCtrl::Instance();
    if (!c || !c->environmentalRule) return IBattleFlowLinks::environmentalRule();
    return *c->environmentalRule;
}
// The opponent's id is held by the enemy spawner, so this answer depends on neither the team nor
// the controller.
std::int32_t FlowLinks::m_opponentUserId() const {
    const EnemyManager* e = EnemyManager::Instance();
    return e ? e->m_opponentUserId : IBattleFlowLinks::m_opponentUserId();
}
