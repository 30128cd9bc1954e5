// The tweens GameUtility starts for the game layer and the scripts, on platform/tween.
#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/color.h"
#include "platform/tween/ease.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_shortcuts.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "util/game_utility.h"

namespace {

// A script ease number; any other number is the default ease.
engine::Ease TweenEaseOf(std::int32_t number) {
    return engine::EaseFromNumber(number).value_or(engine::kDefaultEase);
}

// An empty function is not registered, because calling one throws.
void TweenOnComplete(engine::Tween& tween, std::function<void()> callback) {
    if (callback) tween.OnComplete(engine::Unowned(std::move(callback)));
}

// Returns null for an empty reference and for a component already marked for destruction, so no
// tween begins on an object about to go. The if constexpr leaves the mark test out for types that
// are not components.
template <class T>
T* TweenLive(const engine::Ref<T>& ref) {
    T* object = ref.Get();
    if (!object) return nullptr;
    if constexpr (std::is_base_of_v<engine::Component, T>) {
        if (object->IsMarkedForDestroy()) return nullptr;
    }
    return object;
}

// Shared start of RectDoMove, RectDoYoyo and RectDoMoveWithUpdate, which add their own loops and
// handlers to the returned tween. It does not test rect, so callers pass one that TweenLive has
// accepted.
GameUtility::TweenHandle RectMove(engine::RectTransform* rect, engine::Vector2 endValue, float duration,
                                  std::int32_t easeType, float delay) {
    auto tween = engine::DOAnchorPos(rect, endValue, duration);
    tween->SetEase(TweenEaseOf(easeType));
    // A zero or negative delay is not set, so the tween starts without waiting.
    if (delay > 0.0f) tween->SetDelay(delay);
    return tween;
}

}  // namespace

void GameUtility::DoMove(engine::Ref<engine::Transform> tran, engine::Vector3 endValue, float duration,
                         bool isLocal, std::function<void()> callback) {
    RW_PATCH_STATIC(GameUtility, DoMove, tran, endValue, duration, isLocal, callback);
    engine::Transform* node = TweenLive(tran);
    // A dead target returns before anything is started, so the callback does not run. The other
    // methods here that take one behave the same way, and code waiting for it must allow for that.
    if (!node) return;
    auto tween =
        isLocal ? engine::DOLocalMove(node, endValue, duration) : engine::DOMove(node, endValue, duration);
    if (!tween) return;
    // A local move is made linear, while a world move keeps the default ease. DoEaseMove sets the
    // ease in both cases.
    if (isLocal) tween->SetEase(engine::Ease::Linear);
    TweenOnComplete(*tween, std::move(callback));
}

// Returns the handle so that the caller can control the tween later, or null when the target is
// gone, which callers must test. This overload keeps the default ease; the one taking an ease
// number returns nothing.
GameUtility::TweenHandle GameUtility::DOLocalRotate(engine::Ref<engine::Transform> tran, engine::Vector3 rato,
                                                    float duration, std::function<void()> callback) {
    RW_PATCH_STATIC_OVERLOAD(GameUtility, DOLocalRotate, 0, tran, rato, duration, callback);
    engine::Transform* node = TweenLive(tran);
    if (!node) return nullptr;
    // Fast mode treats rato as a target angle and takes the short way, so 360 does not produce a
    // full turn.
    auto tween = engine::DOLocalRotate(node, rato, duration, engine::RotateMode::Fast);
    TweenOnComplete(*tween, std::move(callback));
    return tween;
}

void GameUtility::DOLocalRotate(engine::Ref<engine::Transform> tran, engine::Vector3 rato, float duration,
                                std::function<void()> callback, std::int32_t easeType) {
    RW_PATCH_STATIC_OVERLOAD(GameUtility, DOLocalRotate, 1, tran, rato, duration, callback, easeType);
    engine::Transform* node = TweenLive(tran);
    if (!node) return;
    auto tween = engine::DOLocalRotate(node, rato, duration, engine::RotateMode::Fast);
    tween->SetEase(TweenEaseOf(easeType));
    TweenOnComplete(*tween, std::move(callback));
}

