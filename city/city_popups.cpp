#include "city/city_popups.h"

#include <memory>

#include "city/architecture_interaction_window.h"
#include "worldmap/core/world_map_links.h"

namespace {

// The world map's city neighbour as far as the city answers it: the building popup. The other
// members keep the answers of a map without an inner city.
class CityPopupLinks final : public IWorldMapCityLinks {
public:
    void OpenInteractionWindow(engine::Transform* target, std::int32_t type, std::int32_t index,
                               std::int32_t y) override {
        CityPopups::OpenPopup(target, type, index, y);
    }
    void CloseInteractionWindow() override { CityPopups::ClosePopup(); }
    bool InteractionWindowPosition(engine::Vector3& position) override {
        const std::optional<engine::Vector3> at = CityPopups::PopupPosition();
        if (at) position = *at;
        return at.has_value();
    }
};

}  // namespace

namespace CityPopups {

bool OpenPopup(engine::Transform* target, std::int32_t type, std::int32_t index, std::int32_t y) {
    ArchitectureInteractionWindow* popup = ArchitectureInteractionWindow::Instance();
    if (!popup) return false;
    popup->SetFollowTarget(target);
    popup->Open(type, index, y);
    return true;
}

bool OpenVillagePopup(engine::Transform* target, std::int32_t elementId) {
    return OpenPopup(target, kVillageType, elementId, kVillageY);
}

void ClosePopup() {
    if (ArchitectureInteractionWindow* popup = ArchitectureInteractionWindow::Instance()) popup->Close();
}

std::optional<engine::Vector3> PopupPosition() {
    if (ArchitectureInteractionWindow* popup = ArchitectureInteractionWindow::Instance())
        return popup->Position();
    return std::nullopt;
}

void InstallPopupLinks() {
    WorldMapLinks::SetCity(std::make_shared<CityPopupLinks>());
}

}  // namespace CityPopups
