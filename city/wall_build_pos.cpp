/*
 * Keeps which building stands on which numbered position and answers lookups by point or number.
 * The controller gathers the positions once at start into posList and a parallel m_boxes, so a
 * point query need not fetch the colliders again. Both lookups walk posList in order, which makes
 * the sorting decide ties.
 */
#include "city/wall_build_pos.h"

#include <algorithm>

#include "city/wall_build.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider_bounds.h"
#include "platform/physics/primitive_colliders.h"

void WallBuildPos::SetUse(WallBuild* obj) {
    RW_PATCH(WallBuildPos, SetUse, obj);
    if (!obj) {
        hasUsed = false;
        onObject = nullptr;
        return;
    }
    obj->GetTransform()->SetPosition(GetTransform()->Position());
    hasUsed = true;
    onObject = obj;
}

// hasUsed is asked first, so a position marked free reports no occupant whatever onObject holds.
WallBuild* WallBuildPos::GetUsedObj() const {
    RW_PATCH(WallBuildPos, GetUsedObj);
    return hasUsed ? onObject.Get() : nullptr;
}

void WallBuildPosController::Start() {
    RW_PATCH(WallBuildPosController, Start);
    s_instance = this;
    InitAllPos();
}

void WallBuildPosController::InitAllPos() {
    RW_PATCH(WallBuildPosController, InitAllPos);
    // Both lists are emptied before the search for "Pos", so without that child the lookups find
    // nothing instead of old entries.
    posList.clear();
    m_boxes.clear();
    engine::Transform* root = GetTransform()->Find("Pos");
    if (!root) return;
    std::vector<WallBuildPos*> found = root->GetGameObject()->GetComponentsInChildren<WallBuildPos>(false);
    // Stable, so positions sharing a posId keep the order in which they were found.
    std::stable_sort(found.begin(), found.end(),
                     [](const WallBuildPos* a, const WallBuildPos* b) { return a->posId < b->posId; });
    for (WallBuildPos* pos : found) {
        posList.emplace_back(pos);
        // An entry is added even when the object has no box, because FindPos pairs the two lists
        // by index.
        m_boxes.emplace_back(pos->GetGameObject()->GetComponent<engine::BoxCollider>());
    }
}

WallBuildPos* WallBuildPosController::FindPos(engine::Vector3 point) const {
    RW_PATCH(WallBuildPosController, FindPos, point);
    for (std::size_t i = 0; i < posList.size(); ++i) {
        WallBuildPos* pos = posList[i].Get();
        if (!pos) continue;
        // A list changed from outside has no box of its own here: looked up at once.
        const engine::BoxCollider* box =
            i < m_boxes.size() && m_boxes[i].Get() && m_boxes[i]->GetGameObject() == pos->GetGameObject()
                ? m_boxes[i].Get()
                : pos->GetGameObject()->GetComponent<engine::BoxCollider>();
        // Where boxes overlap, the earliest in the list wins: after InitAllPos, position 2 before
        // position 5. A position without a box is passed over here but can still be found by
        // number.
        if (box && engine::ColliderBounds(*box).Contains(point)) return pos;
    }
    return nullptr;
}

WallBuildPos* WallBuildPosController::FindV3ByPos(std::int32_t pos) const {
    RW_PATCH(WallBuildPosController, FindV3ByPos, pos);
    for (const engine::Ref<WallBuildPos>& ref : posList)
        if (WallBuildPos* p = ref.Get(); p && p->posId == pos) return p;
    return nullptr;
}
