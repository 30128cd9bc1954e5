#pragma once
// A city road drawn as a smooth curve through a few control points: a Bezier path from the path
// library's pool, laid out by the road-mesh builder as a strip of the width class's width, and
// coloured by whose side the road belongs to. All city roads live under "RoadContainer".

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "platform/render/road_mesh_creator.h"
#include "worldmap/core/map/map_city_road_controller.h"

class CityRoadPath : public engine::MonoBehaviour {
public:
    static inline const std::array<std::string, 2> RoadWidthDests = {"小路", "大路"};
    static inline const std::vector<float> RoadWidths = {1.0f, 2.0f};

    // The scene object "RoadContainer": found by name on first use, made when missing, cached.
    static engine::Transform* RoadContainer();
    static void ResetRoadContainer();

    // Stores the id; with more than 2 control points also the width class, and builds the road.
    void InitRoad(std::int32_t Id, const std::vector<engine::Vector3>& CurvePositions,
                  std::int32_t RoadScale);
    void SetRoad(const std::vector<engine::Vector3>& CurvePositions);
    void SetRoadScale(std::int32_t RoadScale);
    // The curve's anchors (its control points 0, 3, 6, ...).
    std::vector<engine::Vector3> Points() const;
    // Points at unit spacing along the curve until the end repeats; distance = their count.
    void TryGetPathPointtDistance(std::vector<engine::Vector3>& points, float& distance) const;
    engine::GameObject* Entity() const;
    void SetRoadType(MapCityRoadType type);
    void OnDestroy() override;

    MapCityRoadType roadType = MapCityRoadType::Normal;
    engine::Ref<engine::RoadMeshCreator> meshCreator;
    engine::Ref<engine::PathCreator> pathCreator;
    std::int32_t Id = 0;
    std::int32_t RoadScale = 0;

private:
    void ApplyWidth();
};

struct CityPathCurve {
    std::int32_t Id = 0;
    std::vector<engine::Vector3> CurvePosition;
    float distance = 0;
    std::int32_t RoadScale = 0;
};
