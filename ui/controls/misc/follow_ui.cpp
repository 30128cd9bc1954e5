/*
 * Both components do their work in Update and hold what they follow through Refs, so a target that
 * has gone just leaves the last position standing. The two directions mirror each other: one
 * projects a world position into the parent's rectangle, the other casts a UI rectangle back onto
 * the map.
 */
#include "ui/controls/misc/follow_ui.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/messages.h"
#include "ui/framework/ui_links.h"

void UIFollow3D::Update() {
    RW_PATCH(UIFollow3D, Update);
    engine::Transform* t = target.Get();
    if (!t) return;
    engine::Transform* parent = GetTransform()->Parent();
    engine::RectTransform* parentRect =
        parent ? parent->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    engine::RectTransform* own = GetGameObject()->GetComponent<engine::RectTransform>();
    if (!parentRect || !own) return;
    // An empty result leaves the element where it was last placed.
    if (const auto at = UILinks::WorldMapCamera().WorldToScreenPoint(*t, *parentRect, *own))
        GetTransform()->SetLocalPosition(engine::Vector3{at->x, at->y, 0.0f});
}

void ObjFollowUI::Awake() {
    RW_PATCH(ObjFollowUI, Awake);
    rectTransform = GetGameObject()->GetComponent<engine::RectTransform>();
    // Shared by all instances, so a lookup happens only while it is empty.
    if (!uiCamer)
        if (engine::GameObject* tagged = engine::FindWithTag("UICamera"))
            uiCamer = tagged->GetComponent<engine::Camera>();
}

void ObjFollowUI::Update() {
    RW_PATCH(ObjFollowUI, Update);
    engine::Transform* t = trans.Get();
    IWorldMapCamera& map = UILinks::WorldMapCamera();
    if (!t || !rectTransform || !map.HasController()) return;
    if (const auto hit = map.UI2World(*rectTransform, uiCamer.Get())) t->SetPosition(*hit);
}
