/*
 * Casts against the UI once and walks the hits until one of them decides whether the map may take
 * the touch. The order of the hits matters, because the first one on the UI layer ends the walk
 * whatever its tag.
 */
#include "worldmap/core/map/map_pointer_ui.h"

#include <vector>

#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "worldmap/core/map_constant.h"

bool MapPointerUI::IsPointerIgnoreUI() {
    engine::Vector2 at{};
    if (engine::Input::TouchCount() > 0) at = engine::Input::GetTouch(0).position;
    const std::vector<engine::Graphic*> results = engine::EventSystem::RaycastAll(at);
    if (results.empty()) return true;
    const int uiLayer = engine::LayerMask::NameToLayer("UI");
    for (engine::Graphic* result : results) {
        const engine::GameObject* go = result ? result->GetGameObject() : nullptr;
        if (!go) continue;
        if (go->Layer() == uiLayer) {
            return go->CompareTag(MapConstant::WorldMapIgnoreUI) ||
                   go->CompareTag(MapConstant::WorldMapBeforeClickUI) ||
                   go->CompareTag(MapConstant::WorldMapAfterClickUI);
        }
        if (go->CompareTag(MapConstant::WorldMapIgnoreUI)) return true;
    }
    // Also reached when each hit was null or had no game object: the list was not empty, so the
    // touch stays with the UI.
    return false;
}
