#pragma once
// One-call value tweens for scripts and native code: a float, a 2D or 3D vector or a text driven
// from a start to an end value into a setter (no target object: only the returned handle stops
// them), and a linear world move that first kills the transform's tweens. Setters get the
// current value on every step; one that throws is reported and the tween goes on.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/tween/tween.h"

class ScriptBinder;

class FlittExt {
public:
    FlittExt() = delete;

    static engine::TweenPtr FloatTo(float start, float to, float duration, std::function<void(float)> setter);
    static engine::TweenPtr Vector2To(engine::Vector2 start, engine::Vector2 to, float duration,
                                      std::function<void(engine::Vector2)> setter);
    static engine::TweenPtr Vector3To(engine::Vector3 start, engine::Vector3 to, float duration,
                                      std::function<void(engine::Vector3)> setter);
    // The end text written over the start one character at a time.
    static engine::TweenPtr StringTo(std::string start, std::string to, float duration,
                                     std::function<void(const std::string&)> setter);
    // None for a missing or destroyed transform.
    static engine::TweenPtr DOMove(engine::Ref<engine::Transform> tran, engine::Vector3 vec3, float duration,
                                   std::function<void()> callback);

    static void BindScript(ScriptBinder& b);
};
