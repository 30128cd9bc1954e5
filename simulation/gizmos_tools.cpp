/*
 * Computes the geometry of the debug shapes: sectors, circles, rectangles and Bezier curves. The
 * mesh builders list vertices around the origin and let GizmoFan index them as triangles sharing
 * vertex 0, so the vertex order decides the shape and its winding. The wire drawings instead send
 * lines straight to DebugDraw in world positions. The Bezier functions only evaluate points and
 * leave drawing to their callers.
 */
#include "simulation/gizmos_tools.h"

#include <cmath>
#include <numbers>

#include "platform/math/quaternion.h"
#include "platform/render/debug_draw.h"
#include "platform/render/mesh_recalculate.h"

namespace {

engine::Vector3 GizmoTurn(engine::Vector3 v, float degrees, engine::Vector3 axis) {
    return engine::Quaternion::AngleAxis(degrees, axis) * v;
}

// Vertex 0 is the hub, so n triangles need n + 2 vertices: 2 triangles give 0,1,2 and 0,2,3. A
// count of zero or less gives an empty list.
std::vector<int> GizmoFan(int triangles) {
    std::vector<int> out;
    for (int k = 0; k < triangles; ++k)
        out.insert(out.end(), {0, k + 1, k + 2});
    return out;
}

}  // namespace

void GizmosTools::DrawWireSemicircle(engine::Vector3 origin, engine::Vector3 direction, float radius,
                                     float angle, engine::Vector3 axis) {
    if (!needShowGizmos) return;
    const engine::Vector3 first = GizmoTurn(direction, -angle / 2.0f, axis);
    const engine::Vector3 last = GizmoTurn(direction, angle / 2.0f, axis);
    const auto at = [&](engine::Vector3 v) { return origin + v * radius; };
    const engine::Color color = engine::DebugDraw::GetColor();
    engine::Vector3 prev = at(first);
    // A full circle has no straight edges, so the two lines to the centre are left out at exactly
    // 360 degrees.
    if (angle != 360.0f) engine::DebugDraw::DrawLine(origin, prev, color);
    // Steps 10 degrees at a time from the first edge, staying below the full angle. For 60 degrees
    // the points lie at 0, 10, ... 50, and the line after the loop covers the rest up to the last
    // edge.
    for (int i = 1; angle / 10.0f > static_cast<float>(i - 1); ++i) {
        const engine::Vector3 next = at(GizmoTurn(first, 10.0f * static_cast<float>(i - 1), axis));
        engine::DebugDraw::DrawLine(prev, next, color);
        prev = next;
    }
    engine::DebugDraw::DrawLine(prev, at(last), color);
    if (angle != 360.0f) engine::DebugDraw::DrawLine(at(last), origin, color);
}

std::shared_ptr<engine::Mesh> GizmosTools::SemicircleMesh(float radius, float angle, engine::Vector3 axis) {
    // The fraction is cut off twice: 65.5 degrees gives 65 / 10 = 6 steps at 0 to 50 degrees, and
    // the last triangle spans what remains. Below 10 degrees the count is 0 and one triangle
    // covers the sector.
    const int count = static_cast<int>(angle) / 10;
    const engine::Vector3 forward{0.0f, 0.0f, 1.0f};
    const engine::Vector3 first = GizmoTurn(forward, -angle / 2.0f, axis);
    const engine::Vector3 last = GizmoTurn(forward, angle / 2.0f, axis);
    std::vector<engine::Vector3> vertices{{0.0f, 0.0f, 0.0f}, first * radius};
    for (int i = 0; i < count; ++i)
        vertices.push_back(GizmoTurn(first, 10.0f * static_cast<float>(i), axis) * radius);
    vertices.push_back(last * radius);
    auto mesh = std::make_shared<engine::Mesh>("Semicircle");
    mesh->SetVertices(std::move(vertices));
    // There are count + 3 vertices (centre, first edge, steps, last edge), which is just what a
    // fan of count + 1 triangles uses.
    mesh->SetTriangles(GizmoFan(count + 1));
    engine::RecalculateNormals(*mesh);
    return mesh;
}

