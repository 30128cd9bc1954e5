#pragma once
// The units' seam to the tower modes (BattleLinks::Tower), answered by modes/tower.

#include <cstdint>
#include <functional>
#include <string>

#include "battle/units/battle_links.h"
#include "battle/units/battle_links_fwd.h"

namespace lua {
class LuaRef;
}

// Tower defence and tower climb.
class ITowerLinks {
public:
    virtual ~ITowerLinks() = default;
    // FightTeam.babelBattleStartMove.
    virtual bool babelBattleStartMove() const;
    virtual void CheckBattleArrayOver();
    virtual void CheckBattleArrayTimeout();
    // The unit is a tower-defence hero (TowerHero); false without the tower mode.
    virtual bool IsTowerHero(ICharacter& character);
    // TowerHero.DoRepeatSkill before each repeated performance of a skill.
    virtual void DoRepeatSkill(ICharacter& character);
    // TowerHero.SetReleation on unit (a copy or transformed form of a tower hero): towerHero is the
    // hero it stands for. TowerHero.SetDeformer on towerHero: form is its transformed form. Nothing
    // unless the units are tower heroes, and without the tower mode.
    virtual void SetReleation(ICharacter& unit, ICharacter& towerHero);
    virtual void SetDeformer(ICharacter& towerHero, ICharacter& form);
    // --- the fight-over and walk-back steps of the tower climb (FightTeam): CheckBabelFightOver
    // (0 nothing decided), CheckBabelBattleArrayOver (nothing) and UpdateSkillAttrs (nothing) without the
    // tower library.
    virtual std::int32_t CheckBabelFightOver(bool isCdOver);
    virtual void CheckBabelBattleArrayOver();
    virtual void UpdateSkillAttrs(std::int32_t skillId, bool bPlayEffect);
    // FightTeam.CheckHasInspireSkill: an inspire-skill choice is pending, so the march waits for
    // it (false without the tower mode).
    virtual bool CheckHasInspireSkill(bool isShow);
    // FightTeam.CreateTombstoneByBabel: the tower climb's tombstones at a march start (nothing
    // without the tower mode).
    virtual void CreateTombstoneByBabel();
    // TowerEnemy.IncreaseTenacity when the unit is a tower-defence enemy: its tenacity rises for
    // the next control effect (nothing otherwise, and without the tower mode).
    virtual void IncreaseTenacity(ICharacter& character);
    // FightTeam.ReviveBabelHero: up to count dead heroes of the tower-climb fight revived with that
    // HP share and the script's chosen buffs, the callback called for each (the base revives
    // nobody and calls it once with none).
    virtual void ReviveBabelHero(const lua::LuaRef* allBuffList, std::function<void(ICharacter*)> callback,
                                 std::int32_t count, float ratio);
    // FightTeam.AddRetainInspireSkills: "id|lv&id|lv" merged into the inspiration skills.
    virtual void AddRetainInspireSkills(const std::string& text, bool bAddAttrVal);
    // FightTeam.SetBabelEnemyFixAttrs: the layer's fixed attribute bonus on an enemy.
    virtual void SetBabelEnemyFixAttrs(ICharacter& enemy);
};
