#pragma once
// Keeps the yaw of its object's rigid body between two limits: after each frame's updates the
// body's rotation is read as angles in 0..360, the yaw clamped to [minRotationAngle,
// maxRotationAngle], and written back. Yaws read in 0..360, so one just left of forward (355) is
// above the upper limit, not below the lower one.

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/quaternion.h"
#include "platform/physics/rigidbody.h"

class LimitRotationAngle : public engine::MonoBehaviour {
public:
    LimitRotationAngle();

    // Takes the rigid body of its object.
    void Start() override;
    // Clamps the body's rotation; nothing while the object has no rigid body.
    void LateUpdate() override;

    engine::Quaternion ClampRotation(engine::Quaternion rotation);

    float minRotationAngle = -10.0f;
    float maxRotationAngle = 10.0f;
    engine::Ref<engine::Rigidbody> rb;
};
