// The straight charge: the caster runs along z through the opposing line, hitting each unit it
// touches once, and stops behind the line's rear edge, under a control effect or at its hit count.
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "battle/flow/enemy_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/skills/moving_skills.h"
#include "battle/skills/timed_skill_support.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_character.h"
#include "config/generated/records/TDBuffTime.h"
#include "config/generated/records/skill.h"
#include "config/records/battle/cell_text.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/nav_mesh_agent.h"
#include "util/fast_layer_mask.h"

namespace {

// The kinds of control effect that end a charge.
constexpr std::array<std::int32_t, 10> kControlKinds{7, 6, 2, 4, 3, 1, 8, 9, 5, 25};

// One list for the whole program, built on first use and shared by all charges. Entries are pairs
// of model id and hits, in the order the models first charged.
std::vector<std::pair<std::int32_t, std::int32_t>>& HitCounts() {
    static std::vector<std::pair<std::int32_t, std::int32_t>> counts;
    return counts;
}

// A charge of the unit starts (hits 0) or hits one more unit (hits 1).
void CountHit(std::int32_t modelId, std::int32_t hits) {
    // A start with 0 hits still makes an entry, so a charge that touches nobody is listed with 0.
    // Later charges of the same model add up: 3 hits and then 2 give 5.
    auto& counts = HitCounts();
    auto it =
        std::find_if(counts.begin(), counts.end(), [modelId](const auto& c) { return c.first == modelId; });
    if (it == counts.end())
        counts.emplace_back(modelId, hits);
    else
        it->second += hits;
}

// Reads a cell that must hold a number. It throws with the field's name and the text instead of
// falling back to a default, so a broken row shows up while it is parsed.
float Required(std::string_view text, const char* what) {
    const auto v = BattleCells::Float(text);
    if (!v) throw std::invalid_argument(std::string(what) + " \"" + std::string(text) + "\" is not a number");
    return *v;
}

}  // namespace

// Returns the live list, not a copy: later charges change it and ResetChargeHitCounts empties it.
const std::vector<std::pair<std::int32_t, std::int32_t>>& ChargeHitCounts() {
    return HitCounts();
}

void ResetChargeHitCounts() {
    HitCounts().clear();
}

// Holds one registration at a time. The earlier one is removed first, even when go is null, and
// the object and action are kept because Remove needs the same pair again.
void SkillTrigger::Regist(engine::GameObject* go, const Rw::Mono::ObserverMono::TriggerAction& action) {
    Remove();
    if (!go) return;
    m_object = engine::Ref<engine::GameObject>(go);
    m_action = action;
    Rw::Mono::ObserverMono::RegistTrigger(go, Rw::Mono::ObserverMono::EventTrigger::TriggerEnter, action);
}

// May be called repeatedly or with nothing registered: the fields are cleared either way, so a
// second call finds no action and unregisters nothing.
void SkillTrigger::Remove() {
    if (engine::GameObject* go = m_object.Get(); go && m_action)
        Rw::Mono::ObserverMono::RemoveTrigger(go, Rw::Mono::ObserverMono::EventTrigger::TriggerEnter,
                                              m_action);
    m_object = nullptr;
    m_action = nullptr;
}

