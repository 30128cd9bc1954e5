#pragma once
// Links a fighter's physics object to its unit: contacts with another unit's physics object are
// passed on to the bound unit as OnCollisionEnter / Stay / Exit with the other unit. The static
// look-ups give the unit behind a collider or a contact (used by the trigger reactions of gems,
// gates, traps, trigger areas and the castle).

#include "assets/pooled_class_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_events.h"
#include "util/abs_com_mono.h"

namespace CutVx {
class CutVx_UnitBase;
}

class CutVxCollision : public AbsComMono, public engine::PhysicsReceiver {
public:
    CutVxCollision() = default;
    CutVxCollision(const CutVxCollision& other) : AbsComMono(other) {}

    void SetUnit(CutVx::CutVx_UnitBase* unit);

    // The unit of the CutVxCollision on the collider's own object: true with it; false and null
    // without a component (or with one bound to no unit).
    static bool TryGetCollision(engine::Collider* other, CutVx::CutVx_UnitBase*& unit);
    // The same for the other body of a contact.
    static bool TryGetCollision(const engine::Collision& collision, CutVx::CutVx_UnitBase*& unit);

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    // The use of the unit bound last (SetUnit at each show): null once that use ended, so a
    // contact with a unit given back to its pool reaches nothing.
    Pool::PoolRef<CutVx::CutVx_UnitBase> unitBase;
};
