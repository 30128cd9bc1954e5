/*
 * Counts taps on a model and calls back when the count runs out. ToggleEasterEgg arms the
 * component: it picks the camera, looks up the record, switches the collider and loads the
 * counter. Update then follows one touch from press to release, asking HitAt at both ends, and
 * hands a finished tap to CountTap. Awake has to run before ToggleEasterEgg, which can switch only
 * a collider already found.
 */
#include "ui/framework/views/ui_easter_egg_mono.h"

#include <exception>

#include "config/data_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "script/lua/script_binder.h"

// A copy finds its own collider and camera.
UIEasterEggMono::UIEasterEggMono(const UIEasterEggMono& other)
    : AbsComMono(other), m_heroId(other.m_heroId), m_skinId(other.m_skinId) {}

void UIEasterEggMono::Awake() {
    RW_PATCH(UIEasterEggMono, Awake);
    // The collider stays off until ToggleEasterEgg finds a record for the hero and skin.
    mBoxCollider = engine::Ref<engine::BoxCollider>(GetGameObject()->GetComponent<engine::BoxCollider>());
    if (mBoxCollider) mBoxCollider->SetEnabled(false);
}

void UIEasterEggMono::Start() {
    RW_PATCH(UIEasterEggMono, Start);
    // HitAt casts against this layer alone. An unknown layer name gives a negative number, and the
    // object then keeps the layer it has.
    if (const int layer = engine::LayerMask::NameToLayer(kLayerName); layer >= 0)
        GetGameObject()->SetLayer(layer);
}

void UIEasterEggMono::ResetCounts() {
    if (!mConfig) return;
    if (mConfig->oprTpe == 1) mSlideNum = mConfig->oprNum;
    if (mConfig->oprTpe == 0) mClickNum = mConfig->oprNum;
}

void UIEasterEggMono::ToggleEasterEgg(bool isEnabled, std::int32_t hero, std::int32_t skin,
                                      const EggCallback& callBack) {
    RW_PATCH(UIEasterEggMono, ToggleEasterEgg, isEnabled, hero, skin, callBack);
    if (isEnabled) {
        const int taizi = engine::LayerMask::NameToLayer(kCameraLayerName);
        // Cleared first, so that when no camera is on the layer the old one is not kept and Update
        // does nothing.
        mCamera = nullptr;
        for (engine::Camera* camera : engine::Camera::AllCameras())
            if (camera->GetGameObject()->Layer() == taizi) {
                mCamera = engine::Ref<engine::Camera>(camera);
                break;
            }
    }
    mCallBack = callBack;
    m_heroId = hero;
    m_skinId = skin;
    mConfig = DataManager::Instance().GetHeroEgg(hero, skin);
    if (mBoxCollider) mBoxCollider->SetEnabled(isEnabled && mConfig);
    // A press begun before the switch must not count as a tap for the new hero.
    mIsClickDown = false;
    ResetCounts();
}

engine::Collider* UIEasterEggMono::HitAt(engine::Vector2 screenPoint) const {
    const engine::Camera* camera = mCamera.Get();
    if (!camera) return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    // The ray reaches two units past the model's position: with the camera 10 units away it is 12
    // long.
    const float reach = (GetTransform()->Position() - camera->GetTransform()->Position()).Magnitude() + 2.0f;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, reach, engine::LayerMask::GetMask({kLayerName}))) return nullptr;
    return hit.collider;
}

void UIEasterEggMono::Update() {
    RW_PATCH(UIEasterEggMono, Update);
    if (!mCamera) return;
    const int touches = engine::Input::TouchCount();
    // On the frame of release there is no touch left to read, so the last position is kept for the
    // second hit test.
    if (touches > 0) m_lastPointer = engine::Input::GetTouch(0).position;
    if (!mIsClickDown) {
        if (touches > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
            engine::Collider* hit = HitAt(m_lastPointer);
            // The null test matters when the object has no collider: a ray that hits nothing would
            // otherwise equal the empty reference.
            mIsClickDown = hit && hit == mBoxCollider.Get();
        }
        return;
    }
    if (touches > 0) return;
    mIsClickDown = false;
    if (HitAt(m_lastPointer)) CountTap();
}

void UIEasterEggMono::CountTap() {
    // With oprNum 3 the counter goes 2, 1, 0 and the third tap calls back.
    --mClickNum;
    if (mClickNum > 0) return;
    if (mCallBack) {
        try {
            mCallBack(this, mConfig);
        } catch (...) {
            // An exception from the callback ends here, so the counter is still reloaded below. If
            // the callback switched to another hero, the reload uses the new record.
            Rw::ReportCallbackError(std::current_exception());
        }
    }
    ResetCounts();
}

void UIEasterEggMono::BindScript(ScriptBinder& b) {
    b.Class<UIEasterEggMono>()
        .Property("heroId", &UIEasterEggMono::heroId, &UIEasterEggMono::SetHeroId)
        .Property("skinId", &UIEasterEggMono::skinId, &UIEasterEggMono::SetSkinId)
        .Method("ToggleEasterEgg", &UIEasterEggMono::ToggleEasterEgg);
}
