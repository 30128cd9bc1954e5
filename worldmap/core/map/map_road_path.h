#pragma once
// A road shown as one mesh piece: its mesh comes from a road-mesh config and its colour
// ("_SelectedColor" in the renderer's property block) tells whose side the road belongs to.

#include <cstdint>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/render/material_property_block.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "worldmap/core/map/map_city_road_controller.h"

class MapRoadPath : public engine::MonoBehaviour {
public:
    static constexpr engine::Color NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color OwnSideColor{41.0f / 255.0f, 233.0f / 255.0f, 107.0f / 255.0f, 1.0f};
    static constexpr engine::Color EnemySideColor{40.0f / 255.0f, 58.0f / 255.0f, 1.0f, 1.0f};
    // Index maps of the road mesh's top and side triangles.
    static constexpr int triangleMap[] = {0, 8, 1, 1, 8, 9};
    static constexpr int sidesTriangleMap[] = {4, 6, 14, 12, 4, 14, 5, 15, 7, 13, 15, 5};

    // With a config, SetRoad; without one nothing changes.
    void InitRoad(std::int32_t Id, const RoadMeshConfig* cfg);
    // Makes the property block when missing and shows the config's mesh.
    void SetRoad(const RoadMeshConfig& cfg);
    // Every shared material of the renderer gets main texture scale (1, 0.02).
    void AssignMaterials();
    void SetColor(engine::Color color);
    void SetRoadType(MapCityRoadType type);
    engine::GameObject* Entity() const { return GetGameObject(); }
    void OnDestroy() override;

    float roadWidth = 0.4f;
    float thickness = 0.15f;
    MapCityRoadType roadType = MapCityRoadType::Normal;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    std::unique_ptr<engine::MaterialPropertyBlock> m_materialPropertyBlock;
};
