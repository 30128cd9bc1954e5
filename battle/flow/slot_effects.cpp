/*
 * Takes effect objects from the asset pool, hangs them under a slot's transform and gives them
 * back. Play asks for the asset and finishes the work in the pool's answer, which may come after
 * the parent is gone. The name given to the object there is what Find searches for, and the same
 * name yields the pool key in Recycle. DestroySlotEffects bypasses the pool and destroys whatever
 * still hangs on the formation's plates.
 */
#include "battle/flow/slot_effects.h"

#include <algorithm>

#include "assets/pool_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/grid_template.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"
#include "util/asset_utility.h"

void SlotEffects::Play(engine::Transform* parent, const std::string& aname, bool autoRecycle,
                       const Callback& callback) {
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool || !parent) return;
    const std::string path = AssetUtility::GetEffectPrefabAsset(aname);
    engine::Ref<engine::Transform> parentRef(parent);
    // The callback captures copies and a Ref, since the caller's arguments and the parent may be
    // gone when the answer comes.
    pool->Pop(path, engine::Unowned([parentRef, aname, path, autoRecycle, callback](engine::GameObject* go) {
                  if (!go) return;
                  PoolManager* pool = PoolManager::Instance.Get();
                  engine::Transform* under = parentRef.Get();
                  if (!under) {
                      // The slot went while the effect loaded: straight back to the pool.
                      if (pool) pool->PushHash(PoolManager::KeyHash(path), go);
                      return;
                  }
                  // Find matches on this name, so it has to be the plain effect name and not the
                  // asset path.
                  go->SetName(aname);
                  engine::Transform* t = go->GetTransform();
                  t->SetParent(under, false);
                  t->SetLocalPosition(engine::Vector3::Zero());
                  t->SetLocalScale(engine::Vector3::One());
                  go->SetActive(true);
                  for (engine::ParticleSystem* ps : go->GetComponentsInChildren<engine::ParticleSystem>(true))
                      ps->Play(false);
                  // Systems with delay 0.2 and duration 1.5, and with delay 0 and duration 1, send
                  // the object back after 1.7.
                  if (autoRecycle && pool) pool->PushDelayHash(PoolManager::KeyHash(path), go, Longest(go));
                  // Runs last, so the receiver gets an effect already named, placed and playing,
                  // and may recycle it directly.
                  if (callback) callback(go);
              }),
              ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
}

// Searches direct children only and returns the first match in child order.
engine::GameObject* SlotEffects::Find(engine::Transform* parent, const std::string& aname) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        engine::GameObject* child = parent->GetChild(i)->GetGameObject();
        if (child->Name() == aname) return child;
    }
    return nullptr;
}

// Pass the name the effect was played with: the key is built from it, not read from the object.
void SlotEffects::Recycle(engine::GameObject* effect, const std::string& aname) {
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool || !effect) return;
    pool->PushHash(PoolManager::KeyHash(AssetUtility::GetEffectPrefabAsset(aname)), effect);
}

float SlotEffects::Longest(engine::GameObject* effect) {
    float longest = 0.0f;
    for (engine::ParticleSystem* ps : effect->GetComponentsInChildren<engine::ParticleSystem>(true))
        longest = std::max(longest, ps->Main().startDelay + ps->Main().duration);
    return longest;
}

// Clears the plates of the whole formation, skipping empty entries and grids without a mesh. Going
// from the last child down to index 1 keeps the trigger box and the indices still to be visited.
void FightTeam::DestroySlotEffects() {
    RW_PATCH(FightTeam, DestroySlotEffects);
    for (const auto& grid : slotTemplate) {
        engine::Transform* mesh = grid ? grid->slotMesh.Get() : nullptr;
        if (!mesh) continue;
        // The first child is the trigger box; everything after it is an effect.
        for (int i = mesh->ChildCount() - 1; i >= 1; --i)
            engine::Destroy(mesh->GetChild(i)->GetGameObject());
    }
}
