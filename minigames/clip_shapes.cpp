/*
 * Turns figure parameters into integer polygons for clipping. SetData stores the parameters and
 * runs Calculation, which empties m_Clip and refills it corner by corner through
 * MathTool::ToIntPoint. _Position is read while the corners are built, so SetPosition has to come
 * before SetData or Calculation for a move to show in the polygon. Input that a figure refuses
 * leaves m_Clip empty, not holding the previous outline.
 */
#include "minigames/clip_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/patch/patch_hook.h"
#include "util/clipper_ex.h"
#include "util/p.h"

namespace Erase {

// At 90° (0, 0, 1) becomes (1, 0, 0): growing angles turn +z toward +x, the same sense in which
// ToAngle measures.
engine::Vector3 MathTool::RotateInXZ(engine::Vector3 v, float angle) {
    RW_PATCH_STATIC(MathTool, RotateInXZ, v, angle);
    const float a = angle * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return engine::Vector3{v.x * c + v.z * s, v.y, v.z * c - v.x * s};
}

// Subtracting from 90 moves atan2's zero from +x to +z: +z gives 0, +x 90, -x -90. The result
// spans -90 to 270 and is not wrapped, so compare headings modulo 360.
float MathTool::ToAngle(engine::Vector3 direction) {
    RW_PATCH_STATIC(MathTool, ToAngle, direction);
    return 90.0f - std::atan2(direction.z, direction.x) * 180.0f / std::numbers::pi_v<float>;
}

ClipperLib::IntPoint MathTool::ToIntPoint(engine::Vector3 groundPoint) {
    RW_PATCH_STATIC(MathTool, ToIntPoint, groundPoint);
    return ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(groundPoint.x * clipperEx::ClipScale),
                                static_cast<ClipperLib::cInt>(groundPoint.z * clipperEx::ClipScale));
}

void ClipBase::SetPosition(engine::Vector3 worldPosition) {
    RW_PATCH(ClipBase, SetPosition, worldPosition);
    _Position = worldPosition;
}

void ClipBase::AddPolar(float r, float phi) {
    AddPoint(_Position + MathTool::RotateInXZ(engine::Vector3{r, 0.0f, 0.0f}, phi));
}

namespace {
// Corners of a circle-like figure: 24 a unit of radius, never fewer than 10.
int ShapesRoundCorners(float radius) {
    // The fraction is dropped: radius 0.8 gives 19 corners, while 0.4 gives 9 and is raised to 10.
    return std::max(static_cast<int>(radius * 24.0f), 10);
}
}  // namespace

void ClipCircle::SetData(float radius_) {
    RW_PATCH(ClipCircle, SetData, radius_);
    radius = radius_;
    Calculation();
}

void ClipCircle::Calculation() {
    RW_PATCH(ClipCircle, Calculation);
    m_Clip.clear();
    if (radius <= 0.0f) {
        P::LogError("圆的半径不允许为0");
        return;
    }
    const int n = ShapesRoundCorners(radius);
    for (int i = 0; i < n; ++i)
        AddPolar(radius, 360.0f * static_cast<float>(i) / static_cast<float>(n));
}

void ClipRectangle::SetData(float width_, float height_, float angle_, bool isCenter_) {
    RW_PATCH(ClipRectangle, SetData, width_, height_, angle_, isCenter_);
    width = width_;
    height = height_;
    angle = angle_;
    isCenter = isCenter_;
    Calculation();
}

void ClipRectangle::Calculation() {
    RW_PATCH(ClipRectangle, Calculation);
    m_Clip.clear();
    // isCenter shifts x alone: a width of 2 spans -1 to 1 when set and 0 to 2 when not, while z is
    // centred both ways. The corners turn about _Position, which is added after the rotation.
    const float hw = isCenter ? width / 2.0f : 0.0f;
    const float hh = height / 2.0f;
    const engine::Vector3 corners[] = {
        {-hw, 0.0f, -hh}, {-hw, 0.0f, height - hh}, {width - hw, 0.0f, height - hh}, {width - hw, 0.0f, -hh}};
    for (const auto& p : corners)
        AddPoint(_Position + MathTool::RotateInXZ(p, angle));
}

// Reached through the inherited SetData, whose call to Calculation is virtual; isCenter has no
// effect here.
void EraseGrassTerrain::Calculation() {
    RW_PATCH(EraseGrassTerrain, Calculation);
    m_Clip.clear();
    const float hw = width / 2.0f;
    const engine::Vector3 corners[] = {
        {-hw, 0.0f, 0.0f}, {-hw, 0.0f, height}, {hw, 0.0f, height}, {hw, 0.0f, 0.0f}};
    for (const auto& p : corners)
        AddPoint(_Position + MathTool::RotateInXZ(p, angle));
}

