/*
 * Moves the camera rig through three separate channels, so they do not overwrite one another.
 * LateUpdate eases the rig's own transform toward the leading fighter and writes the shake to
 * m_ShakeCamer, while SetOffestCamera starts a tween that works on offestCamera. The rig holds its
 * targets weakly and finds its camera on first use, so GetCamera works before Start has run.
 */
#include "minigames/cutvx_camera_controller.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "foundation/patch/patch_hook.h"
#include "minigames/cutvx_game_config.h"
#include "minigames/cutvx_game_scene.h"
#include "minigames/cutvx_level_links.h"
#include "minigames/cutvx_player.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_manager.h"

namespace CutVx {

engine::Camera* CutVxCameraController::GetCamera() {
    RW_PATCH(CutVxCameraController, GetCamera);
    if (!_Camera) _Camera = GetGameObject()->GetComponentInChildren<engine::Camera>(true);
    return _Camera.Get();
}

void CutVxCameraController::Start() {
    RW_PATCH(CutVxCameraController, Start);
    GetCamera();
}

void CutVxCameraController::Init() {
    RW_PATCH(CutVxCameraController, Init);
    GetTransform()->SetLocalPosition(CutVxGameConfig::InitCameraPosition);
    SetOffestCamera({}, CutVxGameConfig::GameCameraAngle);
}

void CutVxCameraController::SetCameraFollows(std::weak_ptr<const Targets> targets_) {
    RW_PATCH(CutVxCameraController, SetCameraFollows, targets_);
    targets = std::move(targets_);
}

void CutVxCameraController::SetOffestCamera(engine::Vector3 offestPos, float angle) {
    RW_PATCH(CutVxCameraController, SetOffestCamera, offestPos, angle);
    engine::Camera* cam = GetCamera();
    const engine::Vector3 start = cam ? cam->GetTransform()->LocalPosition() : engine::Vector3{};
    engine::Transform* offest = offestCamera.Get();
    const float a0 = offest ? offest->LocalEulerAngles().x : 0.0f;
    // The tween outlives this call, so its progress sits on the heap, shared by the getter and the
    // setter. Capturing the Ref instead of `this` lets later steps do nothing once the transform
    // is gone.
    auto value = std::make_shared<float>(0.0f);
    engine::Ref<engine::Transform> target = offestCamera;
    engine::DOTween::To([value] { return *value; },
                        [value, target, start, offestPos, a0, angle](const float& v) {
                            *value = v;
                            engine::Transform* t = target.Get();
                            if (!t) return;
                            t->SetLocalPosition(start + (offestPos - start) * std::clamp(v, 0.0f, 1.0f));
                            // Pitch runs linearly in v: from 40 to 60 it stands at 50 when v is
                            // 0.5. Unlike the position, it uses v unclamped.
                            t->SetLocalRotation(engine::Quaternion::Euler(a0 + (angle - a0) * v, 0.0f, 0.0f));
                        },
                        1.0f, kBlendTime);
}

void CutVxCameraController::SetShake(float shakeRange, float shakeTime) {
    RW_PATCH(CutVxCameraController, SetShake, shakeRange, shakeTime);
    shakeCamera.SetShake(shakeRange, shakeTime);
}

engine::Vector3 CutVxCameraController::WorldToScreenPoint(engine::Vector3 pos) {
    RW_PATCH(CutVxCameraController, WorldToScreenPoint, pos);
    engine::Camera* cam = GetCamera();
    return cam ? cam->WorldToScreenPoint(pos) : engine::Vector3{};
}

float CutVxCameraController::GetPosZ() const {
    return GetTransform()->LocalPosition().z;
}

engine::Vector3 CutVxCameraController::GetViewCenterPoint() {
    RW_PATCH(CutVxCameraController, GetViewCenterPoint);
    engine::Camera* main = engine::Camera::Main();
    if (!main) return {};
    const engine::Vector3 center{static_cast<float>(engine::Screen::Width() / 2),
                                 static_cast<float>(engine::Screen::Height() / 2), 0.0f};
    const int layer = CutVxGameScene::ClickLayer;
    engine::RaycastHit hit;
    // The sign test must come first: shifting by a negative layer is undefined. The mask selects
    // that one layer, for example layer 5 gives 32.
    if (layer < 0 ||
        !engine::Physics::Raycast(main->ScreenPointToRay(center), hit, kViewRayLength, 1 << layer))
        return {};
    return {hit.point.x, 0.0f, hit.point.z};
}

float CutVxCameraController::GetViewCenterZ() {
    RW_PATCH(CutVxCameraController, GetViewCenterZ);
    return GetViewCenterPoint().z;
}

void CutVxCameraController::LateUpdate() {
    RW_PATCH(CutVxCameraController, LateUpdate);
    // The locked pointer keeps the registry alive for the whole loop. Without a registry the
    // method ends here, before the shake step too.
    const std::shared_ptr<const Targets> followed = targets.lock();
    if (!followed) return;
    bool found = false;
    float zmax = 0.0f;
    for (const auto& [index, p] : followed->Coms()) {
        const float z = p->GetPosZ();
        // Fighters at or behind z 0 do not count. With fighters at -1, 4 and 7 and a limit of 6,
        // zmax is 7 and the rig aims at 6 minus CameraRoleOffest; with nobody ahead of 0 it stays
        // put.
        if (z > 0.0f && (!found || z > zmax)) {
            zmax = z;
            found = true;
        }
    }
    if (found) {
        const CutVxGameState state = CutVxLevelLinks::Get().GameState();
        const float limit = state == CutVxGameState::Footstep || state == CutVxGameState::Over
                                ? CutVxGameConfig::StepCameraMaxZ
                                : CutVxGameConfig::GameCameraMaxZ;
        const float z = std::min(zmax, limit);
        engine::Transform* t = GetTransform();
        const engine::Vector3 at = t->Position();
        // x and y are passed as their own targets, so z alone moves. velocity is a member because
        // SmoothDamp reads and updates it from frame to frame; resetting it would make the motion
        // jerk. The infinite maximum leaves the speed uncapped.
        t->SetPosition(engine::Vector3::SmoothDamp(at, {at.x, at.y, z - CutVxGameConfig::CameraRoleOffest},
                                                   velocity, smoothTime,
                                                   std::numeric_limits<float>::infinity(), DeltaTime()));
    }
    // Written as an absolute local position on its own transform, so the shake does not leak into
    // the rig position that the follow reads next frame.
    if (engine::Transform* shake = m_ShakeCamer.Get()) shake->SetLocalPosition(shakeCamera.TryShakeCamera());
}

}  // namespace CutVx
