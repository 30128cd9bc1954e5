#pragma once
// A unit model the pool hands over while a battle is recorded is recorded as loaded from its
// asset, so that a playback makes it again rather than look for it under parents the battle
// made while it ran, with its first state (shown, parents, pose). A model that already carries
// its recording keeps it.

#include <string>

#include "assets/pool_manager.h"
#include "battle/units/battle_links.h"
#include "platform/core/game_object.h"

namespace RecordedModel {

inline void RecordPooled(engine::GameObject* go, const std::string& modelName) {
    IReplayLinks& replay = BattleLinks::Replay();
    PoolManager* pool = PoolManager::Instance.Get();
    if (!go || !pool || !replay.IsRecording()) return;
    replay.AllocOver(go, replay.AllocLoadIndex(pool->GetEntityPath(modelName)));
    replay.UpdateObject(go, false);
}

}  // namespace RecordedModel
