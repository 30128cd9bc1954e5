#pragma once
// The world map's effects: pooled MapEffects handed out by map_effect id, placed in the world
// (under "ShowEffects") or under a parent, ended when their lifetime is over and kept under
// "HideEffects" for reuse. A world-map singleton; its per-frame update runs under a lock on the
// showing list. Main thread only otherwise.

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "foundation/mono/game_world_single.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "worldmap/core/map/map_effect.h"

class MapEffectMgr : public GameWorldSingle<MapEffectMgr> {
public:
    MapEffectMgr();

    std::shared_ptr<MapEffect> AddWorldEffect(std::int32_t effectId, engine::Vector3 position,
                                              MapEffect::Callback callback, std::int32_t layer);
    std::shared_ptr<MapEffect> AddParentEffect(std::int32_t effectId, engine::Transform* parent,
                                               engine::Vector3 position, MapEffect::Callback callback,
                                               std::int32_t layer);
    std::shared_ptr<MapEffect> AddParentEffectCallback(std::int32_t effectId, engine::Transform* parent,
                                                       engine::Vector3 position, MapEffect::Callback callback,
                                                       MapEffect::LoadCallback loadedCallback,
                                                       std::int32_t layer);
    std::shared_ptr<MapEffect> Get(std::int32_t effectId);
    std::shared_ptr<MapEffect> CreateEffect(const map_effect* row);
    // Ends the effect (when set) and clears the reference.
    void Release(std::shared_ptr<MapEffect>& effect);
    void OnRelease(MapEffect* effect);
    void OnReleaseObj(engine::GameObject* object);
    void Update();
    void Reset() override;
    void ClearFreeEffects();
    void OnInit() override;

    static inline bool IsRegister = true;

    engine::Ref<engine::Transform> showTrans;
    engine::Ref<engine::Transform> hideTrans;
    std::vector<std::shared_ptr<MapEffect>> ShowingEffects;
    std::unordered_map<std::int32_t, std::deque<std::shared_ptr<MapEffect>>> effectPool;
    std::shared_ptr<MapEffect> tempEffect;

private:
    std::deque<std::shared_ptr<MapEffect>>& PoolOf(std::int32_t effectId);
    void MakeRoots();

    std::recursive_mutex m_showingLock;
};
