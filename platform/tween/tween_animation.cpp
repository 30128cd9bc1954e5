/*
 * Moves one property of the component's own object from the value it had when first read to the
 * end value set in the fields. Build makes a 0-to-1 progress tween whose setter blends two
 * Vector4s and hands the result to Write, so one tween type serves positions, angles, alpha and
 * colours. The tween is not added to TweenManager: Update sums the time and calls Goto, and
 * DOTween::Kill, KillAll and Clear do not reach it.
 */
#include "platform/tween/tween_animation.h"

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

Vector4 TweenAnimationOf(Vector3 v) {
    return Vector4{v.x, v.y, v.z, 0.0f};
}

Vector3 TweenAnimationXyz(Vector4 v) {
    return Vector3{v.x, v.y, v.z};
}

}  // namespace

// Copies the settings alone; tween, start value and play state begin empty. A shared m_tween would
// go on writing to the object it was built for, and a copied m_from would be the other object's
// start.
DOTweenAnimation::DOTweenAnimation(const DOTweenAnimation& other)
    : MonoBehaviour(other),
      animationType(other.animationType),
      endValueV3(other.endValueV3),
      endValueFloat(other.endValueFloat),
      endValueColor(other.endValueColor),
      duration(other.duration),
      delay(other.delay),
      easeType(other.easeType),
      loops(other.loops),
      loopType(other.loopType),
      isIndependentUpdate(other.isIndependentUpdate),
      autoPlay(other.autoPlay) {}

// Must hold before Read runs, which uses the component it looks up without a null check. The
// default covers the transform kinds, which need no extra component.
bool DOTweenAnimation::HasProperty() const {
    GameObject* go = GetGameObject();
    switch (animationType) {
        case AnimationType::UIPosition:
            return go->GetComponent<RectTransform>() != nullptr;
        case AnimationType::Fade:
            return go->GetComponent<CanvasGroup>() || go->GetComponent<Graphic>();
        case AnimationType::Color:
            return go->GetComponent<Graphic>() != nullptr;
        default:
            return true;
    }
}

Vector4 DOTweenAnimation::Read() const {
    GameObject* go = GetGameObject();
    Transform* t = go->GetTransform();
    switch (animationType) {
        case AnimationType::Move:
            return TweenAnimationOf(t->Position());
        case AnimationType::LocalMove:
            return TweenAnimationOf(t->LocalPosition());
        case AnimationType::LocalRotate:
            return TweenAnimationOf(t->LocalEulerAngles());
        case AnimationType::Scale:
            return TweenAnimationOf(t->LocalScale());
        case AnimationType::UIPosition: {
            const Vector2 p = go->GetComponent<RectTransform>()->AnchoredPosition();
            return Vector4{p.x, p.y, 0.0f, 0.0f};
        }
        case AnimationType::Fade:
            // The canvas group wins over the graphic here as in Write; a different order would
            // read one alpha and write the other.
            if (const CanvasGroup* group = go->GetComponent<CanvasGroup>())
                return Vector4{group->Alpha(), 0.0f, 0.0f, 0.0f};
            return Vector4{go->GetComponent<Graphic>()->GetColor().a, 0.0f, 0.0f, 0.0f};
        case AnimationType::Color: {
            const engine::Color c = go->GetComponent<Graphic>()->GetColor();
            return Vector4{c.r, c.g, c.b, c.a};
        }
    }
    return Vector4{};
}

void DOTweenAnimation::Write(Vector4 value) {
    GameObject* go = GetGameObject();
    Transform* t = go->GetTransform();
    switch (animationType) {
        case AnimationType::Move:
            t->SetPosition(TweenAnimationXyz(value));
            break;
        case AnimationType::LocalMove:
            t->SetLocalPosition(TweenAnimationXyz(value));
            break;
        case AnimationType::LocalRotate:
            t->SetLocalEulerAngles(TweenAnimationXyz(value));
            break;
        case AnimationType::Scale:
            t->SetLocalScale(TweenAnimationXyz(value));
            break;
        case AnimationType::UIPosition:
            if (RectTransform* rect = go->GetComponent<RectTransform>())
                rect->SetAnchoredPosition(Vector2{value.x, value.y});
            break;
        case AnimationType::Fade:
            if (CanvasGroup* group = go->GetComponent<CanvasGroup>()) {
                group->SetAlpha(value.x);
            } else if (Graphic* graphic = go->GetComponent<Graphic>()) {
                engine::Color c = graphic->GetColor();
                c.a = value.x;
                graphic->SetColor(c);
            }
            break;
        case AnimationType::Color:
            if (Graphic* graphic = go->GetComponent<Graphic>())
                graphic->SetColor(engine::Color{value.x, value.y, value.z, value.w});
            break;
    }
}

