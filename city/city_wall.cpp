/*
 * Dresses the city's wall model once it has loaded and keeps its tint, snow and fires in step with
 * season and time of day. OnEntityLoaded attaches the fire and trigger controllers, InitRenderers
 * remembers which transform is the ground, and DayNightChange and SeasonChange work out one colour
 * for wall and one for ground and push both through WriteWallRenderers. The controllers belong to
 * the model, so the wall's pointers to them last only until SceneRecycle. The count-down
 * controller at the end stands apart: CreateTimeDown has to come first, since the setters pass
 * silently over a missing component.
 */
#include "city/city_wall.h"

#include <algorithm>
#include <utility>

#include "assets/pools/list_pool.h"
#include "audio/audio_center.h"
#include "city/architecture_interaction_window.h"
#include "city/city_triggers.h"
#include "city/time_down_component.h"
#include "city/time_down_node_mgr.h"
#include "config/data_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map_constant.h"
#include "worldmap/elements/base/element_renderer_setting.h"
#include "worldmap/elements/base/i_game_asset.h"

namespace {

// OnShow, OnHide and the destructor must name the same listener slot, so it is worked out once
// here.
constexpr int kWallZoomBit = MapConstant::BitStateCameraZoom - MapConstant::InternalExtra;

// Null while no renderer settings are current; each of the three getters below then answers its
// own fallback: white, a default colour or no snow.
const ElementRendererCfg* WallCfg(bool isGround) {
    const ElementRendererSetting* cfg = ElementRendererSetting::CurrentCfg();
    if (!cfg) return nullptr;
    return isGround ? &cfg->MapGrid : &cfg->InternalCity;
}

}  // namespace

CityWallFireCtrl::~CityWallFireCtrl() = default;

// A model without the fire node leaves both references empty, and SetCityWallFireActive then has
// nothing to change.
void CityWallFireCtrl::OnInit() {
    RW_PATCH(CityWallFireCtrl, OnInit);
    if (!m_entity) return;
    engine::Transform* node = m_entity->Item(FireNodePath);
    if (!node) return;
    m_fireNodeObj = node->GetGameObject();
    if (std::vector<engine::Transform*>* childs = m_entity->GetChilds(FireNodePath)) {
        for (engine::Transform* child : *childs)
            m_fireChilds.emplace_back(child);
        // The list comes from a pool: its transforms are copied into m_fireChilds first, because
        // it must not be read after it is given back.
        GameMap::Core::ListPool<engine::Transform*>::Release(childs);
    }
}

void CityWallFireCtrl::SetCityWallFireActive(bool isActive, float ratio) {
    RW_PATCH(CityWallFireCtrl, SetCityWallFireActive, isActive, ratio);  // isActive is not consulted
    // A ratio of 0.5 shows the node with fires at scale 0.75; a ratio of 2 is cut to 1 and gives
    // 1.5; 0 or less hides the node and sets the scale to 0.
    const float r = std::clamp(ratio, 0.0f, 1.0f);
    if (engine::GameObject* node = m_fireNodeObj.Get()) node->SetActive(r > 0.0f);
    const float s = r * FireScale;
    for (const auto& ref : m_fireChilds)
        if (engine::Transform* child = ref.Get()) child->SetLocalScale({s, s, s});
}

// Forgets the fires without touching the scene objects. The entity stays set; Recycle is the call
// that clears it too.
void CityWallFireCtrl::Release() {
    RW_PATCH(CityWallFireCtrl, Release);
    m_fireChilds.clear();
    m_fireNodeObj = nullptr;
}

void CityWallFireCtrl::Recycle() {
    RW_PATCH(CityWallFireCtrl, Recycle);
    Release();
    m_entity = nullptr;
}

CityWall::CityWall(std::shared_ptr<const IMapPosTramsform> tramsform) : Base(std::move(tramsform)) {
    RW_PATCH_CTOR(CityWall, tramsform);
}

// Takes the listener off again for a wall destroyed without OnHide; otherwise the camera would
// keep a callback to a dead object. The object and method must be the pair that OnShow registered.
CityWall::~CityWall() {
    if (MapCameraController* camera = MapCameraController::Instance())
        camera->BitState.UnRegsionListenerByIdx(kWallZoomBit, {this, &CityWall::ChangeStateProcessTrigger});
}

