#pragma once
// A terrain tile of the world map (2 x 3 cells of the terrain cell table per map block). When its
// model arrives it writes each cell's masks, mask rotations and element indices into the cell's
// renderer (unless the ground is drawn by the instanced compute renderer); 0.2 s after it is shown
// it asks the scripts for its block's data and enters the block, and when hidden it leaves it. A
// tile hidden while still waiting never enters. A cell the table lacks, or one with fewer than
// three element types, writes zeros for what is missing.

#include <array>
#include <cstdint>
#include <memory>

#include "foundation/mono/map_cs_update_mgr.h"
#include "worldmap/core/map_net_data.h"
#include "worldmap/elements/base/element_data_kinds.h"
#include "worldmap/elements/world_map_resize_element.h"

namespace Game::DB {
class gridInfo_tb;
}

namespace GameMap::Things {

class MapGrid : public WorldMapResizeElement<MapGridData>, public ICsUpdate {
    using Base = WorldMapResizeElement<MapGridData>;

public:
    static constexpr std::int32_t SIZE_X = 2;
    static constexpr std::int32_t SIZE_Y = 3;
    static inline float DelayGetTimer = 0.2f;

    // The seven values one cell writes, in property order.
    struct CellValues {
        float maskIndex1 = 0.0f, rotate1 = 0.0f, maskIndex2 = 0.0f, rotate2 = 0.0f;
        float element1 = 0.0f, element2 = 0.0f, element3 = 0.0f;
        friend bool operator==(const CellValues&, const CellValues&) = default;
    };

    MapGrid(std::shared_ptr<IMapNetData> netData, std::shared_ptr<const IMapPosTramsform> tramsform);
    ~MapGrid() override;

    bool OnShow(engine::Transform* parent) override;
    void OnHide() override;
    void Update(float dt) override;
    void OnGetData();
    void OnEntityLoaded(bool isLoaded) override;
    void OnEntityMap1();
    void OnEntityMap2();
    void TryCheckDisconnection();
    void CameraZoomChange(std::int32_t zoomType) override;
    bool OnChangedVision() override;
    void Resize(float cameraY, float size) override;

    // The table cell of tile-local cell (c, r) of the tile at grid (x, y): column 2x + c, row r - 3y.
    static engine::Vector2Int CellOf(engine::Vector2Int tile, std::int32_t c, std::int32_t r);
    // The six cells' values in renderer order (rows, then columns); sceneTypeOne picks the world
    // map's paired element indices.
    static std::array<CellValues, 6> CellValuesOf(const Game::DB::gridInfo_tb& table, engine::Vector2Int tile,
                                                  bool sceneTypeOne);

    std::shared_ptr<IMapNetData> CurMapNetData;
    bool isInVision = false;
    bool isGetData = false;
    float CurDelayGetTimer = 0.0f;

    static int MaskIndex1_Id, Rotate1_Id, MaskIndex2_Id, Rotate2_Id, ElementIndex1_Id, ElementIndex2_Id,
        ElementIndex3_Id;

protected:
    engine::Color GetColor(SeasonEnum season, float ratio) override;
    float GetSnowValue() override;
    engine::Color GetlightColor() override;

private:
    void Fill(bool sceneTypeOne);
    bool m_registered = false;
};

}  // namespace GameMap::Things
