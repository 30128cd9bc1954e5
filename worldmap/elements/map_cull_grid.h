#pragma once
// One cull cell of element streaming: its entity (MapCullGrid, over MapCullGridData with the
// cell's cull index), and the transform from a cell's grid position (column, -row) to its world
// centre. A cell shown by the cells' cull group switches its element loader on at the camera's
// zoom level and asks the map controller for its block's static elements; hidden, it switches the
// loader off (zoom 9), which hides what it showed.

#include <cstdint>
#include <memory>

#include "worldmap/core/db/i_map_pos_tramsform.h"
#include "worldmap/core/map/map_broadcast_contracts.h"
#include "worldmap/elements/base/element_data_base.h"
#include "worldmap/elements/base/element_hash_id.h"
#include "worldmap/elements/element_base.h"

class MapCullGridData : public ElementDataBase {
public:
    std::int32_t HashId() const override { return Index + ElementHashId::MapCullGrid; }

    std::int32_t Index = 0;  // the cell's cull index
};

class MapCullPosTramsform : public IMapPosTramsform {
public:
    // (160 x + 80, 0, 240 y - 120) with the default cell size.
    void PosTransform(engine::Vector2Int originalPos, engine::Vector3& TargetPos) const override;
    void InnernalPosTransform(engine::Vector2Int originalPos, engine::Vector2Int GridSize,
                              engine::Vector3& TargetPos) const override;
    // (160 x, 0, 240 y).
    void SizeTransform(engine::Vector2Int originalPos, engine::Vector3& TargetPos) const override;
};

class MapCullGrid : public ElementBase<MapCullGridData>, public ILocalBlockElement {
public:
    // A switched-off loader records this zoom value.
    static constexpr int kHiddenZoom = 9;

    explicit MapCullGrid(std::shared_ptr<const IMapPosTramsform> posTramsform);

    bool OnShow(engine::Transform* parent) override;
    void OnHide() override;
    void InitShow() override;
    int CullPriority() const override { return 0; }
    void OnEntityLoaded(bool isLoaded) override;
    bool OnChangedVision() override;
    void OnCheckLocalBlockElement() override;

    std::int32_t Index() const;
};
