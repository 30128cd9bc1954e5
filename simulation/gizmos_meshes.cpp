// The target-search areas as short-lived mesh objects, and the curve test components.
#include <algorithm>
#include <string>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/render/debug_draw.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "simulation/gizmos_tools.h"

namespace {

// A new object showing the mesh in the flat colour, destroyed a second after it starts.
engine::GameObject* GizmoMeshObject(const char* name, std::shared_ptr<engine::Mesh> mesh, engine::Color color,
                                    engine::Vector3 position) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto material = std::make_shared<engine::Material>(engine::Shader::Find(GizmosTools::kShader));
    material->SetColor(color);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    go->AddComponent<LifeTimer>();
    // The mesh vertices are offsets from the area's origin, so the object's position is what puts
    // them into the world.
    go->GetTransform()->SetPosition(position);
    return go;
}

// Joins neighbouring points, so n points give n - 1 lines, and an empty or single-point list draws
// nothing. The path is not closed.
void GizmoPath(const std::vector<engine::Vector3>& points, engine::Color color) {
    for (std::size_t i = 1; i < points.size(); ++i)
        engine::DebugDraw::DrawLine(points[i - 1], points[i], color);
}

}  // namespace

void LifeTimer::Start() {
    engine::Object::Destroy(GetGameObject(), lifeTime);
}

// The mesh is built around +z about the world's up axis, and the object's rotation then turns +z
// towards the direction. The direction's length does not matter; the radius is already in the
// vertices.
engine::GameObject* GizmosTools::DrawWireSemicircleMesh(engine::Vector3 origin, engine::Vector3 direction,
                                                        float radius, float angle) {
    if (!needShowGizmos) return nullptr;
    engine::GameObject* go = GizmoMeshObject(
        "Semicircle", SemicircleMesh(radius, angle, engine::Vector3::Up()), engine::Color::Red(), origin);
    // A zero vector has no heading to look along, so the object then keeps its initial rotation
    // and the sector faces +z.
    if (direction.SqrMagnitude() > 0.0f)
        go->GetTransform()->SetRotation(engine::Quaternion::LookRotation(direction));
    return go;
}

engine::GameObject* GizmosTools::DrawCircleMesh(engine::Vector3 origin, float radius) {
    if (!needShowGizmos) return nullptr;
    return GizmoMeshObject("Circle", CreateCircleMesh(radius, Segments), engine::Color::Green(), origin);
}

// No rotation is set on the object, unlike the sector: the corners are computed from the given
// forward and right vectors and so already have their world orientation.
engine::GameObject* GizmosTools::ToDrawRectangleSolid(engine::Vector3 pos, engine::Vector3 forward,
                                                      engine::Vector3 right, float forwardDistance,
                                                      float rightDistance) {
    if (!needShowGizmos) return nullptr;
    return CreateRectangleMesh(pos, RectangleSolid(forward, right, forwardDistance, rightDistance));
}

engine::GameObject* GizmosTools::ToDrawRectangleContainsSolid(engine::Vector3 pos, engine::Vector3 forward,
                                                              engine::Vector3 right, float forwardDistance,
                                                              float rightDistance) {
    if (!needShowGizmos) return nullptr;
    return CreateRectangleMesh(pos, RectangleContainsSolid(forward, right, forwardDistance, rightDistance));
}

// Checks the switch itself because it can also be called directly with ready-made corners, not
// just through the two rectangle methods above.
engine::GameObject* GizmosTools::CreateRectangleMesh(engine::Vector3 pos,
                                                     const std::vector<engine::Vector3>& vertices) {
    if (!needShowGizmos) return nullptr;
    return GizmoMeshObject("Rectang", RectangleMesh(vertices), engine::Color::Blue(), pos);
}

// A spherical range is shown as a flat disc in the xz plane at the height of pos. The returned
// object can be dropped here because its LifeTimer removes it.
void GizmosAreaDrawer::Sphere(engine::Vector3 pos, float range) {
    GizmosTools::DrawCircleMesh(pos, range);
}

void GizmosAreaDrawer::Umbrella(engine::Vector3 pos, engine::Vector3 forward, float radius, float angle) {
    GizmosTools::DrawWireSemicircleMesh(pos, forward, radius, angle);
}

