#pragma once

// Axis-aligned 2D rectangle: position (x, y) of the minimum corner plus a size. An aggregate
// of four floats in this order (stored byte-wise elsewhere): Rect{x, y, width, height}.
// A negative width or height is kept as given; XMin()/XMax() then follow the sign.

#include "platform/math/mathf.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static constexpr Rect Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    static constexpr Rect FromPositionSize(Vector2 position, Vector2 size) {
        return {position.x, position.y, size.x, size.y};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    // Moving one edge keeps the opposite edge where it is.
    constexpr void SetXMin(float v) {
        float oldMax = XMax();
        x = v;
        width = oldMax - x;
    }
    constexpr void SetYMin(float v) {
        float oldMax = YMax();
        y = v;
        height = oldMax - y;
    }
    constexpr void SetXMax(float v) { width = v - x; }
    constexpr void SetYMax(float v) { height = v - y; }

    constexpr Vector2 Position() const { return {x, y}; }
    constexpr void SetPosition(Vector2 p) {
        x = p.x;
        y = p.y;
    }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr void SetSize(Vector2 s) {
        width = s.x;
        height = s.y;
    }
    constexpr Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    // Moves the rect, keeping its size.
    constexpr void SetCenter(Vector2 c) {
        x = c.x - width / 2.0f;
        y = c.y - height / 2.0f;
    }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr void Set(float newX, float newY, float newWidth, float newHeight) {
        x = newX;
        y = newY;
        width = newWidth;
        height = newHeight;
    }

    // Min edges inclusive, max edges exclusive. A rect with negative size contains nothing
    // unless allowInverse.
    constexpr bool Contains(Vector2 point, bool allowInverse = false) const {
        if (!allowInverse)
            return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
        Rect n = Ordered();
        return point.x >= n.XMin() && point.x < n.XMax() && point.y >= n.YMin() && point.y < n.YMax();
    }
    constexpr bool Contains(Vector3 point, bool allowInverse = false) const {
        return Contains(Vector2{point.x, point.y}, allowInverse);
    }
    // True when the interiors overlap (touching edges do not count).
    constexpr bool Overlaps(const Rect& other, bool allowInverse = false) const {
        Rect a = allowInverse ? Ordered() : *this;
        Rect b = allowInverse ? other.Ordered() : other;
        return b.XMax() > a.XMin() && b.XMin() < a.XMax() && b.YMax() > a.YMin() && b.YMin() < a.YMax();
    }
    // Point for normalized (0..1) coordinates inside the rect, and back (clamped).
    static constexpr Vector2 NormalizedToPoint(const Rect& r, Vector2 normalized) {
        return {Mathf::Lerp(r.x, r.XMax(), normalized.x), Mathf::Lerp(r.y, r.YMax(), normalized.y)};
    }
    static constexpr Vector2 PointToNormalized(const Rect& r, Vector2 point) {
        return {Mathf::InverseLerp(r.x, r.XMax(), point.x), Mathf::InverseLerp(r.y, r.YMax(), point.y)};
    }

    // Exact compare.
    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

private:
    // Same area with non-negative width and height.
    constexpr Rect Ordered() const {
        Rect r = *this;
        if (r.width < 0.0f) {
            r.x += r.width;
            r.width = -r.width;
        }
        if (r.height < 0.0f) {
            r.y += r.height;
            r.height = -r.height;
        }
        return r;
    }
};

}  // namespace engine
