/*
 * Keeps one script-driven window beside a building. Awake claims the instance, looks up the
 * script's functions and leaves the window hidden. Open and Close only forward to the script,
 * while onSetActive changes the visibility and the position constraint does the following.
 */
#include "city/build_city_confirm_window.h"

#include "foundation/patch/patch_hook.h"
#include "platform/anim/position_constraint.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"

void BuildCityConfirmWindow::Awake() {
    RW_PATCH(BuildCityConfirmWindow, Awake);
    if (BuildCityConfirmWindow* live = s_instance.Get(); live && live != this) {
        m_inert = true;
        return;
    }
    s_instance = this;
    UIWidget::Awake();
    engine::GameObject* go = GetGameObject();
    m_positionConstraint = ActivePositionConstraint(go);
    // Without a table this window stays the instance, but Open and Close are not looked up and the
    // script's Awake is not called.
    if (!FindScriptTable()) return;
    m_Open = m_table.Function("Open");
    m_Close = m_table.Function("Close");
    interactionBg = go->GetComponent<engine::RectTransform>();
    SetStatus(Active);
    // Called last, so the script finds the constraint, background and hidden status already set.
    CityScriptTable::Call(m_Awake, static_cast<UIWidget*>(this));
}

void BuildCityConfirmWindow::OnDestroy() {
    RW_PATCH(BuildCityConfirmWindow, OnDestroy);
    DestroyWithScript();
}

void BuildCityConfirmWindow::Open(std::int32_t cityId) {
    RW_PATCH(BuildCityConfirmWindow, Open, cityId);
    CityScriptTable::Call(m_Open, cityId);
}

void BuildCityConfirmWindow::Close() {
    RW_PATCH(BuildCityConfirmWindow, Close);
    CityScriptTable::Call(m_Close);
}

void BuildCityConfirmWindow::SetFollowTarget(engine::Transform* target) {
    RW_PATCH(BuildCityConfirmWindow, SetFollowTarget, target);
    engine::PositionConstraint* constraint = m_positionConstraint.Get();
    if (!constraint) return;
    // Old sources go first, since a constraint blends all its sources and the window would hang
    // between targets. The offset is reset below as well, so a custom SetOffset has to come after
    // this call.
    while (constraint->sourceCount() > 0)
        constraint->RemoveSource(0);
    constraint->AddSource({target, 1.0f});
    constraint->translationOffset = {0.0f, 0.0f, -1.2f};
}

void BuildCityConfirmWindow::SetOffset(engine::Vector3 offset) {
    RW_PATCH(BuildCityConfirmWindow, SetOffset, offset);
    if (engine::PositionConstraint* constraint = m_positionConstraint.Get())
        constraint->translationOffset = offset;
}

void BuildCityConfirmWindow::onSetActive(bool active) {
    RW_PATCH(BuildCityConfirmWindow, onSetActive, active);
    SetStatus(active ? static_cast<std::uint8_t>(Active | Display) : static_cast<std::uint8_t>(Active));
}

engine::Vector3 BuildCityConfirmWindow::Position() const {
    RW_PATCH(BuildCityConfirmWindow, Position);
    return GetTransform()->Position();
}

std::array<engine::Vector3, 4> BuildCityConfirmWindow::UIPosition() const {
    RW_PATCH(BuildCityConfirmWindow, UIPosition);
    // Without a background the result is four zero vectors.
    if (const engine::RectTransform* bg = interactionBg.Get()) return bg->GetWorldCorners();
    return {};
}

std::array<engine::Vector3, 4> BuildCityConfirmWindow::UIPosition2() const {
    RW_PATCH(BuildCityConfirmWindow, UIPosition2);
    const engine::Vector3 p = GetTransform()->Position();
    // A fixed box around the window's position, independent of the background's size: at (10, 0,
    // 20) it gives (8, 0, 24), (12, 0, 18), (8, 0, 18) and (12, 0, 24).
    return {engine::Vector3{p.x - 2.0f, p.y, p.z + 4.0f}, engine::Vector3{p.x + 2.0f, p.y, p.z - 2.0f},
            engine::Vector3{p.x - 2.0f, p.y, p.z - 2.0f}, engine::Vector3{p.x + 2.0f, p.y, p.z + 4.0f}};
}