void GizmosAreaDrawer::Rect(engine::Vector3 pos, engine::Vector3 forward, engine::Vector3 right,
                            float forwardDistance, float rightDistance) {
    GizmosTools::ToDrawRectangleSolid(pos, forward, right, forwardDistance, rightDistance);
}

void GizmosAreaDrawer::RectContains(engine::Vector3 pos, engine::Vector3 forward, engine::Vector3 right,
                                    float forwardDistance, float rightDistance) {
    GizmosTools::ToDrawRectangleContainsSolid(pos, forward, right, forwardDistance, rightDistance);
}

// Fixes the whole path once: end points, control points, length and first flight time. Each
// control point lies a fraction of the way along the chord d and is lifted off it by its H
// distance. With the fire point at the origin facing +z, the target at (0, 0, 10), factor 0.5,
// height 3 and no extra rotation, the control point is (0, 3, 5). Without a fire point or target
// nothing is set up.
void ThreeBezierCurveBulletTest::Start() {
    RW_PATCH(ThreeBezierCurveBulletTest, Start);
    engine::Transform* fire = firePoint.Get();
    engine::Transform* aim = target.Get();
    if (!fire || !aim) return;
    passTime = 0.0f;
    startPoint = fire->Position();
    endPoint = aim->Position();
    // Assigning one-element lists drops old points; the second point of each guide line is pushed
    // further down, and Update draws a line only once it has both.
    line1 = {startPoint};
    line2 = {startPoint};
    line3 = {startPoint};
    // With equal settings both control points would coincide, so the path is treated as a
    // quadratic with one control point. This must be known before the length is computed, since
    // the sampling reads the flag.
    sameControlPoint = ctrl1DistanceFactor == ctrl2DistanceFactor && ctrl1DistanceH == ctrl2DistanceH;
    const engine::Vector3 d = endPoint - startPoint;
    const engine::Vector3 base1 = startPoint + d * ctrl1DistanceFactor;
    line1.push_back(base1);
    line3.push_back(startPoint + fire->Forward());
    const engine::Vector3 n = engine::Vector3::Cross(d, fire->Up());
    const float angle = engine::Vector3::Angle(engine::Vector3::ProjectOnPlane(fire->Forward(), n),
                                               engine::Vector3::ProjectOnPlane(d, n));
    const engine::Vector3 up = rotatePointAroundAxis(fire->Up(), -angle, n).Normalized();
    const engine::Vector3 o1 = up * ctrl1DistanceH;
    line2.push_back(startPoint + o1);
    // Turning the lift about the chord swings the bulge around the line of flight, while its
    // distance from that line's base point stays the same.
    middlePoint1 = base1 + rotatePointAroundAxis(o1, -rotationZAngle, d);
    const engine::Vector3 base2 = startPoint + d * ctrl2DistanceFactor;
    middlePoint2 = base2 + rotatePointAroundAxis(o1.Normalized() * ctrl2DistanceH, -rotationZAngle, d);
    if (engine::Transform* m1 = middlePoint1Transform.Get()) m1->SetPosition(middlePoint1);
    if (engine::Transform* m2 = middlePoint2Transform.Get()) m2->SetPosition(middlePoint2);
    // Also refills allPoints, the path that Update draws, so it has to come after both control
    // points are final.
    allLength = ComputeThreeBezierCurveLenght(startPoint, endPoint, middlePoint1, middlePoint2);
    // Only a starting value: Move works it out again from the changed speed before using it.
    allTime = allLength / speed;
}

void ThreeBezierCurveBulletTest::Update() {
    RW_PATCH(ThreeBezierCurveBulletTest, Update);
    // Losing either transform stops both the flight and the drawing. While they exist, their
    // movement does not bend the path, because the end points were copied in Start.
    if (!firePoint.Get() || !target.Get()) return;
    Move(engine::Time::DeltaTime());
    if (line1.size() > 1) engine::DebugDraw::DrawLine(line1[0], line1[1], engine::Color::Blue());
    if (line2.size() > 1) engine::DebugDraw::DrawLine(line2[0], line2[1], engine::Color::Red());
    if (line3.size() > 1) engine::DebugDraw::DrawLine(line3[0], line3[1], engine::Color::Green());
    GizmoPath(allPoints, engine::Color::Yellow());
}

