// The progressive waves: each wave grows from the caster (or comes back from its far edge) in
// 0.1 s steps on the caster's host; the waves of one cast share their exclusion lists, so a unit
// is hit at most once by the outward and once by the inward waves.
#include <algorithm>
#include <string>

#include "battle/skills/timed_skill_support.h"
#include "battle/skills/timed_skills.h"
#include "battle/targeting/fast_find_target_mgr.h"
#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/targeting/find_target_mgr.h"
#include "battle/units/fake_mono.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_character.h"
#include "config/generated/records/TDSkillForm.h"
#include "config/generated/records/skill.h"
#include "config/records/battle/cell_text.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"

namespace {

// Both the pause between two steps and the time a step's growth is reckoned with: at speed 10 the
// reach changes by 1 each 0.1 s.
constexpr float kStep = 0.1f;
constexpr std::int32_t kSingle = 0;
constexpr std::int32_t kSphere = 1;
constexpr std::int32_t kUmbrella = 2;
constexpr std::int32_t kRectangle = 3;

// Appends the units that are not in the list yet and keeps the order, so an exclusion list holds a
// unit once.
void Add(Skill::Units& into, const Skill::Units& units) {
    for (ICharacter* u : units)
        if (std::find(into.begin(), into.end(), u) == into.end()) into.push_back(u);
}

}  // namespace

// Two fields are required, and a later field that is missing leaves its default.
// "0.2|5|-1|1.5|90|8|1" is a wave with delay 0.2, speed 5, no buff, damage factor 1.5, a turn of
// 90 degrees, a reach of 8 and the outward direction.
void ProgressiveSkill::Parse::Init(const ::skill& row) {
    distanceArgs.clear();
    for (std::string_view item : BattleCells::Pieces(row.distance, '&')) {
        const auto f = BattleCells::Pieces(item, '|');
        if (f.size() < 2) continue;
        DistanceArg a;
        a.delayTime = TimedSkills::Number(f[0]);
        a.speed = TimedSkills::Number(f[1]);
        if (f.size() > 2) a.buffId = std::string(f[2]);
        if (f.size() > 3) a.exSkillDamgeFactor = TimedSkills::Number(f[3]);
        if (f.size() > 4) a._curRotation = TimedSkills::Number(f[4]);
        if (f.size() > 5) a.maxDistance = TimedSkills::Number(f[5]);
        if (f.size() > 6) a.is_zhengxiang = TimedSkills::Number(f[6]) > 0;
        distanceArgs.push_back(std::move(a));
    }
}

// The waves work on this object's members through this, so they must be stopped before it goes
// away.
ProgressiveSkill::~ProgressiveSkill() {
    if (co) co->StopAllCoroutines();
}

// Builds the coroutine host from the caster's own, or from null when there is no caster;
// ApplySkill starts its waves on it.
void ProgressiveSkill::Init(ICharacter* skillCaster, std::int32_t skillId_, std::int32_t mLevel,
                            FinishedCallback finished) {
    RW_PATCH(ProgressiveSkill, Init, skillCaster, skillId_, mLevel, finished);
    Skill::Init(skillCaster, skillId_, mLevel, std::move(finished));
    co = std::make_unique<FakeCoroutine>(skillCaster ? skillCaster->GetMono() : nullptr);
}

void ProgressiveSkill::ApplySkill() {
    RW_PATCH(ProgressiveSkill, ApplySkill);
    ICharacter* caster = characterScript;
    if (!caster || !skillData) return;
    TimedSkills::BeginCast(*this, *caster);
    // Exclusions left from the last cast would keep its units from being hit again. The lists are
    // cleared here and not in the waves, because all waves of the cast share them.
    for (Units* list : {&damgemTargets, &damgemExcludeTargets, &buffExcludeTargets, &damgemTargets_nixiang,
                        &campTargets_nixiang, &damgemExcludeTargets_nixiang, &buffExcludeTargets_nixiang})
        list->clear();
    const TDSkillForm* form = Form();
    // A skill without a form counts as single and starts no wave.
    const std::int32_t formType = form ? static_cast<std::int32_t>(form->mActionFormType) : kSingle;
    if (formType == kSingle) {
        ICharacter* target = caster->CurTargetCharacter();
        if (target && FastFindTargetMgr::IsRangeTarget(target, GetSkillFindTargetRangeType(), caster))
            damgemTargets.push_back(target);
        // Nothing plays that would end this cast: it ends here, with success.
        SkillFinished(true, nullptr);
        return;
    }
    if (co) {
        // Waves of an earlier cast would go on writing to the lists just cleared, so they end
        // before the new ones start.
        co->StopAllCoroutines();
        if (const auto params = GetSkillParams<Parse>())
            for (auto it = params->distanceArgs.rbegin(); it != params->distanceArgs.rend(); ++it)
                co->StartCoroutine(CheckDamge(formType, *form, *it, caster->IsHangUpMode()));
    }
    // Only a normal attack plays at the caster's attack speed; other skill types play at 1.
    caster->SetAnimatorSpeed(GetSkillType() == SkillTypeEnum::NomalAttack ? caster->AttSpeedToAnimatorSpeed()
                                                                          : 1.0f);
    caster->RealseSkill();
    StatisticSkillFire();
    caster->PlayAni(LastAnimation(), nullptr, true);
    CheckPassiveSkillBoBao();
}

