#pragma once
// Clip shapes: parametric figures on the ground plane (x sideways, z toward the castle) that turn
// themselves into polygons of integer points (each coordinate × 100, truncated toward zero). The
// level's pre-cut shapes, its grass rectangle and the trigger areas are clip shapes; the erase
// container subtracts their polygons from the ground.

#include <cstdint>
#include <memory>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "minigames/cutvx_enums.h"
#include "platform/math/vector3.h"

namespace Erase {

using ClipPath = ClipperLib::Path;
using ClipPaths = ClipperLib::Paths;

class IClipBase {
public:
    virtual ~IClipBase() = default;
    virtual const ClipPath& Clip() const = 0;
    virtual engine::Vector3 Position() const = 0;
    virtual void SetPosition(engine::Vector3 worldPosition) = 0;
};

class MathTool {
public:
    MathTool() = delete;
    // The rotation by `angle` degrees about the vertical axis: (1, 0, 0) at 90° is (0, 0, -1).
    static engine::Vector3 RotateInXZ(engine::Vector3 v, float angle);
    // The heading in degrees, measured from +z toward +x.
    static float ToAngle(engine::Vector3 direction);
    // (trunc(x × 100), trunc(z × 100)).
    static ClipperLib::IntPoint ToIntPoint(engine::Vector3 groundPoint);
};

class ClipBase : public IClipBase {
public:
    ClipBase(CutVx::EraseClipType type) : clipType(type) {}
    ~ClipBase() override = default;

    const ClipPath& Clip() const override { return m_Clip; }
    engine::Vector3 Position() const override { return _Position; }
    void SetPosition(engine::Vector3 worldPosition) override;
    virtual void Calculation() = 0;

    std::int32_t clipId = 0;
    CutVx::EraseClipType clipType;
    engine::Vector3 _Position{};
    float angle = 0.0f;

protected:
    // Appends the polar corner (r, phi): Position + RotateInXZ((r, 0, 0), phi).
    void AddPolar(float r, float phi);
    void AddPoint(engine::Vector3 groundPoint) { m_Clip.push_back(MathTool::ToIntPoint(groundPoint)); }

    ClipPath m_Clip;
};

class ClipCircle : public ClipBase {
public:
    ClipCircle() : ClipBase(CutVx::EraseClipType::Circle) {}
    void SetData(float radius);
    void Calculation() override;
    float radius = 0.8f;
};

class ClipRectangle : public ClipBase {
public:
    ClipRectangle() : ClipBase(CutVx::EraseClipType::Rectangle) {}
    void SetData(float width, float height, float angle, bool isCenter);
    void Calculation() override;
    float width = 2.0f;
    float height = 3.0f;
    bool isCenter = true;

protected:
    explicit ClipRectangle(CutVx::EraseClipType type) : ClipBase(type) {}
};

// The ground before any cut: centred in x, reaching forward from its position by `height`.
class EraseGrassTerrain : public ClipRectangle {
public:
    EraseGrassTerrain() : ClipRectangle(CutVx::EraseClipType::GrassTerrain) {}
    void Calculation() override;
};

class ClipSector : public ClipBase {
public:
    ClipSector() : ClipBase(CutVx::EraseClipType::Sector) {}
    void SetData(float radius, float sectorVal, float angle);
    void Calculation() override;
    float radius = 1.6f;
    float sectorVal = 60.0f;
};

class ClipTriangle : public ClipBase {
public:
    ClipTriangle() : ClipBase(CutVx::EraseClipType::Triangle) {}
    void SetData(float radius, float diffAngle, float angle);
    void Calculation() override;
    float radius = 0.8f;
    float diffAngle = 0.0f;
};

class ClipPolygon : public ClipBase {
public:
    ClipPolygon() : ClipBase(CutVx::EraseClipType::Polygon) {}
    void SetData(std::vector<engine::Vector3> PosList);
    void Calculation() override;
    std::vector<engine::Vector3> PosList;
};

class ClipSidePolygon : public ClipBase {
public:
    ClipSidePolygon() : ClipBase(CutVx::EraseClipType::SidePolygon) {}
    void SetData(float radius, std::int32_t sidelength, float angle);
    void Calculation() override;
    float radius = 0.8f;
    std::int32_t sidelength = 5;

protected:
    // The corners into m_Clip (already emptied).
    void SidePolygonCorners();
};

class ClipPointPolygon : public ClipBase {
public:
    ClipPointPolygon() : ClipBase(CutVx::EraseClipType::PointPolygon) {}
    void SetData(float radius, float insideRadius, std::int32_t posNum, float angle);
    void Calculation() override;
    float radius = 0.8f;
    float insideRadius = 0.6f;
    std::int32_t posNum = 5;
};

}  // namespace Erase
