/*
 * Gives every buff its shared life: set up from a table row, find targets, apply, return to the
 * factory. Init parses the row's search rules, or marks the buff inert when they cannot be read.
 * One of the target setters then fills the target list, and ApplyBuff calls the subclass hook and,
 * if asked, recycles the object. Recycle wipes the per-use state, so nothing may use the buff
 * after it until Init runs again. The loop helpers at the end give subclasses a common way to
 * filter, log and notify per target.
 */
#include "battle/buffs/buff.h"

#include <exception>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "battle/buffs/buff_factory.h"
#include "battle/buffs/buff_row_rules.h"
#include "battle/buffs/buff_spawn_form.h"
#include "battle/flow/game_ctrl.h"
#include "battle/skills/skill_releaser.h"
#include "battle/targeting/fast_find_target_mgr_extend.h"
#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/targeting/find_target_mgr.h"
#include "battle/units/cast_cache.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_character.h"
#include "battle/units/i_targeting_links.h"
#include "config/generated/records/buff.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/fast_layer_mask.h"
#include "util/p.h"

namespace {

// Rows whose cells failed to parse, each reported once for the process.
bool FirstReport(const ::buff& row) {
    // insert reports whether the id was new, so a bad row spawned hundreds of times writes one log
    // line.
    static std::set<std::uint64_t> reported;
    return reported.insert(row.RowUid()).second;
}

// A form or centre the row gave, or the default one.
template <class T>
const T& BuffRuleOrDefault(std::optional<T>& rule) {
    // The default is stored in the member itself, so the returned reference stays good until that
    // member is set again or the buff dies.
    if (!rule) rule.emplace();
    return *rule;
}

const FormType& FormOrDefault(const std::shared_ptr<const FormType>& form) {
    // Made once, never changed (its first use is thread-safe).
    static const FormType fallback;
    return form ? *form : fallback;
}

}  // namespace

void Buff::ReportParamsFault(const ::buff& row, const char* what) {
    if (FirstReport(row))
        P::LogError("buff " + std::to_string(row.Id) + " (" + row.Type +
                    "): its parameters cannot be read, the buff does nothing: " + what);
}

// Starts with an empty camp list rather than none. Recycle drops it, and FormSearch makes it again
// when needed.
Buff::Buff() : m_campTargets(std::in_place) {
    RW_PATCH_CTOR(Buff);
}

void Buff::Init(const ::buff* buffData, ICaster* buffCaster, const TDSkillForm* Form,
                const TDSkillCenter* CenterPoint, bool _isSpyState) {
    RW_PATCH(Buff, Init, buffData, buffCaster, Form, CenterPoint, _isSpyState);
    m_buffData = buffData;
    m_buffCaster = LiveRef<ICaster>(buffCaster);
    m_buffForm = Form;
    m_buffCenterPoint = CenterPoint;
    // The object may be reused, so a fault found in an earlier row must not silence the new one.
    m_inert = false;
    if (buffData) {
        mBuffId = buffData->Id;
        m_buffRecoverTime = buffData->Time;
        m_buffProb = buffData->Prob;
        ParseRules();
    } else {
        // Without a row there is nothing to parse, but GetBuffFindTargetRange still needs a filter
        // to return.
        if (!m_buffFindTargetRangeType) m_buffFindTargetRangeType.emplace();
        if (!m_buffAbsFindTargetRangeType) m_buffAbsFindTargetRangeType.emplace();
    }
    m_spyState = _isSpyState;
    // Runs last, so a subclass's InitSpec sees the row, the rules and the spy state already in
    // place.
    InitSpec();
}