std::shared_ptr<engine::Mesh> GizmosTools::CreateCircleMesh(float radius, std::int32_t segments) {
    std::vector<engine::Vector3> vertices{{0.0f, 0.0f, 0.0f}};
    std::vector<engine::Vector2> uvs{{0.5f, 0.5f}};
    const double step = 2.0 * std::numbers::pi / segments;
    double a = 2.0 * std::numbers::pi;
    // The falling angle walks the rim clockwise as seen with x right and z up. With 4 segments the
    // rim is (r,0,0), (0,0,-r), (-r,0,0), (0,0,r).
    for (std::int32_t i = 1; i <= segments; ++i, a -= step) {
        const engine::Vector3 v{static_cast<float>(std::cos(a)) * radius, 0.0f,
                                static_cast<float>(std::sin(a)) * radius};
        vertices.push_back(v);
        // Maps -radius..radius to 0..1 on each axis, matching the centre's 0.5.
        uvs.push_back({v.x / radius * 0.5f + 0.5f, v.z / radius * 0.5f + 0.5f});
    }
    std::vector<int> triangles = GizmoFan(segments - 1);
    // The fan ends at the last rim point; this triangle joins it back to rim point 1.
    triangles.insert(triangles.end(), {0, segments, 1});
    auto mesh = std::make_shared<engine::Mesh>("Circle");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetUVs(0, std::move(uvs));
    return mesh;
}

std::vector<engine::Vector3> GizmosTools::RectangleSolid(engine::Vector3 forward, engine::Vector3 right,
                                                         float forwardDistance, float rightDistance) {
    const engine::Vector3 f = forward * forwardDistance;
    const engine::Vector3 r = right * rightDistance;
    // The corners go round the outline: near left, far left, far right, near right. Another order
    // would make the fan's triangles cross. Forward +z by 10 and right +x by 2 give (-2,0,0),
    // (-2,0,10), (2,0,10), (2,0,0), so the width is 4.
    return {r * -1.0f, f - r, f + r, r};
}

std::vector<engine::Vector3> GizmosTools::RectangleContainsSolid(engine::Vector3 forward,
                                                                 engine::Vector3 right, float forwardDistance,
                                                                 float rightDistance) {
    // Only the forward distance is halved: 10 reaches 5 ahead and 5 behind, while rightDistance
    // still counts to each side.
    const engine::Vector3 h = forward * forwardDistance * 0.5f;
    const engine::Vector3 r = right * rightDistance;
    return {r * -1.0f - h, h - r, r + h, r - h};
}

std::shared_ptr<engine::Mesh> GizmosTools::RectangleMesh(const std::vector<engine::Vector3>& vertices) {
    auto mesh = std::make_shared<engine::Mesh>("Rectang");
    mesh->SetVertices(vertices);
    mesh->SetTriangles(GizmoFan(static_cast<int>(vertices.size()) - 2));
    return mesh;
}

void GizmosTool::DrawRadius(engine::Vector3 pos, float m_Radius, engine::Color color) {
    const engine::Color kept = engine::DebugDraw::GetColor();
    engine::DebugDraw::SetColor(color);
    std::vector<engine::Vector3> points;
    // The angle is multiplied out from i, so rounding does not build up. The last i is 62 (6.2 <
    // 6.283), giving 63 points; the closing line spans the short remainder.
    for (int i = 0; static_cast<float>(i) * 0.1f < 2.0f * std::numbers::pi_v<float>; ++i) {
        const float a = static_cast<float>(i) * 0.1f;
        points.push_back({pos.x + std::cos(a) * m_Radius, pos.y, pos.z + std::sin(a) * m_Radius});
    }
    for (std::size_t i = 1; i < points.size(); ++i)
        engine::DebugDraw::DrawLine(points[i - 1], points[i], color);
    if (points.size() > 1) engine::DebugDraw::DrawLine(points.back(), points.front(), color);
    engine::DebugDraw::SetColor(kept);
}

namespace BezierCurves {

// Blends the two legs and then the results: t = 0 gives p0, t = 1 gives p2, and t = 0.5 gives p0/4
// + p1/2 + p2/4. t is not clamped.
engine::Vector3 Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t) {
    return (p0 * (1.0f - t) + p1 * t) * (1.0f - t) + (p1 * (1.0f - t) + p2 * t) * t;
}

engine::Vector3 Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                       float t) {
    // Three rounds of blending reduce four points to one; at t = 0.5 the result is (p0 + 3*p1 +
    // 3*p2 + p3) / 8.
    const engine::Vector3 a = p0 + (p1 - p0) * t, b = p1 + (p2 - p1) * t, c = p2 + (p3 - p2) * t;
    const engine::Vector3 ab = a + (b - a) * t, bc = b + (c - b) * t;
    return ab + (bc - ab) * t;
}

std::vector<engine::Vector3> CreatThreeBezierCurve(engine::Vector3 start, engine::Vector3 end,
                                                   engine::Vector3 c1, engine::Vector3 c2,
                                                   std::int32_t nultiple) {
    std::vector<engine::Vector3> points;
    for (std::int32_t i = 0; i < nultiple; ++i)
        points.push_back(Bezier(start, c1, c2, end, static_cast<float>(i) / static_cast<float>(nultiple)));
    // Appended as given, so the path ends exactly there. A nultiple of zero or less skips the loop
    // and its division and leaves this point alone.
    points.push_back(end);
    return points;
}

}  // namespace BezierCurves
