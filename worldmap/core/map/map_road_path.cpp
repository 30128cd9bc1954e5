/*
 * Shows one road mesh and tints it through a property block, so the colour belongs to this
 * renderer and not to the shared material. InitRoad leads to SetRoad, which makes the block and
 * sets the mesh; SetRoadType stores the type and hands its colour to SetColor. SetRoad has to come
 * first: without the block, the type is stored but no colour is applied.
 */
#include "worldmap/core/map/map_road_path.h"

#include "foundation/patch/patch_hook.h"
#include "platform/render/material.h"
#include "platform/render/shader.h"

namespace {

// The id is looked up on the first call and kept in the static for later ones.
int MapRoadSelectedColor() {
    static const int id = engine::Shader::PropertyToID("_SelectedColor");
    return id;
}

}  // namespace

void MapRoadPath::InitRoad(std::int32_t Id, const RoadMeshConfig* cfg) {
    RW_PATCH(MapRoadPath, InitRoad, Id, cfg);
    if (cfg) SetRoad(*cfg);
}

void MapRoadPath::SetRoad(const RoadMeshConfig& cfg) {
    RW_PATCH(MapRoadPath, SetRoad, cfg);
    if (!m_materialPropertyBlock) m_materialPropertyBlock = std::make_unique<engine::MaterialPropertyBlock>();
    if (engine::MeshFilter* filter = meshFilter.Get()) filter->SetSharedMesh(cfg.mesh);
}

void MapRoadPath::AssignMaterials() {
    RW_PATCH(MapRoadPath, AssignMaterials);
    engine::MeshRenderer* renderer = meshRenderer.Get();
    if (!renderer) return;
    // These materials are shared, so the new scale also shows on other renderers that use them.
    for (const auto& material : renderer->SharedMaterials()) {
        if (!material) continue;
        // The main texture's scale (1, 0.02), its offset kept.
        const engine::Vector4 st = material->GetVector("_MainTex_ST");
        material->SetVector("_MainTex_ST", {1.0f, 0.02f, st.z, st.w});
    }
}

void MapRoadPath::SetColor(engine::Color color) {
    RW_PATCH(MapRoadPath, SetColor, color);
    engine::MeshRenderer* renderer = meshRenderer.Get();
    if (!renderer || !m_materialPropertyBlock) return;  // SetRoad makes the block first
    // The renderer's present block is read first, so writing it back keeps the other properties
    // set there.
    renderer->GetPropertyBlock(*m_materialPropertyBlock);
    m_materialPropertyBlock->SetColor(MapRoadSelectedColor(), color);
    renderer->SetPropertyBlock(*m_materialPropertyBlock);
}

void MapRoadPath::SetRoadType(MapCityRoadType type) {
    RW_PATCH(MapRoadPath, SetRoadType, type);
    roadType = type;
    SetColor(type == MapCityRoadType::OwnSide     ? OwnSideColor
             : type == MapCityRoadType::EnemySide ? EnemySideColor
                                                  : NormalColor);
}

// With the references and block gone, a later SetColor returns early.
void MapRoadPath::OnDestroy() {
    RW_PATCH(MapRoadPath, OnDestroy);
    meshFilter = nullptr;
    meshRenderer = nullptr;
    m_materialPropertyBlock.reset();
}
