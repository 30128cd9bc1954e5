// The interval strikes: timed steps over the chosen targets, each jumping onto its unit,
// launching projectiles at it or giving it buffs, with an effect and a combo counter.
#include <algorithm>
#include <string>

#include "battle/skills/projectile_factory.h"
#include "battle/skills/timed_skill_support.h"
#include "battle/skills/timed_skills.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_character.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_tower_links.h"
#include "battle/units/replay_event_kinds.h"
#include "battle/units/unit_messages.h"
#include "config/generated/records/skill.h"
#include "config/records/battle/cell_text.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/base/random.h"

namespace {

using UnitMessages::Fire;
using UnitMessages::RecordGlobal;

// Strikes a prepared list of targets in timed steps. Parse reads the steps, ApplySkill saves the
// caster's position, rewinds the counters and lets InitmWaitPara decide how many strikes there
// will be. SkillUpdateSpec then waits out each step's time, picks a unit from
// mTempFindTargetByIntervalSkill and carries out the step's jump, projectiles or buffs. That list
// must be filled before ApplySkill runs, and it is emptied when the last strike is done, which
// stops further updates.
constexpr std::int32_t kShownEffectFloor = 100;

// Announces and records the same number, so a recording holds what was shown.
void FlyFont(std::int32_t value) {
    Fire("BattleFlyFont", value);
    RecordGlobal(RecordedGlobalEventKind::BattleFlyFont, {value});
}

}  // namespace

// The common use check for the interval skills. Tower heroes take the default rule; others are
// refused when dead, already running the skill, in hang-up mode or while a wall stands, and must
// then have cooled down.
bool TimedSkills::IntervalCanUse(Skill& s) {
    ICharacter* caster = s.characterScript;
    if (!s.skillData || s.IsInert() || !caster) return false;
    if (BattleLinks::Tower().IsTowerHero(*caster)) return s.On_CanUseSkill_Default();
    if (caster->Hp() <= 0 || s.isRunning || caster->IsHangUpMode() || BattleLinks::Flow().isHavWall())
        return false;
    return CooledAtAnimatorSpeed(s);
}

void IntervalSkill::Parse::Init(const ::skill& row) {
    mWaitTime.clear();
    mRepetitionAttack = false;
    std::string_view text = row.distance;
    if (text == "0") return;
    // The part after '@' is cut off before the steps are split, so it cannot end up in the last
    // step. A value below 1 switches mRepetitionAttack on: "@0" sets it, "@1" or no suffix does
    // not.
    if (const auto at = text.find('@'); at != std::string_view::npos) {
        mRepetitionAttack = TimedSkills::Number(text.substr(at + 1)) < 1;
        text = text.substr(0, at);
    }
    std::int32_t index = 0;
    for (std::string_view step : BattleCells::Pieces(text, '&')) {
        const auto f = BattleCells::Pieces(step, '|');
        if (f.size() < 3) continue;
        IntervalParameter p;
        // Counts kept steps only, so CurIndex equals the map key and the keys run without gaps.
        p.CurIndex = index;
        p.WaitTime = TimedSkills::Number(f[0]);
        p.Type = static_cast<IntervalType>(TimedSkills::Whole(f[1]));
        for (std::string_view n : BattleCells::Pieces(f[2], ':'))
            p.Param.push_back(TimedSkills::Whole(n));
        if (f.size() > 3) p.EffectId = TimedSkills::Whole(f[3]);
        if (f.size() > 4) p.IsMove = TimedSkills::Whole(f[4]);
        if (f.size() > 5) p.Combo = TimedSkills::Whole(f[5]) > 0;
        mWaitTime.emplace(index++, std::move(p));
    }
}

bool IntervalSkill::CanUseSkill() {
    RW_PATCH(IntervalSkill, CanUseSkill);
    return TimedSkills::IntervalCanUse(*this);
}

// A tower hero is put back where it stood at the cast however the skill ended, because an
// interrupted series never reaches the return in SkillUpdateSpec.
void IntervalSkill::SkillFinished(bool sucesse, const engine::AnimationEvent* evt) {
    RW_PATCH(IntervalSkill, SkillFinished, sucesse, evt);
    Skill::SkillFinished(sucesse, evt);
    if (characterScript && BattleLinks::Tower().IsTowerHero(*characterScript))
        characterScript->SetPosition(mInitPostion);
}

