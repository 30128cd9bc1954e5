/*
 * Puts small test behaviours into a scene, with the per-frame ones run from their own Update. The
 * frame-rate label and the routine test draw their immediate-mode GUI by calling OnGUI from there,
 * so what a click changes happens in that same frame. Dragging, monster spawning and the night
 * blend keep their state between frames in members and compare it with the current input or
 * settings each time. The delayed destroy and the cube maker run as coroutines instead, waiting
 * between steps without blocking the frame. The script-data probes at the end only act when
 * something calls them.
 */
#include "simulation/test_components.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/presentation/ex_sprite_shader_paramer.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/base/random.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

// The first measuring window begins here, so time spent before Start doesn't lower the first rate.
void FramesPerSecond::Start() {
    RW_PATCH(FramesPerSecond, Start);
    m_lastUpdate = engine::Time::RealtimeSinceStartup();
}

void FramesPerSecond::Update() {
    RW_PATCH(FramesPerSecond, Update);
    ++m_frames;
    const double now = engine::Time::RealtimeSinceStartup();
    const double passed = now - m_lastUpdate;
    // The rate is averaged over a window of at least updateShowDeltaTime, then the window
    // restarts. With the default 0.1, 6 frames in 0.12 s give 6 / 0.12 = 50. Until the first
    // window closes the label shows 0.
    if (passed >= updateShowDeltaTime) {
        fps = static_cast<float>(m_frames / passed);
        m_frames = 0;
        m_lastUpdate = now;
    }
    OnGUI();
}

void FramesPerSecond::OnGUI() {
    RW_PATCH(FramesPerSecond, OnGUI);
    const auto width = static_cast<float>(engine::Screen::Width());
    engine::GUI::Label({width - 300.0f, 5.0f, 100.0f, 20.0f}, fmt::format("FPS :{}", fps), guiStyle);
}

// Each call starts its own Close routine; `close` is only set here and doesn't stop a second one.
void DestroySelfTest::CloseStart() {
    RW_PATCH(DestroySelfTest, CloseStart);
    close = true;
    StartCoroutine(Close());
}

engine::Coroutine DestroySelfTest::Close() {
    // clseTime is read when the routine reaches this wait, so a caller must set it before
    // CloseStart.
    co_await engine::WaitForSeconds(clseTime);
    engine::Object::Destroy(GetGameObject());
}

void DragMoveTarget::Update() {
    RW_PATCH(DragMoveTarget, Update);
    // The press frame only records the starting point; dragging begins on the next frame, which
    // keeps the object from jumping to the cursor.
    if (engine::Input::GetMouseButtonDown(0))
        OnMousePress();
    else if (m_pressed && engine::Input::GetMouseButton(0))
        OnMouseDrag();
    // Clearing the flag after the drag step means a new drag needs a new press.
    if (!engine::Input::GetMouseButton(0)) m_pressed = false;
}

void DragMoveTarget::OnMousePress() {
    RW_PATCH(DragMoveTarget, OnMousePress);
    m_pressed = true;
    m_lastPoint = ScreenPoint2WorldPoint(*GetTransform(), engine::Input::MousePosition());
}

void DragMoveTarget::OnMouseDrag() {
    RW_PATCH(DragMoveTarget, OnMouseDrag);
    const engine::Vector3 point = ScreenPoint2WorldPoint(*GetTransform(), engine::Input::MousePosition());
    engine::Transform* t = GetTransform();
    engine::Vector3 pos = t->Position();
    // Only the cursor's movement since the last step is added, so the object keeps its offset from
    // the cursor. If the point goes from x = 2 to x = 2.5, the object moves by 0.5 wherever it was
    // grabbed.
    pos.x += point.x - m_lastPoint.x;
    pos.z += point.z - m_lastPoint.z;
    t->SetPosition(pos);
    m_lastPoint = point;
}

engine::Vector3 DragMoveTarget::ScreenPoint2WorldPoint(const engine::Transform& target,
                                                       engine::Vector3 screenPoint) {
    const engine::Camera* cam = engine::Camera::Main();
    // Without a main camera the point is the object's own position, so a drag adds nothing as long
    // as nothing else moves the object.
    if (!cam) return target.Position();
    const engine::Transform* camT = cam->GetTransform();
    // Projecting the offset onto the camera's forward gives the distance along the view axis,
    // which is the z that ViewportToWorldPoint takes, not the straight-line distance.
    const float depth = engine::Vector3::Dot(target.Position() - camT->Position(), camT->Forward());
    return cam->ViewportToWorldPoint({screenPoint.x / static_cast<float>(engine::Screen::Width()),
                                      screenPoint.y / static_cast<float>(engine::Screen::Height()), depth});
}

void TestScript::Update() {
    RW_PATCH(TestScript, Update);
    OnGUI();
}

