#pragma once
// The tower climb and the inspire skills on the formation controller: what the scripts call on
// FightTeam for one layer of the climb (its entry, both sides readied, the chosen buffs, the
// march, the end of the walk and of the layer, the special team mode), the climb's buffs,
// revives, tombstones and enemy bonus, and the inspire-skill choice that stage battles share.
// A TowerClimb is a view of one FightTeam for the length of a call; the state it works on is the
// controller's. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "battle/flow/fight_team.h"
#include "config/generated/table_enums.h"
#include "foundation/patch/patch_hook.h"
#include "script/lua/lua_ref.h"

class Enemy;
class Hero;
class skill;

class TowerClimb {
public:
    using SlotSkills = tsl::ordered_map<std::int32_t, std::int32_t>;
    using SlotAttrs = tsl::ordered_map<std::int32_t, AttrEnum>;
    using HeroCallback = std::function<void(Hero*)>;

    // The skill offered second while a hero is dead, and the inspire and climb timings.
    static constexpr std::int32_t kReviveOfferSkill = 111;
    static constexpr float kInspireMarchDelay = 2.0f;
    static constexpr float kBabelMoveDelay = 1.5f;

    explicit TowerClimb(FightTeam& team) : m_team(team) {}
    // The view of FightTeam.instance, or null without a controller.
    static std::optional<TowerClimb> Current();

    // ---- the layer (tower_climb_flow.cpp)
    void StartBabelFight(std::int32_t fbId, bool isBabelUpHero, std::function<void()> callback);
    void StartBabel(const lua::LuaRef& fightTeamData, const lua::LuaRef& godTeamData);
    void TryAddBabelFightSkills(std::int32_t fbId, const lua::LuaRef& buffList,
                                const lua::LuaRef& allBuffList, bool isContinueChallenge);
    void StartBabelMove(const SlotSkills& dictSlotId, const SlotAttrs& dictAttrSlotId, bool bAddAttr);
    void StartBabelMove(bool isClearTombstons, bool isCerateTombstonsByBable);
    void CheckBabelBattleArrayOver();
    void BabelBattleMoveToNextLayer();
    std::int32_t CheckBabelFightOver(bool isCdOver);
    void BabelEnterSpecialTeamMode();
    void BabelExitSpecialTeamMode();

    // ---- inspire skills (inspire_skills.cpp)
    bool CheckHasInspireSkill(bool isRevive);
    std::int32_t GetSkillId(const std::vector<std::vector<std::int32_t>>& strTmp2,
                            const std::vector<std::int32_t>& herosIds,
                            const std::vector<std::int32_t>& changedHeroids);
    bool AddInspireSkill(std::int32_t index, bool bSingle);
    void AddAllInspireSkill();
    void AddOneInsprireLog(std::int32_t index);
    void AddRetainInspireSkills(const std::string& str, bool bAddAttrVal);
    std::int32_t MaxLevelProtect(std::int32_t level);

    // ---- buffs, revives, tombstones and the enemy bonus (tower_climb_buffs.cpp,
    // tower_climb_revive.cpp)
    bool AddSkillToHero(SlotSkills* dictSlotId, SlotAttrs* dictAttrSlotId, const ::skill* tbSkill,
                        std::int32_t skillLv, Hero* heroJs);
    void ReviveBabelHero(const lua::LuaRef& allBuffList, HeroCallback callback);
    void ReviveBabelHero(const lua::LuaRef& allBuffList, HeroCallback callback, std::int32_t count,
                         float curRatioHp);
    void ReviveBabelHeroBuff(const lua::LuaRef& allBuffList, Hero* heroJs);
    void CreateTombstoneByBabel();
    void SetBabelFixAttr(AttrEnum attrName, std::int32_t value, bool isHero);
    void ClearBabelFixAttrs();
    void SetBabelEnemyFixAttrs(ICharacter* enemyJs);

    // What a layer buff list asked for beyond the heroes' buffs.
    struct LayerAsks {
        bool healed = false;
        bool revive = false;
    };
    // The two lists of TryAddBabelFightSkills applied to the own heroes.
    LayerAsks ApplyLayerBuffList(const lua::LuaRef& buffList, SlotSkills& skills, SlotAttrs& attrs);
    void ApplyFullBuffList(const lua::LuaRef& allBuffList, bool isContinueChallenge, SlotSkills& skills,
                           SlotAttrs& attrs);

    FightTeam& Team() { return m_team; }

private:
    // The inspire skill's move restart (2 s later).
    void RestartMoveLater();
    // Plays the slot effects of the gained skills and attributes; whether any attribute was added.
    bool PlaySlotEffects(const SlotSkills& skills, const SlotAttrs& attrs);
    // The revived hero's completion (single: true for the one-hero revive).
    void OnRevived(Hero* hero, SlotModel* model, std::int32_t slotId, const lua::LuaRef& allBuffList,
                   float curRatioHp, bool single, const HeroCallback& callback);
    // Spawns the dead hero id into the slot model; false without the script's hero data.
    bool SpawnRevived(std::int32_t heroId, GridTemplate& grid, const lua::LuaRef& allBuffList,
                      float curRatioHp, bool single, HeroCallback callback);

    FightTeam& m_team;
};
