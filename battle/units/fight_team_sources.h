#pragma once
// The sources of a unit's attributes and skills that the battle team offers the units: script
// pass-throughs of the progress the scripts own (equipment, bonds, alliance skills, god weapons and
// god equipment, gems, camps, leader levels, rune words, exclusive equipment), the skin bonuses of
// the heroshow_level rows, the enemies' amendatory attributes, the exclusive-equipment record and
// the weather refresh. The battle flow's FightTeam offers them under the same names by
// forwarding. The script table and functions named "cached" are looked up on first use and again
// once their environment is gone. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "battle/units/skill_level.h"
#include "config/generated/table_enums.h"
#include "script/lua/lua_ref.h"

class FakeCharacter;
class HeroSkinCollection;
class ICharacter;
class runeWords_skill;
class skill;

class FightTeamSources {
public:
    using AmendTable = tsl::ordered_map<AttrEnum, std::int32_t>;

    static FightTeamSources& Instance();
    // A fresh service (tests).
    static void Reset();

    float GetGodWeaponAttrs(std::int32_t modelId, AttrEnum attr);
    float GetBondSkillAttrs(std::int32_t modelId, AttrEnum attr, float attrNum);
    float GetAttributesByHeroID(std::int32_t modelId, AttrEnum attr, float attrNum);
    std::int32_t GetRuneMaxQuality(std::int32_t heroid);
    std::string GetHeroCampModel(const std::string& modelName, std::int32_t id, bool isEnemy);
    float GetEquipAttrs(std::int32_t modelId, AttrEnum attr, float attrNum, bool isHero);
    std::vector<std::int32_t> GetEquipBuffs(std::int32_t modelId, bool isHero);
    float GetAllianceSkillAttrs(std::int32_t modelId, AttrEnum attr, float attrNum, bool isHero);
    std::vector<SkillLevel> GetModelAddSkill(std::int32_t modelId, std::int32_t showId);
    std::vector<std::int32_t> GetModelAddSkillSingle(std::int32_t modelId, std::int32_t showId);
    const skill* GetGodEquipSkill(std::int32_t modelId, bool isHero);
    const skill* GetGemSkillID(std::int32_t modelId, bool isHero);
    std::int32_t GetGodEquipSkillEffect(std::int32_t modelId, bool isHero);
    // The flag reaches the script negated.
    std::int32_t GetTrunkSkillID(std::int32_t heroId, bool isHeroOrEnmey);
    std::int32_t GetLeaderLev(std::int32_t heroid, bool isSelf);
    // Ids above 199 ask "HeroTrunkMgr"."getHeroData"; sets the unit's show type.
    std::int32_t GetHeroCampId(ICharacter& charater, std::int32_t id, bool isEnemy, std::int32_t& aptitude);
    // The exclusive_skill_amendment row id, or -1.
    std::int32_t GetExclusiveEquip(std::int32_t heroId, std::int32_t skillId, bool isHeroOrEnmey);
    const runeWords_skill* GetRuneWordsSkill(std::int32_t heroId, std::int32_t skillId, bool isHeroOrEnmey);
    float GetSkinPercentageAttrs(std::int32_t heroId, AttrEnum attr, float attrNum,
                                 const HeroSkinCollection* skinInfoStr, bool isHero, bool isOnlyAdd);
    float GetSkinValueAttrs(std::int32_t heroId, AttrEnum attr, float attrNum,
                            const HeroSkinCollection* skinInfoStr, bool isHero, bool isOnlyAdd);

    void SetExclusiveData(std::int32_t heroId, std::int32_t exEqId,
                          const std::vector<std::int32_t>& skillIds);
    void SetAmendatoryAttribute(AttrEnum attrName, std::int32_t value, bool isHero);
    void RefreshEnemyAmendatoryAttribute();
    // (v / 10000 + 1) x the initial value, into both tables, for each attribute the initial table holds.
    static void SetEnemyAmendatoryAttributes(FakeCharacter* enemy, const AmendTable* attrNames);
    void UpdateWeatherAttrs();

    // The enemy manager's pass-throughs for an opponent's general.
    float GetEnemyGodWeaponAttrs(std::int32_t modelId, AttrEnum attr, const lua::LuaRef& weaponData);
    std::vector<SkillLevel> GetEnemyAddSkill(std::int32_t modelId, std::int32_t starOrDegree,
                                             std::int32_t qualityLv, const lua::LuaRef& weaponData,
                                             std::int32_t showId);

    const tsl::ordered_map<std::int32_t, tsl::ordered_map<std::int32_t, std::int32_t>>& ExclusiveEquip()
        const {
        return mExclusiveEquip;
    }
    const AmendTable* EnemyAmendatoryByHero() const { return mEnemyAmendatoryAttributeByHero.get(); }
    const AmendTable* EnemyAmendatoryBySoldier() const { return mEnemyAmendatoryAttributeBySoldier.get(); }

private:
    lua::LuaRef g_getHeroSkillId;
    lua::LuaRef mGetHeroSkillId;
    lua::LuaRef mHeroTrunkMgr;
    tsl::ordered_map<std::int32_t, tsl::ordered_map<std::int32_t, std::int32_t>> mExclusiveEquip;
    std::unique_ptr<AmendTable> mEnemyAmendatoryAttributeByHero;
    std::unique_ptr<AmendTable> mEnemyAmendatoryAttributeBySoldier;
};
