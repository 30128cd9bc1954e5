/*
 * Three separate components animate their own objects. baseItemAnim builds two reusable tweens on
 * demand in tw() and seq(); Play restarts the pop, and the pop's end restarts the breathing.
 * CanvasGroupAnimation sends both show and hide through Fade, with AnimState keeping the automatic
 * ones from repeating. FadeInOut builds a new sequence at each enabling.
 */
#include "ui/framework/animation/item_anims.h"

#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_shortcuts.h"
#include "platform/ui/canvas_group.h"

engine::TweenPtr baseItemAnim::tw() {
    RW_PATCH(baseItemAnim, tw);
    // A killed tween leaves _tw non-null, so the pointer alone cannot tell whether it is usable;
    // OnKill records that in iskill.
    if (_tw && !iskill) return _tw;
    iskill = false;
    auto pop = engine::DOScale(GetTransform(), 0.7f, 0.15f);
    engine::Ref<baseItemAnim> self(this);
    pop->SetEase(engine::Ease::InCubic)
        .SetAutoKill(false)
        .OnComplete(engine::Unowned([self] {
            // When seq() first builds the breathing here, the scale is 0.7, so it sways between
            // 0.7 and 0.75.
            if (baseItemAnim* me = self.Get()) me->seq()->Restart();
        }))
        .OnKill(engine::Unowned([self] {
            if (baseItemAnim* me = self.Get()) me->iskill = true;
        }));
    _tw = pop;
    return _tw;
}

void baseItemAnim::Settw(engine::TweenPtr tween) {
    RW_PATCH(baseItemAnim, Settw, tween);
    if (_tw && _tw != tween) _tw->Kill(false);
    _tw = std::move(tween);
}

engine::SequencePtr baseItemAnim::seq() {
    RW_PATCH(baseItemAnim, seq);
    if (_seq) return _seq;
    // The draw is made once per sequence, so items breathe at different rates but each keeps its
    // own until Kill.
    auto breathe = engine::DOScale(GetTransform(), 0.75f, engine::UiRandom::Range(2.0f, 3.0f));
    breathe->SetEase(engine::Ease::InOutQuad);
    _seq = engine::DOTween::Sequence();
    _seq->Append(breathe);
    _seq->SetAutoKill(false).SetLoops(-1, engine::LoopType::Yoyo);
    return _seq;
}

void baseItemAnim::Setseq(engine::SequencePtr sequence) {
    RW_PATCH(baseItemAnim, Setseq, sequence);
    if (_seq && _seq != sequence) _seq->Kill(false);
    _seq = std::move(sequence);
}

void baseItemAnim::Play() {
    RW_PATCH(baseItemAnim, Play);
    // The pop takes its start from the current scale when it first runs, so 3 must be set before
    // the restart for it to shrink from 3 to 0.7.
    GetTransform()->SetLocalScale(engine::Vector3{3.0f, 3.0f, 3.0f});
    GetGameObject()->SetActive(true);
    tw()->Restart();
}

void baseItemAnim::Pause() {
    RW_PATCH(baseItemAnim, Pause);
    seq()->Pause();
    tw()->Pause();
}

void baseItemAnim::Kill() {
    RW_PATCH(baseItemAnim, Kill);
    // Neither kill completes its tween, so the pop's completion does not run and cannot build the
    // breathing anew.
    if (_seq) _seq->Kill(false);
    if (_tw) _tw->Kill(false);
    _seq.reset();
    _tw.reset();
}

void CanvasGroupAnimation::OnEnable() {
    RW_PATCH(CanvasGroupAnimation, OnEnable);
    if (!IsAutomatic || AnimState == 1) return;
    AnimState = 1;
    StartShowAnimation(nullptr, delay);
}

void CanvasGroupAnimation::OnDisable() {
    RW_PATCH(CanvasGroupAnimation, OnDisable);
    // With IsAutoHide set there is no fade here and AnimState stays 1, so the next enabling plays
    // no show either.
    if (!IsAutomatic || IsAutoHide || AnimState == 2) return;
    AnimState = 2;
    StartHideAnimation(nullptr, delay);
}

void CanvasGroupAnimation::StartShowAnimation(std::function<void()> action, float delay) {
    // The parameter hides the member delay: a direct call waits for its own value and leaves
    // AnimState untouched.
    RW_PATCH(CanvasGroupAnimation, StartShowAnimation, action, delay);
    Fade(0.0f, 1.0f, std::move(action), delay);
}

void CanvasGroupAnimation::StartHideAnimation(std::function<void()> action, float delay) {
    RW_PATCH(CanvasGroupAnimation, StartHideAnimation, action, delay);
    Fade(1.0f, 0.0f, std::move(action), delay);
}

void CanvasGroupAnimation::Fade(float from, float to, std::function<void()> action, float wait) {
    engine::GameObject* go = GetGameObject();
    engine::CanvasGroup* group = go->GetComponent<engine::CanvasGroup>();
    if (!group) group = go->AddComponent<engine::CanvasGroup>();
    // Written before the delay starts, so the group already stands at `from` while it waits.
    group->SetAlpha(from);
    auto tween = engine::DOFade(group, to, m_time);
    tween->SetDelay(wait);
    if (action) tween->OnComplete(engine::Unowned(std::move(action)));
}

void FadeInOut::Awake() {
    RW_PATCH(FadeInOut, Awake);
    image = GetGameObject()->GetComponent<engine::Image>();
}

void FadeInOut::OnEnable() {
    RW_PATCH(FadeInOut, OnEnable);
    engine::Image* img = image.Get();
    if (!img) return;
    engine::Transform* imageNode = img->GetTransform();
    // A finished run leaves the image at y 100, so it is brought back before the next rise.
    imageNode->SetLocalPosition(engine::Vector3::Zero());
    // The channels are written as 255 (shown as full white).
    img->SetColor(engine::Color{255.0f, 255.0f, 255.0f, 0.0f});
    auto sequence = engine::DOTween::Sequence();
    sequence->Append(engine::DOFade(img, 1.0f, 0.75f));
    // With TotalTime 7 the fade in ends at 0.75 s, the hold of 5.5 s at 6.25 s, and the joined
    // rise and fade out at 7 s.
    sequence->AppendInterval(TotalTime - 1.5f);
    sequence->Append(engine::DOLocalMoveY(imageNode, 100.0f, 0.75f));
    sequence->Join(engine::DOFade(img, 0.0f, 0.75f));
    engine::Ref<engine::Transform> own(GetTransform());
    sequence->OnComplete(engine::Unowned([own] {
        if (engine::Transform* t = own.Get()) engine::DOTween::Kill(t, false);
    }));
}
