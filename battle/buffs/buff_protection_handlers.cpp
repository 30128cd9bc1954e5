// The protection handlers of BuffManager: the shield form of Invincible, the absolute
// invulnerability (no routine, no record: it lasts until the clock passes its end), the hidden
// model parts, the spy state and the ignore level.
#include <string>
#include <utility>
#include <vector>

#include "battle/buffs/buff_manager.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace {

// The child at path below the unit's model (its first child), or null.
engine::GameObject* ModelChild(ICharacter* unit, const std::string& path) {
    // The child count is tested before GetChild(0), so a unit whose model is not attached yields
    // null.
    if (!unit || !unit->Transform() || unit->Transform()->ChildCount() == 0) return nullptr;
    engine::Transform* found = unit->Transform()->GetChild(0)->Find(path);
    return found ? found->GetGameObject() : nullptr;
}

// Hiding and showing build the same list of paths, so a call with the same name brings back what
// was hidden. A name "Foo" switches "Foo" and "Foo_w"; a path the model does not have is skipped.
void SetModelPartsActive(ICharacter* unit, const std::string& modleName, bool active) {
    std::vector<std::string> paths{modleName, modleName + "_w"};
    if (modleName == "ZhaoYunModel") paths.emplace_back("Bone004/Eff_shenzhaoyun");
    for (const std::string& path : paths)
        if (engine::GameObject* part = ModelChild(unit, path)) part->SetActive(active);
}

}  // namespace

// Takes one of two forms by reductionFactor. Any value but exactly 1 gives the unit a shield
// effect and the list of skill types; exactly 1 hands over to AbsolutelyInvincible, and the skill
// list is not used. Both forms share the same effect and undo.
void BuffManager::Invincible(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                             float reductionFactor, std::int32_t effectInvincible,
                             std::vector<bool> invincibleSkills) {
    RW_PATCH(BuffManager, Invincible, buffId, buffRecoverTime, effectId, reductionFactor, effectInvincible,
             invincibleSkills);
    // The wall test only: no immunity, no time test.
    TimedHandler h =
        NamedHandler(BuffTypeEnum::Invincible, "InvincibleRecoverSpc", buffRecoverTime, buffId, false);
    h.refuseImmune = false;
    h.refuseNoTime = false;
    // The callback owns the skill list and moves it into the unit, so it is good for one run only.
    // The other arguments are copied because the callback outlives the statement that builds it.
    h.apply = [=, this, skills = std::move(invincibleSkills)]() mutable {
        CreatEffect(effectId);
        if (reductionFactor != 1.0f) {
            if (mCharacter) {
                mCharacter->AddShieldEffect(reductionFactor, effectInvincible);
                mCharacter->SetInvincibleSkillTypes(std::move(skills));
            }
        } else {
            // Effect id 0 keeps AbsolutelyInvincible from listing an effect for its own clean-up.
            // The real effect was created above and is destroyed by the undo.
            AbsolutelyInvincible(buffId, buffRecoverTime, 0, effectInvincible);
        }
    };
    h.undo = [this, effectId] { InvincibleRecoverSpc(effectId); };
    RunTimedHandler(std::move(h));
}

// Serves both forms. It does not lift an absolute invulnerability, which lapses by its own end
// time on the unit.
void BuffManager::InvincibleRecoverSpc(std::int32_t effectId) {
    RW_PATCH(BuffManager, InvincibleRecoverSpc, effectId);
    curBuffRecover.erase("InvincibleRecoverSpc");
    mBuffList.erase(BuffTypeEnum::Invincible);
    if (mCharacter) {
        mCharacter->HideShieldEffect();
        mCharacter->SetInvincibleSkillTypes({});
    }
    DestroyEffect(effectId);
}

void BuffManager::AbsolutelyInvincible(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                                       std::int32_t effectInvincible) {
    RW_PATCH(BuffManager, AbsolutelyInvincible, buffId, buffRecoverTime, effectId, effectInvincible);
    if (IsWall() || !mCharacter) return;
    CreatEffect(effectId);
    // The unit is given an end on the game clock, not a length: 5 s applied at 20 gives 25.
    mCharacter->SetInvincible(engine::Time::GetTime() + buffRecoverTime, effectInvincible);
    // The effect goes when the invulnerability ends (a later application may push the end out);
    // nothing cleanses it before.
    if (effectId == 0 || effectId == -1) return;
    // One waiting routine serves the whole list. If effect 4 is added while effect 3 waits, no
    // second routine starts and both go together when the unit is no longer invincible.
    m_invincibleEffects.push_back(effectId);
    if (m_invincibleEnd.IsRunning()) return;
    m_invincibleEnd = StartCoroutine(EndInvincibleEffects());
}

