#include "platform/tween/shortcuts.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/base/random.h"
#include "platform/math/mathf.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

Vector3 LerpVector(const Vector3& a, const Vector3& b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}

template <class T>
std::shared_ptr<T> Register(std::shared_ptr<T> tween, Object* target) {
    tween->SetTarget(target);
    TweenManager::Current().Add(tween);
    return tween;
}

std::shared_ptr<Tweener<Vector3>> VectorTween(Transform* t, Vector3 (Transform::*get)() const,
                                              void (Transform::*set)(Vector3), Vector3 end, float duration) {
    Ref<Transform> ref(t);
    auto tween =
        std::make_shared<Tweener<Vector3>>([ref, get] { return ref ? (ref.Get()->*get)() : Vector3::Zero(); },
                                           [ref, set](const Vector3& v) {
                                               if (ref) (ref.Get()->*set)(v);
                                           },
                                           end, duration, LerpVector);
    return Register(std::move(tween), t);
}

std::shared_ptr<Tweener<Quaternion>> RotationTween(Transform* t, bool local, Quaternion end, float duration) {
    Ref<Transform> ref(t);
    auto tween = std::make_shared<Tweener<Quaternion>>(
        [ref, local] {
            if (!ref) return Quaternion::Identity();
            return local ? ref->LocalRotation() : ref->Rotation();
        },
        [ref, local](const Quaternion& q) {
            if (!ref) return;
            if (local)
                ref->SetLocalRotation(q);
            else
                ref->SetRotation(q);
        },
        end, duration,
        [](const Quaternion& a, const Quaternion& b, float k) {
            return Quaternion::SlerpUnclamped(a, b, k);
        });
    return Register(std::move(tween), t);
}

// Offsets at evenly spaced key times, blended linearly; the last key is always zero.
Vector3 FollowKeys(const std::vector<Vector3>& keys, float progress) {
    if (keys.empty()) return Vector3::Zero();
    const float scaled = Mathf::Clamp01(progress) * static_cast<float>(keys.size());
    const int index = std::min(static_cast<int>(scaled), static_cast<int>(keys.size()) - 1);
    const Vector3 from = index == 0 ? Vector3::Zero() : keys[static_cast<std::size_t>(index - 1)];
    const Vector3 to = keys[static_cast<std::size_t>(index)];
    return Vector3::Lerp(from, to, scaled - static_cast<float>(index));
}

int KeyCount(float duration, int vibrato) {
    return std::max(2, static_cast<int>(std::lround(static_cast<double>(vibrato) * duration)));
}

Vector3 ClampEach(Vector3 v, Vector3 limit) {
    const auto clamp = [](float x, float m) { return Mathf::Clamp(x, -std::fabs(m), std::fabs(m)); };
    return {clamp(v.x, limit.x), clamp(v.y, limit.y), clamp(v.z, limit.z)};
}

Vector3 Snap(Vector3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}

std::vector<Vector3> ShakeKeys(float duration, Vector3 strength, int vibrato, float randomness,
                               bool fadeOut) {
    const int n = KeyCount(duration, vibrato);
    std::vector<Vector3> keys;
    keys.reserve(static_cast<std::size_t>(n));
    Vector3 direction = Random::OnUnitSphere();
    for (int i = 0; i < n - 1; ++i) {
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
        // Each key swings back across the start, turned by up to `randomness` degrees.
        const Vector3 axis = Random::OnUnitSphere();
        const float turn = Random::Range(-randomness, randomness);
        direction = Quaternion::AngleAxis(turn, axis) * (direction * -1.0f);
        const Vector3 scaled{direction.x * strength.x, direction.y * strength.y, direction.z * strength.z};
        keys.push_back(ClampEach(scaled * fade, strength));
    }
    keys.push_back(Vector3::Zero());
    return keys;
}

std::vector<Vector3> PunchKeys(Vector3 punch, float duration, int vibrato, float elasticity) {
    const int n = KeyCount(duration, vibrato);
    const float back = Mathf::Clamp01(elasticity);
    std::vector<Vector3> keys;
    keys.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n - 1; ++i) {
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(n - 1);
        keys.push_back(i % 2 == 0 ? punch * fade : punch * (-back * fade));
    }
    keys.push_back(Vector3::Zero());
    return keys;
}

std::shared_ptr<PathTweener<Vector3>> OffsetTween(Transform* t, std::vector<Vector3> keys, float duration,
                                                  bool snapping) {
    Ref<Transform> ref(t);
    auto path = [keys = std::move(keys), snapping](const Vector3& start, float progress) {
        if (progress >= 1.0f) return start;
        const Vector3 v = start + FollowKeys(keys, progress);
        return snapping ? Snap(v) : v;
    };
    auto tween =
        std::make_shared<PathTweener<Vector3>>([ref] { return ref ? ref->LocalPosition() : Vector3::Zero(); },
                                               [ref](const Vector3& p) {
                                                   if (ref) ref->SetLocalPosition(p);
                                               },
                                               std::move(path), duration);
    // Shakes and punches keep their own key timing.
    tween->SetEase(Ease::Linear);
    return Register(std::move(tween), t);
}

}  // namespace

