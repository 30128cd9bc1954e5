/*
 * Arms and runs two reactions: firing back when a unit is hit, and firing buffs at a recorded
 * point on a death. The Parse types turn the text columns of a buff row into typed values, and
 * OnApplyBuff hands those to the BuffManager of each chosen unit. The manager fills a CounterCtor
 * or DieTriggerCtor through Init, and a later UseTrigger call on that record spawns the buffs or
 * bullets. All deadlines are absolute times on the clock of Now().
 */
#include "battle/buffs/buff_counter.h"

#include <string>
#include <utility>

#include "battle/buffs/buff_factory.h"
#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buffs_detail.h"
#include "battle/targeting/character_utility.h"
#include "battle/units/i_character.h"
#include "config/data_manager.h"
#include "config/generated/records/buff.h"
#include "config/records/battle/skill_enums.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"
#include "util/p.h"
#include "util/splite_extend.h"

namespace {

constexpr std::size_t kSkillTypeCount = 8;

// Order and repeats in the text survive, so an id written twice is fired twice.
std::vector<std::int32_t> IdList(const std::string& text) {
    std::vector<std::int32_t> ids;
    for (std::string_view part : SpliteExtend::SpliteVerticalLine(text))
        ids.push_back(Rw::Tool::ParseInt32(part));
    return ids;
}

using buffs_detail::Now;

}  // namespace

// ---- parse records

void Counter::Parse::Init(const ::buff& row) {
    SkillTypes.assign(kSkillTypeCount, false);
    for (std::string_view part : SpliteExtend::SpliteVerticalLine(row.Attr1)) {
        const std::int32_t type = Rw::Tool::ParseInt32(part);
        // Zero stands for every type and ends the reading: a list of 3, 0, 5 sets all eight flags,
        // while 3, 5 sets only those two.
        if (type == 0) {
            SkillTypes.assign(kSkillTypeCount, true);
            break;
        }
        // A value outside the skill types marks nothing.
        if (type > 0 && static_cast<std::size_t>(type) < kSkillTypeCount)
            SkillTypes[static_cast<std::size_t>(type)] = true;
    }
    BuffIds = IdList(row.Attr2);
    ProjectileIds = IdList(row.Attr3);
    UpperLimit = Rw::Tool::ParseInt32(row.Attr4);
    IntervalTime = Rw::Tool::ParseSingle(row.Attr5);
}

void DieTrigger::Parse::Init(const ::buff& row) {
    BuffIds = IdList(row.Attr1);
    // A positive number picks the armed unit's own position as the firing point; zero or less
    // picks the owner's.
    UseCurCharOrTarget = Rw::Tool::ParseInt32(row.Attr2) > 0;
}

// ---- CounterCtor

void CounterCtor::Init(std::int32_t skillId, std::int32_t buffId, float buffRecoverTime,
                       std::vector<std::int32_t> buffIds, std::vector<std::int32_t> projectileIds,
                       std::vector<bool> skillTypes, std::int32_t upperLimit, float intervalTime) {
    // The hook is handed the vectors too, so it has to stand before the moves below.
    RW_PATCH(CounterCtor, Init, skillId, buffId, buffRecoverTime, buffIds, projectileIds, skillTypes,
             upperLimit, intervalTime);
    mSkillId = skillId;
    mBuffId = buffId;
    mUseBuffIds = std::move(buffIds);
    mUseProjectiles = std::move(projectileIds);
    mOperantSkillTypes = std::move(skillTypes);
    mUpperLimit = upperLimit;
    mIntervalTime = intervalTime;
    // The firings so far are kept: a counter applied again may fire at once, up to its limit.
    mBuffRecoverTime = Now() + buffRecoverTime;
    // Zero marks a record that has not fired since this Init, so IsCanUser asks for no interval.
    mNextUserTime = 0.0f;
}

// Neither the interval nor the limit is tested here; a caller that wants them kept asks IsCanUser
// first. curCharacter is the one that fires, character the one fired at.
void CounterCtor::UseTrigger(std::int32_t skillType, ICharacter& curCharacter, ICharacter& character) {
    RW_PATCH(CounterCtor, UseTrigger, skillType, curCharacter, character);
    if (curCharacter.IsNull() || curCharacter.BDead()) return;
    if (skillType < 0 || static_cast<std::size_t>(skillType) >= mOperantSkillTypes.size() ||
        !mOperantSkillTypes[static_cast<std::size_t>(skillType)])
        return;
    // A buff applied below can lead back to this record before the first call has returned. The
    // nested call is dropped, and the message appears once per record because Init does not clear
    // m_reportedLoop.
    if (m_firing) {
        if (!m_reportedLoop) {
            m_reportedLoop = true;
            P::LogError("Counter " + std::to_string(mBuffId) +
                        ": fired again while it is firing (counters answering each other); skipped");
        }
        return;
    }
    m_firing = true;
    // The destructor clears the flag on every way out, an exception included; otherwise the record
    // would refuse all later firings.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_firing};
    // Time and count are booked before anything is spawned, so a check made during the effects
    // already sees this firing.
    ResetIntervalTime();
    UserNumAdd();
    TriggerBuff(curCharacter, character);
    TriggerProjectile(curCharacter, character);
}

