#pragma once
// The map elements that draw the fog: fog tiles (one per grid area, following its area's cover:
// plain fog, nothing, or the area's alpha textures) and city fog stamps (the fog under a city
// through the stamp's own texture). Both are tinted with the fog colour of the element renderer
// settings; their planes carry FOWRender components.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "worldmap/core/map/map_broadcast_contracts.h"
#include "worldmap/elements/base/element_data_base.h"
#include "worldmap/elements/base/element_hash_id.h"
#include "worldmap/elements/dynamic_change_element.h"
#include "worldmap/elements/fog/fow_types.h"

class FOWGridContainer;
class FOWStampContainer;
namespace engine {
class Transform;
}
namespace FogOfWar {
class FOWRender;
}

class FogVisionData : public ElementDataBase {
public:
    std::int32_t HashId() const override { return Index + ElementHashId::FogVision; }
    std::int32_t Index = -1;  // area key column * 1000 + row, -1 outside the fogged map
    std::int32_t x = 0, z = 0;
};

class FogVisionStampData : public ElementDataBase {
public:
    std::int32_t HashId() const override { return Index + ElementHashId::FogCityStamp; }
    std::int32_t Index = 0;  // the slot id
};

// The FOWRender of node and, depth first, of its descendants.
void FogGetComponentsInChildren(engine::Transform* node, std::vector<engine::Ref<FogOfWar::FOWRender>>& list);

class FogVision : public DynamicChangeElement<FogVisionData>, public IFogChangedElement {
    using Base = DynamicChangeElement<FogVisionData>;

public:
    explicit FogVision(std::shared_ptr<const IMapPosTramsform> tramsform);
    // A tile freed while its area still calls it back withdraws the callback first.
    ~FogVision() override;

    void OnEntityLoaded(bool isLoaded) override;
    void SetMaterialIndex(FogOfWar::FOWRender& render);
    void OnFogChanged() override;
    void OnGridChanged(FOWGridAreaHitType hitType, FOWGridContainer* container);
    void OnHide() override;
    engine::Color GetColor(SeasonEnum season, float ratio) override;
    // The data's area key (-1 without data).
    std::int32_t Index() const;

    // The fog planes of the loaded model (set on load; tests may fill it).
    std::vector<engine::Ref<FogOfWar::FOWRender>> fogRenders;
    bool hasRenders = false;

    // A patched override calls the element chain's own step through these.
    RW_PATCH_BASE_DECLARE(FogVision, Base, OnEntityLoaded, void(bool));
    RW_PATCH_BASE_DECLARE(FogVision, Base, OnHide, void());

private:
    void Unregister();

    std::int32_t m_registeredKey = -1;  // the area whose callback this tile is, -1 for none
    std::uint64_t m_registration = 0;   // the number of that registration
    // Watched by the area's callback: a tile gone without withdrawing it is never called.
    std::shared_ptr<char> m_life = std::make_shared<char>();
};

class FogVisionStamp : public DynamicChangeElement<FogVisionStampData>, public IFogChangedElement {
    using Base = DynamicChangeElement<FogVisionStampData>;

public:
    explicit FogVisionStamp(std::shared_ptr<const IMapPosTramsform> tramsform);
    ~FogVisionStamp() override;

    void OnEntityLoaded(bool isLoaded) override;
    void OnFogChanged() override;
    void OnGridChanged();
    void OnHide() override;
    engine::Color GetColor(SeasonEnum season, float ratio) override;

    std::vector<engine::Ref<FogOfWar::FOWRender>> fogRenders;
    bool hasRenders = false;
    // Made on the first load and kept across shows; the fog system shares it while registered.
    std::shared_ptr<FOWStampContainer> stampContainer;

    // A patched override calls the element chain's own step through these.
    RW_PATCH_BASE_DECLARE(FogVisionStamp, Base, OnEntityLoaded, void(bool));
    RW_PATCH_BASE_DECLARE(FogVisionStamp, Base, OnHide, void());

private:
    std::shared_ptr<char> m_life = std::make_shared<char>();  // watched by the deferred registration
};
