#pragma once
// The busy indicator shown while window templates load: a touch-blocking backdrop at once, and
// after more than half a second of waiting the animated part with its circle turning clockwise at
// half a turn a second (scaled frame time). Driven by the window manager through the busy
// indicator seam; the first indicator created is the instance. Its parts are the template's
// fields "bg", "anim" and "circle" (references by path), else its children "bg", "anim" and
// "anim/circle".

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

class UILoading : public AbsComMono {
public:
    static constexpr float kAnimDelaySeconds = 0.5f;
    static constexpr float kCircleDegreesPerSecond = -180.0f;

    static UILoading* Instance() { return s_instance.Get(); }
    static void SetInstance(UILoading* loading) { s_instance = loading; }
    static void BindScript(ScriptBinder& b);

    void Awake() override;
    void Start() override;
    void Update() override;

    void Show();
    void Hide();
    bool IsShowing() const { return isShow; }

    engine::Ref<engine::GameObject> bg;
    engine::Ref<engine::GameObject> anim;
    engine::Ref<engine::Transform> circle;
    bool isShow = false;
    float showTime = 0.0f;
    bool isAnim = false;

private:
    static inline engine::Ref<UILoading> s_instance;
};
