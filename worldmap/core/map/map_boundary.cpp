/*
 * SetSize scales, tiles and places the four walls around a centre, then moves the boundary object
 * to that centre; SetTiling writes each wall's repeat count into its renderer's property block
 * instead of the material.
 */
#include "worldmap/core/map/map_boundary.h"

#include <algorithm>
#include <cmath>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "util/p.h"

void MapBoundary::SetSize(float x, float y, float mapWidth, float mapHeight) {
    RW_PATCH(MapBoundary, SetSize, x, y, mapWidth, mapHeight);
    constexpr std::size_t kWalls = 4;
    // All four are checked before the first is touched, so a missing wall cannot leave a
    // half-resized boundary.
    const bool complete =
        boundarys.size() >= kWalls &&
        std::all_of(boundarys.begin(), boundarys.begin() + kWalls,
                    [](const engine::Ref<engine::GameObject>& wall) { return wall.Get() != nullptr; });
    if (!complete) {
        P::LogError("MapBoundary.SetSize: the boundary needs four walls");
        return;
    }
    // For 0, 0, 1000, 800: a is 80, b 100, c 500, d 400 and inset 4, so walls 0 and 1 stand at x
    // -496 and 496, walls 2 and 3 at z 396 and -396; wall 0 repeats its texture 80 / 6.4 = 12.5
    // times.
    const float a = (mapHeight - y) / 10.0f;
    const float b = (mapWidth - x) / 10.0f;
    const float c = std::fabs(mapWidth - x) / 2.0f;
    const float d = std::fabs(mapHeight - y) / 2.0f;
    const float inset = xSize * 10.0f - heightY2;
    const struct {
        float length;
        engine::Vector3 position;
    } walls[] = {
        {a, {inset - c, heightY, 0.0f}},
        {a, {c - inset, heightY, 0.0f}},
        {b, {0.0f, heightY, d - inset}},
        {b, {0.0f, heightY, inset - d}},
    };
    for (std::size_t i = 0; i < kWalls; ++i) {
        engine::GameObject* wall = boundarys[i].Get();
        wall->GetTransform()->SetLocalScale({1.0f, 1.0f, walls[i].length});
        SetTiling(wall, walls[i].length / ySize);
        wall->GetTransform()->SetLocalPosition(walls[i].position);
    }
    GetTransform()->SetPosition({(x + mapWidth) / 2.0f, 0.0f, -(mapHeight - y) / 2.0f});
}

void MapBoundary::SetTiling(engine::GameObject* wall, float size) {
    RW_PATCH(MapBoundary, SetTiling, wall, size);
    m_TilingOffset = {1.0f, size, 1.0f, 1.0f};
    engine::Renderer* renderer = wall ? wall->GetComponent<engine::Renderer>() : nullptr;
    if (!renderer) return;
    static const int mainTexST = engine::Shader::PropertyToID("_MainTex_ST");
    engine::MaterialPropertyBlock block;
    // Read first, so that other properties already in the block are written back with the tiling.
    renderer->GetPropertyBlock(block);
    block.SetVector(mainTexST, m_TilingOffset);
    renderer->SetPropertyBlock(block);
}
