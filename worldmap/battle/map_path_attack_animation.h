#pragma once
// Moves its own object from an attacker to a target along the points the scripts give, at a
// fixed speed, facing the way it goes, and calls back once at the end: straight from point to
// point, or along a smooth Bezier path through the points (kept on a scene object
// "RoleAttackPath" made on the first curved play).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/bezier_path.h"
#include "platform/math/vector3.h"

class ScriptBinder;

class MapPathAttackAnimation : public engine::MonoBehaviour {
public:
    MapPathAttackAnimation() = default;
    // A copy starts idle, with the same speed and no path of its own.
    MapPathAttackAnimation(const MapPathAttackAnimation& other)
        : engine::MonoBehaviour(other), speed(other.speed) {}

    // Too few points for the mode (curved: 3, straight: 2) start nothing and call back at once.
    void PlayAnimation(bool IsCurve_, std::vector<engine::Vector3> AttackCurvePositions_,
                       std::function<void()> OnAnimFinish_);
    // The rebuilt path's listener: the travelled distance becomes that of the object's place.
    void OnPathChanged();
    float GetCurTime() const;
    // The heading of a direction as local Euler angles: (0, 360 - a, 0) for an angle a above 0
    // from +x towards +z, else (0, -a, 0).
    static engine::Vector3 GetDirectAngle(engine::Vector3 direct);
    // Stops; a set callback runs once and is dropped.
    void OnClose();
    // One step of dt seconds (the frame's step uses the frame time).
    void Step(float dt);
    void Update() override;
    void OnDestroy() override;

    const engine::BezierPath* Path() const { return m_path.get(); }

    static void BindScript(ScriptBinder& b);

    float speed = 5.0f;
    float time = 0.0f;
    float distanceTravelled = 0.0f;
    bool IsPlaying = false;
    engine::Vector3 OldPosition{};
    std::function<void()> OnAnimFinish;
    bool IsCurve = false;
    std::int32_t CurIdx = 0;
    std::vector<engine::Vector3> AttackCurvePositions;

private:
    std::unique_ptr<engine::BezierPath> m_path;
    engine::Ref<engine::GameObject> m_pathObject;
};
