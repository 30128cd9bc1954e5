#pragma once
// Two screen-wide tap receivers: ClickReceiver fires a named script message on a touch's start
// (type 1) or when all touches have ended (type 2); CreatClickEffect shows the tap effect and
// fires "Mouse_Click" at every tap while the idle battle's manager exists.

#include <cstdint>
#include <string>

#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/render/camera.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

class ClickReceiver : public AbsComMono {
public:
    static void BindScript(ScriptBinder& b);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // The last receiver created.
    static inline engine::Ref<ClickReceiver> instance;

    std::string eventName;
    // 1: fire when the first touch begins; 2: fire when the last touch has ended.
    std::int32_t clickType = 1;
    bool _isClickDown = false;

private:
    void Fire();
};

class CreatClickEffect : public AbsComMono {
public:
    static constexpr std::int32_t kEffectId = 500012;

    static void BindScript(ScriptBinder& b);

    void Update() override;

    engine::Ref<engine::RectTransform> fxContainer;
    engine::Ref<engine::RectTransform> fxchildContainer;
    engine::Ref<engine::Camera> fxRenderCamera;

private:
    // The effect at the screen point: the child container moved there, the effect shown on the
    // container.
    void ShowClickEffect(engine::Vector2 screenPoint);
};
