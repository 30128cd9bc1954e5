/*
 * Turns engine contacts into calls between units. SetUnit stores the unit this component speaks
 * for; the contact handlers read it back through the pool reference, resolve the other side with
 * the static look-ups and call the handler of the same name on their own unit.
 */
#include "minigames/cutvx_collision.h"

#include "minigames/cutvx_unit_base.h"
#include "platform/core/game_object.h"

void CutVxCollision::SetUnit(CutVx::CutVx_UnitBase* unit) {
    RW_PATCH(CutVxCollision, SetUnit, unit);
    unitBase = unit;
}

bool CutVxCollision::TryGetCollision(engine::Collider* other, CutVx::CutVx_UnitBase*& unit) {
    RW_PATCH_STATIC_OVERLOAD(CutVxCollision, TryGetCollision, 0, other, unit);
    // Cleared first, so a caller that reuses its variable cannot keep the unit of an earlier
    // look-up.
    unit = nullptr;
    engine::GameObject* go = other ? other->GetGameObject() : nullptr;
    CutVxCollision* link = go ? go->GetComponent<CutVxCollision>() : nullptr;
    if (link) unit = link->unitBase.Get();
    return unit != nullptr;
}

bool CutVxCollision::TryGetCollision(const engine::Collision& collision, CutVx::CutVx_UnitBase*& unit) {
    RW_PATCH_STATIC_OVERLOAD(CutVxCollision, TryGetCollision, 1, collision, unit);
    return TryGetCollision(collision.GetCollider(), unit);
}

void CutVxCollision::OnCollisionEnter(const engine::Collision& collision) {
    RW_PATCH(CutVxCollision, OnCollisionEnter, collision);
    CutVx::CutVx_UnitBase* other = nullptr;
    CutVx::CutVx_UnitBase* self = unitBase.Get();
    // Both ends must resolve: a contact with an object that has no CutVxCollision leaves other
    // null and is dropped. The same test guards Stay and Exit.
    if (self && TryGetCollision(collision, other)) self->OnCollisionEnter(other);
}

void CutVxCollision::OnCollisionStay(const engine::Collision& collision) {
    RW_PATCH(CutVxCollision, OnCollisionStay, collision);
    CutVx::CutVx_UnitBase* other = nullptr;
    CutVx::CutVx_UnitBase* self = unitBase.Get();
    if (self && TryGetCollision(collision, other)) self->OnCollisionStay(other);
}

void CutVxCollision::OnCollisionExit(const engine::Collision& collision) {
    RW_PATCH(CutVxCollision, OnCollisionExit, collision);
    CutVx::CutVx_UnitBase* other = nullptr;
    CutVx::CutVx_UnitBase* self = unitBase.Get();
    if (self && TryGetCollision(collision, other)) self->OnCollisionExit(other);
}