void GameUtility::DOLocalRotate(engine::Ref<engine::Transform> tran, engine::Vector3 rato, float duration,
                                bool isLoop, std::function<void()> callback) {
    RW_PATCH_STATIC_OVERLOAD(GameUtility, DOLocalRotate, 2, tran, rato, duration, isLoop, callback);
    engine::Transform* node = TweenLive(tran);
    if (!node) return;
    // LocalAxisAdd takes rato as an amount to add about the object's own axes, not as a target.
    auto tween = engine::DOLocalRotate(node, rato, duration, engine::RotateMode::LocalAxisAdd);
    // Incremental loops start each pass where the last one ended, so 90 degrees a pass goes 90,
    // 180, 270 and on without a jump back, and the linear ease avoids slowing at each joint. It
    // runs until killed, for example through ClearTween.
    tween->SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Incremental);
    TweenOnComplete(*tween, std::move(callback));
}

void GameUtility::DoLocalPath(engine::Ref<engine::Transform> tran, std::vector<engine::Vector3> path,
                              float duration, std::function<void()> callback) {
    RW_PATCH_STATIC(GameUtility, DoLocalPath, tran, path, duration, callback);
    engine::Transform* node = TweenLive(tran);
    if (!node) return;
    // The points are in local space. They are moved into the tween, so nothing below may read
    // path.
    auto tween = engine::DOLocalPath(node, std::move(path), duration, 10);
    tween->SetEase(engine::Ease::Linear);
    TweenOnComplete(*tween, std::move(callback));
}

void GameUtility::DoLocalScale(engine::Ref<engine::Transform> tran, engine::Vector3 scale, float duration,
                               std::int32_t easeType, std::int32_t count) {
    RW_PATCH_STATIC(GameUtility, DoLocalScale, tran, scale, duration, easeType, count);
    engine::Transform* node = TweenLive(tran);
    if (!node) return;
    // Yoyo reverses every second pass, and duration covers one pass: count 2 with 0.5 seconds goes
    // to scale and back in 1 second, while count 1 or 3 ends at scale. A count of -1 repeats
    // without end.
    engine::DOScale(node, scale, duration)
        ->SetEase(TweenEaseOf(easeType))
        .SetLoops(count, engine::LoopType::Yoyo);
}

void GameUtility::ClearTween(engine::Ref<engine::Component> tran) {
    RW_PATCH_STATIC(GameUtility, ClearTween, tran);
    // Get() is used instead of TweenLive, so tweens of a component already marked for destruction
    // can still be stopped. Passing false leaves the values where they stand instead of jumping to
    // the end. Tweens whose target is cleared, as in ValueTo, ValueToCallBack and FlittTo, are not
    // found this way.
    if (engine::Component* target = tran.Get()) engine::DOTween::Kill(target, false);
}

void GameUtility::DoAlpha(engine::Ref<engine::Component> tran, engine::Color toColor, float duration,
                          std::function<void()> callback) {
    RW_PATCH_STATIC(GameUtility, DoAlpha, tran, toColor, duration, callback);
    engine::Component* component = TweenLive(tran);
    if (!component) return;
    // The Graphic is looked up on the game object, so tran may be another component beside it.
    // Without a Graphic nothing starts.
    engine::Graphic* graphic = component->GetGameObject()->GetComponent<engine::Graphic>();
    if (!graphic) return;
    // All four channels move to toColor, not alpha alone; for a plain fade, pass the graphic's
    // present red, green and blue.
    auto tween = engine::DOColor(graphic, toColor, duration);
    TweenOnComplete(*tween, std::move(callback));
}

void GameUtility::DoJump(engine::Ref<engine::Transform> tran, engine::Vector3 endValue, float jumpPower,
                         std::int32_t numJump, float duration, std::function<void()> callback) {
    RW_PATCH_STATIC(GameUtility, DoJump, tran, endValue, jumpPower, numJump, duration, callback);
    engine::Transform* node = TweenLive(tran);
    if (!node) return;
    // endValue is a local position, and duration covers all numJump jumps together, not each one.
    auto tween = engine::DOLocalJump(node, endValue, jumpPower, numJump, duration);
    tween->SetEase(engine::Ease::InCirc);
    TweenOnComplete(*tween, std::move(callback));
}

