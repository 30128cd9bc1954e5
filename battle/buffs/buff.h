#pragma once
// One application of one buff row: the row, the caster and its parsed target rules, the targets of
// this application and the common apply loop every effect class runs. Effect classes derive from
// Buff and override OnApplyBuff(skillId) only; they are made by name through BuffFactory.
//
// A buff lives for one application. It is owned by whoever holds its shared pointer (the spawner,
// a projectile's buff lists, the factory once recycled); a recycled buff is never handed out again.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/targeting/form_type.h"
#include "battle/targeting/target_filters.h"
#include "battle/units/caster_ref.h"
#include "battle/units/i_caster.h"
#include "config/generated/table_enums.h"
#include "config/table_data_parse_mgr.h"
#include "platform/math/vector3.h"

class BuffManager;
class ICharacter;
class TDAppointhero;
class TDSkillCenter;
class TDSkillFindTagetRange;
class TDSkillForm;
class buff;
class BuffRowRules;

class Buff : public std::enable_shared_from_this<Buff> {
public:
    using Units = std::vector<ICharacter*>;

    Buff();
    virtual ~Buff() = default;
    Buff(const Buff&) = delete;
    Buff& operator=(const Buff&) = delete;

    // Binds the buff to its row and caster; Form and CenterPoint are the spawner's (may be null).
    void Init(const ::buff* buffData, ICaster* buffCaster, const TDSkillForm* Form,
              const TDSkillCenter* CenterPoint, bool _isSpyState);

    // ---- virtual slots, in their order
    // Chooses the targets by the row's rules around buffPostion (buffTarget: the unit aimed at).
    virtual void SetRangeTargets(ICharacter* buffTarget, engine::Vector3 buffPostion,
                                 engine::Vector3 mForward, engine::Vector3 mRight, bool _isHangUp);
    virtual void SetSingleTarget(ICharacter* target);
    // A copy of the list without its null entries.
    virtual void SetTargets(const Units& targets);
    // The application on behalf of skill skillId (0 for chained and manager-made buffs).
    virtual void OnApplyBuff(std::int32_t skillId);
    virtual void ApplyBuff(engine::Vector3 targetPos, bool isRecycle);
    // Does nothing and no effect class overrides it; not virtual, so that an effect class's
    // OnApplyBuff(skillId) hides no virtual of the same name.
    void OnApplyBuff(engine::Vector3 targetPos);
    virtual void InitSpec();
    virtual void PlaySound();
    virtual ICharacter* GetOwnerCharacter();
    // True when the target is to be skipped: a uniform draw in [0, 1] above mBuffProb.
    virtual bool GetRandom();

    // OnApplyBuff(skillId), then Recycle() when isRecycle.
    void ApplyBuff(std::int32_t skillId, bool isRecycle);
    // Resets the buff and files it with the factory. A second call on a buff already filed is
    // reported and files nothing.
    void Recycle();

    // The candidate list of the form searches starts as a copy of the skill's action targets (the
    // skill's own list is never emptied by a buff).
    void SetSkillDamageTargets(const Units& curSkillActionTargets);
    void SetSkillHitDamagePer(float hitDamagePer);
    void SetIsTriggerState(bool isTriggerDamage);
    float getBuffLastTime() const;
    const FindTargetRangeType& GetBuffFindTargetRange() const;
    const std::vector<std::unique_ptr<TDAppointhero>>* GetAppointhero() const;

    // The parse record of type T made once from this buff's row; null when the row's texts cannot
    // be read (reported once per row: the buff then does nothing).
    template <class T>
    std::shared_ptr<T> GetBuffParams() const;

    // ---- properties read from the row
    std::int32_t GetBuffId() const { return mBuffId; }
    std::int32_t mEffectId() const;
    std::int32_t mBuffTag() const;
    std::int32_t Sound() const;
    const TDSkillFindTagetRange* mBuffFindTargetRange() const;
    const TDSkillFindTagetRange* mBuffAbsFindTargetRange() const;
    const TDSkillForm* mBuffSelfForm() const;
    const TDSkillCenter* mBuffSelfCenterPoint() const;
    std::int32_t mBuffFindTargetRangeLimit() const;
    const ::buff* mBuffData() const { return m_buffData; }
    // The spawner's form and centre records (null when it handed none over).
    const TDSkillForm* mBuffForm() const { return m_buffForm; }
    const TDSkillCenter* mBuffCenterPoint() const { return m_buffCenterPoint; }
    ICaster* mBuffCaster() const { return m_buffCaster.Get(); }
    ICharacter* mTarget() const { return m_target.Get(); }
    const Units& buffTargets() const { return m_buffTargets; }
    // Null once recycled.
    const Units* campTargets() const { return m_campTargets ? &*m_campTargets : nullptr; }
    float buffRecoverTime() const { return m_buffRecoverTime; }
    float mBuffProb() const { return m_buffProb; }
    float skillHitDamagePer() const { return m_skillHitDamagePer; }
    bool IsTriggerDamage() const { return m_isTriggerDamage; }
    bool SpyState() const { return m_spyState; }
    engine::Vector3 mBuffPostion() const { return m_buffPostion; }
    // A row whose cells could not be parsed: the buff chooses no target and applies nothing.
    bool IsInert() const { return m_inert; }
    // Filed with the factory (set by BuffFactory::RecycleBuff, cleared when it hands the buff out).
    bool IsFiled() const { return m_filed; }
    void SetFiled(bool filed) { m_filed = filed; }

protected:
    // What one turn of the common apply loop hands an effect class's handler call.
    struct LoopTarget {
        ICharacter& unit;
        BuffManager& manager;
        bool toughness;  // the row's toughness is 1: the handler scales by tenacity
    };
    // Which of the loop's optional steps an effect class keeps.
    struct LoopSteps {
        bool registerTaskLog = true;
        bool toleranceNotice = true;
        // An effect class's own test of a unit, after the probability and manager tests and before
        // the registration (none: every unit passes).
        std::function<bool(ICharacter&)> accept;

