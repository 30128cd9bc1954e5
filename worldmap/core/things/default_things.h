#pragma once
// The static things of the world map made from obstacle rows: DefualtThings turns its model to the
// stored yaw and scales it by the shown map's obstacle scale; quarries and gold ores scale with
// the field range and stand on the bottom corner of their rhombus footprint; Grass keeps its base.

#include <memory>

#include "worldmap/elements/base/element_data_kinds.h"
#include "worldmap/elements/dynamic_change_element.h"
#include "worldmap/elements/element_base.h"
#include "worldmap/elements/world_map_resize_element.h"

namespace GameMap::Things {

class DefualtThings : public DynamicChangeElement<DefaultData> {
    using Base = DynamicChangeElement<DefaultData>;

public:
    explicit DefualtThings(std::shared_ptr<const IMapPosTramsform> tramsform);
    using Base::Init;
    void Init(std::shared_ptr<ElementDataBase> data) override;
    // With a model: rotation (0, angle, 0) and scale by the scene type's obstacle scale (1 without
    // an entry). A failed load leaves nothing to turn.
    void OnEntityLoaded(bool isLoaded) override;
};

// The shared body of the quarry and the gold ore.
class FieldResourceThing : public WorldMapResizeElement<DefaultData> {
    using Base = WorldMapResizeElement<DefaultData>;

public:
    explicit FieldResourceThing(std::shared_ptr<const IMapPosTramsform> tramsform);
    using Base::Init;
    void Init(std::shared_ptr<ElementDataBase> data) override;
    ZoomScaleType GetZoomScaleType() override;
    // The position, or with a centre offset that position less the offset on the footprint's
    // bottom corner.
    engine::Vector3 TransformToCenter() const override;
    // Tells the registry's click listeners, then the base's click.
    void OnTouchClick() override;
};

class QuarryBuilding : public FieldResourceThing {
public:
    explicit QuarryBuilding(std::shared_ptr<const IMapPosTramsform> tramsform);
};

class GoldOore : public FieldResourceThing {
public:
    explicit GoldOore(std::shared_ptr<const IMapPosTramsform> tramsform);
};

class Grass : public ElementBase<DefaultData> {
    using Base = ElementBase<DefaultData>;

public:
    explicit Grass(std::shared_ptr<const IMapPosTramsform> tramsform);
    using Base::Init;
    void Init(std::shared_ptr<ElementDataBase> data) override;
};

}  // namespace GameMap::Things