// Packs the end value the way Read packs the start: alpha in x for Fade, r, g, b, a in x to w for
// Color. UIPosition takes the default branch, and Write drops its z.
Vector4 DOTweenAnimation::EndValue() const {
    switch (animationType) {
        case AnimationType::Fade:
            return Vector4{endValueFloat, 0.0f, 0.0f, 0.0f};
        case AnimationType::Color:
            return Vector4{endValueColor.r, endValueColor.g, endValueColor.b, endValueColor.a};
        default:
            return TweenAnimationOf(endValueV3);
    }
}

bool DOTweenAnimation::Build() {
    if (!HasProperty()) {
        if (!m_warned)
            Debug::LogError("DOTweenAnimation on \"" + GetGameObject()->Name() + "\": nothing to animate");
        m_warned = true;
        return false;
    }
    // Read only once: a rebuild in the middle of a run would otherwise take the half-moved value
    // as its start.
    if (!m_fromRead) {
        m_from = Read();
        m_fromRead = true;
    }
    const Vector4 from = m_from;
    const Vector4 to = EndValue();
    Ref<DOTweenAnimation> self(this);
    // The tween runs a progress from 0 to 1; the eased progress blends the two values unclamped
    // (elastic and back eases overshoot).
    auto tween = std::make_shared<Tweener<float>>(
        [] { return 0.0f; },
        [self, from, to](const float& p) {
            // With from.x 10 and to.x 14, p 0.5 gives 12 and an overshooting 1.1 gives 14.4. An
            // incremental second loop runs p from 1 to 2 and so moves on from 14 to 18. Both
            // values are captured copies, so a changed end value field counts from the next Build.
            if (DOTweenAnimation* anim = self.Get())
                anim->Write(Vector4{from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p,
                                    from.z + (to.z - from.z) * p, from.w + (to.w - from.w) * p});
        },
        1.0f, duration, [](const float& a, const float& b, float t) { return a + (b - a) * t; });
    tween->SetEase(easeType)
        .SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetUpdate(isIndependentUpdate)
        .SetTarget(this);
    m_tween = std::move(tween);
    // The sum belongs to one tween: with the old one kept, Goto would jump the fresh tween into
    // its middle or end.
    m_elapsed = 0.0f;
    return true;
}

void DOTweenAnimation::DOPlay() {
    if (!m_tween && !Build()) return;
    if (m_tween->IsComplete()) return;
    m_playing = true;
}

void DOTweenAnimation::DORestart() {
    if (!Build()) return;
    // Shown at once, since a tween with a delay shows nothing of its own until the delay has
    // passed.
    Write(m_from);
    m_playing = true;
}

void DOTweenAnimation::DORewind() {
    m_playing = false;
    // Without a first read this component has moved nothing, so there is no start value to go back
    // to.
    if (!m_fromRead) return;
    if (!Build()) return;
    Write(m_from);
}

void DOTweenAnimation::DOPause() {
    m_playing = false;
}

void DOTweenAnimation::Start() {
    if (autoPlay) DOPlay();
}

void DOTweenAnimation::Update() {
    if (!m_playing || !m_tween) return;
    // Goto takes the whole time so far, delay included, so the sum grows only while playing and a
    // pause keeps the place. With delay 0.5, duration 1 and one loop, the tween completes in the
    // first step that brings the sum to 1.5.
    m_elapsed += isIndependentUpdate ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (m_tween->Goto(m_elapsed) || !m_tween->IsActive()) m_playing = false;
}

}  // namespace engine
