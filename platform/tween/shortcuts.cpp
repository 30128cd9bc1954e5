/*
 * Builds the tweens that move, turn, scale, shake and retype things. A factory supplies a getter,
 * a setter and either an end value with a blend function (Tweener) or a function of start and
 * progress (PathTweener), then adds the tween to TweenManager::Current() and returns it shared,
 * already registered. Those working on a transform go through Register, which also sets the
 * target, and hold the object by a Ref they test on every call. Shakes and punches first compute a
 * list of key offsets, which FollowKeys plays back. BlendText and CatmullRomAt expose the text and
 * curve arithmetic without a tween.
 */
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

// Unclamped, so that eases which leave the range 0 to 1, such as the Back and Elastic ones, can
// swing past either end.
Vector3 LerpVector(const Vector3& a, const Vector3& b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}

template <class T>
std::shared_ptr<T> Register(std::shared_ptr<T> tween, Object* target) {
    // The target is set before the manager gets the tween, so the manager never holds one of these
    // without its target.
    tween->SetTarget(target);
    TweenManager::Current().Add(tween);
    return tween;
}

// The property is chosen by a pair of member function pointers, so position, local position and
// scale share this code. Both pointers must name the same property, or the tween would start from
// one value and write another.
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
            // Without the object there is nothing to read, and a neutral rotation stands in for
            // it.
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
    // With 5 keys, progress 0.5 gives 2.5: the offset lies halfway from keys[1] to keys[2]. The
    // first stretch runs from zero to keys[0], so the motion leaves the start smoothly.
    const float scaled = Mathf::Clamp01(progress) * static_cast<float>(keys.size());
    // Progress 1 scales to the key count itself, one past the last key; the cap keeps the last
    // stretch, whose blend is then 1.
    const int index = std::min(static_cast<int>(scaled), static_cast<int>(keys.size()) - 1);
    const Vector3 from = index == 0 ? Vector3::Zero() : keys[static_cast<std::size_t>(index - 1)];
    const Vector3 to = keys[static_cast<std::size_t>(index)];
    return Vector3::Lerp(from, to, scaled - static_cast<float>(index));
}

// Vibrato is keys per second: 10 over 0.5 seconds gives 5. At least two remain, one swing and the
// closing zero, which also keeps PunchKeys from dividing by n - 1 = 0.
int KeyCount(float duration, int vibrato) {
    return std::max(2, static_cast<int>(std::lround(static_cast<double>(vibrato) * duration)));
}

// The limit's sign is ignored: 5 against a limit of -3 becomes 3. Without the absolute values a
// negative strength would turn the range upside down.
Vector3 ClampEach(Vector3 v, Vector3 limit) {
    const auto clamp = [](float x, float m) { return Mathf::Clamp(x, -std::fabs(m), std::fabs(m)); };
    return {clamp(v.x, limit.x), clamp(v.y, limit.y), clamp(v.z, limit.z)};
}

Vector3 Snap(Vector3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}

// Makes n - 1 random swings and a closing zero that brings the object home.
std::vector<Vector3> ShakeKeys(float duration, Vector3 strength, int vibrato, float randomness,
                               bool fadeOut) {
    const int n = KeyCount(duration, vibrato);
    std::vector<Vector3> keys;
    keys.reserve(static_cast<std::size_t>(n));
    Vector3 direction = TweenRandom::OnUnitSphere();
    for (int i = 0; i < n - 1; ++i) {
        // With 10 keys the swings shrink from 1.0 through 0.9 down to 0.2, and the closing key
        // takes the rest.
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
        // Each key swings back across the start, turned by up to `randomness` degrees.
        const Vector3 axis = TweenRandom::OnUnitSphere();
        // Zero randomness leaves a straight back-and-forth along the first direction.
        const float turn = TweenRandom::Range(-randomness, randomness);
        direction = Quaternion::AngleAxis(turn, axis) * (direction * -1.0f);
        const Vector3 scaled{direction.x * strength.x, direction.y * strength.y, direction.z * strength.z};
        // Strength scales each axis separately, so a zero component keeps that axis still.
        keys.push_back(ClampEach(scaled * fade, strength));
    }
    keys.push_back(Vector3::Zero());
    return keys;
}