// Adds up the straight chords between samples, which approximates the curve's length from below.
// With nultiple 5 the samples are t = 0, 0.2, 0.4, 0.6 and 0.8, and then the end: six points, five
// chords. The sample at t = 0 is the start itself and adds nothing.
float ThreeBezierCurveBulletTest::ComputeThreeBezierCurveLenght(engine::Vector3 start, engine::Vector3 end,
                                                                engine::Vector3 m1, engine::Vector3 m2) {
    allPoints.clear();
    float length = 0.0f;
    engine::Vector3 prev = start;
    for (std::int32_t i = 0; i < nultiple; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(nultiple);
        const engine::Vector3 p = GetCurThreeBezierCurvePoint(start, end, m1, m2, t);
        allPoints.push_back(p);
        length += engine::Vector3::Distance(p, prev);
        prev = p;
    }
    // The last chord is added outside the loop because t stops short of 1; the exact end point
    // closes the path.
    length += engine::Vector3::Distance(prev, end);
    allPoints.push_back(end);
    return length;
}

// Progress is the elapsed time over the time the full path would take at the current speed. With
// length 20, speed 10, acceleration 2 and a step of 0.5 s from the start, the speed becomes 11 and
// progress is 0.5 * 11 / 20 = 0.275.
void ThreeBezierCurveBulletTest::Move(float deltaTime) {
    RW_PATCH(ThreeBezierCurveBulletTest, Move, deltaTime);
    passTime += deltaTime;
    speed += acceleration * deltaTime;
    allTime = speed > 0.0f ? allLength / speed : 0.0f;
    // A speed not above zero or a path of no length gives a time of 0, which counts as finished
    // instead of being divided by.
    const float progress = allTime > 0.0f ? passTime / allTime : 1.0f;
    engine::Transform* t = GetTransform();
    if (progress >= 1.0f) {
        t->SetPosition(startPoint);
        passTime = 0.0f;
        // The next lap starts from rest, not from the configured speed. Without a positive
        // acceleration the speed then stays at or below zero and the object remains at the start
        // point.
        speed = 0.0f;
        return;
    }
    t->SetPosition(GetCurThreeBezierCurvePoint(startPoint, endPoint, middlePoint1, middlePoint2, progress));
}

// Both the length sampling and the flight go through here, so the drawn path and the flown one
// follow the same curve. m2 has no effect when the control settings are equal.
engine::Vector3 ThreeBezierCurveBulletTest::GetCurThreeBezierCurvePoint(engine::Vector3 start,
                                                                        engine::Vector3 end,
                                                                        engine::Vector3 m1,
                                                                        engine::Vector3 m2, float t) const {
    return sameControlPoint ? BezierCurves::Bezier(start, m1, end, t)
                            : BezierCurves::Bezier(start, m1, m2, end, t);
}

engine::Vector3 ThreeBezierCurveBulletTest::rotatePointAroundAxis(engine::Vector3 point, float angle,
                                                                  engine::Vector3 axis) {
    // A zero axis defines no rotation. Start passes one when fire point and target coincide, or,
    // for n, when the chord is parallel to the fire point's up.
    if (axis.SqrMagnitude() == 0.0f) return point;
    return engine::Quaternion::AngleAxis(angle, axis) * point;
}

// The curve is sampled anew each frame, so moving any of the four transforms reshapes it at once;
// if one is missing, nothing is drawn.
void ThreeBezierCurveTest::Update() {
    RW_PATCH(ThreeBezierCurveTest, Update);
    const engine::Transform* s = start.Get();
    const engine::Transform* e = end.Get();
    const engine::Transform* c1 = ctrl1.Get();
    const engine::Transform* c2 = ctrl2.Get();
    if (!s || !e || !c1 || !c2) return;
    CreatThreeBezierCurve(s->Position(), e->Position(), c1->Position(), c2->Position());
    GizmoPath(allPoints, engine::Color::Blue());
}

void ThreeBezierCurveTest::CreatThreeBezierCurve(engine::Vector3 s, engine::Vector3 e, engine::Vector3 c1,
                                                 engine::Vector3 c2) {
    // Replaces the earlier samples. The default nultiple of 5 gives six points and so five drawn
    // lines.
    allPoints = BezierCurves::CreatThreeBezierCurve(s, e, c1, c2, nultiple);
}
