#pragma once
// A fighter of the player's side: a general, a soldier or a god, set up from its hero row and the
// numbers the formation hands over; its base values come from the config rows or from values the
// formation kept, and its fight attributes are assembled on top of them from the config tables
// and the script managers (cached per set of inputs for the battle). A hero-side wall is a Hero
// set up from a monster row. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/units/character_hp_type.h"
#include "battle/units/fake_character.h"
#include "battle/units/skill_level.h"
#include "platform/core/coroutine.h"
#include "platform/core/ref.h"

namespace engine {
class Animator;
class CapsuleCollider;
}  // namespace engine
class DamageEventArgs;
class DamageManager;
class HeroHpPanel;
class PlayerFSM;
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
    // The tower climb: this is the hero's first fight of the run.
    bool IsFirstCanZhan() const { return m_IsFirstCanZhan; }
    void SetIsFirstCanZhan(bool value) { m_IsFirstCanZhan = value; }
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

    // --- the HP panel (the hero's HeroHpPanel does the work) and the state machine
    // Loads the panel's template for the type (a panel already there is destroyed first).
    virtual void InitHpPanel(CharacterHpType hpType);
    virtual void UpdateHpPanelPos();
    // Destroys the HP panel and its recording.
    virtual void DestroyHpPanel();
    void ShowHpPanel() override;
    void HideHpPanel() override;
    void OnResetHpSlider() override;
    void OnMoraleChange() override;
    HeroHpPanel& HpPanel() { return *mHpPanel; }
    // A new machine, entered in idle, replaces the old one.
    virtual void CreateFSM();
    // The current state's value (Track 0, Attack 1, Died 2, Idle 3, Win 4); -1 without a machine.
    virtual std::int32_t FsmStateValue();
    // Leaves the current state for the one of that value; nothing without a machine or when it
    // holds no such state.
    virtual void ChangeFsmState(std::int32_t stateValue);
    // The machine's per-frame and physics-step updates, and its end (each when it exists).
    virtual void UpdateFSM();
    virtual void FixedUpdateFSM();
    virtual void DestroyFSM();

    // --- the fight
    void StartFight(bool isRelease) override;
    void OnUpdate() override;
    void InitFarHit();
    float GetRealHarm(float harmFactor, ICharacter* enemyCript, bool& bCrit, bool& doubleCrit) override;
    float GetTargetHarm(ICharacter* target, float harmFactor, bool& bCrit, bool& doubleCrit) override;
    float GetHarmVal(float harmFactor, bool& bCrit, bool& doubleCrit) override;
    void OnDamage(::DamageManager* sender, const DamageEventArgs& e);
    void AddHpSpec() override;
    void OnBuffAdd(std::int32_t buffId) override;
    void OnBuffRemove(std::int32_t buffId) override;
    virtual void AnylaticDead(ICharacter* damageSender);

    // --- animation and the hand-over to the machine
    void PlayAni(const std::string& aniName, std::function<void()> callback, bool isPlayMus) override;
    void OnSetAnimator(const std::string& aniName);
    void ResetAllTriggers();
    void SetUnRun() override;
    void PlayIdleAnimation() override;
    void PlayRunAnimation() override;
    void PlayDiedAnimation() override;
    void PlayWinAnimation() override;
    bool IsRun();
    void SetTrigger(const std::string& aniName, std::function<void()> aniOverCallback);
    // Waits until the named state has played through once, or (when it is never reached) for the
    // clip's length of animator time (1 s without a clip); the callback runs either way.
    engine::Coroutine WaitAniFinish(std::string aniName, std::function<void()> aniOverCallback);
    void Idle() override;
    void Run() override;
    void RealseSkill() override;

    // --- death, rebirth and the pool
    void SetDieEffect(const std::string& effectName) override;
    void BeforeGotoDie(bool isCheckOver) override;
    void GotoDie(bool isCheckOver, bool isSkillRevive) override;
    void RebonrNow();
    void OnDie() override;
    virtual void Recycle();
    void CloneSelf(std::function<void(engine::GameObject*, const std::string&)> _callback) override;
    void ClonedTimeEnd();
    using FakeCharacter::PlayEffect;
    virtual void PlayEffect(const std::string& name, bool autoRecycle);
    void PlayWinEffect();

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
    std::int32_t IsExistTombstone() override;
    float AddGodMorale() override;
    std::int32_t DieSound() override;
    std::int32_t GetCharacterKind() override;
    std::int32_t GetCharacterCareer() override;
    std::int32_t OwnerUnit() override;
    bool IsAi() override;
    engine::Animator* Animator() override;

    // The assembled values, by cache key (and the "bondskill_" and "equip_" sub-caches).
    static std::unordered_map<std::string, AttrTable> cachedAttr;

    std::int32_t modelPoolHash = 0;
    engine::Ref<engine::CapsuleCollider> capsuleCol;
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
    // Set by no operation: while true every damage event is ignored.
    bool isWudi = false;
    bool bArrivalArray = false;
    std::int32_t DieEffectId = 0;
    bool m_IsFirstCanZhan = false;
    float m_toBattleArriveStart = 0.0f;
    engine::Ref<engine::Animator> mAnimator;
    // Held shared: a state may end the hero (and this machine) from inside the machine's own
    // update, which keeps its own reference until it returns.
    std::shared_ptr<PlayerFSM> myFSM;
    std::unordered_map<std::string, float> dictSkillAttrsData;
    // The model's (first child's) local scale at wake; Recycle puts it back.
    engine::Vector3 mInitModelScale{1.0f, 1.0f, 1.0f};

    // The longest march to the battle array before the hero is put onto its place, and the
    // time a recycled model stays barred from reuse.
    static constexpr float kBattleArrayMarchSeconds = 7.0f;
    static constexpr float kRecycleForbidSeconds = 0.01f;

protected:
    void Update() override;
    void FixedUpdate() override;
    void OnAwake() override;
    void OnDestroyClearCache() override;
    void OnAddFastCache() override;
    void OnDestroyFastCaster() override;
    void OnAfterDestroy() override;
    bool IsHeroClass() override { return true; }
    // The tower-defence hero answers true: it shows no breakthrough effect.
    virtual bool IsTowerDefenceHero() { return false; }

private:
    // Takes OnDamage off the damage manager (when there is one).
    void UnsubscribeDamage();

    std::uint64_t mDamageListener = 0;
    std::unique_ptr<HeroHpPanel> mHpPanel;

    bool IsGeneral() const;
    void AddExtraSkills();
    void SubCachedStep(const char* prefix, bool bond);
};
