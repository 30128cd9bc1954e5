// The troop-flow cameras fitted to the screen: the battle camera and the "Wall Camera" take the
// before-fight pose, the wall camera its field of view and depth, the fog layer its depth.
#include "battle/flow/game_ctrl.h"
#include "battle/presentation/main_camera.h"
#include "battle/targeting/fast_fight_team.h"
#include "battle/units/i_boot_links.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/troop_flow_ctrl.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "util/game_utility.h"

// Width over height, so a portrait screen of 1080 by 2160 gives 0.5. A height of 0 gives 1 instead
// of a division by zero.
float TroopFlowCtrl::ScreenScale() {
    if (GameUtility::IsIOS()) return BattleLinks::Boot().screenSacle();
    const int height = engine::Screen::Height();
    return height > 0 ? static_cast<float>(engine::Screen::Width()) / static_cast<float>(height) : 1.0f;
}

// Degrees around x: a scale of 0.5 gives 66.964 - 5 = 61.964.
float TroopFlowCtrl::getRotationX(float s) {
    return s * 133.928f - 5.0f;
}

// Narrower screens get a wider view: a scale of 0.5615942 gives 75, and 0.5 about 79.6.
float TroopFlowCtrl::getCameraOfViewS(float s) {
    return (1.0f - s + 0.5615942f) * 75.0f;
}

float TroopFlowCtrl::getCameraZ(float s) {
    return s * 104.46f - 62.7f;
}

// Falls steeply with the scale: 0.5 gives -477.5 + 16 = -461.5.
float TroopFlowCtrl::getCloundZ(float s) {
    return s * -955.0f + 16.0f;
}

// A scale of 1 gives 8, and 0.5 about 204.4.
float TroopFlowCtrl::getEnemyTargetZ(float s) {
    return s * -392.857f + 400.857f;
}

void TroopFlowCtrl::OnAdjustCamera(GameCtrl& ctrl) {
    RW_PATCH_STATIC(TroopFlowCtrl, OnAdjustCamera, ctrl);
    // Set before InitCameraPos, which takes this angle along with the position.
    ctrl.mBeforeFightCameraForward.x = getRotationX();
    if (auto* camera = dynamic_cast<MainCamera*>(FastFightTeam::mainCamera()))
        camera->InitCameraPos(ctrl.mBeforeFightCameraPosition, ctrl.mBeforeFightCameraForward);
    ctrl.mFieldOfView = getCameraOfViewS();
    for (engine::Camera* camera : engine::Camera::AllCameras()) {
        if (!camera || camera->GetGameObject()->Name() != "Wall Camera") continue;
        camera->SetFieldOfView(ctrl.mFieldOfView);
        engine::Transform* t = camera->GetTransform();
        t->SetPosition(ctrl.mBeforeFightCameraPosition);
        t->SetLocalEulerAngles(ctrl.mBeforeFightCameraForward);
        // Read after SetPosition, so x and y come from the new pose and only the depth is
        // replaced; the other order would lose the depth.
        engine::Vector3 local = t->LocalPosition();
        local.z = getCameraZ();
        t->SetLocalPosition(local);
        // Only the first camera of that name is fitted.
        break;
    }
    if (engine::GameObject* fog = engine::GameObject::Find("Troop/miwu")) {
        engine::Transform* t = fog->GetTransform();
        engine::Vector3 local = t->LocalPosition();
        local.z = getCloundZ();
        t->SetLocalPosition(local);
    }
}