engine::Coroutine BuffManager::EndInvincibleEffects() {
    // The wait also ends when the manager has no unit, so it cannot hang on a missing one.
    auto wait = engine::WaitUntil([this] { return !mCharacter || !mCharacter->GetInvincible(); });
    co_await wait;
    // The list is taken out of the member before the loop, so the ids are not destroyed again by a
    // later run and a change to the member cannot disturb the iteration.
    const std::vector<std::int32_t> effects = std::exchange(m_invincibleEffects, {});
    for (std::int32_t id : effects)
        DestroyEffect(id);
}

void BuffManager::Invisible(std::int32_t buffId, float buffRecoverTime, const std::string& modleName) {
    RW_PATCH(BuffManager, Invisible, buffId, buffRecoverTime, modleName);
    TimedHandler h =
        NamedHandler(BuffTypeEnum::Invisible, "InvisibleRecoverSpc", buffRecoverTime, buffId, false);
    h.refuseImmune = false;
    h.refuseNoTime = false;
    h.apply = [this, modleName] { SetModelPartsActive(mCharacter, modleName, false); };
    h.undo = [this, modleName] { InvisibleRecoverSpc(modleName); };
    // Only the undo key is kept: the kind is no entry of the active-buff table, so a cleansing by
    // kind does not reach it (the kind still goes to the tracking).
    const bool listed = mBuffList.contains(BuffTypeEnum::Invisible);
    RunTimedHandler(std::move(h));
    if (!listed) mBuffList.erase(BuffTypeEnum::Invisible);
}

void BuffManager::InvisibleRecoverSpc(const std::string& modleName) {
    RW_PATCH(BuffManager, InvisibleRecoverSpc, modleName);
    // Only the undo key is erased, because Invisible has already taken its kind out of the buff
    // list.
    curBuffRecover.erase("InvisibleRecoverSpc");
    SetModelPartsActive(mCharacter, modleName, true);
}

void BuffManager::Spy(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId) {
    RW_PATCH(BuffManager, Spy, buffId, buffRecoverTime, effectId);
    TimedHandler h = NamedHandler(BuffTypeEnum::Spy, "SpyRecoverSpc", buffRecoverTime, buffId, false);
    // A time of 0 or less is not refused. The immunity test stays as NamedHandler set it, unlike
    // in the other handlers here that switch it off.
    h.refuseNoTime = false;
    h.apply = [this, effectId] {
        if (mCharacter) mCharacter->SetSpyState(true);
        CreatEffect(effectId);
    };
    h.undo = [this, effectId] { SpyRecoverSpc(effectId); };
    RunTimedHandler(std::move(h));
}

void BuffManager::SpyRecoverSpc(std::int32_t effectId) {
    RW_PATCH(BuffManager, SpyRecoverSpc, effectId);
    curBuffRecover.erase("SpyRecoverSpc");
    mBuffList.erase(BuffTypeEnum::Spy);
    if (mCharacter) mCharacter->SetSpyState(false);
    DestroyEffect(effectId);
}

// Sets the state and the effect directly and uses the timed handler only for the way back, which
// is why the handler gets an undo but no apply step.
void BuffManager::Ignore(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                         std::int32_t ignoreLeve) {
    RW_PATCH(BuffManager, Ignore, buffId, buffRecoverTime, effectId, ignoreLeve);
    if (IsWall()) return;
    StopCoroutine(std::string("IgnoreRecover"));
    if (mCharacter) {
        mCharacter->SetIgnoreLevel(ignoreLeve);
        mCharacter->SetNeedIgnore(true);
    }
    CreatEffect(effectId);
    // A time of 0 or less sets the unit aside for good (0 means lasting).
    if (buffRecoverTime <= 0.0f) return;
    TimedHandler h = NamedHandler(BuffTypeEnum::Ignore, "IgnoreRecoverSpc", buffRecoverTime, buffId, false);
    // The state is already set at this point, so a refusal for immunity would leave it without an
    // undo.
    h.refuseImmune = false;
    h.undo = [this, effectId] { IgnoreRecoverSpc(effectId); };
    RunTimedHandler(std::move(h));
}

// Reached through the undo of a timed application; a lasting one returns before it registers any.
void BuffManager::IgnoreRecoverSpc(std::int32_t effectId) {
    RW_PATCH(BuffManager, IgnoreRecoverSpc, effectId);
    curBuffRecover.erase("IgnoreRecoverSpc");
    mBuffList.erase(BuffTypeEnum::Ignore);
    DestroyEffect(effectId);
    if (mCharacter) {
        mCharacter->SetNeedIgnore(false);
        mCharacter->SetIgnoreLevel(0);
    }
}
