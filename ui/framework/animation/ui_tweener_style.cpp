/*
 * Plays entrance effects by putting an element in its start state at once and tweening it back to
 * its resting state. The styles combine the base's FadeIn, Grow and SlideX, which work on the
 * components cached in Awake, so Awake has to run first. UITweenerProperty works on its children
 * instead: resetAllChild records where the rows belong and moves them away, then ShowEffect and
 * doEffect append their way home to a shared sequence. Its two lists run in parallel, so one index
 * stands for the same row in both.
 */
#include "ui/framework/animation/ui_tweener_style.h"

#include <algorithm>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_shortcuts.h"
#include "platform/ui/layout_utility.h"

void UITweenerStyleBase::Awake() {
    RW_PATCH(UITweenerStyleBase, Awake);
    m_rt = GetGameObject()->GetComponent<engine::RectTransform>();
    m_cg = GetGameObject()->GetComponent<engine::CanvasGroup>();
}

void UITweenerStyleBase::FadeIn(float delay) {
    engine::CanvasGroup* group = m_cg.Get();
    if (!group) return;
    // Applied now rather than with the tween, so the element stays invisible while it waits out
    // its delay. With interval 0.05 and order 3 it waits 0.15 s and is opaque at 0.4 s.
    group->SetAlpha(0.0f);
    engine::DOFade(group, 1.0f, durance)->SetDelay(delay);
}

void UITweenerStyleBase::Grow(float delay) {
    engine::Transform* t = GetTransform();
    const engine::Vector3 s = t->LocalScale();
    t->SetLocalScale(engine::Vector3{startScale, startScale, s.z});
    engine::DOScale(t, engine::Vector3{1.0f, 1.0f, s.z}, durance)->SetDelay(delay);
}

void UITweenerStyleBase::SlideX(engine::Vector2 base, float xOffset, float delay) {
    engine::RectTransform* rect = m_rt.Get();
    if (!rect) return;
    // The base is the resting place, not the start: base x 40 with offset 100 puts the element at
    // -60 and slides it to 40. Only x is tweened; y is set to its base value here.
    rect->SetAnchoredPosition(engine::Vector2{base.x - xOffset, base.y});
    engine::DOAnchorPosX(rect, base.x, durance)->SetDelay(delay).SetEase(engine::Ease::OutBack);
}

void UITweenerStyle1::Start() {
    RW_PATCH(UITweenerStyle1, Start);
    if (autoRunAnimate && GetGameObject()->ActiveInHierarchy()) ShowYieldTweenAnim();
}

void UITweenerStyle1::ShowYieldTweenAnim() {
    RW_PATCH(UITweenerStyle1, ShowYieldTweenAnim);
    StartCoroutine(YieldShow());
}

engine::Coroutine UITweenerStyle1::YieldShow() {
    // Hidden before the wait, so the element isn't seen at its resting place before the slide
    // begins.
    if (engine::CanvasGroup* group = m_cg.Get()) group->SetAlpha(0.0f);
    auto wait = engine::WaitForEndOfFrame{};
    co_await wait;
    if (engine::RectTransform* rect = m_rt.Get()) {
        // The rebuild has to come before the read: a parent layout may not have placed the element
        // yet, and an outdated position would become the slide's target.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        position = rect->AnchoredPosition();
    }
    Invoke("ShowTweenAnim", 0.0f, [this] { ShowTweenAnim(); });
}

void UITweenerStyle1::ShowTweenAnim() {
    RW_PATCH(UITweenerStyle1, ShowTweenAnim);
    const float d = Delay();
    // With autoRunAnimate the target is the position YieldShow stored, which is (0, 0) until then,
    // so replays end at the same place. Without it the current place is the target, so the element
    // should be at rest when this is called.
    if (engine::RectTransform* rect = m_rt.Get())
        SlideX(autoRunAnimate ? position : rect->AnchoredPosition(), xOffset, d);
    FadeIn(d);
    Grow(d);
}

void UITweenerStyle2::Awake() {
    RW_PATCH(UITweenerStyle2, Awake);
    // Comes first because it fills m_cg, which the next line reads.
    UITweenerStyleBase::Awake();
    if (engine::CanvasGroup* group = m_cg.Get()) group->SetAlpha(0.01f);
    CancelInvoke();
    Invoke("ShowTweenAnim", 0.1f, [this] { ShowTweenAnim(); });
}

void UITweenerStyle2::ShowTweenAnim() {
    RW_PATCH(UITweenerStyle2, ShowTweenAnim);
    // The two delays differ: with order 2 and the default interval, growth starts at once and the
    // alpha begins to rise 0.1 s later.
    FadeIn(Delay());
    Grow(0.0f);
}

void UITWeenerStyle3::ShowTweenAnim() {
    RW_PATCH(UITWeenerStyle3, ShowTweenAnim);
    engine::RectTransform* rect = m_rt.Get();
    if (!rect) return;
    const engine::Vector2 at = rect->AnchoredPosition();
    // At y 20 with the default offset the element drops to -80 and waits there, still visible,
    // until its delay is over.
    rect->SetAnchoredPosition(engine::Vector2{at.x, at.y - yOffset});
    engine::DOAnchorPosY(rect, at.y, durance)->SetDelay(Delay());
}

