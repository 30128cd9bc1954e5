// The control handlers of BuffManager: held, petrified, frozen, silenced, afraid, unfindable. Each
// keeps its timed routine by name (the undo key without "Spc"); a new application stops the running
// routine and replaces the recorded undo without running it.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/buffs/buff_control.h"
#include "battle/buffs/buff_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/skills/skill_releaser.h"
#include "battle/targeting/character_utility.h"
#include "battle/units/i_character.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_tower_links.h"
#include "config/records/battle/skill_enums.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh.h"
#include "platform/render/texture.h"

namespace {

::SkillReleaser* Releaser(ICharacter* unit) {
    return unit ? unit->SkillReleaser() : nullptr;
}

void StopAgent(ICharacter* unit) {
    // Only the speed is set to zero, so the agent stays in place and ResetSpeed in the undos can
    // bring it back.
    if (unit && unit->Agent()) unit->SetAgentSpeed(0.0f);
}

engine::Texture2D* LookTexture(BuffTypeEnum type) {
    // Without a running team there is no texture, and callers pass the null on. Any kind other
    // than Landification gets the ice texture.
    FightTeam* team = FightTeam::Instance();
    if (!team) return nullptr;
    return type == BuffTypeEnum::Landification ? team->LandificationTexture.Get() : team->FrozenTexture.Get();
}

// The battle's stone and ice textures stay in the resource cache for good (loaded with the
// permanent policy), so the materials may hold them without owning them.
std::shared_ptr<engine::Texture2D> SharedTexture(engine::Texture2D* texture) {
    return texture ? std::shared_ptr<engine::Texture2D>(texture, [](engine::Texture2D*) {}) : nullptr;
}

// The fear goes on while its time lasts, the buff and its caster are there and the unit lives.
bool StillAfraid(BuffManager& m, float elapsed, float duration) {
    // Tested before every step, so taking Fear out of mBuffList is enough to end a running
    // routine.
    return elapsed < duration && m.mBuffList.contains(BuffTypeEnum::Fear) && m.mFearCaster && m.mCharacter &&
           !m.mCharacter->BDead();
}

}  // namespace

// A control handler on the shared pattern: it shows its effect in its state change and takes it
// off in its own undo, and tests no assigned immunity.
TimedHandler BuffManager::NamedHandler(BuffTypeEnum type, std::string undoKey, float time,
                                       std::int32_t buffId, bool toughness) {
    RW_PATCH(BuffManager, NamedHandler, type, undoKey, time, buffId, toughness);
    TimedHandler h{type, std::move(undoKey), time, 0, buffId, toughness};
    h.refuseAssigned = false;
    return h;
}

// ---- Stay

void BuffManager::Stay(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId, bool toughness) {
    RW_PATCH(BuffManager, Stay, buffId, buffRecoverTime, effectId, toughness);
    TimedHandler h = NamedHandler(BuffTypeEnum::Stay, "StayRecoverSpc", buffRecoverTime, buffId, toughness);
    // The change to the unit sits in a closure and happens only when RunTimedHandler calls it.
    // Each part has its counterpart in StayRecoverSpc: effect, agent speed and the interrupted
    // skill.
    h.apply = [this, effectId] {
        CreatEffect(effectId);
        StopAgent(mCharacter);
        if (::SkillReleaser* releaser = Releaser(mCharacter)) releaser->InterruptSkill();
    };
    h.undo = [this, effectId] { StayRecoverSpc(effectId); };
    RunTimedHandler(std::move(h));
}

void BuffManager::StayRecoverSpc(std::int32_t effectId) {
    RW_PATCH(BuffManager, StayRecoverSpc, effectId);
    // The key must be spelled as in Stay above; otherwise the finished undo would stay on record
    // and a cleansing could run it again.
    curBuffRecover.erase("StayRecoverSpc");
    mBuffList.erase(BuffTypeEnum::Stay);
    DestroyEffect(effectId);
    if (!mCharacter) return;
    mCharacter->ResetSpeed();
    if (::SkillReleaser* releaser = Releaser(mCharacter)) releaser->InterruptSkillRecover();
}

// ---- stone and ice

void BuffManager::ApplyLook(BuffTypeEnum type) {
    RW_PATCH(BuffManager, ApplyLook, type);
    // The present material is cached before the texture replaces it, so that
    // TryResetCacheMainMaterial has something to go back to.
    TryCacheMainMaterial();
    engine::Texture2D* texture = LookTexture(type);
    TrySetMainMaterial(SharedTexture(texture));
    if (mCharacter)
        BattleLinks::Presentation().ToogleBuffEffect(*mCharacter, static_cast<int>(type), texture, true);
}