// Splits the distance cell first at '&' and then at '|'. For example "2&5|3|12|4" gives offsetZ 2,
// initSpeed 5, speedAcc 3, maxSpeed 12 and mMaxTargetCount 4. Without the fourth number the count
// stays 0, which OnTriggerEnter takes as no limit.
void StraightChargeBackSkill::Parse::Init(const ::skill& row) {
    const auto pieces = BattleCells::Pieces(row.distance, '&');
    if (pieces.size() < 2) throw std::invalid_argument("distance \"" + row.distance + "\" has no speeds");
    offsetZ = Required(pieces[0], "offsetZ");
    const auto speeds = BattleCells::Pieces(pieces[1], '|');
    if (speeds.size() < 3)
        throw std::invalid_argument("distance \"" + row.distance + "\" needs three speeds");
    initSpeed = Required(speeds[0], "initSpeed");
    speedAcc = Required(speeds[1], "speedAcc");
    maxSpeed = Required(speeds[2], "maxSpeed");
    mMaxTargetCount = 0;
    if (speeds.size() > 3) {
        // A count is cut towards zero; one no int holds is a broken row, not a huge count.
        const float count = Required(speeds[3], "mMaxTargetCount");
        // Written as a negated range test so that NaN, which fails both comparisons, is refused
        // too. The check has to come before the cast, which is undefined for values outside int. A
        // count of 3.7 passes and becomes 3.
        if (!(count > -2147483648.0f && count < 2147483648.0f))
            throw std::invalid_argument("mMaxTargetCount \"" + std::string(speeds[3]) + "\" is out of range");
        mMaxTargetCount = static_cast<std::int32_t>(count);
    }
}

void StraightChargeBackSkill::Init(ICharacter* skillCaster, std::int32_t skillId, std::int32_t mLevel,
                                   FinishedCallback finished) {
    RW_PATCH(StraightChargeBackSkill, Init, skillCaster, skillId, mLevel, finished);
    Skill::Init(skillCaster, skillId, mLevel, std::move(finished));
    // The trigger stays registered between casts, from here until Destroy; OnTriggerEnter itself
    // ignores contacts while no charge is armed.
    if (skillCaster)
        mTrigger.Regist(skillCaster->GameObject(), Rw::Mono::ObserverMono::TriggerAction(
                                                       this, &StraightChargeBackSkill::OnTriggerEnter));
}

void StraightChargeBackSkill::Destroy() {
    RW_PATCH(StraightChargeBackSkill, Destroy);
    // Contacts are cut off first, then the charge's buffs and agent settings are given back while
    // the caster is still known, and the base is torn down last.
    mTrigger.Remove();
    Disarm(true);
    Skill::Destroy();
}

bool StraightChargeBackSkill::CanUseSkill() {
    RW_PATCH(StraightChargeBackSkill, CanUseSkill);
    return TimedSkills::ChargeCanUse(*this);
}

