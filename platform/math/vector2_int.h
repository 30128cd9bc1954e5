#pragma once

// 2D vector of ints (grid cells, pixel sizes). An aggregate: Vector2Int{x, y}; Vector2Int{} is zero.

namespace engine {

struct Vector2Int {
    int x = 0;
    int y = 0;

    static constexpr Vector2Int Zero() { return {0, 0}; }
    static constexpr Vector2Int One() { return {1, 1}; }

    friend constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(Vector2Int a, Vector2Int b) { return !(a == b); }
};

}  // namespace engine
