#pragma once
// Makes every projectile of a battle: takes the row's effect object from the effect pool, places
// and turns it at the row's start point, attaches the class the row's type names and initialises
// it. The one instance lives for the process. Main thread only.

#include <cstdint>
#include <string>

#include "config/generated/table_enums.h"
#include "platform/math/vector3.h"

class ICaster;
class ICharacter;
class projectile;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ProjectileFactory {
public:
    // What the projectiles of the process did, for the battle's result line: made (Init ran),
    // unit contacts handled, ends (DestorySelf).
    struct Counts {
        std::int64_t spawned = 0;
        std::int64_t hits = 0;
        std::int64_t ends = 0;
    };

    static ProjectileFactory& Instance();

    // Fires the row bulletId from the sender at the target (or the position): the projectile is
    // made when the pool delivers the object, at once or after loading. `_isCrit` is carried for
    // the callers only.
    void SpawnBullet(std::int32_t skillId, std::int32_t bulletId, ICaster* bulletSender,
                     ICharacter* curTarget, engine::Vector3 curTargetPosition, std::int32_t casterKind,
                     bool _isCrit, bool _spyState);
    // Types 1 (ParabolaBullet) and 4 (ThreeBezierCurveBullet) need a target or a target point.
    static bool NeedTargetProjectileType(std::int32_t type);
    // The world position of the node at the child path firePoint: for Self below the first child
    // of curTarget (a unit's model), then below curTarget; for Target the other way round; false
    // (and the zero vector) when there is none or for any other type.
    static bool OnGetFirePointTrans(EndPointType pointType, engine::Transform* curTarget,
                                    const std::string& firePoint, engine::Vector3& worldPostion);

    const Counts& Stats() const { return mCounts; }
    void ResetStats() { mCounts = {}; }
    void CountHit() { ++mCounts.hits; }
    void CountEnd() { ++mCounts.ends; }

    // The latest a pool delivery may come, in seconds of game time after the request.
    static constexpr float kLateDelivery = 2.0f;

private:
    ProjectileFactory() = default;

    void OnDelivered(engine::GameObject* go, float requestTime, std::int32_t skillId, const projectile& row,
                     ICaster* bulletSender, ICharacter* curTarget, engine::Vector3 curTargetPosition,
                     std::int32_t casterKind, bool spyState);

    Counts mCounts;
};
