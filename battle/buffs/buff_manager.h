#pragma once
// The per-unit buff manager: a unit makes it with its battle data, ticks it once per frame while
// it is alive and releases it when it is recycled. The effect classes call its handlers (the
// common apply loop hands each target's manager to them); the timed handlers run on the pattern of
// buff_handler.h, their routines on the manager's own routine host `cm`, bound to the unit's host
// component. The handlers of each kind live in that kind's own file; this header declares the
// tables, the life cycle, the effects, the per-frame update, the tracking of active buffs, the
// pattern and the operations that end handlers early.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <tsl/ordered_map.h>

#include "battle/buffs/buff_handler.h"
#include "battle/buffs/buff_morale.h"
#include "battle/buffs/buff_motion.h"
#include "battle/buffs/buff_records.h"
#include "battle/buffs/buff_type.h"
#include "battle/units/caster_ref.h"
#include "battle/units/fake_coroutine.h"
#include "config/generated/table_enums.h"
#include "config/records/battle/skill_enums.h"
#include "foundation/serialize/serializable_dictionary.h"
#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "util/attr_enum.h"

class ICaster;
class ICharacter;
class DamageManager;
class buff_add;
namespace engine {
class GameObject;
class Texture2D;
}  // namespace engine

class BuffManager {
public:
    // One active buff by id and kind, for the chained buffs.
    struct BuffCache {
        BuffCache(std::int32_t id, BuffTypeEnum type) : buff_id(id), buff_type(type) {}
        std::int32_t buff_id;
        BuffTypeEnum buff_type;
        std::uint64_t serial = 0;  // tells two entries of one id and kind apart
    };
    // Timed applications that took effect and undos that ran, by side (the player's units, the
    // enemy's), since the last ResetCounts.
    struct SideCounts {
        std::int64_t applied = 0;
        std::int64_t undone = 0;
    };
    struct Counts {
        SideCounts own;
        SideCounts enemy;
    };
    using UndoAction = std::function<void()>;

    explicit BuffManager(ICharacter* charactor);
    virtual ~BuffManager();
    BuffManager(const BuffManager&) = delete;
    BuffManager& operator=(const BuffManager&) = delete;

    // ---- life cycle
    void Start();
    // Empties every table without running undo actions and stops all routines.
    void ClearMemory();
    void Destroy();
    void OnDestroyFastBuffManager();
    void StopAllCoroutines();

    // ---- per frame
    void Update();
    void FilterUpdateBuffAttr();
    // Recomputes one attribute from the unit's attribute-change records (nothing until those
    // records arrive).
    virtual void RefreshAttr(AttrEnum attr);
    // Publishes the shields' sum to the unit (nothing until the shield records arrive).
    virtual void UpdateShieldBaseValue();

    // ---- effects
    virtual void OnDamge(ICharacter* OngoingDamageSender, OngoingDamageBuff& mOngoingDamageBuff);
    virtual void DestroyAllEffect();
    virtual void CreatEffect(std::int32_t effectId);
    virtual void DestroyEffect(std::int32_t effectId);

    // ---- textures of the colouring buffs
    void TryCacheMainMaterial();
    void TrySetMainMaterial(const std::shared_ptr<engine::Texture2D>& _texture);
    void TryResetCacheMainMaterial(bool _force);

    // ---- queries
    std::vector<std::int32_t> GetBuffList();
    bool GetBuffTypeExist(BuffTypeEnum buffTypeEnum);
    bool TryGetBuffTypeByBuffList(BuffTypeEnum _buffType);
    bool IsWall() const;
    bool IsWallUpMonster();

    // ---- tracking and chained buffs
    // Fires the chained buffs of buff_id and keeps the buff in the active-buff cache until `e` is
    // over (a routine ends or is stopped; a plain wait runs out).
    void TriggerBuff(BuffWait e, std::int32_t buff_id, BuffTypeEnum buff_type);
    void OnBuffAdd(const ::buff_add& b, std::int32_t b_id);

    // Applies the buffs to the live units of the list (walked last to first) as the skill's
    // buffs; a skill id without a row applies nothing and is reported.
    void TryCreateBuffByGivenTargets(ICharacter* _character, std::int32_t _skillId,
                                     const std::vector<ICharacter*>& _charaTargets,
                                     const std::vector<std::int32_t>& _buffs);

    // ---- triggers
    void TiggerCounter(std::int32_t _skillType, ICharacter* _character);
    void TriggerByCharDie();

