/*
 * Gives battle code one object that answers both the caster and the fighter contracts, mostly
 * through inline readers and writers over public fields. The caster base supplies the scene
 * object, position, attribute table and the wake and destroy hooks overridden here. Writes to hit
 * points, morale, the hit counters and the last kill time go through setters that store first and
 * then report to a single listener through Notify. Because the fields are public, assigning one
 * directly skips that report, and for the character and select types it skips the grid refresh as
 * well.
 */
#pragma once
// The base of every fighter of a battle (heroes and their soldiers, enemies and bosses, walls,
// team-skill avatars, clones, summons and transformation forms): a light caster that implements
// the fighter contract. It carries the state every fighter shares and the base behaviour of the
// contract; movement and targeting, combat state, effects and presentation, and rebirth and
// temporary units each live in a source file of their own. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "assets/projectile_attachment.h"
#include "battle/units/fake_caster.h"
#include "battle/units/fake_transform.h"
#include "battle/units/i_character.h"
#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

// BuffPanel is used here only inside a shared_ptr, which accepts an incomplete type; the full
// definition is needed where the panel is created.
class BuffPanel;
class ScriptBinder;
class heroshow_level;
class soldierOrder;

// The contracts are virtual bases, so one that is reached by more than one path exists once in the
// object. Where a base class already has the behaviour, the override is a one-line forward with a
// qualified name.
class FakeCharacter : public FakeCaster, public virtual ICharacter, public IAttachmentFighter {
public:
    using Units = ICharacter::Units;

    static constexpr float flyHSpeed = 2.0f;
    static inline const std::int32_t effFastID = 12;
    static inline const std::int32_t particleCritID = 11;
    static inline const std::int32_t particleMissID = 10;
    // The current timestamp (milliseconds) at the moment of reading.
    static std::int64_t statisticSkillReleastTs();
    // The battle camera the HP panels project with, cached on first use; every clearing resets it.
    static engine::Ref<engine::Camera> mMainCamera;

    // Layers and numbers of the fighters' rules.
    static constexpr float kRotationMatch = 0.965923f;
    static constexpr float kTurnRate = 20.0f;
    static constexpr float kReformationSpeed = 15.0f;
    static constexpr float kMinHeight = 2.0f;
    static constexpr float kMaxHeight = 255.0f;
    // As a mask the value has one bit set, 1 << 3, so it selects index 3 and not index 8.
    static constexpr std::int32_t kTroopFlowHeroAreaMask = 8;

    FakeCharacter();
    // Defaulted in the source file, not here, because destroying the unique_ptr to DamageManager
    // needs the complete type, and this header does not include its definition.
    ~FakeCharacter() override;

    // Being static, it hides the FakeCaster function of the same name and does not override it; a
    // call has to name the class it means.
    static void BindScript(ScriptBinder& b);

    // --- the caster and camera-target contracts name one object and position
    engine::GameObject* GameObject() override { return FakeCaster::GameObject(); }
    // One override serves each inherited contract that declares this signature, so a call through
    // any of those interfaces ends in the same FakeCaster code.
    engine::Vector3 Position() override { return FakeCaster::Position(); }
    CasterType MCasterType() override;
    float GetAtk() override;
    bool IsHuangUpMode() override;
    LifeFlag GetLifeFlag() override;

    // --- what projectile attachments see
    engine::GameObject* gameObject() const override;
    // Differs from Position() only in letter case and constness: this one belongs to the
    // attachment interface, the other to the caster contracts. The same holds for gameObject() and
    // GameObject().
    engine::Vector3 position() const override;