void ClipSector::SetData(float radius_, float sectorVal_, float angle_) {
    RW_PATCH(ClipSector, SetData, radius_, sectorVal_, angle_);
    radius = radius_;
    sectorVal = sectorVal_;
    angle = angle_;
    Calculation();
}

void ClipSector::Calculation() {
    RW_PATCH(ClipSector, Calculation);
    m_Clip.clear();
    const int n = ShapesRoundCorners(radius);
    const float s = 360.0f / static_cast<float>(n);
    // Less than one slice would leave a single arc corner and no area. Radius 0.4 means 10 slices
    // of 36°, so a 30° sector is refused.
    if (sectorVal < s) {
        P::LogErrorFormat("无效扇形 角度值小于最小切割角度 sectorVal:{0} sliceAngle:{1}", sectorVal, s);
        return;
    }
    AddPoint(_Position);
    // The arc ends on the last whole slice within sectorVal: radius 1.6 gives 38 slices of about
    // 9.47°, so 60° yields 7 arc corners, the last near 56.8°. The bound i < n keeps a full turn
    // from repeating the first corner.
    for (int i = 0; i < n && s * static_cast<float>(i) <= sectorVal; ++i)
        AddPolar(radius, s * static_cast<float>(i) + angle);
}

void ClipTriangle::SetData(float radius_, float diffAngle_, float angle_) {
    RW_PATCH(ClipTriangle, SetData, radius_, diffAngle_, angle_);
    radius = radius_;
    diffAngle = diffAngle_;
    angle = angle_;
    Calculation();
}

// One corner lies at angle and the other two mirror each other about it: diffAngle 0 gives 0°,
// 120° and 240°, while 30 gives 0°, 150° and 210°, a narrower base.
void ClipTriangle::Calculation() {
    RW_PATCH(ClipTriangle, Calculation);
    m_Clip.clear();
    AddPolar(radius, angle);
    AddPolar(radius, angle + diffAngle + 120.0f);
    AddPolar(radius, angle + 360.0f - (diffAngle + 120.0f));
}

void ClipPolygon::SetData(std::vector<engine::Vector3> PosList_) {
    RW_PATCH(ClipPolygon, SetData, PosList_);
    PosList = std::move(PosList_);
    Calculation();
}

void ClipPolygon::Calculation() {
    RW_PATCH(ClipPolygon, Calculation);
    m_Clip.clear();
    // The points are absolute ground positions: neither _Position nor angle is applied, so
    // SetPosition does not move this figure.
    for (const auto& p : PosList)
        AddPoint(p);
}

void ClipSidePolygon::SetData(float radius_, std::int32_t sidelength_, float angle_) {
    RW_PATCH(ClipSidePolygon, SetData, radius_, sidelength_, angle_);
    radius = radius_;
    sidelength = sidelength_;
    angle = angle_;
    Calculation();
}

void ClipSidePolygon::SidePolygonCorners() {
    // sidelength is the number of corners, not a length; below 1 the path stays empty.
    if (sidelength < 1) return;
    for (std::int32_t i = 0; i < sidelength; ++i)
        AddPolar(radius, 360.0f * static_cast<float>(i) / static_cast<float>(sidelength) + angle);
}

void ClipSidePolygon::Calculation() {
    RW_PATCH(ClipSidePolygon, Calculation);
    m_Clip.clear();
    SidePolygonCorners();
}

void ClipPointPolygon::SetData(float radius_, float insideRadius_, std::int32_t posNum_, float angle_) {
    RW_PATCH(ClipPointPolygon, SetData, radius_, insideRadius_, posNum_, angle_);
    radius = radius_;
    insideRadius = insideRadius_;
    posNum = posNum_;
    angle = angle_;
    Calculation();
}

void ClipPointPolygon::Calculation() {
    RW_PATCH(ClipPointPolygon, Calculation);
    m_Clip.clear();
    // 64-bit: a corner count read from a file cannot overflow the doubling.
    const std::int64_t m = 2 * static_cast<std::int64_t>(posNum);
    if (m < 1) return;
    // Even steps fall on radius, odd ones on insideRadius: posNum 5 makes 10 corners 36° apart,
    // starting with an outer one.
    for (std::int64_t i = 0; i < m; ++i)
        AddPolar(i % 2 == 0 ? radius : insideRadius,
                 360.0f * static_cast<float>(i) / static_cast<float>(m) + angle);
}

}  // namespace Erase
