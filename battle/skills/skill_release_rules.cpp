// The decision side of the releaser: the per-frame rules, the enabling burst, the triggered
// releases and the finish of a skill.
#include <algorithm>
#include <cmath>

#include "battle/flow/fight_team.h"
#include "battle/skills/skill_releaser.h"
#include "battle/skills/team_skill_caster.h"
#include "battle/skills/trigger_skill_notify_manager.h"
#include "battle/targeting/character_utility.h"
#include "battle/targeting/fast_find_target_mgr_extend.h"
#include "battle/targeting/find_target_mgr.h"
#include "battle/units/global_data.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_character.h"
#include "battle/units/value_change_status.h"
#include "config/generated/records/skill.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"

namespace {

// Seconds that Update waits before trying the ordinary rules again after a pass in which none of
// them released anything.
constexpr float kIdlePause = 0.5f;
constexpr std::int32_t kSoundReleased = 2004;
constexpr std::int32_t kSoundBlocked = 2005;
constexpr float kSoundVolume = 0.65f;
// Skills of this attack type run next to the current skill: they are used without interrupting it
// and without being recorded as the occupying one.
constexpr std::int32_t kBesideAttackType = 4;
constexpr std::int32_t kStartFightAttackType = 17;

bool Beside(const Skill* s) {
    return s->AttackType() == kBesideAttackType;
}

void Sound(std::int32_t id) {
    BattleLinks::Audio().Play(id, kSoundVolume, nullptr);
}

const PassiveParams* Params(const Skill* s) {
    if (!s || !s->skillData) return nullptr;
    return TableSkillPasstiveParseMgr::Get<PassiveParams>(*s->skillData).get();
}

// A skill without parsed parameters, or whose parameter is not a number, yields 0, so its rule
// runs with a threshold of 0. A low-hp skill would then need hp at 0 or below.
float Number(const Skill* s) {
    const PassiveParams* p = Params(s);
    return p ? p->Number() : 0.0f;
}

template <class V>
bool Has(const SkillReleaser::Table<V>& table, const Skill* s) {
    return std::any_of(table.begin(), table.end(), [s](const auto& e) { return e.first == s; });
}

template <class V>
void Erase(SkillReleaser::Table<V>& table, const Skill* s) {
    std::erase_if(table, [s](const auto& e) { return e.first == s; });
}

// Keeps one entry per skill: a repeated trigger overwrites the stored time instead of queueing the
// skill a second time.
void PutDue(SkillReleaser::Table<float>& table, Skill* s, float due) {
    for (auto& [k, v] : table)
        if (k == s) {
            v = due;
            return;
        }
    table.emplace_back(s, due);
}

}  // namespace

// Common exit of nearly all the rules. False means that the running skill could not be interrupted
// and nothing was used; callers rely on this to keep their counters and waiting entries.
bool SkillReleaser::OccupyingRelease(Skill* s, bool immediate) {
    if (Beside(s)) {
        s->UseSkill(immediate);
        return true;
    }
    if (!InterruptCurReleaseSkill()) return false;
    // Id and flag are set before UseSkill, so a finish reported during that call clears them. Set
    // afterwards, they would mark the releaser as busy with a skill that had already ended.
    curRealseSkillId = s->skillId;
    isRealseSkilling = true;
    s->UseSkill(immediate);
    return true;
}

