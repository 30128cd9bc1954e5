/*
 * Spawns one buff when the trap wakes and reuses it for each unit that enters the trigger. The
 * per-frame update keeps the collider in step with the battle's environment switch, and the enter
 * and exit handlers do nothing without a buff. Entering applies the buff to the unit; leaving ends
 * only the kinds whose effect lasts.
 */
#include "battle/units/trap.h"

#include <string>

#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_targeting_links.h"
#include "foundation/patch/patch_hook.h"

Trap::Trap() {
    RW_PATCH_CTOR(Trap);
}

// mBuff and mCollider stay empty, so the copy does not share the source's buff and has none until
// its own Awake.
Trap::Trap(const Trap& other) : Caster(other), engine::PhysicsReceiver(other), buffId(other.buffId) {}

Trap::~Trap() = default;

void Trap::Awake() {
    RW_PATCH(Trap, Awake);
    // Not the caster wake steps: a trap is no target and stays out of the caster cache.
    mBuff = BattleLinks::Buffs().SpawnBuff(buffId, *this);
    mCollider = GetComponent<engine::Collider>();
    if (engine::Collider* collider = mCollider.Get()) collider->SetEnabled(false);
}

void Trap::Update() {
    RW_PATCH(Trap, Update);
    engine::Collider* collider = mCollider.Get();
    if (!collider) return;
    const bool on = BattleLinks::Flow().bEnvironmentTriggleEable();
    // Written only on a change, so the collider is left alone in frames where the switch stays
    // put.
    if (collider->Enabled() != on) collider->SetEnabled(on);
}

void Trap::OnTriggerEnter(engine::Collider* other) {
    RW_PATCH(Trap, OnTriggerEnter, other);
    if (!mBuff || !other) return;
    ICharacter* target = FastCasterCacheExtend::FastGetCache<ICharacter>(other->GetGameObject());
    IBuffsLinks& buffs = BattleLinks::Buffs();
    // The one shared buff is aimed anew at each entry, so the target has to be set before the buff
    // is applied.
    buffs.SetSingleTarget(*mBuff, target);
    buffs.ApplySpawnedBuff(*mBuff, 0, false);
    if (target) BattleLinks::Targeting().BuffFired(*target, buffId);
}

void Trap::OnTriggerExit(engine::Collider* other) {
    RW_PATCH(Trap, OnTriggerExit, other);
    if (!mBuff || !other) return;
    ICharacter* unit = FastCasterCacheExtend::FastGetCache<ICharacter>(other->GetGameObject());
    if (!unit || !unit->MBuffManager()) return;
    IBuffsLinks& buffs = BattleLinks::Buffs();
    // The exact class name picks the ending; a buff of another kind has nothing to undo here.
    const std::string kind = buffs.BuffClassName(*mBuff);
    if (kind == "Bramble")
        buffs.BrambleEnd(*unit, buffId);
    else if (kind == "Subsidence" || kind == "Poison" || kind == "Mud")
        buffs.SubsidenceEnd(*unit);
}
