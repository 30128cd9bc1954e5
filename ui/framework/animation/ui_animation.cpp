/*
 * Turns a request to show or hide a window into one tween whose completion runs the caller's
 * action. The alpha and move kinds are thin wrappers that pick a start, an end or a sign and leave
 * the rest to AnimationFade and AnimationSlide, while the scale kind builds its own tween.
 * AnimationAttach is where an action is tied to a tween. Callers get their animation by number
 * from UIAnimationFactory and must expect the action either during the call or later, depending on
 * the kind.
 */
#include "ui/framework/animation/ui_animation.h"

#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/ui_shortcuts.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "ui/framework/windows/window_base.h"

namespace {

constexpr float kWindowMoveSeconds = 0.5f;

// An empty std::function throws when called, so it is never attached; the tween then just ends.
void AnimationAttach(engine::Tween& tween, UIAnimationBase::Action action) {
    if (action) tween.OnComplete(engine::Unowned(std::move(action)));
}

void AnimationFade(WindowBase* ui, float from, float to, float seconds, UIAnimationBase::Action action) {
    if (!ui) return;
    engine::CanvasGroup* group = ui->GetGameObject()->GetComponent<engine::CanvasGroup>();
    if (!group) {
        // Nothing to fade: the window is shown or hidden at once.
        if (action) action();
        return;
    }
    // Set at once, so the fade covers the full range whatever alpha an earlier, unfinished fade
    // left behind.
    group->SetAlpha(from);
    AnimationAttach(*engine::DOFade(group, to, seconds), std::move(action));
}

// A relative move of the window's rectangle by dx (its width, signed).
void AnimationSlide(WindowBase* ui, float sign, UIAnimationBase::Action action) {
    // A null window or a missing rectangle ends the call with neither a move nor the action.
    if (!ui) return;
    engine::RectTransform* rect = ui->CachedRect.Get();
    if (!rect) return;
    // Read anew on each call, so a window resized since its last slide moves by its present width.
    // This equals the real width when the anchors meet in one point, as UIAnimationMove sets them.
    const float width = rect->SizeDelta().x;
    AnimationAttach(
        *engine::DOBlendableLocalMoveBy(rect->GetTransform(), engine::Vector3{sign * width, 0.0f, 0.0f},
                                        kWindowMoveSeconds, rect),
        std::move(action));
}

}  // namespace

void UIAnimationBase::AnimateShow(WindowBase* ui, Action reallyShow) {
    RW_PATCH(UIAnimationBase, AnimateShow, ui, reallyShow);
}

void UIAnimationBase::AnimateHide(WindowBase* ui, Action reallyHide) {
    RW_PATCH(UIAnimationBase, AnimateHide, ui, reallyHide);
}

void UIAnimationNone::AnimateShow(WindowBase* ui, Action reallyShow) {
    RW_PATCH(UIAnimationNone, AnimateShow, ui, reallyShow);
    if (reallyShow) reallyShow();
}

void UIAnimationNone::AnimateHide(WindowBase* ui, Action reallyHide) {
    RW_PATCH(UIAnimationNone, AnimateHide, ui, reallyHide);
    if (reallyHide) reallyHide();
}

void UIAnimationAlpha::AnimateShow(WindowBase* ui, Action reallyShow) {
    RW_PATCH(UIAnimationAlpha, AnimateShow, ui, reallyShow);
    // The action is moved on only after RW_PATCH has used it; a moved-from std::function has no
    // dependable content.
    AnimationFade(ui, 0.0f, 1.0f, m_time, std::move(reallyShow));
}

void UIAnimationAlpha::AnimateHide(WindowBase* ui, Action reallyHide) {
    RW_PATCH(UIAnimationAlpha, AnimateHide, ui, reallyHide);
    AnimationFade(ui, 1.0f, 0.0f, m_time, std::move(reallyHide));
}

