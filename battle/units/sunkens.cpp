#include "battle/units/sunkens.h"

#include <algorithm>
#include <string>

#include "battle/units/damage_manager.h"
#include "battle/units/fake_character.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_battle_flow_links.h"
#include "config/data_manager.h"
#include "config/generated/records/monster.h"
#include "foundation/patch/patch_hook.h"
#include "util/p.h"

Sunkens::Sunkens() {
    RW_PATCH_CTOR(Sunkens);
}

Sunkens::Sunkens(const Sunkens& other) : AbsComMono(other), engine::PhysicsReceiver(other) {}

Sunkens::~Sunkens() = default;

void Sunkens::OnEnable() {
    RW_PATCH(Sunkens, OnEnable);
    const IBattleFlowLinks::EnemyGrowth growth = BattleLinks::Flow().Growth();
    const ::monster* row = DataManager::Instance().GetMonsterById(kMonsterId);
    if (!row) P::LogError("Sunkens: no monster row " + std::to_string(kMonsterId) + ", the trap hits for 0");
    const float base = row ? row->attBase : 0.0f;
    att = (growth.sege_enemy_up * static_cast<float>(growth.curRound - 1) + 1.0f) * base;
    damageManagerList.clear();
    passTime = 0.0f;
}

void Sunkens::OnTriggerEnter(engine::Collider* other) {
    RW_PATCH(Sunkens, OnTriggerEnter, other);
    if (!other) return;
    FakeCharacter* unit = FastCasterCacheExtend::FastGetCache<FakeCharacter>(other->GetGameObject());
    if (!unit || !unit->DamageManager()) return;
    damageManagerList.push_back(
        {LiveRef<FakeCharacter>(unit), engine::MakeRef(other), unit->DamageManager()});
}

void Sunkens::OnTriggerExit(engine::Collider* other) {
    RW_PATCH(Sunkens, OnTriggerExit, other);
    if (!other) return;
    FakeCharacter* unit = FastCasterCacheExtend::FastGetCache<FakeCharacter>(other->GetGameObject());
    if (!unit) return;
    const auto it = std::find_if(damageManagerList.begin(), damageManagerList.end(), [unit](const Inside& e) {
        return e.unit.Get() == unit && e.damageManager == unit->DamageManager();
    });
    if (it != damageManagerList.end()) damageManagerList.erase(it);
}

bool Sunkens::StillInside(const Inside& entry) {
    RW_PATCH_STATIC(Sunkens, StillInside, entry);
    FakeCharacter* unit = entry.unit.Get();
    if (!unit || unit->BDead() || unit->DamageManager() != entry.damageManager) return false;
    const engine::Collider* collider = entry.collider.Get();
    if (!collider || !collider->CanTouch()) return false;
    return FastCasterCacheExtend::FastGetCache<FakeCharacter>(collider->GetGameObject()) == unit;
}

void Sunkens::Update() {
    RW_PATCH(Sunkens, Update);
    passTime += DeltaTime();
    if (passTime < 1.0f) return;
    passTime = 0.0f;
    // Units that left without an exit (recycled, reused) go; a hit may end others on the way.
    std::erase_if(damageManagerList, [](const Inside& e) { return !StillInside(e); });
    const std::vector<Inside> hit = damageManagerList;
    for (const Inside& entry : hit)
        if (StillInside(entry)) entry.damageManager->GetDamage(nullptr, att, 0, false, false, false, 0, true);
}
