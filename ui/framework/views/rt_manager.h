#pragma once
// Hands model views out and parks them: a last-in-first-out stack of parked views under the kept
// object "RTPool". A new view gets its own place, NextPos, which then moves 1000 down each axis.

#include <string>

#include "assets/hf_pool_item_info.h"
#include "foundation/base/delegate.h"
#include "foundation/mono/singleton_cs.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/ui/raw_image.h"
#include "ui/framework/views/rt_entity.h"

class ScriptBinder;

class RTManager : public SingletonCS<RTManager> {
public:
    using EntityAction = Delegate<void(RTEntity*)>;

    RTManager() = default;
    static void BindScript(ScriptBinder& b);

    RTEntity* CreateRT(engine::RawImage* rawImage, const std::string& LoadObjName, enRtSizeType enRtSize,
                       const EntityAction& action);
    void CreateMapRT(engine::RawImage* rawImage, const std::string& MapName, const std::string& LoadObjName,
                     enRtSizeType enRtSize, const EntityAction& action);
    RTEntity* OnGetRtObject(const std::string& LoadObjName, const EntityAction& action);
    // Deactivates the view and parks it.
    void Dispose(RTEntity* entity);
    // Every parked view gets its memory clearing; the stack starts empty (objects stay).
    void ClearAll();

    engine::GameObject* RTPool() const { return m_pool.Get(); }
    std::size_t ParkedCount() const { return m_PoolItemInfo.Count(); }

    HF_PoolItemInfo m_PoolItemInfo;
    engine::Vector3 NextPos{50000.0f, 50000.0f, 50000.0f};

private:
    // The kept pool root, made again when it is gone (a new scene of tests).
    engine::GameObject* Pool();

    engine::Ref<engine::GameObject> m_pool;
};
