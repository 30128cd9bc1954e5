#pragma once
// Spreads the showing and hiding of many UI objects (the map battles' unit head bars) over
// several physics steps: a request waits in its group's queue, and each step applies at most
// ShowMax shows and HideMax hides per group, shows first. A later request for an object cancels an
// opposite one still waiting. An object with a canvas group is shown and hidden through its
// opacity, any other through its active flag. The world-map camera drains the queues at each
// physics step (FixedUpdate). Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include <tsl/ordered_map.h>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

enum class eObjActiveType : std::int32_t {
    BattleUnitHeadUI = 0,
};

class ObjActiveGroup {
public:
    ObjActiveGroup();

    // Queues a show (isActive) or hide of obj unless it is in that state already or the same
    // request waits; drops a waiting opposite request first. Null does nothing.
    void SetActive(engine::GameObject* obj, bool isActive);
    // Applies up to ShowMax waiting shows, then up to HideMax hides, in request order. At least
    // one of each kind is applied when any waits, whatever the limit; requests whose object is
    // gone are dropped without counting.
    void FixedUpdate();
    void Clear();

    std::int32_t ShowMax = 0;
    std::int32_t HideMax = 0;
    // Waiting requests by the object's instance id, in the order they were made.
    tsl::ordered_map<std::int32_t, engine::Ref<engine::GameObject>> _ShowQueue;
    tsl::ordered_map<std::int32_t, engine::Ref<engine::GameObject>> _HideQueue;
    // The keys taken in the current step; empty between steps.
    std::vector<std::int32_t> Keys;

private:
    using Queue = tsl::ordered_map<std::int32_t, engine::Ref<engine::GameObject>>;
    void Drain(Queue& queue, std::int32_t max, bool show);
};

class ObjActiveQueueMgr {
public:
    ObjActiveQueueMgr() = delete;

    // The limits a group of `type` gets when it is registered (a registered group keeps its own).
    static void AddParam(eObjActiveType type, std::int32_t showMax, std::int32_t hideMax);
    // Empties both limit tables, the built-in entries too.
    static void ClearParam();
    // Makes the group of `type`: ShowMax from ShowCountMaxs (100 without an entry), HideMax from
    // HideCountMaxs (30 without an entry). A type registered already is a std::invalid_argument.
    static void Register(eObjActiveType type);
    // Queues the request in the group of `type`, registering the group when it is missing.
    // Null does nothing.
    static void SetActive(eObjActiveType type, engine::GameObject* obj, bool isActive);
    // Every group's step, in registration order.
    static void FixedUpdate();
    // Empties every group's queues, then removes the groups (the limit tables stay).
    static void Clear();

    // In registration order. Shared so that a group cleared by a callback during its own step
    // stays alive until that step ends.
    static inline tsl::ordered_map<eObjActiveType, std::shared_ptr<ObjActiveGroup>> _WaitGroup;
    static inline tsl::ordered_map<eObjActiveType, std::int32_t> ShowCountMaxs{
        {eObjActiveType::BattleUnitHeadUI, 100}};
    static inline tsl::ordered_map<eObjActiveType, std::int32_t> HideCountMaxs{
        {eObjActiveType::BattleUnitHeadUI, 100}};
};
