/*
 * Flies a bullet along a curve prepared at launch. InitSpecial must run before Move: it fixes the
 * start, the end, the control points, the degree and the measured length. Move then turns the time
 * flown and the current speed into a position on that curve, and ends the bullet on arrival. The
 * sampled points are kept as well, for the debug lines.
 */
#include "battle/skills/projectile_three_bezier_curve_bullet.h"

#include "battle/skills/projectile_path_support.h"
#include "battle/skills/projectile_paths.h"
#include "battle/units/i_character.h"
#include "config/generated/records/TDProjectilePoint.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"
#include "platform/render/debug_draw.h"
#include "util/debug_mgr.h"

ThreeBezierCurveBullet::ThreeBezierCurveBullet() {
    RW_PATCH_CTOR(ThreeBezierCurveBullet);
}

ThreeBezierCurveBullet::~ThreeBezierCurveBullet() = default;

// Hides the row's speed behind the running one, which Move changes and sets to 0 on arrival.
// InitSpecial therefore names Projectile::Speed() to read the start speed; a plain call would
// return tbcSpeed itself.
float ThreeBezierCurveBullet::Speed() const {
    return tbcSpeed;
}

void ThreeBezierCurveBullet::ComputeEndPoint() {
    RW_PATCH(ThreeBezierCurveBullet, ComputeEndPoint);
    const TDProjectilePoint* rule = EndPointRule();
    ICaster* reference = nullptr;
    // A missing rule is treated as None and leaves through the default branch, so rule is never
    // null where it is dereferenced at the end.
    switch (rule ? rule->enept : EndPointType::None) {
        case EndPointType::Self:
            reference = senderCharacter.Get();
            break;
        case EndPointType::Target:
            reference = target.Get();
            break;
        default:
            DebugMgr::LogWarning("目标终点类型不对");
            return;
    }
    // A unit can be reported as gone by IsNull while its pointer is still set, so both are tested.
    // A reference that is not an ICharacter gets the pointer test only.
    ICharacter* unit = dynamic_cast<ICharacter*>(reference);
    if (!reference || (unit && unit->IsNull())) {
        endPoint = targetPos;
        return;
    }
    endPoint = ProjectilePaths::EndPointFrom(*reference, *rule, EndHeight());
}

void ThreeBezierCurveBullet::InitSpecial() {
    RW_PATCH(ThreeBezierCurveBullet, InitSpecial);
    // 1: the row's start speed, from where the factory placed the bullet.
    tbcSpeed = Projectile::Speed();
    passTime = 0.0f;
    startPoint = Position();
    ComputeEndPoint();
    // 2: the control rows (a row the table leaves out keeps the constructor's value).
    const auto& rule = ControlPointRule();
    // Reads a table whose rows may be missing or short. A single row {0.3, 5} sets the first
    // control point to 0.3 and 5, leaves the second at 0.5 and 3, and gives no roll.
    const auto value = [&](std::size_t row, std::size_t column, float otherwise) {
        return row < rule.size() && column < rule[row].size() ? rule[row][column] : otherwise;
    };
    ctrl1DistanceFactor = value(0, 0, 0.5f);
    ctrl1DistanceH = value(0, 1, 3.0f);
    ctrl2DistanceFactor = value(1, 0, 0.5f);
    ctrl2DistanceH = value(1, 1, 3.0f);
    rotationZAngle = value(2, 0, 0.0f);
    // Equal settings put both control points in one place, and the curve is then flown as a
    // quadratic with that single point; an empty table gives this case. Must be set before the
    // length is measured, because the sampling reads it.
    sameControlPoint = ctrl1DistanceH == ctrl2DistanceH && ctrl1DistanceFactor == ctrl2DistanceFactor;
    // 3-6: the lift from the sender's pose, or the bullet's own for a sender that is no unit.
    ICharacter* sender = senderCharacter.Get();
    const engine::Vector3 forward = sender ? sender->Forward() : Forward();
    const engine::Vector3 up = sender ? sender->Up() : Up();
    // Needs the end point and the control values set above. The results stay as they were at
    // launch: a bullet that follows its target moves only the curve's end.
    const ProjectilePaths::BezierControls c =
        ProjectilePaths::ControlPoints(startPoint, endPoint, forward, up, ctrl1DistanceFactor, ctrl1DistanceH,
                                       ctrl2DistanceFactor, ctrl2DistanceH, rotationZAngle);
    middlePoint1 = c.middle1;
    middlePoint2 = c.middle2;
    // 7
    allLength = ComputeThreeBezierCurveLenght(startPoint, endPoint, middlePoint1, middlePoint2);
    // Length 24 at speed 12 gives 2 seconds. Move works this out again from the current speed
    // before reading it.
    allTime = allLength / tbcSpeed;
    // 8: for the debug drawing only.
    line1 = {startPoint, c.foot1};
    line2 = {startPoint, startPoint + c.lift1};
    line3 = {startPoint, startPoint + forward};
}

