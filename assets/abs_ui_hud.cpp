/*
 * Pairs each state change of a HUD panel with a hook that is empty here, so a panel overrides the
 * hook and leaves the activation to the base.
 */
#include "assets/abs_ui_hud.h"

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/graphic.h"

void AbsUIHud::Recycle() {
    RW_PATCH(AbsUIHud, Recycle);
    GetGameObject()->SetActive(false);
    OnRecycle();
}

engine::Image* AbsUIHud::mRoot() const {
    return m_root.Get();
}

void AbsUIHud::Show() {
    RW_PATCH(AbsUIHud, Show);
    // The hook runs while the object may still be inactive. On an object that has never woken,
    // mRoot is still null here.
    OnShow();
    GetGameObject()->SetActive(true);
}

void AbsUIHud::Awake() {
    RW_PATCH(AbsUIHud, Awake);
    m_root = GetGameObject()->GetComponent<engine::Image>();
    OnAwake();
}

void AbsUIHud::OnAwake() {
    RW_PATCH(AbsUIHud, OnAwake);
}

void AbsUIHud::OnShow() {
    RW_PATCH(AbsUIHud, OnShow);
}

void AbsUIHud::OnRecycle() {
    RW_PATCH(AbsUIHud, OnRecycle);
}

void AbsUIHud::OnClearMemory() {
    RW_PATCH(AbsUIHud, OnClearMemory);
    extralObject.reset();
    caster = nullptr;
    engine::Object::Destroy(GetGameObject());
}