void TestScript::OnGUI() {
    RW_PATCH(TestScript, OnGUI);
    if (engine::GUI::Button(kStartRect, "TestStartCoroutine")) {
        // The old routine is stopped first, so two never make cubes and write `made` at once.
        if (m_routine.IsRunning()) StopCoroutine(m_routine);
        // Reset before the start, so it can't overwrite a count set by the new routine's first
        // step.
        made = 0;
        m_routine = StartCoroutine(TestCoroutine());
    }
    if (engine::GUI::Button(kStopRect, "StopEndCoroutine") && m_routine.IsRunning()) {
        StopCoroutine(m_routine);
        m_routine = {};
    }
}

engine::Coroutine TestScript::TestCoroutine() {
    for (int i = 0; i < 100; ++i) {
        engine::GameObject* cube = engine::GameObject::Create("Cube");
        const auto f = static_cast<float>(i);
        cube->GetTransform()->SetPosition({f, f, f});
        made = i + 1;
        co_await engine::WaitForSeconds(1.0f);
    }
}

// Sums the counts before c: c = 3 gives 8 + 8 + 13 = 29. A c of 0 or less gives 0, and anything
// above 5 gives the full 58, as the loop stops at the table's end.
std::int32_t TestExSprite::ActionStart(std::int32_t c) {
    std::int32_t start = 0;
    for (std::int32_t i = 0; i < c && i < 6; ++i)
        start += PRE_ACTION_COUNT[i];
    return start;
}

void TestExSprite::Awake() {
    RW_PATCH(TestExSprite, Awake);
    CreateMonster();
}

void TestExSprite::Update() {
    RW_PATCH(TestExSprite, Update);
    // Space raises the target only; the monsters then come one per frame, which spreads the cost
    // of instantiating them.
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) needCount += 500;
    if (count < needCount) CreateMonster();
}

void TestExSprite::CreateMonster() {
    RW_PATCH(TestExSprite, CreateMonster);
    engine::GameObject* res = resObj.Get();
    // Without a prefab the count stays as it is, so Update tries again each frame while the target
    // isn't reached.
    if (!res) return;
    engine::GameObject* monster = engine::Object::Instantiate(res, parent.Get());
    const auto x = static_cast<float>(engine::Random::Range(-300, 300));
    const auto y = static_cast<float>(engine::Random::Range(-500, 500));
    monster->GetTransform()->SetLocalPosition({x / 100.0f, y / 100.0f, 0.0f});
    const std::int32_t c = engine::Random::Range(0, 5);
    // The same c picks the start frame and the frame count, so it must stay a valid index of
    // PRE_ACTION_COUNT. For c = 2 the sprite gets start 16 and 13 frames.
    if (auto* sprite = monster->GetComponent<ExSpriteShaderParamer>())
        sprite->SetStartIndex(ActionStart(c), PRE_ACTION_COUNT[c]);
    ++count;
    if (engine::Text* text = countTxt.Get()) text->SetText(fmt::format("Count : {0}", count));
}

// Maps 0.5 to 1 onto 0 to 1: an intensity of 0.75 gives t = 0.5, halfway between the colours.
// Values outside are clamped, and alpha is fixed at 1.
engine::Color TestNightEffect::NightColor(float intensity, engine::Color night, engine::Color origin) {
    const float t = std::clamp((intensity - 0.5f) * 2.0f, 0.0f, 1.0f);
    return {night.r + (origin.r - night.r) * t, night.g + (origin.g - night.g) * t,
            night.b + (origin.b - night.b) * t, 1.0f};
}

void TestNightEffect::Awake() {
    RW_PATCH(TestNightEffect, Awake);
    if (auto* sprite = GetGameObject()->GetComponent<engine::SpriteRenderer>())
        material = sprite->GetMaterial();
    if (engine::Light* light = mainLight.Get()) light->intensity = intensity;
}

void TestNightEffect::Update() {
    RW_PATCH(TestNightEffect, Update);
    // m_applied is empty until the first Apply, so the first Update sets the material's colour
    // even if the intensity never changes. Later only a new intensity triggers it; changing a
    // colour alone doesn't.
    if (m_applied && *m_applied == intensity) return;
    Apply();
}

void TestNightEffect::Apply() {
    m_applied = intensity;
    if (engine::Light* light = mainLight.Get()) light->intensity = intensity;
    if (material) material->SetColor("_NightColor", NightColor(intensity, nightColor, originNightColor));
}

void AssetUpdataTest::OnUpdata() {
    RW_PATCH(AssetUpdataTest, OnUpdata);
    engine::Debug::LogError("0000---------------------------->刷新城池");
}

void AssetUpdataTest::Call() {
    throw NotImplementedError("AssetUpdataTest.Call is not implemented");
}

void EditorAction::Excute(const std::function<void()>& action) {
    // With debug off the action is dropped, not postponed. The second test matters because calling
    // an empty std::function throws.
    if (debug && action) action();
}

void LuaCSharpDataTest::SetData(GameMap::Core::LuaAndCsharpDataList* list) {
    RW_PATCH(LuaCSharpDataTest, SetData, list);
    // A null list, an empty one or a null first value leaves id unchanged; the base SetData still
    // runs in each case.
    if (list && !list->empty() && list->front()) id = static_cast<std::int32_t>(*list->front());
    LuaToCsharpData::SetData(list);
}
