#pragma once
// Show and hide animations of windows, for the scripts: each kind plays the window in or out
// with one tween and then runs the caller's action, which really shows or hides it. An animation
// keeps no state about the windows, so one object serves any number of them. A killed tween
// never runs its action.

#include <functional>
#include <memory>

class ScriptBinder;
class WindowBase;

enum class UIAnimationType { None = 0, Alpha = 1, Move = 2, MoveBack = 3, Scale = 4, QuickAlpha = 5 };

class UIAnimationBase {
public:
    using Action = std::function<void()>;
    virtual ~UIAnimationBase() = default;
    // The base neither animates nor calls the action.
    virtual void AnimateShow(WindowBase* ui, Action reallyShow);
    virtual void AnimateHide(WindowBase* ui, Action reallyHide);

    static void BindScript(ScriptBinder& b);
};

// The action at once, before returning.
class UIAnimationNone : public UIAnimationBase {
public:
    void AnimateShow(WindowBase* ui, Action reallyShow) override;
    void AnimateHide(WindowBase* ui, Action reallyHide) override;
};

// The window's canvas group from 0 to 1 (show) or 1 to 0 (hide) over m_time. A window without a
// canvas group gets its action at once.
class UIAnimationAlpha : public UIAnimationBase {
public:
    explicit UIAnimationAlpha(float time) : m_time(time) {}
    void AnimateShow(WindowBase* ui, Action reallyShow) override;
    void AnimateHide(WindowBase* ui, Action reallyHide) override;

    float m_time;
};

// Show: centred pivot and anchors, one width to the right, slides in by -width over 0.5 s.
// Hide: slides out by +width. Relative moves: they add to others on the same window.
class UIAnimationMove : public UIAnimationBase {
public:
    void AnimateShow(WindowBase* ui, Action reallyShow) override;
    void AnimateHide(WindowBase* ui, Action reallyHide) override;
};

// The mirror of UIAnimationMove: hides by -width, shows by +width, from wherever it stands.
class UIAnimationMoveBack : public UIAnimationBase {
public:
    void AnimateShow(WindowBase* ui, Action reallyShow) override;
    void AnimateHide(WindowBase* ui, Action reallyHide) override;
};

// Show: scale 0, then to 1 over 0.5 s with OutBack. Hide: to 0 over 0.5 s with InBack.
class UIAnimationScale : public UIAnimationBase {
public:
    void AnimateShow(WindowBase* ui, Action reallyShow) override;
    void AnimateHide(WindowBase* ui, Action reallyHide) override;
};

class UIAnimationFactory {
public:
    UIAnimationFactory() = delete;
    // A new animation of the kind numbered type; none for any other number.
    static std::shared_ptr<UIAnimationBase> GetAnimation(std::int32_t type);
};