GameUtility::TweenHandle GameUtility::DoMoveUIX(engine::Ref<engine::RectTransform> tran, float endValue,
                                                float duration, std::function<void()> callback) {
    RW_PATCH_STATIC(GameUtility, DoMoveUIX, tran, endValue, duration, callback);
    engine::RectTransform* rect = TweenLive(tran);
    if (!rect) return nullptr;
    // Moves x alone, so y stays free for another tween.
    auto tween = engine::DOAnchorPosX(rect, endValue, duration);
    TweenOnComplete(*tween, std::move(callback));
    return tween;
}

void GameUtility::DoLocalScaleCallback(engine::Ref<engine::Transform> tran, engine::Vector3 endValue,
                                       float duration, std::function<void()> callback) {
    RW_PATCH_STATIC(GameUtility, DoLocalScaleCallback, tran, endValue, duration, callback);
    engine::Transform* node = TweenLive(tran);
    if (!node) return;
    // One pass with the default ease that reports its end; DoLocalScale takes an ease and a repeat
    // count but no callback.
    auto tween = engine::DOScale(node, endValue, duration);
    TweenOnComplete(*tween, std::move(callback));
}

// duration comes before endValue here and in ValueToCallBack, the reverse of the move methods.
// Both are floats, so a swap compiles unnoticed.
void GameUtility::ValueTo(engine::Ref<engine::Image> img, float duration, float endValue) {
    RW_PATCH_STATIC(GameUtility, ValueTo, img, duration, endValue);
    engine::Image* image = TweenLive(img);
    if (!image) return;
    // Stopped only through its handle, as a value tween of the fill.
    engine::DOFillAmount(image, endValue, duration)->SetEase(engine::Ease::Linear).SetTarget(nullptr);
}

GameUtility::TweenHandle GameUtility::ValueToCallBack(engine::Ref<engine::Image> img, float duration,
                                                      float endValue, std::function<void()> callback) {
    RW_PATCH_STATIC(GameUtility, ValueToCallBack, img, duration, endValue, callback);
    engine::Image* image = TweenLive(img);
    if (!image) return nullptr;
    auto tween = engine::DOFillAmount(image, endValue, duration);
    // The target is cleared after the shortcut has set it. Killing by image then misses this
    // tween, and the returned handle is the way to stop it.
    tween->SetEase(engine::Ease::Linear).SetTarget(nullptr);
    TweenOnComplete(*tween, std::move(callback));
    return tween;
}

void GameUtility::FlittTo(engine::Ref<engine::RectTransform> transform, float x, float y, float m_time) {
    RW_PATCH_STATIC(GameUtility, FlittTo, transform, x, y, m_time);
    engine::RectTransform* rect = TweenLive(transform);
    if (!rect) return;
    // Changes the size delta, not the position, and (x, y) is the final size delta rather than an
    // offset. The target is cleared here as well, so ClearTween on the rect leaves it running.
    engine::DOSizeDelta(rect, {x, y}, m_time)->SetTarget(nullptr);
}

void GameUtility::DoEaseMove(engine::Ref<engine::Transform> tran, engine::Vector3 endValue, float duration,
                             bool isLocal, std::int32_t idx, std::function<void()> callback) {
    RW_PATCH_STATIC(GameUtility, DoEaseMove, tran, endValue, duration, isLocal, idx, callback);
    engine::Transform* node = TweenLive(tran);
    if (!node) return;
    auto tween =
        isLocal ? engine::DOLocalMove(node, endValue, duration) : engine::DOMove(node, endValue, duration);
    // The ease from idx applies to local and world moves alike; an unknown number gives the
    // default ease.
    tween->SetEase(TweenEaseOf(idx));
    TweenOnComplete(*tween, std::move(callback));
}

