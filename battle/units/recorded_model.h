#pragma once
// A unit model the pool hands over while a battle is recorded is recorded as loaded from its
// asset, so that a playback makes it again rather than look for it under parents the battle
// made while it ran, with its first state (shown, parents, pose). A model that already carries
// its recording keeps it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/units/i_replay_links.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace RecordedModel {

// An object the pool handed over from its asset path, recorded as loaded from that asset.
inline void RecordLoaded(engine::GameObject* go, const std::string& assetPath) {
    IReplayLinks& replay = BattleLinks::Replay();
    if (!go || assetPath.empty() || !replay.IsRecording()) return;
    replay.AllocOver(go, replay.AllocLoadIndex(assetPath));
    replay.UpdateObject(go, false);
}

inline void RecordPooled(engine::GameObject* go, const std::string& modelName) {
    IReplayLinks& replay = BattleLinks::Replay();
    PoolManager* pool = PoolManager::Instance.Get();
    if (!go || !pool || !replay.IsRecording()) return;
    RecordLoaded(go, pool->GetEntityPath(modelName));
}

// A unit model given back to the pool while a battle is recorded: recorded with the state the pool
// leaves it in (hidden, under the pool's root), so that a playback no longer shows it either.
inline void RecordPushed(engine::GameObject* go) {
    IReplayLinks& replay = BattleLinks::Replay();
    if (!go || !replay.IsRecording()) return;
    replay.UpdateObject(go, false);
}

// A playback empties and hides the places a battle shows its units in (the formation's slots) before
// it starts. While a battle is recorded, the holder a unit was put under and each of its own parents
// are recorded with their shown state, top-most first, so that a playback shows them again.
inline void RecordHolders(engine::Transform* holder) {
    IReplayLinks& replay = BattleLinks::Replay();
    if (!holder || !replay.IsRecording()) return;
    std::vector<engine::GameObject*> chain;
    for (engine::Transform* t = holder; t; t = t->Parent())
        chain.push_back(t->GetGameObject());
    replay.UpdateParent(holder->GetGameObject());  // each of them recorded, by its place in the scene
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        replay.RecordActive(*it);
}

// A per-object event of the animator's object with its values (a name as its record key): the
// recorder gives each kind the form its replay handler reads.
inline void RecordAnimator(engine::Animator* animator, std::int32_t evt, std::vector<RecordedValue> values) {
    engine::GameObject* target = animator ? animator->GetGameObject() : nullptr;
    BattleLinks::Replay().RecordValuesEvent(
        [target, evt, values = std::move(values)]() -> std::optional<RecordedEvent> {
            if (!target) return std::nullopt;
            return RecordedEvent{target, evt, values};
        });
}

}  // namespace RecordedModel
