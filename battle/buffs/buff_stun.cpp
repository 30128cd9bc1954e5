// The stun: the one handler that ends its running application itself (its undo runs at once)
// and keeps its routines by handle. Every end of a stun stops both routines, so its undo runs once
// per application.
#include <utility>

#include "battle/buffs/buff_stun.h"

#include "battle/buffs/buff_manager.h"
#include "battle/skills/skill_releaser.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"

namespace {
constexpr const char* kVertigoKey = "VertigoRecoverSpc";
constexpr float kFreezeDelay = 0.5f;
}  // namespace

void Vertigo::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Vertigo, OnApplyBuff, skillId);
    ApplyToTargets(skillId, BuffTypeEnum::Vertigo, [this](const LoopTarget& t) {
        t.manager.Vertigo(buffRecoverTime(), mEffectId(), GetBuffId(), t.toughness);
    });
}

void BuffManager::Vertigo(float buffRecoverTime, std::int32_t effectId, std::int32_t buffId, bool toughness) {
    RW_PATCH(BuffManager, Vertigo, buffRecoverTime, effectId, buffId, toughness);
    if (IsWall()) return;
    if (toughness) buffRecoverTime = ScaleByTenacity(buffRecoverTime, true);
    if (!(buffRecoverTime > 0.0f) || TryTiggerImmune(BuffTypeEnum::Vertigo) ||
        mImmuneAssignDictionary.contains(buffId))
        return;
    // A running stun ends first, its undo at once.
    if (mVertigoRecover.IsRunning()) StopCoroutine(mVertigoRecover);
    if (mLastBuffValue != -1) {
        VertigoRecoverSpc(mLastBuffValue);
        mLastBuffValue = -1;
    }
    mCanPlayAniWhenVertigo = false;
    curBuffRecover.erase(kVertigoKey);
    auto done = std::make_shared<bool>(false);
    curBuffRecover[kVertigoKey] = [this, effectId, done] {
        if (*done) return;
        *done = true;
        VertigoRecoverSpc(effectId);
    };
    if (!mBuffList.contains(BuffTypeEnum::Vertigo)) mBuffList[BuffTypeEnum::Vertigo] = kVertigoKey;
    CreatEffect(effectId);
    ++MySide().applied;
    if (mCharacter && mCharacter->Agent()) mCharacter->SetAgentSpeed(0.0f);
    if (mCharacter)
        if (::SkillReleaser* releaser = mCharacter->SkillReleaser()) {
            releaser->isInterruptEffectAndBuff = true;
            releaser->InterruptSkill();
        }
    mLastBuffValue = effectId;
    mVertigoRecover = StartCoroutine(VertigoRecover(this, buffRecoverTime, effectId));
    TriggerBuff(BuffWait::Routine(mVertigoRecover), buffId, BuffTypeEnum::Vertigo);
    engine::GameObject* go = mCharacter ? mCharacter->GameObject() : nullptr;
    if (go && !go->ActiveInHierarchy()) {
        engine::Debug::LogWarning(go->Name() + ":角色隐藏中");
        return;
    }
    mVertigoing = StartCoroutine(Vertigoing(this));
}

engine::Coroutine BuffManager::VertigoRecover(BuffManager* self, float buffRecoverTime,
                                              std::int32_t effectId) {
    co_await engine::WaitForSeconds(buffRecoverTime);
    // The registered undo of this application (it runs once, whoever ends the stun first).
    (void)effectId;
    if (auto it = self->curBuffRecover.find(kVertigoKey); it != self->curBuffRecover.end()) {
        UndoAction action = it->second;
        if (action) action();
    }
}

engine::Coroutine BuffManager::Vertigoing(BuffManager* self) {
    co_await engine::WaitForSeconds(kFreezeDelay);
    if (!self->mCanPlayAniWhenVertigo && self->mCharacter) self->mCharacter->SetAnimatorSpeed(0.0f);
}

void BuffManager::VertigoRecoverSpc(std::int32_t effectId) {
    RW_PATCH(BuffManager, VertigoRecoverSpc, effectId);
    mCanPlayAniWhenVertigo = true;
    curBuffRecover.erase(kVertigoKey);
    mBuffList.erase(BuffTypeEnum::Vertigo);
    if (mVertigoing.IsRunning()) StopCoroutine(mVertigoing);
    mVertigoing = {};
    // Whoever ends the stun also ends its timer, so the undo cannot run again at the old time-out
    // or at the start of the next stun.
    if (mVertigoRecover.IsRunning()) StopCoroutine(mVertigoRecover);
    mLastBuffValue = -1;
    DestroyEffect(effectId);
    ++MySide().undone;
    if (!mCharacter) return;
    mCharacter->ResetSpeed();
    mCharacter->ResetAnimationSpeed();
    if (::SkillReleaser* releaser = mCharacter->SkillReleaser()) releaser->InterruptSkillRecover();
}
