// The cleansing handlers of BuffManager (attribute changes by gain or harm, damage over time,
// hit-point changes, then the listed kinds' undos; once or repeated for a time) and the delayed
// half of the staged execution (start buffs, the shrink, then end buffs or the death cleanse).
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buffs_detail.h"
#include "battle/units/i_character.h"
#include "battle/units/i_replay_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/shortcuts.h"

namespace {

// The undo key names the running cleanse in curBuffRecover, and the routine name is the same word
// without "Spc". CleanBuff stops the old routine by that name, so the two strings must change
// together; the wait pair below follows the same rule.
constexpr const char* kCleanKey = "CleanBuffRecoverSpc";
constexpr const char* kCleanRoutine = "CleanBuffRecover";
constexpr const char* kWaitKey = "WaitExecuteRecoverSpc";
constexpr const char* kWaitRoutine = "WaitExecuteRecover";

using buffs_detail::AfterSeconds;
using buffs_detail::Alive;

// The model (the first child) of the unit's object tweened to `scale`; its end scale goes to the
// replay record.
void TweenModel(ICharacter* unit, engine::Vector3 scale, float seconds) {
    engine::Transform* node = unit ? unit->Transform() : nullptr;
    if (!node || node->ChildCount() < 1) return;
    engine::Transform* model = node->GetChild(0);
    // The tween completes seconds later, when the unit may be gone, so the callback keeps this
    // reference and tests it before it reports the end scale.
    engine::Ref<engine::GameObject> go(model->GetGameObject());
    engine::DOScale(model, scale, seconds)->OnComplete(engine::Unowned([go] {
        if (go) BattleLinks::Replay().UpdateScale(go.Get(), true);
    }));
}

}  // namespace

// ---- cleansing

void BuffManager::CleanBuffImmdiately(const std::vector<BuffTypeEnum>& cleanBuffRule,
                                      std::int32_t cleanBuffNum, bool isGain) {
    RW_PATCH(BuffManager, CleanBuffImmdiately, cleanBuffRule, cleanBuffNum, isGain);
    mNeedCleanBuff.clear();
    bool dots = false, attrs = false, hps = false;
    // mNeedCleanBuff holds the undo key of each kind and turns away a kind listed twice; order
    // keeps the sequence of the rule list, which decides what is undone first when the budget is
    // short.
    std::vector<BuffTypeEnum> order;
    // Three kinds stand for whole record tables and only raise a flag. Any other kind is looked up
    // in mBuffList for its undo key, and one the unit does not hold is dropped at no cost to the
    // budget.
    for (BuffTypeEnum type : cleanBuffRule) {
        if (type == BuffTypeEnum::OngoingDamage) {
            dots = true;
        } else if (type == BuffTypeEnum::ChgAttribs) {
            attrs = true;
        } else if (type == BuffTypeEnum::Cure) {
            hps = true;
        } else if (auto it = mBuffList.find(type); it != mBuffList.end() && !mNeedCleanBuff.contains(type)) {
            mNeedCleanBuff[type] = it->second;
            order.push_back(type);
        }
    }
    // One budget runs through the stages in a fixed order, whatever the order of the rule list.
    // With cleanBuffNum 3, two attribute changes cleared leave 1, one damage record cleared leaves
    // 0, and the method returns before it reaches hit points or undos.
    std::int32_t budget = cleanBuffNum;
    // A record already cleared passes unseen (its end comes with the next update).
    auto clearByGain = [&](auto& table) {
        std::int32_t count = 0;
        for (auto& [id, record] : table) {
            if (record->IsFinished()) continue;
            if (record->IsGainBuff() == isGain) {
                // Nothing is erased from the table here, so the range loop stays valid. Records
                // whose gain sign differs from isGain are passed without being counted.
                record->ClearMemory();
                ++count;
            }
            if (count >= budget) break;
        }
        budget -= count;
    };
    if (attrs && !mAttrChangeBuffDict.empty()) clearByGain(mAttrChangeBuffDict);
    if (budget < 1) return;
    if (dots && !mOngoingDamageBuffDict.empty()) {
        std::int32_t count = 0;
        // Ongoing damage is not sorted by isGain: an unfinished record is cleared and counted
        // whichever way the flag points.
        for (auto& [id, record] : mOngoingDamageBuffDict) {
            if (record->IsFinished()) continue;
            record->ClearMemory();
            if (++count >= budget) break;
        }
        budget -= count;
        if (budget < 1) return;
    }
    if (hps && !mChangeHpBuffTypeDict.empty()) {
        clearByGain(mChangeHpBuffTypeDict);
        if (budget < 1) return;
    }
    std::int32_t count = 0;
    for (BuffTypeEnum type : order) {
        // A copy, because the undo erases entries from mBuffList and a cleansing started from
        // within it would clear mNeedCleanBuff.
        const std::string key = mNeedCleanBuff[type];
        // A kind can be listed as held while its undo is already gone, for instance through an
        // undo run earlier in this loop; it uses up no budget.
        if (!curBuffRecover.contains(key)) continue;
        RunUndo(key);
        if (++count >= budget) break;
    }
}

