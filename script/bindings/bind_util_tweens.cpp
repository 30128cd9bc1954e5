// GameUtility's tween helpers as the scripts call them, with the tween handles they return and
// the colours they take. Script callbacks arrive as functions (nil: none).
#include <functional>
#include <utility>
#include <vector>

#include "foundation/base/delegate.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/math/color.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/script_binder.h"
#include "util/game_utility.h"

namespace ScriptBindings {
namespace {

using ScriptAction = Delegate<void()>;
using G = GameUtility;
using engine::Vector2;
using engine::Vector3;

// Turns a script callback into the std::function the tween helpers take. All helpers below that
// accept a callback pass it through here, so nil is treated alike everywhere.
std::function<void()> TweenAction(const ScriptAction& action) {
    // An empty delegate must come out as an empty function, which a helper can test for. Wrapped
    // in the lambda it would look like a real callback and call an empty delegate when the tween
    // fired it.
    if (!action) return nullptr;
    // Captured by value, because the tween may fire long after the script's call has returned. The
    // copy lasts as long as the function holding it.
    return [action] { action(); };
}

// Registers the types that the helpers take and return. BindUtilTweens calls it before it adds the
// helpers themselves.
void BindTweenHandles(ScriptBinder& b) {
    // The helpers take any component: the kinds scripts pass are seen as components.
    b.Class<engine::Component>().Base<engine::Object>();
    // These bases let a script pass a derived object where a helper asks for a Component. An Image
    // reaches DoAlpha or ClearTween by the chain Image, Graphic, Component; drop one link and that
    // path is gone.
    b.Class<engine::Transform>().Base<engine::Component>();
    b.Class<engine::RectTransform>().Base<engine::Component>();
    b.Class<engine::Graphic>().Base<engine::Component>();
    b.Class<engine::Image>().Base<engine::Graphic>();
    b.Class<engine::Color>()
        .Constructor<>()
        .Constructor<float, float, float, float>()
        .Field("r", &engine::Color::r)
        .Field("g", &engine::Color::g)
        .Field("b", &engine::Color::b)
        .Field("a", &engine::Color::a);
    // The lambdas return nothing even where the C++ call may return the tween, so scripts can't
    // chain: SetDelay and SetEase have to be two calls on the same handle. Kill has two forms, and
    // the one without an argument passes false for complete.
    b.Class<engine::Tween>()
        .Method("Kill", [](engine::Tween& t) { t.Kill(false); })
        .Method("Kill", [](engine::Tween& t, bool complete) { t.Kill(complete); })
        .Method("Pause", [](engine::Tween& t) { t.Pause(); })
        .Method("Play", [](engine::Tween& t) { t.Play(); })
        .Method("Restart", [](engine::Tween& t) { t.Restart(); })
        .Method("Rewind", [](engine::Tween& t) { t.Rewind(); })
        .Method("Complete", [](engine::Tween& t) { t.Complete(); })
        .Method("IsActive", [](engine::Tween& t) { return t.IsActive(); })
        .Method("IsPlaying", [](engine::Tween& t) { return t.IsPlaying(); })
        .Method("IsComplete", [](engine::Tween& t) { return t.IsComplete(); })
        .Method("SetAutoKill", [](engine::Tween& t, bool autoKill) { t.SetAutoKill(autoKill); })
        .Method("SetUpdate", [](engine::Tween& t, bool unscaled) { t.SetUpdate(unscaled); })
        .Method("SetDelay", [](engine::Tween& t, float seconds) { t.SetDelay(seconds); })
        .Method("SetEase", [](engine::Tween& t, std::int32_t ease) {
            // The number comes from a script and may match no ease. EaseFromNumber then yields an
            // empty optional and the default ease is used, so a wrong number changes the curve but
            // raises no error.
            t.SetEase(engine::EaseFromNumber(ease).value_or(engine::kDefaultEase));
        });
}

}  // namespace

// Adds the tween helpers to GameUtility. Whether a script gets a handle depends on the return in
// each lambda: DoMoveUIX, ValueToCallBack, RectDoMove and RectDoYoyo return what the helper gives,
// while DoMove, DoJump, DoAlpha and others drop it, leaving the script nothing to pause or kill
// directly.
void BindUtilTweens(ScriptBinder& b) {
    BindTweenHandles(b);
    b.Class<GameUtility>()
        .Static("DOLocalRotate",
                [](engine::Transform* t, Vector3 rato, float duration, ScriptAction cb) {
                    // Of the three forms of DOLocalRotate only this one returns its result. It is
                    // told from the others by its four arguments.
                    return G::DOLocalRotate(t, rato, duration, TweenAction(cb));
                })
        .Static("DOLocalRotate",
                [](engine::Transform* t, Vector3 rato, float duration, ScriptAction cb, std::int32_t ease) {
                    // Shares its count of five arguments with the looping form below. The fourth
                    // argument separates them: a function or nil here, a boolean there. Keep that
                    // difference when changing either signature.
                    G::DOLocalRotate(t, rato, duration, TweenAction(cb), ease);
                })
        .Static("DOLocalRotate",
                [](engine::Transform* t, Vector3 rato, float duration, bool isLoop, ScriptAction cb) {
                    // With isLoop ahead of the callback, a call such as (t, rato, 2, true, nil)
                    // lands here, since true can't stand for a function.
                    G::DOLocalRotate(t, rato, duration, isLoop, TweenAction(cb));
                })
        .Static("DoLocalPath",
                [](engine::Transform* t, std::vector<Vector3> path, float duration, ScriptAction cb) {
                    // The lambda owns path, built from the script's list, so it can be moved on
                    // without a second copy. The tween never sees later changes to the script's
                    // table.
                    G::DoLocalPath(t, std::move(path), duration, TweenAction(cb));
                })
        .Static("DoLocalScale", [](engine::Transform* t, Vector3 scale, float duration, std::int32_t ease,
                                   std::int32_t count) { G::DoLocalScale(t, scale, duration, ease, count); })
        .Static("ClearTween", [](engine::Component* c) { G::ClearTween(c); })
        .Static("DoAlpha", [](engine::Component* c, engine::Color to, float duration,
                              ScriptAction cb) { G::DoAlpha(c, to, duration, TweenAction(cb)); })
        .Static("DoJump",
                [](engine::Transform* t, Vector3 end, float power, std::int32_t jumps, float duration,
                   ScriptAction cb) { G::DoJump(t, end, power, jumps, duration, TweenAction(cb)); })
        .Static("DoMove", [](engine::Transform* t, Vector3 end, float duration, bool isLocal,
                             ScriptAction cb) { G::DoMove(t, end, duration, isLocal, TweenAction(cb)); })
        .Static("DoMoveUIX", [](engine::RectTransform* r, float end, float duration,
                                ScriptAction cb) { return G::DoMoveUIX(r, end, duration, TweenAction(cb)); })
        .Static("DoLocalScaleCallback",
                [](engine::Transform* t, Vector3 end, float duration, ScriptAction cb) {
                    G::DoLocalScaleCallback(t, end, duration, TweenAction(cb));
                })
        .Static("ValueTo",
                [](engine::Image* img, float duration, float end) { G::ValueTo(img, duration, end); })
        .Static("ValueToCallBack",
                [](engine::Image* img, float duration, float end, ScriptAction cb) {
                    // Returns its result, unlike ValueTo just above, so the two are not
                    // interchangeable for a script that wants to stop the tween.
                    return G::ValueToCallBack(img, duration, end, TweenAction(cb));
                })
        .Static("FlittTo",
                [](engine::RectTransform* r, float x, float y, float time) { G::FlittTo(r, x, y, time); })
        .Static("DoEaseMove",
                [](engine::Transform* t, Vector3 end, float duration, bool isLocal, std::int32_t idx,
                   ScriptAction cb) { G::DoEaseMove(t, end, duration, isLocal, idx, TweenAction(cb)); })
        .Static("DoShake", [](engine::Transform* t, Vector3 rotation) { G::DoShake(t, rotation); })
        .Static("DoRoundMove",
                [](engine::Transform* t, Vector3 end, float duration, bool isLocal, std::int32_t count,
                   ScriptAction cb) { G::DoRoundMove(t, end, duration, isLocal, count, TweenAction(cb)); })
        .Static("AnchorePosTo", [](engine::RectTransform* r, float toY,
                                   float duration) { G::AnchorePosTo(r, toY, duration); })
        .Static("RectDoMove",
                [](engine::RectTransform* r, Vector2 end, float duration, std::int32_t ease, float delay,
                   ScriptAction cb, ScriptAction updateCb) {
                    // Both callbacks are converted on their own, so either may be nil without
                    // affecting the other. Their order matters: both have the same type, and the
                    // compiler would not notice a swap.
                    return G::RectDoMove(r, end, duration, ease, delay, TweenAction(cb),
                                         TweenAction(updateCb));
                })
        .Static("RectDoYoyo",
                [](engine::RectTransform* r, Vector2 end, float duration, std::int32_t ease, float delay,
                   std::int32_t loop) { return G::RectDoYoyo(r, end, duration, ease, delay, loop); })
        .Static("RectDoMoveWithUpdate",
                [](engine::RectTransform* r, Vector2 end, float duration, std::int32_t ease, float delay,
                   ScriptAction cb, ScriptAction updateCb) {
                    // Takes the same arguments as RectDoMove but returns nothing to the script.
                    G::RectDoMoveWithUpdate(r, end, duration, ease, delay, TweenAction(cb),
                                            TweenAction(updateCb));
                })
        .Static("FixedPositionInCanvas", [](engine::RectTransform* source, engine::RectTransform* canvas) {
            G::FixedPositionInCanvas(source, canvas);
        });
}

}  // namespace ScriptBindings