// Sets the number of strikes. Without mRepetitionAttack it is the number of steps; with it, each
// different unit is struck once. For three steps and the list A, B, A that means three strikes, or
// two on A and B. Missing parameters give 0, which ends the series on the first update.
void IntervalSkill::InitmWaitPara() {
    const auto params = GetSkillParams<Parse>();
    if (!params) {
        mMaxWaitNum = 0;
        return;
    }
    if (!params->mRepetitionAttack) {
        mMaxWaitNum = static_cast<std::int32_t>(params->mWaitTime.size());
        return;
    }
    Units distinct;
    // Keeps the first occurrence of each unit, so the strike order stays that of the search.
    for (ICharacter* u : mTempFindTargetByIntervalSkill)
        if (std::find(distinct.begin(), distinct.end(), u) == distinct.end()) distinct.push_back(u);
    mTempFindTargetByIntervalSkill = std::move(distinct);
    mMaxWaitNum = static_cast<std::int32_t>(mTempFindTargetByIntervalSkill.size());
}

// Strikes go through the list in order, and any beyond its length pick at random: with two units,
// strikes 0 and 1 take them in turn and strike 2 takes either.
std::int32_t IntervalSkill::GetCurIndexCount(std::int32_t num) const {
    const auto count = static_cast<std::int32_t>(mTempFindTargetByIntervalSkill.size());
    if (num < count) return num;
    return engine::Random::Range(0, count);
}

std::optional<IntervalSkill::IntervalParameter> IntervalSkill::GetCurWaitPara(std::int32_t num) const {
    const auto params = GetSkillParams<Parse>();
    if (!params || params->mWaitTime.empty()) return std::nullopt;
    const auto last = static_cast<std::int32_t>(params->mWaitTime.size()) - 1;
    // Strikes beyond the last step reuse it, as happens when mRepetitionAttack finds more units
    // than there are steps.
    const auto it = params->mWaitTime.find(std::clamp(num, 0, last));
    if (it == params->mWaitTime.end()) return std::nullopt;
    return it->second;
}

void IntervalSkill::ApplySkill() {
    RW_PATCH(IntervalSkill, ApplySkill);
    isMove = false;
    // Remembers that the cast began without targets, so the first update can report it.
    isOver = mTempFindTargetByIntervalSkill.empty();
    // Saved before any step can jump, since this is the place the caster returns to.
    if (characterScript) mInitPostion = characterScript->Position();
    mWaitPara.reset();
    mTimeStamp = 0;
    mWaitNum = 0;
    InitmWaitPara();
    Fire("BattleApplyIntervalSkill");
    RecordGlobal(RecordedGlobalEventKind::BattleApplyIntervalSkill, {});
    Skill::ApplySkill();
}

