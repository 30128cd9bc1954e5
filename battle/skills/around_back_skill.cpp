// The run round the enemy line: the caster follows the Bezier curve its unit prepared, ending
// behind the furthest opposing unit, and hits each opposing unit it touches once.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "battle/flow/enemy_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/skills/moving_skills.h"
#include "battle/skills/projectile_curve_create.h"
#include "battle/skills/timed_skill_support.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_character.h"
#include "config/generated/records/TDBuffTime.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/nav_mesh_agent.h"
#include "util/attr_enum.h"
#include "util/fast_layer_mask.h"

void AroundBackSkill::Init(ICharacter* skillCaster, std::int32_t skillId, std::int32_t mLevel,
                           FinishedCallback finished) {
    RW_PATCH(AroundBackSkill, Init, skillCaster, skillId, mLevel, finished);
    Skill::Init(skillCaster, skillId, mLevel, std::move(finished));
    // The trigger sits on the caster's own object, so whatever its collider touches during the run
    // reaches OnTriggerEnter.
    if (skillCaster)
        mTrigger.Regist(skillCaster->GameObject(),
                        Rw::Mono::ObserverMono::TriggerAction(this, &AroundBackSkill::OnTriggerEnter));
}

void AroundBackSkill::Destroy() {
    RW_PATCH(AroundBackSkill, Destroy);
    // The trigger is removed first, so no touch can reach the skill while its buffs are recycled
    // and the base shuts down.
    mTrigger.Remove();
    Disarm();
    Skill::Destroy();
}

bool AroundBackSkill::CanUseSkill() {
    RW_PATCH(AroundBackSkill, CanUseSkill);
    return TimedSkills::ChargeCanUse(*this);
}

void AroundBackSkill::ApplySkill() {
    RW_PATCH(AroundBackSkill, ApplySkill);
    ICharacter* caster = characterScript;
    if (!caster) return;
    TimedSkills::BeginCast(*this, *caster);
    float spe = 0.0f;
    caster->DictAttrsData().TryGetValue(AttrEnum::spe, spe);
    // OnSkillUpdateSpec compares the agent's speed with this value and ends the run once the agent
    // is slower. It stays 0 if the attribute is missing.
    characterInitSpeed = spe;
    // Recycles buffs still held from an earlier cast before new ones are collected.
    Disarm();
    mExcludeTargets.clear();
    IBuffsLinks& buffs = BattleLinks::Buffs();
    if (const auto* list = buffTime())
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            if (!*it) continue;
            std::shared_ptr<Buff> b =
                buffs.SpawnBuffWithForm((*it)->id, *caster, Form(), CenterPoint(), false);
            if (!b) continue;
            buffs.SetSkillHitDamagePer(*b, HitDamagePer());
            // A buff with zero time takes effect now on the current target; the others are held
            // and applied to each unit the run touches. A caster with no hp left gets no target
            // and its own position as the centre.
            if (std::fabs((*it)->time) <= 1e-6f) {
                const TimedSkills::Aim aim = TimedSkills::AimAtCurrentTarget(*caster);
                buffs.SetRangeTargets(*b, caster->Hp() > 0 ? aim.target : nullptr,
                                      caster->Hp() > 0 ? aim.centre : caster->Position(), aim.forward,
                                      aim.right, caster->IsHangUpMode());
                buffs.ApplySpawnedBuff(*b, realSkillId, true);
            } else {
                // The list is walked backwards here and again in OnTriggerEnter, so rows A, B, C
                // are stored as C, B, A and applied as A, B, C.
                mChargeBuff.push_back(std::move(b));
            }
        }
    caster->RealseSkill();
    StatisticSkillFire();
    caster->PlayRunAnimation();
    farHitDuration = 0;
    engine::NavMeshAgent* agent = caster->Agent();
    const float speed = agent ? agent->Speed() : 0.0f;
    // A distance of 10 at speed 5 gives 2.2 seconds. With speed 0 only the 0.2 remains, which also
    // keeps the later division by duration away from zero.
    duration = (speed > 0 ? caster->FarHitDistance() / speed : 0.0f) + 0.2f;
    // Opens the gate for both the movement and the touches; it has to follow Disarm, which closes
    // it.
    bStartFarHit = true;
    CheckPassiveSkillBoBao();
}

