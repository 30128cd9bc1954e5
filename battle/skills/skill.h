#pragma once
// The contract of one skill object of a unit: made by the releaser with the class its row's
// AttackType names (SkillClassRegistry), initialised with the caster, the base id, the level and
// the finish callback into the releaser. The base keeps the row and the cast state; the skill
// classes override the virtual slots.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "config/records/battle/skill_enums.h"

namespace engine {
class AnimationClip;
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
    // Animation events: the cast clip's length, whether the caster has the row's crit clip, and
    // the forced entry of random-buff events (-1: drawn).
    float SkillAnimationTime = 0;
    bool hasCritClip = false;
    std::int32_t mRandomBuffIndex = -1;

    // The game's scaled time.
    static float time();

    // Animation events of the cast and crit clips (skill_anim_event_bind.cpp).
    // The end event at 0.9 of the cast clip.
    virtual void BindOnSkillAniEndEvent(engine::AnimationClip* clip);
    // Takes this skill row's events off the cast clip.
    virtual void CleanAllAnimatorEvent();
    // One event at clip length x fraction with the row id (mSkillId + level - 1) as its int
    // parameter, unless the clip has it already (same function, row id and time, and for a normal
    // buff also the same string parameter).
    void AddAnimationEvent(engine::AnimationClip* clip, std::string_view functionName, float fraction,
                           const std::string& args, std::int32_t mSkillId, float argFloat, bool isNormalBuff);
    // The caster's clip of that name (the first state playing it on its controller), or none.
    engine::AnimationClip* FindCasterClip(const std::string& clipName) const;
    std::int32_t GetRandomBuffIndex() const { return mRandomBuffIndex; }
    void SetRandomBuffIndex(std::int32_t index) { mRandomBuffIndex = index; }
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