void GameUtility::DoShake(engine::Ref<engine::Transform> tran, engine::Vector3 rotation) {
    RW_PATCH_STATIC(GameUtility, DoShake, tran, rotation);
    engine::Transform* node = TweenLive(tran);
    if (!node) return;
    // rotation is the strength for each axis, so an axis at 0 does not shake. One pass lasts 3
    // seconds and fades out; Restart then begins it again, until ClearTween stops it.
    engine::DOShakeRotation(node, 3.0f, rotation, 10, 90.0f, true)
        ->SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

void GameUtility::DoRoundMove(engine::Ref<engine::Transform> tran, engine::Vector3 endValue, float duration,
                              bool islocal, std::int32_t count, std::function<void()> callback) {
    RW_PATCH_STATIC(GameUtility, DoRoundMove, tran, endValue, duration, islocal, count, callback);
    engine::Transform* node = TweenLive(tran);
    if (!node) return;
    auto tween =
        islocal ? engine::DOLocalMove(node, endValue, duration) : engine::DOMove(node, endValue, duration);
    // Count 1 goes one way; count 2 goes out and returns, taking twice duration. The callback
    // waits for the last pass.
    tween->SetLoops(count, engine::LoopType::Yoyo);
    TweenOnComplete(*tween, std::move(callback));
}

void GameUtility::AnchorePosTo(engine::Ref<engine::RectTransform> tran, float toY, float duration) {
    RW_PATCH_STATIC(GameUtility, AnchorePosTo, tran, toY, duration);
    engine::RectTransform* rect = TweenLive(tran);
    if (!rect) return;
    // toY is an offset from the present position: y at 100 with toY 50 ends at 150. The position
    // is read at the call, so a second call halfway through, at 125, aims at 175. The x end value
    // is the present x.
    const engine::Vector2 at = rect->AnchoredPosition();
    engine::DOAnchorPos(rect, {at.x, at.y + toY}, duration)->SetEase(engine::Ease::Linear);
}

GameUtility::TweenHandle GameUtility::RectDoMove(engine::Ref<engine::RectTransform> tran,
                                                 engine::Vector2 endValue, float duration,
                                                 std::int32_t easeType, float delay,
                                                 std::function<void()> callback,
                                                 std::function<void()> updateCb) {
    RW_PATCH_STATIC(GameUtility, RectDoMove, tran, endValue, duration, easeType, delay, callback, updateCb);
    engine::RectTransform* rect = TweenLive(tran);
    if (!rect) return nullptr;
    auto tween = RectMove(rect, endValue, duration, easeType, delay);
    TweenOnComplete(*tween, std::move(callback));
    return tween;
}

GameUtility::TweenHandle GameUtility::RectDoYoyo(engine::Ref<engine::RectTransform> tran,
                                                 engine::Vector2 endValue, float duration,
                                                 std::int32_t easeType, float delay, std::int32_t loop) {
    RW_PATCH_STATIC(GameUtility, RectDoYoyo, tran, endValue, duration, easeType, delay, loop);
    engine::RectTransform* rect = TweenLive(tran);
    if (!rect) return nullptr;
    auto tween = RectMove(rect, endValue, duration, easeType, delay);
    // Runs back and forth without end, so the handle or ClearTween has to stop it. The delay is
    // waited once, before the first pass.
    tween->SetLoops(-1, engine::LoopType::Yoyo);
    return tween;
}

void GameUtility::RectDoMoveWithUpdate(engine::Ref<engine::RectTransform> tran, engine::Vector2 endValue,
                                       float duration, std::int32_t easeType, float delay,
                                       std::function<void()> callback, std::function<void()> updateCb) {
    RW_PATCH_STATIC(GameUtility, RectDoMoveWithUpdate, tran, endValue, duration, easeType, delay, callback,
                    updateCb);
    engine::RectTransform* rect = TweenLive(tran);
    if (!rect) return;
    auto tween = RectMove(rect, endValue, duration, easeType, delay);
    // The update handler runs while the tween plays and the completion handler at its end; either
    // may be empty, and is then not registered.
    if (updateCb) tween->OnUpdate(engine::Unowned(std::move(updateCb)));
    TweenOnComplete(*tween, std::move(callback));
}

void GameUtility::FixedPositionInCanvas(engine::Ref<engine::RectTransform> source,
                                        engine::Ref<engine::RectTransform> canvas) {
    RW_PATCH_STATIC(GameUtility, FixedPositionInCanvas, source, canvas);
    engine::RectTransform* rect = TweenLive(source);
    engine::RectTransform* area = TweenLive(canvas);
    // Both rects are passed on by reference, so both have to be live; otherwise nothing is done.
    // No tween is started by this method itself.
    if (!rect || !area) return;
    GameUtilityUILinks::UIExtendEngine()->FixedPositionInCanvas(*rect, *area);
}