// One frame of decisions. A running occupying skill gets the tick alone; otherwise full energy is
// tried first, then the idle pause, then the ordinary rules. The timer is advanced before the
// checks, so it counts in frames that return early too.
void SkillReleaser::Update() {
    RW_PATCH(SkillReleaser, Update);
    curWaitTime += DeltaTime();
    if (!enableSkillReleaser || !character) return;
    if (isRealseSkilling) {
        if (Skill* s = StoredSkill(curRealseSkillId)) s->OnSkillUpdate();
        return;
    }
    // Only energy exactly at the maximum opens this branch. The active skill is tried before the
    // team skill, and both sit above the pause check, so they can fire while the ordinary rules
    // are still waiting.
    if (character->Morale() == GlobalData::energyMax) {
        const FightTeam* team = FightTeam::Instance();
        const bool hero = character->BHero();
        // Units that are not heroes release by themselves. A hero needs the team's auto release or
        // hang-up mode; otherwise the release is left to a direct call of ReleaseActiveSkill.
        if (!hero || (team && team->bAutoRelease()) || character->InHangUp())
            if (ReleaseActiveSkill(false)) return;
        if (!hero || (team && team->bAutoTeamSkillRelease()) || (team && team->bIsCanReleaseTeamSkill()))
            if (ReleaseTeamSkill(false)) return;
    }
    if (iswait) {
        if (curWaitTime < waitTime) return;
        iswait = false;
    }
    // The order is the priority: evaluation stops at the first rule that returns true, so one pass
    // releases through one rule at most. The normal attack stands last and fills the frames that
    // no special rule claims.
    if (ReleaseLowHpSkill() || ReleaseCloseSkill() || ReleaseSequenceSkill() || ReleaseProbabilitySkill() ||
        ReleaseKillEnemySkill() || ReleaseWeatherSkill() || ReleaseActiveTriggerSkill() ||
        ReleaseValueChangeTriggerSkill() || ReleaseSpecValueChangeTriggerSkill() ||
        ReleaseAttrValueChangeTriggerSkill() || ReleaseeWaitToleranceBuffSkill() || ReleaseNomalAttackSkill())
        return;
    // Nothing fired, so the rules rest for half a second, about 30 frames at 60 frames per second.
    // OnSkillFinishedBack ends the pause early.
    waitTime = kIdlePause;
    curWaitTime = 0;
    iswait = true;
}

// Only the first active skill in the list is considered. The automatic call from Update passes
// false and stays silent; with playAudio set, a release and a refused interrupt each have their
// own sound, while the earlier checks fail without one.
bool SkillReleaser::ReleaseActiveSkill(bool playAudio) {
    RW_PATCH(SkillReleaser, ReleaseActiveSkill, playAudio);
    if (!character || !character->IntoFighter() || character->GetSilenceActiveState() ||
        ActiveSkillList.empty())
        return false;
    Skill* s = ActiveSkillList.front();
    if (!s->CanUseSkill()) return false;
    if (!InterruptCurReleaseSkill()) {
        if (playAudio) Sound(kSoundBlocked);
        return false;
    }
    curRealseSkillId = s->skillId;
    isRealseSkilling = true;
    s->UseSkill(TakeImmediateRelease(s, false));
    if (playAudio) Sound(kSoundReleased);
    return true;
}

bool SkillReleaser::ReleaseTeamSkill(bool playAudio) {
    RW_PATCH(SkillReleaser, ReleaseTeamSkill, playAudio);
    if (!character || !character->IsTeamSkill()) return false;
    // The selection type is changed before the remaining checks, so it stays Disabled even when
    // one of them makes this return false.
    character->SetMCasterSelectType(CasterSelectType::Disabled);
    if (!character->IntoFighter() || character->GetSilenceActiveState() || TeamSkillList.empty())
        return false;
    Skill* s = TeamSkillList.front();
    if (!s->CanUseSkill()) return false;
    curRealseSkillId = s->skillId;
    isRealseSkilling = true;
    s->UseSkill(TakeImmediateRelease(s, true));
    if (playAudio) Sound(kSoundReleased);
    return true;
}

bool SkillReleaser::ReleaseLowHpSkill() {
    RW_PATCH(SkillReleaser, ReleaseLowHpSkill);
    // The parameter is a fraction of the maximum hp: with 0.3 and a maximum of 1000 the skill
    // fires at 300 hp or less. The list is sorted by priority, so the first match wins, and if its
    // release is refused the later skills are not tried in this pass.
    for (Skill* s : HpLowerSkillList)
        if (s->CanUseSkill() && character->Hp() <= Number(s) * character->MaxHp()) return OccupyingRelease(s);
    return false;
}

