#pragma once
// The trigger volume of one enemy area of a level: its guards wait, not actionable, until an own
// unit enters; every fighter that enters (any camp) takes the area as its gravity area and looks
// for opponents only among the fighters that entered it too.

#include <cstdint>
#include <map>

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include "minigames/cutvx_enums.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics_events.h"
#include "util/abs_com_mono.h"

namespace Erase {
class ClipBase;
}
namespace CutVx {
class CutVx_Player;
}

// Guards and entered fighters are kept by unit index only and resolved through the running
// level's registry at each use: a fighter that died elsewhere, or whose pooled object now serves
// another unit, resolves to nothing and is dropped.
class TriggerArea : public AbsComMono, public engine::PhysicsReceiver {
public:
    // Fighters as the registry hands them over (index to fighter).
    using Heros = tsl::ordered_map<std::int32_t, CutVx::CutVx_Player*>;
    // Unit indices, in the order they came.
    using Indices = tsl::ordered_set<std::int32_t>;

    TriggerArea() = default;
    TriggerArea(const TriggerArea& other) : AbsComMono(other) {}

    // A trigger of the shape (circle: sphere, rectangle: box of width × 1 × height; other shapes
    // none), under the scene's model container at the shape's position.
    void Init(std::int32_t areaId, const Erase::ClipBase& clipBase);
    // Adds the guards not yet known.
    void AddHeros(const Heros& heros);
    // The point lies before the area's near z border.
    bool IsTriggerBorder(engine::Vector3 position) const;
    // No guard left alive.
    bool IsExpireArea() const;
    // The live fighter of that index in the running level, or null (gone, dead, or its object now
    // another unit's).
    static CutVx::CutVx_Player* LiveUnit(std::int32_t index);
    void RemoveHero(std::int32_t index);
    // Among the entered fighters of the camp that act, the nearest to the point closer than far;
    // the first in entry order on a tie.
    CutVx::CutVx_Player* GetAreaPosLatelyEnemy(CutVx::ColorCampType campType, engine::Vector3 position,
                                               float far);

    void OnTriggerEnter(engine::Collider* other) override;

    Indices heros;
    std::int32_t areaId = 0;
    bool IsTriggered = false;
    Indices enterHeros;
    engine::Vector3 GravityCenter{};
    float borderMinZ = 0.0f;
};

// The trigger areas of a level, one per enemy area id; several enemy records of one area share it.
class TriggerAreaService {
public:
    TriggerAreaService() = default;
    TriggerAreaService(const TriggerAreaService&) = delete;
    TriggerAreaService& operator=(const TriggerAreaService&) = delete;

    // Nothing for ids below 1 or an area id the level has no shape for.
    void RegisterTrigger(std::int32_t obstacleId, std::int32_t areaId, const TriggerArea::Heros& heros);
    void UnregisterTrigger(TriggerArea* triggerArea);
    void ClearAll();

    std::map<std::int32_t, engine::Ref<TriggerArea>> areas;
};