void BuffManager::Landification(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                                bool toughness) {
    RW_PATCH(BuffManager, Landification, buffId, buffRecoverTime, effectId, toughness);
    // Tested before the handler is built, because apply uses mCharacter without a null test.
    if (IsWall() || !mCharacter) return;
    TimedHandler h = NamedHandler(BuffTypeEnum::Landification, "LandificationRecoverSpc", buffRecoverTime,
                                  buffId, toughness);
    h.apply = [this, effectId] {
        CreatEffect(effectId);
        StopAgent(mCharacter);
        // Speed 0 holds the pose of the moment; ResetAnimationSpeed in the undo lets it go on.
        if (mCharacter->Animator()) mCharacter->SetAnimatorSpeed(0.0f);
        ApplyLook(BuffTypeEnum::Landification);
    };
    h.undo = [this, effectId] { LandificationRecoverSpc(effectId); };
    RunTimedHandler(std::move(h));
}

void BuffManager::LandificationRecoverSpc(std::int32_t effectId) {
    RW_PATCH(BuffManager, LandificationRecoverSpc, effectId);
    curBuffRecover.erase("LandificationRecoverSpc");
    mBuffList.erase(BuffTypeEnum::Landification);
    DestroyEffect(effectId);
    if (!mCharacter) return;
    // Stone and ice can overlap. If the unit is still frozen, the ice look is switched on and the
    // cached material is left for the thaw to restore; otherwise the material and the stone effect
    // go now.
    if (mBuffList.contains(BuffTypeEnum::Frozen)) {
        BattleLinks::Presentation().ToogleBuffEffect(*mCharacter, static_cast<int>(BuffTypeEnum::Frozen),
                                                     LookTexture(BuffTypeEnum::Frozen), true);
    } else {
        TryResetCacheMainMaterial(false);
        BattleLinks::Presentation().ToogleBuffEffect(
            *mCharacter, static_cast<int>(BuffTypeEnum::Landification), nullptr, false);
    }
    mCharacter->ResetAnimationSpeed();
    mCharacter->ResetSpeed();
    if (::SkillReleaser* releaser = Releaser(mCharacter)) {
        // The cast the petrify froze is cut when it ends.
        releaser->isInterruptEffectAndBuff = true;
        // Apply stopped the animator but left the cast alone, so interrupt and recover both come
        // at the end here, whereas Stay interrupts at its start and recovers in its undo.
        releaser->InterruptSkill();
        releaser->InterruptSkillRecover();
    }
}

void BuffManager::Frozen(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                         std::int32_t frozenDisEffect, float damage, std::int32_t _skillId,
                         ICharacter* _fromCharacter, bool toughness) {
    RW_PATCH(BuffManager, Frozen, buffId, buffRecoverTime, effectId, frozenDisEffect, damage, _skillId,
             _fromCharacter, toughness);
    // Refused before the immunity test: a unit gone, or thrown by a pitch-down skill.
    if (IsWall() || !mCharacter || mCharacter->IsNull() || mCharacter->IsPitchDown()) return;
    TimedHandler h =
        NamedHandler(BuffTypeEnum::Frozen, "FrozenRecoverSpc", buffRecoverTime, buffId, toughness);
    h.apply = [this, effectId] {
        CreatEffect(effectId);
        StopAgent(mCharacter);
        if (mCharacter->Animator()) mCharacter->SetAnimatorSpeed(0.0f);
        ApplyLook(BuffTypeEnum::Frozen);
    };
    // The thaw effect is bound to this application's undo, so a later freeze that replaces the
    // undo also replaces the thaw that will be shown.
    h.undo = [this, effectId, frozenDisEffect] { FrozenRecoverSpc(effectId, frozenDisEffect); };
    RunTimedHandler(std::move(h));
}