void Buff::ParseRules() {
    // The row's own rules and the spawner's form are shared; the spawner's centre is parsed here.
    if (std::shared_ptr<const BuffRowRules> rules = BuffRowRules::Of(*m_buffData)) {
        try {
            // Everything that can throw is done into locals first. If the centre fails to parse,
            // no member has changed and the slower path below starts clean.
            std::shared_ptr<const FormType> form = BuffSpawnForm::Of(m_buffForm);
            const CenterPointType centre = FastFindTargetMgrExtend::ParseCenterPointType(m_buffCenterPoint);
            m_buffFormType = std::move(form);
            m_buffCenterPointType.emplace(centre);
            // From here on the shared rules take precedence: the range getter and the default
            // search case read them instead of the per-buff members.
            m_rowRules = std::move(rules);
            return;
        } catch (const std::exception&) {
            // Parsed again one by one below, which leaves what a malformed cell leaves and reports it.
        }
    }
    // Makes the readers fall back to the per-buff members that are filled next.
    m_rowRules.reset();
    try {
        // Parsed in a fixed order, and the first cell that throws leaves the ones after it
        // unparsed.
        m_buffFindTargetRangeType.emplace(
            FastFindTargetMgrExtend::ParseFindTargetRangeType(m_buffData->FindTargetRange.get()));
        m_buffFormType = std::make_shared<const FormType>(FastFindTargetMgrExtend::ParseFormType(m_buffForm));
        m_buffCenterPointType.emplace(FastFindTargetMgrExtend::ParseCenterPointType(m_buffCenterPoint));
        m_buffSelfFormType.emplace(FastFindTargetMgrExtend::ParseFormType(m_buffData->Form.get()));
        m_buffSelfCenterPointType.emplace(
            FastFindTargetMgrExtend::ParseCenterPointType(m_buffData->CenterPoint.get()));
        m_buffAbsFindTargetRangeType.emplace(
            FastFindTargetMgrExtend::ParseFindTargetRangeType(m_buffData->AbsFindTargetRange.get()));
    } catch (const std::exception& e) {
        // A malformed row must not stop the battle: this buff stays without effect, with the
        // default filter for each one its row did not give.
        if (!m_buffFindTargetRangeType) m_buffFindTargetRangeType.emplace();
        if (!m_buffAbsFindTargetRangeType) m_buffAbsFindTargetRangeType.emplace();
        // An inert buff gets no targets from SetRangeTargets and its hook is not called, yet
        // ApplyBuff still recycles it.
        m_inert = true;
        ReportParamsFault(*m_buffData, e.what());
    }
}

// ---- targets

engine::Transform* Buff::CasterNode() {
    // Prefers the "Bip001" bone of the first child model when the caster asks for it, and
    // otherwise falls back to the caster's own transform. Null means there is no caster or no
    // transform.
    ICaster* caster = m_buffCaster.Get();
    if (!caster) return nullptr;
    engine::Transform* own = caster->Transform();
    if (!caster->BCentrePointByChildModel() || !own) return own;
    engine::Transform* model = own->ChildCount() > 0 ? own->GetChild(0) : nullptr;
    engine::Transform* bip = model ? model->Find("Bip001") : nullptr;
    if (bip) {
        if (engine::GameObject* node = bip->GetGameObject()) {
            // The bone takes over its caster's layer. This change stays on the model after the
            // call.
            if (engine::GameObject* go = caster->GameObject()) node->SetLayer(go->Layer());
        }
        return bip;
    }
    if (BattleLinks::Flow().LogDebug())
        engine::Debug::LogWarning("找不到Bip001节点，请检查模型是否支持子节点移动定位");
    return own;
}