bool SkillReleaser::ReleaseCloseSkill() {
    RW_PATCH(SkillReleaser, ReleaseCloseSkill);
    // Only the first usable skill is measured. When none of its targets is near enough, the rule
    // gives up for this pass and leaves the later close skills untested.
    const auto first =
        std::find_if(CloseSkillList.begin(), CloseSkillList.end(), [](Skill* s) { return s->CanUseSkill(); });
    if (first == CloseSkillList.end()) return false;
    Skill* s = *first;
    const FindTargetRangeType range = FastFindTargetMgrExtend::ParseFindTargetRangeType(
        s->skillData ? s->skillData->FindTargetRange.get() : nullptr);
    FindTargetMgr::FindRangeTargets(closeTargets, range, character, false, character->InHangUp());
    const float d = Number(s);
    const engine::Vector3 me = character->Position();
    for (ICharacter* t : closeTargets) {
        if (!t) continue;
        const engine::Vector3 p = t->Position();
        const float dx = p.x - me.x, dy = p.y - me.y, dz = p.z - me.z;
        // Squared lengths are compared, which spares the square root. With a distance of 5, a
        // target offset by (3, 0, 4) gives 25 <= 25 and is still in range.
        if (dx * dx + dy * dy + dz * dz <= d * d) return OccupyingRelease(s);
    }
    return false;
}

bool SkillReleaser::ReleaseSequenceSkill() {
    RW_PATCH(SkillReleaser, ReleaseSequenceSkill);
    for (Skill* s : SequenceSkillList) {
        // The parameter is the number of completed normal attacks needed since the last sequence
        // release. With 3, counts of 0 to 2 skip the skill and 3 lets it through.
        if (!s->CanUseSkill() || static_cast<float>(curNomalAttackCount) < Number(s)) continue;
        // The interrupt is tried before the counter is reset, so a refusal keeps the attacks
        // already counted and the skill can go off in a later pass.
        if (!Beside(s) && !InterruptCurReleaseSkill()) return false;
        curNomalAttackCount = 0;
        return OccupyingRelease(s);
    }
    return false;
}

bool SkillReleaser::ReleaseProbabilitySkill() {
    RW_PATCH(SkillReleaser, ReleaseProbabilitySkill);
    for (Skill* s : ProbabilitySkillList) {
        if (!s->CanUseSkill()) continue;
        // Each usable skill rolls for itself and a later one only gets its turn when the earlier
        // ones missed. Two skills at 0.3 fire with a chance of about 0.3 and 0.7 * 0.3 = 0.21 per
        // pass.
        if (engine::Random::Range(0.0f, 1.0f) <= Number(s)) return OccupyingRelease(s);
    }
    return false;
}

bool SkillReleaser::ReleaseKillEnemySkill() {
    RW_PATCH(SkillReleaser, ReleaseKillEnemySkill);
    for (auto& [s, window] : KillEnemySkillDict) {
        if (!s->CanUseSkill()) continue;
        const float kill = character->LastKillEnemyTime();
        // A kill time of -1 means that there is no kill to use. Otherwise the window counts from
        // the kill: a kill at 10.0 with a window of 3 allows the release up to 13.0. The negated
        // form also rejects a window that is not a number.
        if (kill == -1.0f || !(Now() <= kill + window)) continue;
        if (!OccupyingRelease(s)) return false;
        // The kill is used up only after a successful release, so one kill pays for one skill and
        // a refused release leaves the window open.
        character->SetLastKillEnemyTime(-1.0f);
        return true;
    }
    return false;
}

bool SkillReleaser::ReleaseWeatherSkill() {
    RW_PATCH(SkillReleaser, ReleaseWeatherSkill);
    const FightTeam* team = FightTeam::Instance();
    if (!team) return false;
    // The parameter is truncated to a whole number before the comparison, so 2.0 matches weather
    // 2.
    for (Skill* s : WeatherSkillList)
        if (s->CanUseSkill() && static_cast<std::int32_t>(Number(s)) == team->curWeather)
            return OccupyingRelease(s);
    return false;
}

