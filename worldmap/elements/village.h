#pragma once
// The city-like elements besides the main city: Village (shown around a main city by its village
// manager; visible at the four lowest zoom levels only, never scaled, faded in when its model
// arrives, opening the building popup of the player's own city) and NeutralCity (a resizable
// element that also reports its clicks to the element registry), and the data classes named for
// the imperial city and the altar.

#include <bitset>
#include <cstdint>
#include <memory>

#include "worldmap/elements/base/element_data_kinds.h"
#include "worldmap/elements/base/net_element_data_base.h"
#include "worldmap/elements/world_map_resize_element.h"

class VillageData : public NetElementDataBase {
public:
    void Init() override;
    void SceneRecycle() override;
};

class ScriptBinder;

class Village : public RenderQueueElement<VillageData> {
    using Base = RenderQueueElement<VillageData>;

public:
    // CS.Village and CS.NeutralCity (SceneEntityBase both), CS.VillageData.
    static void BindScript(ScriptBinder& b);
    explicit Village(std::shared_ptr<const IMapPosTramsform> tramsform);

    void OnHide() override;
    bool OnShow(engine::Transform* parent) override;
    void Register() override;
    void Resize(float cameraY, float size) override;
    void OnTouchClick() override;
    void OpenInnerWindow() override;
    engine::Vector3 TransformToCenter() const override;
    void OnEntityLoaded(bool isLoaded) override;
    void CreateResTipsDown() override {}

    // Shown at zoom levels 0 to 3 only.
    static bool GetIsShow();
    void CityGatherSuccess(std::int64_t /*receiveTime*/) {}
    void ChangeLevel(std::int32_t level);

    // A patched override calls the element chain's own step through these.
    RW_PATCH_BASE_DECLARE(Village, Base, OnHide, void());
    RW_PATCH_BASE_DECLARE(Village, Base, OnShow, bool(engine::Transform*));
    RW_PATCH_BASE_DECLARE(Village, Base, OnTouchClick, void());
    RW_PATCH_BASE_DECLARE(Village, Base, TransformToCenter, engine::Vector3());
    RW_PATCH_BASE_DECLARE(Village, Base, OnEntityLoaded, void(bool));
};

class NeutralCity : public WorldMapResizeElement<BuildingData> {
    using Base = WorldMapResizeElement<BuildingData>;

public:
    explicit NeutralCity(std::shared_ptr<const IMapPosTramsform> tramsform);
    void OnTouchClick() override;

    // A patched override calls the element chain's own step through these.
    RW_PATCH_BASE_DECLARE(NeutralCity, Base, OnTouchClick, void());
};

class ImperialCityData : public BuildingData {
public:
    static inline std::bitset<4> Responsibility;
};
class ImperialCityNeutralData : public BuildingData {
public:
    static inline std::bitset<4> Responsibility;
};
class AltarData : public BuildingData {
public:
    static inline std::bitset<4> Responsibility;
};