    // --- the fighter contract, in its slot order
    FakeMono* GetMono() override { return FakeBehaviour::GetMono(); }
    // The fighter keeps ownership; the pointer must not be deleted or kept beyond the fighter's
    // life.
    FakeTransform* Fake_transform() override { return fake_transform.get(); }
    bool HasTbHero() override;
    const ::hero* TbHero() override { return tbHero; }
    bool IsPitchDown() override { return isPitchDown; }
    void SetIsPitchDown(bool value) override { isPitchDown = value; }
    std::int32_t ModelId() override;
    std::int32_t StatisticCurSkillId() override { return statisticCurSkillId; }
    void SetStatisticCurSkillId(std::int32_t value) override { statisticCurSkillId = value; }
    void HideHpPanel() override;
    void OnMoraleChange() override;
    void OnBuffAdd(std::int32_t buffId) override;
    void OnBuffRemove(std::int32_t buffId) override;
    void OnResetHpSlider() override;
    std::int32_t SlotId() override { return slotId; }
    std::int32_t SlotIndex() override { return slotIndex; }
    float StartFightTime() override { return _StartFightTime; }
    float LastKillEnemyTime() override { return _LastKillEnemyTime; }
    void SetLastKillEnemyTime(float value) override;
    ::SkillReleaser* SkillReleaser() override { return skillReleaser.get(); }
    float Hp() override { return _hp; }
    // The way to change hit points when the listener should hear of it; assigning _hp directly
    // stays silent.
    void SetHp(float value) override;
    std::int32_t QualityLv() override { return qualityLv; }
    std::int32_t Degree() override { return degree; }
    HeroSkinCollection* Heroskins() override { return heroskins.get(); }
    std::int32_t CampId() override { return campId; }
    std::int32_t ShowType() override { return showType; }
    void SetShowType(std::int32_t value) override { showType = value; }
    bool ImmuneDamage() override { return m_ImmuneDamage; }
    void SetImmuneDamage(bool value) override { m_ImmuneDamage = value; }
    // Read through a LiveRef on each call, so test the result for null and do not store the raw
    // pointer for later use.
    ICharacter* DeformersOwner() override { return m_DeformersOwner.Get(); }
    void SetDeformersOwner(ICharacter* value) override { m_DeformersOwner = LiveRef<ICharacter>(value); }
    std::string DeformersEffectIds() override { return m_DeformersEffectIds; }
    void SetDeformersEffectIds(std::string value) override { m_DeformersEffectIds = std::move(value); }
    // The plain flag. GetInvincible() is a separate operation with its own definition, so the two
    // need not be interchangeable.
    bool BInvincible() override { return bInvincible; }
    std::int32_t Level() override { return level; }
    void SetLevel(std::int32_t value) override { level = value; }
    float ExtraDamgeProp() override { return extraDamgeProp; }
    void SetExtraDamgeProp(float value) override { extraDamgeProp = value; }
    float ExtraDamge() override { return extraDamge; }
    void SetExtraDamge(float value) override { extraDamge = value; }
    float AttrDamagePercent() override { return attrDamagePercent; }
    void SetAttrDamagePercent(float value) override { attrDamagePercent = value; }
    std::int32_t MissNum() override { return _missNum; }
    void SetMissNum(std::int32_t value) override;
    float ThornsFactor() override { return thornsFactor; }
    void SetThornsFactor(float value) override { thornsFactor = value; }
    // The flag reader shares its name with the five-argument BThorns operation below; the
    // arguments decide which one is called.
    bool BThorns() override { return bThorns; }
    void SetBThorns(bool value) override { bThorns = value; }
    std::int32_t CritNum() override { return _critNum; }
    void SetCritNum(std::int32_t value) override;
    std::int32_t BCritNum() override { return _bCritNum; }
    void SetBCritNum(std::int32_t value) override;
    std::int32_t BMissNum() override { return _bMissNum; }
    void SetBMissNum(std::int32_t value) override;
    float ThornsValue() override { return thornsValue; }
    void SetThornsValue(float value) override { thornsValue = value; }
    std::int32_t ThornsEffectId() override { return thornsEffectId; }
    void SetThornsEffectId(std::int32_t value) override { thornsEffectId = value; }
    // The qualified name is needed: a plain Agent() here would call this override again without
    // end.
    engine::NavMeshAgent* Agent() override { return FakeBehaviour::Agent(); }
    float CurNomalAttackRange() override { return curNomalAttackRange; }
    void SetCurNomalAttackRange(float value) override { curNomalAttackRange = value; }
    float CurAttSpeed() override;
    float AttSpeedToAnimatorSpeed() override;
    std::string ModelName() override;
    ICharacter* CurTargetCharacter() override { return curTargetCharacter.Get(); }
    // Null means that no list was ever set, which differs from a pointer to an empty list. The
    // pointer refers to the fighter's own vector and goes stale when the optional is reset.
    const std::vector<std::int32_t>* RuneBuffListStr() override {
        return runeBuffListStr ? &*runeBuffListStr : nullptr;
    }
    ::SkillAnimatorEvent* MSkillAnimatorEvent() override { return mSkillAnimatorEvent.get(); }
    std::int32_t StarLv() override { return starLv; }
    std::int32_t Morale() override { return _morale; }
    void SetMorale(std::int32_t value) override;
    float MShieldReductionFactor() override { return mShieldReductionFactor; }
    std::int32_t Fastslotid() override;
    // Hands out the fighter's own container, so what a caller adds or removes is seen by every
    // later reader.
    Units& CurSkillActionTargets() override { return curSkillActionTargets; }
    float CurHeight() override { return curHeight; }
    void OnAddChacheProJectile(Projectile* autoRotationProjectile) override;
    // Null without a list, like RuneBuffListStr(), but the result is not const, so the caller can
    // edit the fighter's list in place.
    std::vector<std::int32_t>* BabelBuffList() override { return babelBuffList ? &*babelBuffList : nullptr; }
    float GetAnimatorClipLength(const std::string& lastAnimation) override;
    void ResetSpeed() override;
    bool BWuJiang() override;
    bool IsGod() override;
    bool BBoss() override;
    bool BHero() override;
    engine::IAnimationInstancing* AnAvator() override { return FakeBehaviour::AnAvator(); }
    void PlayDiedAnimation() override;
    std::int32_t CharacterType() override { return mCharacterType; }
    void SetCharacterType(std::int32_t value) override;
    bool BBloodSucking() override { return bBloodSucking; }
    void SetBBloodSucking(bool value) override { bBloodSucking = value; }
    std::int32_t ThornsSkillId() override { return thornsSkillId; }
    void SetThornsSkillId(std::int32_t value) override { thornsSkillId = value; }
    std::int32_t OnDeformersOwenModelId() override;
    bool BloodSucking(float harm) override;
    void BThorns(float damageToOther, float otherThornsFactor, float otherThornsValue,
                 std::int32_t otherThornsEffectId, ICharacter* taegetCharacter) override;
    void MoveToForIgnoreTimeScale() override;
    // Forwards so that the call through the fighter contract and the call through the caster base
    // do the same work. SetAnimatorSpeed, SetAgentEnabled and PlayCritSound are joined in the same
    // way.
    void SetAgentSpeed(float curSpeed) override { FakeCaster::SetAgentSpeed(curSpeed); }
    std::int32_t GetCharacterCareer() override { return FakeBehaviour::GetCharacterCareer(); }
    float GetCharaterKindHarmReduce(std::int32_t attackerKind) override;
    void SetStopDistance(float range) override;
    void SetAnimatorSpeed(float speed) override { FakeCaster::SetAnimatorSpeed(speed); }
    void SetCurTarget(ICharacter* _curTarget, bool isTeamSkillSet) override;
    std::int32_t GetCharaterKind() override;
    void TrackTarget() override;
    void StopTrackTarget() override;
    void Run() override;
    void Idle() override;
    void SetUnRun() override;
    void PlayAni(const std::string& aniName, std::function<void()> callback, bool isPlayMus) override;
    void AddSkillBuff(std::int32_t v) override;
    void StartFight(bool isRelease) override;
    void ResetHp() override;
    void RealseSkill() override;
    void LookAtTarget() override;
    engine::Transform* Yinying() override { return yinying.Get(); }
    engine::MeshRenderer* YinyingRender() override { return yinyingRender.Get(); }
    CasterSelectType MCasterSelectType() override { return _mCasterSelectType; }
    // Not a plain store like its neighbours: it also refreshes the fighter's grid entry, so it
    // costs more than setting a field.
    void SetMCasterSelectType(CasterSelectType value) override;
    bool BCloned() override { return bCloned; }
    void SetBCloned(bool value) override { bCloned = value; }
    float ClonedTime() override { return clonedTime; }
    void SetClonedTime(float value) override { clonedTime = value; }
    void MoveToInitPos() override;
    // The direct source of a clone, which may itself be a clone or already gone. Use
    // GetOriginalICharacter() to look one step further and get an answer that is not null.
    ICharacter* RealitySelf() override { return m_RealitySelf.Get(); }
    void SetRealitySelf(ICharacter* value) override { m_RealitySelf = LiveRef<ICharacter>(value); }
    std::int32_t BreachLev() override { return _breachLev; }
    const lua::LuaRef* GodWeaponData() override;
    engine::Vector3 InitPos() override { return initPos; }
    void SetInitPos(engine::Vector3 value) override { initPos = value; }
    bool BSummon() override { return bSummon; }
    void SetBSummon(bool value) override { bSummon = value; }
    float SummonTime() override { return summonTime; }
    void SetSummonTime(float value) override { summonTime = value; }
    std::vector<engine::Vector3>& BazierPosList() override { return bazierPosList; }
    std::vector<Projectile*>& OnGetChacheProJectiles() override;
    float FarHitDistance() override { return farHitDistance; }
    engine::Vector3 MInitPostion() override { return mInitPostion; }
    std::int32_t RouteType() override;
    std::int32_t GameObjectId() override { return FakeCaster::GameObjectId(); }
    std::int32_t IgnoreLevel() override { return ignoreLevel; }
    void SetIgnoreLevel(std::int32_t value) override { ignoreLevel = value; }
    std::int32_t SkillColumn() override { return skillColumn; }
    std::int32_t SkillRow() override { return skillRow; }
    bool NeedIgnore() override { return needIgnore; }
    void SetNeedIgnore(bool value) override { needIgnore = value; }
    float MaxHp() override { return maxHp; }
    bool IntoFighter() override { return intoFighter; }
    bool InHangUp() override { return inHangUp; }
    // Null until a buff manager has been assigned, so callers that can run early have to test it.
    BuffManager* MBuffManager() override { return mBuffManager.get(); }
    ::DamageManager* DamageManager() override { return damageManager.get(); }
    void StopFight() override;
    ObserverDictionary& CharacterSpecValueDict() override { return characterSpecValueDict; }
    // Returns a copy of the listener. Calling that copy bypasses the try block in Notify, so
    // whatever it throws reaches the caller.
    ValueChange NotifyValueChange() override { return m_NotifyValueChange; }
    // There is room for one listener: a second call replaces the first, and an empty function
    // switches the reports off. To add a listener, take the present one and wrap it.
    void SetNotifyValueChange(ValueChange value) override { m_NotifyValueChange = std::move(value); }
    bool IsWall() override { return isWall; }
    std::string RebornEffectIds() override { return rebornEffectIds; }
    void SetRebornEffectIds(std::string value) override { rebornEffectIds = std::move(value); }
    float RebornHpMaxFactor() override { return rebornHpMaxFactor; }
    void SetRebornHpMaxFactor(float value) override { rebornHpMaxFactor = value; }
    std::int32_t MaxRebornTimes() override { return maxRebornTimes; }
    void SetMaxRebornTimes(std::int32_t value) override { maxRebornTimes = value; }
    bool IsWallUpMonster() override { return m_IsWallUpMonster; }
    float ImmuneDamageFactor() override { return m_ImmuneDamageFactor; }
    void SetImmuneDamageFactor(float value) override { m_ImmuneDamageFactor = value; }
    std::int32_t ImmuneDamageEffectId() override { return m_ImmuneDamageEffectId; }
    void SetImmuneDamageEffectId(std::int32_t value) override { m_ImmuneDamageEffectId = value; }
    // Dereferences without a test, so dictAttrsInitData must not be set to null. The reference
    // reaches the table itself, and a change through it is seen by every unit that shares the
    // table.
    GlobalData::AttrTable& DictAttrsInitData() override { return *dictAttrsInitData; }
    // Returns a copy, so changing the result has no effect on the fighter; write the edited list
    // back with SetInvincibleSkillTypes.
    std::vector<bool> InvincibleSkillTypes() override { return m_InvincibleSkillTypes; }
    void SetInvincibleSkillTypes(std::vector<bool> value) override {
        m_InvincibleSkillTypes = std::move(value);
    }
    float BloodSuckingFactor() override { return bloodSuckingFactor; }
    void SetBloodSuckingFactor(float value) override { bloodSuckingFactor = value; }
    float BloodSuckingValue() override { return bloodSuckingValue; }
    void SetBloodSuckingValue(float value) override { bloodSuckingValue = value; }
    std::int32_t BloodSuckingEffectId() override { return bloodSuckingEffectId; }
    void SetBloodSuckingEffectId(std::int32_t value) override { bloodSuckingEffectId = value; }
    bool BloodAttackOrHit() override { return bloodAttackOrHit; }
    void SetBloodAttackOrHit(bool value) override { bloodAttackOrHit = value; }
    engine::Transform* MiddlePoint() override { return middlePoint.Get(); }
    bool IsDeformersSelf() override { return m_IsDeformersSelf; }
    void SetIsDeformersSelf(bool value) override { m_IsDeformersSelf = value; }
    // Independent of IsDeformersSelf() above. Setting one flag leaves the other as it was, and
    // GetDeformers() reports only the first.
    bool IsDeformers() override { return m_IsDeformers; }
    float DeformersTime() override { return m_DeformersTime; }
    void SetDeformersTime(float value) override { m_DeformersTime = value; }
    // A live reference to the map that AddSkillBuff fills; its values are the fighter's level at
    // the moment each id was first added.
    tsl::ordered_map<std::int32_t, std::int32_t>& SkillBuffDic() override { return skillBuffDic; }
    void LookAtTargetByRotationSpeed(engine::Vector3 targetPostion, float rotationSpeed) override;
    void SetAgentEnabled(bool v) override { FakeCaster::SetAgentEnabled(v); }
    void PlayEffect(std::int32_t effctId) override;
    void SetDieEffect(const std::string& effectName) override;
    void ChangeAttrs(float atk, float def, float newHp, bool needAddOldAttr) override;
    void AttackHarm(std::int32_t skillId, float HitDamagePer) override;
    void AttackHarm(std::int32_t skillId, float HitDamagePer, ICharacter* target) override;
    void MoveTo(engine::Vector3 pos) override;
    void AttackHarm(std::int32_t skillId, float HitDamagePer, const Units& targets) override;
    void SpawnBullet(std::int32_t skillId, std::int32_t bulletId, ICharacter* targetCharacter) override;
    bool GetSilenceActiveState() override;
    bool IsStopBuff() override;
    bool GetSilenceNomalAttackState() override;
    void OnRemoveChacheProJectile(bool isClear) override;
    void GotoDie(bool isCheckOver, bool isSkillRevive) override;
    void AddHp(float addHp) override;
    Units* OnGetChacheByPigsys(std::int32_t buffId) override;
    void SetCurrAgentEnabled(bool _enabled) override;
    void ResetAnimationSpeed() override;
    void RefreshSilenceActiveState(bool _active) override;
    void RefreshSilenceNomalAttackState(bool _active) override;
    void ShowHpPanel() override;
    void OnRemoveChacheByPigsys(std::int32_t buffId) override;
    void OnAddChacheByPigsys(std::int32_t _buffId, ICharacter* _tran) override;
    void HideShieldEffect() override;
    void ClearAllEffect() override;
    bool GetDeformers() override;
    void AddShieldEffect(float reductionFactor, std::int32_t effectId) override;
    void PlayRunAnimation() override;
    void PlayCritSound(std::int32_t skillId) override { FakeCaster::PlayCritSound(skillId); }
    void OnRemoveChacheProJectile(Projectile* pj) override;
    // The parameter has the same name as the field _hp and hides it in a definition that keeps the
    // name; the field is then reached as this->_hp.
    void RefreshHp(float _hp) override;
    void RefreshHpPercent(float _hp_percent) override;
    void ResetSpeedByAttribute() override;
    bool IsTeamSkill() override { return m_IsTeamSkill; }
    bool IsTeamSkillDeformers() override { return isTeamSkillDeformers; }
    float MWeaknessRatio() override { return mWeaknessRatio; }
    void SetMWeaknessRatio(float value) override { mWeaknessRatio = value; }
    void SetWeaknessRatio(float _ratio) override;
    float GetWeaknessRatio() override;
    std::int32_t IsExistTombstone() override;
    void TryCreateTombstone() override;
    tsl::ordered_map<std::int32_t, std::vector<std::int32_t>>& TriggerBuffBySkillId() override {
        return m_TriggerBuffBySkillId;
    }
    tsl::ordered_map<std::int32_t, bool>& TriggerBuffByTargets() override { return m_TriggerBuffByTargets; }
    void TryTriggerBuffByHitSkill(ICharacter* _targetChareater, std::int32_t _skillId) override;
    float HpChangeImmuneValue() override { return m_HpChangeImmuneValue; }
    void SetHpChangeImmuneValue(float value) override { m_HpChangeImmuneValue = value; }
    std::int32_t HpChangeImmuneEffectId() override { return m_HpChangeImmuneEffectId; }
    void SetHpChangeImmuneEffectId(std::int32_t value) override { m_HpChangeImmuneEffectId = value; }
    float HpChangeImmune(float hp) override;
    void SetInitAttribute(std::shared_ptr<GlobalData::AttrTable> _attrs) override;
    float ShieldValue() override { return _ShieldValue; }
    void SetShieldValue(float value) override;
    void SetShieldValue(float value, bool isTrigger) override;
    float SetDamageShieldBaseValue(float damage) override;
    bool SpyState() override { return _SpyState; }
    void SetSpyState(bool value) override { _SpyState = value; }
    void CreateGodEquipEffect() override;
    std::int32_t GetRebornNum() override;
    bool IsReborn() override;
    void SetInvincible(float _invincible, std::int32_t effectId) override;
    bool GetInvincible() override;
    ICharacter* GetOriginalICharacter() override;
    void UpdateHp(float value) override;
    void TiggerCounter(const ::skill* _sourceSkill, ICharacter* _character) override;
    void TriggerByCharDie() override;
    bool StatisticsLive() override { return m_StatisticsLive; }
    void SetStatisticsLive(bool value) override { m_StatisticsLive = value; }

