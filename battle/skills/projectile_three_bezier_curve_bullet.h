#pragma once
// The Bezier bullet: from where it was spawned to its end point along a quadratic or cubic curve
// whose control points stand beside the chord, lifted along the sender's up (turned into the
// chord's vertical plane by its forward) and rolled about the chord. t advances by the time flown
// times the current speed over the curve's 12-chord length; at t = 1 it ends on its target through
// the base. A sender that is no unit lends no forward and up: the bullet's own orientation at its
// spawn is used. Main thread only.

#include <cstdint>
#include <vector>

#include "battle/skills/projectile.h"

class ThreeBezierCurveBullet : public Projectile {
public:
    ThreeBezierCurveBullet();
    ~ThreeBezierCurveBullet() override;

    // The current speed along the curve.
    float Speed() const override;
    void InitSpecial() override;
    void Move() override;

    // The end point from the row's end-point rule (the stored target position when its reference
    // is gone); unchanged, with a warning, for a kind other than Target and Self.
    void ComputeEndPoint();
    // The sum of nultiple chords; refills allPoints with their nultiple + 1 ends.
    float ComputeThreeBezierCurveLenght(engine::Vector3 start, engine::Vector3 end, engine::Vector3 m1,
                                        engine::Vector3 m2);
    engine::Vector3 GetCurThreeBezierCurvePoint(engine::Vector3 start, engine::Vector3 end,
                                                engine::Vector3 m1, engine::Vector3 m2, float t);
    engine::Vector3 Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t);
    engine::Vector3 Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                           float t);

    float tbcSpeed = 0.0f;
    float ctrl1DistanceFactor = 0.5f;
    float ctrl1DistanceH = 3.0f;
    float ctrl2DistanceFactor = 0.5f;
    float ctrl2DistanceH = 3.0f;
    float rotationZAngle = 0.0f;
    engine::Vector3 startPoint{};
    engine::Vector3 endPoint{};
    engine::Vector3 middlePoint1{};
    engine::Vector3 middlePoint2{};
    float allLength = 0.0f;
    float passTime = 0.0f;
    float allTime = 0.0f;
    bool sameControlPoint = false;
    std::vector<engine::Vector3> line1;
    std::vector<engine::Vector3> line2;
    std::vector<engine::Vector3> line3;
    std::int32_t nultiple = 12;
    std::vector<engine::Vector3> allPoints;
    bool needDrawLine = true;

protected:
    void OnDestroyClearCache() override;
    void OnAddFastCache() override;
    void OnDestroyFastCaster() override;

private:
    // The construction lines and chords, recorded as debug lines.
    void DrawConstruction();
};
