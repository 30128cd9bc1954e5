/*
 * Holds what the mini-game's units share: an index, a configuration record, a stored position and
 * a table of the opposing units they touch. SetData gives the unit its index, which then serves as
 * its key in the tables of others. The update and collision hooks do no work of their own here.
 */
#include "minigames/cutvx_unit_base.h"

#include "foundation/patch/patch_hook.h"

namespace CutVx {

std::int32_t CutVx_UnitBase::CreateIndex() {
    RW_PATCH_STATIC(CutVx_UnitBase, CreateIndex);
    // Raised before it is returned, so successive calls give different numbers.
    return ++HasCodeIndex;
}

engine::Transform* CutVx_UnitBase::transform() const {
    engine::GameObject* go = Obj.Get();
    return go ? go->GetTransform() : nullptr;
}

void CutVx_UnitBase::OnRelease() {
    RW_PATCH(CutVx_UnitBase, OnRelease);
    // Emptied so that contacts from this use do not carry over into the next.
    Collisions.Clear();
}

void CutVx_UnitBase::OnInit() {
    RW_PATCH(CutVx_UnitBase, OnInit);
}

void CutVx_UnitBase::SetData(std::shared_ptr<DObstacleBase> obstacleConf, const Args& objs) {
    RW_PATCH(CutVx_UnitBase, SetData, obstacleConf, objs);
    // Each SetData takes a new index, so a reused unit is not mistaken for its earlier self in
    // another unit's table.
    index = CreateIndex();
    Conf = std::move(obstacleConf);
}

void CutVx_UnitBase::DoUpdate() {
    RW_PATCH(CutVx_UnitBase, DoUpdate);
}

void CutVx_UnitBase::DoFixedUpdate() {
    RW_PATCH(CutVx_UnitBase, DoFixedUpdate);
}

void CutVx_UnitBase::AddCollision(CutVx_UnitBase* other) {
    RW_PATCH(CutVx_UnitBase, AddCollision, other);
    Pool::PoolRef<CutVx_UnitBase> known;
    // Units of the same camp are not recorded, and a repeated contact leaves the first entry in
    // place.
    if (!other || other->CampType() == CampType() || Collisions.TryGetValue(other->index, known)) return;
    Collisions.Add(other->index, other);
}

void CutVx_UnitBase::RemoveCollision(CutVx_UnitBase* other) {
    RW_PATCH(CutVx_UnitBase, RemoveCollision, other);
    Pool::PoolRef<CutVx_UnitBase> known;
    if (other && Collisions.TryGetValue(other->index, known)) Collisions.Remove(other->index);
}

void CutVx_UnitBase::OnCollisionEnter(CutVx_UnitBase* other) {
    RW_PATCH_OVERLOAD(CutVx_UnitBase, OnCollisionEnter, 0, other);
}

void CutVx_UnitBase::OnCollisionStay(CutVx_UnitBase* other) {
    RW_PATCH_OVERLOAD(CutVx_UnitBase, OnCollisionStay, 0, other);
}

void CutVx_UnitBase::OnCollisionExit(CutVx_UnitBase* other) {
    RW_PATCH_OVERLOAD(CutVx_UnitBase, OnCollisionExit, 0, other);
}

engine::Vector3 CutVx_UnitBase::Position() const {
    RW_PATCH_OVERLOAD(CutVx_UnitBase, Position, 0);
    return _Position;
}

void CutVx_UnitBase::Position(engine::Vector3 value) {
    RW_PATCH_OVERLOAD(CutVx_UnitBase, Position, 1, value);
    SetPosition(value);
}

void CutVx_UnitBase::SetPosition(engine::Vector3 position) {
    RW_PATCH(CutVx_UnitBase, SetPosition, position);
    _Position = position;
}

}  // namespace CutVx