bool SkillReleaser::ReleaseNomalAttackSkill() {
    RW_PATCH(SkillReleaser, ReleaseNomalAttackSkill);
    if (character->GetSilenceNomalAttackState() || NomalAttackSkillList.empty()) return false;
    // The list can shrink between calls, for instance when a replacing passive leaves a single
    // entry, so an index outside it starts again at the front.
    if (curNomalAttackSkillIndex < 0 ||
        static_cast<std::size_t>(curNomalAttackSkillIndex) >= NomalAttackSkillList.size())
        curNomalAttackSkillIndex = 0;
    Skill* s = NomalAttackSkillList[static_cast<std::size_t>(curNomalAttackSkillIndex)];
    // The index moves on before the skill is tested, so an unusable attack costs one pass and does
    // not block the rotation. With three attacks the order is 0, 1, 2, 0.
    curNomalAttackSkillIndex =
        (curNomalAttackSkillIndex + 1) % static_cast<std::int32_t>(NomalAttackSkillList.size());
    if (!s->CanUseSkill()) return false;
    return OccupyingRelease(s);
}

// Runs only when hp has reached 0 or less and picks one of the sacrifice skills at random. The
// unit's death is then requested in OnSkillFinishedBack, when that skill ends.
bool SkillReleaser::ReleaseSacrificeSkill() {
    RW_PATCH(SkillReleaser, ReleaseSacrificeSkill);
    if (!character || character->Hp() > 0 || SacrificeSkillList.empty()) return false;
    // The list size is passed as the upper bound, so i is a valid index only because the integer
    // range leaves that bound out.
    const int i = engine::Random::Range(0, static_cast<int>(SacrificeSkillList.size()));
    return OccupyingRelease(SacrificeSkillList[static_cast<std::size_t>(i)]);
}

// The stored time is the earliest moment of release: an entry due at 12.0 is skipped at 11.9 and
// can be used from 12.0 on, with no upper limit. The value-change tables read their times the
// other way round.
bool SkillReleaser::ReleaseWaiting(Table<float>& waiting, bool isEmpty) {
    if (isEmpty) return false;
    const float now = Now();
    for (auto it = waiting.begin(); it != waiting.end(); ++it) {
        Skill* s = it->first;
        if (now < it->second || !s->CanUseSkill()) continue;
        if (Beside(s)) {
            // The entry goes before the skill is used, because UseSkill may lead to changes in the
            // same table, which would invalidate the iterator. The skill pointer was copied out
            // earlier and stays usable.
            waiting.erase(it);
            curRealseSkillId = s->skillId;
            s->UseSkill(false);
            return true;
        }
        // A refused interrupt returns with the entry still in the table, so the skill goes on
        // waiting.
        if (!InterruptCurReleaseSkill()) return false;
        waiting.erase(it);
        curRealseSkillId = s->skillId;
        isRealseSkilling = true;
        s->UseSkill(false);
        return true;
    }
    return false;
}

bool SkillReleaser::ReleaseActiveTriggerSkill() {
    RW_PATCH_OVERLOAD(SkillReleaser, ReleaseActiveTriggerSkill, 0);
    return ReleaseWaiting(CurWaitTriggerActiveSkillDict, ActiveTriggerSkillDict.empty());
}

bool SkillReleaser::ReleaseeWaitToleranceBuffSkill() {
    RW_PATCH(SkillReleaser, ReleaseeWaitToleranceBuffSkill);
    return ReleaseWaiting(CurWaitToleranceBuffSkillDict, ToleranceBuffDic.empty());
}

