#pragma once
// Actions run a number of seconds of game time later, in the order they were added: each pass
// stops at the first entry not yet due, so an entry never fires before the ones added before it.
// Driven by the world map's per-frame registry; a world-map scene singleton, so leaving the scene
// drops what still waits. An action is handed with its owner (engine::Owned) and skipped once the
// owner is gone. Main thread.

#include <cstdint>
#include <vector>

#include "foundation/mono/game_world_single.h"
#include "foundation/mono/map_cs_update_mgr.h"
#include "platform/base/deferred.h"

class DelayCallbackMgr : public GameWorldSingle<DelayCallbackMgr>, public ICsUpdate {
public:
    using Action = engine::Deferred<void()>;

    struct DelayCallData {
        float delayTime = 0;
        float endTime = 0;
        Action callback;
    };

    // A delay of 0 or less runs callFun at once (nothing without one); otherwise it waits.
    static void StartDelayCall(float delay, Action callFun);

    // Appends an entry and makes sure the pass runs (the registry may have been reset since).
    void AddDelayCallData(float delay, Action callFun);
    DelayCallData InitDelayCallData(float delay, Action callFun) const;

    // Registers for the per-frame pass and for the scene's reset.
    void OnInit() override;
    // Drops every waiting entry and leaves the per-frame pass (not from inside a pass: the registry
    // would end a removal and a new add made during its visit unregistered).
    void Reset() override;
    // One pass; dt is not used. An action that throws is logged and its entry still leaves.
    void Update(float dt) override;

    std::size_t Pending() const { return listDelay.size(); }

private:
    std::vector<int> waitRemoveDelay;
    std::vector<DelayCallData> listDelay;
    DelayCallData delayCallData;
    std::uint32_t resets = 0;  // tells a pass that an action reset the list under it
    bool updating = false;     // a pass runs: a reset inside it keeps the registration
};
