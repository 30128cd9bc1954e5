#include "worldmap/core/map/map_boundary.h"

#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "util/p.h"

void MapBoundary::SetWall(int index, engine::GameObject* wall) {
    if (index < 0 || index >= static_cast<int>(boundarys.size())) {
        P::LogError("MapBoundary.SetWall: no wall " + std::to_string(index));
        return;
    }
    boundarys[static_cast<std::size_t>(index)] = wall;
}

void MapBoundary::SetSize(float x, float y, float mapWidth, float mapHeight) {
    for (const auto& wall : boundarys) {
        if (!wall.Get()) {
            P::LogError("MapBoundary.SetSize: a boundary wall is missing");
            return;
        }
    }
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
    for (std::size_t i = 0; i < boundarys.size(); ++i) {
        engine::GameObject* wall = boundarys[i].Get();
        wall->GetTransform()->SetLocalScale({1.0f, 1.0f, walls[i].length});
        SetTiling(wall, walls[i].length / ySize);
        wall->GetTransform()->SetLocalPosition(walls[i].position);
    }
    GetTransform()->SetPosition({(x + mapWidth) / 2.0f, 0.0f, -(mapHeight - y) / 2.0f});
}

void MapBoundary::SetTiling(engine::GameObject* wall, float size) {
    m_TilingOffset = {1.0f, size, 1.0f, 1.0f};
    engine::Renderer* renderer = wall ? wall->GetComponent<engine::Renderer>() : nullptr;
    if (!renderer) return;
    static const int mainTexST = engine::Shader::PropertyToID("_MainTex_ST");
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    block.SetVector(mainTexST, m_TilingOffset);
    renderer->SetPropertyBlock(block);
}
