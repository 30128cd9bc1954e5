#pragma once
// The gliding of a render between logic frames: the position module moves the render's object
// from where it is to the control's position in the time the unit needs for the distance at its
// speed (sped up by the caller's factor); the direction module turns it the shorter way in 0.6 s.
// Each takes part in its render's per-frame step only while gliding or turning.

#include "platform/math/vector3.h"
#include "worldmap/battle/unit_render.h"

class PositionRenderModule : public UnitRenderModule {
public:
    void OnInit(UnitModule& unit) override;
    void Release() override;
    void FrameUpdate(float dt) override;

    void SetPosition(engine::Vector3 position_, bool isSmooth_, float addSpeed);
    // The speed comes from the control's model (per logic frame); the argument is not used.
    void SetSpeed(float moveSpeed_);
    engine::Vector3 Position() const { return position; }
    void SetPositionValue(engine::Vector3 value);
    bool isSmooth() const { return _isSmooth; }
    bool IsMovedFinish = false;
    float MoveSpeed() const { return moveSpeed; }
    float MoveSt() const { return moveSt; }
    engine::Vector3 TargetPosition() const { return targetPosition; }

private:
    bool _isSmooth = true;
    bool isReset = true;
    engine::Vector3 position{};
    engine::Vector3 oldPosition{};
    engine::Vector3 targetPosition{};
    float smoothTime = 0.0f;
    float moveSpeed = 1.0f;
    float moveSt = 0.0f;
};

class DirectionRenderModule : public UnitRenderModule {
public:
    static constexpr float kTurnSeconds = 0.6f;

    void Release() override;
    void FrameUpdate(float dt) override;

    void SetDirection(float angle_, bool isSmooth_);
    float Angle() const { return angle; }
    void SetAngleValue(float value);
    float TargetAngle() const { return targetAngle; }
    bool IsRotateFinish = false;
    bool isSmooth = true;

private:
    bool isResetDirection = true;
    float angle = 0.0f;
    float oldAngle = 0.0f;
    float targetAngle = 0.0f;
    float smoothTime = 0.0f;
    engine::Vector3 temp{};
};
