#pragma once
// A fighter of the player's side: a general, a soldier or a god, set up from its hero row and the
// numbers the formation hands over; its base values come from the config rows or from values the
// formation kept, and its fight attributes are assembled on top of them from the config tables
// and the script managers (cached per set of inputs for the battle). A hero-side wall is a Hero
// set up from a monster row. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/units/character_hp_type.h"
#include "battle/units/fake_character.h"
#include "battle/units/skill_level.h"

namespace engine {
class CapsuleCollider;
}
class monster;

class Hero : public FakeCharacter {
public:
    using AttrTable = GlobalData::AttrTable;

    Hero();
    ~Hero() override;

    // --- set-up
    virtual void InitData(const ::hero* tbHero, const std::string& _modelName, std::int32_t _modelPoolHash,
                          std::int32_t heroLv, std::int32_t heroDegree, std::int32_t heroQuality,
                          std::int32_t heroStarLv, std::int32_t soltId, std::int32_t breachLv,
                          engine::Vector3 initPos, std::shared_ptr<HeroSkinCollection> heroSkinIds,
                          const AttrTable* retainAttrs, const std::vector<SkillLevel>* strAddSkill,
                          float hp_percent, CharacterHpType _hpType);
    virtual std::shared_ptr<::SkillReleaser> CreateSkillReleaser();
    virtual std::vector<std::int32_t> GetStrSkills();
    void InitAttrsData(float hp_percent);
    void InitAttrsData2(const AttrTable* attrs, const std::vector<SkillLevel>* strAddSkill);
    void initFiveElemenmAttrs();
    void UpdateAttrsData();
    float GetAttrVal(AttrEnum attrName);
    float GetInitAttrVal(AttrEnum attrName);
    void SetHpAttrVal(float hp);
    void AddBabelBuffAttr(std::int32_t buffId);
    void SetFaZhenEffect();
    void ChangeSolt(std::int32_t soltId);

    // --- walls
    void InitWallData(const ::monster* wall);
    void InitWallAttrsData();

    // --- the assembly
    virtual void UpdateFightAttrs();
    void UpdateSkinPercentageAttr();
    void UpdateBondSkill();
    void updateLeaderLevAttr();
    void UpdateHeroTrunkAttr();
    void UpdateEquipAttrs();
    void updateBreachLevAttr();
    void updateSpecialNameAttr();
    void UpdateAllianceSkillAttr();
    void UpdateSkinValueAttr();
    void UpdateGodEquipAttr();
    void UpdateTowerLingPai();
    void UpdateWonderAttr();
    void UpdateSeasonAttr();
    void UpdateRuneWordAttr();
    void UpdateExclusiveRquipAttr();
    void UpdateSoldierEquipAttr();
    void UpdateGodHeroLayerAttr();
    void UpdateGodHoodAttr();
    static void CleanCachedAttr();
    void CopyAttrData(const AttrTable& attr);

    // --- later halves: the HP panel, the state machine, effects played by name
    virtual void InitHpPanel(CharacterHpType hpType);
    virtual void CreateFSM();
    using FakeCharacter::PlayEffect;
    virtual void PlayEffect(const std::string& name, bool autoRecycle);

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
    std::int32_t RouteType() override;
    void SetRouteType(std::int32_t value) override;

    // The assembled values, by cache key (and the "bondskill_" and "equip_" sub-caches).
    static std::unordered_map<std::string, AttrTable> cachedAttr;

    std::int32_t modelPoolHash = 0;
    engine::CapsuleCollider* capsuleCol = nullptr;
    float initRadius = 0.0f;
    float hpPanelOffset = 2.0f;
    std::vector<SkillLevel> strAddSkill;
    bool isdel = false;
    const ::monster* wall = nullptr;
    std::string mModelName;
    float MaxShowShieldRatio = 0.3f;
    float hp_percent = 1.0f;
    std::int32_t routeType = 1;
    CharacterHpType hpType = CharacterHpType::None;

protected:
    bool IsHeroClass() override { return true; }
    // The tower-defence hero answers true: it shows no breakthrough effect.
    virtual bool IsTowerDefenceHero() { return false; }

private:
    bool IsGeneral() const;
    void AddExtraSkills();
    void SubCachedStep(const char* prefix, bool bond);
};
