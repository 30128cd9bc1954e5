/*
 * LateUpdate runs after the frame's Update calls, so the copy includes camera movement made there;
 * without a main camera the object keeps its last pose.
 */
#include "battle/presentation/follow_target.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

void FollowTarget::LateUpdate() {
    RW_PATCH(FollowTarget, LateUpdate);
    engine::Camera* main = engine::Camera::Main();
    if (!main) return;
    const engine::Transform* from = main->GetTransform();
    GetTransform()->SetPositionAndRotation(from->Position(), from->Rotation());
}
