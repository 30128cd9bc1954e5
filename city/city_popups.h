#pragma once
// The building popup as the world map's elements reach it: open it at a tapped thing, close it,
// and read where it stands (the point the map camera focuses on after opening). These answer the
// world map's popup members; InstallPopupLinks() is where the city hands them over at start-up.

#include <cstdint>
#include <optional>

#include "platform/math/vector3.h"

namespace engine {
class Transform;
}

namespace CityPopups {

// The popup type of a village of the player's, and the title height it opens with.
inline constexpr std::int32_t kVillageType = 2;
inline constexpr std::int32_t kVillageY = 3;

// SetFollowTarget(target), then Open(type, index, y) on the live popup; false without one.
bool OpenPopup(engine::Transform* target, std::int32_t type, std::int32_t index, std::int32_t y);
// A village of the player's: type 2, its element id, 3.
bool OpenVillagePopup(engine::Transform* target, std::int32_t elementId);
// Close() on the live popup.
void ClosePopup();
// The live popup's world position.
std::optional<engine::Vector3> PopupPosition();
// Installs the world map's city link, whose popup members are the three above; run by
// City::Startup().
void InstallPopupLinks();

}  // namespace CityPopups
