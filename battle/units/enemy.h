#pragma once
// A fighter of the opposing side: a monster set up from its monster row, or another player's
// general or soldier set up from a hero row with that player's levels and weapon data. Its values
// are built in one operation: base values by battle mode, then, in battles against a player, the
// same kinds of sources as a hero's taken for the opponent (cached per set of inputs). An
// enemy-side wall is an Enemy set up from the wall's monster row. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/units/character_hp_type.h"
#include "battle/units/fake_character.h"
#include "battle/units/skill_level.h"
#include "script/lua/lua_ref.h"

class monster;

class Enemy : public FakeCharacter {
public:
    using AttrTable = GlobalData::AttrTable;

    Enemy();
    ~Enemy() override;

    // --- set-up
    virtual void InitData(const ::monster* tbMonster, const std::string& _modelName,
                          std::int32_t _modelPoolHash, std::int32_t col, std::int32_t slotId,
                          engine::Vector3 initPos, std::shared_ptr<HeroSkinCollection> heroskins,
                          const ::hero* tbHero, float hp_percent, CharacterHpType _hpType);
    void InitPVPData(const ::hero* tbHero, const std::string& _modelName, std::int32_t _modelPoolHash,
                     std::int32_t col, std::int32_t slotId, engine::Vector3 initPos, std::int32_t modelLv,
                     std::int32_t degree, std::int32_t qualityLv, std::int32_t starLv, std::int32_t breachLv,
                     lua::LuaRef godWeaponData, std::shared_ptr<HeroSkinCollection> heroskins,
                     float hp_percent, CharacterHpType _hpType);
    // Nothing calls it; offered as the PVP set-up without breakthrough level and weapon data.
    void InitRobData(const ::hero* tbHero, const std::string& _modelName, std::int32_t _modelPoolHash,
                     std::int32_t col, std::int32_t slotId, engine::Vector3 initPos, std::int32_t modelLv,
                     std::int32_t degree, std::int32_t qualityLv, std::int32_t starLv,
                     std::shared_ptr<HeroSkinCollection> heroskins);
    virtual std::shared_ptr<::SkillReleaser> CreateSkillReleaser();
    std::int32_t GetEndlessMonsterLv();
    void InitAttrsData(float hp_percent);
    void UpdateMonsterFiveAttr(const ::monster* tbMonster);
    void UpdateAttrsData();
    void initFiveElemenmAttrs();
    void CopyAttrData(const AttrTable& attr);
    static void CleanCachedAttr();

    // --- the wall
    void InitWallData(const ::monster* tbMonster);

    // --- the opponent's steps
    void UpdateSkinPercentageAttr();
    void UpdateBondSkill();
    void UpdateEquipAttr();
    void updateLeaderLevAttr();
    void updateBreachLevAttr();
    void updateSpecialNameAttr();
    void UpdateAllianceSkillAttr();
    void UpdateSkinValueAttr();
    void UpdateGodEquipAttr();
    void UpdateHeroTrunkAttr();
    void UpdateTowerLingPai();
    void UpdateWonderAttr();
    void UpdateSeasonAttr();
    void UpdateRuneWordAttr();
    void UpdateExclusiveRquipAttr();
    void UpdateSoldierEquipAttr();
    void UpdateGodHeroLayerAttr();
    void UpdateGodHoodAttr();

    // --- later halves: the HP panel, the state machine, skins
    virtual void InitHpPanel(CharacterHpType hpType);
    virtual void CreateFSM();
    virtual void InitSkin(std::int32_t type, const std::string& model, std::int32_t degree,
                          const std::string& modelName);

    // --- identity
    bool HasTbHero() override;
    std::int32_t ModelId() override;
    bool BWuJiang() override;
    bool IsGod() override;
    bool BBoss() override;
    bool BHero() override;
    std::string ModelName() override;
    // The cells of its side of the battlefield.
    GridArray* GetGridArray() override;
    const lua::LuaRef* GodWeaponData() override;

    // A battle against another player's units, for this unit.
    bool InOpponentBattle();

    static std::unordered_map<std::string, AttrTable> cachedAttr;

    lua::LuaRef m_godWeaponData;
    std::int32_t modelPoolHash = 0;
    const ::monster* tbMonster = nullptr;
    float hpPanelOffset = 2.0f;
    std::int32_t column = 0;
    bool IsPvPMonster = false;
    float MaxShowShieldRatio = 0.3f;
    bool bWuJiangHero = false;
    float hp_percent = 1.0f;
    std::string mModelName;

protected:
    bool IsEnemyClass() override { return true; }

private:
    void BaseValues();
    void Steps();
    void AddExtraSkills();
};
