// The units' attribute and skill sources, offered by FightTeam under their own names: each one
// forwards to the battle team's sources of battle/units.
#include "battle/units/fight_team_sources.h"
#include "battle/flow/fight_team.h"
#include "battle/units/i_character.h"
#include "config/data_manager_links.h"

namespace {
// Each forwarder below asks for the instance again on its call, so no FightTeam method here keeps
// a pointer to it. FightTeam adds no state, check or default of its own on this path: what a
// missing unit or an unknown id yields is settled by FightTeamSources alone.
FightTeamSources& Src() {
    return FightTeamSources::Instance();
}
}  // namespace

float FightTeam::GetGodWeaponAttrs(std::int32_t modelId, AttrEnum attr) {
    // The hook line stands ahead of the forwarding call and repeats the method name and its
    // arguments in declared order. A changed signature therefore has to be carried through three
    // places: the definition, this line and the call to the source.
    RW_PATCH(FightTeam, GetGodWeaponAttrs, modelId, attr);
    return Src().GetGodWeaponAttrs(modelId, attr);
}
float FightTeam::GetBondSkillAttrs(std::int32_t modelId, AttrEnum attr, float attrNum) {
    RW_PATCH(FightTeam, GetBondSkillAttrs, modelId, attr, attrNum);
    // The result goes back exactly as the source gives it. Nothing here adds it to attrNum, so a
    // caller must not assume that this layer has combined the two.
    return Src().GetBondSkillAttrs(modelId, attr, attrNum);
}
float FightTeam::GetAttributesByHeroID(std::int32_t modelId, AttrEnum attr, float attrNum) {
    RW_PATCH(FightTeam, GetAttributesByHeroID, modelId, attr, attrNum);
    return Src().GetAttributesByHeroID(modelId, attr, attrNum);
}
std::int32_t FightTeam::GetRuneMaxQuality(std::int32_t heroid) {
    RW_PATCH(FightTeam, GetRuneMaxQuality, heroid);
    return Src().GetRuneMaxQuality(heroid);
}
std::string FightTeam::GetHeroCampModel(const std::string& modelName, std::int32_t id, bool isEnemy) {
    RW_PATCH(FightTeam, GetHeroCampModel, modelName, id, isEnemy);
    return Src().GetHeroCampModel(modelName, id, isEnemy);
}
float FightTeam::GetEquipAttrs(std::int32_t modelId, AttrEnum attr, float attrNum, bool isHero) {
    RW_PATCH(FightTeam, GetEquipAttrs, modelId, attr, attrNum, isHero);
    return Src().GetEquipAttrs(modelId, attr, attrNum, isHero);
}
std::vector<std::int32_t> FightTeam::GetEquipBuffs(std::int32_t modelId, bool isHero) {
    RW_PATCH(FightTeam, GetEquipBuffs, modelId, isHero);
    // The vector comes back by value, so the caller owns its copy of the ids and may change or
    // keep it.
    return Src().GetEquipBuffs(modelId, isHero);
}
float FightTeam::GetAllianceSkillAttrs(std::int32_t modelId, AttrEnum attr, float attrNum, bool isHero) {
    RW_PATCH(FightTeam, GetAllianceSkillAttrs, modelId, attr, attrNum, isHero);
    return Src().GetAllianceSkillAttrs(modelId, attr, attrNum, isHero);
}
std::vector<SkillLevel> FightTeam::GetModelAddSkill(std::int32_t modelId, std::int32_t showId) {
    RW_PATCH(FightTeam, GetModelAddSkill, modelId, showId);
    // This list pairs skills with levels, while GetModelAddSkillSingle returns bare ids. The two
    // are separate calls to the source and neither is derived from the other here, so a change to
    // one does not carry over.
    return Src().GetModelAddSkill(modelId, showId);
}
std::vector<std::int32_t> FightTeam::GetModelAddSkillSingle(std::int32_t modelId, std::int32_t showId) {
    RW_PATCH(FightTeam, GetModelAddSkillSingle, modelId, showId);
    return Src().GetModelAddSkillSingle(modelId, showId);
}
const skill* FightTeam::GetGodEquipSkill(std::int32_t modelId, bool isHero) {
    RW_PATCH(FightTeam, GetGodEquipSkill, modelId, isHero);
    // The pointer is passed on without a null test, so a null from the source reaches the caller
    // as it is. The caller gets a const row that it does not own and must not delete.
    return Src().GetGodEquipSkill(modelId, isHero);
}
const skill* FightTeam::GetGemSkillID(std::int32_t modelId, bool isHero) {
    RW_PATCH(FightTeam, GetGemSkillID, modelId, isHero);
    return Src().GetGemSkillID(modelId, isHero);
}
std::int32_t FightTeam::GetGodEquipSkillEffect(std::int32_t modelId, bool isHero) {
    RW_PATCH(FightTeam, GetGodEquipSkillEffect, modelId, isHero);
    return Src().GetGodEquipSkillEffect(modelId, isHero);
}
std::int32_t FightTeam::GetTrunkSkillID(std::int32_t heroId, bool isHeroOrEnmey) {
    RW_PATCH(FightTeam, GetTrunkSkillID, heroId, isHeroOrEnmey);
    return Src().GetTrunkSkillID(heroId, isHeroOrEnmey);
}
std::int32_t FightTeam::GetLeaderLev(std::int32_t heroid, bool isSelf) {
    RW_PATCH(FightTeam, GetLeaderLev, heroid, isSelf);
    return Src().GetLeaderLev(heroid, isSelf);
}
std::int32_t FightTeam::GetHeroCampId(ICharacter& charater, std::int32_t id, bool isEnemy,
                                      std::int32_t& aptitude) {
    RW_PATCH(FightTeam, GetHeroCampId, charater, id, isEnemy, aptitude);
    // aptitude is a second result: the caller's own variable goes through by reference and the
    // source can write to it. This layer neither sets it beforehand nor reads it afterwards.
    return Src().GetHeroCampId(charater, id, isEnemy, aptitude);
}
std::int32_t FightTeam::GetExclusiveEquip(std::int32_t heroId, std::int32_t skillId, bool isHeroOrEnmey) {
    RW_PATCH(FightTeam, GetExclusiveEquip, heroId, skillId, isHeroOrEnmey);
    return Src().GetExclusiveEquip(heroId, skillId, isHeroOrEnmey);
}
const runeWords_skill* FightTeam::GetRuneWordsSkill(std::int32_t heroId, std::int32_t skillId,
                                                    bool isHeroOrEnmey) {
    RW_PATCH(FightTeam, GetRuneWordsSkill, heroId, skillId, isHeroOrEnmey);
    return Src().GetRuneWordsSkill(heroId, skillId, isHeroOrEnmey);
}
float FightTeam::GetSkinPercentageAttrs(std::int32_t heroId, AttrEnum attr, float attrNum,
                                        const HeroSkinCollection* skinInfoStr, bool isHero, bool isOnlyAdd) {
    RW_PATCH(FightTeam, GetSkinPercentageAttrs, heroId, attr, attrNum, skinInfoStr, isHero, isOnlyAdd);
    // skinInfoStr is not dereferenced here, so a null collection arrives at the source as null.
    // The two trailing flags are both bool, and swapping them would still compile, so their order
    // has to be kept by hand.
    return Src().GetSkinPercentageAttrs(heroId, attr, attrNum, skinInfoStr, isHero, isOnlyAdd);
}
float FightTeam::GetSkinValueAttrs(std::int32_t heroId, AttrEnum attr, float attrNum,
                                   const HeroSkinCollection* skinInfoStr, bool isHero, bool isOnlyAdd) {
    RW_PATCH(FightTeam, GetSkinValueAttrs, heroId, attr, attrNum, skinInfoStr, isHero, isOnlyAdd);
    return Src().GetSkinValueAttrs(heroId, attr, attrNum, skinInfoStr, isHero, isOnlyAdd);
}
void FightTeam::SetExclusiveData(std::int32_t heroId, std::int32_t exEqId,
                                 const std::vector<std::int32_t>& skillIds) {
    RW_PATCH(FightTeam, SetExclusiveData, heroId, exEqId, skillIds);
    // This writes to the shared instance, not to a FightTeam member, so the data is not tied to
    // the lifetime of this FightTeam object.
    Src().SetExclusiveData(heroId, exEqId, skillIds);
}
void FightTeam::SetAmendatoryAttribute(AttrEnum attrName, std::int32_t value, bool isHero) {
    RW_PATCH(FightTeam, SetAmendatoryAttribute, attrName, value, isHero);
    // value is a whole number here, whereas the attribute getters above work in float.
    Src().SetAmendatoryAttribute(attrName, value, isHero);
}
void FightTeam::RefreshEnemyAmendatoryAttribute() {
    RW_PATCH(FightTeam, RefreshEnemyAmendatoryAttribute);
    Src().RefreshEnemyAmendatoryAttribute();
}
void FightTeam::UpdateWeatherAttrs() {
    RW_PATCH(FightTeam, UpdateWeatherAttrs);
    Src().UpdateWeatherAttrs();
}