void BuffManager::FrozenRecoverSpc(std::int32_t effectId, std::int32_t disEffectId) {
    RW_PATCH(BuffManager, FrozenRecoverSpc, effectId, disEffectId);
    curBuffRecover.erase("FrozenRecoverSpc");
    mBuffList.erase(BuffTypeEnum::Frozen);
    DestroyEffect(effectId);
    if (!mCharacter) return;
    // The thaw plays once and recycles itself (held as a lasting effect nothing would take it off).
    BattleLinks::Presentation().ShowEffect(disEffectId, mCharacter, mCharacter);
    TryResetCacheMainMaterial(false);
    // Frozen has already left mBuffList, so this asks only about stone: if it still holds, its
    // look takes over, otherwise the ice effect is switched off.
    if (mBuffList.contains(BuffTypeEnum::Landification))
        BattleLinks::Presentation().ToogleBuffEffect(*mCharacter,
                                                     static_cast<int>(BuffTypeEnum::Landification),
                                                     LookTexture(BuffTypeEnum::Landification), true);
    else
        BattleLinks::Presentation().ToogleBuffEffect(*mCharacter, static_cast<int>(BuffTypeEnum::Frozen),
                                                     nullptr, false);
    if (::SkillReleaser* releaser = Releaser(mCharacter)) {
        releaser->isInterruptEffectAndBuff = true;
        releaser->InterruptSkill();
        releaser->InterruptSkillRecover();
    }
    mCharacter->ResetAnimationSpeed();
    mCharacter->ResetSpeed();
}

// ---- Silence

void BuffManager::Silence(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId,
                          float silenceKillSkill, bool silenceActiveType, bool silenceNomalAttackType,
                          bool toughness) {
    RW_PATCH(BuffManager, Silence, buffId, buffRecoverTime, effectId, silenceKillSkill, silenceActiveType,
             silenceNomalAttackType, toughness);
    TimedHandler h =
        NamedHandler(BuffTypeEnum::Silence, "SilenceRecoverSpc", buffRecoverTime, buffId, toughness);
    h.apply = [=, this] {
        // A tower enemy gains tenacity once more for a silence, whatever the row's toughness.
        if (mCharacter) BattleLinks::Tower().IncreaseTenacity(*mCharacter);
        CreatEffect(effectId);
        ::SkillReleaser* releaser = Releaser(mCharacter);
        // Two separate modes. Above 0 the skill is interrupted until the undo recovers it.
        // Otherwise the chosen kinds are cut from the current cast and stay blocked: with only
        // silenceActiveType set, kinds holds ActiveSkills alone and normal attacks go on.
        if (silenceKillSkill > 0.0f) {
            if (releaser) releaser->InterruptSkill();
        } else {
            std::vector<SkillTypeEnum> kinds;
            if (silenceActiveType) kinds.push_back(SkillTypeEnum::ActiveSkills);
            if (silenceNomalAttackType) kinds.push_back(SkillTypeEnum::NomalAttack);
            if (releaser) {
                releaser->isInterruptEffectAndBuff = true;
                releaser->InterruptCurReleaseSkill(kinds);
            }
            if (mCharacter) {
                mCharacter->RefreshSilenceActiveState(silenceActiveType);
                mCharacter->RefreshSilenceNomalAttackState(silenceNomalAttackType);
            }
        }
        // Marks the silence by its buff id as well as by its kind, for as long as it lasts; an id
        // already present keeps its value.
        if (!mBuffListById.contains(buffId)) mBuffListById[buffId] = true;
    };
    // silenceKillSkill travels with the undo so that the recovery takes the same branch as the
    // application.
    h.undo = [this, buffId, effectId, silenceKillSkill] {
        SilenceRecoverSpc(buffId, effectId, silenceKillSkill);
    };
    RunTimedHandler(std::move(h));
}

void BuffManager::SilenceRecoverSpc(std::int32_t buffId, std::int32_t effectId, float spec) {
    RW_PATCH(BuffManager, SilenceRecoverSpc, buffId, effectId, spec);
    curBuffRecover.erase("SilenceRecoverSpc");
    mBuffList.erase(BuffTypeEnum::Silence);
    mBuffListById.erase(buffId);
    DestroyEffect(effectId);
    if (!mCharacter) return;
    // Each branch takes back its own mode: the interrupted skill is recovered, or the two block
    // flags are cleared. Blocks are not touched after an interrupting silence.
    if (spec > 0.0f) {
        mCharacter->ResetSpeed();
        if (::SkillReleaser* releaser = Releaser(mCharacter)) releaser->InterruptSkillRecover();
    } else {
        mCharacter->RefreshSilenceActiveState(false);
        mCharacter->RefreshSilenceNomalAttackState(false);
    }
}

// ---- Fear