    // ---- parsers of the effect classes' parse records (a text that is no kind / no number
    // throws std::invalid_argument)
    static std::vector<BuffTypeEnum> ParseBuffTypes(const std::vector<std::string>& buffRules);
    static std::vector<std::int32_t> ParseInts(const std::vector<std::string>& sp);

    // ---- the timed handler pattern (buff_handler.h)
    // True when the handler took effect.
    bool RunTimedHandler(TimedHandler handler);
    // The duration scaled by the unit's tenacity (attribute 90) when `toughness`; a tower enemy
    // then raises its tenacity.
    float ScaleByTenacity(float duration, bool toughness);
    // Ends the handler registered under the key at once: its routine stopped, its undo run. False
    // when no undo is registered under it.
    bool EndHandler(const std::string& undoKey);
    // The undo registered under the key (null when none).
    const UndoAction* FindUndo(const std::string& undoKey) const;

    // ---- routine host
    engine::CoroutineHandle StartCoroutine(engine::Coroutine e);
    engine::CoroutineHandle StartCoroutine(const std::string& name, engine::Coroutine e);
    void StopCoroutine(const engine::CoroutineHandle& c);
    void StopCoroutine(const std::string& name);

    // ---- the stun
    virtual void Vertigo(float buffRecoverTime, std::int32_t effectId, std::int32_t buffId, bool toughness);
    virtual void VertigoRecoverSpc(std::int32_t effectId);

    // ---- ending handlers
    // Takes one charge of the first immunity with uses left that lists the kind.
    bool TryTiggerImmune(BuffTypeEnum _buffType);
    void RecoverAllBuff();
    void ClearBuffByBuffId(std::int32_t buffid);

    // ---- the result line's counters
    static Counts GetCounts();
    static void ResetCounts();
    // "<own applied>/<own undone>|<enemy applied>/<enemy undone>", the result line's buffs field.
    static std::string CountsText();

    // ---- data
    // In the order the kinds were first added: the sums of GetAllDamageAdd are taken in it.
    tsl::ordered_map<BuffTypeEnum, float> mDamageAddDictionary;
    SerializableDictionary<BuffTypeEnum, std::string> mBuffList;
    SerializableDictionary<std::int32_t, std::shared_ptr<ImmuneParameter>> mImmuneDictionary;
    SerializableDictionary<std::int32_t, bool> mBuffListById;
    SerializableDictionary<std::int32_t, std::int32_t> mImmuneAssignDictionary;
    SerializableDictionary<std::int32_t, engine::Ref<engine::GameObject>> effcetDic;
    SerializableDictionary<std::string, std::int32_t> curEffectNameDictionary;
    ICharacter* mCharacter = nullptr;
    ::DamageManager* mDamageManager = nullptr;
    SerializableDictionary<std::string, UndoAction> curBuffRecover;
    SerializableDictionary<std::int32_t, std::shared_ptr<OngoingDamageBuff>> mOngoingDamageBuffDict;
    SerializableDictionary<std::int32_t, std::int32_t> mOngoingDamageEffctNumDict;
    SerializableDictionary<std::int32_t, std::shared_ptr<ChangeHpBuffType>> mChangeHpBuffTypeDict;
    SerializableDictionary<std::int32_t, std::shared_ptr<AttrChangeBuff>> mAttrChangeBuffDict;
    SerializableDictionary<std::int32_t, std::int32_t> mAttrChangeEffctNumDict;
    SerializableDictionary<std::int32_t, std::shared_ptr<SpeedBuffType>> mSpeedBuffTypeDict;
    SerializableDictionary<std::int32_t, std::shared_ptr<SpeedBuffType>> mAnimationSpeedBuffTypeDict;
    SerializableDictionary<std::int32_t, std::shared_ptr<MonitorAttributeBuffType>> mTargetAttrChangeBuffDict;
    std::vector<std::shared_ptr<ShieldBuffType>> mShieldBuffLists;
    SerializableDictionary<std::int32_t, std::shared_ptr<SuperpositionBuffType>> mSuperpositionBuffDict;
    SerializableDictionary<std::int32_t, std::shared_ptr<CounterCtor>> mCounterBuffDic;
    SerializableDictionary<std::int32_t, std::shared_ptr<DieTriggerCtor>> mDieTriggerBuffDic;
    std::vector<AttrEnum> curChangeAttrList;
    engine::Vector3 oldChildModeScale{1.7f, 1.7f, 1.7f};
    std::unordered_map<std::int32_t, std::vector<std::shared_ptr<engine::Texture2D>>> mNomalTextureDict;
    engine::CoroutineHandle mVertigoing;
    engine::CoroutineHandle mVertigoRecover;
    std::int32_t mLastBuffValue = -1;
    bool mCanPlayAniWhenVertigo = false;
    SerializableDictionary<BuffTypeEnum, std::string> mNeedCleanBuff;
    std::vector<BuffCache> _buff_cache;
    bool isWall = false;
    std::unique_ptr<FakeCoroutine> cm;
    // --- morale, control, protection and armed reactions
    engine::Ref<engine::Transform> mFearCaster;
    std::vector<std::int32_t> m_invincibleEffects;  // shown until the invulnerability ends
    engine::CoroutineHandle m_invincibleEnd;

