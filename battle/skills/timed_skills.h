#pragma once
// The skill classes that play their row's timelines without the cast animation's events, in
// steps of their own, or by changing other skills: the instant skill (AttackType 4), the
// progressive waves (5), the stepping movement (12), the interval strikes (13), the volley of
// orbiting projectiles (14) and the skill that adds frames to other units' skills (17). Their
// per-row parameters come from the row's `distance` text, parsed once per row.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/skills/skill.h"
#include "battle/units/fake_coroutine.h"
#include "config/generated/records/TDSkillForm.h"
#include "config/table_data_parse_mgr.h"
#include "platform/math/vector3.h"

class AutoRotationProjectile;

// AttackType 4: every timeline entry at once, the last listed first, finished within the call.
class SkillNoAnimator : public Skill {
public:
    void ApplySkill() override;
    void BindSkillCastAnimatorEvent() override {}
    void CleanAllAnimatorEvent() override {}
    // Waits the seconds of scaled time, then finishes with success (no caller in the battle).
    engine::Coroutine NotifyFinied(float waitSeconds);
};

// AttackType 5: waves that grow outward from the caster (or come back inward) in 0.1 s steps.
class ProgressiveSkill : public Skill {
public:
    struct DistanceArg {
        float delayTime = 0;
        float speed = 0;
        std::optional<std::string> buffId;
        float exSkillDamgeFactor = 1;
        float _curRotation = 0;
        float maxDistance = 0;
        bool is_zhengxiang = true;
    };
    class Parse : public TableSkillParse, public ITableDataParse<::skill> {
    public:
        void Init(const ::skill& row) override;
        std::vector<DistanceArg> distanceArgs;
    };
    // One damage-step rectangle's corners (recorded only while needDebug is set).
    using Rectangle = std::vector<engine::Vector3>;

    ProgressiveSkill() = default;
    // Stops the waves still running: they refer to this skill.
    ~ProgressiveSkill() override;

    void Init(ICharacter* skillCaster, std::int32_t skillId, std::int32_t mLevel,
              FinishedCallback finished) override;
    // A Single form finishes at once with success (it plays nothing that would end it).
    void ApplySkill() override;
    // The routine of one wave.
    engine::Coroutine CheckDamge(std::int32_t formType, TDSkillForm form, DistanceArg arg, bool isHangUp);
    // The four corners of a rectangle start - r*w, + f*length, ... (the debug drawing's vertices).
    static Rectangle ToDrawRectangleSolid(float length, float width, engine::Vector3 position,
                                          engine::Vector3 right, engine::Vector3 forward);

    Units damgemTargets, damgemExcludeTargets, buffExcludeTargets;
    Units damgemTargets_nixiang, campTargets_nixiang, damgemExcludeTargets_nixiang,
        buffExcludeTargets_nixiang;
    bool needDebug = false;
    std::vector<Rectangle> debugRectangles;
    std::unique_ptr<FakeCoroutine> co;

private:
    // The units of the wave's shape at distance d (inward: from d to the reach) into found.
    void SearchShape(std::int32_t formType, const TDSkillForm& form, bool slow, bool inward,
                     engine::Vector3 p, engine::Vector3 f, engine::Vector3 r, float d, float reach,
                     Units& candidates, Units& found, const Units& excluded);
};

// AttackType 12: the caster moves in steps towards its current target.
class IntervalMoveSkill : public Skill {
public:
    struct IntervalMoveParameter {
        float WaitTime = 0;
        float RotSpeed = 0;
        float MoveSpeed = 0;
        bool MoveTarget = false;
        float OffsetValue = 0;
    };
    class Parse : public TableSkillParse, public ITableDataParse<::skill> {
    public:
        void Init(const ::skill& row) override;
        std::map<std::int32_t, IntervalMoveParameter> mWaitTime;
        std::int32_t mMaxWaitNum = 0;
    };

