#include "city/city_popups.h"

#include "city/architecture_interaction_window.h"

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
    // The world map's popup members (open at a target, close, position) are declared with the
    // element chain; when they are, this sets them to OpenPopup, ClosePopup and PopupPosition.
}

}  // namespace CityPopups
