#pragma once
// One skill of one unit: made by the releaser with the class its row's AttackType names
// (SkillClassRegistry), initialised with the caster, the base id, the level and the finish
// callback into the releaser, and reused for every cast. The base keeps the row in use (the
// table's row, or a private copy once an exclusive equipment or a rune word amends it), the
// targeting data parsed from it, the cast state and the target rules; the skill classes override
// the virtual slots.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/targeting/form_type.h"
#include "battle/targeting/target_filters.h"
#include "battle/units/caster_ref.h"
#include "config/records/battle/skill_enums.h"
#include "config/table_data_parse_mgr.h"
#include "platform/core/coroutine.h"
#include "platform/math/vector3.h"

namespace engine {
class AnimationClip;
struct AnimationEvent;
class Animator;
class IAnimationInstancing;
}  // namespace engine
class ICharacter;
class skill;
class TDBuffTime;
class TDSkillBlendFunData;
class TDSkillCenter;
class TDSkillFindTagetRange;
class TDSkillForm;
class TDSkillFrameData;
class TDSkillRandomFrameData;
class TDSkillShakeData;

class Skill {
public:
    // The releaser's finish callback: (base id, complete, the end event or null).
    using FinishedCallback = std::function<void(std::int32_t, bool, const engine::AnimationEvent*)>;
    using Units = std::vector<ICharacter*>;
    template <class T>
    using Rows = std::vector<std::unique_ptr<T>>;

    // Reads the energy constant "heroEnergyCs" (a missing or malformed one is reported once per
    // process and reads 0).
    Skill();
    virtual ~Skill();
    Skill(const Skill&) = delete;
    Skill& operator=(const Skill&) = delete;

    // ---- the virtual slots, in slot order
    // Stores caster, ids, level and callback, reads the row of base id + level - 1, applies the
    // amendments, parses the row and binds its events; fits the caster's stopping distance and
    // normal-attack reach to the skill.
    virtual void Init(ICharacter* skillCaster, std::int32_t skillId, std::int32_t mLevel,
                      FinishedCallback finished);
    // Cool-down over at once.
    virtual void ResetCastCD();
    virtual bool CanUseSkill();
    // False for an inert skill, when the caster's hp <= 0 or the skill runs; true when never cast
    // or cooled down.
    virtual bool On_CanUseSkill_Default();
    // Starts a cast: notifies the start (phase None), marks the skill running and cast now.
    virtual void UseSkill(bool bImmediateRelease);
    // Ends the skill without success through the finish callback.
    virtual void InterruptSkill();
    // Does nothing unless running; clears the running flag and reports through the callback.
    virtual void SkillFinished(bool sucesse, const engine::AnimationEvent* evt);
    virtual void OnSkillUpdate();
    virtual void SkillUpdateSpec();
    virtual void ApplySkill();
    // Fills the caster's curSkillActionTargets with the units of the skill's area (AttackType 1
    // and 7; empty for the others).
    virtual void FindNewActionTargets();
    // Animation events of the cast and crit clips (skill_anim_event_bind.cpp).
    // The end event at 0.9 of the cast clip.
    virtual void BindOnSkillAniEndEvent(engine::AnimationClip* clip);
    virtual void BindSkillCastAnimatorEvent();
    // Takes this skill row's events off the cast clip.
    virtual void CleanAllAnimatorEvent();
    // Drops the cached animation controller.
    virtual void Destroy();

    // ---- the cast cycle: readiness, phases, application, ends, morale and announcements
    // (skill_cycle*.cpp)
    bool On_CanUseSkill_TroopFlow();
    bool On_CanUseSkill_TowerHero();
    // Interrupts a tower hero's cast found running for more than 15 s.
    void TryFixSkillRelease();
    // Turns to the target and applies once within AimAngle (a wall or AttackType 4 at once).
    void FaceToTarget();
    // Empties campTargets and clears the running flag.
    void OnStopRunning();
    // Morale and card mask after an active or team skill is applied.
    void NotifyMoral();
    void SetMorale(std::int32_t value);
    // For the scripts: waits delay seconds, then shows the card again and resets the unit's morale.
    engine::Coroutine OnFireHideFightCDMask(std::int32_t mSkillId, float delay, ICharacter* unit);
    void StatisticSkillFire();
    void CheckPassiveSkillBoBao();

