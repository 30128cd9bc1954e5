/*
 * Answers the guide's city calls from the city's build manager, giving 0 or null while there is
 * none. Each click subscription is kept under its own id with a weak reference to the manager that
 * took it, so RemoveCityClick can undo it later without keeping that manager alive.
 */
#include "guide/guide_city.h"

#include <utility>

#include "city/city_build_manager.h"
#include "city/internal_city.h"
#include "platform/base/deferred.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/elements/base/i_game_asset.h"

namespace Game::Guide {

engine::GameObject* GuideCity::FindBuildingEntity(std::int32_t buildId) {
    if (!CityBuildManager::Exists()) return nullptr;
    const auto found = CityBuildManager::Instance().FindAll([buildId](WorldMapSystem::SceneEntityBase* e) {
        const auto* data = dynamic_cast<const InternalCityData*>(e->Data());
        const IGameAsset* model = e->Entity();
        // A building without a loaded model is skipped, so the front match has an object to
        // return.
        return data && data->BuildingId() == buildId && model && model->Obj();
    });
    return found.empty() ? nullptr : found.front()->Entity()->Obj();
}

std::int64_t GuideCity::AddCityClick(std::function<void()> handler) {
    if (!handler || !CityBuildManager::Exists()) return 0;
    std::shared_ptr<MyCityBuildManager> manager = CityBuildManager::Shared();
    const engine::ListenerId listener = manager->OnClcikCity.AddListener(
        engine::Unowned([handler = std::move(handler)](InternalCity*) { handler(); }));
    const std::int64_t id = m_nextId++;
    m_clicks[id] = Click{manager, listener};
    return id;
}

void GuideCity::RemoveCityClick(std::int64_t id) {
    const auto found = m_clicks.find(id);
    if (found == m_clicks.end()) return;
    if (std::shared_ptr<MyCityBuildManager> manager = found->second.manager.lock())
        manager->OnClcikCity.RemoveListener(found->second.listener);
    // The entry is erased even when the manager has died.
    m_clicks.erase(found);
}

}  // namespace Game::Guide