    // --- morale, control, protection and armed reactions (buff_*_handlers.cpp)
    using MoraleInfo = Morale::MoraleInfo;
    virtual void MoraleBuff(std::int32_t buffId, const MoraleInfo& info);
    engine::Coroutine IEMoraleBuff(MoraleInfo info);

    virtual void Stay(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId, bool toughness);
    virtual void StayRecoverSpc(std::int32_t effectId);
    virtual void Landification(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                               bool toughness);
    virtual void LandificationRecoverSpc(std::int32_t effectId);
    virtual void Frozen(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                        std::int32_t frozenDisEffect, float damage, std::int32_t _skillId,
                        ICharacter* _fromCharacter, bool toughness);
    virtual void FrozenRecoverSpc(std::int32_t effectId, std::int32_t disEffectId);
    virtual void Fear(std::int32_t buffId, engine::Transform* fearCaster, float buffRecoverTime,
                      std::int32_t effectId, std::int32_t fearType, float fearSpeed, float fearAcc,
                      float fearRotationSpeed, bool toughness, float fearChangeRotationTime);
    // The fear's routine; `finish` runs its registered undo (FearEnd) once the fear is over.
    engine::Coroutine FearStart(float _buffRecoverTime, std::int32_t effectId, std::int32_t _fearType,
                                float _speed, float _acceleration, float _rotSpeed,
                                float fearChangeRotationTime, std::function<void()> finish);
    void FearEnd(std::int32_t effectId);
    engine::Vector3 GetForward(std::int32_t _fearType);
    virtual void Silence(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                         float silenceKillSkill, bool silenceActiveType, bool silenceNomalAttackType,
                         bool toughness);
    virtual void SilenceRecoverSpc(std::int32_t buffId, std::int32_t effectId, float spec);
    virtual void NotFind(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId);
    virtual void NotFindRecoverSpc(std::int32_t effectId);

    virtual void Invincible(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                            float reductionFactor, std::int32_t effectInvincible,
                            std::vector<bool> invincibleSkills);
    virtual void InvincibleRecoverSpc(std::int32_t effectId);
    virtual void AbsolutelyInvincible(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                                      std::int32_t effectInvincible);
    virtual void Invisible(std::int32_t buffId, float buffRecoverTime, const std::string& modleName);
    virtual void InvisibleRecoverSpc(const std::string& modleName);
    virtual void Ignore(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                        std::int32_t ignoreLeve);
    virtual void IgnoreRecoverSpc(std::int32_t effectId);
    virtual void Spy(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId);
    virtual void SpyRecoverSpc(std::int32_t effectId);

    virtual void Counter(std::int32_t skillId, std::int32_t buffId, std::int32_t effectId,
                         float buffRecoverTime, std::vector<std::int32_t> buffIds,
                         std::vector<std::int32_t> projectileIds, std::vector<bool> skillTypes,
                         std::int32_t upperLimit, float intervalTime);
    virtual void DieTrigger(std::int32_t buffId, std::int32_t skillId, std::int32_t effectId,
                            float buffRecoverTime, float skillHitDamagePer, std::vector<std::int32_t> buffIds,
                            ICharacter* obj, engine::Vector3 vec);
    virtual void DieTriggerRecoverSpc(std::int32_t buffId, std::int32_t effectId);
    // The pattern's form for the handlers above (buff_control_handlers.cpp).
    TimedHandler NamedHandler(BuffTypeEnum type, std::string undoKey, float time, std::int32_t buffId,
                              bool toughness);
    // The stone or ice look of the unit's model and avatar (type Landification or Frozen).
    void ApplyLook(BuffTypeEnum type);
    // Takes the absolute invulnerability's effects off once the clock passes its end.
    engine::Coroutine EndInvincibleEffects();