void Buff::SetRangeTargets(ICharacter* buffTarget, engine::Vector3 buffPostion, engine::Vector3 mForward,
                           engine::Vector3 mRight, bool _isHangUp) {
    RW_PATCH(Buff, SetRangeTargets, buffTarget, buffPostion, mForward, mRight, _isHangUp);
    m_buffPostion = buffPostion;
    m_target = LiveRef<ICharacter>(buffTarget);
    // The node serves below only as a yes or no for searching; the positions come from the
    // arguments. An inert buff skips the lookup and with it the layer change.
    engine::Transform* node = m_inert ? nullptr : CasterNode();
    // Cleared before the early returns, so a buff that cannot search ends with no targets instead
    // of old ones.
    m_buffTargets.clear();
    if (m_inert || !m_buffData) return;
    ICaster* caster = m_buffCaster.Get();

    // A row that appoints heroes ignores the range, form and centre rules altogether.
    if (!m_buffData->appointhero.empty()) {
        if (!caster) return;
        engine::GameObject* go = caster->GameObject();
        // The side is told by the layer of the caster's object. A caster without an object counts
        // as not on the enemy layer.
        const bool searchEnemy = go && go->Layer() == FastLayerMask::Enemy_LayerValue();
        FasterFindTargetMgr::AddObjToTarget(m_buffTargets, m_buffData->appointhero, searchEnemy);
        return;
    }

    const FindTargetRangeType& range = GetBuffFindTargetRange();
    // Case 0 searches by range alone. Cases 1 and 3 use the spawner's form and centre, and every
    // other value, 2 for example, uses the row's own.
    switch (m_buffData->FindTargetRangeLimit) {
        case 0: {
            if (node) FindTargetMgr::FindRangeTargets(m_buffTargets, range, caster, false, _isHangUp);
            // Sent whether or not the search found anyone, but only during a fight in a blizzard
            // and only for a caster that is a character.
            const GameCtrl* ctrl = GameCtrl::Instance();
            if (ctrl && ctrl->environmentalType == GameCtrl::EnvironmentalType::Blizzard &&
                ctrl->curGameStatus == GameCtrl::GameStatus::Fighting)
                if (auto* unit = dynamic_cast<ICharacter*>(caster))
                    BattleLinks::Targeting().BuffFired(*unit, ctrl->environmentalBuffId);
            break;
        }
        case 1:
            EmptyCampTargets();
            if (node)
                FormSearch(buffTarget, FormOrDefault(m_buffFormType),
                           BuffRuleOrDefault(m_buffCenterPointType), buffPostion, mForward, mRight);
            break;
        case 3:
            // Unlike case 1 the camp list is not emptied, so units given through
            // SetSkillDamageTargets go into the search. That call therefore has to come first.
            if (node)
                FormSearch(buffTarget, FormOrDefault(m_buffFormType),
                           BuffRuleOrDefault(m_buffCenterPointType), buffPostion, mForward, mRight);
            break;
        default:
            EmptyCampTargets();
            if (node)
                FormSearch(buffTarget,
                           m_rowRules ? m_rowRules->selfForm : BuffRuleOrDefault(m_buffSelfFormType),
                           m_rowRules ? m_rowRules->selfCentre : BuffRuleOrDefault(m_buffSelfCenterPointType),
                           buffPostion, mForward, mRight);
            break;
    }
}

void Buff::EmptyCampTargets() {
    if (m_campTargets) m_campTargets->clear();
}

void Buff::FormSearch(ICharacter* buffTarget, const FormType& form, const CenterPointType& centre,
                      engine::Vector3 position, engine::Vector3 forward, engine::Vector3 right) {
    // Recycle leaves the optional without a value, and the search needs a real list to work on.
    if (!m_campTargets) m_campTargets.emplace();
    FindTargetMgr::FindRangeAndFormTargets(*m_campTargets, m_buffTargets, buffTarget, position, forward,
                                           right, GetBuffFindTargetRange(), form, centre, m_buffCaster.Get(),
                                           nullptr, false);
}

void Buff::SetSingleTarget(ICharacter* target) {
    RW_PATCH(Buff, SetSingleTarget, target);
    // Replaces the whole list, so passing null is a way to empty it.
    m_buffTargets.clear();
    if (target) m_buffTargets.push_back(target);
}

void Buff::SetTargets(const Units& targets) {
    RW_PATCH(Buff, SetTargets, targets);
    // The list is cleared before the input is read, so targets must not be this buff's own list.
    // Null units are dropped.
    m_buffTargets.clear();
    for (ICharacter* unit : targets)
        if (unit) m_buffTargets.push_back(unit);
}

void Buff::SetSkillDamageTargets(const Units& curSkillActionTargets) {
    RW_PATCH(Buff, SetSkillDamageTargets, curSkillActionTargets);
    // Copied as given, null entries included, unlike SetTargets.
    m_campTargets = curSkillActionTargets;
}