// Swings alternate between the punch and its opposite while fading. With n = 5, a punch of 10 and
// elasticity 0.5 the keys are 10, -3.75, 5, -1.25 and 0. Elasticity is held to 0..1: at 0 the odd
// keys are zero and the object never crosses to the far side.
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
        // Ends on the untouched start, so neither rounding error nor snapping leaves the object
        // displaced.
        if (progress >= 1.0f) return start;
        // Snapping rounds the resulting position, not the offset: a start of 0.3 with an offset of
        // 1.4 gives 2.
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

// The local rotation turned by each key (Euler degrees) in turn, back to the start at the end.
std::shared_ptr<PathTweener<Quaternion>> RotationKeysTween(Transform* t, std::vector<Vector3> keys,
                                                           float duration) {
    Ref<Transform> ref(t);
    auto path = [keys = std::move(keys)](const Quaternion& start, float progress) {
        if (progress >= 1.0f) return start;
        // The key multiplies on the right, so it turns about the object's own axes as they stood
        // at the start.
        return start * Quaternion::Euler(FollowKeys(keys, progress));
    };
    auto tween = std::make_shared<PathTweener<Quaternion>>(
        [ref] { return ref ? ref->LocalRotation() : Quaternion::Identity(); },
        [ref](const Quaternion& q) {
            if (ref) ref->SetLocalRotation(q);
        },
        std::move(path), duration);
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
    // Zero or negative counts still make one jump; with no jumps the arc would vanish.
    const int jumps = std::max(1, numJumps);
    auto path = [end, jumpPower, jumps](const Vector3& start, float progress) {
        // Returns the end itself, free of the rounding left by the blend and the arc.
        if (progress >= 1.0f) return end;
        Vector3 v = Vector3::LerpUnclamped(start, end, progress);
        // The whole part of hop counts finished jumps and the fraction f is the place within the
        // current one. 4 * f * (1 - f) is 0 at both ends and 1 in the middle: with 2 jumps,
        // progress 0.25 gives hop 0.5 and adds the full jumpPower. The arc sits on top of the
        // straight line, so an end at another height still works.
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
    // The angles become a single orientation first, so whole turns are lost: 370 and 10 degrees
    // name the same end. The DOLocalRotate overload with a RotateMode can play them.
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
                                               // Written out without clamping, so overshooting
                                               // eases pass the end here too.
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
            // The position is read afresh on each write and just y replaced, so something else may
            // move x meanwhile.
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
    // The keys are computed when the tween is made, not when it starts.
    return OffsetTween(transform, PunchKeys(punch, duration, vibrato, elasticity), duration, snapping);
}

std::shared_ptr<PathTweener<Quaternion>> DOPunchRotation(Transform* transform, Vector3 punch, float duration,
                                                         int vibrato, float elasticity) {
    // Here the punch is in Euler degrees rather than units of distance.
    return RotationKeysTween(transform, PunchKeys(punch, duration, vibrato, elasticity), duration);
}

}  // namespace engine

// ---- value tweens, one axis, paths, jumps and rotations by mode

