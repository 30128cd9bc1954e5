#pragma once
// Small pieces of the world map: the tower city element (keeps its model at every zoom level and
// tells the registry of clicks), the gap building data with its shared responsibility set, and
// WorldMap::GridData, the grid record of one building with the slot codes of its cells.

#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/vector3.h"
#include "worldmap/elements/base/element_data_kinds.h"
#include "worldmap/elements/world_map_resize_element.h"

class buildings;
class worldMapRes;

namespace GameMap::Things {

class TowerCity : public WorldMapResizeElement<BuildingData> {
    using Base = WorldMapResizeElement<BuildingData>;

public:
    explicit TowerCity(std::shared_ptr<const IMapPosTramsform> tramsform);
    void OnEntityLoaded(bool isLoaded) override;
    bool OnShow(engine::Transform* parent) override;
    // The base's touch handling, then the registry's click listeners hear of this element.
    void OnTouchClick() override;
    using Base::Init;
    void Init(std::shared_ptr<ElementDataBase> data) override;
    void Resize(float cameraY, float size) override;
};

}  // namespace GameMap::Things

class GapData : public BuildingData {
public:
    static inline std::bitset<4> Responsibility{};
};

namespace WorldMap {

struct GridData {
    std::int32_t Id = 0;
    std::int32_t x = 0;
    std::int32_t z = 0;
    const buildings* data = nullptr;
    const worldMapRes* res = nullptr;
    std::vector<std::int64_t> occupys;
    bool isMover = false;
    bool isValid = true;
    bool isrhombus = false;
    std::int32_t citySlotId = 0;
    bool isShowRender = true;
    float cx = 0.0f;
    float cz = 0.0f;
    std::int32_t subtype = 1;
    std::int32_t areaId = 0;
    std::int32_t resId = 0;
    float angle = 0.0f;
    std::int32_t nameId = 0;
    std::int32_t level = 0;
    std::vector<std::int32_t> villageSlotId;

    // The resource row's footprint; 1 without a row.
    std::int32_t width() const;
    std::int32_t height() const;
    // Refills occupys with the codes of the width x height footprint from the logic cell of
    // worldPos (x and z truncated).
    void UpdateOccupys(engine::Vector3 worldPos);
};

}  // namespace WorldMap
