/*
 * Looks the camera interface up again on every update, so a changed controller takes effect at the
 * next one.
 */
#include "battle/targeting/nav_mesh_builder_tracker.h"

#include "battle/targeting/fast_fight_team.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"

IMainCamera* NavMeshBuilderTracker::MainCamera() const {
    RW_PATCH(NavMeshBuilderTracker, MainCamera);
    // The cast gives null both for an unset reference and for a component without that interface.
    return dynamic_cast<IMainCamera*>(mMainCamera.Get());
}

void NavMeshBuilderTracker::Update() {
    RW_PATCH(NavMeshBuilderTracker, Update);
    IMainCamera* camera = MainCamera();
    if (!camera) return;
    GetTransform()->SetPosition(camera->GetAveragePos() + engine::Vector3{0.0f, 0.0f, kAheadZ});
}