void CounterCtor::TriggerBuff(ICharacter& curCharacter, ICharacter& character) {
    RW_PATCH(CounterCtor, TriggerBuff, curCharacter, character);
    ResetIntervalTime();
    if (mUseBuffIds.empty()) return;
    const ::skill* row = DataManager::Instance().GetSkillById(mSkillId);
    // A missing skill row stops only the buffs; UseTrigger still goes on to the projectiles, which
    // need just the id.
    if (!row) return;
    for (std::int32_t id : mUseBuffIds) {
        std::shared_ptr<Buff> buff = BuffFactory::SpawnBuffByCharacter(row, id, &curCharacter);
        if (!buff) continue;
        // The target has to be set before ApplyBuff, which puts the buff to work.
        buff->SetSingleTarget(&character);
        buff->ApplyBuff(mSkillId, true);
    }
}

void CounterCtor::TriggerProjectile(ICharacter& curCharacter, ICharacter& targetCharacter) {
    RW_PATCH(CounterCtor, TriggerProjectile, curCharacter, targetCharacter);
    for (std::int32_t id : mUseProjectiles)
        curCharacter.SpawnBullet(mSkillId, id, &targetCharacter);
}

void CounterCtor::ResetIntervalTime() {
    RW_PATCH(CounterCtor, ResetIntervalTime);
    // This is the time of the latest firing, not of the next one; IsCanUser measures the interval
    // from it.
    mNextUserTime = Now();
}

void CounterCtor::UserNumAdd() {
    RW_PATCH(CounterCtor, UserNumAdd);
    ++mUseNum;
}

bool CounterCtor::IsFinished() const {
    RW_PATCH(CounterCtor, IsFinished);
    // The end time itself counts as finished: armed at 100 for 5 seconds, the record is over at
    // 105.
    return Now() >= mBuffRecoverTime || !IsCanUserByLimit();
}

bool CounterCtor::IsCanUser() {
    RW_PATCH(CounterCtor, IsCanUser);
    if (mNextUserTime <= 0.0f) return true;
    // With an interval of 2 and a firing at 100, 101.9 is refused and 102 passes if the limit
    // allows it.
    return Now() - mNextUserTime >= mIntervalTime && IsCanUserByLimit();
}

bool CounterCtor::IsCanUserByLimit() const {
    RW_PATCH(CounterCtor, IsCanUserByLimit);
    // A negative limit means no limit. A limit of 3 passes while mUseNum is 0, 1 or 2, counted
    // across repeated Init calls.
    return mUpperLimit < 0 || mUseNum < mUpperLimit;
}

// ---- DieTriggerCtor

void DieTriggerCtor::Init(std::int32_t skillId, std::int32_t buffId, float buffRecoverTime,
                          float skillHitDamagePer, std::vector<std::int32_t> buffIds, ICharacter* caster,
                          engine::Vector3 pos) {
    RW_PATCH(DieTriggerCtor, Init, skillId, buffId, buffRecoverTime, skillHitDamagePer, buffIds, caster, pos);
    mSkillId = skillId;
    mBuffId = buffId;
    mSkillHitDamagePer = skillHitDamagePer;
    mUseBuffIds = std::move(buffIds);
    // Only a live reference is kept, since the caster may be gone by the time the charge fires.
    mCasterCharacter = LiveRef<ICharacter>(caster);
    mUseBuffPos = pos;
    mBuffRecoverTime = Now() + buffRecoverTime;
}

void DieTriggerCtor::UseTrigger() {
    RW_PATCH(DieTriggerCtor, UseTrigger);
    if (IsFinished()) return;
    TriggerBuff();
    ClearMemory();
}

void DieTriggerCtor::TriggerBuff() {
    RW_PATCH(DieTriggerCtor, TriggerBuff);
    ICharacter* caster = mCasterCharacter.Get();
    if (mUseBuffIds.empty() || !CharacterUtility::CharacterIsNull(caster) || caster->BDead()) return;
    const ::skill* row = DataManager::Instance().GetSkillById(mSkillId);
    if (!row) return;
    for (std::int32_t id : mUseBuffIds) {
        std::shared_ptr<Buff> buff =
            BuffFactory::SpawnBuffBySpecificPosition(row, id, mSkillHitDamagePer, caster, mUseBuffPos);
        if (buff) buff->ApplyBuff(mSkillId, true);
    }
}

// ---- effect classes

void Counter::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Counter, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    if (!parse || IsInert()) return;
    // No task log, no tenacity, no tolerance notice.
    const Units targets = buffTargets();
    for (ICharacter* unit : targets) {
        // The roll is made per unit, and true skips that unit, so one target can be passed over
        // while the next is armed.
        if (!unit || GetRandom()) continue;
        if (BuffManager* manager = unit->MBuffManager())
            manager->Counter(skillId, GetBuffId(), mEffectId(), buffRecoverTime(), parse->BuffIds,
                             parse->ProjectileIds, parse->SkillTypes, parse->UpperLimit, parse->IntervalTime);
    }
}

void DieTrigger::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(DieTrigger, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    if (!parse || IsInert()) return;
    ICharacter* owner = GetOwnerCharacter();
    const Units targets = buffTargets();
    for (ICharacter* unit : targets) {
        if (!unit || GetRandom()) continue;
        BuffManager* manager = unit->MBuffManager();
        if (!manager) continue;
        // The point is fixed now and does not follow later movement. Without an owner it falls
        // back to the zero vector.
        const engine::Vector3 point =
            parse->UseCurCharOrTarget ? unit->Position() : (owner ? owner->Position() : engine::Vector3{});
        manager->DieTrigger(GetBuffId(), skillId, mEffectId(), buffRecoverTime(), skillHitDamagePer(),
                            parse->BuffIds, owner, point);
    }
}

void RegisterCounterBuffs() {
    BuffClassRegistry::Register<Counter>("Counter");
    BuffClassRegistry::Register<DieTrigger>("DieTrigger");
}
