/*
 * Splits one pointer gesture over three handlers that hand state on through dragObj, lastPos and
 * nowPos. The press picks the building and, when it lifts one, notes where it stood; the hold
 * moves it and keeps nowPos current; the release reads those fields to settle it. _canDrag decides
 * whether the release drops the building or counts as a tap.
 */
#include "city/wall_build_drag.h"

#include "city/wall_build.h"
#include "city/wall_build_pos.h"
#include "city/wall_build_vo.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "util/p.h"

namespace {

// The height is dropped because a ray may strike the top of a building: a hit at (3, 2.5, 7) is
// looked up as (3, 0, 7). A position's box must therefore reach y = 0 to be found. Before a
// controller has started the answer is null.
WallBuildPos* WallDragPosAt(engine::Vector3 point) {
    WallBuildPosController* positions = WallBuildPosController::Instance();
    return positions ? positions->FindPos({point.x, 0.0f, point.z}) : nullptr;
}

}  // namespace

void WallBuildDrag::Start() {
    RW_PATCH(WallBuildDrag, Start);
    dragCamera = GetGameObject()->GetComponent<engine::Camera>();
}

void WallBuildDrag::Update() {
    RW_PATCH(WallBuildDrag, Update);
    // One handler runs per frame, so the release frame does no drag of its own and MouseUp works
    // with the nowPos of an earlier held frame.
    if (engine::Input::GetMouseButtonDown(0))
        MouseDown();
    else if (engine::Input::GetMouseButton(0))
        MouseDrag();
    else if (engine::Input::GetMouseButtonUp(0))
        MouseUp();
}

bool WallBuildDrag::CastPointer(engine::Vector3& point, engine::GameObject*& hitObject) const {
    RW_PATCH(WallBuildDrag, CastPointer, point, hitObject);
    // Cleared first, so a failed cast leaves null here; point is written only on a hit.
    hitObject = nullptr;
    const engine::Camera* camera = dragCamera.Get();
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::MousePosition());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, kRayDistance) || !hit.collider) return false;
    point = hit.point;
    hitObject = hit.collider->GetGameObject();
    return true;
}

void WallBuildDrag::MouseDown() {
    RW_PATCH(WallBuildDrag, MouseDown);
    engine::Vector3 point{};
    engine::GameObject* hitObject = nullptr;
    if (!CastPointer(point, hitObject)) return;
    if (WallBuild* own = hitObject->GetComponent<WallBuild>()) {
        // Picked by its own collider: its position keeps its record.
        dragObj = own;
        return;
    }
    WallBuildPos* p = WallDragPosAt(point);
    WallBuild* occupant = p ? p->GetUsedObj() : nullptr;
    if (!occupant) return;
    lastPos = p;
    dragObj = occupant;
    // Only a real lift frees the position. With dragging off the record must stay, since MouseUp
    // compares it with the pressed building.
    if (_canDrag) p->SetUse(nullptr);
}

void WallBuildDrag::MouseDrag() {
    RW_PATCH(WallBuildDrag, MouseDrag);
    WallBuild* dragged = dragObj.Get();
    if (!_canDrag || !dragged) return;
    engine::Vector3 point{};
    engine::GameObject* hitObject = nullptr;
    if (!CastPointer(point, hitObject)) return;
    dragged->GetTransform()->SetPosition(point);
    // Overwritten on every hit, with null over open ground, which is how MouseUp learns that there
    // is no target. A cast that misses returns earlier and keeps the last place and target.
    nowPos = WallDragPosAt(point);
}

void WallBuildDrag::MouseUp() {
    RW_PATCH(WallBuildDrag, MouseUp);
    WallBuild* dragged = dragObj.Get();
    if (!dragged) return;
    if (_canDrag) {
        // Lifted from a position but held over none: the old position becomes the target, and
        // SetUse below moves the building back onto it.
        if (lastPos.Get() && !nowPos.Get()) {
            nowPos = lastPos;
            lastPos = nullptr;
        }
        if (WallBuildPos* target = nowPos.Get()) {
            // A position already holding a record gets this one instead; nothing tells a script.
            target->SetUse(dragged);
            dragObj = nullptr;
        }
        return;
    }
    // A tap: the release must land on the position of the building pressed.
    engine::Vector3 point{};
    engine::GameObject* hitObject = nullptr;
    if (!CastPointer(point, hitObject)) return;
    WallBuildPos* p = WallDragPosAt(point);
    if (!p || p->GetUsedObj() != dragged) return;
    if (!dragged->Vo()) {
        P::LogError("wall building " + dragged->GetGameObject()->Name() + " has no record");
        return;
    }
    dragged->OnTouchClick(dragged->Vo()->id);
}
