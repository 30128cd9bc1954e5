/*
 * Sets the animator's "sp" trigger at random intervals and switches an effect object on and off
 * around it. Start seeds the generator and picks the first playTime; once the clock passes it,
 * Update calls Trigger, which has NextTime choose the following time before it sets the trigger.
 * For certain object names NextTime also schedules the effect.
 */
#include "worldmap/elements/food_anim.h"

#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace {

bool FoodAnimIsBigAnimal(std::string_view name) {
    return name == "dahuli" || name == "dahuolieniao" || name == "damianyang" || name == "dazhu";
}

}  // namespace

engine::Animator* FoodAnim::Animator() {
    RW_PATCH(FoodAnim, Animator);
    if (!m_animatorFetched) {
        // The flag is kept apart from the pointer, so a missing animator is remembered too and not
        // looked up again each frame.
        m_animator = GetGameObject() ? GetGameObject()->GetComponent<engine::Animator>() : nullptr;
        m_animatorFetched = true;
    }
    return m_animator.Get();
}

float FoodAnim::Pause(float extra) {
    return m_random.Range(rans.x + extra, rans.y + extra);
}

void FoodAnim::Start() {
    RW_PATCH(FoodAnim, Start);
    m_random.InitState(GetGameObject() ? GetGameObject()->InstanceId() : 0);
    playTime = engine::Time::GetTime() + Pause(0.0f);
}

void FoodAnim::Update() {
    RW_PATCH(FoodAnim, Update);
    engine::Animator* a = Animator();
    if (a && a->ParameterCount() > 0 && engine::Time::GetTime() > playTime) Trigger();
}

void FoodAnim::Trigger() {
    RW_PATCH(FoodAnim, Trigger);
    engine::Animator* a = Animator();
    if (!a || a->ParameterCount() < 1) return;
    NextTime();
    a->SetTrigger("sp");
}

void FoodAnim::NextTime() {
    RW_PATCH(FoodAnim, NextTime);
    const std::string_view name =
        GetGameObject() ? std::string_view(GetGameObject()->Name()) : std::string_view{};
    const float now = engine::Time::GetTime();
    if (FoodAnimIsBigAnimal(name)) {
        playTime = now + Pause(10.0f);
        Invoke("ShowEffect", 1.0f, [this] { ShowEffect(); });
        // Trigger can also be called from outside, before the last hide has run; that pending hide
        // would cut the new showing short.
        CancelInvoke("HideEffect");
        Invoke("HideEffect", 10.0f, [this] { HideEffect(); });
        return;
    }
    playTime = now + Pause(0.0f);
    if (name == "dayangtuo") {
        Invoke("ShowEffect", 1.0f, [this] { ShowEffect(); });
        CancelInvoke("HideEffect");
        Invoke("HideEffect", 2.0f, [this] { HideEffect(); });
    }
}

void FoodAnim::ShowEffect() {
    RW_PATCH(FoodAnim, ShowEffect);
    if (engine::GameObject* e = effect.Get()) e->SetActive(true);
}

void FoodAnim::HideEffect() {
    RW_PATCH(FoodAnim, HideEffect);
    if (engine::GameObject* e = effect.Get()) e->SetActive(false);
}
