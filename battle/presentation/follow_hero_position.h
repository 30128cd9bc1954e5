#pragma once
// Moves its object after a point it is given, smoothly at a set speed or by a jump, or runs it
// toward a locked-on entity. Soldier models of the action mode and the map battles carry it.

#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

// What a lock-on run reads of the entity it charges (the action mode's ActEntity answers it): its
// current world position.
class IFollowLockTarget {
public:
    virtual ~IFollowLockTarget() = default;
    virtual engine::Vector3 Position() = 0;
};

class FollowHeroPosition : public AbsComMono {
public:
    // Farther targets than this are reached by a jump.
    static constexpr float kMaxSmoothDistance = 20.0f;

    bool isSmooth() const { return m_isSmooth; }
    void SetIsSmooth(bool value) { m_isSmooth = value; }
    bool IsMovedFinish() const { return m_IsMovedFinish; }
    void SetIsMovedFinish(bool value) { m_IsMovedFinish = value; }

    void SetSpeed(float moveSpeed);
    void SetPosition(engine::Vector3 position, bool isSmooth, float addSpeed);
    // Starts a run toward the entity, or ends it (null).
    void SetLockEnemy(IFollowLockTarget* lockEnemy, float addSpeed);

    bool isReset = true;
    engine::Vector3 oldPosition{};
    engine::Vector3 targetPosition{};
    float smoothTime = 0.0f;
    float moveSpeed = 1.0f;
    float moveSt = 0.0f;
    float addSpeed = 0.0f;
    // Not owned: the caller ends the lock before the entity goes.
    IFollowLockTarget* lockEnemy = nullptr;
    engine::Vector3 forward{};
    bool IsMove = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void Jump(engine::Vector3 position);
    engine::Vector3 Heading() const;

    bool m_isSmooth = true;
    bool m_IsMovedFinish = false;
};
