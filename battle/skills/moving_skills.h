#pragma once
// The skill classes that move their caster themselves: the straight charge through the enemy
// line (AttackType 10), the carry onto the target (15), the dive from the air (11), the run
// round the enemy line (6), the widened bump (3) and the panda's hops (16). Their parameters come
// from the row's `distance` text, parsed once per row; the charges hit whoever touches the caster
// through its scene object's trigger contacts.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/skills/skill.h"
#include "battle/units/fake_coroutine.h"
#include "config/table_data_parse_mgr.h"
#include "foundation/scene/observer_mono.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

class Buff;
class BuffManager;
namespace engine {
class Collider;
class MaterialPropertyBlock;
}  // namespace engine

// A trigger-enter callback on the caster's scene object, registered from Init to Destroy (or the
// skill's end of life, whichever comes first).
class SkillTrigger {
public:
    SkillTrigger() = default;
    SkillTrigger(const SkillTrigger&) = delete;
    SkillTrigger& operator=(const SkillTrigger&) = delete;
    ~SkillTrigger() { Remove(); }
    void Regist(engine::GameObject* go, const Rw::Mono::ObserverMono::TriggerAction& action);
    void Remove();

private:
    engine::Ref<engine::GameObject> m_object;
    Rw::Mono::ObserverMono::TriggerAction m_action;
};

// AttackType 10: runs along z through the opposing line to a point behind its rear edge.
class StraightChargeBackSkill : public Skill {
public:
    class Parse : public TableSkillParse, public ITableDataParse<::skill> {
    public:
        // offsetZ & initSpeed|speedAcc|maxSpeed[|mMaxTargetCount]; throws std::invalid_argument.
        void Init(const ::skill& row) override;
        float initSpeed = 0;
        float speedAcc = 0;
        float maxSpeed = 0;
        float offsetZ = 0;
        std::int32_t mMaxTargetCount = 0;
    };

    void Init(ICharacter* skillCaster, std::int32_t skillId, std::int32_t mLevel,
              FinishedCallback finished) override;
    bool CanUseSkill() override;
    // Every end disarms a charge still under way (see Disarm).
    void SkillFinished(bool sucesse, const engine::AnimationEvent* evt) override;
    void SkillUpdateSpec() override;
    void ApplySkill() override;
    void BindSkillCastAnimatorEvent() override {}
    void CleanAllAnimatorEvent() override {}
    void Destroy() override;
    // The contact handler.
    void OnTriggerEnter(engine::Collider* other);

    bool bStartFarHit = false;
    float maxZ = 0;
    engine::Vector3 targetPostion{};
    std::vector<std::shared_ptr<Buff>> mChargeBuff;
    bool _isFriend = false;
    std::int32_t _oldAvoidancePriority = 0;
    std::vector<ICharacter*> mExcludeTargets;
    BuffManager* mBuffManager = nullptr;
    std::int32_t mCurTargetCount = 0;
    // Game seconds the caster has stood halted short of the end point (see SkillUpdateSpec).
    float mHaltedFor = 0;

private:
    // Clears the charge, gives the avoidance priority back, resets the speed (unless a control
    // effect holds it or resetSpeed is false) and returns the contact buffs to the pool.
    void Disarm(bool resetSpeed);
    SkillTrigger mTrigger;
};

// AttackType 15: carries the caster in a straight line onto where its target stood.
class LinearDisplacementMove : public Skill {
public:
    class Parse : public TableSkillParse, public ITableDataParse<::skill> {
    public:
        // m_AllTime[&_wait]; throws std::invalid_argument.
        void Init(const ::skill& row) override;
        float m_AllTime = 0;
        float _wait = 0;
    };

    using Skill::Init;
    void ApplySkill() override;
    void SkillUpdateSpec() override;
    void Init();

    float m_Time = 0;
    engine::Vector3 m_StartPos{};
    LiveRef<ICharacter> curTargetCharacter;
    engine::Vector3 m_WorldTargetFinishPos{};
    float mWaitTime = 0;
};

// AttackType 11: climbs, turns in the air and dives onto its target.
class PitchdownSkill : public Skill {
public:
    enum class PitchdownPhase : std::int32_t { None = 0, FlyUp = 1, FaceToTarget = 2, Pitchdown = 3 };
    class Parse : public TableSkillParse, public ITableDataParse<::skill> {
    public:
        // _heightOffset|_upSpeed|_rotationSpeed & _initPitchdownSpeed|_speedAcc|_maxSpeed.
        void Init(const ::skill& row) override;
        float _heightOffset = 0;
        float _upSpeed = 0;
        float _rotationSpeed = 0;
        float _initPitchdownSpeed = 0;
        float _speedAcc = 0;
        float _maxSpeed = 0;
    };

