#pragma once
// Staggered entrances of list and panel elements: each style slides, fades and grows its element
// after a delay of interval x order (its place in the list). UITweenerProperty slides the rows
// under it in from the left, one after another, in one sequence built when it is created.
// Elements without the canvas group a style fades leave the alpha out.

#include <cstdint>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

// What every style caches when created and the stagger they share.
// Not a scene component: the base of the styles.
class UITweenerStyleBase : public AbsComMono {
public:
    void Awake() override;

    float durance = 0.25f;
    float startScale = 0.5f;
    // Not read.
    float startAlpha = 0.1f;
    std::int32_t order = 0;
    float interval = 0.05f;
    engine::Ref<engine::RectTransform> m_rt;
    engine::Ref<engine::CanvasGroup> m_cg;

protected:
    float Delay() const { return interval * static_cast<float>(order); }
    // Alpha 0, then to 1 over durance after `delay`.
    void FadeIn(float delay);
    // x and y scale to startScale (z kept), then to 1 over durance after `delay`.
    void Grow(float delay);
    // The anchored x from x - xOffset back to x (OutBack) after `delay`.
    void SlideX(engine::Vector2 base, float xOffset, float delay);
};

class UITweenerStyle1 : public UITweenerStyleBase {
public:
    // With autoRunAnimate, on an object active in the hierarchy: ShowYieldTweenAnim().
    void Start() override;
    // Alpha 0, then after the end of the frame: rebuild the layout, remember the anchored
    // position, and "ShowTweenAnim" as a timed call by name.
    void ShowYieldTweenAnim();
    // Slide from xOffset left of the remembered place (the current one without autoRunAnimate),
    // fade and grow, all after the stagger.
    void ShowTweenAnim();

    float xOffset = 100.0f;
    bool autoRunAnimate = true;
    engine::Vector2 position{};

private:
    engine::Coroutine YieldShow();
};

class UITweenerStyle2 : public UITweenerStyleBase {
public:
    // Alpha 0.01, pending timed calls cancelled, "ShowTweenAnim" 0.1 s later.
    void Awake() override;
    // Fade after the stagger; grow at once.
    void ShowTweenAnim();
};

// Spelt with a capital W, as templates name it.
class UITWeenerStyle3 : public UITweenerStyleBase {
public:
    UITWeenerStyle3() { durance = 0.15f; }
    // The anchored y from y - yOffset back to y after the stagger; alpha and scale untouched.
    void ShowTweenAnim();

    float yOffset = 100.0f;
};

class UITweenerStyle4 : public UITweenerStyleBase {
public:
    UITweenerStyle4() { durance = 0.35f; }
    // Slide from the current place and fade after the stagger; grow at once.
    void ShowTweenAnim();

    float xOffset = 100.0f;
};

class UITweenerStyle5 : public UITweenerStyleBase {
public:
    // Fade after the stagger.
    void ShowTweenAnim();
    // ShowTweenAnim, looking the canvas group up again when none is cached; nothing without one.
    void ShowHeroesRankTweenAnim();
    // content from (0, -yOffset, 0) to local y 0 over upDurance; nothing without content.
    void showUpAnimate();
    // content from (-xOffset, 0, 0) to local x 0 over leftDurance, OutExpo.
    void showLeftAnimate();

    float xOffset = 100.0f;
    float yOffset = 100.0f;
    float upDurance = 0.25f;
    float leftDurance = 0.25f;
    engine::Ref<engine::Transform> content;
};

class UITweenerProperty : public AbsComMono {
public:
    // The lists, the sequence with its opening pause of gapTime, then resetAllChild().
    void Awake() override;
    // Activates the first effectCount rows and appends two steps for each: doEffect, then a
    // world x move home over oneEffTime (OutBack) whose end shows the row's background effect.
    void ShowEffect(std::int32_t effectCount);
    // Appends a world x move of target home (its base x) over oneEffTime, OutBack.
    void doEffect(engine::Transform* target);
    // Every row hidden (its background effect too with hasBgEff), listed with its world
    // position, and moved to world (-offsetX, y, 0).
    void resetAllChild();
    void childEffectEnd(engine::Transform* target);

    std::vector<engine::Ref<engine::Transform>> porpertys;
    std::vector<engine::Vector3> basePositions;
    float oneEffTime = 0.3f;
    float gapTime = 0.0f;
    std::int32_t offsetX = 1024;
    engine::SequencePtr sequence;
    bool hasBgEff = false;
};