    // ---- set-up (skill_setup.cpp)
    // Switches to another level and sets the skill up again from the table's row (stopping
    // distance and normal-attack reach are left alone).
    void ReSetSkillLv(std::int32_t lv);
    // Re-reads the targeting data from the row in use; a malformed row leaves the skill inert.
    void ParseSkillData();
    void RefershExclusiveEquipSkillData();
    void RefreshRuneWordsSkillData();
    // Appends entries to the projectile or the buff timeline of a private copy and binds again.
    void RefreshSkillEvent(const Rows<TDSkillFrameData>* frames);
    void RefreshSkillEvent(const Rows<TDBuffTime>* buffTimes);
    // Takes this row's events off, makes a private copy of `row` the row in use (the table's row is
    // left alone) and binds again: a battle's own variant of a shared row.
    void UseBattleRow(const ::skill& row);

    // The parameter object of class T parsed from the row in use, made on the first request and
    // kept per row object (a private copy has its own); null without a row.
    template <class T>
    std::shared_ptr<T> GetSkillParams() const {
        if (!skillData) return nullptr;
        return TableSkillParseMgr::Get<T>(*skillData);
    }
    template <class T>
    std::shared_ptr<T> GetSkillParamsPasstive() const {
        if (!skillData) return nullptr;
        return TableSkillPasstiveParseMgr::Get<T>(*skillData);
    }

    // ---- queries
    float GetExclusiveEquipDamageRectify() const;
    // The first "|" piece of PassiveType (empty without a row).
    std::string GetPassiveType() const;
    SkillTypeEnum GetSkillType() const;
    bool IsTeamSkill() const;
    // The distinct non-empty args of effTime in timeline order.
    std::vector<std::string> GetEffectIdLst() const;
    const Rows<TDBuffTime>* GetBuffList() const;
    // The layer the skill's damage goes to: "Enemy" for a "Soldier" caster, "Soldier" for an
    // "Enemy" one, "both" otherwise.
    int GetDamageLayer() const;
    float GetReleaseInternalTime() const;
    std::int32_t GetRandomBuffIndex() const;
    void SetRandomBuffIndex(std::int32_t index);
    // One event at clip length x fraction with the row id (mSkillId + level - 1) as its int
    // parameter, unless the clip has it already (same function, row id and time, and for a normal
    // buff also the same string parameter).
    void AddAnimationEvent(engine::AnimationClip* clip, std::string_view functionName, float fraction,
                           const std::string& args, std::int32_t mSkillId, float argFloat, bool isNormalBuff);
    // The caster's clip of that name (the first state playing it on its controller), or none.
    engine::AnimationClip* FindCasterClip(const std::string& clipName) const;
    // The default and the first target filter (both from AbsFindTargetRange while a spy).
    const FindTargetRangeType& GetSkillFindTargetRangeType() const;
    const FindTargetRangeType& GetSkillFindFirstTargetRangeType() const;
    void ToggleIgnoreTimeScale(bool isIgnoreTimeScale);
    // Restores the caster's animator speed from its attack speed.
    void UpdateCoolTimeAfterAnimatorEnd(const engine::AnimationEvent* evt);
    // Set-up found the row malformed (reported once): the skill is never usable.
    bool IsInert() const { return mInert; }

