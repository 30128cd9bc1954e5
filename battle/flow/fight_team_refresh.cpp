// FightTeam's level refresh: the scripts report a changed level, star, quality, breakthrough or
// degree of a soldier id, and the slots holding it agree again (slot data, the unit standing
// there, the slot model, the label, the saved team).
#include "battle/flow/fight_team.h"

void FightTeam::UpdateHeroLv(std::int32_t id, std::int32_t lv) {
    RW_PATCH(FightTeam, UpdateHeroLv, id, lv);
}
void FightTeam::updateSeatLv(std::int32_t id, std::int32_t lv, std::int32_t seat) {
    RW_PATCH(FightTeam, updateSeatLv, id, lv, seat);
}
void FightTeam::ForceUpdateSoldierLv(std::int32_t minLevel) {
    RW_PATCH(FightTeam, ForceUpdateSoldierLv, minLevel);
}
void FightTeam::UpdateModelStarLv(std::int32_t id, std::int32_t starLv) {
    RW_PATCH(FightTeam, UpdateModelStarLv, id, starLv);
}
void FightTeam::HeroResetUpdateModelInfo(std::int32_t id, std::int32_t star, std::int32_t level,
                                         std::int32_t quality) {
    RW_PATCH(FightTeam, HeroResetUpdateModelInfo, id, star, level, quality);
}
void FightTeam::HeroResetUpdateOtherModelInfo(std::int32_t id) {
    RW_PATCH(FightTeam, HeroResetUpdateOtherModelInfo, id);
}
void FightTeam::ReloadHeroBreachEff() {
    RW_PATCH(FightTeam, ReloadHeroBreachEff);
}
void FightTeam::reloadHeroBreachLv(std::int32_t heroId, std::int32_t BreachLv) {
    RW_PATCH(FightTeam, reloadHeroBreachLv, heroId, BreachLv);
}
void FightTeam::UpdateModelBreachLv(std::int32_t id, std::int32_t breachLv) {
    RW_PATCH(FightTeam, UpdateModelBreachLv, id, breachLv);
}
void FightTeam::UpdateModelQualityLv(std::int32_t id, std::int32_t qualityLv) {
    RW_PATCH(FightTeam, UpdateModelQualityLv, id, qualityLv);
}
void FightTeam::UpdateModelDegree(std::int32_t id, std::int32_t degree) {
    RW_PATCH(FightTeam, UpdateModelDegree, id, degree);
}