void BuffManager::Fear(std::int32_t buffId, engine::Transform* fearCaster, float buffRecoverTime,
                       std::int32_t effectId, std::int32_t fearType, float fearSpeed, float fearAcc,
                       float fearRotationSpeed, bool toughness, float fearChangeRotationTime) {
    RW_PATCH(BuffManager, Fear, buffId, fearCaster, buffRecoverTime, effectId, fearType, fearSpeed, fearAcc,
             fearRotationSpeed, toughness, fearChangeRotationTime);
    if (IsWall() || IsWallUpMonster() || !mCharacter || mCharacter->BDead()) return;
    // With no team this test is passed over, and the fear can go ahead.
    if (FightTeam* team = FightTeam::Instance(); team && team->bToBattleArray()) return;
    TimedHandler h = NamedHandler(BuffTypeEnum::Fear, "FearEnd", buffRecoverTime, buffId, toughness);
    // The undo key has no "Spc" to drop, so the routine's name has to be given here.
    h.routineName = "FearStart";
    // No time test: with no time left the routine ends at its first step.
    h.refuseNoTime = false;
    h.refuse = [this](float) {
        // These five states already hold or throw the unit, and a fear would move it against them;
        // one of them is enough to refuse.
        for (BuffTypeEnum held : {BuffTypeEnum::Landification, BuffTypeEnum::Frozen, BuffTypeEnum::Vertigo,
                                  BuffTypeEnum::Subsidence, BuffTypeEnum::Upspring})
            if (mBuffList.contains(held)) return true;
        return false;
    };
    h.apply = [this, fearCaster] {
        // Set in apply and not earlier, so a refused fear leaves the caster of a running one
        // alone. It must be set before the routine starts, because the loop test and GetForward
        // both read it.
        mFearCaster = fearCaster;
        if (::SkillReleaser* releaser = Releaser(mCharacter)) releaser->InterruptSkill();
        // The routine moves the unit by Translate, so the agent must not drive it at the same
        // time.
        StopAgent(mCharacter);
        mCharacter->PlayRunAnimation();
    };
    h.undo = [this, effectId] { FearEnd(effectId); };
    h.routine = [=, this](float duration, std::function<void()> finish) {
        return FearStart(duration, effectId, fearType, fearSpeed, fearAcc, fearRotationSpeed,
                         fearChangeRotationTime, std::move(finish));
    };
    RunTimedHandler(std::move(h));
}

engine::Coroutine BuffManager::FearStart(float _buffRecoverTime, std::int32_t effectId,
                                         std::int32_t _fearType, float _speed, float _acceleration,
                                         float _rotSpeed, float fearChangeRotationTime,
                                         std::function<void()> finish) {
    // The effect belongs to the routine, unlike in the other handlers, where apply creates it;
    // FearEnd takes it off.
    CreatEffect(effectId);
    float elapsed = 0.0f;
    float lastPick = 0.0f;
    engine::Vector3 direction = GetForward(_fearType);
    float speed = _speed;
    while (StillAfraid(*this, elapsed, _buffRecoverTime)) {
        // The comparison is strict. With a change time of 2 and steps of 0.5, the direction holds
        // at 2.0 and is chosen again at 2.5. For the fixed directions this changes nothing;
        // Opposite follows the caster's movement and Random takes a new angle.
        if (elapsed - lastPick > fearChangeRotationTime) {
            lastPick = elapsed;
            direction = GetForward(_fearType);
        }
        // A zero direction comes from an unknown fear type or a missing position source. The unit
        // then stands still, but its time runs on.
        const bool moving = direction != engine::Vector3{};
        if (moving) mCharacter->LookAtTargetByRotationSpeed(direction * 999.0f, _rotSpeed);
        const float dt = engine::Time::DeltaTime();
        const engine::Vector3 position = mCharacter->Position();
        engine::NavMeshHit hit;
        // The unit steps only while it stands on the navigation mesh. The height is replaced by
        // its own, so only x and z are compared: at (2, 1, 5) a nearest point of (2, 0, 5) lets it
        // move, and (2.4, 0, 5) holds it.
        if (engine::NavMesh::SamplePosition(position, hit, 8.0f, engine::NavMesh::AllAreas) &&
            engine::Vector3{hit.position.x, position.y, hit.position.z} == position)
            CharacterUtility::Translate(mCharacter, direction * speed * dt, engine::Space::World);
        elapsed += dt;
        // Changed after the move, so the first step uses the table speed. A negative acceleration
        // brakes: 3 with -2 per second reaches 0 after 1.5 seconds and is held there, because a
        // negative speed would run the unit backwards.
        speed += _acceleration * dt;
        if (speed <= 0.0f) speed = 0.0f;
        auto wait = engine::WaitForFixedUpdate();
        co_await wait;
    }
    // The speed and the skill are given back here and not in FearEnd. If FearEnd comes early, it
    // removes Fear from mBuffList, and a routine still running leaves the loop at its next test
    // and reaches these lines.
    finish();
    if (mCharacter) {
        mCharacter->ResetSpeed();
        if (::SkillReleaser* releaser = Releaser(mCharacter)) releaser->InterruptSkillRecover();
    }
    // Cleared last, once no step needs the caster for a direction any more.
    mFearCaster = nullptr;
}