void StraightChargeBackSkill::ApplySkill() {
    RW_PATCH(StraightChargeBackSkill, ApplySkill);
    ICharacter* caster = characterScript;
    // Without a caster or parsed parameters the cast ends before BeginCast, leaving the charge
    // state as it was.
    const auto params = GetSkillParams<Parse>();
    if (!caster || !params) return;
    // 1-3
    TimedSkills::BeginCast(*this, *caster);
    mBuffManager = caster->MBuffManager();
    // 4
    Disarm(false);
    // Units hit by the previous charge can be hit again by this one.
    mExcludeTargets.clear();
    // 5: the buffs of time 0 now, the others on every contact
    IBuffsLinks& buffs = BattleLinks::Buffs();
    // The list is walked backwards here, and OnTriggerEnter walks mChargeBuff backwards as well,
    // so contact buffs are applied in table order. With A at time 0 and B and C at time 1, A is
    // applied now, mChargeBuff becomes C, B, and a contact applies B, then C.
    if (const auto* list = buffTime())
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            if (!*it) continue;
            std::shared_ptr<Buff> b =
                buffs.SpawnBuffWithForm((*it)->id, *caster, Form(), CenterPoint(), false);
            if (!b) continue;
            buffs.SetSkillHitDamagePer(*b, HitDamagePer());
            if (std::fabs((*it)->time) <= 1e-6f) {
                // A caster with no Hp left gets no target; the buff is then centred on the caster
                // itself.
                const TimedSkills::Aim aim =
                    caster->Hp() > 0
                        ? TimedSkills::AimAtCurrentTarget(*caster)
                        : TimedSkills::Aim{nullptr, caster->Position(), caster->Forward(), caster->Right()};
                buffs.SetRangeTargets(*b, aim.target, aim.centre, aim.forward, aim.right,
                                      caster->IsHangUpMode());
                buffs.ApplySpawnedBuff(*b, realSkillId, true);
            } else {
                mChargeBuff.push_back(std::move(b));
            }
        }
    // 6
    TimedSkills::PlayTimelineSounds(*this, *caster);
    // 7
    caster->SetAgentSpeed(params->initSpeed);
    if (engine::NavMeshAgent* agent = caster->Agent()) {
        // The Disarm above has already restored the priority of a charge that was still armed.
        // Otherwise the lowered value would be recorded as the old one: 50 becomes 40, and a
        // second cast would save 40 and sink to 30.
        _oldAvoidancePriority = agent->AvoidancePriority();
        agent->SetAvoidancePriority(_oldAvoidancePriority - 10);
    }
    // 8, 9
    engine::GameObject* go = caster->GameObject();
    _isFriend = go && go->Layer() == FastLayerMask::Soldier_LayerValue();
    FightTeam* team = FightTeam::Instance();
    const float furthest = team ? team->GetFurthestPos(_isFriend).z : caster->Position().z;
    float endZ = 0;
    // The friendly side runs towards larger z and the other towards smaller z, hence min here and
    // max below. With the furthest unit at 20, offsetZ 5 and maxZ 22, the friendly end point is 22
    // instead of 25.
    if (_isFriend) {
        engine::Transform* spawn = BattleLinks::Flow().enemySpawn();
        EnemyManager* enemies = EnemyManager::Instance();
        maxZ = (spawn ? spawn->Position().z : 0.0f) + (enemies ? enemies->RowOneZPositon : 0.0f);
        endZ = std::min(furthest + params->offsetZ, maxZ);
    } else {
        engine::GameObject* last = team && !team->slotPos.empty() ? team->slotPos.back().Get() : nullptr;
        maxZ = last ? last->GetTransform()->Position().z : 0.0f;
        endZ = std::max(furthest - params->offsetZ, maxZ);
    }
    const engine::Vector3 at = caster->Position();
    // Keeping the caster's own x and y makes the run straight along z.
    targetPostion = {at.x, at.y, endZ};
    // 10, 11
    caster->RealseSkill();
    StatisticSkillFire();
    caster->Run();
    caster->MoveTo(targetPostion);
    // Armed only once the buffs, the speed and the end point are set, because this flag lets
    // OnTriggerEnter and SkillUpdateSpec act.
    bStartFarHit = true;
    mHaltedFor = 0.0f;
    mCurTargetCount = 0;
    CountHit(caster->ModelId(), 0);
    CheckPassiveSkillBoBao();
}

void StraightChargeBackSkill::SkillUpdateSpec() {
    RW_PATCH(StraightChargeBackSkill, SkillUpdateSpec);
    ICharacter* caster = characterScript;
    const auto params = GetSkillParams<Parse>();
    if (!bStartFarHit || !caster || !params) return;
    if (BattleLinks::Buffs().HasAnyBuffType(*caster, kControlKinds)) {
        // The speed is left alone under a control effect. SkillFinished calls Disarm(true) next,
        // but the flag is already down by then, so that call does not reset the speed either.
        Disarm(false);
        SkillFinished(true, nullptr);
        return;
    }
    engine::NavMeshAgent* agent = caster->Agent();
    const float speed = agent ? agent->Speed() : 0.0f;
    // Half of this frame's travel serves as tolerance, so a fast unit does not step past the end
    // point. At speed 10 and a frame of 0.02 s, arrival counts from 0.1 before it.
    const float step = speed * deltaTime() * 0.5f;
    const float z = caster->Position().z;
    const bool arrived = _isFriend ? z >= targetPostion.z - step : z <= targetPostion.z + step;
    // The agent keeps the stopping distance of the unit's last approach: when that halts it short
    // of the end point and nothing else ends the charge (a contact count, a control effect) for
    // kHaltedSeconds, the charge can go no further and ends where it stands, not never. The halt
    // is the agent's own: a hair past the stopping distance stands too.
    const bool halted = agent && agent->Velocity() == engine::Vector3{} && agent->AtStoppingDistance();
    // One moving frame sets the time back to 0, so only an unbroken halt adds up to
    // kHaltedSeconds.
    mHaltedFor = halted ? mHaltedFor + deltaTime() : 0.0f;
    if (arrived || mHaltedFor >= kHaltedSeconds) {
        Disarm(true);
        SkillFinished(true, nullptr);
        return;
    }
    // Acceleration builds on the agent's present speed: 5 with speedAcc 3 and a frame of 0.02 s
    // gives 5.06, up to maxSpeed.
    caster->SetAgentSpeed(std::min(params->maxSpeed, speed + params->speedAcc * deltaTime()));
    caster->MoveToForIgnoreTimeScale();
}

