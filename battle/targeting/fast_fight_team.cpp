/*
 * Scans the components on the main camera's object for a controller and serves later calls from a
 * static reference until that component is gone or marked for destroy.
 */
#include "battle/targeting/fast_fight_team.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"

engine::Ref<engine::Component> FastFightTeam::mMainCameraJs;

IMainCamera* FastFightTeam::mainCamera() {
    RW_PATCH_STATIC(FastFightTeam, mainCamera);
    // A component marked for destroy can still be reachable through the reference, so it is tested
    // before use.
    if (engine::Component* kept = mMainCameraJs.Get())
        if (!kept->IsMarkedForDestroy()) return dynamic_cast<IMainCamera*>(kept);
    mMainCameraJs = nullptr;
    engine::Camera* camera = engine::Camera::Main();
    engine::GameObject* go = camera ? camera->GetGameObject() : nullptr;
    if (!go) return nullptr;
    for (int i = 0, n = go->ComponentCount(); i < n; ++i) {
        engine::Component* c = go->GetComponentAt(i);
        if (auto* controller = dynamic_cast<IMainCamera*>(c)) {
            mMainCameraJs = c;
            return controller;
        }
    }
    // A failed search stores nothing, so the next call scans again.
    return nullptr;
}

void FastFightTeam::Reset() {
    RW_PATCH_STATIC(FastFightTeam, Reset);
    mMainCameraJs = nullptr;
}