void UITweenerStyle4::ShowTweenAnim() {
    RW_PATCH(UITweenerStyle4, ShowTweenAnim);
    const float d = Delay();
    if (engine::RectTransform* rect = m_rt.Get()) SlideX(rect->AnchoredPosition(), xOffset, d);
    FadeIn(d);
    Grow(0.0f);
}

void UITweenerStyle5::ShowTweenAnim() {
    RW_PATCH(UITweenerStyle5, ShowTweenAnim);
    FadeIn(Delay());
}

void UITweenerStyle5::ShowHeroesRankTweenAnim() {
    RW_PATCH(UITweenerStyle5, ShowHeroesRankTweenAnim);
    // Covers a canvas group that was not there, or not yet cached, when Awake ran.
    if (!m_cg) m_cg = GetGameObject()->GetComponent<engine::CanvasGroup>();
    if (!m_cg) return;
    ShowTweenAnim();
}

void UITweenerStyle5::showUpAnimate() {
    RW_PATCH(UITweenerStyle5, showUpAnimate);
    engine::Transform* t = content.Get();
    if (!t) return;
    // Also sets x and z to 0, so content is expected to rest at its parent's local origin.
    t->SetLocalPosition(engine::Vector3{0.0f, -yOffset, 0.0f});
    engine::DOLocalMoveY(t, 0.0f, upDurance);
}

void UITweenerStyle5::showLeftAnimate() {
    RW_PATCH(UITweenerStyle5, showLeftAnimate);
    engine::Transform* t = content.Get();
    if (!t) return;
    t->SetLocalPosition(engine::Vector3{-xOffset, 0.0f, 0.0f});
    engine::DOLocalMoveX(t, 0.0f, leftDurance)->SetEase(engine::Ease::OutExpo);
}

void UITweenerProperty::Awake() {
    RW_PATCH(UITweenerProperty, Awake);
    porpertys.clear();
    basePositions.clear();
    // Created before any row is appended, so the gapTime pause comes ahead of all row moves.
    sequence = engine::DOTween::Sequence();
    sequence->AppendInterval(gapTime);
    resetAllChild();
}

void UITweenerProperty::resetAllChild() {
    RW_PATCH(UITweenerProperty, resetAllChild);
    porpertys.clear();
    basePositions.clear();
    engine::Transform* own = GetTransform();
    for (int i = 0; i < own->ChildCount(); ++i) {
        engine::Transform* row = own->GetChild(i);
        row->GetGameObject()->SetActive(false);
        if (hasBgEff && row->ChildCount() > 0) row->GetChild(0)->GetGameObject()->SetActive(false);
        porpertys.emplace_back(row);
        // Recorded before the row is moved away, as this is the place it later returns to. The
        // rows must therefore stand at home whenever this method is called.
        const engine::Vector3 at = row->Position();
        basePositions.push_back(at);
        row->SetPosition(engine::Vector3{-static_cast<float>(offsetX), at.y, 0.0f});
    }
}

void UITweenerProperty::ShowEffect(std::int32_t effectCount) {
    RW_PATCH(UITweenerProperty, ShowEffect, effectCount);
    if (!sequence) return;
    engine::Transform* own = GetTransform();
    for (int i = 0; i < own->ChildCount(); ++i) {
        engine::Transform* row = own->GetChild(i);
        if (i >= effectCount) continue;
        row->GetGameObject()->SetActive(true);
        doEffect(row);
        const auto place = static_cast<std::size_t>(i);
        // A child added since resetAllChild has no recorded place; it is shown but not moved.
        if (place >= basePositions.size()) continue;
        auto home = engine::DOMoveAxis(row, 0, basePositions[place].x, oneEffTime);
        home->SetEase(engine::Ease::OutBack);
        // The callback runs much later, so it holds a Ref, which can be checked for a row that has
        // gone, and a copy of the flag instead of this.
        engine::Ref<engine::Transform> rowRef(row);
        const bool bg = hasBgEff;
        home->OnComplete(engine::Unowned([rowRef, bg] {
            engine::Transform* r = rowRef.Get();
            if (bg && r && r->ChildCount() > 0) r->GetChild(0)->GetGameObject()->SetActive(true);
        }));
        // Each row takes up two steps of oneEffTime, the first from doEffect. With the defaults
        // row 0 starts at 0 s, row 1 at 0.6 s and three rows end at 1.8 s.
        sequence->Append(home);
    }
    sequence->SetLoops(1);
}

void UITweenerProperty::doEffect(engine::Transform* target) {
    RW_PATCH(UITweenerProperty, doEffect, target);
    if (!target || !sequence) return;
    // Matches by identity, and the index found also selects the base position. A transform that
    // resetAllChild did not list is left alone.
    const auto it =
        std::find_if(porpertys.begin(), porpertys.end(),
                     [target](const engine::Ref<engine::Transform>& r) { return r.Get() == target; });
    if (it == porpertys.end()) return;
    const auto place = static_cast<std::size_t>(it - porpertys.begin());
    auto move = engine::DOMoveAxis(target, 0, basePositions[place].x, oneEffTime);
    move->SetEase(engine::Ease::OutBack);
    sequence->Append(move);
}

void UITweenerProperty::childEffectEnd(engine::Transform* target) {
    RW_PATCH(UITweenerProperty, childEffectEnd, target);
}
