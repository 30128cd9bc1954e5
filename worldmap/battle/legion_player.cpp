/*
 * Ties a march's map element to its legion control: soldiers, head widget and route line are
 * switched as the element shows, hides, moves or meets a new zoom. After the element loads,
 * OnEntityLoadedAfer requests the head, and OnHeadLoaded binds it or hands it back.
 * CameraZoomChange makes the visibility decision and records IsBattling, which OnShow and
 * OnChangedVision read for the route line. The control is reached through Data() and can be null,
 * so the methods that use it check first.
 */
#include "worldmap/battle/legion_player.h"

#include "assets/worldmap/i_asset_loader.h"
#include "assets/worldmap/scene_entity_base.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/lua/script_binder.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map_constant.h"
#include "worldmap/elements/base/element_hash_id.h"
#include "worldmap/elements/scene_element_ctrl.h"

// --- LegionPlayerData

std::int32_t LegionPlayerData::status() const {
    RW_PATCH(LegionPlayerData, status);
    const UnitModel* model = control ? control->Model() : nullptr;
    return model ? model->status : 1;  // GoMarch
}

std::int64_t LegionPlayerData::GetLeginMoveTime() const {
    RW_PATCH(LegionPlayerData, GetLeginMoveTime);
    const LegionUnitModel* model = control ? control->LegionModel() : nullptr;
    return model ? model->MoveEndTime : 0;
}

bool LegionPlayerData::GetIsArmyStop() const {
    RW_PATCH(LegionPlayerData, GetIsArmyStop);
    return control && control->IsEnterArmyStatus(5);
}

bool LegionPlayerData::IsArmyBattle() const {
    RW_PATCH(LegionPlayerData, IsArmyBattle);
    return control && control->IsEnterArmyStatus(2);
}

std::int32_t LegionPlayerData::HashId() const {
    RW_PATCH(LegionPlayerData, HashId);
    return ElementHashId::LegionPlayer + Id();
}

// --- LegionPlayer

LegionPlayer::LegionPlayer(std::shared_ptr<const IMapPosTramsform> tramsform) : Base(std::move(tramsform)) {
    RW_PATCH_CTOR(LegionPlayer, tramsform);
}

std::int32_t LegionPlayer::CurrentZoomType() {
    const MapCameraController* camera = MapCameraController::Instance();
    return camera ? camera->CurZoomType() : 0;
}

bool LegionPlayer::OnShow(engine::Transform* parent_) {
    RW_PATCH(LegionPlayer, OnShow, parent_);
    const bool shown = Base::OnShow(parent_);
    // Follows the base show, since OnChangedCityPath looks at whether the entity is in vision.
    if (LegionPlayerData* data = Data(); data && data->control) data->control->OnChangedCityPath(!IsBattling);
    return shown;
}

void LegionPlayer::ReturnHead(engine::GameObject* obj) {
    RW_PATCH(LegionPlayer, ReturnHead, obj);
    if (!obj) return;
    if (WorldMapSystem::AssetLoad::IAssetLoader* loader = ::SceneEntityBase::CurAssetLoader())
        loader->Recive(LegionHeadUrl, obj, false, nullptr);
}

// The widget lets go of the march before its object returns to the loader, so the name node is
// back under the head by then. legionArea lives on that object and is cleared with it.
void LegionPlayer::OnHide() {
    RW_PATCH(LegionPlayer, OnHide);
    Base::OnHide();
    ShowModel(false);
    if (legionAreaObj) {
        if (legionArea) legionArea->OnRecive(false);
        ReturnHead(legionAreaObj.Get());
    }
    legionArea = nullptr;
    legionAreaObj = nullptr;
}

void LegionPlayer::ShowModel(bool isShow) {
    RW_PATCH(LegionPlayer, ShowModel, isShow);
    LegionPlayerData* data = Data();
    LegionUnitControl* control = data ? data->control : nullptr;
    // A control linked to another entity is left alone. CreateLegionEntity therefore links both
    // directions before it triggers a visibility check.
    if (!control || control->Legion() != this) return;
    MapBattleController& battles = MapBattleController::Instance();
    if (isShow && !control->isRender)
        battles.ShowLegionRender(*control);
    else if (!isShow && control->isRender)
        battles.HideLegionRender(*control);
    control->OnCheckPath();
}