// Here the stored time is a deadline: an entry set to 23.0 may be released up to 23.0 and counts
// as expired after that. Both tables are optional and stay absent until a skill of the kind is
// filed or a match has to wait.
bool SkillReleaser::ReleaseWaitingValue(std::optional<Table<ValueObserverSkillMatchRule>>& rules,
                                        std::optional<Table<float>>& waiting) {
    if (!rules || !waiting || rules->empty() || waiting->empty()) return false;
    const float now = Now();
    std::vector<Skill*> expired;
    for (auto& [s, deadline] : *waiting) {
        if (deadline < now) {
            // Expired entries are only noted here, since erasing inside the loop would invalidate
            // it; they are removed together with the released skill.
            expired.push_back(s);
            continue;
        }
        if (!s->CanUseSkill()) continue;
        // s is a reference into the table entry, so the pointer is copied before the release,
        // which may alter the table. The entry is then erased by skill and the loop is left
        // without another step.
        Skill* released = s;
        if (!OccupyingRelease(released)) return false;
        Erase(*waiting, released);
        for (Skill* e : expired)
            Erase(*waiting, e);
        return true;
    }
    return false;
}

bool SkillReleaser::ReleaseValueChangeTriggerSkill() {
    RW_PATCH_OVERLOAD(SkillReleaser, ReleaseValueChangeTriggerSkill, 0);
    return ReleaseWaitingValue(ValueObserverSkillDict, CurWaitValueObserverSkillDict);
}

bool SkillReleaser::ReleaseAttrValueChangeTriggerSkill() {
    RW_PATCH_OVERLOAD(SkillReleaser, ReleaseAttrValueChangeTriggerSkill, 0);
    return ReleaseWaitingValue(AttrValueObserverSkillDict, CurWaitAttrValueObserverSkillDict);
}

bool SkillReleaser::ReleaseSpecValueChangeTriggerSkill() {
    RW_PATCH_OVERLOAD(SkillReleaser, ReleaseSpecValueChangeTriggerSkill, 0);
    return ReleaseWaitingValue(SpecValueObserverSkillDict, CurWaitSpecValueObserverSkillDict);
}

// Releases one given skill without regard to its waiting time. The table lookup rejects a skill
// that is not filed under this trigger.
bool SkillReleaser::ReleaseActiveTriggerSkill(Skill* mTriggerSkill) {
    RW_PATCH_OVERLOAD(SkillReleaser, ReleaseActiveTriggerSkill, 1, mTriggerSkill);
    if (!mTriggerSkill || !Has(ActiveTriggerSkillDict, mTriggerSkill) || !mTriggerSkill->CanUseSkill())
        return false;
    return OccupyingRelease(mTriggerSkill);
}

bool SkillReleaser::ReleaseToleranceBuffSkill(Skill* skill) {
    RW_PATCH(SkillReleaser, ReleaseToleranceBuffSkill, skill);
    if (!skill || !Has(ToleranceBuffDic, skill) || !skill->CanUseSkill()) return false;
    return OccupyingRelease(skill);
}

// The immediate flag reaches UseSkill only for skills that run beside the current one, and only
// the plain value trigger asks for it; the other two kinds pass false.
bool SkillReleaser::ReleaseOneValueTrigger(std::optional<Table<ValueObserverSkillMatchRule>>& rules, Skill* s,
                                           bool immediateForType4) {
    if (!s || !rules || !Has(*rules, s) || !s->CanUseSkill()) return false;
    return OccupyingRelease(s, immediateForType4 && Beside(s));
}

bool SkillReleaser::ReleaseValueChangeTriggerSkill(Skill* mTriggerSkill) {
    RW_PATCH_OVERLOAD(SkillReleaser, ReleaseValueChangeTriggerSkill, 1, mTriggerSkill);
    return ReleaseOneValueTrigger(ValueObserverSkillDict, mTriggerSkill, true);
}

bool SkillReleaser::ReleaseAttrValueChangeTriggerSkill(Skill* mTriggerSkill) {
    RW_PATCH_OVERLOAD(SkillReleaser, ReleaseAttrValueChangeTriggerSkill, 1, mTriggerSkill);
    return ReleaseOneValueTrigger(AttrValueObserverSkillDict, mTriggerSkill, false);
}