    // --- the class's own virtual operations (beside the contract)
    virtual void SetRouteType(std::int32_t value);
    virtual float AddGodMorale();
    virtual std::int32_t DieSound();
    // Calls back at once with no object and the empty text.
    virtual void CloneSelf(std::function<void(engine::GameObject*, const std::string&)> _callback);
    virtual GridArray* GetGridArray();
    virtual bool IsAi();
    // An empty extra hook for subclasses, separate from the protected Update() of the life cycle.
    virtual void OnUpdate() {}
    virtual void PlayIdleAnimation();
    virtual void PlayWinAnimation();
    virtual void OnDie();
    virtual void BeforeGotoDie(bool isCheckOver);
    virtual void SetSkillCureData(float range, float param);
    virtual float GetHarmVal(float harmFactor, bool& bCrit, bool& doubleCrit);
    virtual float GetTargetHarm(ICharacter* target, float harmFactor, bool& bCrit, bool& doubleCrit);
    // The lookup behind GetAtk, GetDef and GetHP. Override this to change where attributes come
    // from, or one of those three to change a single number.
    virtual float GetAttrByName(AttrEnum attr);
    virtual float GetDef();
    virtual float GetHP();
    virtual void AddHpSpec();

    // --- the class's plain operations
    bool ToPos() const { return false; }
    void EnableAllSkinnedMeshRenderer() {}
    void GotoDieDelayTime(float delayTime, std::function<void()> callback);
    bool HasTarget();
    bool TooClose();
    void StartTrackTarget();
    void TrackTargeting();
    void CheckTrackTarget();
    void StopTrackTargetNoToIdle();
    // The physics-step form of the chase; nothing starts it (the per-frame update does its work).
    engine::Coroutine MainLoop();
    void CheckRightNavgationPostion();
    void UpdateChildModel();
    void FlyToTargetTop();
    void SetKinematic(bool enable);
    void UpdateGrid();
    // Combat state.
    void AddMoralePerSecond(::SkillReleaser* mSkillReleaser);
    void StopAddMoralePerSecond();
    void AddBloodPerSecond();
    void StopAddBloodPerSecond();
    void UpdateSoldierOrder(const soldierOrder* qualityUpData);
    void UpdateHeroGemAttr();
    // Static and fed only by the two texts, so the result cannot depend on the state of a fighter.
    static float GetRestrain(const std::string& restraintAtt, const std::string& restraintDef);
    void ResetAllSkillCastCD();
    void ResetSkillCastCD(std::int32_t skillId);
    // Effects and presentation.
    void PlayEffectFast();
    void showRuneInlayEff(std::int32_t heroid);
    void showBreachLevEff(std::int32_t qualityLv, std::int32_t breachLevel, std::int32_t heroId);
    void showSkinLevEff(std::int32_t heroId, std::int32_t showId, std::int32_t skinLev);
    static std::vector<std::pair<std::string, std::string>> GetSkinLevEffList(const heroshow_level* cfg);
    void ShowSkinEffect(const std::string& aname, engine::Transform* parent, engine::Vector3 postion,
                        engine::Vector3 scale, bool autoRecycle,
                        std::function<void(engine::GameObject*)> callback);
    static void toChangePlayerLayer(engine::GameObject* obj, std::int32_t layerValue);
    float GetAnimationTime(const std::string& animationName);
    // An overload without a buff id, beside the contract's version that takes one. It is not
    // virtual, so a subclass cannot replace it for callers that hold a FakeCharacter.
    void OnRemoveChacheByPigsys();
    // Rebirth, death and temporary units.
    void ResetReborn();
    void ResetRebornHp();
    void PlayRebornEffect();
    void PlayRebornSound();
    void CheckClonedAndSummon();
    void DeformersBack();

