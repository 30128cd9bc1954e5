// The tower seam's neutral answers: no tower hero, nothing decided.

#include "battle/units/i_tower_links.h"

#include <memory>
#include <utility>

#include "battle/units/battle_links_slot.h"
#include "battle/units/i_battle_flow_links.h"

bool ITowerLinks::babelBattleStartMove() const {
    return false;
}

// The units' calls are FightTeam's operations: the flow seam carries them.
void ITowerLinks::CheckBattleArrayOver() {
    // The flow seam is fetched at each call and no reference is kept here, so the call goes to
    // whatever Flow() answers at that moment.
    BattleLinks::Flow().CheckBattleArrayOver();
}

void ITowerLinks::CheckBattleArrayTimeout() {
    BattleLinks::Flow().CheckBattleArrayTimeout();
}

bool ITowerLinks::IsTowerHero(ICharacter&) {
    return false;
}

void ITowerLinks::DoRepeatSkill(ICharacter&) {}
void ITowerLinks::SetReleation(ICharacter&, ICharacter&) {}
void ITowerLinks::SetDeformer(ICharacter&, ICharacter&) {}

std::int32_t ITowerLinks::CheckBabelFightOver(bool) {
    return 0;
}

void ITowerLinks::CheckBabelBattleArrayOver() {}
void ITowerLinks::UpdateSkillAttrs(std::int32_t, bool) {}

bool ITowerLinks::CheckHasInspireSkill(bool) {
    return false;
}

void ITowerLinks::CreateTombstoneByBabel() {}
void ITowerLinks::IncreaseTenacity(ICharacter&) {}

// The count, ratio and buff list are ignored: a request for three heroes still gives one call, not
// three. It runs before this method returns, so a callback must accept null and must not rely on
// work its caller does afterwards. The test is needed because calling an empty std::function
// throws.
void ITowerLinks::ReviveBabelHero(const lua::LuaRef*, std::function<void(ICharacter*)> callback, std::int32_t,
                                  float) {
    if (callback) callback(nullptr);
}

void ITowerLinks::AddRetainInspireSkills(const std::string&, bool) {}
void ITowerLinks::SetBabelEnemyFixAttrs(ICharacter&) {}

// The pointer is moved on, so the caller's reference passes along with it.
void BattleLinks::SetTower(std::shared_ptr<ITowerLinks> links) {
    battle_links_detail::Install(std::move(links));
}
ITowerLinks& BattleLinks::Tower() {
    return battle_links_detail::Current<ITowerLinks>();
}