void Buff::SetSkillHitDamagePer(float hitDamagePer) {
    RW_PATCH(Buff, SetSkillHitDamagePer, hitDamagePer);
    m_skillHitDamagePer = hitDamagePer;
}

void Buff::SetIsTriggerState(bool isTriggerDamage) {
    RW_PATCH(Buff, SetIsTriggerState, isTriggerDamage);
    m_isTriggerDamage = isTriggerDamage;
}

float Buff::getBuffLastTime() const {
    RW_PATCH(Buff, getBuffLastTime);
    return m_buffRecoverTime;
}

// The spy state chooses the absolute filter over the normal one, in the shared rules as well as in
// the per-buff members.
const FindTargetRangeType& Buff::GetBuffFindTargetRange() const {
    if (m_rowRules) return m_spyState ? m_rowRules->absRange : m_rowRules->range;
    std::optional<FindTargetRangeType>& range =
        m_spyState ? m_buffAbsFindTargetRangeType : m_buffFindTargetRangeType;
    if (!range) range.emplace();
    return *range;
}

const std::vector<std::unique_ptr<TDAppointhero>>* Buff::GetAppointhero() const {
    return m_buffData ? &m_buffData->appointhero : nullptr;
}

// ---- application

void Buff::ApplyBuff(engine::Vector3 targetPos, bool isRecycle) {
    RW_PATCH_OVERLOAD(Buff, ApplyBuff, 0, targetPos, isRecycle);
    // Recycling is outside the inert check, so an unreadable row does not keep its object out of
    // the factory.
    if (!m_inert) OnApplyBuff(targetPos);
    if (isRecycle) Recycle();
}

void Buff::ApplyBuff(std::int32_t skillId, bool isRecycle) {
    RW_PATCH_OVERLOAD(Buff, ApplyBuff, 1, skillId, isRecycle);
    if (!m_inert) OnApplyBuff(skillId);
    if (isRecycle) Recycle();
}

void Buff::OnApplyBuff(std::int32_t skillId) {
    // Both hooks are empty here, and a subclass overrides the form it supports. Attacker overrides
    // only this one, so applying it at a position makes no machine.
    RW_PATCH_OVERLOAD(Buff, OnApplyBuff, 0, skillId);
}

void Buff::OnApplyBuff(engine::Vector3 targetPos) {
    RW_PATCH_OVERLOAD(Buff, OnApplyBuff, 1, targetPos);
}

void Buff::InitSpec() {
    RW_PATCH(Buff, InitSpec);
}

void Buff::PlaySound() {
    RW_PATCH(Buff, PlaySound);
    const std::int32_t sound = Sound();
    // A row with sound 0, or a buff without a row, stays silent.
    if (sound > 0) BattleLinks::Audio().Play(sound, 0.65f, nullptr);
}

ICharacter* Buff::GetOwnerCharacter() {
    RW_PATCH(Buff, GetOwnerCharacter);
    ICaster* caster = m_buffCaster.Get();
    if (!caster) return nullptr;
    // A character is its own owner. For a machine or projectile the unit stands one step back, as
    // the second owner, and the result is null when there is none.
    switch (caster->MCasterType()) {
        case CasterType::Character:
            return CachedCast<ICharacter>(caster);
        case CasterType::AttackMachine:
        case CasterType::Projectile:
            return CachedCast<ICharacter>(caster->SecondOwner());
        default:
            return nullptr;
    }
}

bool Buff::GetRandom() {
    RW_PATCH(Buff, GetRandom);
    // True means the roll failed and the target is to be skipped. With a probability of 0.3 a roll
    // of 0.5 gives true and a roll of 0.2 gives false; with 1 the result is never true.
    return engine::Random::Range(0.0f, 1.0f) > m_buffProb;
}

