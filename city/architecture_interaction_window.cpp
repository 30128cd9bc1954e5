/*
 * Places and scales a building popup in the city and on the world map, while a script table
 * supplies its behaviour. Awake claims the single instance and fetches the script functions that
 * Open, Close, CallCmd and the zoom update then call. ChangeSceneCamera sets the popup up for one
 * of the two scenes, and the isWorldMap flag it stores decides how SetFollowTarget works, so the
 * scene has to be chosen before a target is given.
 */
#include "city/architecture_interaction_window.h"

#include "city/build_wall_controller.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/position_constraint.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "ui/framework/windows/window_manager.h"
#include "worldmap/core/map/map_camera_controller.h"

namespace {

// Looks the camera up by name on each call and keeps nothing; null when the object or its camera
// is missing.
engine::Camera* PopupCameraNamed(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->GetComponent<engine::Camera>() : nullptr;
}

engine::RectTransform* PopupPanel(engine::Transform* self) {
    engine::Transform* panel = self->Find("Panel");
    return panel ? panel->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void ArchitectureInteractionWindow::Awake() {
    RW_PATCH(ArchitectureInteractionWindow, Awake);
    if (ArchitectureInteractionWindow* live = s_instance.Get(); live && live != this) {
        // A second popup stays inert: it skips the base Awake and fetches no script functions.
        // Update still runs the zoom step, which is why UpdateZoomRatio tests this flag.
        m_inert = true;
        return;
    }
    s_instance = this;
    UIWidget::Awake();
    engine::GameObject* go = GetGameObject();
    m_positionConstraint = ActivePositionConstraint(go);
    // Without a script table this popup remains the instance, but has neither script functions nor
    // a background.
    if (!FindScriptTable()) return;
    m_Open = m_table.Function("Open");
    m_Close = m_table.Function("Close");
    m_Update = m_table.Function("Update");
    m_CallCmd = m_table.Function("Call");
    // The first child is the background whose corners UIPosition returns; while there is none,
    // UIPosition returns zeros.
    if (GetTransform()->ChildCount() > 0)
        interactionBg = GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::RectTransform>();
    CityScriptTable::Call(m_Awake, static_cast<UIWidget*>(this));
}

void ArchitectureInteractionWindow::Update() {
    RW_PATCH(ArchitectureInteractionWindow, Update);
    UIWidget::Update();
    UpdateZoomRatio();
}

// Gives the script the camera's zoom as a ratio: 0 at the InternalExtra value and 1 at OutExtra.
// With 20 and 100 for the two, m_cameraDist is -80, and a height of 40 gives (20 - 40) / -80 =
// 0.25. The ratio is not clamped, so heights outside the two give values below 0 or above 1.
void ArchitectureInteractionWindow::UpdateZoomRatio() {
    RW_PATCH(ArchitectureInteractionWindow, UpdateZoomRatio);
    if (m_inert) return;
    MapCameraController* rig = MapCameraController::Instance();
    if (!rig || !rig->MapCamera()) return;
    // Zero marks the span as not yet known. Once found it is kept, so later changes to the zoom
    // table have no effect here.
    if (m_cameraDist == 0.0f) {
        // Entries 0 (InternalExtra) and 3 (OutExtra) of the zoom table; a shorter table gives no
        // ratio.
        if (rig->m_CameraAngleOfView.size() <= static_cast<std::size_t>(MapConstant::OutExtra)) return;
        m_internalExtraV = rig->m_CameraAngleOfView[MapConstant::InternalExtra].m_ZoomCurve;
        m_cameraDist = m_internalExtraV - rig->m_CameraAngleOfView[MapConstant::OutExtra].m_ZoomCurve;
        // Equal entries would make the ratio divide by zero; the span is looked up again at the
        // next update.
        if (m_cameraDist == 0.0f) return;
    }
    const float height = rig->CameraZoomVal();
    // The script hears of the zoom when it changes, not at each update.
    if (height == m_cameraZoomV) return;
    m_cameraZoomV = height;
    m_ratio = (m_internalExtraV - height) / m_cameraDist;
    CityScriptTable::Call(m_Update, m_ratio);
}

void ArchitectureInteractionWindow::OnDestroy() {
    RW_PATCH(ArchitectureInteractionWindow, OnDestroy);
    DestroyWithScript();
    m_positionConstraint = nullptr;
    // Only the live popup clears the Instance: an inert one going leaves the live one in place.
    if (s_instance.Get() == this) s_instance = nullptr;
}

void ArchitectureInteractionWindow::Open(std::int32_t type, std::int32_t index, std::int32_t y) {
    RW_PATCH(ArchitectureInteractionWindow, Open, type, index, y);
    CityScriptTable::Call(m_Open, type, index, y);
}

void ArchitectureInteractionWindow::Close() {
    RW_PATCH(ArchitectureInteractionWindow, Close);
    CityScriptTable::Call(m_Close);
}

void ArchitectureInteractionWindow::CallCmd(std::int32_t id, std::int32_t buildType, std::int32_t cmdid) {
    RW_PATCH(ArchitectureInteractionWindow, CallCmd, id, buildType, cmdid);
    CityScriptTable::Call(m_CallCmd, id, buildType, cmdid);
}

void ArchitectureInteractionWindow::ChangeSceneCamera(bool isWorldMap_) {
    RW_PATCH(ArchitectureInteractionWindow, ChangeSceneCamera, isWorldMap_);
    Close();
    isWorldMap = isWorldMap_;
    engine::GameObject* go = GetGameObject();
    engine::Canvas* canvas = go->GetComponent<engine::Canvas>();
    engine::CanvasScaler* scaler = go->GetComponent<engine::CanvasScaler>();
    if (isWorldMap) {
        MapCameraController* rig = MapCameraController::Instance();
        if (canvas) {
            canvas->SetRenderMode(engine::RenderMode::WorldSpace);
            canvas->SetWorldCamera(rig ? rig->MapCamera() : nullptr);
            canvas->SetSortingOrder(0);
        }
        if (scaler) scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ConstantPixelSize);
        // Takes back the shift that SetFollowTarget gave the panel in the city; on the world map
        // the constraint moves the popup instead.
        if (engine::RectTransform* panel = PopupPanel(GetTransform()))
            panel->SetAnchoredPosition({0.0f, 0.0f});
        GetTransform()->SetLocalEulerAngles({50.0f, 0.0f, 0.0f});
        return;
    }
    if (canvas) {
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(PopupCameraNamed("UICamera"));
        canvas->SetSortingOrder(500);
    }
    if (scaler) {
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        const WindowManager* windows = WindowManager::Instance();
        engine::Canvas* main = windows ? windows->Canvas() : nullptr;
        if (const engine::CanvasScaler* mainScaler =
                main ? main->GetGameObject()->GetComponent<engine::CanvasScaler>() : nullptr) {
            // The main window canvas lends its scaling, so that sizes in the popup match the rest
            // of the UI; without that canvas the popup keeps its own values.
            scaler->SetReferenceResolution(mainScaler->ReferenceResolution());
            scaler->SetScreenMatchMode(mainScaler->GetScreenMatchMode());
            scaler->SetMatchWidthOrHeight(mainScaler->MatchWidthOrHeight());
        }
    }
    BuildWallController::Instance().InitCtr();
}

void ArchitectureInteractionWindow::SetFollowTarget(engine::Transform* target) {
    RW_PATCH(ArchitectureInteractionWindow, SetFollowTarget, target);
    if (isWorldMap) {
        engine::PositionConstraint* constraint = m_positionConstraint.Get();
        if (!constraint) return;
        // Old sources go first, or the constraint would weigh the previous target in with the new
        // one.
        while (constraint->sourceCount() > 0)
            constraint->RemoveSource(0);
        constraint->AddSource({target, 1.0f});
        // Each new target resets the offset, so a SetOffset meant for it has to come after this
        // call.
        constraint->translationOffset = {0.0f, -0.5f, 0.0f};
        return;
    }
    if (!target) return;
    engine::Vector2 local{};
    // In the city the panel is placed once, from where the target is now; if the target or a
    // camera moves, another call is needed. The panel sits 100 units below the projected point:
    // (30, 250) becomes (30, 150).
    WorldPointToLocalPoint(target->Position(), GetGameObject()->GetComponent<engine::RectTransform>(),
                           PopupCameraNamed("Wall Camera"), PopupCameraNamed("UICamera"), local);
    if (engine::RectTransform* panel = PopupPanel(GetTransform()))
        panel->SetAnchoredPosition({local.x, local.y - 100.0f});
}

void ArchitectureInteractionWindow::SetOffset(engine::Vector3 offset) {
    RW_PATCH(ArchitectureInteractionWindow, SetOffset, offset);
    if (engine::PositionConstraint* constraint = m_positionConstraint.Get())
        constraint->translationOffset = offset;
}

engine::Vector3 ArchitectureInteractionWindow::Position() const {
    RW_PATCH(ArchitectureInteractionWindow, Position);
    return GetTransform()->Position();
}

std::array<engine::Vector3, 4> ArchitectureInteractionWindow::UIPosition() const {
    RW_PATCH(ArchitectureInteractionWindow, UIPosition);
    if (const engine::RectTransform* bg = interactionBg.Get()) return bg->GetWorldCorners();
    return {};
}

// Corners of a square 540 units a side around the popup's origin, taken to world space so that its
// tilt and scale count. They come as two pairs of opposite corners, not in order around the edge.
std::array<engine::Vector3, 4> ArchitectureInteractionWindow::UIPosition2() const {
    RW_PATCH(ArchitectureInteractionWindow, UIPosition2);
    const engine::Transform* self = GetTransform();
    return {self->TransformPoint({-270.0f, 270.0f, 0.0f}), self->TransformPoint({270.0f, -270.0f, 0.0f}),
            self->TransformPoint({-270.0f, -270.0f, 0.0f}), self->TransformPoint({270.0f, 270.0f, 0.0f})};
}

// Two cameras are needed because the point and the canvas are drawn by different ones: mainCamera
// takes the world point to the screen, and uiCamera takes that screen point into the rectangle of
// transform.
bool ArchitectureInteractionWindow::WorldPointToLocalPoint(engine::Vector3 worldPoint,
                                                           engine::RectTransform* transform,
                                                           engine::Camera* mainCamera,
                                                           engine::Camera* uiCamera,
                                                           engine::Vector2& localPoint) {
    RW_PATCH_STATIC(ArchitectureInteractionWindow, WorldPointToLocalPoint, worldPoint, transform, mainCamera,
                    uiCamera, localPoint);
    localPoint = {};
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(mainCamera, worldPoint);
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(transform, screen, uiCamera,
                                                                            localPoint);
}