void LegionPlayer::SetPosition(engine::Vector3 pos) {
    RW_PATCH(LegionPlayer, SetPosition, pos);
    SetPos(pos);
    // oldPos is the place of the last refresh, not of the last call, so small steps add up: two
    // moves of 0.6 along x give 0.36, then 1.44, and the second one refreshes.
    const float dx = oldPos.x - pos.x, dy = oldPos.y - pos.y, dz = oldPos.z - pos.z;
    if (dx * dx + dy * dy + dz * dz > 1.0f) {
        oldPos = pos;
        // The qualified call bypasses this class's OnChangedVision, which would run
        // CameraZoomChange and could come back here through ShowModel and OnCheckPath.
        WorldMapSystem::SceneEntityBase::OnChangedVision();
        ++cullRefreshes;
        if (CullObject())
            SceneElementCtrl::ResetPos(CullObject(), static_cast<std::int32_t>(eElementCullType::World));
    }
    if (IsLoaded())
        if (IGameAsset* asset = Entity(); asset && asset->Trans()) asset->Trans()->SetLocalPosition(pos);
}

void LegionPlayer::OnEntityLoaded(bool isLoaded) {
    RW_PATCH(LegionPlayer, OnEntityLoaded, isLoaded);
    ResetCheckShow();
    Base::OnEntityLoaded(isLoaded);
}

// Does nothing until the element is loaded, so it may be called right after creation;
// OnEntityLoaded repeats it.
void LegionPlayer::ResetCheckShow() {
    RW_PATCH(LegionPlayer, ResetCheckShow);
    if (!IsLoaded()) return;
    UpdateInfo();
    CameraZoomChange(CurrentZoomType());
}

// Asks for the head prefab and leaves the base step to OnHeadLoaded, which runs it once the head
// is in place.
void LegionPlayer::OnEntityLoadedAfer() {
    RW_PATCH(LegionPlayer, OnEntityLoadedAfer);
    WorldMapSystem::AssetLoad::IAssetLoader* loader = ::SceneEntityBase::CurAssetLoader();
    if (!loader) return;
    loader->LoadPrefab(
        LegionHeadUrl,
        [self = engine::Watched<LegionPlayer>(this)](engine::Object* obj) {
            auto* head = dynamic_cast<engine::GameObject*>(obj);
            if (LegionPlayer* player = self.Get()) {
                player->OnHeadLoaded(head);
                return;
            }
            // The legion went before its head came: the widget goes back to the loader.
            WorldMapSystem::AssetLoad::IAssetLoader* current = ::SceneEntityBase::CurAssetLoader();
            if (head && current) current->Recive(LegionHeadUrl, head, false, nullptr);
        },
        eResCachePolicy::SceneCache);
}

void LegionPlayer::OnHeadLoaded(engine::GameObject* obj) {
    RW_PATCH(LegionPlayer, OnHeadLoaded, obj);
    if (!obj) return;
    // One head per entity: a second one, or one that arrives while the entity is hidden, goes back
    // to the loader.
    if (legionAreaObj || !IsShow()) {
        ReturnHead(obj);
        return;
    }
    legionAreaObj = obj;
    legionArea = LegionAreaOf ? LegionAreaOf(obj) : nullptr;
    if (legionArea) {
        // The zoom goes first so that SetElement's layout already uses it. SetElement activates
        // the widget, and the closing CameraZoomChange then decides whether it stays visible.
        legionArea->SetZoom(areaSize);
        legionArea->SetElement(this);
    }
    Base::OnEntityLoadedAfer();
    CameraZoomChange(CurrentZoomType());
}

