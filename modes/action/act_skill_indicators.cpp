/*
 * Places, scales and turns the marks a player aims with or is warned by. The aim indicator is
 * opened by ShowSkillArea, steered by SetSkillArea and closed by HideSkillArea; in between, its
 * Update keeps it on the own role. The line recomputes its length and heading in Update from what
 * SetFollow stored, while the path indicator and the countdown change when their setters are
 * called. Parts are held through references that may be empty, and a missing part is skipped.
 */
#include "modes/action/act_skill_indicators.h"

#include "foundation/patch/patch_hook.h"
#include "modes/action/act_box_size_module.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_game_config.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/text_mesh.h"
#include "util/math_tool.h"

namespace {

// Null before the role exists or when it has no such module, so callers must test the answer.
ActBoxSizeModule* IndicatorRoleBoxSize() {
    if (!ActGameModel::Model || !ActGameModel::Model->MyRole) return nullptr;
    return ActGameModel::Model->MyRole->GetModule<ActBoxSizeModule>();
}

}  // namespace

void SkillInstructMgr::Awake() {
    RW_PATCH(SkillInstructMgr, Awake);
    if (engine::GameObject* area = SkillArea.Get()) area->GetTransform()->SetLocalPosition({});
    if (engine::GameObject* icon = SkillIcon.Get())
        if (auto* r = icon->GetComponent<engine::MeshRenderer>()) IconMaterial = r->SharedMaterial();
    IsShowing = false;
    GetGameObject()->SetActive(false);
}

void SkillInstructMgr::ShowSkillArea(float distance, float hurtArea, engine::Vector3 dir,
                                     const engine::Sprite* icon) {
    RW_PATCH(SkillInstructMgr, ShowSkillArea, distance, hurtArea, dir, icon);
    dircect = dir;
    IsShowing = true;
    Far = distance;
    GetGameObject()->SetActive(true);
    if (IconMaterial && icon) IconMaterial->SetTexture("_MainTex", icon->Texture());
    // The hurt range counts to both sides of the marker: 1.5 gives a scale of 3 across and 3.1 in
    // height.
    const float hurt = 2.0f * hurtArea;
    if (engine::GameObject* pos = SkillPos.Get())
        pos->GetTransform()->SetLocalScale({hurt, hurt + 0.1f, hurt});
    // A distance of 5 gives 5 * 2 * 1.2195 = 12.195, of which the drawn 82% spans 10, twice the
    // distance.
    const float disk = Far * 2.0f * kAreaScale;
    if (engine::GameObject* area = SkillArea.Get()) area->GetTransform()->SetLocalScale({disk, disk, disk});
    SetSkillArea(dircect);
    // The role's own attack display is off while the indicator shows; HideSkillArea turns it on
    // again, so the two calls belong together.
    if (ActBoxSizeModule* box = IndicatorRoleBoxSize()) box->SetAtkActive(false);
}

// The direction is not normalised: length 1 puts the marker at distance Far, length 0.5 halfway.
// Far comes from the last ShowSkillArea, and the small lift keeps the marker above the disk.
void SkillInstructMgr::SetSkillArea(engine::Vector3 dir) {
    RW_PATCH(SkillInstructMgr, SetSkillArea, dir);
    if (engine::GameObject* pos = SkillPos.Get())
        pos->GetTransform()->SetLocalPosition(dir * Far + engine::Vector3{0.0f, 0.1f, 0.0f});
}

void SkillInstructMgr::HideSkillArea() {
    RW_PATCH(SkillInstructMgr, HideSkillArea);
    IsShowing = false;
    GetGameObject()->SetActive(false);
    if (ActBoxSizeModule* box = IndicatorRoleBoxSize()) box->SetAtkActive(true);
}

void SkillInstructMgr::Update() {
    RW_PATCH(SkillInstructMgr, Update);
    if (!IsShowing) return;
    if (!ActGameModel::Model || !ActGameModel::Model->MyRole) {
        HideSkillArea();
        return;
    }
    GetTransform()->SetLocalPosition(ActGameModel::Model->MyRole->Position());
}

void SkillLine::Awake() {
    RW_PATCH(SkillLine, Awake);
    // SetSize works from these first values, so calling it on each update does not pile up scale
    // or offset.
    originalScale = GetTransform()->LocalScale();
    originalOffest = GetTransform()->LocalPosition();
}

void SkillLine::SetFollow(engine::Transform* f, engine::Vector3 target) {
    RW_PATCH(SkillLine, SetFollow, f, target);
    follow = f;
    targetPos = target;
}

void SkillLine::SetSize(float length) {
    RW_PATCH(SkillLine, SetSize, length);
    // With originalSize 2.25, a length of 4.5 doubles the z scale and moves the line back by 4.5
    // from its first position.
    GetTransform()->SetLocalScale({originalScale.x, originalScale.y, length / originalSize});
    GetTransform()->SetLocalPosition({originalOffest.x, originalOffest.y, originalOffest.z - length});
}

void SkillLine::Update() {
    RW_PATCH(SkillLine, Update);
    engine::Transform* f = follow.Get();
    // Once the followed object is gone the line keeps its last shape.
    if (!f) return;
    const engine::Vector3 from = f->Position();
    SetSize(engine::Vector3::Distance(from, targetPos));
    // The parent is turned, not the line, so the line's own offset swings round with the heading.
    if (engine::Transform* parent = GetTransform()->Parent())
        parent->SetLocalEulerAngles({0.0f, WorldMapSystem::MathTool::ToAngle(targetPos - from), 0.0f});
}

void InstructForwardSize::Awake() {
    RW_PATCH(InstructForwardSize, Awake);
    engine::Transform* t = GetTransform();
    if (!body.Get()) body = t->Find("Body");
    if (!head.Get()) head = t->Find("Head");
    if (!Txt_Warnning.Get()) Txt_Warnning = GetGameObject()->GetComponentInChildren<engine::TextMesh>(true);
}

void InstructForwardSize::SetSize(float length, float width) {
    RW_PATCH(InstructForwardSize, SetSize, length, width);
    // The size can be asked for before the component has woken; Awake fills empty references only,
    // so running it again changes nothing already set.
    if (!body.Get() || !head.Get()) Awake();
    if (engine::Transform* b = body.Get()) {
        // The head takes the last unit of the length: for 5, the body is scaled to 4 and centred
        // at 2, and the head is centred at 4.5.
        b->SetLocalScale({width, length - 1.0f, 1.0f});
        b->SetLocalPosition({0.0f, 0.0f, (length - 1.0f) * 0.5f});
        if (engine::TextMesh* text = Txt_Warnning.Get())
            text->GetTransform()->SetLocalPosition(b->LocalPosition());
    }
    if (engine::Transform* h = head.Get()) {
        h->SetLocalPosition({0.0f, 0.0f, length - 0.5f});
        h->SetLocalScale({width, 1.0f, width});
    }
}

void WarnCooldown::Awake() {
    RW_PATCH(WarnCooldown, Awake);
    if (!Txt_Warnning.Get()) Txt_Warnning = GetGameObject()->GetComponentInChildren<engine::TextMesh>(true);
}

void WarnCooldown::SetText(const std::string& time) {
    RW_PATCH(WarnCooldown, SetText, time);
    if (!Txt_Warnning.Get()) Awake();
    if (engine::TextMesh* text = Txt_Warnning.Get()) text->SetText(time);
}
