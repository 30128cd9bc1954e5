#pragma once
// Tweens of transforms and rect transforms, with the transform as their target: each reads its
// start value when it starts (after its delay) and dies with its object.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/tween/tween.h"

namespace engine {

class RectTransform;

// How a rotation tween reaches its end: the shortest way to the end rotation (angles taken modulo
// 360), or by adding the given Euler angles about the object's own axes (more than a full turn
// possible; incremental loops keep turning).
enum class RotateMode { Fast, LocalAxisAdd };

// Plain values through a getter and a setter (no target): 2D, 3D and colour blends.
std::shared_ptr<Tweener<Vector2>> TweenTo(std::function<Vector2()> getter,
                                          std::function<void(const Vector2&)> setter, Vector2 end,
                                          float duration);
std::shared_ptr<Tweener<Vector3>> TweenTo(std::function<Vector3()> getter,
                                          std::function<void(const Vector3&)> setter, Vector3 end,
                                          float duration);
// The end text written over the start text one character (code point) at a time: after k of the
// end's n characters the text is end[0..k) followed by what is left of the start past k.
std::shared_ptr<PathTweener<std::string>> TweenText(std::function<std::string()> getter,
                                                    std::function<void(const std::string&)> setter,
                                                    std::string end, float duration);
// The text shown at `progress` (0..1) of a text tween from `start` to `end`.
std::string BlendText(const std::string& start, const std::string& end, float progress);

std::shared_ptr<Tweener<Vector3>> DOMove(Transform* transform, Vector3 end, float duration);
std::shared_ptr<Tweener<Vector3>> DOLocalMove(Transform* transform, Vector3 end, float duration);
// To `end` in `numJumps` hops of height `jumpPower` above the straight path.
// Moves the local position by `by`, adding each step's share to wherever the position stands,
// so that several such moves of one object add up. The target is `target` (the transform when
// null): killing the target's tweens stops it.
std::shared_ptr<PathTweener<Vector3>> DOBlendableLocalMoveBy(Transform* transform, Vector3 by, float duration,
                                                             Object* target = nullptr);
// One axis of the world or local position (0 x, 1 y, 2 z); the other axes stay as they are.
std::shared_ptr<Tweener<float>> DOMoveAxis(Transform* transform, int axis, float end, float duration);
std::shared_ptr<Tweener<float>> DOLocalMoveAxis(Transform* transform, int axis, float end, float duration);
inline std::shared_ptr<Tweener<float>> DOLocalMoveX(Transform* t, float end, float d) {
    return DOLocalMoveAxis(t, 0, end, d);
}
inline std::shared_ptr<Tweener<float>> DOLocalMoveY(Transform* t, float end, float d) {
    return DOLocalMoveAxis(t, 1, end, d);
}
// The local position along a Catmull-Rom curve through the start and the points (uniform,
// `resolution` samples a segment, walked at constant speed over the sampled length).
std::shared_ptr<PathTweener<Vector3>> DOLocalPath(Transform* transform, std::vector<Vector3> points,
                                                  float duration, int resolution = 10);
// The point of a uniform Catmull-Rom curve through `points` at `t` (0..1) of its sampled length.
Vector3 CatmullRomAt(const std::vector<Vector3>& points, int resolution, float t);
// The jump of DOJump on the local position.
std::shared_ptr<PathTweener<Vector3>> DOLocalJump(Transform* transform, Vector3 end, float jumpPower,
                                                  int numJumps, float duration);
std::shared_ptr<PathTweener<Vector3>> DOJump(Transform* transform, Vector3 end, float jumpPower, int numJumps,
                                             float duration);
// Slerp from the rotation at the start to `end`.
std::shared_ptr<Tweener<Quaternion>> DORotateQuaternion(Transform* transform, Quaternion end, float duration);
std::shared_ptr<Tweener<Quaternion>> DORotate(Transform* transform, Vector3 endEuler, float duration);
std::shared_ptr<Tweener<Quaternion>> DOLocalRotate(Transform* transform, Vector3 endEuler, float duration);
// Local rotation by mode: Fast blends the Euler angles the shortest way per axis (modulo 360) and
// ends on exactly endEuler; LocalAxisAdd turns by endEuler on top of the start rotation.
std::shared_ptr<PathTweener<Quaternion>> DOLocalRotate(Transform* transform, Vector3 endEuler, float duration,
                                                       RotateMode mode);
std::shared_ptr<Tweener<Vector3>> DOScale(Transform* transform, Vector3 end, float duration);
std::shared_ptr<Tweener<Vector3>> DOScale(Transform* transform, float end, float duration);
std::shared_ptr<Tweener<Vector2>> DOAnchorPos(RectTransform* rect, Vector2 end, float duration);
std::shared_ptr<Tweener<float>> DOAnchorPosY(RectTransform* rect, float endY, float duration);

// Random offsets around the local position at the start, `vibrato` a second, each within
// `strength` on its axis, turning by up to `randomness` degrees from the last; with fadeOut the
// offsets shrink to nothing. Ends on the start position. Draws from engine::TweenRandom.
std::shared_ptr<PathTweener<Vector3>> DOShakePosition(Transform* transform, float duration, Vector3 strength,
                                                      int vibrato = 10, float randomness = 90.0f,
                                                      bool snapping = false, bool fadeOut = true);
// Out to `punch` and back, swinging `vibrato` times a second with `elasticity` (0..1) of each
// swing going past the start; ends on the start. Local position, or local rotation (the punch in
// Euler degrees, applied on top of the start rotation).
std::shared_ptr<PathTweener<Vector3>> DOPunchPosition(Transform* transform, Vector3 punch, float duration,
                                                      int vibrato = 10, float elasticity = 1.0f,
                                                      bool snapping = false);
// The shake of DOShakePosition on the local rotation (strength in Euler degrees per axis, on top
// of the start rotation); ends on the start rotation.
std::shared_ptr<PathTweener<Quaternion>> DOShakeRotation(Transform* transform, float duration,
                                                         Vector3 strength, int vibrato = 10,
                                                         float randomness = 90.0f, bool fadeOut = true);
std::shared_ptr<PathTweener<Quaternion>> DOPunchRotation(Transform* transform, Vector3 punch, float duration,
                                                         int vibrato = 10, float elasticity = 1.0f);

}  // namespace engine
