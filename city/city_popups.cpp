/*
 * Joins the world map to the city through two link objects: one forwards map requests to the
 * popup, the placement controller and the build managers, the other supplies main cities with
 * managers and lookups. InstallPopupLinks hands both over. The link objects hold no state of their
 * own, and the popup functions fetch the live window when called, so without one they do nothing
 * or say so in their result.
 */
#include "city/city_popups.h"

#include <memory>

#include "city/architecture_interaction_window.h"
#include "city/city_build_manager.h"
#include "city/city_triggers.h"
#include "city/city_wall.h"
#include "city/inner_city_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "worldmap/core/things/village_manager.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/main_city.h"

namespace {

// The world map's city neighbour: the building popup, the placement controller, the build
// managers' zoom and the scripts' hint.
class CityPopupLinks final : public IWorldMapCityLinks {
public:
    void CancelScreenClick(bool isCancelObj) override {
        if (InnerCityController::Exists()) InnerCityController::Instance().CancelScreenClick(isCancelObj);
    }
    bool IsDisableMoveState(const WorldMapSystem::SceneEntityBase& entity) override {
        // With no controller the answer is true, so movement counts as disabled; IsTouchObj
        // answers false in the same case. The existence test has to come first, as it guards the
        // Instance() call.
        return !InnerCityController::Exists() || InnerCityController::Instance().IsDisableMoveState(&entity);
    }
    bool IsTouchObj() override {
        return InnerCityController::Exists() && InnerCityController::Instance().IsTouchObj();
    }
    void CamaraZoomTypeChange(std::int32_t zoomType) override {
        // Asking Exists() first keeps a mere zoom change from creating a manager, since Instance()
        // makes a fresh one after Destroy().
        if (CityBuildManager::Exists()) CityBuildManager::Instance().CamaraZoomTypeChange(zoomType);
    }
    void ShowHint(const std::string& text) override {
        // Without a city manager from the scripts the hint is dropped.
        if (ICityMgr* mgr = BaseCityBuildManager::LuaCityMgr()) mgr->ShowHint(text);
    }
    void OpenInteractionWindow(engine::Transform* target, std::int32_t type, std::int32_t index,
                               std::int32_t y) override {
        // The link returns nothing, so the false that OpenPopup gives for a missing window is not
        // passed on.
        CityPopups::OpenPopup(target, type, index, y);
    }
    void CloseInteractionWindow() override { CityPopups::ClosePopup(); }
    bool InteractionWindowPosition(engine::Vector3& position) override {
        const std::optional<engine::Vector3> at = CityPopups::PopupPosition();
        // The caller's vector is written only when there is a popup; on false it keeps its old
        // value.
        if (at) position = *at;
        return at.has_value();
    }
    // The map's scene is cleared: the own-city manager goes with it (the next use makes a fresh one).
    void DestroyCityBuildManager() override { CityBuildManager::Destroy(); }
};

// The main cities' neighbour: their build managers, their villages and whose city is the player's.
// It takes the place of the map things' links, so it hands out their village manager too.
class CityManagerLinks final : public ICityElementLinks {
public:
    std::unique_ptr<IVillageManager> CreateVillageManager() override {
        return std::make_unique<::VillageManager>();
    }
    std::shared_ptr<ICityBuildManager> CreateCityBuildManager(MainCity& mainCity) override {
        return CityBuildManagerFactory::Create(mainCity);
    }
    bool CheckisMyCity(std::int64_t roleId) override {
        return CityBuildManagerFactory::CheckisMyCity(roleId);
    }
    void SetModelLOD(IGameAsset* model, std::int32_t lv) override { CityModelLOD::SetLOD(model, lv); }
    engine::Transform* CityWallFollowObj(MainCity& mainCity) override {
        // Any link of this chain may be absent: the manager may be null or of another type, and
        // the wall, the trigger or its follow object may be missing. Null is carried down to the
        // last line, so the caller must expect a null transform.
        const auto* manager = dynamic_cast<const BaseCityBuildManager*>(mainCity.cityBuildManager());
        const CityWall* wall = manager ? manager->crtWall() : nullptr;
        const TriggerCtrl* trigger = wall ? wall->triggerCtrl : nullptr;
        engine::GameObject* follow = trigger ? trigger->FollowObj() : nullptr;
        return follow ? follow->GetTransform() : nullptr;
    }
};

}  // namespace

namespace CityPopups {

bool OpenPopup(engine::Transform* target, std::int32_t type, std::int32_t index, std::int32_t y) {
    ArchitectureInteractionWindow* popup = ArchitectureInteractionWindow::Instance();
    if (!popup) return false;
    // The target is set before Open, so the window already knows what to follow when it opens.
    popup->SetFollowTarget(target);
    popup->Open(type, index, y);
    return true;
}

bool OpenVillagePopup(engine::Transform* target, std::int32_t elementId) {
    // The element id travels in the index argument: element 42 opens as type 2, index 42, y 3.
    return OpenPopup(target, kVillageType, elementId, kVillageY);
}

void ClosePopup() {
    if (ArchitectureInteractionWindow* popup = ArchitectureInteractionWindow::Instance()) popup->Close();
}

// Read anew on each call. The empty result marks a missing window, which a zero vector could not
// tell apart from a real position.
std::optional<engine::Vector3> PopupPosition() {
    if (ArchitectureInteractionWindow* popup = ArchitectureInteractionWindow::Instance())
        return popup->Position();
    return std::nullopt;
}

void InstallPopupLinks() {
    // The link holders share ownership of these objects, so nothing here has to keep them alive.
    WorldMapLinks::SetCity(std::make_shared<CityPopupLinks>());
    CityElementLinks::Set(std::make_shared<CityManagerLinks>());
}

}  // namespace CityPopups
