/*
 * Ties a village's visibility and clicks to the state of the map camera. OnShow and Resize put the
 * same zoom test on the model handle, and Register runs Resize once so that a new village starts
 * out right. The handle can be null, so the methods that use it check it first. Most methods pass
 * a patch hook before their own work, and whether the base step comes before or after that work
 * differs from method to method.
 */
#include "worldmap/elements/village.h"

#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/tween/tween.h"
#include "util/p.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map_constant.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/base/i_game_asset.h"
#include "worldmap/elements/base/rhombus_tool.h"
#include "worldmap/elements/city_element_links.h"

void VillageData::Init() {
    RW_PATCH(VillageData, Init);
    NetElementDataBase::Init();
}

void VillageData::SceneRecycle() {
    RW_PATCH(VillageData, SceneRecycle);
    NetElementDataBase::SceneRecycle();
    P::LogError("村庄回收数据-------------------------------》");
}

Village::Village(std::shared_ptr<const IMapPosTramsform> tramsform) : Base(std::move(tramsform)) {
    RW_PATCH_CTOR(Village, tramsform);
}

void Village::OnHide() {
    RW_PATCH(Village, OnHide);
    // Paused and not ended; OnEntityLoaded restarts the fade when a model arrives.
    if (const auto& tween = AlphaTween(); tween && tween->IsPlaying()) tween->Pause();
    SetSurfaceStatus(InternalCityStatus::Normal);
    Base::OnHide();
}

bool Village::OnShow(engine::Transform* parent) {
    RW_PATCH(Village, OnShow, parent);
    // The base result is dropped: the answer depends on the handle and the zoom level, so a
    // village outside its levels reports false.
    Base::OnShow(parent);
    IGameAsset* held = Entity();
    if (!held) return false;
    const bool show = GetIsShow();
    held->SetActive(show);
    return show;
}

void Village::Register() {
    RW_PATCH(Village, Register);
    Base::Register();
    // Resize uses neither argument for its decision, so the -1 has no effect there.
    Resize(MapWorldResizeMgr::Instance().CurrentCameraSize(), -1.0f);
}

void Village::Resize(float cameraY, float size) {
    RW_PATCH(Village, Resize, cameraY, size);
    IGameAsset* held = Entity();
    if (!held) return;
    const bool show = GetIsShow();
    held->SetActive(show);
    // A village that goes out of its zoom levels must not stay selected while it cannot be seen.
    if (!show && Status() == InternalCityStatus::Selected) SetStatus(InternalCityStatus::Normal);
}

void Village::OnTouchClick() {
    RW_PATCH(Village, OnTouchClick);
    const MapCameraController* camera = MapCameraController::Instance();
    // A click during a camera move is dropped, so dragging the map does not select a village.
    if (!MapCameraController::IsActive() || !camera || camera->IsMove()) return;
    Base::OnTouchClick();
}

void Village::OpenInnerWindow() {
    RW_PATCH(Village, OpenInnerWindow);
    VillageData* data = Data();
    // For another player's village even the base step is skipped.
    if (!data || !CityElementLinks::Get().CheckisMyCity(data->roleId)) return;
    Base::OpenInnerWindow();
    data->titleNodeY = 3;
    IGameAsset* entity = Entity();
    WorldMapLinks::City().OpenInteractionWindow(entity ? entity->Trans() : nullptr, 2, data->Id(),
                                                data->titleNodeY);
}

engine::Vector3 Village::TransformToCenter() const {
    RW_PATCH(Village, TransformToCenter);
    const engine::Vector3 pos = PivotPos();
    const engine::Vector3 centre = CenterPos();
    // A zero centre counts as not set, and the pivot is returned unshifted.
    if (centre == engine::Vector3{}) return pos;
    const engine::Vector2Int size = GridSize();
    return pos - centre + RhombusTool::GetRelativeBottomPosition(size.x, size.y);
}

void Village::OnEntityLoaded(bool isLoaded) {
    RW_PATCH(Village, OnEntityLoaded, isLoaded);
    Base::OnEntityLoaded(isLoaded);
    if (const auto& tween = AlphaTween()) tween->Restart();
    CreateResTipsDown();
}

bool Village::GetIsShow() {
    const MapCameraController* camera = MapCameraController::Instance();
    // Without a camera the level counts as 0, at which villages are shown.
    const std::int32_t zoom = camera ? camera->CurZoomType() : 0;
    return zoom == MapConstant::Territory || zoom == MapConstant::Internal ||
           zoom == MapConstant::InternalExtra || zoom == MapConstant::OutExtra;
}

void Village::ChangeLevel(std::int32_t level) {
    RW_PATCH(Village, ChangeLevel, level);
    VillageData* data = Data();
    // An equal level returns early, which avoids a needless model change.
    if (!data || data->level() == level) return;
    data->Setlevel(level);
    // The id is read after the level is stored, so an id that depends on the level is the new one.
    ReplaceModel(WorldMapResId());
}

NeutralCity::NeutralCity(std::shared_ptr<const IMapPosTramsform> tramsform) : Base(std::move(tramsform)) {
    RW_PATCH_CTOR(NeutralCity, tramsform);
}

void NeutralCity::OnTouchClick() {
    RW_PATCH(NeutralCity, OnTouchClick);
    Base::OnTouchClick();
    SceneElementRegistry::ClcikEntity(this);
}

RW_PATCH_BASE_DEFINE(Village, Base, OnHide, void());
RW_PATCH_BASE_DEFINE(Village, Base, OnShow, bool(engine::Transform*));
RW_PATCH_BASE_DEFINE(Village, Base, OnTouchClick, void());
RW_PATCH_BASE_DEFINE(Village, Base, TransformToCenter, engine::Vector3());
RW_PATCH_BASE_DEFINE(Village, Base, OnEntityLoaded, void(bool));
RW_PATCH_BASE_DEFINE(NeutralCity, Base, OnTouchClick, void());