        static LoopSteps NoTaskLog() { return {.registerTaskLog = false}; }
        static LoopSteps NoNotice() { return {.toleranceNotice = false}; }
        static LoopSteps NoTaskLogNoNotice() { return {.registerTaskLog = false, .toleranceNotice = false}; }
    };
    // The common apply loop: for each target in order, the probability test, the manager test, the
    // class's own test, the task-log registration under `type`, the handler and the tolerance
    // notice.
    template <class Handler>
    void ApplyToTargets(std::int32_t skillId, BuffTypeEnum type, Handler&& handler, LoopSteps steps);
    // The loop with every step.
    template <class Handler>
    void ApplyToTargets(std::int32_t skillId, BuffTypeEnum type, Handler&& handler);

private:
    // The loop's per-target steps around the handler call, shared by every instantiation.
    struct LoopOwner {
        ICharacter* owner = nullptr;
        bool toughness = false;
    };
    LoopOwner BeginLoop();
    BuffManager* PrepareTarget(ICharacter* unit, const LoopOwner& owner, std::int32_t skillId,
                               BuffTypeEnum type, const LoopSteps& steps);
    void FinishTarget(ICharacter& unit, std::int32_t skillId, const LoopSteps& steps);

    // The node the searches run from (null: no search); see SetRangeTargets.
    engine::Transform* CasterNode();
    void EmptyCampTargets();
    void FormSearch(ICharacter* buffTarget, const FormType& form, const CenterPointType& centre,
                    engine::Vector3 position, engine::Vector3 forward, engine::Vector3 right);
    void ParseRules();
    static void ReportParamsFault(const ::buff& row, const char* what);

    LiveRef<ICaster> m_buffCaster;
    LiveRef<ICharacter> m_target;
    std::int32_t m_targetLay = -1;
    float m_buffArea = 0.0f;
    float m_buffRecoverTime = 8.0f;
    float m_curLastTime = 0.0f;
    float m_buffProb = 0.0f;
    bool m_debugBuffArea = false;
    std::int32_t mBuffId = -1;
    const ::buff* m_buffData = nullptr;
    Units m_buffTargets;
    const TDSkillForm* m_buffForm = nullptr;
    const TDSkillCenter* m_buffCenterPoint = nullptr;
    std::optional<Units> m_campTargets;
    // The row's own rules, shared with the other buffs of the row (see BuffRowRules); null when
    // they were parsed one by one into the members below (a row with a malformed cell).
    std::shared_ptr<const BuffRowRules> m_rowRules;
    // The two filters are made from the row in place; one the row did not give (a buff without a
    // row or with a malformed one) is the default filter, made when first read.
    mutable std::optional<FindTargetRangeType> m_buffFindTargetRangeType;
    // The forms and centres too (a default form holds two lists); unset: the default ones. The
    // spawner's form is shared with the other buffs spawned with its record (see BuffSpawnForm),
    // or made for this buff alone when parsed one by one.
    std::shared_ptr<const FormType> m_buffFormType;
    std::optional<CenterPointType> m_buffCenterPointType;
    std::optional<FormType> m_buffSelfFormType;
    std::optional<CenterPointType> m_buffSelfCenterPointType;
    float m_skillHitDamagePer = 1.0f;
    bool m_isTriggerDamage = true;
    mutable std::optional<FindTargetRangeType> m_buffAbsFindTargetRangeType;
    bool m_spyState = false;
    engine::Vector3 m_buffPostion{};
    bool m_inert = false;
    bool m_filed = false;
};

template <class T>
std::shared_ptr<T> Buff::GetBuffParams() const {
    if (!m_buffData) return nullptr;
    try {
        return TableDataParseMgr<::buff, TableBuffParse>::Get<T>(*m_buffData);
    } catch (const std::exception& e) {
        ReportParamsFault(*m_buffData, e.what());
        return nullptr;
    }
}

template <class Handler>
void Buff::ApplyToTargets(std::int32_t skillId, BuffTypeEnum type, Handler&& handler) {
    ApplyToTargets(skillId, type, std::forward<Handler>(handler), LoopSteps{});
}

template <class Handler>
void Buff::ApplyToTargets(std::int32_t skillId, BuffTypeEnum type, Handler&& handler, LoopSteps steps) {
    if (m_inert) return;
    const LoopOwner owner = BeginLoop();
    // A handler may change the list (a chained buff, a death): walk a copy.
    const Units targets = m_buffTargets;
    for (ICharacter* unit : targets) {
        BuffManager* manager = PrepareTarget(unit, owner, skillId, type, steps);
        if (!manager) continue;
        handler(LoopTarget{*unit, *manager, owner.toughness});
        FinishTarget(*unit, skillId, steps);
    }
}