void UIAnimationMove::AnimateShow(WindowBase* ui, Action reallyShow) {
    RW_PATCH(UIAnimationMove, AnimateShow, ui, reallyShow);
    if (!ui) return;
    if (engine::RectTransform* rect = ui->CachedRect.Get()) {
        // With both anchors and the pivot at the centre, anchored position 0 is the middle of the
        // parent. The start is therefore one width to the right: a window 1280 wide is put at x
        // 1280 and the slide by -1280 ends at 0.
        const engine::Vector2 centre{0.5f, 0.5f};
        rect->SetPivot(centre);
        rect->SetAnchorMin(centre);
        rect->SetAnchorMax(centre);
        rect->SetAnchoredPosition(engine::Vector2{rect->SizeDelta().x, 0.0f});
    }
    AnimationSlide(ui, -1.0f, std::move(reallyShow));
}

void UIAnimationMove::AnimateHide(WindowBase* ui, Action reallyHide) {
    RW_PATCH(UIAnimationMove, AnimateHide, ui, reallyHide);
    // Sets no start position, so it leaves from where the window stands: from 0 to 1280 for a
    // width of 1280.
    AnimationSlide(ui, 1.0f, std::move(reallyHide));
}

void UIAnimationMoveBack::AnimateShow(WindowBase* ui, Action reallyShow) {
    RW_PATCH(UIAnimationMoveBack, AnimateShow, ui, reallyShow);
    AnimationSlide(ui, 1.0f, std::move(reallyShow));
}

void UIAnimationMoveBack::AnimateHide(WindowBase* ui, Action reallyHide) {
    RW_PATCH(UIAnimationMoveBack, AnimateHide, ui, reallyHide);
    // For a centred window 1280 wide this ends at x -1280, from where AnimateShow's +1280 brings
    // it back to 0.
    AnimationSlide(ui, -1.0f, std::move(reallyHide));
}

void UIAnimationScale::AnimateShow(WindowBase* ui, Action reallyShow) {
    RW_PATCH(UIAnimationScale, AnimateShow, ui, reallyShow);
    if (!ui) return;
    engine::Transform* t = ui->GetTransform();
    // Must precede the tween, which grows from the current scale. OutBack then passes 1 briefly
    // before settling there.
    t->SetLocalScale(engine::Vector3::Zero());
    auto tween = engine::DOScale(t, 1.0f, kWindowMoveSeconds);
    tween->SetEase(engine::Ease::OutBack);
    AnimationAttach(*tween, std::move(reallyShow));
}

void UIAnimationScale::AnimateHide(WindowBase* ui, Action reallyHide) {
    RW_PATCH(UIAnimationScale, AnimateHide, ui, reallyHide);
    if (!ui) return;
    // Starts from the current scale, without a reset, so hiding a window that is still growing
    // does not make it jump. InBack swells it slightly before it shrinks.
    auto tween = engine::DOScale(ui->GetTransform(), 0.0f, kWindowMoveSeconds);
    tween->SetEase(engine::Ease::InBack);
    AnimationAttach(*tween, std::move(reallyHide));
}

std::shared_ptr<UIAnimationBase> UIAnimationFactory::GetAnimation(std::int32_t type) {
    RW_PATCH_STATIC(UIAnimationFactory, GetAnimation, type);
    // The enum's underlying type is int, so casting an unknown number is well defined; it matches
    // no case and reaches the nullptr below. Callers have to check for that.
    switch (static_cast<UIAnimationType>(type)) {
        case UIAnimationType::None:
            return std::make_shared<UIAnimationNone>();
        case UIAnimationType::Alpha:
            // Both alpha kinds share one class and differ only in m_time, here 0.5 s against 0.2 s
            // for QuickAlpha.
            return std::make_shared<UIAnimationAlpha>(0.5f);
        case UIAnimationType::Move:
            return std::make_shared<UIAnimationMove>();
        case UIAnimationType::MoveBack:
            return std::make_shared<UIAnimationMoveBack>();
        case UIAnimationType::Scale:
            return std::make_shared<UIAnimationScale>();
        case UIAnimationType::QuickAlpha:
            return std::make_shared<UIAnimationAlpha>(0.2f);
    }
    return nullptr;
}