void ThreeBezierCurveBullet::Move() {
    RW_PATCH(ThreeBezierCurveBullet, Move);
    engine::Transform* t = Transform();
    if (!t) return;
    if (needDrawLine) DrawConstruction();
    // Refreshes the end only. The control points and allLength are not recomputed, so progress is
    // still measured against the launch length.
    if (IsFollow()) ComputeEndPoint();
    // Faces the stored target position, not the end point or the curve's tangent, and is taken
    // from the position before this step.
    t->LookAt(targetPos);
    const float step = ProjectilePaths::PhysicsStep();
    passTime += step;
    tbcSpeed += Acceleration() * step;
    // Progress is passTime x tbcSpeed / allLength, with the current speed applied to the whole
    // time flown. For length 24, start speed 12 and acceleration 6, one second gives 18 / 24 =
    // 0.75. At speed 0 the time is infinite and the bullet stays at its start.
    allTime = allLength / tbcSpeed;
    // A curve of no length is flown at once, whatever the speed (0 / 0 would never arrive).
    const float at = allLength > 0.0f ? passTime / allTime : 1.0f;
    if (at >= 1.0f) {
        passTime = 0.0f;
        tbcSpeed = 0.0f;
        // The last step usually carries progress past 1, and the unclamped interpolation would
        // overshoot, so the end point is set directly. The pose is synced before DestorySelf so
        // that the base finds the bullet at its end.
        t->SetPosition(endPoint);
        ProjectilePaths::SyncPose(*this);
        DestorySelf(target.Get());
        return;
    }
    t->SetPosition(GetCurThreeBezierCurvePoint(startPoint, endPoint, middlePoint1, middlePoint2, at));
    ProjectilePaths::SyncPose(*this);
}

void ThreeBezierCurveBullet::DrawConstruction() {
    // Shown only in the engine's development views.
    const auto draw = [](const std::vector<engine::Vector3>& line, engine::Color color) {
        // A line cleared by OnDestroyClearCache has no front or back to read, so anything under
        // two points is skipped.
        if (line.size() >= 2) engine::DebugDraw::DrawLine(line.front(), line.back(), color);
    };
    draw(line1, engine::Color{0.0f, 0.0f, 1.0f, 1.0f});
    draw(line2, engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    draw(line3, engine::Color{0.0f, 1.0f, 0.0f, 1.0f});
    for (std::size_t i = 1; i < allPoints.size(); ++i)
        engine::DebugDraw::DrawLine(allPoints[i - 1], allPoints[i], engine::Color{0.0f, 1.0f, 1.0f, 1.0f});
}

float ThreeBezierCurveBullet::ComputeThreeBezierCurveLenght(engine::Vector3 start, engine::Vector3 end,
                                                            engine::Vector3 m1, engine::Vector3 m2) {
    RW_PATCH(ThreeBezierCurveBullet, ComputeThreeBezierCurveLenght, start, end, m1, m2);
    // Overwrites allPoints, so measuring another curve also changes the chords that
    // DrawConstruction shows.
    return ProjectilePaths::CurveLength(start, end, m1, m2, sameControlPoint, nultiple, &allPoints);
}

engine::Vector3 ThreeBezierCurveBullet::GetCurThreeBezierCurvePoint(engine::Vector3 start,
                                                                    engine::Vector3 end, engine::Vector3 m1,
                                                                    engine::Vector3 m2, float t) {
    RW_PATCH(ThreeBezierCurveBullet, GetCurThreeBezierCurvePoint, start, end, m1, m2, t);
    return ProjectilePaths::CurvePoint(start, end, m1, m2, sameControlPoint, t);
}

engine::Vector3 ThreeBezierCurveBullet::Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                               float t) {
    // The number tells the two Bezier overloads apart for the patch macro: 0 is the quadratic, 1
    // the cubic.
    RW_PATCH_OVERLOAD(ThreeBezierCurveBullet, Bezier, 0, p0, p1, p2, t);
    return ProjectilePaths::Bezier(p0, p1, p2, t);
}

engine::Vector3 ThreeBezierCurveBullet::Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                               engine::Vector3 p3, float t) {
    RW_PATCH_OVERLOAD(ThreeBezierCurveBullet, Bezier, 1, p0, p1, p2, p3, t);
    return ProjectilePaths::Bezier(p0, p1, p2, p3, t);
}

void ThreeBezierCurveBullet::OnDestroyClearCache() {
    RW_PATCH(ThreeBezierCurveBullet, OnDestroyClearCache);
    Projectile::OnDestroyClearCache();
    // Zeroing endPoint matters because ComputeEndPoint can return without setting it; the old end
    // would otherwise survive into the next InitSpecial. The speed, times and control values are
    // left alone, since InitSpecial assigns them all.
    startPoint = endPoint = middlePoint1 = middlePoint2 = engine::Vector3::Zero();
    line1.clear();
    line2.clear();
    line3.clear();
    allPoints.clear();
}

void ThreeBezierCurveBullet::OnAddFastCache() {
    RW_PATCH(ThreeBezierCurveBullet, OnAddFastCache);
    Projectile::OnAddFastCache();
}

void ThreeBezierCurveBullet::OnDestroyFastCaster() {
    RW_PATCH(ThreeBezierCurveBullet, OnDestroyFastCaster);
    Projectile::OnDestroyFastCaster();
}
