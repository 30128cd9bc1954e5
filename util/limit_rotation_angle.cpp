/*
 * Start looks the rigid body up, then LateUpdate passes its rotation through ClampRotation each
 * frame and writes it back.
 */
#include "util/limit_rotation_angle.h"

#include "foundation/patch/patch_hook.h"
#include "platform/math/mathf.h"

LimitRotationAngle::LimitRotationAngle() {
    RW_PATCH_CTOR(LimitRotationAngle);
}

void LimitRotationAngle::Start() {
    RW_PATCH(LimitRotationAngle, Start);
    // Looked up once: a body added later is not noticed unless rb is assigned.
    rb = GetComponent<engine::Rigidbody>();
}

void LimitRotationAngle::LateUpdate() {
    RW_PATCH(LimitRotationAngle, LateUpdate);
    engine::Rigidbody* body = rb.Get();
    if (!body) return;
    body->SetRotation(ClampRotation(body->Rotation()));
}

engine::Quaternion LimitRotationAngle::ClampRotation(engine::Quaternion rotation) {
    RW_PATCH(LimitRotationAngle, ClampRotation, rotation);
    engine::Vector3 angles = rotation.EulerAngles();
    // Only y is limited; with the default limits a yaw of 30 becomes 10.
    angles.y = engine::Mathf::Clamp(angles.y, minRotationAngle, maxRotationAngle);
    return engine::Quaternion::Euler(angles);
}
