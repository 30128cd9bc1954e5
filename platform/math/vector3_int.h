#pragma once

// 3D vector of ints. An aggregate: Vector3Int{x, y, z}; Vector3Int{} is zero.

namespace engine {

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    static constexpr Vector3Int Zero() { return {0, 0, 0}; }
    static constexpr Vector3Int One() { return {1, 1, 1}; }

    friend constexpr bool operator==(Vector3Int a, Vector3Int b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
    friend constexpr bool operator!=(Vector3Int a, Vector3Int b) { return !(a == b); }
};

}  // namespace engine