bool SkillReleaser::ReleaseSpecValueChangeTriggerSkill(Skill* mTriggerSkill) {
    RW_PATCH_OVERLOAD(SkillReleaser, ReleaseSpecValueChangeTriggerSkill, 1, mTriggerSkill);
    return ReleaseOneValueTrigger(SpecValueObserverSkillDict, mTriggerSkill, false);
}

// Shared path of the three observers. It tests each rule of one table, puts the matches that may
// wait into the waiting table, and releases at most one at-once match when the loop is over.
void SkillReleaser::ObserveValue(std::optional<Table<ValueObserverSkillMatchRule>>& rules,
                                 std::optional<Table<float>>& waiting, std::int32_t key, float curValue,
                                 float maxValue, std::int32_t status, bool /*attr*/) {
    if (!rules) return;
    Skill* immediate = nullptr;
    const float now = Now();
    // A copy: the release below may change the tables.
    const auto table = *rules;
    for (const auto& [s, rule] : table) {
        bool atOnce = false;
        if (!rule.IsMatch(key, curValue, maxValue, status, atOnce)) continue;
        // Only the first at-once match is released directly. A further one drops through to the
        // waiting table and gets its chance in a later Update.
        if (atOnce && !immediate) {
            immediate = s;
            continue;
        }
        if (!waiting) waiting.emplace();
        // The rule's waiting time becomes a deadline: a match at 20.0 with 3 seconds can be
        // released until 23.0, and a new match moves the deadline on.
        PutDue(*waiting, s, now + rule.waitTime);
    }
    if (!immediate) return;
    // The kind is recognised by the address of the table, so callers must pass the member itself;
    // a copy would end up in the last branch.
    if (&rules == &ValueObserverSkillDict)
        ReleaseValueChangeTriggerSkill(immediate);
    else if (&rules == &AttrValueObserverSkillDict)
        ReleaseAttrValueChangeTriggerSkill(immediate);
    else
        ReleaseSpecValueChangeTriggerSkill(immediate);
}

void SkillReleaser::CharacterAttrChangeObserver(std::int32_t key, float curValue, float maxValue,
                                                std::int32_t status) {
    RW_PATCH(SkillReleaser, CharacterAttrChangeObserver, key, curValue, maxValue, status);
    ObserveValue(AttrValueObserverSkillDict, CurWaitAttrValueObserverSkillDict, key, curValue, maxValue,
                 status, true);
}

void SkillReleaser::CharacterValueChangeObserver(std::int32_t key, float curValue, float maxValue,
                                                 std::int32_t status) {
    RW_PATCH(SkillReleaser, CharacterValueChangeObserver, key, curValue, maxValue, status);
    ObserveValue(ValueObserverSkillDict, CurWaitValueObserverSkillDict, key, curValue, maxValue, status,
                 false);
}

void SkillReleaser::CharacterSpecValueChangeObserver(std::int32_t key, float curValue, float maxValue,
                                                     std::int32_t status) {
    RW_PATCH(SkillReleaser, CharacterSpecValueChangeObserver, key, curValue, maxValue, status);
    ObserveValue(SpecValueObserverSkillDict, CurWaitSpecValueObserverSkillDict, key, curValue, maxValue,
                 status, false);
}

// Uses the matching skills directly, without interrupting anything or marking the releaser as
// occupied, so several can go off in the same call.
bool SkillReleaser::ReleaseStartFightSkill() {
    RW_PATCH(SkillReleaser, ReleaseStartFightSkill);
    // The loop runs over a copy, so a skill that changes the list while it is being used cannot
    // invalidate the iteration.
    const Skills list = StartFightSkillList;
    for (Skill* s : list)
        if (s->CanUseSkill() && s->AttackType() == kStartFightAttackType) s->UseSkill(false);
    return true;
}