    // ---- properties of the row (the neutral value without a row, unless marked "needs a row")
    std::string skillName() const;
    std::string skillDesc() const;
    std::int32_t skillType() const;
    float HitDamagePer() const;                               // needs a row
    const TDSkillFindTagetRange* FindTargetRange() const;     // needs a row
    const TDSkillFindTagetRange* AbsFindTargetRange() const;  // needs a row
    const std::string& FindTarget() const;                    // needs a row
    float CoolTime() const;
    std::int32_t kind() const;
    std::string PassiveType() const;
    std::int32_t AttackType() const;
    float Priority() const;
    const TDSkillCenter* CenterPoint() const;
    const TDSkillForm* Form() const;
    std::string LastAnimation() const;
    std::string CritAnimation() const;
    std::int32_t addMorale() const;
    const Rows<TDSkillFrameData>* HitDamageTime() const;
    const Rows<TDSkillFrameData>* projectileTime() const;
    const Rows<TDSkillRandomFrameData>* RandomProjectileTime() const;
    const Rows<TDSkillFrameData>* musicTime() const;
    std::string critMusicTime() const;
    const Rows<TDSkillFrameData>* effTime() const;
    const Rows<TDBuffTime>* buffTime() const;
    const Rows<TDSkillRandomFrameData>* RandomBuffTime() const;
    const Rows<TDSkillShakeData>* ShakeTime() const;
    const Rows<TDSkillShakeData>* VibratorTime() const;
    const Rows<TDSkillBlendFunData>* blendFunTime() const;
    const std::vector<std::int32_t>* failCleanEffect() const;
    const std::vector<std::int32_t>* failCleanBuff() const;
    const std::vector<std::int32_t>* failCleanTargetBuff() const;
    std::int32_t addFriendGodMorale() const;   // needs a row
    std::int32_t addRivalryGodMorale() const;  // needs a row
    std::int32_t broadCastType() const;
    // The caster model's animation controller (first child of its scene object), looked up once.
    engine::Animator* animator();
    engine::Animator* skillCasterAnimator() { return animator(); }
    engine::IAnimationInstancing* AnimInst();

    // The game's scaled time and the scaled time of the last frame.
    static float time();
    static float deltaTime();

    // ---- target selection (skill_targets.cpp, skill_targets_grid.cpp)
    // The cast target by the row's rule, kept as lastCastTarget; the scan path when isHangUp or
    // the grid AI is off, the grid finders otherwise (height: their vertical tolerance).
    ICharacter* FindNewSkillCastTarget(bool isHangUp, float height);
    // The distance at which the caster may act on the target.
    float GetSkillRange(ICharacter* target);
    // The scan-path rules over a candidate list; dead units are never chosen, on equal values the
    // earlier candidate wins; none for an empty list.
    ICharacter* FindMinDistanceTarget(const Units& list, bool heroFirst, bool specialFirst, bool xRangeFirst,
                                      const std::optional<std::string>& specialValue);
    ICharacter* FindMaxDamageTarget(const Units& list);
    ICharacter* FindMinHpTarget(const Units& list);
    // A uniform draw among the live candidates.
    ICharacter* FindRandomTarget(const Units& list);
    ICharacter* FindMaxDistanceTarget(const Units& list);
    ICharacter* FindMaxZValueTarget(const Units& list);
    ICharacter* FindMinXZValueWeightTarget(const Units& list,
                                           const std::optional<std::string>& findTargtSpecStr);