    bool CanUseSkill() override;
    void ApplySkill() override;
    void SkillUpdateSpec() override;
    // The step num, clamped to the steps (none without steps).
    std::optional<IntervalMoveParameter> GetCurWaitPara(std::int32_t num) const;
    void ClearIntervalPara();
    void InitmWaitPara() {}

    float mTimeStamp = 0;
    std::int32_t mWaitNum = 0;
    std::optional<IntervalMoveParameter> mWaitPara;
    engine::Vector3 mTargetPoint{};
};

// AttackType 13: strikes its chosen targets one after another in timed steps.
class IntervalSkill : public Skill {
public:
    enum class IntervalType : std::int32_t { Buff = 0, Projectile = 1, Attack = 2 };
    struct IntervalParameter {
        std::int32_t CurIndex = 0;
        float WaitTime = 0;
        IntervalType Type = IntervalType::Buff;
        std::vector<std::int32_t> Param;
        std::int32_t EffectId = 0;
        std::int32_t IsMove = 0;
        bool Combo = false;
    };
    class Parse : public TableSkillParse, public ITableDataParse<::skill> {
    public:
        void Init(const ::skill& row) override;
        std::map<std::int32_t, IntervalParameter> mWaitTime;
        bool mRepetitionAttack = false;
    };

    bool CanUseSkill() override;
    void SkillFinished(bool sucesse, const engine::AnimationEvent* evt) override;
    void SkillUpdateSpec() override;
    void ApplySkill() override;

    void InitmWaitPara();
    std::int32_t GetCurIndexCount(std::int32_t num) const;
    std::optional<IntervalParameter> GetCurWaitPara(std::int32_t num) const;
    void ApplayIntervalBuff(std::int32_t buffId, ICharacter* target, bool userTarget);
    void ApplayIntervalProjectile(std::int32_t bulletId, ICharacter* target);
    // Removes the row's failCleanTargetBuff ids from the units the steps' buffs marked.
    void FailClearTargetBuff();

    float mTimeStamp = 0;
    std::int32_t mWaitNum = 0;
    std::optional<IntervalParameter> mWaitPara;
    LiveRef<ICharacter> mTarget;
    std::int32_t mMaxWaitNum = 0;
    bool isOver = false;
    engine::Vector3 mInitPostion{};
    bool isMove = false;
};

// AttackType 14: calls the caster's orbiting projectiles back into a line and sends them off one
// by one at random targets.
class BulletsSkill : public Skill {
public:
    class Parse : public TableSkillParse, public ITableDataParse<::skill> {
    public:
        void Init(const ::skill& row) override;
        float mWaitInterval = 2;
        float mWaitTimeInterval = 2;
        float mBackSelfTime = 10;
        float mAttackSpeed = 10;
        std::vector<std::int32_t> mBuffIds;
        engine::Vector3 mOffsetPos{};
        float mProInterval = 0;
        bool valid = false;
    };

    void ApplySkill() override;
    void SkillUpdateSpec() override;
    // The sideways offsets of a line of n projectiles.
    static std::vector<engine::Vector3> LineOffsets(std::size_t n, float proInterval,
                                                    engine::Vector3 offsetPos);

    float mInterval = 2;
    std::vector<LiveRef<AutoRotationProjectile>> mCurBullets;
};

// AttackType 17: gives chosen skills of the units in its area one more projectile or buff frame.
class ChangeSkillEventSkill : public Skill {
public:
    enum class StartFightSkillDataEnum : std::int32_t { Buff = 1, Projectile = 2 };
    struct StartFightDataTemp {
        std::int32_t CurType = 0;
        std::int32_t CurSkillType = 0;
        float CurTime = 0;
        std::string CurId;
    };
    class Parse : public TableSkillParse, public ITableDataParse<::skill> {
    public:
        void Init(const ::skill& row) override;
        std::vector<StartFightDataTemp> mConfigData;
    };

    void ApplySkill() override;
    void BindSkillCastAnimatorEvent() override {}
    void CleanAllAnimatorEvent() override {}
    void InitParameters() {}
};

// Registers the classes above under their AttackTypes (after the base skill's registration).
void RegisterTimedSkillClasses();