void AroundBackSkill::SkillUpdateSpec() {
    RW_PATCH(AroundBackSkill, SkillUpdateSpec);
    OnSkillUpdateSpec();
}

void AroundBackSkill::OnSkillUpdateSpec() {
    RW_PATCH(AroundBackSkill, OnSkillUpdateSpec);
    ICharacter* caster = characterScript;
    if (!bStartFarHit || !caster) return;
    auto end = [this] {
        Disarm();
        SkillFinished(true, nullptr);
    };
    if (farHitDuration > duration) return end();
    farHitDuration += deltaTime();
    // Share of the curve covered: 1.1 of 2.2 seconds gives 0.5, and the cap stops the caster from
    // passing the end point.
    prog = std::min(farHitDuration / duration, 1.0f);
    // A reference to the caster's own list, so the end point written below stays in it.
    std::vector<engine::Vector3>& points = caster->BazierPosList();
    if (points.size() != 4) {
        engine::Debug::LogWarning("绕后贝塞尔控点数目有误，应该为4，当前count =" +
                                  std::to_string(points.size()));
        return end();
    }
    engine::NavMeshAgent* agent = caster->Agent();
    // A missing agent counts as speed 0 and ends the run if the speed noted at the cast was above
    // 0.
    if ((agent ? agent->Speed() : 0.0f) < characterInitSpeed) return end();
    engine::GameObject* go = caster->GameObject();
    const bool onEnemyLayer = go && go->Layer() == FastLayerMask::Enemy_LayerValue();
    FightTeam* team = FightTeam::Instance();
    const float z = caster->Position().z;
    // Without a team the caster's own z stands in, so the test below cannot end the run.
    const float b = team ? team->GetFurthestPos(!onEnemyLayer).z : z;
    // Casters on the enemy layer run towards lower z, others towards higher z; the run ends once
    // the goal lies more than 0.5 behind. For a caster off that layer at z 10, a goal at 9.4 ends
    // it and one at 9.6 does not.
    if (onEnemyLayer ? b > z + 0.5f : b + 0.5f < z) return end();
    // The end point is refreshed on each step, so the curve bends after the furthest unit as it
    // moves.
    points[3] = {points[3].x, caster->Position().y, b};
    const engine::Vector3 next = CurveCreate::PathAlgorithmFunction(&points, prog);
    const engine::Vector3 here = caster->Position();
    // With no movement there is no direction to face, so the old one is kept.
    if (next != here) caster->SetForward(next - here);
    caster->SetPosition(next);
    if (prog >= 1.0f) end();
}

void AroundBackSkill::OnTriggerEnter(engine::Collider* other) {
    if (!bStartFarHit || !other || !characterScript) return;
    engine::GameObject* go = other->GetGameObject();
    if (!go || go->Layer() != GetDamageLayer()) return;
    ICharacter* unit = FastCasterCacheExtend::FastGetCache<ICharacter>(go);
    // Each unit is hit once per cast, even if its collider enters again; ApplySkill empties the
    // list.
    if (!unit || std::find(mExcludeTargets.begin(), mExcludeTargets.end(), unit) != mExcludeTargets.end())
        return;
    // A zero percentage skips the direct harm, but the held buffs still apply.
    if (HitDamagePer() != 0) characterScript->AttackHarm(realSkillId, HitDamagePer(), unit);
    IBuffsLinks& buffs = BattleLinks::Buffs();
    for (auto it = mChargeBuff.rbegin(); it != mChargeBuff.rend(); ++it) {
        buffs.SetSingleTarget(**it, unit);
        buffs.ApplySpawnedBuff(**it, realSkillId, false);
    }
    mExcludeTargets.push_back(unit);
}

void AroundBackSkill::SkillFinished(bool sucesse, const engine::AnimationEvent* evt) {
    RW_PATCH(AroundBackSkill, SkillFinished, sucesse, evt);
    // An end by the base's rules or an interruption disarms the run too.
    Disarm();
    Skill::SkillFinished(sucesse, evt);
}

// May be called repeatedly, as happens when a run ends itself: the list is emptied after
// recycling, so no buff is given back twice.
void AroundBackSkill::Disarm() {
    bStartFarHit = false;
    farHitDuration = 0;
    IBuffsLinks& buffs = BattleLinks::Buffs();
    for (const std::shared_ptr<Buff>& b : mChargeBuff)
        if (b) buffs.RecycleBuff(*b);
    mChargeBuff.clear();
}
