#pragma once
// Development aids for the battle's debug view: the target-search areas as meshes (sector, circle,
// rectangles), wire sectors and circles drawn as debug lines, and the Bezier paths of the curve
// tests. Every drawing of GizmosTools returns at once while needShowGizmos is off (the default);
// the mesh builders always answer. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/mesh.h"

class GizmosTools {
public:
    GizmosTools() = delete;

    static inline bool needShowGizmos = false;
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