    // --- value buffs: cleansing and delayed execution (buff_cleanse_handlers.cpp)
    virtual void WaitExecute(std::int32_t skillid, std::int32_t buffId, float buffRecoverTime,
                             std::int32_t effectId, std::vector<std::int32_t> endBuffs,
                             std::vector<std::int32_t> startBuffs, bool isShowHpPlane,
                             std::vector<BuffTypeEnum> dieBuffs, StageScaleData _scaleParas);
    virtual void WaitExecuteRecoverSpc(std::int32_t effectId, std::int32_t buffId, StageScaleData _scaleParas,
                                       const std::vector<std::int32_t>& endBuffs,
                                       const std::vector<BuffTypeEnum>& dieBuffs, std::int32_t skillid,
                                       bool IsHidePanl);
    virtual void CleanBuff(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                           std::vector<BuffTypeEnum> cleanBuffRule, bool isGain, std::int32_t cleanBuffNum,
                           float intervalTime);
    void CleanBuffImmdiately(const std::vector<BuffTypeEnum>& cleanBuffRule, std::int32_t cleanBuffNum,
                             bool isGain);
    virtual void CleanBuffRecoverSpc(std::int32_t effectId);
    engine::Coroutine CleanBuffRecover(float buffRecoverTime, float intervalTime,
                                       std::vector<BuffTypeEnum> cleanBuffRule, std::int32_t cleanBuffNum,
                                       bool isGain, std::function<void()> finish);

    // --- shields (buff_shield_handlers.cpp)
    virtual void ShieldBase(std::int32_t skillId, std::int32_t buffId, float buffRecoverTime,
                            std::vector<std::int32_t> useBuffIds, std::int32_t sort, float value,
                            std::int32_t effectId, std::int32_t overEffectId);
    // Takes a drop of the unit's shield value (0 or negative) out of the records in their order.
    virtual void SetShieldBaseValue(float value);

    // --- attribute changes, speeds, weakness, damage percent, watches (buff_attr_handlers.cpp)
    virtual void ChgAttribs(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                            AttrEnum attrName, SpecValueType mSpecValueType, float value,
                            std::int32_t superpositionTimes, bool tttignore, bool toughness);
    virtual void DamagePercentAttribs(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                                      float attrFacter, bool toughness);
    virtual void DamagePercentAttribsSpc(std::int32_t effectId);
    // Keyed by buff id: each id's speed records end at that id's own time.
    virtual void AttSpeed(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                          float attSpeedFactorFloat, std::int32_t maxSuperpositionCountInt, bool toughness);
    virtual void AttSpeedRecoverSpc(std::int32_t effectId, std::int32_t buffId);
    virtual void Weakness(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId, float _ratio,
                          bool toughness);
    virtual void WeaknessRecoverSpc(std::int32_t buffId, std::int32_t effectId);
    virtual void MonitorAttribute(std::int32_t skillId, std::int32_t buffId, float buffRecoverTime,
                                  float intervalTime, std::vector<MonitorAttributeData> monitorAttributeDatas,
                                  const std::vector<ICharacter*>& targets, std::int32_t effectId,
                                  std::int32_t userCount);

    // --- damage modifiers (buff_modifier_handlers.cpp)
    // Keyed by buff id: each id's kinds go at that id's own time.
    virtual void DamageAdd(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                           std::vector<BuffTypeEnum> buffDamageAddStr,
                           std::vector<float> buffDamageAddFactorStr, bool toughness);
    virtual void DamageAddRecoverSpc(std::int32_t buffId, std::int32_t effectId,
                                     const std::vector<BuffTypeEnum>& buffDamageAddStr);
    // 1 + the factors of the listed kinds (kept; no damage code reads it).
    float GetAllDamageAdd(const std::vector<BuffTypeEnum>& targetDebuffList);
    virtual void ExtraDamge(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                            float extraRatio, float extraDamge, bool overlay, bool toughness);
    virtual void ExtraDamgeRecoverSpc(std::int32_t effectId);
    virtual void BloodSucking(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                              float bloodSuckingFactor, float bloodSuckingValue,
                              std::int32_t bloodSuckingActionEffectIds, bool attackOrHit);
    virtual void BloodSuckingRecoverSpc(std::int32_t effectId);
    virtual void Thorns(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId, float thornsFactor,
                        float thornsValue, std::int32_t thornsActionEffectIds, std::int32_t skillid);
    virtual void ThornsRecoverSpc(std::int32_t effectId);
    virtual void PlayerHit(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                           std::vector<SkillTypeEnum> _skillTypeEnums, std::vector<std::int32_t> _userBuffs,
                           std::vector<std::int32_t> _targets);
    virtual void PlayerHitRecoverSpc(std::int32_t effectId);

