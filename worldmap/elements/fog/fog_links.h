#pragma once
// What the map core reaches of the fog (IWorldMapElementsLinks, on top of the element chain's
// links): the vision-area reader, the entities' fog-vision test, the fog logic's set-up and the
// vision controller's start.

#include <cstdint>
#include <memory>
#include <span>

#include "worldmap/elements/world_map_elements_links.h"

class WorldMapFogLinks : public WorldMapElementsLinks {
public:
    AreaVisionRead ReadAreaVision(std::span<const std::uint8_t> bytes) override;
    bool IsInVision(const WorldMapSystem::SceneEntityBase& entity) override;
    bool HasFogLogic() override;
    void InitFogLogic(std::int32_t width, std::int32_t height) override;
    void InitFogVision() override;
    // A fog tile of the map start-up (building 9201 inside the fogged map, 9202 outside): made
    // through the buildings row, kept by the element data until the scene goes, listed in the
    // vision controller's FogList and streamed with the world loader unless vision is off.
    void CreateFogCell(const FogCellSpec& cell) override;
};

namespace WorldmapFog {

// Installs the fog's links (after WorldmapElements::Startup, whose links they extend), the fog
// element classes of the factory and the script surface.
void Startup();
void Reset();

}  // namespace WorldmapFog
