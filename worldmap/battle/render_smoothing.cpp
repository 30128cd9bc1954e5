/*
 * Spreads position and angle changes over frames. A setter stores start and target and registers
 * the module with its unit; FrameUpdate then blends by elapsed time and passes each value to the
 * unit's render callback. The first smoothed set after a reset jumps straight to its target, since
 * there is no earlier place to glide from. When a blend ends, the module marks itself finished and
 * unregisters on the following update.
 */
#include "worldmap/battle/render_smoothing.h"

#include <algorithm>
#include <cmath>

#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/unit_control.h"

namespace {

float SmoothingDistanceSq(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

void PositionRenderModule::OnInit(UnitModule& unit) {
    RW_PATCH(PositionRenderModule, OnInit, unit);
    UnitRenderModule::OnInit(unit);
    isReset = true;
}

void PositionRenderModule::Release() {
    RW_PATCH(PositionRenderModule, Release);
    UnitRenderModule::Release();
    isReset = true;
    oldPosition = engine::Vector3{};
    targetPosition = engine::Vector3{};
}

void PositionRenderModule::SetPositionValue(engine::Vector3 value) {
    RW_PATCH(PositionRenderModule, SetPositionValue, value);
    position = value;
    if (mUnit) mUnit->OnRenderPosition(value);
}

void PositionRenderModule::SetSpeed(float moveSpeed_) {
    // Converts distance per logic frame into distance per second: a model speed of 2 with an
    // interval of 0.5 would give 4. Without a model the former speed stays.
    RW_PATCH(PositionRenderModule, SetSpeed, moveSpeed_);
    const UnitControl* control = mUnit ? mUnit->Control() : nullptr;
    const UnitModel* model = control ? control->Model() : nullptr;
    if (model) moveSpeed = model->Speed / MapBattleConfig::LOOP_INTERVAL;
}

void PositionRenderModule::SetPosition(engine::Vector3 p, bool isSmooth_, float addSpeed) {
    RW_PATCH(PositionRenderModule, SetPosition, p, isSmooth_, addSpeed);
    // Targets within 0.00001 units of the last one are ignored, so repeating a target doesn't
    // restart the glide.
    if (SmoothingDistanceSq(p, targetPosition) < 1e-10f) return;
    _isSmooth = isSmooth_;
    smoothTime = 0.0f;
    if (!isSmooth_) {
        SetPositionValue(p);
        IsMovedFinish = true;
        return;
    }
    targetPosition = p;
    if (isReset) {
        isReset = false;
        SetPositionValue(p);
        IsMovedFinish = true;
        oldPosition = p;
        return;
    }
    IsMovedFinish = false;
    // Starts from the shown position, not the former target, so a new target in mid-glide causes
    // no jump.
    oldPosition = position;
    const float speed = moveSpeed * addSpeed;
    // A unit without speed has no finite glide: it stays where it is until the next set.
    moveSt = speed > 0.0f ? std::sqrt(SmoothingDistanceSq(targetPosition, oldPosition)) / speed : INFINITY;
    if (mUnit) mUnit->RegisterUpdate(this);
}

void PositionRenderModule::FrameUpdate(float dt) {
    RW_PATCH(PositionRenderModule, FrameUpdate, dt);
    if (!_isSmooth) return;
    if (IsMovedFinish) {
        if (mUnit) mUnit->UnregisterUpdate(this);
        return;
    }
    smoothTime += dt;
    // With a distance of 6, a speed of 2 and a factor of 1.5 the glide takes 2 s, so 0.5 s in, a
    // quarter is covered. An infinite moveSt gives 0 and the unit stays put.
    const float t = smoothTime / moveSt;
    const float k = std::clamp(t, 0.0f, 1.0f);
    SetPositionValue(engine::Vector3{oldPosition.x + (targetPosition.x - oldPosition.x) * k,
                                     oldPosition.y + (targetPosition.y - oldPosition.y) * k,
                                     oldPosition.z + (targetPosition.z - oldPosition.z) * k});
    if (t >= 1.0f) {
        oldPosition = targetPosition;
        IsMovedFinish = true;
    }
}

void DirectionRenderModule::Release() {
    RW_PATCH(DirectionRenderModule, Release);
    UnitRenderModule::Release();
    isResetDirection = true;
    oldAngle = 0.0f;
    // Differs from 0, so that a first SetDirection(0) after a release isn't dropped as unchanged.
    targetAngle = -360.0f;
}

void DirectionRenderModule::SetAngleValue(float value) {
    RW_PATCH(DirectionRenderModule, SetAngleValue, value);
    angle = value;
    temp.y = value;
    if (mUnit) mUnit->OnRenderDirection(temp);
}

void DirectionRenderModule::SetDirection(float a, bool isSmooth_) {
    RW_PATCH(DirectionRenderModule, SetDirection, a, isSmooth_);
    if (a == targetAngle) return;
    isSmooth = isSmooth_;
    smoothTime = 0.0f;
    if (!isSmooth_) {
        SetAngleValue(a);
        IsRotateFinish = true;
        return;
    }
    targetAngle = a;
    if (isResetDirection) {
        isResetDirection = false;
        SetAngleValue(a);
        IsRotateFinish = true;
    } else {
        IsRotateFinish = false;
        if (mUnit) mUnit->RegisterUpdate(this);
    }
    // Must follow the branches: after a jump it takes the new angle, otherwise the angle shown
    // when the turn begins.
    oldAngle = angle;
}

void DirectionRenderModule::FrameUpdate(float dt) {
    RW_PATCH(DirectionRenderModule, FrameUpdate, dt);
    if (!isSmooth) return;
    if (IsRotateFinish) {
        if (mUnit) mUnit->UnregisterUpdate(this);
        return;
    }
    smoothTime += dt;
    const float t = smoothTime / kTurnSeconds;
    const float diff = targetAngle - oldAngle;
    // Wraps the difference into 0 to 360, then takes the shorter way. From 350 to 10, -340 becomes
    // 20 and the turn ends at 370; from 10 to 350, 340 becomes -20 and it ends at -10. The shown
    // angle may thus leave 0 to 360, which the next wrap absorbs.
    float d = std::clamp(diff - 360.0f * std::floor(diff / 360.0f), 0.0f, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    SetAngleValue(oldAngle + d * std::clamp(t, 0.0f, 1.0f));
    if (t >= 1.0f) {
        oldAngle = targetAngle;
        IsRotateFinish = true;
    }
}