void BuffManager::FearEnd(std::int32_t effectId) {
    RW_PATCH(BuffManager, FearEnd, effectId);
    // Removes only the effect and the two records; the unit itself is restored by the tail of
    // FearStart.
    DestroyEffect(effectId);
    curBuffRecover.erase("FearEnd");
    mBuffList.erase(BuffTypeEnum::Fear);
}

engine::Vector3 BuffManager::GetForward(std::int32_t _fearType) {
    RW_PATCH(BuffManager, GetForward, _fearType);
    // The number comes straight from the table. A value without a case falls through to the zero
    // vector at the end, which keeps the unit in place.
    switch (static_cast<FearType>(_fearType)) {
        case FearType::WordForward:
            return {0, 0, 1};
        case FearType::WordBack:
            return {0, 0, -1};
        case FearType::WordLeft:
            return {-1, 0, 0};
        case FearType::WordRight:
            return {1, 0, 0};
        case FearType::Opposite: {
            engine::Transform* from = mFearCaster.Get();
            if (!from || !mCharacter) return {};
            const engine::Vector3 a = from->Position();
            const engine::Vector3 b = mCharacter->Position();
            // Points from the caster to the unit with the height left out: caster at (1, 0, 1) and
            // unit at (4, 0, 5) give (3, 0, 4), normalized to (0.6, 0, 0.8).
            return engine::Vector3{b.x - a.x, 0.0f, b.z - a.z}.Normalized();
        }
        case FearType::Random: {
            if (!mCharacter) return {};
            const engine::Vector3 p = mCharacter->Position();
            // A whole number of degrees, turned into radians for cos and sin.
            const float a = static_cast<float>(engine::Random::Range(0, 360)) * (3.14159265358979f / 180.0f);
            const float c = std::cos(a);
            const float s = std::sin(a);
            // Turns the unit's position vector about the vertical axis and uses the result as a
            // heading. At (3, 0, 4) an angle of 90 degrees gives (4, 0, -3), normalized to (0.8,
            // 0, -0.6).
            return engine::Vector3{p.x * c + p.z * s, 0.0f, p.z * c - p.x * s}.Normalized();
        }
    }
    return {};
}

// ---- NotFind

void BuffManager::NotFind(std::int32_t buffId, float buffRecoverTime, std::int32_t effectId) {
    RW_PATCH(BuffManager, NotFind, buffId, buffRecoverTime, effectId);
    if (IsWall()) return;
    // Created here and not in apply, so the early return below has to take it off again.
    CreatEffect(effectId);
    if (buffRecoverTime <= 0.0f) {
        // Nothing would ever take the effect off again.
        DestroyEffect(effectId);
        return;
    }
    TimedHandler h = NamedHandler(BuffTypeEnum::NotFind, "NotFindRecoverSpc", buffRecoverTime, buffId, false);
    // Hiding does the unit no harm, so immunity is no reason to refuse it.
    h.refuseImmune = false;
    h.apply = [this] {
        if (mCharacter) mCharacter->SetMCasterSelectType(CasterSelectType::Disabled);
    };
    h.undo = [this, effectId] { NotFindRecoverSpc(effectId); };
    RunTimedHandler(std::move(h));
    // Disabled keeps the unit out of later searches, but others may already be aiming at it. Their
    // targets are reset after the state change, so that a new search does not find the unit again.
    if (mCharacter) CharacterUtility::ResetAllCharTarget(mCharacter->BHero(), mCharacter, nullptr);
}

void BuffManager::NotFindRecoverSpc(std::int32_t effectId) {
    RW_PATCH(BuffManager, NotFindRecoverSpc, effectId);
    curBuffRecover.erase("NotFindRecoverSpc");
    mBuffList.erase(BuffTypeEnum::NotFind);
    // Goes back to None, not to a remembered value, so a select type set before the buff is not
    // restored.
    if (mCharacter) mCharacter->SetMCasterSelectType(CasterSelectType::None);
    DestroyEffect(effectId);
}