    // --- damage and healing over time (buff_over_time_handlers.cpp)
    virtual void OngoingDamage(std::int32_t buffId, ICharacter* damageSender, float buffRecoverTime,
                               std::int32_t effectId, float damage, float intervalTime,
                               std::int32_t maxSuperPostionNum, float damgeMaxProHp, std::int32_t _skillId,
                               bool toughness);
    virtual void Cure(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                      float casterCureUpProp, float casterAtk, float atkProp, float maxHpPro,
                      float cureInterval);
    virtual void HpRecover(float buffRecoverTime, std::int32_t effectId, float hpFactor);
    virtual void HpRecoverRecoverSpc(std::int32_t effectId);

    // --- stacking marks (buff_stack_handlers.cpp); keyed by buff id
    virtual void Superposition(std::int32_t _buffId, std::int32_t _skillId,
                               std::vector<std::int32_t> _useBuffIds, std::int32_t _maxSuperpositionCount,
                               ICharacter* _fromTarget, float _buffRecoverTime,
                               std::vector<std::vector<std::int32_t>> _effects);
    virtual void SuperpositionRecoverSpc(std::int32_t buffId,
                                         const std::vector<std::vector<std::int32_t>>& _effectIds);

    // --- immunities (buff_immune_handlers.cpp); Immune keyed by buff id
    virtual void Immune(std::int32_t skillId, std::int32_t buffId, float buffRecoverTime,
                        std::int32_t effectId, std::vector<BuffTypeEnum> buffImmuneList,
                        std::vector<std::int32_t> useBuffIds, std::vector<std::int32_t> effects,
                        std::int32_t maxCount);
    virtual void ImmuneRecoverSpc(std::int32_t buffId, std::int32_t effectId);
    virtual void ImmuneAssignIdBuff(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                                    std::vector<std::int32_t> buffImmuneList,
                                    std::int32_t buffImmuneEffectId);
    virtual void ImmuneAssignIdBuffRecoverSpc(std::int32_t effectId, const std::vector<std::int32_t>& list);
    virtual void ImmuneDamage(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                              float immuneDamageFactor, float immuneDamageValue,
                              std::int32_t immuneDamageEffectIds);
    virtual void ImmuneDamageRecoverSpc(std::int32_t effectId);
    virtual void HpChangeImmune(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                                float lockHpValue);
    virtual void HpChangeImmuneRecoverSpc(std::int32_t effectId);
    // --- the model scale and the extra life (made_units_scale.cpp, made_units_revive.cpp)
    virtual void ModelScale(std::int32_t buffId, float toScale, float toDuration, float stayDuration,
                            float backDuration);
    virtual void Relive1(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                         float rebornHpFactor, const std::string& rebornEffectIds);
    // The extra life's routine: waits the time, then runs `finish` (its registered undo).
    engine::Coroutine Relive1Recover(float buffRecoverTime, std::function<void()> finish);
    virtual void Relive1RecoverSpc(std::int32_t effectId);