    // ---- fields, in their declaration order
    ICharacter* objCast = nullptr;
    ICharacter* characterScript = nullptr;
    std::int32_t skillId = 0;
    std::int32_t level = 0;
    std::int32_t realSkillId = 0;
    float Range = 0;
    std::int32_t skillTimes = 1;
    std::int32_t curSkillTimes = 0;
    bool canChoseLastTarget = false;
    LiveRef<ICharacter> lastCastTarget;
    // The row in use: the table's row or mSkillDataCopy.
    const ::skill* skillData = nullptr;
    bool isRunning = false;
    std::int32_t isChanting = 0;
    std::int32_t activeSkillEnergy = 0;
    float lastCastTime = 0;
    bool skillCanNoTarget = false;
    SkillPhase mSkillPhase = SkillPhase::None;
    float AimAngle = 1;
    FinishedCallback OnSkillFinished;
    float SkillAnimationTime = 0;
    engine::Vector3 skillForward{};
    engine::Vector3 skillRight{};
    LiveRef<ICharacter> curSkillActionTarget;
    engine::Vector3 curSkillActionPostion{};
    Units targets;
    Units campTargets;
    // The four filters are made from the row in place; one the row did not give (no row, or a
    // malformed one) is the default filter (see KeepDefaultFilters).
    mutable std::optional<FindTargetRangeType> mSkillFindTargetRangeType;
    mutable std::optional<FindTargetRangeType> mSkillAbsFindTargetRangeType;
    FormType mSkillFormType;
    CenterPointType mSkillCenterPointType;
    SkillTargetSelecteRule mSkillTargetSelecteRule = SkillTargetSelecteRule::CurTarget;
    mutable std::optional<FindTargetRangeType> mSkillFindFirstTargetRangeType;
    mutable std::optional<FindTargetRangeType> mSkillAbsFindFirstTargetRangeType;
    std::optional<std::string> mSpecialValueStr;
    std::optional<std::string> mSpecialValueStr1;
    engine::Vector3 skillLastPosition{};
    bool isSacrificeSkill = false;
    engine::Ref<engine::Animator> mAnimator;
    engine::IAnimationInstancing* m_animation = nullptr;
    float m_tryFixRunningSkill_StartTime = 0;
    bool hasCritClip = false;
    Units mTempFindTargetByIntervalSkill;
    Units mFindTargetXiongMaoLst;
    std::int32_t mExclusiveEquip = -1;
    float mExclusiveEquipDamageRectify = 1;
    bool SpyState = false;
    std::int32_t mRandomBuffIndex = -1;
    float lastShowBoBaoTime = 0;
    // Game seconds the chase of this cast has stood at its agent's stop still out of reach (see
    // OnSkillUpdate); a unit that stands kHaltedSeconds so can get no closer.
    float mChaseOverFor = 0;
    static constexpr float kHaltedSeconds = 15.0f;

protected:
    // Applies both amendments to the table's row (set-up steps 2 and 3).
    void LoadRow();
    // Makes `copy` the row in use.
    void UseRowCopy(std::unique_ptr<::skill> copy);
    // The grid path of the cast-target search and its multi-target searches.
    ICharacter* FindGridCastTarget(float height);
    ICharacter* FindDiscreteMultiTarget(float height);
    ICharacter* FindXiongMaoTargets();

private:
    // Makes the default filter for each of the four the row did not give.
    void KeepDefaultFilters() const;

    // The private copy skillData points at once an amendment applied.
    std::unique_ptr<::skill> mSkillDataCopy;
    bool mInert = false;
    // The energy constant could not be read: every set-up leaves the skill inert.
    bool mEnergyMissing = false;
    bool mAnimatorLooked = false;
    bool mAnimInstLooked = false;
};

// The skill classes by AttackType. Only registered classes are made: the releaser asks for the
// class of a row's AttackType and gets nothing (reported once per AttackType) without one.
class SkillClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<Skill>()>;

    static void Register(std::int32_t attackType, Factory factory);
    static void Unregister(std::int32_t attackType);
    static bool IsRegistered(std::int32_t attackType);
    // A new uninitialised object of the registered class; null (reported the first time) else.
    static std::unique_ptr<Skill> Create(std::int32_t attackType);
    // Forgets every class and every report (tests).
    static void Clear();
    // Registers Skill itself for each AttackType of the skill table that no class has taken yet
    // (0 to 17 except the idle battle's 8 and 9, which belong to their own classes); a skill
    // class registered later takes its type over.
    static void RegisterBaseSkill();
};
