#include "worldmap/elements/map_cull_grid.h"

#include "assets/worldmap/module_center.h"
#include "foundation/patch/patch_hook.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map/map_game_controller.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/elements/culling/elements_show_queue.h"
#include "worldmap/elements/scene_element_ctrl.h"

void MapCullPosTramsform::PosTransform(engine::Vector2Int originalPos, engine::Vector3& TargetPos) const {
    RW_PATCH(MapCullPosTramsform, PosTransform, originalPos, TargetPos);
    const engine::Vector3 cell = ModuleCenter::MapCullSize3D;
    const engine::Vector2 half{ModuleCenter::MapCullPart.x * 0.5f, ModuleCenter::MapCullPart.y * 0.5f};
    TargetPos = {cell.x * static_cast<float>(originalPos.x) + half.x, 0.0f,
                 cell.z * static_cast<float>(originalPos.y) - half.y};
}

void MapCullPosTramsform::InnernalPosTransform(engine::Vector2Int originalPos, engine::Vector2Int GridSize,
                                               engine::Vector3& TargetPos) const {
    RW_PATCH(MapCullPosTramsform, InnernalPosTransform, originalPos, GridSize, TargetPos);
    PosTransform(originalPos, TargetPos);
}

void MapCullPosTramsform::SizeTransform(engine::Vector2Int originalPos, engine::Vector3& TargetPos) const {
    RW_PATCH(MapCullPosTramsform, SizeTransform, originalPos, TargetPos);
    const engine::Vector3 cell = ModuleCenter::MapCullSize3D;
    TargetPos = {cell.x * static_cast<float>(originalPos.x), 0.0f,
                 cell.z * static_cast<float>(originalPos.y)};
}

MapCullGrid::MapCullGrid(std::shared_ptr<const IMapPosTramsform> posTramsform)
    : ElementBase<MapCullGridData>(std::move(posTramsform)) {
    RW_PATCH_CTOR(MapCullGrid, posTramsform);
    SetSize(ModuleCenter::MapCullSize3D);
}

std::int32_t MapCullGrid::Index() const {
    const MapCullGridData* data = Data();
    return data ? data->Index : 0;
}

bool MapCullGrid::OnShow(engine::Transform* parent) {
    RW_PATCH(MapCullGrid, OnShow, parent);
    SetShowState(true, true);
    SceneActiveElementRegistry::Register(GetHashId(), this);
    Game::SceneCull::WorldElementLoader* loader = nullptr;
    if (Index() > 0 && SceneElementCtrl::Instance().TryElementLoader(Index(), loader)) {
        const MapCameraController* camera = MapCameraController::Instance();
        loader->SetEnable(true,
                          camera ? camera->CurZoomType() : Game::SceneCull::ElementsShowQueue::CurZoomType);
    }
    OnChangedVision();
    return true;
}

void MapCullGrid::OnHide() {
    RW_PATCH(MapCullGrid, OnHide);
    SetShowState(false, false);
    SceneActiveElementRegistry::Unregister(GetHashId());
    Game::SceneCull::WorldElementLoader* loader = nullptr;
    if (Index() > 0 && SceneElementCtrl::Instance().TryElementLoader(Index(), loader))
        loader->SetEnable(false, kHiddenZoom);
}

void MapCullGrid::InitShow() {
    RW_PATCH(MapCullGrid, InitShow);
    ElementBase<MapCullGridData>::InitShow();
}

void MapCullGrid::OnEntityLoaded(bool isLoaded) {
    RW_PATCH(MapCullGrid, OnEntityLoaded, isLoaded);
}

bool MapCullGrid::OnChangedVision() {
    RW_PATCH(MapCullGrid, OnChangedVision);
    MapGameController::Instance().CreateBlockElement(Index());
    return true;
}

void MapCullGrid::OnCheckLocalBlockElement() {
    RW_PATCH(MapCullGrid, OnCheckLocalBlockElement);
    OnChangedVision();
}