void Buff::Recycle() {
    RW_PATCH(Buff, Recycle);
    // Filing one object twice could hand it to two users at once, so the second call only logs and
    // leaves the state alone.
    if (m_filed) {
        P::LogError("Buff.Recycle: a buff already recycled is recycled again (" +
                    (m_buffData ? m_buffData->Type : std::string("no row")) + "); it is not filed twice");
        return;
    }
    // References to units and to the spawner's form are let go here, so a waiting buff does not
    // point at an old battle. The numbers return to resting values until Init sets them.
    m_buffCaster = nullptr;
    m_target = nullptr;
    m_targetLay = -1;
    m_buffArea = 0.0f;
    m_buffRecoverTime = 8.0f;
    m_debugBuffArea = false;
    m_curLastTime = 0.0f;
    m_buffProb = 0.0f;
    mBuffId = -1;
    m_buffTargets.clear();
    m_buffForm = nullptr;
    m_buffCenterPoint = nullptr;
    m_campTargets.reset();
    m_skillHitDamagePer = 1.0f;
    // A buff no shared pointer owns (made outside the factory) has nothing to be filed under.
    if (std::shared_ptr<Buff> self = weak_from_this().lock()) BuffFactory::RecycleBuff(std::move(self));
}

// ---- the common apply loop's steps

Buff::LoopOwner Buff::BeginLoop() {
    LoopOwner owner;
    // Resolved once per loop, so all targets share one owner, which may be null.
    owner.owner = GetOwnerCharacter();
    owner.toughness = m_buffData && m_buffData->toughness == 1;
    return owner;
}

BuffManager* Buff::PrepareTarget(ICharacter* unit, const LoopOwner& owner, std::int32_t skillId,
                                 BuffTypeEnum type, const LoopSteps& steps) {
    if (!unit) return nullptr;
    // Each target gets its own roll, so one application can hit some units and miss others. Null
    // from this method tells the loop to skip the unit.
    if (GetRandom()) return nullptr;
    BuffManager* manager = unit->MBuffManager();
    if (!manager) return nullptr;
    if (steps.accept && !steps.accept(*unit)) return nullptr;
    // Logged only after the roll and the accept test, so the log holds targets that are really
    // affected. Owners in hang-up mode are left out.
    if (steps.registerTaskLog && owner.owner && !owner.owner->IsHuangUpMode())
        FightTaskLog::Instance().RegisterBuffDataByTeam(
            skillId, mBuffId, owner.owner->OnDeformersOwenModelId(), unit->OnDeformersOwenModelId(), type,
            owner.owner->BHero() ? 1 : 2);
    return manager;
}

void Buff::FinishTarget(ICharacter& unit, std::int32_t skillId, const LoopSteps& steps) {
    // Meant for after the effect has landed on a unit PrepareTarget let through. Units without a
    // releaser are passed over.
    if (!steps.toleranceNotice) return;
    if (::SkillReleaser* releaser = unit.SkillReleaser())
        releaser->NotifyToleranceBuff(skillId, mBuffId, m_buffCaster.Get());
}

// ---- row properties

std::int32_t Buff::mEffectId() const {
    // This and the accessors below answer 0 or null when there is no row, so callers need not test
    // for one first.
    return m_buffData ? m_buffData->effect : 0;
}
std::int32_t Buff::mBuffTag() const {
    return m_buffData ? m_buffData->Tag : 0;
}
std::int32_t Buff::Sound() const {
    return m_buffData ? m_buffData->Sound : 0;
}
const TDSkillFindTagetRange* Buff::mBuffFindTargetRange() const {
    return m_buffData ? m_buffData->FindTargetRange.get() : nullptr;
}
const TDSkillFindTagetRange* Buff::mBuffAbsFindTargetRange() const {
    return m_buffData ? m_buffData->AbsFindTargetRange.get() : nullptr;
}
const TDSkillForm* Buff::mBuffSelfForm() const {
    return m_buffData ? m_buffData->Form.get() : nullptr;
}
const TDSkillCenter* Buff::mBuffSelfCenterPoint() const {
    return m_buffData ? m_buffData->CenterPoint.get() : nullptr;
}
std::int32_t Buff::mBuffFindTargetRangeLimit() const {
    return m_buffData ? m_buffData->FindTargetRangeLimit : 0;
}