// Repeats the cleansing at nominal steps and then calls finish. With a time of 3 and an interval
// of 1 it cleans at 0, 1 and 2 and finishes after the third wait; a time of 2.5 gives the same
// three passes. The rule list is taken by value because the coroutine outlives the call that
// started it.
engine::Coroutine BuffManager::CleanBuffRecover(float buffRecoverTime, float intervalTime,
                                                std::vector<BuffTypeEnum> cleanBuffRule,
                                                std::int32_t cleanBuffNum, bool isGain,
                                                std::function<void()> finish) {
    if (intervalTime > 0.0f) {
        for (float elapsed = 0.0f; elapsed < buffRecoverTime; elapsed += intervalTime) {
            CleanBuffImmdiately(cleanBuffRule, cleanBuffNum, isGain);
            co_await engine::WaitForSeconds(intervalTime);
        }
    } else {
        // No interval: the handler's cleansing was the one; the undo comes at the time.
        co_await engine::WaitForSeconds(buffRecoverTime);
    }
    finish();
}

void BuffManager::CleanBuff(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                            std::vector<BuffTypeEnum> cleanBuffRule, bool isGain, std::int32_t cleanBuffNum,
                            float intervalTime) {
    RW_PATCH(BuffManager, CleanBuff, buffId, buffRecoverTime, effectId, cleanBuffRule, isGain, cleanBuffNum,
             intervalTime);
    if (IsWall()) return;
    // The old repetition ends before anything else happens, so it cannot clean with its earlier
    // rule list beside the new one.
    StopCoroutine(std::string(kCleanRoutine));
    CreatEffect(effectId);
    CleanBuffImmdiately(cleanBuffRule, cleanBuffNum, isGain);
    if (buffRecoverTime <= 0.0f) {
        // A one-off cleanse: its effect goes with it.
        DestroyEffect(effectId);
        return;
    }
    // The effect is already up and the first cleansing done, so the handler only has to keep time:
    // it creates no effect of its own and does not refuse an immune unit.
    TimedHandler h = NamedHandler(BuffTypeEnum::CleanBuff, kCleanKey, buffRecoverTime, buffId, false);
    h.refuseImmune = false;
    h.createEffect = false;
    // The rule list is moved only here, after the direct cleansing above has read it. Each start
    // of the routine gets its own copy.
    h.routine = [this, intervalTime, rule = std::move(cleanBuffRule), cleanBuffNum, isGain](
                    float duration, std::function<void()> finish) {
        return CleanBuffRecover(duration, intervalTime, rule, cleanBuffNum, isGain, std::move(finish));
    };
    h.undo = [this, effectId] { CleanBuffRecoverSpc(effectId); };
    RunTimedHandler(std::move(h));
}

void BuffManager::CleanBuffRecoverSpc(std::int32_t effectId) {
    RW_PATCH(BuffManager, CleanBuffRecoverSpc, effectId);
    curBuffRecover.erase(kCleanKey);
    mBuffList.erase(BuffTypeEnum::CleanBuff);
    DestroyEffect(effectId);
}

// ---- delayed execution

