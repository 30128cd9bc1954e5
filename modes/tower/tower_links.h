#pragma once
// The battle's tower seam filled by the tower climb: the walk into the battle array and the end
// of a layer in game type Babel, the tower-defence hero's lines, the inspire-skill check of every mode, the
// climb's tombstones, revives and enemy bonus, the retained inspire skills, all on FightTeam.instance (the
// base's answers without one). Start-up registers it and the climb's script surface.

#include <cstdint>
#include <functional>
#include <string>

#include "battle/units/i_tower_links.h"

class TowerLinks : public ITowerLinks {
public:
    // The tower-defence hero: "is a TowerHero" by the light-behaviour class registry, and its
    // check before each repeated performance of a skill.
    bool IsTowerHero(ICharacter& character) override;
    void DoRepeatSkill(ICharacter& character) override;
    // The buffs' links of a tower hero: a copy or form relates to the tower hero it stands for,
    // and a transformed tower hero keeps its form (both must be tower heroes for the first, the
    // transformed unit for the second).
    void SetReleation(ICharacter& unit, ICharacter& towerHero) override;
    void SetDeformer(ICharacter& towerHero, ICharacter& form) override;
    bool babelBattleStartMove() const override;
    // A tower hero's walk back to its slot ends or times out on the formation.
    void CheckBattleArrayOver() override;
    void CheckBattleArrayTimeout() override;
    std::int32_t CheckBabelFightOver(bool isCdOver) override;
    void CheckBabelBattleArrayOver() override;
    void UpdateSkillAttrs(std::int32_t skillId, bool bPlayEffect) override;
    bool CheckHasInspireSkill(bool isShow) override;
    void CreateTombstoneByBabel() override;
    void ReviveBabelHero(const lua::LuaRef* allBuffList, std::function<void(ICharacter*)> callback,
                         std::int32_t count, float ratio) override;
    void AddRetainInspireSkills(const std::string& text, bool bAddAttrVal) override;
    void SetBabelEnemyFixAttrs(ICharacter& enemy) override;
    // A tower-defence enemy's tenacity rises (TowerEnemy.IncreaseTenacity).
    void IncreaseTenacity(ICharacter& character) override;
};

namespace ModesTower {

// The seam and the script surface (the surface once per process, before the scripts start).
void Startup();
// The seam back to its base (tests).
void Reset();

}  // namespace ModesTower