    // --- state, in declaration order
    std::unique_ptr<::DamageManager> damageManager;
    bool m_IsTeamSkill = false;
    bool isTeamSkillDeformers = false;
    // A plain pointer that the fighter does not free. It stays null for units without such a
    // record, so test it before use.
    const ::hero* tbHero = nullptr;
    std::int32_t statisticCurSkillId = 0;
    // The raw slot number. Fastslotid() adds 10000 to it for units that are not heroes, so the two
    // must not be compared with each other.
    std::int32_t slotId = 0;
    std::int32_t slotIndex = 0;
    // The leading :: is needed because the member function SkillReleaser() hides the type name
    // inside the class. Ownership is shared, so the object can outlive the fighter if someone else
    // holds it.
    std::shared_ptr<::SkillReleaser> skillReleaser;
    std::int32_t qualityLv = 0;
    std::int32_t mCharacterType = 0;
    std::int32_t degree = 0;
    std::shared_ptr<HeroSkinCollection> heroskins;
    std::int32_t campId = 0;
    std::int32_t showType = 0;
    std::int32_t aptitude = 0;
    LiveRef<ICharacter> m_DeformersOwner;
    std::string m_DeformersEffectIds;
    bool bInvincible = false;
    // AddSkillBuff copies this number when an id is added, so raising the level later does not
    // change entries already in skillBuffDic.
    std::int32_t level = 0;
    float extraDamgeProp = 0.0f;
    float extraDamge = 0.0f;
    float attrDamagePercent = 0.0f;
    float thornsFactor = 0.0f;
    bool bThorns = false;
    float thornsValue = 0.0f;
    std::int32_t thornsEffectId = 0;
    float curNomalAttackRange = 0.0f;
    // Optional, so that "never set" can be told from "set but empty"; the reader turns the first
    // case into null.
    std::optional<std::vector<std::int32_t>> runeBuffListStr;
    std::shared_ptr<::SkillAnimatorEvent> mSkillAnimatorEvent;
    std::int32_t starLv = 0;
    float mShieldReductionFactor = 0.0f;
    bool bBloodSucking = false;
    std::int32_t thornsSkillId = 0;
    bool isPitchDown = false;
    engine::Ref<engine::Transform> yinying;
    engine::Ref<engine::MeshRenderer> yinyingRender;
    bool bCloned = false;
    float clonedTime = 0.0f;
    // GetOriginalICharacter looks at this only when bCloned is true, so a clone needs both values
    // set. With the link alone, the unit answers with itself.
    LiveRef<ICharacter> m_RealitySelf;
    // Separate from mInitPostion further down: this one is read and written through InitPos() and
    // SetInitPos(), while the contract here only reads the other.
    engine::Vector3 initPos{};
    bool bSummon = false;
    float summonTime = 0.0f;
    float farHitDistance = 0.0f;
    engine::Vector3 mInitPostion{};
    std::int32_t ignoreLevel = 0;
    std::int32_t skillColumn = 0;
    std::int32_t skillRow = 0;
    bool needIgnore = false;
    // SetHp passes this to the listener as the maximum, so set it first when both change. Going
    // from 500 to 800, the right order reports 800 of 800; the reverse order would report 800 of
    // 500.
    float maxHp = 0.0f;
    bool intoFighter = false;
    bool inHangUp = false;
    std::shared_ptr<BuffManager> mBuffManager;
    // The buff icon panel of a hero or an enemy, made with its buff manager; its bars move with the
    // HP panel and it goes with the unit's recycling (null before the buffs library is there).
    std::shared_ptr<BuffPanel> buffPanel;
    // Called with the attribute key, the new value, the maximum and the status, where key and
    // status are passed as plain integers.
    ValueChange m_NotifyValueChange;
    bool isWall = false;
    bool m_ImmuneDamage = false;
    float bloodSuckingFactor = 0.0f;
    float bloodSuckingValue = 0.0f;
    bool bloodAttackOrHit = false;
    std::int32_t bloodSuckingEffectId = 0;
    // Kept beside curTargetCharacter. CurTargetCharacter() reads only the latter, so changing one
    // of the two alone leaves them naming different targets.
    engine::Ref<engine::Transform> curTarget;
    LiveRef<ICharacter> curTargetCharacter;
    bool IsCurEntity = false;
    engine::Vector3 curTargetPostion{};
    Units curSkillActionTargets;
    CasterSelectType _mCasterSelectType = CasterSelectType::None;
    std::int32_t _breachLev = 0;
    float stoppingDistance = 0.0f;
    std::vector<bool> m_InvincibleSkillTypes;
    float farHitDuration = 0.0f;
    engine::Ref<engine::Transform> firePoint;
    std::int32_t particleGodId = 0;
    std::int32_t AbsolutelyInvincibleEffectId = 0;
    // Held by value, so it belongs to this fighter alone, unlike the shared table in
    // dictAttrsInitData.
    GlobalData::AttrTable dictWeatherAttrsData;
    std::vector<engine::Vector3> bazierPosList;
    bool bMainLoopEnable = false;
    bool m_IsDeformersSelf = false;
    bool m_IsDeformers = false;
    float m_DeformersTime = 0.0f;
    engine::Vector3 initModelLocalPostion{};
    engine::Vector3 initTopPosition{};
    engine::Vector3 initMiddlePosition{};
    engine::Vector3 initBottomPosition{};
    std::int32_t maxRebornTimes = 0;
    std::int32_t curRebornTimes = 0;
    // Starts at 1, which leaves a number unchanged when multiplied by it, while most other factors
    // in this class start at 0.
    float rebornHpMaxFactor = 1.0f;
    // The starting text is "0" and not empty, so a test with empty() does not recognise the
    // starting state.
    std::string rebornEffectIds = "0";
    engine::Ref<engine::Transform> topPoint;
    engine::Ref<engine::Transform> middlePoint;
    engine::Ref<engine::Transform> buttomPoint;
    engine::Ref<engine::Transform> breachEffCon;
    engine::Ref<engine::Transform> runeInlayEffCon;
    engine::Ref<engine::Transform> animationModel;
    engine::Ref<engine::Transform> animationModelBip001;
    engine::Vector3 lastMovtoPos{};
    // Starts at -1, while the thorns, blood-sucking and hp-change effect ids start at 0, so one
    // "not set" test does not fit them all.
    std::int32_t m_ImmuneDamageEffectId = -1;
    float m_ImmuneDamageFactor = 0.0f;
    // A second table beside the inherited dictAttrsData. GetAttrByName and the attack speed
    // readers do not look here, so a value stored in this one does not change their answers.
    ObserverDictionary characterSpecValueDict;
    std::int32_t _critNum = 0;
    // Shared: clone, summon and transformation buffs hand a unit their map itself.
    std::shared_ptr<GlobalData::AttrTable> dictAttrsInitData = std::make_shared<GlobalData::AttrTable>();
    // An ordered_map iterates in the order of insertion, so a walk over it follows the order in
    // which entries were added, not the order of the keys.
    tsl::ordered_map<std::int32_t, float> dictCharaterKindHarmReduce;
    std::optional<std::vector<std::int32_t>> mDialogIds;
    std::optional<std::vector<std::int32_t>> babelBuffList;
    // An id keeps the level of its first insertion; to take over a newer level, the entry has to
    // be erased or assigned directly.
    tsl::ordered_map<std::int32_t, std::int32_t> skillBuffDic;
    bool m_isInitData = false;
    std::int32_t _bCritNum = 0;
    std::int32_t _missNum = 0;
    std::int32_t _bMissNum = 0;
    // Write it through SetMorale, which also runs OnMoraleChange; a direct assignment skips both
    // that hook and the listener.
    std::int32_t _morale = 0;
    float _hp = 0.0f;
    float _StartFightTime = 0.0f;
    // Negative until the first kill is written, so a time of 0 can be told from "no kill yet".
    float _LastKillEnemyTime = -1.0f;
    float curHeight = 0.0f;
    bool m_IsWallUpMonster = false;
    // Plain pointers that the destructor does not free. A projectile that goes away has to be
    // taken out of the list, or the pointer left behind dangles.
    std::vector<Projectile*> mChacheProJectile;
    // Groups units by buff id. A Units pointer into this map must not be kept while entries are
    // erased, because erasing moves the entries behind the erased one.
    tsl::ordered_map<std::int32_t, Units> mChachePigsys;
    bool mSilenceActiveSkills = false;
    bool mSilenceNomalAttackSkills = false;
    float mGodAddMorale = 0.0f;
    bool mReborn = false;
    // Starts at the neutral 1, so a fighter whose ratio is never set leaves a product unchanged.
    float mWeaknessRatio = 1.0f;
    tsl::ordered_map<std::int32_t, std::vector<std::int32_t>> m_TriggerBuffBySkillId;
    tsl::ordered_map<std::int32_t, bool> m_TriggerBuffByTargets;
    float m_HpChangeImmuneValue = 0.0f;
    std::int32_t m_HpChangeImmuneEffectId = 0;
    float _ShieldValue = 0.0f;
    bool _SpyState = false;
    // A number and not a flag in spite of its first letter; the flag is bInvincible.
    float bInvincibleTime = 0.0f;
    bool m_StatisticsLive = false;
    engine::Vector3 mAmb001Pos{};
    engine::Vector3 mTempPos{};
    float mDelayGotoDieTime = -1.0f;
    std::function<void()> mDelayGotoDieCallback;
    // The handle is kept because a running routine can only be stopped by something that still
    // refers to it; overwriting it while the routine runs loses that hold. The blood routine below
    // has a handle of its own, so each can stop without the other.
    engine::CoroutineHandle mAddMoraleRoutine;
    engine::CoroutineHandle mAddBloodRoutine;
    std::int32_t mLastEffectId = 0;

protected:
    void Update() override;
    void LateUpdate() override;
    // Empty, yet GetLifeFlag() includes the fixed-step bit, so a subclass can put work here
    // without overriding the flag.
    void FixedUpdate() override {}
    void OnEnable() override;
    void OnDisable() override;
    // Fills a hook that is empty in FakeCaster. A subclass that overrides it again has to call
    // this version, or the fighter's own wake work is left out.
    void OnAwake() override;
    void OnToggleIgnoreTimeScale(bool isIgnoreTimeScale) override;
    void OnDestroyClearCache() override;
    void OnAddFastCache() override;
    void OnDestroyFastCaster() override;