void StraightChargeBackSkill::OnTriggerEnter(engine::Collider* other) {
    if (!bStartFarHit || !other || !characterScript) return;
    engine::GameObject* go = other->GetGameObject();
    if (!go || go->Layer() != GetDamageLayer()) return;
    ICharacter* unit = FastCasterCacheExtend::FastGetCache<ICharacter>(go);
    // Matching by unit rather than by collider means that a second contact with the same unit does
    // nothing.
    if (!unit || std::find(mExcludeTargets.begin(), mExcludeTargets.end(), unit) != mExcludeTargets.end())
        return;
    // Only the harm depends on the damage share and on the unit being alive; the buffs and the
    // count below apply to a dead unit as well.
    if (HitDamagePer() != 0 && !unit->BDead()) characterScript->AttackHarm(realSkillId, HitDamagePer(), unit);
    IBuffsLinks& buffs = BattleLinks::Buffs();
    for (auto it = mChargeBuff.rbegin(); it != mChargeBuff.rend(); ++it) {
        buffs.SetSingleTarget(**it, unit);
        buffs.ApplySpawnedBuff(**it, realSkillId, false);
    }
    mExcludeTargets.push_back(unit);
    ++mCurTargetCount;
    CountHit(characterScript->ModelId(), 1);
    const auto params = GetSkillParams<Parse>();
    // This stays the last step: SkillFinished disarms the charge and recycles the buffs used in
    // the loop above. With a limit of 4, the fourth different unit ends the charge; 0 or less
    // never does.
    if (params && params->mMaxTargetCount > 0 && mCurTargetCount >= params->mMaxTargetCount)
        SkillFinished(true, nullptr);
}

void StraightChargeBackSkill::SkillFinished(bool sucesse, const engine::AnimationEvent* evt) {
    RW_PATCH(StraightChargeBackSkill, SkillFinished, sucesse, evt);
    // An end by interruption, by the base's rules or by the hit count disarms the charge too.
    Disarm(true);
    Skill::SkillFinished(sucesse, evt);
}

// Gives back what ApplySkill took and can be called repeatedly. Priority and speed are restored
// only on the first call after arming, so _oldAvoidancePriority is not written to an agent that
// holds its own value. The speed also stays as it is when resetSpeed is false or a control effect
// is present.
void StraightChargeBackSkill::Disarm(bool resetSpeed) {
    ICharacter* caster = characterScript;
    if (bStartFarHit) {
        bStartFarHit = false;
        if (caster) {
            if (engine::NavMeshAgent* agent = caster->Agent())
                agent->SetAvoidancePriority(_oldAvoidancePriority);
            if (resetSpeed && !BattleLinks::Buffs().HasAnyBuffType(*caster, kControlKinds))
                caster->ResetSpeed();
        }
    }
    // Done outside the armed check because ApplySkill collects these buffs before it arms the
    // charge. The list is emptied afterwards so that no buff is recycled twice.
    IBuffsLinks& buffs = BattleLinks::Buffs();
    for (const std::shared_ptr<Buff>& b : mChargeBuff)
        if (b) buffs.RecycleBuff(*b);
    mChargeBuff.clear();
}
