#pragma once
// The contract of one skill object of a unit: made by the releaser with the class its row's
// AttackType names (SkillClassRegistry), initialised with the caster, the base id, the level and
// the finish callback into the releaser. The base keeps the row and the cast state; the skill
// classes override the virtual slots.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/records/battle/skill_enums.h"
#include "platform/core/coroutine.h"
#include "platform/math/vector3.h"

namespace engine {
class Animator;
struct AnimationEvent;
}  // namespace engine
class ICharacter;
class skill;

class Skill {
public:
    // The releaser's finish callback: (base id, complete, the end event or null).
    using FinishedCallback = std::function<void(std::int32_t, bool, const engine::AnimationEvent*)>;

    virtual ~Skill() = default;

    // Stores caster, ids, level and callback and reads the row base id + level - 1.
    virtual void Init(ICharacter* skillCaster, std::int32_t skillId, std::int32_t mLevel,
                      FinishedCallback finished);
    // Cool-down over at once.
    virtual void ResetCastCD();
    virtual bool CanUseSkill();
    // False when the caster's hp <= 0 or the skill runs; true when never cast or cooled down.
    virtual bool On_CanUseSkill_Default();
    // Starts a cast: notifies the start (phase None), marks the skill running and cast now.
    virtual void UseSkill(bool bImmediateRelease);
    // Ends the skill without success through the finish callback.
    virtual void InterruptSkill();
    // Does nothing unless running; clears the running flag and reports through the callback.
    virtual void SkillFinished(bool sucesse, const engine::AnimationEvent* evt);
    virtual void OnSkillUpdate();
    virtual void FindNewActionTargets();
    virtual void BindSkillCastAnimatorEvent();
    virtual void Destroy();
    // Changes the level and reloads the row.
    void ReSetSkillLv(std::int32_t lv);
    void ToggleIgnoreTimeScale(bool isIgnoreTimeScale);
    // Restores the caster's animator speed from its attack speed.
    void UpdateCoolTimeAfterAnimatorEnd(const engine::AnimationEvent* evt);

    // The row's skillType, AttackType and priority (0 without a row); the passive type number
    // before the first "|" of PassiveType (None without a row or number).
    SkillTypeEnum GetSkillType() const;
    std::int32_t AttackType() const;
    float Priority() const;
    float CoolTime() const;

    ICharacter* characterScript = nullptr;
    std::int32_t skillId = 0;
    std::int32_t level = 0;
    std::int32_t realSkillId = 0;
    const ::skill* skillData = nullptr;
    std::int32_t isChanting = 0;
    bool isRunning = false;
    float lastCastTime = 0;
    SkillPhase mSkillPhase = SkillPhase::None;
    FinishedCallback OnSkillFinished;

    // The game's scaled time.
    static float time();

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

    // ---- set-up state and target queries the cycle reads; the set-up declares the same members
    // (keep one declaration of each when both meet)
    virtual void SkillUpdateSpec();
    virtual void ApplySkill();
    ICharacter* FindNewSkillCastTarget(bool isHangUp, float height);
    float GetSkillRange(ICharacter* target);
    engine::Animator* animator();
    std::string LastAnimation() const;
    std::string CritAnimation() const;
    float Range = 0;
    std::int32_t skillTimes = 1;
    std::int32_t curSkillTimes = 0;
    float AimAngle = 1;
    bool skillCanNoTarget = false;
    bool SpyState = false;
    engine::Vector3 skillLastPosition{};
    bool isSacrificeSkill = false;
    bool hasCritClip = false;
    float m_tryFixRunningSkill_StartTime = 0;
    float lastShowBoBaoTime = 0;
    std::int32_t mRandomBuffIndex = -1;
    SkillTargetSelecteRule mSkillTargetSelecteRule = SkillTargetSelecteRule::CurTarget;
    std::vector<ICharacter*> campTargets;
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
};