    // Turns the forward vector toward the point by at most the agent's angular speed x dt.
    void StepStraightToward(engine::Vector3 goal);
    // The chase goal for the target's position: a wall is closed in on along z only.
    engine::Vector3 ChaseGoal(ICharacter& target);
    // The game mode tests the fighters make.
    static bool InTroopFlow();
    // Static like its two neighbours: the answer describes the battle as a whole and is the same
    // for each fighter at a given moment.
    static bool InReformation();
    static bool Fighting();
    // The unit classes answer for themselves: a Hero (or subclass), an Enemy.
    virtual bool IsHeroClass() { return false; }
    // Tells the class of the object, apart from BHero() and BBoss(), which are answers of the
    // public contract and can be overridden on their own.
    virtual bool IsEnemyClass() { return false; }
    // A fighter in the quad trees is its own entry.
    ICharacter* OwnerCharacter() override { return this; }
    // The value-change listener, guarded: a throwing listener is logged and the write stands.
    void Notify(AttrEnum key, float value, float max, float oldValue);
    // Builds the function that receives the effect object. It can run after this call has
    // returned, so the name and the callback have to be captured by value; a captured reference
    // would dangle. The parent is a raw pointer and may be gone by then.
    std::function<void(engine::GameObject*)> SkinEffectArrival(
        const std::string& aname, engine::Transform* parent, engine::Vector3 postion, engine::Vector3 scale,
        bool autoRecycle, std::function<void(engine::GameObject*)> callback);
};