namespace engine {
namespace {

// The byte offsets of the code points of a UTF-8 text (a stray byte counts as one character).
std::vector<std::size_t> CodePointStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    // The top two bits of a UTF-8 continuation byte are 10, and such bytes start no character: a
    // two-byte letter adds one offset.
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    return starts;
}

// 0 is x, 1 is y and any other number is z; SetAxis follows the same rule, so reading and writing
// agree.
float AxisOf(const Vector3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

void SetAxis(Vector3& v, int axis, float value) {
    (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value;
}

std::shared_ptr<Tweener<float>> AxisTween(Transform* t, bool local, int axis, float end, float duration) {
    Ref<Transform> ref(t);
    auto tween = std::make_shared<Tweener<float>>(
        [ref, local, axis] {
            if (!ref) return 0.0f;
            return AxisOf(local ? ref->LocalPosition() : ref->Position(), axis);
        },
        [ref, local, axis](const float& value) {
            if (!ref) return;
            // Reads the whole position again before changing one component, which lets tweens on
            // different axes of one transform run together without undoing each other.
            Vector3 p = local ? ref->LocalPosition() : ref->Position();
            SetAxis(p, axis, value);
            if (local)
                ref->SetLocalPosition(p);
            else
                ref->SetPosition(p);
        },
        end, duration, [](const float& a, const float& b, float k) { return a + (b - a) * k; });
    return Register(std::move(tween), t);
}

// The stretch of the curve between p1 and p2: t = 0 gives p1 and t = 1 gives p2, while p0 and p3
// shape the direction there. Neighbouring segments therefore meet at the given points.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// Samples of the curve: `resolution` a segment, plus the last point.
std::vector<Vector3> SampleCurve(const std::vector<Vector3>& points, int resolution) {
    std::vector<Vector3> samples;
    const std::size_t n = points.size();
    if (n == 0) return samples;
    // A single point has no segment to sample.
    if (n == 1) return {points[0]};
    // At least one step a segment, which also avoids dividing by zero below.
    const int steps = std::max(1, resolution);
    // The ends are their own outer control points.
    const auto at = [&](std::ptrdiff_t i) {
        return points[static_cast<std::size_t>(
            std::clamp<std::ptrdiff_t>(i, 0, static_cast<std::ptrdiff_t>(n) - 1))];
    };
    for (std::size_t s = 0; s + 1 < n; ++s) {
        // Signed, because the first segment asks for the point at -1, which the clamp turns into
        // the first point.
        const auto i = static_cast<std::ptrdiff_t>(s);
        for (int k = 0; k < steps; ++k)
            samples.push_back(CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2),
                                         static_cast<float>(k) / static_cast<float>(steps)));
    }
    // Segments stop short of their own end, as the next one begins there, so the final point has
    // to be added. Three points at resolution 10 give 2 * 10 + 1 = 21 samples.
    samples.push_back(points.back());
    return samples;
}

// Finds the place at a share of the length, not of the sample count, so widely spaced points do
// not speed the motion up.
Vector3 AlongSamples(const std::vector<Vector3>& samples, float t) {
    if (samples.empty()) return Vector3::Zero();
    if (samples.size() == 1 || t <= 0.0f) return samples.front();
    if (t >= 1.0f) return samples.back();
    // The distance travelled up to each sample; it never decreases, as the binary search needs.
    std::vector<float> lengths(samples.size(), 0.0f);
    for (std::size_t i = 1; i < samples.size(); ++i)
        lengths[i] = lengths[i - 1] + Vector3::Distance(samples[i - 1], samples[i]);
    const float total = lengths.back();
    // All samples coincide, so there is no length to divide.
    if (total <= 0.0f) return samples.back();
    const float wanted = t * total;
    // Starts at the second entry so that i - 1 exists. With lengths 0, 1 and 4, t = 0.5 wants 2: i
    // is 2 and k is (2 - 1) / 3, a third of the way along the last span.
    const auto it = std::lower_bound(lengths.begin() + 1, lengths.end(), wanted);
    const std::size_t i = static_cast<std::size_t>(it - lengths.begin());
    const float span = lengths[i] - lengths[i - 1];
    const float k = span > 0.0f ? (wanted - lengths[i - 1]) / span : 0.0f;
    return Vector3::LerpUnclamped(samples[i - 1], samples[i], k);
}

// The arc of DOJump with a choice of local or world space; `end` and the height are read in that
// same space.
std::shared_ptr<PathTweener<Vector3>> JumpTween(Transform* transform, bool local, Vector3 end,
                                                float jumpPower, int numJumps, float duration) {
    Ref<Transform> ref(transform);
    const int jumps = std::max(1, numJumps);
    auto path = [end, jumpPower, jumps](const Vector3& start, float progress) {
        if (progress >= 1.0f) return end;
        Vector3 v = Vector3::LerpUnclamped(start, end, progress);
        // With 3 jumps, progress 0.5 gives hop 1.5, the top of the second jump.
        const float hop = progress * static_cast<float>(jumps);
        const float f = hop - std::floor(hop);
        v.y += jumpPower * 4.0f * f * (1.0f - f);
        return v;
    };
    auto tween = std::make_shared<PathTweener<Vector3>>(
        [ref, local] { return ref ? (local ? ref->LocalPosition() : ref->Position()) : Vector3::Zero(); },
        [ref, local](const Vector3& p) {
            if (!ref) return;
            if (local)
                ref->SetLocalPosition(p);
            else
                ref->SetPosition(p);
        },
        std::move(path), duration);
    return Register(std::move(tween), transform);
}

}  // namespace

