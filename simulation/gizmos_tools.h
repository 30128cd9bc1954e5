#pragma once
// Development aids for the battle's debug view: the target-search areas as meshes (sector, circle,
// rectangles), wire sectors and circles drawn as debug lines, and the Bezier paths of the curve
// tests. Every drawing of GizmosTools returns at once while needShowGizmos is off (the default);
// the mesh builders always answer. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/targeting/target_area_debug.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/mesh.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Destroys its own object lifeTime seconds after it starts.
class LifeTimer : public engine::MonoBehaviour {
public:
    void Start() override;
    float lifeTime = 1.0f;
};

class GizmosTools {
public:
    GizmosTools() = delete;

    // The target searches' switch (their area checks draw through here while it is on).
    static inline bool& needShowGizmos = TargetAreaDebug::show;
    static inline std::int32_t Segments = 30;

    // A wire sector of `angle` degrees about `axis`, centred on `direction`.
    static void DrawWireSemicircle(engine::Vector3 origin, engine::Vector3 direction, float radius,
                                   float angle, engine::Vector3 axis = {0.0f, 1.0f, 0.0f});
    // The fan of a sector about +z: the centre, the first edge, a vertex each 10 degrees, the last edge.
    static std::shared_ptr<engine::Mesh> SemicircleMesh(float radius, float angle, engine::Vector3 axis);
    // The centre and `segments` rim points from 2 pi down, a fan closed by (0, segments, 1).
    static std::shared_ptr<engine::Mesh> CreateCircleMesh(float radius, std::int32_t segments);
    // A rectangle from pos forward (rightDistance to each side), and one centred on pos.
    static std::vector<engine::Vector3> RectangleSolid(engine::Vector3 forward, engine::Vector3 right,
                                                       float forwardDistance, float rightDistance);
    static std::vector<engine::Vector3> RectangleContainsSolid(engine::Vector3 forward, engine::Vector3 right,
                                                               float forwardDistance, float rightDistance);
    static std::shared_ptr<engine::Mesh> RectangleMesh(const std::vector<engine::Vector3>& vertices);

    // The area meshes as short-lived objects ("Semicircle" red, "Circle" green, "Rectang" blue, in
    // the flat-colour shader "Unlit/Color", gone after a second); null while the switch is off.
    static engine::GameObject* DrawWireSemicircleMesh(engine::Vector3 origin, engine::Vector3 direction,
                                                      float radius, float angle);
    static engine::GameObject* DrawCircleMesh(engine::Vector3 origin, float radius);
    static engine::GameObject* ToDrawRectangleSolid(engine::Vector3 pos, engine::Vector3 forward,
                                                    engine::Vector3 right, float forwardDistance,
                                                    float rightDistance);
    static engine::GameObject* ToDrawRectangleContainsSolid(engine::Vector3 pos, engine::Vector3 forward,
                                                            engine::Vector3 right, float forwardDistance,
                                                            float rightDistance);
    static engine::GameObject* CreateRectangleMesh(engine::Vector3 pos,
                                                   const std::vector<engine::Vector3>& vertices);
    static constexpr const char* kShader = "Unlit/Color";
};

class GizmosTool {
public:
    GizmosTool() = delete;
    // A wire circle of 0.1-radian steps in the colour, the debug colour kept.
    static void DrawRadius(engine::Vector3 pos, float m_Radius, engine::Color color);
};

namespace BezierCurves {
engine::Vector3 Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t);
engine::Vector3 Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                       float t);
// ThreeBezierCurveTest.CreatThreeBezierCurve: `nultiple` samples of the cubic, then the end.
std::vector<engine::Vector3> CreatThreeBezierCurve(engine::Vector3 start, engine::Vector3 end,
                                                   engine::Vector3 c1, engine::Vector3 c2,
                                                   std::int32_t nultiple = 5);
}  // namespace BezierCurves

// The target searches' areas drawn as the meshes above.
class GizmosAreaDrawer : public ITargetAreaDrawer {
public:
    void Sphere(engine::Vector3 pos, float range) override;
    void Umbrella(engine::Vector3 pos, engine::Vector3 forward, float radius, float angle) override;
    void Rect(engine::Vector3 pos, engine::Vector3 forward, engine::Vector3 right, float forwardDistance,
              float rightDistance) override;
    void RectContains(engine::Vector3 pos, engine::Vector3 forward, engine::Vector3 right,
                      float forwardDistance, float rightDistance) override;
};

// Flies its object along the quadratic (both control settings equal) or cubic Bezier path from the
// fire point to the target, speeding up on the way and starting again from rest; draws the guide
// lines and the sampled path as debug lines.
class ThreeBezierCurveBulletTest : public engine::MonoBehaviour {
public:
    void Start() override;
    void Update() override;

    float ComputeThreeBezierCurveLenght(engine::Vector3 start, engine::Vector3 end, engine::Vector3 m1,
                                        engine::Vector3 m2);
    void Move(float deltaTime);
    engine::Vector3 GetCurThreeBezierCurvePoint(engine::Vector3 start, engine::Vector3 end,
                                                engine::Vector3 m1, engine::Vector3 m2, float t) const;
    static engine::Vector3 rotatePointAroundAxis(engine::Vector3 point, float angle, engine::Vector3 axis);

    std::int32_t nultiple = 5;
    std::vector<engine::Vector3> allPoints;
    float speed = 10.0f;
    float acceleration = 2.0f;
    engine::Vector3 startPoint{};
    engine::Vector3 endPoint{};
    engine::Vector3 middlePoint1{};
    engine::Vector3 middlePoint2{};
    float ctrl1DistanceFactor = 0.5f;
    float ctrl1DistanceH = 3.0f;
    float ctrl2DistanceFactor = 0.5f;
    float ctrl2DistanceH = 3.0f;
    float rotationZAngle = 0.0f;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> firePoint;
    engine::Ref<engine::Transform> middlePoint1Transform;
    engine::Ref<engine::Transform> middlePoint2Transform;
    float passTime = 0.0f;
    float allTime = 0.0f;
    float allLength = 0.0f;
    std::vector<engine::Vector3> line1;
    std::vector<engine::Vector3> line2;
    std::vector<engine::Vector3> line3;
    bool sameControlPoint = false;
};

// Draws the cubic Bezier through its four transforms each frame.
class ThreeBezierCurveTest : public engine::MonoBehaviour {
public:
    void Update() override;
    void CreatThreeBezierCurve(engine::Vector3 start, engine::Vector3 end, engine::Vector3 c1,
                               engine::Vector3 c2);

    std::int32_t nultiple = 5;
    std::vector<engine::Vector3> allPoints;
    engine::Ref<engine::Transform> start;
    engine::Ref<engine::Transform> end;
    engine::Ref<engine::Transform> ctrl1;
    engine::Ref<engine::Transform> ctrl2;
};
