#pragma once
// The animation component of templates (DOTweenAnimation): one tween of its own object set up by
// the template's fields, played at Start when autoPlay, and driven by DOPlay, DOPause, DORewind
// and DORestart. The start value is read when the tween is first made and kept: rewinding and
// restarting go back to it. The component steps its tween in its Update (in scaled time, or
// unscaled with isIndependentUpdate); a complete tween stays at its end until rewound or
// restarted. A property the object lacks (no graphic for a colour, say) is logged once and the
// component does nothing.

#include <cstdint>
#include <memory>

#include "platform/core/mono_behaviour.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace engine {

class DOTweenAnimation : public MonoBehaviour {
public:
    enum class AnimationType : std::int32_t {
        Move,         // world position to endValueV3
        LocalMove,    // local position
        LocalRotate,  // local Euler angles
        Scale,        // local scale
        UIPosition,   // anchored position to endValueV3's x and y
        Fade,         // alpha (the canvas group's, else the graphic's) to endValueFloat
        Color,        // the graphic's colour to endValueColor
    };

    DOTweenAnimation() = default;
    DOTweenAnimation(const DOTweenAnimation& other);

    AnimationType animationType = AnimationType::LocalMove;
    Vector3 endValueV3{};
    float endValueFloat = 0.0f;
    engine::Color endValueColor{1.0f, 1.0f, 1.0f, 1.0f};
    float duration = 1.0f;
    float delay = 0.0f;
    Ease easeType = kDefaultEase;
    // -1: endless.
    std::int32_t loops = 1;
    LoopType loopType = LoopType::Restart;
    bool isIndependentUpdate = false;
    bool autoPlay = true;

    // Plays from where it stands (made first when there is no tween yet).
    void DOPlay();
    // Back to the start value and playing.
    void DORestart();
    // Back to the start value, paused.
    void DORewind();
    void DOPause();

    bool IsPlaying() const { return m_playing; }
    bool IsComplete() const { return m_tween && m_tween->IsComplete(); }

    void Start() override;
    void Update() override;

private:
    // Makes a fresh tween at its beginning; false when the object lacks the property.
    bool Build();
    Vector4 Read() const;
    void Write(Vector4 value);
    Vector4 EndValue() const;
    bool HasProperty() const;

    std::shared_ptr<Tween> m_tween;
    Vector4 m_from{};
    bool m_fromRead = false;
    bool m_playing = false;
    bool m_warned = false;
    float m_elapsed = 0.0f;
};

}  // namespace engine