void CityWall::Init(std::shared_ptr<ElementDataBase> data) {
    RW_PATCH(CityWall, Init, data);
    Base::Init(std::move(data));
    SetIsEditable(true);
}

// The listener goes on before the base shows the wall and whatever the base answers, so OnHide or
// the destructor has to take it off in either case.
bool CityWall::OnShow(engine::Transform* parent) {
    RW_PATCH(CityWall, OnShow, parent);
    if (MapCameraController* camera = MapCameraController::Instance())
        camera->BitState.RegsionListenerByIdx(kWallZoomBit, {this, &CityWall::ChangeStateProcessTrigger});
    return Base::OnShow(parent);
}

void CityWall::OnHide() {
    RW_PATCH(CityWall, OnHide);
    if (MapCameraController* camera = MapCameraController::Instance())
        camera->BitState.UnRegsionListenerByIdx(kWallZoomBit, {this, &CityWall::ChangeStateProcessTrigger});
    Base::OnHide();
}

void CityWall::SceneRecycle() {
    RW_PATCH(CityWall, SceneRecycle);
    Base::SceneRecycle();
    if (cityWallFireCtrl) cityWallFireCtrl->Release();
    // The model's register owns both controllers, so the pointers are only dropped here, not
    // deleted.
    cityWallFireCtrl = nullptr;
    triggerCtrl = nullptr;
    // With -1 IsGround answers false for every renderer until InitRenderers has found the ground
    // again.
    m_internalGourndHash = -1;
}

// Both controllers are attached before the base handles the load, so they are already in place for
// anything that handling sets off. isLoaded is only passed on; the two helpers test for the model
// themselves.
void CityWall::OnEntityLoaded(bool isLoaded) {
    RW_PATCH(CityWall, OnEntityLoaded, isLoaded);
    initCityWallFireCtrl();
    initTrigger();
    Base::OnEntityLoaded(isLoaded);
}

void CityWall::initCityWallFireCtrl() {
    IGameAsset* held = Entity();
    // A model without a fire node gets no controller, which is why DayNightChange tests the
    // pointer.
    if (!held || !held->Item(CityWallFireCtrl::FireNodePath)) return;
    cityWallFireCtrl = held->AddComponent<CityWallFireCtrl>();
}

void CityWall::initTrigger() {
    IGameAsset* held = Entity();
    if (!held) return;
    triggerCtrl = held->AddComponent<TriggerCtrl>();
    if (triggerCtrl) triggerCtrl->InitCityTriggers(this, Priority(), true);
}

void CityWall::InitRenderers(bool isRefresh) {
    RW_PATCH(CityWall, InitRenderers, isRefresh);
    Base::InitRenderers(isRefresh);
    IGameAsset* held = Entity();
    engine::Transform* ground = held ? held->Item(kGroundPath) : nullptr;
    // Keeping the instance id lets IsGround compare one number for each renderer instead of
    // looking the path up again.
    if (ground) m_internalGourndHash = ground->InstanceId();
}

// Only a renderer on the ground transform itself matches; one on a child of it is tinted as wall.
bool CityWall::IsGround(const engine::Renderer* r) const {
    return r && m_internalGourndHash != -1 && r->GetTransform() &&
           r->GetTransform()->InstanceId() == m_internalGourndHash;
}

