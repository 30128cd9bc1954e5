/*
 * Passes the start of a fight to GameCtrl and FightTeam, and answers for the team's active skill
 * list. Each call looks its singleton up again and does nothing, or returns false, without one.
 */
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_links.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/hero.h"

void FlowLinks::SetcurGameStatus(std::int32_t status) {
    // The number is cast unchecked, so it must be that of a GameStatus member.
    if (GameCtrl* ctrl = GameCtrl::Instance())
        ctrl->curGameStatus = static_cast<GameCtrl::GameStatus>(status);
}

void FlowLinks::StartMove(bool startGame, bool isClearTombstons, bool isCerateTombstonsByBable) {
    if (FightTeam* team = FightTeam::Instance())
        team->StartMove(startGame, isClearTombstons, isCerateTombstonsByBable);
}

bool FlowLinks::HasActiveSkills() const {
    const FightTeam* team = FightTeam::Instance();
    return team && !team->activeSkillList.empty();
}

// A deformed general's form ends: the active skill the form took over casts as the general again.
void FlowLinks::ReturnActiveSkill(ICharacter& owner) {
    FightTeam* team = FightTeam::Instance();
    auto* hero = dynamic_cast<Hero*>(&owner);
    if (!team || !hero) return;
    for (FightTeam::ActiveSkillData& entry : team->activeSkillList) {
        // Entries are matched by preHeroJs; only the first match gets a new heroJs.
        if (entry.preHeroJs.Get() != hero) continue;
        entry.heroJs = LiveRef<Hero>(hero);
        return;
    }
}
