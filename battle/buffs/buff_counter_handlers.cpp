// The armed reactions of BuffManager (one record per buff id) and the morale buff's end step.
// Death charges of different buff ids each keep their own undo and time-out, so one ending never
// takes another's effect, id or record with it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/buffs/buff_counter.h"
#include "battle/buffs/buff_manager.h"
#include "battle/skills/skill_releaser.h"
#include "battle/targeting/character_utility.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/coroutine.h"

namespace {
constexpr const char* kDieTriggerKey = "DieTriggerRecoverSpc";
}  // namespace

// ---- morale

void BuffManager::MoraleBuff(std::int32_t buffId, const MoraleInfo& info) {
    RW_PATCH(BuffManager, MoraleBuff, buffId, info);
    StopCoroutine(std::string("IEMoraleBuff"));
    const engine::CoroutineHandle handle = StartCoroutine(std::string("IEMoraleBuff"), IEMoraleBuff(info));
    TriggerBuff(BuffWait::Routine(handle), buffId, BuffTypeEnum::Morale);
}

engine::Coroutine BuffManager::IEMoraleBuff(MoraleInfo info) {
    auto wait = engine::WaitForSeconds(info.time());
    co_await wait;
    if (ICharacter* unit = info.character())
        if (::SkillReleaser* releaser = unit->SkillReleaser())
            releaser->StartMoraleAdd(info.enMorale(), info.value());
}

// ---- counters

void BuffManager::Counter(std::int32_t skillId, std::int32_t buffId, std::int32_t effectId,
                          float buffRecoverTime, std::vector<std::int32_t> buffIds,
                          std::vector<std::int32_t> projectileIds, std::vector<bool> skillTypes,
                          std::int32_t upperLimit, float intervalTime) {
    RW_PATCH(BuffManager, Counter, skillId, buffId, effectId, buffRecoverTime, buffIds, projectileIds,
             skillTypes, upperLimit, intervalTime);
    if (IsWall()) return;
    auto it = mCounterBuffDic.find(buffId);
    if (it == mCounterBuffDic.end())
        it = mCounterBuffDic.emplace(buffId, std::make_shared<CounterCtor>()).first;
    it->second->Init(skillId, buffId, buffRecoverTime, std::move(buffIds), std::move(projectileIds),
                     std::move(skillTypes), upperLimit, intervalTime);
    CreatEffect(effectId);
}

// ---- death charges

void BuffManager::DieTrigger(std::int32_t buffId, std::int32_t skillId, std::int32_t effectId,
                             float buffRecoverTime, float skillHitDamagePer,
                             std::vector<std::int32_t> buffIds, ICharacter* obj, engine::Vector3 vec) {
    RW_PATCH(BuffManager, DieTrigger, buffId, skillId, effectId, buffRecoverTime, skillHitDamagePer, buffIds,
             obj, vec);
    // The wall test only. Keyed by buff id: a death charge of another id keeps its own undo and
    // time-out, so neither ending takes the other's effect, id or record.
    TimedHandler h{BuffTypeEnum::DieTrigger, kDieTriggerKey, buffRecoverTime, 0, buffId, false};
    h.perBuffId = true;
    h.refuseImmune = false;
    h.refuseAssigned = false;
    h.refuseNoTime = false;
    h.apply = [=, this, ids = std::move(buffIds)]() mutable {
        if (!mBuffListById.contains(buffId)) mBuffListById[buffId] = true;
        auto it = mDieTriggerBuffDic.find(buffId);
        if (it == mDieTriggerBuffDic.end())
            it = mDieTriggerBuffDic.emplace(buffId, std::make_shared<DieTriggerCtor>()).first;
        it->second->Init(skillId, buffId, buffRecoverTime, skillHitDamagePer, std::move(ids), obj, vec);
        CreatEffect(effectId);
    };
    h.undo = [this, buffId, effectId] { DieTriggerRecoverSpc(buffId, effectId); };
    RunTimedHandler(std::move(h));
}

void BuffManager::DieTriggerRecoverSpc(std::int32_t buffId, std::int32_t effectId) {
    RW_PATCH(BuffManager, DieTriggerRecoverSpc, buffId, effectId);
    curBuffRecover.erase(BuffHandlerKeys::PerBuffId(kDieTriggerKey, buffId));
    // The kind stays while a death charge of another id is armed.
    const std::string others = std::string(kDieTriggerKey) + "#";
    bool armed = false;
    for (const auto& [key, action] : curBuffRecover)
        armed = armed || key.starts_with(others);
    if (!armed) mBuffList.erase(BuffTypeEnum::DieTrigger);
    mBuffListById.erase(buffId);
    mDieTriggerBuffDic.erase(buffId);
    DestroyEffect(effectId);
}