bool SkillReleaser::ReleaseAttributeSkill() {
    RW_PATCH(SkillReleaser, ReleaseAttributeSkill);
    if (!character || character->Hp() < 0 || AttributeSkillList.empty()) return false;
    const Skills list = AttributeSkillList;
    for (Skill* s : list)
        if (Beside(s)) s->UseSkill(false);
    return true;
}

// Skills that run beside others are all used at once, but only one occupying skill can be
// released, so the first usable one is remembered and started after the loop.
bool SkillReleaser::ReleaseOpenShowSkill() {
    RW_PATCH(SkillReleaser, ReleaseOpenShowSkill);
    if (OpenShowSkillList.empty()) return false;
    Skill* first = nullptr;
    const Skills list = OpenShowSkillList;
    for (Skill* s : list) {
        if (!s->CanUseSkill()) continue;
        if (Beside(s))
            s->UseSkill(true);
        else if (!first)
            first = s;
    }
    // Asked again, because the skills used in the loop may have changed whether this one can still
    // be used.
    if (first && first->CanUseSkill() && InterruptCurReleaseSkill()) {
        curRealseSkillId = first->skillId;
        isRealseSkilling = true;
        first->UseSkill(false);
    }
    return true;
}

// End point of the finish callback given to each skill. It frees the occupied slot, starts the
// cooldown and then does the follow-up work for the skill's type. An id that is not in the object
// table only ends the pause and the forced crit.
void SkillReleaser::OnSkillFinishedBack(std::int32_t skillId, bool isComplete,
                                        const engine::AnimationEvent* evt) {
    RW_PATCH(SkillReleaser, OnSkillFinishedBack, skillId, isComplete, evt);
    Skill* s = StoredSkill(skillId);
    if (character) character->SetIsForceOneCrit(false);
    // Dropping the pause lets the next Update try the rules at once instead of waiting out the
    // rest of the half second.
    iswait = false;
    waitTime = 0;
    if (!s) return;
    const SkillTypeEnum kind = s->GetSkillType();
    // A skill that ran beside another never took the slot, so its end must not release the slot of
    // the skill still running.
    if (!Beside(s)) {
        isRealseSkilling = false;
        curRealseSkillId = -1;
    }
    s->UpdateCoolTimeAfterAnimatorEnd(evt);
    if (!character) return;
    const bool passive = kind == SkillTypeEnum::PassiveSkill || kind == SkillTypeEnum::ProfessionalKill;
    // Interrupted normal attacks do not count towards the sequence skills.
    if (isComplete && kind == SkillTypeEnum::NomalAttack) ++curNomalAttackCount;
    if (kind == SkillTypeEnum::ActiveSkills) {
        character->OnRemoveChacheProJectile(false);
        if (!character->IsTeamSkill() && (isComplete || TeamSkillFactory::NotesFailedActiveSkill(*character)))
            TeamSkillFactory::NoteActiveSkill(*character, skillCaster);
        // A cancelled cast may leave chanting and failure state behind, so it is cleaned up here;
        // a completed cast skips this.
        if (!isComplete) {
            ChantingCleanUp(s);
            FailCleanUp(s);
        }
    }
    if (passive) {
        const PassiveParams* p = Params(s);
        // The unit dies once its sacrifice skill has ended, whether that skill was completed or
        // cut short.
        if (p && p->cell.type == PassiveTypeEnum::Sacrifice) character->GotoDie(true, true);
    }
    if (kind == SkillTypeEnum::TeamSKill) {
        character->OnRemoveChacheProJectile(false);
        if (character->IsTeamSkill()) TeamSkillFactory::ReturnAvatar(*character, skillId);
        if (!isComplete) ChantingCleanUp(s);
    }
    if (CharacterUtility::CharacterIsNull(character))
        TriggerSkillNotifyManager::Instance().NotifyReleaseSkill(
            character->CharacterType(), character->GetCharacterKind(), static_cast<std::int32_t>(kind),
            skillId, skillCaster, SkillPhase::Finish);
}