// Gives the corners in the order near left, far left, far right, near right. The width counts to
// each side: length 4 and width 1 at the origin, facing z, give x from -1 to 1 and z from 0 to 4.
ProgressiveSkill::Rectangle ProgressiveSkill::ToDrawRectangleSolid(float length, float width,
                                                                   engine::Vector3 position,
                                                                   engine::Vector3 right,
                                                                   engine::Vector3 forward) {
    return {position - right * width, position - right * width + forward * length,
            position + right * width + forward * length, position + right * width};
}

// Tests one step of a wave. The slow path filters the candidates it is given; the fast path also
// passes the skill's target range and the caster to the finder. Units in excluded are left out,
// and results go to found. The reach and the direction matter to the rectangle only.
void ProgressiveSkill::SearchShape(std::int32_t formType, const TDSkillForm& form, bool slow, bool inward,
                                   engine::Vector3 p, engine::Vector3 f, engine::Vector3 r, float d,
                                   float reach, Units& candidates, Units& found, const Units& excluded) {
    ICharacter* caster = characterScript;
    // The same form value is halved here for the rectangle and passed whole to the umbrella.
    const float halfWidth = form.formAgrs2 / 2.0f;
    const FindTargetRangeType& range = GetSkillFindTargetRangeType();
    switch (formType) {
        case kSphere:
            if (slow)
                FindTargetMgr::CheckSphere(p, d, candidates, found, &excluded);
            else
                FasterFindTargetMgr::FindRangeAndFormTargetsSphere(candidates, found, range, caster, p, d,
                                                                   &excluded);
            break;
        case kUmbrella:
            if (slow)
                FindTargetMgr::CheckUmbrella(p, d, form.formAgrs2, candidates, found, f, &excluded);
            else
                FasterFindTargetMgr::FindRangeAndFormTargetsUmbrella(candidates, found, range, caster, p, d,
                                                                     form.formAgrs2, f, &excluded);
            break;
        case kRectangle: {
            // An outward strip runs from the caster to d. An inward one runs from d to the far
            // edge: with reach 8 and d 6 it starts 6 ahead and is 2 long, and it grows towards the
            // caster as d falls.
            const engine::Vector3 start = inward ? p + f * d : p;
            const float length = inward ? reach - d : d;
            if (needDebug) debugRectangles.push_back(ToDrawRectangleSolid(length, halfWidth, start, r, f));
            if (slow)
                FindTargetMgr::CheckRect(start, f, r, length, halfWidth, candidates, found, &excluded);
            else
                FasterFindTargetMgr::FindRangeAndFormTargetsRectangle(
                    candidates, found, range, caster, &excluded, start, f, r, length, halfWidth);
            break;
        }
        default:
            break;
    }
}