bool LegionPlayer::OnChangedVision() {
    RW_PATCH(LegionPlayer, OnChangedVision);
    if (!Base::OnChangedVision()) return false;
    if (LegionPlayerData* data = Data(); data && data->control) data->control->OnChangedCityPath(!IsBattling);
    if (MapCameraController::Instance()) CameraZoomChange(CurrentZoomType());
    return false;
}

void LegionPlayer::Resize(float cameraY, float size) {
    RW_PATCH(LegionPlayer, Resize, cameraY, size);
    Base::Resize(cameraY, size);
    // Kept for a head that loads later; OnHeadLoaded passes it on.
    areaSize = size;
    if (legionAreaObj && legionArea) legionArea->SetZoom(size);
}

void LegionPlayer::UpdateInfo() {
    RW_PATCH(LegionPlayer, UpdateInfo);
    if (legionAreaObj && legionArea) legionArea->UpdateInfo();
}

// Outside battle, a march in vision keeps its widget if it belongs to MBattleData::roleId, if
// IsCheckLegionPlaySelf is off, or if zoomType is below WorldExtra. Its soldiers also need a
// zoomType below World, so at World the widget can show without them. A march that is battling,
// has finished moving, is out of vision or has no control takes the hiding path at the end.
void LegionPlayer::CameraZoomChange(std::int32_t zoomType) {
    RW_PATCH(LegionPlayer, CameraZoomChange, zoomType);
    LegionPlayerData* data = Data();
    LegionUnitControl* control = data ? data->control : nullptr;
    if (control && IsInVision()) {
        if (!control->IsBattling() && !control->IsMovedOver) {
            IsBattling = false;
            if (data->GetLeginRoleId() == MBattleData::roleId || !MapConstant::IsCheckLegionPlaySelf ||
                zoomType < MapConstant::WorldExtra) {
                ShowModel(zoomType < MapConstant::World);
                if (legionAreaObj && legionArea) legionArea->SetActive(true);
                Base::CameraZoomChange(zoomType);
                return;
            }
        } else {
            // Also set for a march that has finished moving, so OnShow and OnChangedVision hide
            // its route line as in battle.
            IsBattling = true;
        }
    }
    ShowModel(false);
    if (legionAreaObj && legionArea) legionArea->SetActive(false);
    Base::CameraZoomChange(MapConstant::Internal);
}

// Reads the record copied into the entity data, not the control's model; 0 means no data.
std::int64_t LegionPlayer::TragetRoleId() const {
    RW_PATCH(LegionPlayer, TragetRoleId);
    const LegionPlayerData* data = Data();
    return data ? data->GetLeginRoleId() : 0;
}

std::int64_t LegionPlayer::TragetLegionIndex() const {
    RW_PATCH(LegionPlayer, TragetLegionIndex);
    const LegionPlayerData* data = Data();
    return data ? data->_LegionPlayerVO.legionIndex : 0;
}

void LegionPlayerData::BindScript(ScriptBinder& b) {
    using D = LegionPlayerData;
    b.Class<LegionPlayerData>()
        .Property("status", &D::status)
        .Method("GetLeginMoveTime", &D::GetLeginMoveTime)
        .Method("GetLeginRoleId", &D::GetLeginRoleId)
        .Method("GetShowHeroId", &D::GetShowHeroId)
        .Method("GetIsArmyStop", &D::GetIsArmyStop)
        .Property("IsArmyBattle", &D::IsArmyBattle)
        .Property("HashId", &D::HashId);
}

void LegionPlayer::BindScript(ScriptBinder& b) {
    using L = LegionPlayer;
    b.Class<LegionPlayer>()
        .StaticField("LegionHeadUrl", &LegionHeadUrl)
        .Field("IsBattling", &L::IsBattling)
        .Field("areaSize", &L::areaSize)
        .Property("LegionData", [](L& l) { return l.Data(); })
        .Method("ShowModel", &L::ShowModel)
        .Method("ResetCheckShow", &L::ResetCheckShow)
        .Method("UpdateInfo", &L::UpdateInfo);
}