void BuffManager::WaitExecute(std::int32_t skillid, std::int32_t buffId, float buffRecoverTime,
                              std::int32_t effectId, std::vector<std::int32_t> endBuffs,
                              std::vector<std::int32_t> startBuffs, bool isShowHpPlane,
                              std::vector<BuffTypeEnum> dieBuffs, StageScaleData _scaleParas) {
    RW_PATCH(BuffManager, WaitExecute, skillid, buffId, buffRecoverTime, effectId, endBuffs, startBuffs,
             isShowHpPlane, dieBuffs, _scaleParas);
    if (IsWall() || !mCharacter) return;
    CreatEffect(effectId);
    if (buffRecoverTime <= 0.0f) return;
    // A wait still pending is replaced: its recorded end is dropped without being run.
    curBuffRecover.erase(kWaitKey);
    if (!mBuffList.contains(BuffTypeEnum::StageExecution)) mBuffList[BuffTypeEnum::StageExecution] = kWaitKey;
    if (const ICharacter::Units* held = mCharacter->OnGetChacheByPigsys(buffId); held && !held->empty()) {
        // Copied, so that the loops below do not depend on the cached list while start buffs are
        // being created. With no cached targets the start stage is skipped, but the end is still
        // scheduled.
        const ICharacter::Units targets = *held;
        TryCreateBuffByGivenTargets(mCharacter, skillid, targets, startBuffs);
        if (_scaleParas.isScale && _scaleParas.start > 0.0f)
            for (ICharacter* unit : targets)
                if (unit && !unit->IsNull() && unit->GameObject())
                    TweenModel(unit, engine::Vector3{0.05f, 0.05f, 0.05f}, _scaleParas.start);
    }
    // The end runs once, whoever comes first: the routine, RecoverAllBuff or a cleansing.
    auto done = std::make_shared<bool>(false);
    // The action captures a raw this and is stored in two places. The weak token lets a copy that
    // runs after the manager has gone return before it touches a member.
    std::weak_ptr<bool> alive = m_alive;
    UndoAction end = [=, this, ends = std::move(endBuffs), dies = std::move(dieBuffs)] {
        const std::shared_ptr<bool> live = alive.lock();
        // The flag is shared by the copies and set before the end runs, so a cleansing set off by
        // the end cannot enter it again.
        if (*done || !live || !*live) return;
        *done = true;
        WaitExecuteRecoverSpc(effectId, buffId, _scaleParas, ends, dies, skillid, isShowHpPlane);
    };
    curBuffRecover[kWaitKey] = end;
    // The previous routine has a done flag of its own, still unset; left running, it would close
    // the new stage early with the old arguments.
    StopCoroutine(std::string(kWaitRoutine));
    const engine::CoroutineHandle handle =
        StartCoroutine(std::string(kWaitRoutine), AfterSeconds(buffRecoverTime, end));
    TriggerBuff(BuffWait::Routine(handle), buffId, BuffTypeEnum::WaitExecute);
}

void BuffManager::WaitExecuteRecoverSpc(std::int32_t effectId, std::int32_t buffId,
                                        StageScaleData _scaleParas, const std::vector<std::int32_t>& endBuffs,
                                        const std::vector<BuffTypeEnum>& dieBuffs, std::int32_t skillid,
                                        bool IsHidePanl) {
    RW_PATCH(BuffManager, WaitExecuteRecoverSpc, effectId, buffId, _scaleParas, endBuffs, dieBuffs, skillid,
             IsHidePanl);
    curBuffRecover.erase(kWaitKey);
    mBuffList.erase(BuffTypeEnum::StageExecution);
    DestroyEffect(effectId);
    if (!mCharacter) return;
    ICharacter* owner = mCharacter;
    if (const ICharacter::Units* held = owner->OnGetChacheByPigsys(buffId); held && !held->empty()) {
        const ICharacter::Units targets = *held;
        // Each target returns to the scale kept by its own manager, over end seconds; an end of 0
        // leaves the model as it is.
        if (_scaleParas.isScale && _scaleParas.end > 0.0f)
            for (ICharacter* unit : targets)
                if (Alive(unit) && unit->GameObject())
                    if (BuffManager* m = unit->MBuffManager())
                        TweenModel(unit, m->oldChildModeScale, _scaleParas.end);
        if (owner->IsNull() || owner->BDead()) {
            // The owner is gone, so no end buffs follow. A time of 0 makes this a one-off cleanse
            // of gains, and the budget is the number of listed kinds: three kinds allow three
            // removals.
            for (ICharacter* unit : targets)
                if (BuffManager* m = unit ? unit->MBuffManager() : nullptr)
                    m->CleanBuff(buffId, 0.0f, 0, dieBuffs, true, static_cast<std::int32_t>(dieBuffs.size()),
                                 0.0f);
        } else {
            TryCreateBuffByGivenTargets(owner, skillid, targets, endBuffs);
            // This is the isShowHpPlane that WaitExecute was given, under another name: true
            // brings the hit-point panels up.
            if (IsHidePanl)
                for (ICharacter* unit : targets)
                    if (unit && !unit->IsNull()) unit->ShowHpPanel();
        }
    }
    // Last, since both stages read their targets from this cache; it is also dropped when the list
    // was empty.
    owner->OnRemoveChacheByPigsys(buffId);
}