void IntervalSkill::SkillUpdateSpec() {
    RW_PATCH(IntervalSkill, SkillUpdateSpec);
    ICharacter* caster = characterScript;
    if (!caster) return;
    // Sends -1 a single time for a cast without targets.
    if (isOver) {
        FlyFont(-1);
        isOver = false;
    }
    if (mTempFindTargetByIntervalSkill.empty()) return;
    if (mWaitNum >= mMaxWaitNum) {
        // Only a caster that a step has moved is put back.
        if (isMove) {
            caster->SetPosition(mInitPostion);
            isMove = false;
        }
        // With the list empty, later updates return before they reach this block.
        mTempFindTargetByIntervalSkill.clear();
        return;
    }
    mWaitPara = GetCurWaitPara(mWaitNum);
    if (!mWaitPara) return;
    // The strike comes on an update after the clock has reached WaitTime, and at most one strike
    // happens per update. A WaitTime of 0 strikes at once.
    if (mTimeStamp < mWaitPara->WaitTime) {
        mTimeStamp += deltaTime();
        return;
    }
    const std::int32_t index = GetCurIndexCount(mWaitNum);
    ICharacter* unit = index >= 0 && index < static_cast<std::int32_t>(mTempFindTargetByIntervalSkill.size())
                           ? mTempFindTargetByIntervalSkill[static_cast<std::size_t>(index)]
                           : nullptr;
    // Passing the unit through the live reference turns one that is gone into null, which the
    // branches below allow for.
    mTarget = LiveRef<ICharacter>(unit);
    unit = mTarget.Get();
    if (mWaitPara->IsMove > 0) {
        // Set even when the unit is gone; the only effect is that the caster is placed at its
        // starting point at the end.
        isMove = true;
        if (unit) caster->SetPosition(unit->Position());
    }
    const std::vector<std::int32_t> ids = mWaitPara->Param;
    if (mWaitPara->Type == IntervalType::Projectile) {
        // A step whose unit is none (gone, or a list shorter than its index) fires nothing.
        for (std::int32_t id : unit ? ids : std::vector<std::int32_t>{})
            if (id >= 1) ApplayIntervalProjectile(id, unit);
    } else if (mWaitPara->Type == IntervalType::Buff && !ids.empty()) {
        // The last number doubles as a flag. "101:102:0" gives buffs 101 and 102 with userTarget
        // on, and the 0 itself is skipped; "101:102" gives the same buffs with it off.
        const bool userTarget = ids.back() < 1;
        for (std::int32_t id : ids)
            if (id >= 1) ApplayIntervalBuff(id, unit, userTarget);
    }
    // The counter starts at 0, so the first strike shows 0.
    if (mWaitPara->Combo && caster->BHero()) FlyFont(mWaitNum);
    // Effect ids of 100 and below are not shown.
    if (mWaitPara->EffectId > kShownEffectFloor)
        BattleLinks::Presentation().ShowEffect(mWaitPara->EffectId, caster, unit);
    mWaitPara.reset();
    mTimeStamp = 0;
    ++mWaitNum;
}

void IntervalSkill::ApplayIntervalBuff(std::int32_t buffId, ICharacter* target, bool userTarget) {
    ICharacter* caster = characterScript;
    if (!caster || !skillData) return;
    IBuffsLinks& buffs = BattleLinks::Buffs();
    std::shared_ptr<::Buff> buff =
        buffs.SpawnBuffWithForm(buffId, *caster, skillData->Form.get(), skillData->CenterPoint.get(), false);
    if (!buff || !target || target->BDead()) return;
    ICharacter* aim = caster->CurTargetCharacter();
    if (!aim || aim->IsNull() || aim->BDead()) return;
    // The direction runs from the caster to its current target, which may be a different unit from
    // the one struck, so without a live current target no buff is applied.
    const engine::Vector3 dir = (aim->Position() - caster->Position()).Normalized();
    buffs.SetRangeTargets(*buff, target, target->Position(), dir, TimedSkills::RightOf(dir),
                          caster->IsHangUpMode());
    // With userTarget the struck unit alone is passed as the target list, after the range targets
    // have been set.
    if (userTarget) buffs.SetTargets(*buff, Units{target});
    buffs.ApplySpawnedBuff(*buff, realSkillId, true);
}

void IntervalSkill::ApplayIntervalProjectile(std::int32_t bulletId, ICharacter* target) {
    ICharacter* caster = characterScript;
    if (!caster || !skillData) return;
    ProjectileFactory::Instance().SpawnBullet(realSkillId, bulletId, caster, target,
                                              target ? target->Position() : engine::Vector3{},
                                              caster->GetCharaterKind(), caster->IsForceOneCrit(), SpyState);
}

// Goes through the ids of every step, finds the units the caster has cached under each id and
// removes the listed buffs from those still alive.
void IntervalSkill::FailClearTargetBuff() {
    RW_PATCH(IntervalSkill, FailClearTargetBuff);
    ICharacter* caster = characterScript;
    const auto params = GetSkillParams<Parse>();
    const auto* clean = failCleanTargetBuff();
    if (!caster || !params || !clean) return;
    for (const auto& [index, step] : params->mWaitTime) {
        for (std::int32_t buffId : step.Param) {
            Units* marked = caster->OnGetChacheByPigsys(buffId);
            // Leaves only the remaining ids of this step; the next step is still looked at.
            if (!marked) break;
            // Copied because clearing a buff may change the cached list during the loop.
            const Units units = *marked;
            for (ICharacter* unit : units) {
                if (!unit || unit->IsNull() || !unit->Transform() || unit->BDead()) continue;
                for (std::int32_t id : *clean)
                    BattleLinks::Buffs().ClearBuffByBuffId(*unit, id);
            }
        }
    }
}
