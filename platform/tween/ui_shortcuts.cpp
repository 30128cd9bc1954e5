/*
 * Makes tweens for properties of UI components and leaves their stepping to the running player's
 * TweenManager. A shortcut's getter and setter hold the component through a Ref, and UiRegister
 * sets the target and adds the tween to the manager; single floats go through UiFloatTween. The
 * start value is read when the tween starts, not when the shortcut is called, and the call throws
 * when no player is running.
 */
#include "platform/tween/ui_shortcuts.h"

#include <utility>

#include "platform/core/ref.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

// t is not clamped, so an ease that overshoots shows: from 2 to 10, t 0.25 gives 4 and t 1.1 gives
// 10.8.
float UiLerpFloat(const float& a, const float& b, float t) {
    return a + (b - a) * t;
}

// Templated to hand back the concrete tween type, as SetTarget returns only a Tween&. The target
// is what lets DOTween::Kill find the tween by its component.
template <class T>
std::shared_ptr<T> UiRegister(std::shared_ptr<T> tween, Object* target) {
    tween->SetTarget(target);
    TweenManager::Current().Add(tween);
    return tween;
}

// A float property of a UI object through its getter and setter.
template <class C, class Get, class Set>
std::shared_ptr<Tweener<float>> UiFloatTween(C* object, Get get, Set set, float end, float duration) {
    // The Ref is tested on each call, so once the object is gone the getter answers 0 and the
    // setter does nothing.
    Ref<C> ref(object);
    auto tween = std::make_shared<Tweener<float>>([ref, get] { return ref ? get(*ref.Get()) : 0.0f; },
                                                  [ref, set](const float& v) {
                                                      if (ref) set(*ref.Get(), v);
                                                  },
                                                  end, duration, UiLerpFloat);
    return UiRegister(std::move(tween), object);
}

}  // namespace

std::shared_ptr<Tweener<float>> DOAnchorPosX(RectTransform* rect, float endX, float duration) {
    return UiFloatTween(
        rect, [](RectTransform& r) { return r.AnchoredPosition().x; },
        [](RectTransform& r, float x) {
            // y is taken afresh at each write, so other code can move it meanwhile. From (10, 50)
            // to endX 30, progress 0.5 sets (20, 50).
            Vector2 p = r.AnchoredPosition();
            p.x = x;
            r.SetAnchoredPosition(p);
        },
        endX, duration);
}

std::shared_ptr<Tweener<Vector2>> DOSizeDelta(RectTransform* rect, Vector2 end, float duration) {
    Ref<RectTransform> ref(rect);
    auto tween =
        std::make_shared<Tweener<Vector2>>([ref] { return ref ? ref->SizeDelta() : Vector2{}; },
                                           [ref](const Vector2& v) {
                                               if (ref) ref->SetSizeDelta(v);
                                           },
                                           end, duration,
                                           [](const Vector2& a, const Vector2& b, float t) {
                                               return Vector2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                                           });
    return UiRegister(std::move(tween), rect);
}

// Writes alpha along with the rest, so with a DOFade on the same graphic in the same pass, the
// tween made later has the last word.
std::shared_ptr<Tweener<Color>> DOColor(Graphic* graphic, Color end, float duration) {
    Ref<Graphic> ref(graphic);
    auto tween = std::make_shared<Tweener<Color>>(
        [ref] { return ref ? ref->GetColor() : Color{}; },
        [ref](const Color& c) {
            if (ref) ref->SetColor(c);
        },
        end, duration, [](const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); });
    return UiRegister(std::move(tween), graphic);
}

std::shared_ptr<Tweener<float>> DOFade(Graphic* graphic, float endAlpha, float duration) {
    return UiFloatTween(
        graphic, [](Graphic& g) { return g.GetColor().a; },
        [](Graphic& g, float a) {
            // The present colour is read back at each step, so red, green and blue set by other
            // code during the fade are kept.
            Color c = g.GetColor();
            c.a = a;
            g.SetColor(c);
        },
        endAlpha, duration);
}

std::shared_ptr<Tweener<float>> DOFade(CanvasGroup* group, float endAlpha, float duration) {
    return UiFloatTween(
        group, [](CanvasGroup& g) { return g.Alpha(); }, [](CanvasGroup& g, float a) { g.SetAlpha(a); },
        endAlpha, duration);
}

// An overshooting ease hands SetFillAmount values past the end; no limit is applied here.
std::shared_ptr<Tweener<float>> DOFillAmount(Image* image, float end, float duration) {
    return UiFloatTween(
        image, [](Image& i) { return i.FillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); }, end,
        duration);
}

// SetValue runs at every step shown, so whatever it sets off happens throughout the tween, not
// once at its end.
std::shared_ptr<Tweener<float>> DOValue(Slider* slider, float end, float duration) {
    return UiFloatTween(
        slider, [](Slider& s) { return s.value(); }, [](Slider& s, float v) { s.SetValue(v); }, end,
        duration);
}

std::shared_ptr<Tweener<float>> DOSize(Scrollbar* scrollbar, float end, float duration) {
    return UiFloatTween(
        scrollbar, [](Scrollbar& s) { return s.size(); }, [](Scrollbar& s, float v) { s.SetSize(v); }, end,
        duration);
}

std::shared_ptr<PathTweener<std::string>> DOText(Text* text, std::string end, float duration) {
    Ref<Text> ref(text);
    auto tween = std::make_shared<PathTweener<std::string>>(
        [ref] { return ref ? ref->text() : std::string(); },
        [ref](const std::string& s) {
            if (ref) ref->SetText(s);
        },
        [end = std::move(end)](const std::string& start, float progress) {
            // The path owns the end text, while the start text is the one read when the tween
            // started. Incremental loops pass the progress on past 1: with linear ease, a quarter
            // into the second loop BlendText gets 1.25.
            return BlendText(start, end, progress);
        },
        duration);
    return UiRegister(std::move(tween), text);
}

}  // namespace engine
