/*
 * Each value tween pairs a getter that returns its captured start with a setter wrapped in
 * FlittGuard and hands both to the tween library, so no scene object is tied to it. DOMove drives
 * a transform instead and clears that transform's tweens before it starts. BindScript offers the
 * same five functions to scripts by wrapping each script delegate in a std::function, so script
 * calls pass the same hook lines and guard as native ones.
 */
#include "ui/framework/animation/flitt_ext.h"

#include <exception>
#include <utility>

#include "foundation/base/delegate.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"
#include "script/lua/script_binder.h"

namespace {

// A setter that throws is reported; the tween goes on with the next step.
template <class T, class Setter>
std::function<void(const T&)> FlittGuard(Setter setter) {
    return [setter = std::move(setter)](const T& value) {
        // Calling an empty std::function throws, so without this test a missing setter would log
        // an exception on every step.
        if (!setter) return;
        try {
            setter(value);
        } catch (...) {
            // std::current_exception() is only set inside the handler, and catch (...) also takes
            // exceptions that do not derive from std::exception.
            engine::Debug::LogException(std::current_exception());
        }
    };
}

}  // namespace

engine::TweenPtr FlittExt::FloatTo(float start, float to, float duration, std::function<void(float)> setter) {
    RW_PATCH_STATIC(FlittExt, FloatTo, start, to, duration, setter);
    // The getter keeps start by value because the tween runs on after this call has returned. The
    // hook line above still needs setter, so the move has to come after it.
    return engine::DOTween::To([start] { return start; }, FlittGuard<float>(std::move(setter)), to, duration);
}

engine::TweenPtr FlittExt::Vector2To(engine::Vector2 start, engine::Vector2 to, float duration,
                                     std::function<void(engine::Vector2)> setter) {
    RW_PATCH_STATIC(FlittExt, Vector2To, start, to, duration, setter);
    return engine::TweenTo([start] { return start; }, FlittGuard<engine::Vector2>(std::move(setter)), to,
                           duration);
}

engine::TweenPtr FlittExt::Vector3To(engine::Vector3 start, engine::Vector3 to, float duration,
                                     std::function<void(engine::Vector3)> setter) {
    RW_PATCH_STATIC(FlittExt, Vector3To, start, to, duration, setter);
    return engine::TweenTo([start] { return start; }, FlittGuard<engine::Vector3>(std::move(setter)), to,
                           duration);
}

engine::TweenPtr FlittExt::StringTo(std::string start, std::string to, float duration,
                                    std::function<void(const std::string&)> setter) {
    RW_PATCH_STATIC(FlittExt, StringTo, start, to, duration, setter);
    return engine::TweenText([start] { return start; }, FlittGuard<std::string>(std::move(setter)),
                             std::move(to), duration);
}

engine::TweenPtr FlittExt::DOMove(engine::Ref<engine::Transform> tran, engine::Vector3 vec3, float duration,
                                  std::function<void()> callback) {
    RW_PATCH_STATIC(FlittExt, DOMove, tran, vec3, duration, callback);
    engine::Transform* node = tran.Get();
    // Callers must test the result before chaining on it, since a missing or dying transform gives
    // a null tween.
    if (!node || node->IsMarkedForDestroy()) return nullptr;
    // Killing without completing leaves the transform where it is, so the new move sets off from
    // mid-path, and the callback of an interrupted DOMove is not called.
    engine::DOTween::Kill(node, false);
    auto tween = engine::DOMove(node, vec3, duration);
    tween->SetEase(engine::Ease::Linear);
    if (callback) tween->OnComplete(engine::Unowned(std::move(callback)));
    return tween;
}

void FlittExt::BindScript(ScriptBinder& b) {
    using Action = Delegate<void()>;
    b.Class<FlittExt>()
        .Static("FloatTo",
                [](float start, float to, float duration, Delegate<void(float)> setter) {
                    // This wrapper is never an empty std::function, even around an empty delegate,
                    // so FlittGuard's own test cannot catch that case and the delegate is tested
                    // again inside.
                    return FloatTo(start, to, duration, [setter](float v) {
                        if (setter) setter(v);
                    });
                })
        .Static("Vector2To",
                [](engine::Vector2 start, engine::Vector2 to, float duration,
                   Delegate<void(engine::Vector2)> setter) {
                    return Vector2To(start, to, duration, [setter](engine::Vector2 v) {
                        if (setter) setter(v);
                    });
                })
        .Static("Vector3To",
                [](engine::Vector3 start, engine::Vector3 to, float duration,
                   Delegate<void(engine::Vector3)> setter) {
                    return Vector3To(start, to, duration, [setter](engine::Vector3 v) {
                        if (setter) setter(v);
                    });
                })
        .Static("StringTo",
                [](std::string start, std::string to, float duration, Delegate<void(std::string)> setter) {
                    return StringTo(std::move(start), std::move(to), duration,
                                    [setter](const std::string& v) {
                                        if (setter) setter(v);
                                    });
                })
        .Static("DOMove", [](engine::Transform* tran, engine::Vector3 to, float duration, Action callback) {
            // Unlike the setters above, done stays empty for an empty delegate, so DOMove attaches
            // no completion at all.
            std::function<void()> done;
            if (callback) done = [callback] { callback(); };
            return DOMove(tran, to, duration, std::move(done));
        });
}
