/*
 * Reads TargetVec3 afresh at each physics step, so a changed target counts from the next one.
 */
#include "util/look_at_vector.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"

LookAtVector::LookAtVector() {
    RW_PATCH_CTOR(LookAtVector);
}

void LookAtVector::FixedUpdate() {
    RW_PATCH(LookAtVector, FixedUpdate);
    GetTransform()->LookAt(TargetVec3, engine::Vector3::Up());
}
