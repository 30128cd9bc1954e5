/*
 * Runs the busy indicator on three fields: Show raises the backdrop and zeroes showTime, Update
 * adds frame time until the delay is passed and then swaps in the animation, and Hide clears both
 * flags. isShow stays true through the swap, so IsShowing covers both phases.
 */
#include "ui/controls/screens/ui_loading.h"
#include "platform/core/component.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"
#include "platform/math/quaternion.h"
#include "script/lua/script_binder.h"

namespace {

void ShowPart(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (part) part->SetActive(shown);
}

}  // namespace

void UILoading::Awake() {
    RW_PATCH(UILoading, Awake);
    if (!s_instance) s_instance = this;
    engine::Transform* t = GetTransform();
    // Only empty references are looked up, so parts set by a template win over children with the
    // default names.
    if (!bg)
        if (engine::Transform* found = t->Find("bg")) bg = found->GetGameObject();
    if (!anim)
        if (engine::Transform* found = t->Find("anim")) anim = found->GetGameObject();
    if (!circle) circle = t->Find("anim/circle");
}

void UILoading::Start() {
    RW_PATCH(UILoading, Start);
    ShowPart(bg, false);
    ShowPart(anim, false);
    isShow = false;
    showTime = 0.0f;
    isAnim = false;
}

void UILoading::Update() {
    RW_PATCH(UILoading, Update);
    const float dt = engine::Time::DeltaTime();
    if (isAnim) {
        // Multiplying on the right turns the circle about its own z axis, by -18 degrees for a
        // frame of 0.1 s.
        if (circle)
            circle->SetLocalRotation(
                circle->LocalRotation() *
                engine::Quaternion::Euler(engine::Vector3{0.0f, 0.0f, kCircleDegreesPerSecond * dt}));
        return;
    }
    if (!isShow) return;
    showTime += dt;
    // Strictly greater: at 0.1 s a frame the fifth frame reaches 0.5 and still waits, and the
    // sixth swaps.
    if (showTime > kAnimDelaySeconds) {
        ShowPart(bg, false);
        ShowPart(anim, true);
        isAnim = true;
    }
}

void UILoading::Show() {
    RW_PATCH(UILoading, Show);
    ShowPart(bg, true);
    isShow = true;
    // isAnim is not touched, so a Show during the animation leaves it running with the backdrop
    // beside it until Hide.
    showTime = 0.0f;
}

void UILoading::Hide() {
    RW_PATCH(UILoading, Hide);
    ShowPart(bg, false);
    ShowPart(anim, false);
    isShow = false;
    isAnim = false;
}

void UILoading::BindScript(ScriptBinder& b) {
    b.Class<UILoading>()
        .Base<engine::Component>()
        .StaticProperty(
            "Instance", [] { return UILoading::Instance(); }, [](UILoading* l) { UILoading::SetInstance(l); })
        .Method("Show", &UILoading::Show)
        .Method("Hide", &UILoading::Hide)
        .Property("IsShowing", &UILoading::IsShowing);
}
