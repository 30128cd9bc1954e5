// The action battle UI root, the hit counter item and the flicker.

#include "modes/action/act_battle_ui.h"

#include <fmt/format.h>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "util/game_utility_ui_links.h"
#include "util/ui_widget.h"

// ---- ActBattleUI ----

void ActBattleUI::Awake() {
    RW_PATCH(ActBattleUI, Awake);
    // The latest UI to wake takes the shared slot. OnDestroy empties it only for its own instance,
    // so an old UI destroyed after a new one woke leaves the new one in place.
    _Inst = this;
    // Yellow has no container of its own and shares the red one.
    HurtContainers = {{eHurtTextType::Gray, HurtGrayTextContainer},
                      {eHurtTextType::Green, HurtGreenTextContainer},
                      {eHurtTextType::Red, HurtRedTextContainer},
                      {eHurtTextType::Yellow, HurtRedTextContainer}};
    UiCanvasList.clear();
    // The true argument includes inactive children, so a canvas hidden at this moment is still
    // switched later.
    for (engine::Canvas* canvas : GetGameObject()->GetComponentsInChildren<engine::Canvas>(true))
        UiCanvasList.emplace_back(canvas);
    // Comes last because SetActive walks the list filled above.
    SetActive(true);
}

void ActBattleUI::OnDestroy() {
    RW_PATCH(ActBattleUI, OnDestroy);
    if (_Inst.Get() == this) _Inst = nullptr;
}

// Switches the canvases and leaves the game objects alone. The camera is assigned on each call, so
// one that was not available at Awake is picked up at the next switch; without a game entry it is
// null.
void ActBattleUI::SetActive(bool isActive) {
    RW_PATCH(ActBattleUI, SetActive, isActive);
    IsActive = isActive;
    const std::shared_ptr<IGameEntryUI> entry = GameUtilityUILinks::GameEntry();
    engine::Camera* uiCamera = entry ? entry->UICamera() : nullptr;
    for (const engine::Ref<engine::Canvas>& ref : UiCanvasList) {
        engine::Canvas* canvas = ref.Get();
        if (!canvas) continue;
        canvas->SetEnabled(isActive);
        canvas->SetWorldCamera(uiCamera);
    }
}

// ---- ActBehitItem ----

ActBehitItem::ActBehitItem(engine::GameObject* obj) : gameObject(obj) {
    // A null object leaves widget empty too, and the methods below then change nothing.
    if (obj) widget = obj->GetComponent<UIWidget>();
    RW_PATCH_CTOR(ActBehitItem, obj);
}

void ActBehitItem::Create() {
    RW_PATCH(ActBehitItem, Create);
}

void ActBehitItem::Dispose() {
    RW_PATCH(ActBehitItem, Dispose);
}

void ActBehitItem::Init() {
    RW_PATCH(ActBehitItem, Init);
    if (engine::GameObject* go = gameObject.Get()) go->SetActive(true);
}

void ActBehitItem::Release() {
    RW_PATCH(ActBehitItem, Release);
    if (engine::GameObject* go = gameObject.Get()) go->SetActive(false);
}

void ActBehitItem::SetBehitNum(float num) {
    RW_PATCH(ActBehitItem, SetBehitNum, num);
    if (UIWidget* w = widget.Get()) w->SetText(0, fmt::format("{}", num));
}

void ActBehitItem::SetParent(engine::Transform* parent) {
    RW_PATCH(ActBehitItem, SetParent, parent);
    engine::GameObject* go = gameObject.Get();
    if (!go) return;
    go->GetTransform()->SetParent(parent, false);
    // SetParent with false keeps the local values, so an item moved from elsewhere needs its scale
    // and offset reset. A position of its own has to be set after this call.
    go->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    go->GetTransform()->SetLocalPosition({});
}

void ActBehitItem::SetPosition(engine::Vector3 pos) {
    RW_PATCH(ActBehitItem, SetPosition, pos);
    if (engine::GameObject* go = gameObject.Get()) go->GetTransform()->SetLocalPosition(pos);
}

// ---- AOTweenFlicker ----

void AOTweenFlicker::Awake() {
    RW_PATCH(AOTweenFlicker, Awake);
    meshRender = GetGameObject()->GetComponent<engine::MeshRenderer>();
}

// Hides the mesh until time has passed. A call during a running flicker restarts the clock and
// replaces the earlier callback, which then does not run.
void AOTweenFlicker::PlayFlicker(float time, std::function<void()> callback) {
    RW_PATCH(AOTweenFlicker, PlayFlicker, time, callback);
    runTime = 0.0f;
    isFlicker = true;
    if (engine::MeshRenderer* r = meshRender.Get()) r->SetEnabled(false);
    flickerTime = time;
    finishCallback = std::move(callback);
}

void AOTweenFlicker::FixedUpdate() {
    RW_PATCH(AOTweenFlicker, FixedUpdate);
    if (!isFlicker) return;
    runTime += engine::Time::FixedDeltaTime();
    // With a step of 0.02 and a time of 0.05, the third step (0.06) ends the flicker.
    if (runTime <= flickerTime) return;
    isFlicker = false;
    if (engine::MeshRenderer* r = meshRender.Get()) r->SetEnabled(true);
    // Moved out and cleared before the call, so a callback that starts another PlayFlicker does
    // not have its new callback wiped.
    std::function<void()> done = std::move(finishCallback);
    finishCallback = nullptr;
    if (done) done();
}