std::shared_ptr<Tweener<Vector2>> TweenTo(std::function<Vector2()> getter,
                                          std::function<void(const Vector2&)> setter, Vector2 end,
                                          float duration) {
    auto tween = std::make_shared<Tweener<Vector2>>(
        std::move(getter), std::move(setter), end, duration, [](const Vector2& a, const Vector2& b, float t) {
            return Vector2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        });
    // No target is set here or in the other getter and setter forms, so nothing ties the tween to
    // an object's life: what the two functions capture must stay valid while it runs.
    TweenManager::Current().Add(tween);
    return tween;
}

std::shared_ptr<Tweener<Vector3>> TweenTo(std::function<Vector3()> getter,
                                          std::function<void(const Vector3&)> setter, Vector3 end,
                                          float duration) {
    auto tween =
        std::make_shared<Tweener<Vector3>>(std::move(getter), std::move(setter), end, duration, LerpVector);
    TweenManager::Current().Add(tween);
    return tween;
}

// Overwrites the start text with the end text from the left, counted in characters so that a
// multi-byte one is not cut. "abcd" towards "xyz" at 0.5 has floor(1.5) = 1 character written and
// gives "xbcd".
std::string BlendText(const std::string& start, const std::string& end, float progress) {
    const std::vector<std::size_t> endStarts = CodePointStarts(end);
    const std::vector<std::size_t> startStarts = CodePointStarts(start);
    const std::size_t n = endStarts.size();
    // Needed for more than speed: leftover characters of a longer start text disappear only here.
    if (progress >= 1.0f) return end;
    if (progress <= 0.0f) return start;
    const auto written =
        static_cast<std::size_t>(std::floor(static_cast<double>(progress) * static_cast<double>(n)));
    std::string text = end.substr(0, written < n ? endStarts[written] : end.size());
    // Keeps the part of the start text not yet overwritten; once it is used up, the text just
    // grows.
    if (written < startStarts.size()) text += start.substr(startStarts[written]);
    return text;
}

std::shared_ptr<PathTweener<std::string>> TweenText(std::function<std::string()> getter,
                                                    std::function<void(const std::string&)> setter,
                                                    std::string end, float duration) {
    auto tween = std::make_shared<PathTweener<std::string>>(
        std::move(getter), std::move(setter),
        [end = std::move(end)](const std::string& start, float progress) {
            return BlendText(start, end, progress);
        },
        duration);
    TweenManager::Current().Add(tween);
    return tween;
}

std::shared_ptr<Tweener<float>> DOMoveAxis(Transform* transform, int axis, float end, float duration) {
    return AxisTween(transform, false, axis, end, duration);
}

std::shared_ptr<Tweener<float>> DOLocalMoveAxis(Transform* transform, int axis, float end, float duration) {
    return AxisTween(transform, true, axis, end, duration);
}

// Samples the whole curve anew on each call, unlike DOLocalPath, which keeps its samples. Values
// of t outside 0..1 give the first or last point.
Vector3 CatmullRomAt(const std::vector<Vector3>& points, int resolution, float t) {
    return AlongSamples(SampleCurve(points, resolution), t);
}

