#pragma once
// The camera rig of the cut mini-game: follows the own fighter farthest toward the castle (never
// past the z limit of the game state), blends the view offset and pitch between the fighting view
// and the castle-steps view, and shakes. The rig's transform moves along z; `offestCamera` below
// it carries the view offset and pitch, `m_ShakeCamer` the shake, and the camera sits below them.

#include <cstdint>
#include <memory>

#include "battle/presentation/camera_shake.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"
#include "util/iter_dictionary.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace CutVx {

class CutVx_Player;

class CutVxCameraController : public AbsComMono {
public:
    using Targets = IterDictionary<std::int32_t, CutVx_Player*>;

    static constexpr float kBlendTime = 1.0f;
    static constexpr float kViewRayLength = 10000.0f;

    CutVxCameraController() = default;
    // A copy (Instantiate) keeps what its author set; the follow and the shake start afresh.
    CutVxCameraController(const CutVxCameraController& other)
        : AbsComMono(other),
          m_ShakeCamer(other.m_ShakeCamer),
          offestCamera(other.offestCamera),
          smoothTime(other.smoothTime) {}

    void Start() override;
    void LateUpdate() override;

    engine::Camera* GetCamera();
    void Init();
    // The registry's own fighters, watched (not copied) while the registry lives: once it is gone
    // the rig stays where it is.
    void SetCameraFollows(std::weak_ptr<const Targets> targets);
    void SetOffestCamera(engine::Vector3 offestPos, float angle);
    void SetShake(float shakeRange, float shakeTime);
    engine::Vector3 WorldToScreenPoint(engine::Vector3 pos);
    float GetPosZ() const;
    // Where the main camera's centre ray meets the touch plane, flattened to y 0; zero without a hit.
    engine::Vector3 GetViewCenterPoint();
    float GetViewCenterZ();

    ShakeCamera shakeCamera;
    engine::Ref<engine::Transform> m_ShakeCamer;
    engine::Ref<engine::Transform> offestCamera;
    std::weak_ptr<const Targets> targets;
    float smoothTime = 0.3f;
    engine::Ref<engine::Camera> _Camera;
    engine::Vector3 velocity{};
};

}  // namespace CutVx
