#pragma once
// Camera shakes: CameraShake (a lazily created plain singleton) shakes or punches a camera
// transform with tweens and always ends on the pose saved before the first of overlapping shakes;
// ShakeCamera hands out random offsets for a time measured in real time. Main thread only.

#include <cstdint>
#include <memory>

#include "foundation/patch/patch_hook.h"
#include "platform/core/ref.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace engine {
class GameObject;
class Transform;
class Tween;
}  // namespace engine

class CameraShake {
public:
    enum class ShakeType : std::int32_t { Position = 0, RightLeft = 1, UpDown = 2 };

    static CameraShake& Instance();

    void SetCameraRoot(engine::GameObject* cameraObj);
    // Starts a shake of the transform (none: the battle camera's object). A shake started while
    // another runs first puts the transform back on the pose saved before that one.
    void DoShake(float power, float duration, engine::Transform* shakeCameraTrm, ShakeType st);

    // ---- fields
    std::shared_ptr<engine::Tween> tween_;
    engine::Ref<engine::GameObject> CameraObj_;
    engine::Vector3 postion{};
    engine::Quaternion rotation{};

    // Tests: stops a running shake and forgets the camera.
    void Reset();

private:
    CameraShake() = default;
    template <class T>
    friend class NoDestructor;

    engine::Ref<engine::Transform> m_shaken;  // what the running tween shakes
};

class ShakeCamera {
public:
    // Starts a shake, or extends it: a shorter one never cuts a longer one.
    void SetShake(float shakeRange, float shakeTime);
    // (r, r, r) with r drawn in [-shakeRange, shakeRange]; zero once the shake has ended.
    engine::Vector3 TryShakeCamera();

    bool isShake = false;
    float shakeRange = 0.0f;
    double endShakeTime = 0.0;  // real seconds since start-up
};