    // --- motion buffs (buff_motion_handlers.cpp: push, lift, sink; buff_drag_handlers.cpp: drag,
    // thorns, dash, blink). Each motion moves the unit one step per physics step.
    virtual void Repel(std::int32_t buffId, ICaster* caster, float RepelDistance, float speed,
                       float acceleration, std::int32_t directionControl, std::int32_t effectID,
                       bool toughness);
    // The push; `finish` runs its registered undo (RepelEnd).
    engine::Coroutine RepelStart(float RepelDistance, float speed, float acceleration,
                                 std::int32_t directionControl, std::function<void()> finish);
    void RepelEnd();
    virtual void Upspring(std::int32_t buffId, float RepelDistance, bool toughness);
    engine::Coroutine UpspringStart(float RepelDistance, std::function<void()> finish);
    void UpspringEnd();
    virtual void Subsidence(float buffRecoverTime, std::int32_t effectId, float subsidenceSpeed,
                            float maxSubsidenceDistance, float upSpeed, std::int32_t skillId,
                            std::int32_t mBuffId, bool toughness);
    engine::Coroutine SubsidenceStart(float subsidenceSpeed, float maxSubsidenceDistance, float upSpeed,
                                      std::int32_t skillId);
    // Also called by traps when the unit leaves them.
    void SubsidenceEnd();
    virtual void BeDrag(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                        engine::Transform* centreTran, float speed, float minDistance, float maxDistance,
                        bool isFloowReal, const std::vector<DragParameter>& radiusHight, bool toughness);
    // The pull towards a live transform, and towards a fixed point.
    engine::Coroutine BeDraging(engine::Ref<engine::Transform> centreTran, float speed, float maxDistance,
                                float minDistance, float rotationSpeed);
    engine::Coroutine BeDraging(engine::Vector3 centrePosion, float speed, float maxDistance,
                                float minDistance);
    void BeDragRecoverSpc(std::int32_t effectId);
    virtual void Bramble(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                         float downAnimationFactor, float downSpeedFactor, float damageHpFactor,
                         float damageInterval, std::int32_t skillId, bool toughness);
    engine::Coroutine BrambleStart(float damageHpFactor, float damageInterval, std::int32_t skillId);
    // Also called by traps when the unit leaves them.
    void BrambleEnd(std::int32_t buffId);
    virtual void Afterimage(std::int32_t buffId, std::int32_t effectId, float speed, bool forwarOrBack,
                            std::int32_t durationEffect);
    engine::Coroutine AfterimageRecover(std::int32_t effectId, std::int32_t effectId2, float speed,
                                        bool isBack, std::function<void()> finish);
    void AfterimageRecoverSpc(std::int32_t effectId, std::int32_t effectId2);
    virtual void Flash(std::int32_t buffId, float buffRecoverTime, bool forwarOrBack,
                       std::int32_t beforeEffectId, std::int32_t afterEffectId);
    engine::Coroutine FlashRecover(float buffRecoverTime, std::int32_t beforeEffectId,
                                   std::int32_t afterEffectId, bool forwarOrBack,
                                   std::function<void()> finish);
    void FlashRecoverSpc(std::int32_t beforeEffectId, std::int32_t afterEffectId, bool forwarOrBack);
    // The point beside the unit's current target at striking distance: behind it when `back`.
    engine::Vector3 PointBesideTarget(bool back);

    LiveRef<ICaster> repelCaster;
    engine::Vector3 repelCasterPostion{};
    engine::Vector3 repelCasterForward{};
    engine::CoroutineHandle mSubsidenceStartCoroutine;
    engine::CoroutineHandle dragingCoroutine;
    engine::Ref<engine::Transform> mDragRotationTran;
    engine::Vector3 mDragRotInitPos{};
    engine::CoroutineHandle mBrambleStartCoroutine;
    // The application a thorns timer belongs to: an older timer leaves a newer thorns alone.
    std::uint64_t mBrambleSerial = 0;
    // The sink's end timer: one per manager, so a new sink restarts a pending one.
    std::shared_ptr<std::function<void()>> mSubsidenceTimer;

private:
    struct Registration;
    // The routine of TriggerBuff.
    static engine::Coroutine BuffEnumerator(BuffManager* self, BuffWait e, std::int32_t buff_id,
                                            BuffTypeEnum buff_type);
    static engine::Coroutine TimedRecover(float duration, std::shared_ptr<Registration> registration);
    static engine::Coroutine VertigoRecover(BuffManager* self, float buffRecoverTime, std::int32_t effectId);
    static engine::Coroutine Vertigoing(BuffManager* self);
    void Register(const std::string& key, BuffTypeEnum type, UndoAction action);
    void RemoveKey(const std::string& key, BuffTypeEnum type, bool perBuffId);
    void RunUndo(std::string_view key);
    SideCounts& MySide();
    // The chain of buff_add rows firing right now (a row met again up the chain is skipped).
    static std::vector<const ::buff_add*>& FiringRows();
    std::uint64_t m_cacheSerial = 0;
    // Effect ids whose persistent object is loading.
    std::set<std::int32_t> m_loading;
    // False once the manager is gone (late loads and undos then do nothing).
    std::shared_ptr<bool> m_alive;
};