// Runs one wave. The form and the wave's values are taken by copy because the coroutine lives on
// after ApplySkill has returned and its parameters may be gone.
engine::Coroutine ProgressiveSkill::CheckDamge(std::int32_t formType, TDSkillForm shape, DistanceArg arg,
                                               bool isHangUp) {
    ICharacter* caster = characterScript;
    if (!caster) co_return;
    // Hang-up mode takes the slow search even when the fast one is switched on.
    const bool slow = isHangUp || !BattleLinks::Flow().IsUseFastAI();
    // A wave without a maximum distance of its own reaches as far as the form.
    const float reach = arg.maxDistance > 0 ? arg.maxDistance : shape.formAgrs1;
    IBuffsLinks& buffs = BattleLinks::Buffs();
    std::shared_ptr<::Buff> buff;
    // The id "-1" means no buff. One buff is spawned for the whole wave and aimed anew at each
    // unit it is applied to.
    if (arg.buffId && *arg.buffId != "-1" && skillData) {
        buff = buffs.SpawnBuffWithForm(TimedSkills::Whole(*arg.buffId), *caster, skillData->Form.get(),
                                       skillData->CenterPoint.get(), false);
        if (buff) buffs.SetSkillHitDamagePer(*buff, HitDamagePer());
    }
    // The delay is a factor of the animation time: 0.5 with an animation of 1.2 s waits 0.6 s.
    co_await engine::WaitForSeconds(arg.delayTime * SkillAnimationTime);
    // Read again because the caster may have been cleared during the wait.
    caster = characterScript;
    if (!caster) co_return;
    float d = arg.speed * kStep;
    // Position and direction are taken once, after the delay, so the wave keeps its course when
    // the caster moves or turns later.
    const engine::Vector3 p = caster->Position();
    const engine::Vector3 euler =
        caster->Transform() ? caster->Transform()->EulerAngles() : engine::Vector3{};
    // Adds the wave's own turn about the vertical axis: with 90, a caster facing z sends the wave
    // along x.
    const engine::Quaternion turn = engine::Quaternion::Euler(euler.x, euler.y + arg._curRotation, euler.z);
    const engine::Vector3 f = turn * engine::Vector3::Forward();
    const engine::Vector3 r = turn * engine::Vector3::Right();
    const float hitPer = HitDamagePer() * arg.exSkillDamgeFactor;
    const FindTargetRangeType* buffRange = buff ? buffs.BuffFindTargetRange(*buff) : nullptr;

    if (arg.is_zhengxiang) {
        // The first step already has a length. Speed 10 with a reach of 3 tests distances 1, 2 and
        // 3 and then stops.
        while (d <= reach) {
            // Waves running side by side share these lists. That works because each step clears
            // and uses them without a wait in between, and another wave can run only at a wait.
            damgemTargets.clear();
            campTargets.clear();
            if (slow)
                FindTargetMgr::FindRangeTargets(campTargets, GetSkillFindTargetRangeType(), caster, false,
                                                true);
            SearchShape(formType, shape, slow, false, p, f, r, d, reach, campTargets, damgemTargets,
                        damgemExcludeTargets);
            caster->AttackHarm(realSkillId, hitPer, damgemTargets);
            // Each step covers the earlier ones again, so without this a unit would be hurt at
            // every further step and by the other outward waves.
            Add(damgemExcludeTargets, damgemTargets);
            // The buff has its own search and its own exclusions, so a unit that was just hurt can
            // still receive it.
            if (buff) {
                campTargets.clear();
                damgemTargets.clear();
                // Both paths offer the buff's own candidates (the slow path has no others).
                if (buffRange) FindTargetMgr::FindRangeTargets(campTargets, *buffRange, caster, false, slow);
                SearchShape(formType, shape, slow, false, p, f, r, d, reach, campTargets, damgemTargets,
                            buffExcludeTargets);
                // Loops over a copy, since applying a buff may run code that changes the member
                // list.
                for (ICharacter* unit : Units(damgemTargets)) {
                    // The search went by the skill's range, so the buff's range is checked here. A
                    // unit turned down is not excluded and is tested again at the next step.
                    if (buffRange && !FastFindTargetMgr::IsRangeTarget(unit, *buffRange, caster)) continue;
                    buffs.SetSingleTarget(*buff, unit);
                    buffs.ApplySpawnedBuff(*buff, realSkillId, false);
                    buffExcludeTargets.push_back(unit);
                }
            }
            d += arg.speed * kStep;
            co_await engine::WaitForSeconds(kStep);
            // The wave ends quietly if the caster was cleared during the pause.
            if (!characterScript) co_return;
        }
        co_return;
    }
    // Starts at the far edge and comes in: a maximum of 3 at speed 10 tests 3, 2 and 1, which
    // gives rectangles of length 0, 1 and 2. A maximum of 0 runs no step.
    d = arg.maxDistance;
    while (d > 0) {
        damgemTargets_nixiang.clear();
        campTargets_nixiang.clear();
        if (slow)
            FindTargetMgr::FindRangeTargets(campTargets_nixiang, GetSkillFindTargetRangeType(), caster, false,
                                            true);
        // The inward waves keep separate lists, so a unit hit on the way out can be hit again on
        // the way back.
        SearchShape(formType, shape, slow, true, p, f, r, d, reach, campTargets_nixiang,
                    damgemTargets_nixiang, damgemExcludeTargets_nixiang);
        caster->AttackHarm(realSkillId, hitPer, damgemTargets_nixiang);
        Add(damgemExcludeTargets_nixiang, damgemTargets_nixiang);
        if (buff) {
            damgemTargets_nixiang.clear();
            campTargets_nixiang.clear();
            if (buffRange)
                FindTargetMgr::FindRangeTargets(campTargets_nixiang, *buffRange, caster, false, slow);
            SearchShape(formType, shape, slow, true, p, f, r, d, reach, campTargets_nixiang,
                        damgemTargets_nixiang, buffExcludeTargets_nixiang);
            for (ICharacter* unit : Units(damgemTargets_nixiang)) {
                buffs.SetSingleTarget(*buff, unit);
                buffs.ApplySpawnedBuff(*buff, realSkillId, false);
                // Excluded per unit right after it is applied, so later steps and the other inward
                // waves do not give it their buff again.
                buffExcludeTargets_nixiang.push_back(unit);
            }
        }
        d -= arg.speed * kStep;
        co_await engine::WaitForSeconds(kStep);
        if (!characterScript) co_return;
    }
}
