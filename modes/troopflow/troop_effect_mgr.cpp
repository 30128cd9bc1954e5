/*
 * Shows effects with one adjustment made to the spawned object, a child's rotation or a particle
 * burst, then schedules its return to the pool. Both Show functions ask EffectMgr for an effect
 * without automatic recycling, so their callbacks must end in DelayDestory. The delay is worked
 * out from the object's own particle systems by ParticleCountdown.
 */
#include "modes/troopflow/troop_effect_mgr.h"

#include <algorithm>

#include <fmt/format.h>

#include "assets/pool_manager.h"
#include "battle/presentation/effect_mgr.h"
#include "config/data_manager.h"
#include "config/generated/records/effect.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/render/particle_system.h"
#include "util/asset_utility.h"

void TroopEffectMgr::ShowEffectWithRation(std::int32_t effctId, engine::Transform* caster,
                                          engine::Transform* target, const std::string& rationName,
                                          engine::Vector3 ration) {
    RW_PATCH_STATIC(TroopEffectMgr, ShowEffectWithRation, effctId, caster, target, rationName, ration);
    // The callback captures the id, name and angles by copy, so it doesn't depend on the caller's
    // arguments still being alive when it runs. It captures neither transform.
    EffectMgr::ShowEffectNoAutoRecycle(effctId, caster, target,
                                       [effctId, rationName, ration](engine::GameObject* par) {
                                           if (!par) return;
                                           SetRotation(par, rationName, ration);
                                           DelayDestory(effctId, par);
                                       });
}

void TroopEffectMgr::ShowEffectWithBurst(std::int32_t effctId, engine::Transform* caster,
                                         engine::Transform* target,
                                         const std::optional<std::string>& burstName, std::int32_t burstNum) {
    RW_PATCH_STATIC(TroopEffectMgr, ShowEffectWithBurst, effctId, caster, target, burstName, burstNum);
    EffectMgr::ShowEffectNoAutoRecycle(effctId, caster, target,
                                       [effctId, burstName, burstNum](engine::GameObject* par) {
                                           if (!par) return;
                                           // The burst is set before DelayDestory reads the
                                           // particle timings, so the object is fully set up when
                                           // its countdown is taken.
                                           SetBurst(par, burstNum, burstName);
                                           DelayDestory(effctId, par);
                                       });
}

void TroopEffectMgr::SetRotation(engine::GameObject* par, const std::string& rationName,
                                 engine::Vector3 ration) {
    RW_PATCH_STATIC(TroopEffectMgr, SetRotation, par, rationName, ration);
    if (!par) return;
    // A name that matches no child leaves the effect with the rotation it came with. The angles
    // are Euler degrees relative to the child's parent.
    if (engine::Transform* child = par->GetTransform()->Find(rationName))
        child->SetLocalRotation(engine::Quaternion::Euler(ration));
}

void TroopEffectMgr::SetBurst(engine::GameObject* par, std::int32_t burstNum,
                              const std::optional<std::string>& burstName) {
    RW_PATCH_STATIC(TroopEffectMgr, SetBurst, par, burstNum, burstName);
    if (!par) return;
    engine::GameObject* holder = par;
    // No name means the particle system on the effect's root. A name that isn't found gives no
    // holder at all, so the root isn't changed in its place.
    if (burstName) {
        engine::Transform* child = par->GetTransform()->Find(*burstName);
        holder = child ? child->GetGameObject() : nullptr;
    }
    auto* ps = holder ? holder->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!ps) return;
    ps->Emission().enabled = true;
    // Assigning the list replaces the bursts the prefab came with: one burst of burstNum particles
    // at time 0 remains.
    ps->Emission().bursts = {engine::ParticleSystem::Burst{0.0f, burstNum}};
}

float TroopEffectMgr::ParticleCountdown(engine::GameObject* par) {
    float countdown = 0.0f;
    if (!par) return countdown;
    for (const engine::ParticleSystem* ps : par->GetComponentsInChildren<engine::ParticleSystem>(false)) {
        const auto& m = ps->Main();
        // A particle born at the very end of emission still lives its full lifetime, so the three
        // times add up. Delay 0.5, duration 2 and lifetime 1 give 3.5 seconds; beside a system
        // that needs 2, the result stays 3.5. With no particle systems it is 0.
        countdown = std::max(countdown, m.startLifetime + m.startDelay + m.duration);
    }
    return countdown;
}

void TroopEffectMgr::DelayDestory(std::int32_t effctId, engine::GameObject* par) {
    RW_PATCH_STATIC(TroopEffectMgr, DelayDestory, effctId, par);
    const ::effect* row = DataManager::Instance().GetEffectById(effctId);
    PoolManager* pool = PoolManager::Instance.Get();
    if (!row || !pool || !par) {
        engine::Debug::LogWarning(fmt::format("DelayDestory: effect {} has no row or no pool", effctId));
        return;
    }
    // The pool key is the hash of the prefab's asset path, built from the row's name, not of the
    // effect id.
    const std::string path = AssetUtility::GetEffectPrefabAsset(row->name);
    pool->PushDelayHash(PoolManager::KeyHash(path), par, ParticleCountdown(par));
}