    PitchdownSkill();
    ~PitchdownSkill() override;
    bool CanUseSkill() override;
    // Every end lands a caster still in the air (see Land).
    void SkillFinished(bool sucesse, const engine::AnimationEvent* evt) override;
    void SkillUpdateSpec() override;
    void ApplySkill() override;
    void BindSkillCastAnimatorEvent() override {}
    void CleanAllAnimatorEvent() override {}
    void ApplayPitchdownBuff();

    bool _bPitchdownStart = false;
    PitchdownPhase _curPitchdownPhase = PitchdownPhase::None;
    std::vector<std::shared_ptr<Buff>> _mChargeBuff;
    float _curPitchDownSpeed = 0;
    float _initYPosition = 0;
    float _maxYPosition = 0;
    engine::Vector3 _targetPostion{};
    bool hasNoTarget = false;
    engine::Vector3 yinYingInitLocalPosition{};
    std::vector<std::int32_t> _effectIdList;
    std::vector<std::string> _soundNameList;
    std::unique_ptr<engine::MaterialPropertyBlock> mMaterialPropertyBlock;
    static const std::string AlphaProperty;

private:
    // Ends the flight on the ground: the take-off height, the shadow back, not pitching down.
    void Land();
    void PlaceBuff(Buff& buff);
};

// AttackType 6: runs along a Bezier curve round the opposing line, behind its furthest unit.
class AroundBackSkill : public Skill {
public:
    void Init(ICharacter* skillCaster, std::int32_t skillId, std::int32_t mLevel,
              FinishedCallback finished) override;
    bool CanUseSkill() override;
    // Every end disarms a run still under way.
    void SkillFinished(bool sucesse, const engine::AnimationEvent* evt) override;
    void SkillUpdateSpec() override;
    void ApplySkill() override;
    void BindSkillCastAnimatorEvent() override {}
    void CleanAllAnimatorEvent() override {}
    void Destroy() override;
    void OnSkillUpdateSpec();
    void OnTriggerEnter(engine::Collider* other);

    bool bStartFarHit = false;
    float farHitDuration = 0;
    float duration = 0;
    float prog = 0;
    std::vector<ICharacter*> mExcludeTargets;
    std::vector<std::shared_ptr<Buff>> mChargeBuff;
    float characterInitSpeed = 0;

private:
    void Disarm();
    SkillTrigger mTrigger;
};

// AttackType 3: charges ahead with a widened body while its animation plays.
class BumpSkill : public Skill {
public:
    ~BumpSkill() override;
    void Init(ICharacter* skillCaster, std::int32_t skillId, std::int32_t mLevel,
              FinishedCallback finished) override;
    bool CanUseSkill() override;
    void ApplySkill() override;
    void Destroy() override;
    engine::Coroutine BumpToTarget();
    // The area hit round the caster (no operation of the skill calls it).
    void CheckBumpDamge();
    void OnTriggerEnter(engine::Collider* other);

    std::vector<ICharacter*> mExcludeTargets;
    float bumpSpeed = 0;
    float bumpTime = 0;
    float curBumpTime = 0;
    float bumpDamgeRange = 1.5f;
    bool bStartBump = false;
    std::unique_ptr<FakeCoroutine> cm;

private:
    SkillTrigger mTrigger;
};

// AttackType 16: hops and runs at the densest enemies, picking again on arrival or in time.
class PandaMoveSkill : public Skill {
public:
    struct PandaMoveParam {
        float m_allSkillTime = 0;
        float WaitTime = 0;
        float RotSpeed = 0;
        float MoveSpeed = 0;
    };
    class Parse : public TableSkillParse, public ITableDataParse<::skill> {
    public:
        void Init(const ::skill& row) override;
        std::map<std::int32_t, PandaMoveParam> mWaitTime;
    };

    bool CanUseSkill() override;
    void SkillUpdateSpec() override;
    void ApplySkill() override;
    void InitmWaitParam();
    std::optional<PandaMoveParam> GetCurWaitParam(std::int32_t num) const;
    void ClearIntervalPara();

    float mTimeStamp = 0;
    std::optional<PandaMoveParam> mWaitPara;
    engine::Vector3 mTargetPoint{};
    LiveRef<ICharacter> mNewTargetPoint;
    engine::Vector3 tempPosition{};
};

// Registers the classes above under their AttackTypes.
void RegisterMovingSkillClasses();
// The straight charges' hits so far, by the charging unit's model id (for the result lines), in
// the order the units first hit something.
const std::vector<std::pair<std::int32_t, std::int32_t>>& ChargeHitCounts();
void ResetChargeHitCounts();