engine::Color CityWall::_getColor(SeasonEnum season, bool isGround, float ratio) const {
    const ElementRendererCfg* cfg = WallCfg(isGround);
    return cfg ? cfg->GetColor(season, ratio) : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

engine::Color CityWall::_getlightColor(bool isGround) const {
    const ElementRendererCfg* cfg = WallCfg(isGround);
    return cfg ? cfg->Lamplight : engine::Color{};
}

float CityWall::_getSnowValue(bool isGround) const {
    const ElementRendererCfg* cfg = WallCfg(isGround);
    return cfg ? cfg->Snow : 0.0f;
}

// Calls set(block, isGround) for each enabled renderer of the model. A disabled renderer is passed
// over and keeps its old values until a later change finds it enabled.
template <class Set>
void CityWall::WriteWallRenderers(const Set& set) {
    const IGameAsset::RendererList* list = renderers();
    if (!list) return;
    // One block serves all the renderers in turn, so its contents hold only for the current pass
    // of the loop.
    engine::MaterialPropertyBlock& block = SharedBlock();
    for (const engine::Ref<engine::MeshRenderer>& ref : *list) {
        engine::MeshRenderer* r = ref.Get();
        if (!r || !r->Enabled()) continue;
        // Setting a block replaces the renderer's whole block, so the present one is read first.
        // Without this a day and night change would wipe the snow value written by SeasonChange.
        r->GetPropertyBlock(block);
        set(block, IsGround(r));
        r->SetPropertyBlock(block);
    }
}

void CityWall::DayNightChange(DayNightEnum dayNight, float dayNightRatio) {
    RW_PATCH(CityWall, DayNightChange, dayNight, dayNightRatio);
    const IGameAsset::RendererList* list = renderers();
    // With no renderers the method ends here, and the fires keep their state as well.
    if (!list || list->empty()) return;
    const SeasonEnum season = SeasonMgr::Instance().CurrentSeason();
    const engine::Color wall = _getColor(season, false, dayNightRatio);
    const engine::Color ground = _getColor(season, true, dayNightRatio);
    // The lamp colour runs from nightColor at ratio 0 to the configured Lamplight at ratio 1; at
    // 0.25 it has gone a quarter of the way.
    const engine::Color wallLight = engine::Color::Lerp(nightColor, _getlightColor(false), dayNightRatio);
    const engine::Color groundLight = engine::Color::Lerp(nightColor, _getlightColor(true), dayNightRatio);
    WriteWallRenderers([&](engine::MaterialPropertyBlock& block, bool isGround) {
        block.SetColor(KEY_MainColor, isGround ? ground : wall);
        block.SetColor(KEY_LamplightColor, isGround ? groundLight : wallLight);
    });
    if (cityWallFireCtrl)
        cityWallFireCtrl->SetCityWallFireActive(dayNight == DayNightEnum::Night, dayNightRatio);
}

void CityWall::SeasonChange(SeasonEnum preSeason, SeasonEnum season, float ratio) {
    RW_PATCH(CityWall, SeasonChange, preSeason, season, ratio);
    const IGameAsset::RendererList* list = renderers();
    if (!list || list->empty()) return;
    // The time of day is held fixed while the seasons blend: both season colours are taken at this
    // same ratio, and only then mixed by the season's own ratio.
    const float r0 = DayNightMgr::Instance().DayNightOldRatio();
    const engine::Color wall =
        engine::Color::Lerp(_getColor(preSeason, false, r0), _getColor(season, false, r0), ratio);
    const engine::Color ground =
        engine::Color::Lerp(_getColor(preSeason, true, r0), _getColor(season, true, r0), ratio);
    const bool snow = preSeason == SeasonEnum::Winter || season == SeasonEnum::Winter;
    // Only winter has snow. With a configured value of 0.8 and ratio 0.25, leaving winter gives
    // 0.8 + (0 - 0.8) x 0.25 = 0.6, entering it gives 0.2, and winter to winter stays at 0.8.
    auto snowOf = [&](bool isGround) {
        const float from = preSeason == SeasonEnum::Winter ? _getSnowValue(isGround) : 0.0f;
        const float to = season == SeasonEnum::Winter ? _getSnowValue(isGround) : 0.0f;
        return from + (to - from) * std::clamp(ratio, 0.0f, 1.0f);
    };
    const float wallSnow = snow ? snowOf(false) : 0.0f;
    const float groundSnow = snow ? snowOf(true) : 0.0f;
    WriteWallRenderers([&](engine::MaterialPropertyBlock& block, bool isGround) {
        block.SetColor(_MainColor, isGround ? ground : wall);
        // Between two seasons without winter the snow property is not written, so the renderer
        // keeps the value it had.
        if (snow) block.SetFloat(_Snow, isGround ? groundSnow : wallSnow);
    });
}

void CityWall::OpenInnerWindow() {
    RW_PATCH(CityWall, OpenInnerWindow);
    Base::OpenInnerWindow();
    InternalCityData* data = Data();
    if (!data) return;
    // Set before the popup opens, because Open below is given this value.
    data->titleNodeY = 4;
    if (AudioCenter* audio = AudioCenter::instance()) audio->Play(kClickSound, 0.65f);
    ArchitectureInteractionWindow* popup = ArchitectureInteractionWindow::Instance();
    if (!popup) return;
    IGameAsset* held = Entity();
    // The target is handed over before Open; it is null when the wall has no model or the model
    // lacks that node.
    popup->SetFollowTarget(held ? held->Item("TriggerObj/FollowObj") : nullptr);
    popup->Open(1, data->index(), data->titleNodeY);
}

void CityWall::OnTouchClick() {
    RW_PATCH(CityWall, OnTouchClick);
    Base::OnTouchClick();
    SceneElementRegistry::ClcikEntity(this);
}

void CityWall::CameraZoomTypeChange(std::int32_t type) {
    RW_PATCH(CityWall, CameraZoomTypeChange, type);
    // A wall still loading is left out, so a zoom change in that time does not reach its parts.
    if (!IsLoaded()) return;
    if (IElementPartsMgr* parts = ElementPartMgr()) parts->CameraZoomChangeCtrl(GetHashId(), type);
}

void CityWall::ChangeSkin(std::int32_t skinId) {
    RW_PATCH(CityWall, ChangeSkin, skinId);
    InternalCityData* data = Data();
    if (!data) return;
    const std::int32_t resId =
        DataManager::Instance().GetCitySkinModelId(skinId, data->BuildingId(), data->level(), data->resIdx());
    // A negative id means no model for this skin, building, level and variant, and the present
    // model stays; 0 counts as a real id.
    if (resId >= 0) ReplaceModel(resId);
}

void CityTimeDownCtrl::CreateTimeDown(std::int32_t key) {
    RW_PATCH(CityTimeDownCtrl, CreateTimeDown, key);
    // Kept because Release needs the key to have the manager destroy the object.
    index = key;
    TimeDownNodeMgr* nodes = TimeDownNodeMgr::Instance();
    engine::GameObject* go = nodes ? nodes->Item(key) : nullptr;
    m_timeDownObj = go;
    if (!go) return;
    TimeDownComponent* down = go->GetComponent<TimeDownComponent>();
    // A component already on the object is reused, so calling this again with the same key does
    // not add a second one.
    m_timeDown = down ? down : go->AddComponent<TimeDownComponent>();
}

void CityTimeDownCtrl::SetData(float maxTime, std::int64_t endTime, const std::string& icon) {
    RW_PATCH(CityTimeDownCtrl, SetData, maxTime, endTime, icon);
    TimeDownComponent* down = m_timeDown.Get();
    if (!down) return;
    down->OnSetData(maxTime, endTime);
    // The times are handed over before the count-down is started, so it does not start on old
    // ones.
    down->OnStartTime();
}

void CityTimeDownCtrl::SetEndTime(std::int64_t endTime) {
    RW_PATCH(CityTimeDownCtrl, SetEndTime, endTime);
    if (TimeDownComponent* down = m_timeDown.Get()) down->OnSetEndTime(endTime);
}

void CityTimeDownCtrl::SetOnCompleted(std::function<void()> action) {
    RW_PATCH(CityTimeDownCtrl, SetOnCompleted, action);
    callBack = std::move(action);
    // The callback reaches the count-down only if the component exists by now; CreateTimeDown does
    // not pass on one stored earlier.
    if (callBack)
        if (TimeDownComponent* down = m_timeDown.Get()) down->SetOnCompletedActive(callBack);
}

void CityTimeDownCtrl::SetFollowTarget(engine::Transform* tra, engine::Vector3 offset) {
    RW_PATCH(CityTimeDownCtrl, SetFollowTarget, tra, offset);
    TimeDownComponent* down = m_timeDown.Get();
    if (!down) return;
    down->SetFollowTarget(tra);
    down->SetFollowTargetOffSet(offset);
}

void CityTimeDownCtrl::SetObjActive(bool isShow) {
    RW_PATCH(CityTimeDownCtrl, SetObjActive, isShow);
    if (TimeDownComponent* down = m_timeDown.Get()) down->SetObjActive(isShow);
}

// The callback and references are cleared before the manager destroys the object, so nothing here
// still points at it during that call.
void CityTimeDownCtrl::Release() {
    RW_PATCH(CityTimeDownCtrl, Release);
    callBack = nullptr;
    m_timeDown = nullptr;
    m_timeDownObj = nullptr;
    if (TimeDownNodeMgr* nodes = TimeDownNodeMgr::Instance()) nodes->DestroyPrefab(index);
}
