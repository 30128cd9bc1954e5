#pragma once
// The four walls drawn around the playable map: walls 0 and 1 run along z, 2 and 3 along x. Each
// wall's texture repeats along its length through its renderer's "_MainTex_ST". Main thread only.

#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector4.h"

namespace engine {
class GameObject;
}

class MapBoundary : public engine::MonoBehaviour {
public:
    static constexpr float heightY = 0.01f;  // the walls' height above the ground
    static constexpr float heightY2 = 1.0f;  // inward inset
    static constexpr float ySize = 6.4f;     // one texture repeat, in tenths of a wall
    static constexpr float xSize = 0.5f;     // half a wall mesh, in tenths of the map

    // The four walls (a scene field): 0 and 1 along z, 2 and 3 along x.
    std::vector<engine::Ref<engine::GameObject>> boundarys;

    // Walls for the map from (x, y) to (mapWidth, mapHeight); the map passes 0, 0 and the fog
    // map's size. A missing wall is logged and the walls stay as they were.
    void SetSize(float x, float y, float mapWidth, float mapHeight);
    // The wall's texture repeats `size` times along it; a missing wall or renderer is skipped.
    void SetTiling(engine::GameObject* wall, float size);
    engine::Vector4 TilingOffset() const { return m_TilingOffset; }

private:
    engine::Vector4 m_TilingOffset{1.0f, 1.0f, 0.0f, 0.0f};
};
