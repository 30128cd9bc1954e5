/*
 * Loads building models on request and places them in the wall scene, and opens the interaction
 * popup for a tapped building. UpDateWallBuildInfo checks the record and starts the load;
 * OnModelLoaded then attaches the record, looks up the position for its site and shows the object.
 * Start takes over from the world map by turning off its clicks and camera, and OnDestroy gives
 * both back.
 */
#include "city/wall_build.h"

#include <utility>

#include "assets/worldmap/i_asset_loader.h"
#include "assets/worldmap/scene_entity_base.h"
#include "city/architecture_interaction_window.h"
#include "city/wall_build_pos.h"
#include "city/wall_build_vo.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "util/p.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map/map_click_controller.h"

void WallBuild::OnTouchClick(std::int32_t id) {
    RW_PATCH(WallBuild, OnTouchClick, id);
    // The popup must already exist; a tap does not create it.
    ArchitectureInteractionWindow* popup = ArchitectureInteractionWindow::Instance();
    if (!popup) {
        P::LogError("wall building " + std::to_string(id) + ": no interaction popup");
        return;
    }
    popup->SetFollowTarget(GetTransform());
    popup->SetOffset({1.0f, -0.1f, -5.0f});
    popup->Open(3, id, 0);
}

void WallBuildController::Start() {
    RW_PATCH(WallBuildController, Start);
    s_ins = this;
    WallEnemty = engine::GameObject::Find("WallEnemty");
    buildList.clear();
    posController = WallBuildPosController::Instance();
    MapClickController::Instance().SetIsEnable(false);
    if (MapCameraController* rig = MapCameraController::Instance())
        if (engine::Camera* camera = rig->MapCamera()) {
            // The object is remembered before it is switched off, so OnDestroy can switch on the
            // same one without asking the rig again.
            m_mapCameraObject = camera->GetGameObject();
            m_mapCameraObject->SetActive(false);
        }
}

void WallBuildController::OnDestroy() {
    RW_PATCH(WallBuildController, OnDestroy);
    MapClickController::Instance().SetIsEnable(true);
    engine::GameObject* cameraObject = m_mapCameraObject.Get();
    // The remembered object can be null, when Start found no camera or the object has since been
    // destroyed; the rig's present camera is then used instead.
    if (!cameraObject)
        if (MapCameraController* rig = MapCameraController::Instance())
            if (engine::Camera* camera = rig->MapCamera()) cameraObject = camera->GetGameObject();
    if (cameraObject) cameraObject->SetActive(true);
    // A newer controller may have registered itself in its own Start already; its entry must
    // survive the end of this one.
    if (s_ins.Get() == this) s_ins = nullptr;
}

void WallBuildController::UpDateWallBuildInfo(std::shared_ptr<WallBuildVo> info) {
    RW_PATCH(WallBuildController, UpDateWallBuildInfo, info);
    if (!info) {
        P::LogError("WallBuildController.UpDateWallBuildInfo: no record");
        return;
    }
    const std::string model = info->prefebName();
    if (model.empty()) {
        P::LogError("wall building " + std::to_string(info->id) + ": no model to load");
        return;
    }
    WorldMapSystem::AssetLoad::IAssetLoader* loader = ::SceneEntityBase::CurAssetLoader();
    if (!loader) {
        P::LogError("wall building " + std::to_string(info->id) + ": no asset loader");
        return;
    }
    // The model name carries no folder or extension: "tower" becomes
    // "Assets/Art/Prefab/Models/WallBuilding/tower.prefab".
    const std::string path = std::string(kModelFolder) + model + ".prefab";
    // The load can finish after this controller has gone, so the callback holds a reference to
    // test rather than a bare this. The record is captured as a shared pointer and stays alive
    // until then.
    engine::Ref<WallBuildController> self(this);
    loader->LoadPrefab(
        path,
        [self, info, path](engine::Object* obj) {
            auto* go = dynamic_cast<engine::GameObject*>(obj);
            if (!go) return;  // a model that failed to load is ignored
            if (WallBuildController* alive = self.Get()) {
                alive->OnModelLoaded(info, path, go);
            } else if (auto* back = ::SceneEntityBase::CurAssetLoader()) {
                // Nobody is left to place the model, so the instance goes back to the loader
                // instead of staying in the scene.
                back->Recive(path, go, false, {});
            }
        },
        eResCachePolicy::SceneCache);
}

void WallBuildController::OnModelLoaded(const std::shared_ptr<WallBuildVo>& info, const std::string& path,
                                        engine::GameObject* go) {
    RW_PATCH(WallBuildController, OnModelLoaded, info, path, go);
    (void)path;
    buildList.emplace_back(go);
    // Passing true keeps the world placement. Without the "WallEnemty" object the model becomes a
    // root of the scene.
    go->GetTransform()->SetParent(WallEnemty.Get() ? WallEnemty->GetTransform() : nullptr, true);
    WallBuildPosController* positions = posController.Get();
    WallBuildPos* p = positions ? positions->FindV3ByPos(info->site()) : nullptr;
    // An instance that already carries a WallBuild keeps it and just gets the new record, so there
    // are never two added here.
    WallBuild* building = go->GetComponent<WallBuild>();
    if (!building) building = go->AddComponent<WallBuild>();
    building->SetVo(info);
    if (p) {
        go->GetTransform()->SetPosition(p->GetTransform()->Position());
        p->SetUse(building);
    } else {
        // A site the scene has no position for: the building stands where it came, on none.
        P::LogError("wall building " + std::to_string(info->id) + ": no position " +
                    std::to_string(info->site()));
    }
    // Shown last, once the record and the position are set, so it does not appear at its old place
    // first.
    go->SetActive(true);
}

void WallBuildController::OutWallEdite() {
    RW_PATCH(WallBuildController, OutWallEdite);
}
