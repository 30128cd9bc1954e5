#pragma once
// The pool of soldier renders: free soldiers keep their models in queues by model and camp, the
// soldiers handed out are counted (the budget that lets armies show soldiers), and model creation
// is spread over the map camera's physics steps: at most RenderCount models are requested a step,
// and a soldier shows its shadow and animation in the first step after its animation is ready.

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include <tsl/ordered_set.h>

class SoldierUnitRender;

class SoldierObjectPool {
public:
    SoldierObjectPool() = delete;

    // A free soldier of the model and camp key ("Enemy" or "Hero") with its model, else a new one.
    static SoldierUnitRender* Get(const std::string& modelName, const std::string& layer_key);
    // Back into its key's queue (the formation hides it first); null is only uncounted.
    static void Release(SoldierUnitRender* soldierObject);
    static void EnqueueRender(SoldierUnitRender& soldier);
    static void DequeueRender(SoldierUnitRender& soldier);
    static void FixedUpdate();
    // Every pooled and queued soldier back to its class pool; nothing counted.
    static void Clear();

    static std::size_t FreeCount(const std::string& key);
    static std::size_t StartCount() { return _StartObjects.size(); }
    static std::size_t RenderingCount() { return _RenderObjects.size(); }

    static inline std::int32_t UsedSoldierCount = 0;
    static inline std::int32_t RenderCount = 9;
    // The most soldiers handed out at once since the last Clear.
    static inline std::int32_t PeakUsedCount = 0;

private:
    static inline std::unordered_map<std::string, std::deque<SoldierUnitRender*>> _SoldierObjPool;
    static inline tsl::ordered_set<SoldierUnitRender*> _StartObjects;
    static inline tsl::ordered_set<SoldierUnitRender*> _RenderObjects;
    static inline std::vector<SoldierUnitRender*> temps;
};
