/*
 * Turns nested skill notifications into a flat sequence. The outermost NotifyReleaseSkill call
 * delivers its own notification and then drains mWaiting, while calls made from inside a delivery
 * only add to that queue and return. mDelivering marks the drain and also switches on the
 * bookkeeping of FirstReleaseInChain, whose list lasts for one drain.
 */
#include "battle/skills/trigger_skill_notify_manager.h"

#include <algorithm>

#include "battle/skills/skill_releaser.h"
#include "foundation/patch/patch_hook.h"

TriggerSkillNotifyManager& TriggerSkillNotifyManager::Instance() {
    static TriggerSkillNotifyManager instance;
    return instance;
}

void TriggerSkillNotifyManager::RegisterTriggerSkillInfoNotify(SkillReleaser* mSkillRelease) {
    RW_PATCH(TriggerSkillNotifyManager, RegisterTriggerSkillInfoNotify, mSkillRelease);
    if (!mSkillRelease) return;
    // A releaser listed twice would be told of each notification twice.
    if (std::find(_registerSkillReleaser.begin(), _registerSkillReleaser.end(), mSkillRelease) ==
        _registerSkillReleaser.end())
        _registerSkillReleaser.push_back(mSkillRelease);
}

void TriggerSkillNotifyManager::UnRegisterTriggerSkillInfoNotify(SkillReleaser* mSkillRelease) {
    RW_PATCH(TriggerSkillNotifyManager, UnRegisterTriggerSkillInfoNotify, mSkillRelease);
    std::erase(_registerSkillReleaser, mSkillRelease);
}

// mDelivering is left alone, so a clear made during a delivery is fine for the outer loop: it
// finds the queue empty and ends the chain itself.
void TriggerSkillNotifyManager::ClearRegisters() {
    RW_PATCH(TriggerSkillNotifyManager, ClearRegisters);
    _registerSkillReleaser.clear();
    mWaiting.clear();
}

void TriggerSkillNotifyManager::NotifyReleaseSkill(std::int32_t mSoldierType, std::int32_t mSoldierKind,
                                                   std::int32_t mSkillType, std::int32_t mSkillId,
                                                   ICharacter* skillCaster, SkillPhase skillPhase) {
    RW_PATCH(TriggerSkillNotifyManager, NotifyReleaseSkill, mSoldierType, mSoldierKind, mSkillType, mSkillId,
             skillCaster, skillPhase);
    const Notification n{mSoldierType, mSoldierKind, mSkillType, mSkillId, skillCaster, skillPhase};
    if (mDelivering) {
        mWaiting.push_back(n);
        return;
    }
    mDelivering = true;
    mReleasedInChain.clear();
    try {
        Deliver(n);
        while (!mWaiting.empty()) {
            // Copied before pop_front, which destroys the queue's own element; Deliver may also
            // append to the queue while it uses this one.
            const Notification next = mWaiting.front();
            mWaiting.pop_front();
            Deliver(next);
        }
    } catch (...) {
        // Were the flag left set, every later notification would join the queue and none would be
        // delivered.
        mDelivering = false;
        mWaiting.clear();
        mReleasedInChain.clear();
        throw;
    }
    mDelivering = false;
    mReleasedInChain.clear();
}

// The pointer is only compared, never followed. Outside a chain nothing is recorded.
bool TriggerSkillNotifyManager::FirstReleaseInChain(const void* skill) {
    if (!mDelivering) return true;
    if (std::find(mReleasedInChain.begin(), mReleasedInChain.end(), skill) != mReleasedInChain.end())
        return false;
    mReleasedInChain.push_back(skill);
    return true;
}

void TriggerSkillNotifyManager::Deliver(const Notification& n) {
    // From the last to the first; a releaser that left during the walk shortens the list.
    for (std::size_t i = _registerSkillReleaser.size(); i-- > 0;) {
        // If the call at index 4 of five removes three releasers, two remain: indexes 3 and 2 are
        // skipped and the walk goes on at 1.
        if (i >= _registerSkillReleaser.size()) continue;
        _registerSkillReleaser[i]->OnNotifyReleaseSkill(n.soldierType, n.soldierKind, n.skillType, n.skillId,
                                                        n.caster, n.phase);
    }
}
