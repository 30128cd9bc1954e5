#pragma once
// A map projectile: a short-lived unit that flies from a start point to an end point on an arc and
// leaves its registry when its life is over.

#include <cstdint>
#include <functional>

#include "platform/math/vector3.h"
#include "worldmap/battle/unit_control.h"

class BulletControl : public UnitControl {
public:
    enum class MoveModel : std::int32_t { None = 0, Line = 1, Parabola = 2 };

    void OnRelease() override;
    void OnInit() override;
    // Throws std::out_of_range naming "life" for a life of 0 or less (nothing changes then).
    void StartParabola(float life, engine::Vector3 startPos, engine::Vector3 endPos, float maxHeights);
    // A step of a projectile without a flight is reported once and the projectile leaves.
    void FrameUpdate(float dt) override;

    float m_life = 0.0f;
    MoveModel moveModel = MoveModel::None;
    std::function<engine::Vector3(float)> m_GetPost;

private:
    void Leave();
    float m_totalLife = 0.0f;
};