std::shared_ptr<PathTweener<Vector3>> DOLocalPath(Transform* transform, std::vector<Vector3> points,
                                                  float duration, int resolution) {
    Ref<Transform> ref(transform);
    // The curve is sampled once, from the position at the start.
    auto samples = std::make_shared<std::vector<Vector3>>();
    auto path = [points = std::move(points), resolution, samples](const Vector3& start, float progress) {
        // The path function can't know the start until it is first called. The samples sit behind
        // a shared pointer so that copies of the function use one set, and later calls ignore
        // `start`.
        if (samples->empty()) {
            // The start becomes the first point, so `points` need not contain it; with no points
            // the object stays where it is.
            std::vector<Vector3> all{start};
            all.insert(all.end(), points.begin(), points.end());
            *samples = SampleCurve(all, resolution);
        }
        return AlongSamples(*samples, progress);
    };
    auto tween =
        std::make_shared<PathTweener<Vector3>>([ref] { return ref ? ref->LocalPosition() : Vector3::Zero(); },
                                               [ref](const Vector3& p) {
                                                   if (ref) ref->SetLocalPosition(p);
                                               },
                                               std::move(path), duration);
    // AlongSamples already spaces progress evenly by length, so a linear ease means constant speed
    // along the curve.
    tween->SetEase(Ease::Linear);
    return Register(std::move(tween), transform);
}

std::shared_ptr<PathTweener<Vector3>> DOLocalJump(Transform* transform, Vector3 end, float jumpPower,
                                                  int numJumps, float duration) {
    return JumpTween(transform, true, end, jumpPower, numJumps, duration);
}

std::shared_ptr<PathTweener<Quaternion>> DOLocalRotate(Transform* transform, Vector3 endEuler, float duration,
                                                       RotateMode mode) {
    Ref<Transform> ref(transform);
    std::function<Quaternion(const Quaternion&, float)> path;
    // Fast turns each Euler angle the short way to endEuler: from 350 to 10 degrees is +20, not
    // -340.
    if (mode == RotateMode::Fast) {
        path = [endEuler](const Quaternion& start, float progress) {
            const Vector3 from = start.EulerAngles();
            const Vector3 delta{Mathf::DeltaAngle(from.x, endEuler.x), Mathf::DeltaAngle(from.y, endEuler.y),
                                Mathf::DeltaAngle(from.z, endEuler.z)};
            // Tests for exactly 1, so an ease that overshoots still passes beyond the end instead
            // of being cut off.
            if (progress == 1.0f) return Quaternion::Euler(endEuler);
            return Quaternion::Euler(from + delta * progress);
        };
    } else {
        path = [endEuler](const Quaternion& start, float progress) {
            // For the other modes endEuler is an amount to turn by, relative to the start. The
            // angles are scaled before they become a rotation, so 720 degrees plays as two full
            // turns.
            return start * Quaternion::Euler(endEuler * progress);
        };
    }
    auto tween = std::make_shared<PathTweener<Quaternion>>(
        [ref] { return ref ? ref->LocalRotation() : Quaternion::Identity(); },
        [ref](const Quaternion& q) {
            if (ref) ref->SetLocalRotation(q);
        },
        std::move(path), duration);
    return Register(std::move(tween), transform);
}

std::shared_ptr<PathTweener<Quaternion>> DOShakeRotation(Transform* transform, float duration,
                                                         Vector3 strength, int vibrato, float randomness,
                                                         bool fadeOut) {
    // Strength is in degrees per axis here.
    return RotationKeysTween(transform, ShakeKeys(duration, strength, vibrato, randomness, fadeOut),
                             duration);
}

}  // namespace engine

namespace engine {

// Adds its movement to whatever else moves the transform, instead of writing an absolute position,
// so several can run at once and their offsets sum up.
std::shared_ptr<PathTweener<Vector3>> DOBlendableLocalMoveBy(Transform* transform, Vector3 by, float duration,
                                                             Object* target) {
    Ref<Transform> ref(transform);
    // The share of `by` applied so far.
    auto applied = std::make_shared<Vector3>(Vector3::Zero());
    auto tween = std::make_shared<PathTweener<Vector3>>(
        [] { return Vector3::Zero(); },
        [ref, applied](const Vector3& offset) {
            if (!ref) return;
            // Applies just the change since the last write: with `by` 10 on x, progress 0.3 and
            // then 0.5 adds 3 and then 2. The new share must be stored afterwards, or the next
            // write would add it again.
            ref->SetLocalPosition(ref->LocalPosition() + (offset - *applied));
            *applied = offset;
        },
        [by](const Vector3&, float progress) { return by * progress; }, duration);
    // Without a target of its own the tween belongs to the transform; the writes go to the
    // transform either way.
    return Register(std::move(tween), target ? target : transform);
}

}  // namespace engine
