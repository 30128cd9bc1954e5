/*
 * Turns the first touch of a frame into a coin pick-up: Start caches the camera and layer mask,
 * and Update uses them to cast a ray and calls Fly on the coin it finds.
 */
#include "battle/targeting/click_drop_coin.h"

#include "foundation/patch/patch_hook.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "util/fast_layer_mask.h"

namespace {

// Tries each component in order with a dynamic_cast to the interface and returns the first that
// implements it, or null.
IDropCoin* CoinOn(engine::GameObject* go) {
    if (!go) return nullptr;
    for (int i = 0, n = go->ComponentCount(); i < n; ++i)
        if (auto* coin = dynamic_cast<IDropCoin*>(go->GetComponentAt(i))) return coin;
    return nullptr;
}

}  // namespace

void ClickDropCoin::Start() {
    RW_PATCH(ClickDropCoin, Start);
    mMainCamera = engine::Camera::Main();
    // The ray takes a bit mask, not an index: layer 9 would give 1 << 9 = 512.
    const int layer = engine::LayerMask::NameToLayer(FastLayerMask::DropCoin_LayerName);
    // An unnamed "DropCoin" layer holds no coin.
    m_CoinMask = layer < 0 ? 0 : 1 << layer;
}

void ClickDropCoin::Update() {
    RW_PATCH(ClickDropCoin, Update);
    if (engine::Input::TouchCount() <= 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    // Checked before the ray, so a touch on the interface never reaches a coin behind it.
    if (engine::EventSystem::IsPointerOverGameObject(touch.fingerId)) return;
    engine::Camera* camera = mMainCamera.Get();
    if (!camera || m_CoinMask == 0) return;
    const engine::Ray ray =
        camera->ScreenPointToRay(engine::Vector3{touch.position.x, touch.position.y, 0.0f});
    if (!engine::Physics::Raycast(ray, m_HitInfo, maxDistance, m_CoinMask)) return;
    if (IDropCoin* coin = CoinOn(m_HitInfo.collider ? m_HitInfo.collider->GetGameObject() : nullptr))
        coin->Fly();
}