std::shared_ptr<Tweener<Vector3>> DOMove(Transform* transform, Vector3 end, float duration) {
    return VectorTween(transform, &Transform::Position, &Transform::SetPosition, end, duration);
}

std::shared_ptr<Tweener<Vector3>> DOLocalMove(Transform* transform, Vector3 end, float duration) {
    return VectorTween(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, end, duration);
}

std::shared_ptr<PathTweener<Vector3>> DOJump(Transform* transform, Vector3 end, float jumpPower, int numJumps,
                                             float duration) {
    Ref<Transform> ref(transform);
    const int jumps = std::max(1, numJumps);
    auto path = [end, jumpPower, jumps](const Vector3& start, float progress) {
        if (progress >= 1.0f) return end;
        Vector3 v = Vector3::LerpUnclamped(start, end, progress);
        const float hop = progress * static_cast<float>(jumps);
        const float f = hop - std::floor(hop);
        v.y += jumpPower * 4.0f * f * (1.0f - f);
        return v;
    };
    auto tween =
        std::make_shared<PathTweener<Vector3>>([ref] { return ref ? ref->Position() : Vector3::Zero(); },
                                               [ref](const Vector3& p) {
                                                   if (ref) ref->SetPosition(p);
                                               },
                                               std::move(path), duration);
    return Register(std::move(tween), transform);
}

std::shared_ptr<Tweener<Quaternion>> DORotateQuaternion(Transform* transform, Quaternion end,
                                                        float duration) {
    return RotationTween(transform, false, end, duration);
}

std::shared_ptr<Tweener<Quaternion>> DORotate(Transform* transform, Vector3 endEuler, float duration) {
    return RotationTween(transform, false, Quaternion::Euler(endEuler), duration);
}

std::shared_ptr<Tweener<Quaternion>> DOLocalRotate(Transform* transform, Vector3 endEuler, float duration) {
    return RotationTween(transform, true, Quaternion::Euler(endEuler), duration);
}

std::shared_ptr<Tweener<Vector3>> DOScale(Transform* transform, Vector3 end, float duration) {
    return VectorTween(transform, &Transform::LocalScale, &Transform::SetLocalScale, end, duration);
}

std::shared_ptr<Tweener<Vector3>> DOScale(Transform* transform, float end, float duration) {
    return DOScale(transform, Vector3{end, end, end}, duration);
}

std::shared_ptr<Tweener<Vector2>> DOAnchorPos(RectTransform* rect, Vector2 end, float duration) {
    Ref<RectTransform> ref(rect);
    auto tween =
        std::make_shared<Tweener<Vector2>>([ref] { return ref ? ref->AnchoredPosition() : Vector2{}; },
                                           [ref](const Vector2& p) {
                                               if (ref) ref->SetAnchoredPosition(p);
                                           },
                                           end, duration,
                                           [](const Vector2& a, const Vector2& b, float t) {
                                               return Vector2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                                           });
    return Register(std::move(tween), rect);
}

std::shared_ptr<Tweener<float>> DOAnchorPosY(RectTransform* rect, float endY, float duration) {
    Ref<RectTransform> ref(rect);
    auto tween = std::make_shared<Tweener<float>>(
        [ref] { return ref ? ref->AnchoredPosition().y : 0.0f; },
        [ref](const float& y) {
            if (!ref) return;
            Vector2 p = ref->AnchoredPosition();
            p.y = y;
            ref->SetAnchoredPosition(p);
        },
        endY, duration, [](const float& a, const float& b, float t) { return a + (b - a) * t; });
    return Register(std::move(tween), rect);
}

std::shared_ptr<PathTweener<Vector3>> DOShakePosition(Transform* transform, float duration, Vector3 strength,
                                                      int vibrato, float randomness, bool snapping,
                                                      bool fadeOut) {
    return OffsetTween(transform, ShakeKeys(duration, strength, vibrato, randomness, fadeOut), duration,
                       snapping);
}

std::shared_ptr<PathTweener<Vector3>> DOPunchPosition(Transform* transform, Vector3 punch, float duration,
                                                      int vibrato, float elasticity, bool snapping) {
    return OffsetTween(transform, PunchKeys(punch, duration, vibrato, elasticity), duration, snapping);
}

std::shared_ptr<PathTweener<Quaternion>> DOPunchRotation(Transform* transform, Vector3 punch, float duration,
                                                         int vibrato, float elasticity) {
    Ref<Transform> ref(transform);
    auto path = [keys = PunchKeys(punch, duration, vibrato, elasticity)](const Quaternion& start,
                                                                         float progress) {
        if (progress >= 1.0f) return start;
        return start * Quaternion::Euler(FollowKeys(keys, progress));
    };
    auto tween = std::make_shared<PathTweener<Quaternion>>(
        [ref] { return ref ? ref->LocalRotation() : Quaternion::Identity(); },
        [ref](const Quaternion& q) {
            if (ref) ref->SetLocalRotation(q);
        },
        std::move(path), duration);
    tween->SetEase(Ease::Linear);
    return Register(std::move(tween), transform);
}

}  // namespace engine
