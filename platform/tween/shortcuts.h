#pragma once
// Tweens of transforms and rect transforms, with the transform as their target: each reads its
// start value when it starts (after its delay) and dies with its object.

#include <memory>

#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/tween/tween.h"

namespace engine {

class RectTransform;

std::shared_ptr<Tweener<Vector3>> DOMove(Transform* transform, Vector3 end, float duration);
std::shared_ptr<Tweener<Vector3>> DOLocalMove(Transform* transform, Vector3 end, float duration);
// To `end` in `numJumps` hops of height `jumpPower` above the straight path.
std::shared_ptr<PathTweener<Vector3>> DOJump(Transform* transform, Vector3 end, float jumpPower, int numJumps,
                                             float duration);
// Slerp from the rotation at the start to `end`.
std::shared_ptr<Tweener<Quaternion>> DORotateQuaternion(Transform* transform, Quaternion end, float duration);
std::shared_ptr<Tweener<Quaternion>> DORotate(Transform* transform, Vector3 endEuler, float duration);
std::shared_ptr<Tweener<Quaternion>> DOLocalRotate(Transform* transform, Vector3 endEuler, float duration);
std::shared_ptr<Tweener<Vector3>> DOScale(Transform* transform, Vector3 end, float duration);
std::shared_ptr<Tweener<Vector3>> DOScale(Transform* transform, float end, float duration);
std::shared_ptr<Tweener<Vector2>> DOAnchorPos(RectTransform* rect, Vector2 end, float duration);
std::shared_ptr<Tweener<float>> DOAnchorPosY(RectTransform* rect, float endY, float duration);

// Random offsets around the local position at the start, `vibrato` a second, each within
// `strength` on its axis, turning by up to `randomness` degrees from the last; with fadeOut the
// offsets shrink to nothing. Ends on the start position. Draws from engine::Random.
std::shared_ptr<PathTweener<Vector3>> DOShakePosition(Transform* transform, float duration, Vector3 strength,
                                                      int vibrato = 10, float randomness = 90.0f,
                                                      bool snapping = false, bool fadeOut = true);
// Out to `punch` and back, swinging `vibrato` times a second with `elasticity` (0..1) of each
// swing going past the start; ends on the start. Local position, or local rotation (the punch in
// Euler degrees, applied on top of the start rotation).
std::shared_ptr<PathTweener<Vector3>> DOPunchPosition(Transform* transform, Vector3 punch, float duration,
                                                      int vibrato = 10, float elasticity = 1.0f,
                                                      bool snapping = false);
std::shared_ptr<PathTweener<Quaternion>> DOPunchRotation(Transform* transform, Vector3 punch, float duration,
                                                         int vibrato = 10, float elasticity = 1.0f);

}  // namespace engine
