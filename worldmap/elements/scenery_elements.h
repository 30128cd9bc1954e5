#pragma once
// The small element classes of the world map's scenery and resource spots. Rivers turn and scale
// by the current map's obstacle scale and take the water colours; Water takes the map grid's;
// fields, army provisions and lumberyards scale by the field range and stand on the bottom corner
// of their rhombus footprint; the rest keep their bases as they are.

#include <memory>

#include "worldmap/elements/base/element_data_kinds.h"
#include "worldmap/elements/element_base.h"
#include "worldmap/elements/world_map_resize_element.h"

namespace GameMap::Things {

class Rivers : public DynamicChangeElement<DefaultData> {
    using Base = DynamicChangeElement<DefaultData>;

public:
    explicit Rivers(std::shared_ptr<const IMapPosTramsform> tramsform);
    void OnEntityLoaded(bool isLoaded) override;
    // The obstacle scale of the shown map's scene type; 1 without an entry.
    static float RiverScale();

    // A patched override calls the element chain's own step through these.
    RW_PATCH_BASE_DECLARE(Rivers, Base, OnEntityLoaded, void(bool));

protected:
    engine::Color GetColor(SeasonEnum season, float ratio) override;
    float GetSnowValue() override;
    engine::Color GetlightColor() override;
};

class Freld : public WorldMapResizeElement<BuildingData> {
    using Base = WorldMapResizeElement<BuildingData>;

public:
    explicit Freld(std::shared_ptr<const IMapPosTramsform> tramsform);
    ZoomScaleType GetZoomScaleType() override;
    engine::Vector3 TransformToCenter() const override;
    void OnTouchClick() override;
    void Resize(float cameraY, float size) override;

    // A patched override calls the element chain's own step through these.
    RW_PATCH_BASE_DECLARE(Freld, Base, TransformToCenter, engine::Vector3());
    RW_PATCH_BASE_DECLARE(Freld, Base, OnTouchClick, void());
};

class ArmyProvisions : public WorldMapResizeElement<DefaultData> {
    using Base = WorldMapResizeElement<DefaultData>;

public:
    explicit ArmyProvisions(std::shared_ptr<const IMapPosTramsform> tramsform);
    ZoomScaleType GetZoomScaleType() override;
    engine::Vector3 TransformToCenter() const override;

    // A patched override calls the element chain's own step through these.
    RW_PATCH_BASE_DECLARE(ArmyProvisions, Base, TransformToCenter, engine::Vector3());
};

class ScaleThings : public WorldMapResizeElement<DefaultData> {
public:
    explicit ScaleThings(std::shared_ptr<const IMapPosTramsform> tramsform)
        : WorldMapResizeElement<DefaultData>(std::move(tramsform)) {}
};

}  // namespace GameMap::Things

class Water : public DynamicChangeElement<DefaultData> {
    using Base = DynamicChangeElement<DefaultData>;

public:
    explicit Water(std::shared_ptr<const IMapPosTramsform> tramsform);

protected:
    engine::Color GetColor(SeasonEnum season, float ratio) override;
    float GetSnowValue() override;
    engine::Color GetlightColor() override;
};

class LumberyardBuilding : public WorldMapResizeElement<DefaultData> {
    using Base = WorldMapResizeElement<DefaultData>;

public:
    explicit LumberyardBuilding(std::shared_ptr<const IMapPosTramsform> tramsform);
    ZoomScaleType GetZoomScaleType() override;
    engine::Vector3 TransformToCenter() const override;
    void OnTouchClick() override;

    // A patched override calls the element chain's own step through these.
    RW_PATCH_BASE_DECLARE(LumberyardBuilding, Base, TransformToCenter, engine::Vector3());
    RW_PATCH_BASE_DECLARE(LumberyardBuilding, Base, OnTouchClick, void());
};

class Flowers : public ElementBase<DefaultData> {
public:
    explicit Flowers(std::shared_ptr<const IMapPosTramsform> tramsform)
        : ElementBase<DefaultData>(std::move(tramsform)) {}
};

class Scenery : public ElementBase<DefaultData> {
public:
    explicit Scenery(std::shared_ptr<const IMapPosTramsform> tramsform)
        : ElementBase<DefaultData>(std::move(tramsform)) {}
};
