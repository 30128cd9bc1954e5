/*
 * Moves the world map camera and keeps the rest of the map in step with its zoom. Zoom exists in
 * three forms: a 0 to 1 value, the depth it gives as the camera root's y, and the level whose
 * depth range holds it. SetCameraZoom turns the value into a depth, CalculateZoomChangeByY finds
 * the level, and SetCurZoomType tells the scripts, culling, city and battle sides. Start publishes
 * the rig and its cameras, while init, run from OnActive, loads the scripts' depths and sets the
 * first zoom. Zoom and drag callbacks are static and outlive a rig.
 */
#include "worldmap/core/map/map_camera_controller.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "battle/units/battle_links.h"
#include "battle/units/i_audio_links.h"
#include "config/data_manager.h"
#include "foundation/mono/map_cs_update_mgr.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/no_destructor.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_manager.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/obj_active_queue_mgr.h"
#include "util/p.h"
#include "worldmap/core/map/map_camera_points.h"
#include "worldmap/core/map/map_city_road_controller.h"
#include "worldmap/core/map/map_game_controller.h"
#include "worldmap/core/map/scene_3d_touch_event.h"
#include "worldmap/core/map_lua_net_bridge.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/base/element_pos_tramsform.h"
#include "worldmap/elements/base/environment_enums.h"
#include "worldmap/elements/base/environment_links.h"
#include "worldmap/elements/base/season_mgr.h"
#include "worldmap/elements/base/weather_mgr.h"
#include "worldmap/elements/culling/elements_show_queue.h"

namespace {

struct CameraStatics {
    std::vector<MapCameraController::ZoomCallback> zoom;
    std::vector<MapCameraController::DragCallback> drag;
};

CameraStatics& CameraCallbacks() {
    static NoDestructor<CameraStatics> statics;
    return statics.get();
}

// Removes one entry at most: a callback registered twice needs two removals, and one that is not
// in the list is ignored.
template <class D>
void CameraRemoveFirst(std::vector<D>& list, const D& callback) {
    const auto at = std::find(list.begin(), list.end(), callback);
    if (at != list.end()) list.erase(at);
}

// The scripts' "UserInfoMgr"; nil without a script runtime or table.
lua::LuaRef CameraUserInfo() {
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env) return {};
    return env->Global("UserInfoMgr");
}

// On anything but a Lua number, value keeps what it had, which is how the scene's settings survive
// a missing script field. The type is tested before the conversion, so a string of digits is
// refused too.
bool CameraReadFloat(const lua::LuaRef& table, const std::string& key, float& value) {
    const lua::LuaRef v = table.Get(key);
    if (v.Type() != LUA_TNUMBER) {
        P::LogError("UserInfoMgr." + key + " is not a number");
        return false;
    }
    value = v.As<float>();
    return true;
}

// A refused scripted zoom still ends its caller's wait: its callback runs once the next frame.
engine::Coroutine CameraCallNextFrame(std::function<void()> callback) {
    auto wait = engine::NextFrame();
    co_await wait;
    try {
        callback();
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}

engine::Coroutine CameraLoadComplete() {
    auto wait = engine::WaitForSeconds(MapCameraController::WaitLoadCompleteTimer);
    co_await wait;
    P::LogError("大地图场景启动");
    MapLuaNetBridge::SendMessage(MapLuaNetBridge::MSG_ID::OnWorldMapLoadComplete, std::int32_t{1});
}

}  // namespace

MapCameraController::MapCameraController() : elementPosTramsform(std::make_shared<ElementPosTramsform>()) {}

MapCameraController::~MapCameraController() = default;

bool MapCameraController::IsActive() {
    const MapCameraController* rig = Instance();
    return rig && rig->GetGameObject() && rig->GetGameObject()->ActiveSelf();
}

void MapCameraController::RegisterCameraZoomEvent(const ZoomCallback& callback) {
    RW_PATCH_STATIC(MapCameraController, RegisterCameraZoomEvent, callback);
    if (callback) CameraCallbacks().zoom.push_back(callback);
}
void MapCameraController::UnregisterCameraZoomEvent(const ZoomCallback& callback) {
    RW_PATCH_STATIC(MapCameraController, UnregisterCameraZoomEvent, callback);
    CameraRemoveFirst(CameraCallbacks().zoom, callback);
}
void MapCameraController::RegisterCameraDragEvent(const DragCallback& callback) {
    RW_PATCH_STATIC(MapCameraController, RegisterCameraDragEvent, callback);
    if (callback) CameraCallbacks().drag.push_back(callback);
}
void MapCameraController::UnregisterCameraDragEvent(const DragCallback& callback) {
    RW_PATCH_STATIC(MapCameraController, UnregisterCameraDragEvent, callback);
    CameraRemoveFirst(CameraCallbacks().drag, callback);
}

const std::function<void()>& MapCameraController::UpdateWeatherCallback() {
    return EnvironmentLinks::UpdateWeatherCallback();
}
void MapCameraController::SetUpdateWeatherCallback(std::function<void()> callback) {
    EnvironmentLinks::SetUpdateWeatherCallback(std::move(callback));
}

void MapCameraController::FireDragCallbacks() {
    // Loops over a copy, since a callback may register or unregister others, which would
    // invalidate iterators of the live list. One removed during the round is therefore still
    // called in it, and one added waits for the next.
    const std::vector<DragCallback> callbacks = CameraCallbacks().drag;
    for (const DragCallback& callback : callbacks) {
        try {
            if (callback && !callback.IsMissing()) callback();
        } catch (const std::exception& e) {
            P::LogException(e);
        }
    }
}

void MapCameraController::ResetStatics() {
    CameraCallbacks().zoom.clear();
    CameraCallbacks().drag.clear();
    EnvironmentLinks::SetUpdateWeatherCallback(nullptr);
    CameraClickZoomVal = MapConstant::EarthExtra;
    DefaultInitZoomType = MapConstant::Out;
    WaitLoadCompleteTimer = 0.3f;
    IsCheckMapBoundary = false;
    _Instance = nullptr;
}

bool MapCameraController::LevelOutOfRange(std::int32_t level, const char* where) const {
    if (level >= 0 && static_cast<std::size_t>(level) < m_CameraAngleOfView.size()) return false;
    P::LogError(std::string(where) + ": zoom level " + std::to_string(level) + " is out of range (" +
                std::to_string(m_CameraAngleOfView.size()) + " levels)");
    return true;
}

// ---- zoom and levels ----

void MapCameraController::SetCurZoomType(std::int32_t value) {
    RW_PATCH(MapCameraController, SetCurZoomType, value);
    // Repeating the current level sends no notices, which ZoomTypeJump relies on when its walk
    // begins at that level.
    if (value == _CurZoomType) return;
    if (value < MapConstant::InternalExtra || value > MapConstant::EarthExtra) {
        P::LogError("CurZoomType: zoom level " + std::to_string(value) + " is out of range");
        return;
    }
    // Reaching the scripted target level ends the automatic state, even if the tween has some way
    // left. If the level was already current, the return above skips this and the tween's
    // OnComplete clears the flag.
    if (value == ChangeToZoom) m_IsZoomAuto = false;
    BitState.Set(MapConstant::SlectMapItem, value < MapConstant::World);
    const std::int32_t old = _CurZoomType;
    _CurZoomType = value;
    // Each level has its own bit, at BitStateCameraZoom minus the level. The old bit goes before
    // the new one comes, so the two are not marked together; _CurZoomType is already new when the
    // calls below run.
    BitState.RemoveStateByIdx(MapConstant::BitStateCameraZoom - old);
    BitState.AddStateByIdx(MapConstant::BitStateCameraZoom - value);
    WorldMapLinks::Battle().SetZoomType(value);
    MapLuaNetBridge::SendMessage(MapLuaNetBridge::MSG_ID::ChangedBlockZoomType, value);
    Game::SceneCull::ElementsShowQueue::CurZoomType = value;
    WorldMapLinks::Elements().UpdateCullMask(value);
    WorldMapLinks::Elements().ResizeZoomTypeChange(value);
    WorldMapLinks::City().CamaraZoomTypeChange(value);
    WorldMapLinks::Battle().SetFloatingTextZoomType(value);
}

void MapCameraController::SetCameraZoom(float value) {
    RW_PATCH(MapCameraController, SetCameraZoom, value);
    if (value == m_OldZoom) return;
    offset = engine::Vector3::Zero();
    if (WorldMapLinks::City().IsTouchObj()) WorldMapLinks::City().CancelScreenClick(true);
    value = engine::Mathf::Clamp01(value);
    m_OldZoom = m_currentZoom = value;
    // Depths fall as the level rises: with LOWEST_Y -10 and HIGHEST_Y -40, a zoom of 0.5 gives
    // -25, and ResizeCameraSize below gets 25.
    const float depth = engine::Mathf::Lerp(LOWEST_Y, HIGHEST_Y, value);
    if (_CameraRootTransform.Get()) {
        const engine::Vector3 root = _CameraRootTransform->Position();
        SetCameraRootPosition({root.x, depth, root.z});
    }
    CalculateZoomChangeByY(depth);
    // Follows the level search, because ZoomTypeJump walks from _OldZoomType; set earlier, it
    // would undo the starting level that SetCameraPointAndZoom chooses.
    _OldZoomType = _CurZoomType;
    CalculateFogBoundary();
    MapLuaNetBridge::SendMessage(MapLuaNetBridge::MSG_ID::ChangedBlockZoomSize, value);
    WorldMapLinks::Elements().ResizeCameraSize(-depth);
    const std::vector<ZoomCallback> callbacks = CameraCallbacks().zoom;
    for (const ZoomCallback& callback : callbacks) {
        try {
            if (callback && !callback.IsMissing()) callback(value);
        } catch (const std::exception& e) {
            P::LogException(e);
        }
    }
}

float MapCameraController::CameraZoomVal() const {
    return GetCameraRootPosition().y;
}

float MapCameraController::CameraZoomSlideVal() const {
    return (CameraZoomVal() - LOWEST_Y) / (HIGHEST_Y - LOWEST_Y);
}

float MapCameraController::GetZoomOriginal(float progress) const {
    // Inverse of GetZoomProgressByX for x of zero or more. With zoomA equal to zoomP, progress 0.5
    // gives x = 1, and x = 1 gives 0.5 back. zoomA must not be zero, and the value under the root
    // must not be negative.
    return std::sqrt(zoomP * 2.0f * progress / zoomA);
}

float MapCameraController::GetZoomProgressByX(float x) const {
    return x * x * zoomA / (zoomP * 2.0f);
}

float MapCameraController::GetZoomProgressByVal(float depth) const {
    return engine::Mathf::Clamp01((depth - LOWEST_Y) / (HIGHEST_Y - LOWEST_Y));
}

void MapCameraController::CalculateZoomChangeByY(float depth) {
    RW_PATCH(MapCameraController, CalculateZoomChangeByY, depth);
    // Curves fall from level to level, and level i holds depths above the next curve up to and
    // including its own; the last level takes everything at or below its curve. With -10, -20 and
    // -40, a depth of -15 is level 0, -20 is level 1 and -40 is level 2. A depth above the first
    // curve, such as -5, changes nothing.
    const std::size_t count = m_CameraAngleOfView.size();
    for (std::size_t i = 0; i < count; ++i) {
        const float curve = m_CameraAngleOfView[i].m_ZoomCurve;
        const bool last = i + 1 == count;
        if ((last && depth <= curve) ||
            (!last && m_CameraAngleOfView[i + 1].m_ZoomCurve < depth && depth <= curve)) {
            ZoomTypeJump(static_cast<std::int32_t>(i));
            return;
        }
    }
}

void MapCameraController::ZoomTypeJump(std::int32_t level) {
    RW_PATCH(MapCameraController, ZoomTypeJump, level);
    if (LevelOutOfRange(level, "ZoomTypeJump")) return;
    // The range check above proves the table is not empty, so the upper bound is at least 0, as
    // std::clamp needs. The clamp itself is there because _OldZoomType is also set without a range
    // check, in init for one.
    const std::int32_t from =
        std::clamp(_OldZoomType, 0, static_cast<std::int32_t>(m_CameraAngleOfView.size()) - 1);
    // Goes level by level so that listeners see each one in between: from 0 to 3, SetCurZoomType
    // gets 0, 1, 2 and 3. Equal levels take the second branch and make one call.
    if (from < level) {
        for (std::int32_t l = from; l <= level; ++l)
            SetCurZoomType(l);
    } else {
        for (std::int32_t l = from; l >= level; --l)
            SetCurZoomType(l);
    }
}

const CameraJumpAngleOfView* MapCameraController::GetCameraAngleOfViewByMKey(std::int32_t level) const {
    // Null means no jump entry, which ChangeCameraZoom reads as an offset of 0. The pointer aims
    // into the vector and goes stale if that reallocates.
    for (const CameraJumpAngleOfView& view : m_CameraJumpAngleOfView)
        if (view.m_key == level) return &view;
    return nullptr;
}

engine::TweenPtr MapCameraController::ZoomTween(float to, float duration) {
    // Each tween step goes through SetCameraZoom, so levels, culling and zoom callbacks follow the
    // movement instead of jumping at its end.
    auto tween =
        engine::DOTween::To(engine::Owned(this, [this] { return CameraZoom(); }),
                            engine::Owned(this, [this](const float& v) { SetCameraZoom(v); }), to, duration);
    tween->SetEase(engine::Ease::Linear).SetUpdate(engine::UpdateType::Late).SetTarget(this);
    return tween;
}

void MapCameraController::ChangeCameraZoom(std::int32_t level, float tempOffset, Callback callback) {
    RW_PATCH(MapCameraController, ChangeCameraZoom, level, tempOffset, callback);
    if (m_IsZoomAuto || !MapClickController::Instance().IsEnable()) {
        // Refused: the camera stays, and the caller's callback still runs, once, next frame.
        P::LogError(std::string("ChangeCameraZoom to level ") + std::to_string(level) +
                    " refused: " + (m_IsZoomAuto ? "a scripted zoom runs" : "map clicks are off"));
        if (!callback) return;
        if (engine::Player* player = engine::Player::Current())
            player->Coroutines().Start(nullptr, CameraCallNextFrame(std::move(callback)));
        else
            callback();
        return;
    }
    if (LevelOutOfRange(level, "ChangeCameraZoom") || LevelOutOfRange(_CurZoomType, "ChangeCameraZoom"))
        return;
    const CameraJumpAngleOfView* jump = GetCameraAngleOfViewByMKey(level);
    const float a = jump ? jump->m_offset : 0.0f;
    // Both are set before the tween starts, as its steps reach SetCurZoomType, which compares each
    // new level with ChangeToZoom.
    m_IsZoomAuto = true;
    ChangeToZoom = level;
    // The duration is measured along the curve's x, from the current level's own depth rather than
    // the camera's exact one. With depths -10, -20 and -40, zoomA equal to zoomP and no offsets,
    // level 0 to 1 goes from x 0 to sqrt(2/3), so it takes about 0.82 times zoomTime.
    const float from = GetZoomOriginal(GetZoomProgressByVal(m_CameraAngleOfView[_CurZoomType].m_ZoomCurve));
    const float target = GetZoomProgressByVal(a + m_CameraAngleOfView[level].m_ZoomCurve + tempOffset);
    const float to = GetZoomOriginal(target);
    if (m_zoomTween) m_zoomTween->Kill();
    m_zoomTween = ZoomTween(std::min(target, 1.0f), std::fabs(from - to) * zoomTime);
    m_zoomTween->OnComplete(engine::Owned(this, [this, callback = std::move(callback)] {
        // Cleared before the callback, so that the callback can start the next scripted zoom
        // without this flag refusing it.
        m_IsZoomAuto = false;
        if (callback) callback();
    }));
}

void MapCameraController::ForceToInnerCityZoom(float tempOffset) {
    RW_PATCH(MapCameraController, ForceToInnerCityZoom, tempOffset);
    if (m_IsZoomAuto || !MapClickController::Instance().IsEnable() || !WorldMapLinks::Game().IsShowing())
        return;
    if (_CurZoomType == MapConstant::InternalExtra) return;
    ChangeCameraZoom(MapConstant::InternalExtra, 0.0f, nullptr);
}

void MapCameraController::UpCityRefreshView(std::int32_t cityLevel, bool initData) {
    RW_PATCH(MapCameraController, UpCityRefreshView, cityLevel, initData);
    if (m_CameraAngleOfView.empty() || cityLevel < 0 ||
        static_cast<std::size_t>(cityLevel) >= m_UpCityView.size()) {
        P::LogError("UpCityRefreshView: city level " + std::to_string(cityLevel) + " is out of range (" +
                    std::to_string(m_UpCityView.size()) + " city levels)");
        return;
    }
    const CameraAngleOfView& city = m_UpCityView[static_cast<std::size_t>(cityLevel)];
    CameraAngleOfView& first = m_CameraAngleOfView.front();
    // The city level replaces only the first zoom level's view, but LOWEST_Y is that level's
    // depth, so the ends are read again before the zoom below uses them.
    first.m_ZoomCurve = city.m_ZoomCurve;
    first.m_FieldZoomScale = city.m_FieldZoomScale;
    first.m_ZoomScale = city.m_ZoomScale;
    LOWEST_Y = m_CameraAngleOfView.front().m_ZoomCurve;
    HIGHEST_Y = m_CameraAngleOfView.back().m_ZoomCurve;
    if (!initData) ChangeCameraZoom(MapConstant::InternalExtra, 0.0f, nullptr);
}

void MapCameraController::NewChangeZoom() {
    RW_PATCH(MapCameraController, NewChangeZoom);
    if (!zoomOpenProgress) return;
    // zoomProgress is an x on the same curve as GetZoomProgressByX. SetCameraZoom clamps, so
    // zoomProgressVal is worked out from the stored zoom and not from the input.
    SetCameraZoom(zoomA * zoomProgress * zoomProgress / (zoomP * 2.0f));
    zoomProgressVal = GetZoomOriginal(CameraZoom());
}

void MapCameraController::RecordPlayerLastZoomData() {
    RW_PATCH(MapCameraController, RecordPlayerLastZoomData);
    playerLastZoomType = _CurZoomType;
    const bool known =
        _CurZoomType >= 0 && static_cast<std::size_t>(_CurZoomType) < m_CameraAngleOfView.size();
    // The offset is measured from the level's own depth: at -23 in a level with -20 it is -3. For
    // a level outside the table the whole depth is kept.
    playerLastZoomOffsetY = CameraZoomVal() - (known ? m_CameraAngleOfView[_CurZoomType].m_ZoomCurve : 0.0f);
    playerLastZoom = CameraZoom();
}

void MapCameraController::SetPlayerLastZoomData(std::int32_t level, float offsetY, float zoom) {
    RW_PATCH(MapCameraController, SetPlayerLastZoomData, level, offsetY, zoom);
    playerLastZoomType = level;
    playerLastZoomOffsetY = offsetY;
    playerLastZoom = zoom;
}

void MapCameraController::SetCameraPointAndZoom(engine::Vector3 point, float zoom) {
    RW_PATCH(MapCameraController, SetCameraPointAndZoom, point, zoom);
    SetCameraRootPosition(point);
    // Starts the walk at the last level, so going to level 0 of three calls SetCurZoomType with 2,
    // 1 and 0 whatever level was current. SetCameraZoom also replaces the point's y with the
    // zoom's depth. A zoom equal to the last one set returns early there, with neither effect.
    _OldZoomType = static_cast<std::int32_t>(m_CameraAngleOfView.size()) - 1;
    SetCameraZoom(zoom);
}

// ---- access and lifecycle ----

engine::Camera* MapCameraController::GetUICamera() {
    if (m_UIcamera.Get()) return m_UIcamera.Get();
    if (!_uiCamera.Get())
        if (engine::GameObject* go = engine::GameObject::Find("UIRoot/UICamera"))
            _uiCamera = go->GetComponent<engine::Camera>();
    return _uiCamera.Get();
}

void MapCameraController::init() {
    RW_PATCH(MapCameraController, init);
    isInit = true;
    mapPlane = engine::Plane::FromNormalAndPoint(engine::Vector3::Up(), engine::Vector3::Zero());
    OnClcik.emplace_back(this, &MapCameraController::LookAtMap);
    engine::Input::SetMultiTouchEnabled(true);
    const lua::LuaRef info = CameraUserInfo();
    if (!info.IsTable()) P::LogError("UserInfoMgr is missing: the zoom depths stay as the scene gives them");
    // The depths come before everything that reads them: the two ends, the first level and the
    // first zoom. A missing number leaves that level's scene value.
    if (info.IsTable())
        for (CameraAngleOfView& view : m_CameraAngleOfView)
            CameraReadFloat(info, view.m_ZoomName, view.m_ZoomCurve);
    if (m_CameraAngleOfView.empty()) {
        P::LogError("init: the zoom table is empty (out of range)");
        return;
    }
    LOWEST_Y = m_CameraAngleOfView.front().m_ZoomCurve;
    HIGHEST_Y = m_CameraAngleOfView.back().m_ZoomCurve;
    SetCurZoomType(DefaultInitZoomType);
    if (engine::Camera* camera = m_camera.Get()) camera->SetFieldOfView(FOV_DEFAULT);
    curMapCfg = DataManager::Instance().GetMapInfo(WorldMapLinks::Battle().MapId());
    _OldZoomType = DefaultInitZoomType;
    // The opening zoom is given as an x on the curve: 0.54 squared is 0.2916, so with zoomA equal
    // to zoomP the zoom is 0.1458.
    SetCameraZoom(GetZoomProgressByX(0.54f));
    if (engine::Camera* camera = m_camera.Get()) WeatherMgr::Instance().Init(camera->GetGameObject());
    if (MapElementEvent* touch = MapClickController::Instance().TouchData()) {
        // The dispatcher casts through this rig's map camera (another object may carry the name).
        if (m_camera.Get() && touch->WorldCamera() != m_camera.Get())
            touch->OnInit(m_camera.Get(), touch->LayerMask());
        scene3DTouchEvent = touch;
        touch->AddEvent(Touch3DEventType::StartTouch,
                        Scene3DTouchEvent::Handler(this, &MapCameraController::OnStartTouch));
    }
    if (info.IsTable()) {
        // The script's y runs down the scene's z: x 120, y 80 becomes 120, -80. Both are read as
        // whole numbers.
        const lua::LuaRef city = info.Get("MainCityPos");
        if (city.IsTable() && city.Get("x").Type() == LUA_TNUMBER && city.Get("y").Type() == LUA_TNUMBER)
            SetMyCityPosition(static_cast<float>(city.Get("x").As<std::int32_t>()),
                              -static_cast<float>(city.Get("y").As<std::int32_t>()));
        else
            P::LogError("UserInfoMgr.MainCityPos has no x and y");
    }
    // Entries 0 to 2 are written by index below, so fewer than three end init here.
    if (m_CameraJumpAngleOfView.size() < 3) {
        P::LogError("init: " + std::to_string(m_CameraJumpAngleOfView.size()) +
                    " jump entries, three wanted (out of range)");
        return;
    }
    if (info.IsTable()) {
        CameraReadFloat(info, "InternalExtraOffset", m_CameraJumpAngleOfView[0].m_offset);
        CameraReadFloat(info, "TerritoryOffset", m_CameraJumpAngleOfView[1].m_offset);
        CameraReadFloat(info, "OutOffset", m_CameraJumpAngleOfView[2].m_offset);
        CameraReadFloat(info, "pos2ScreenFocusZoom", pos2ScreenFocusZoom);
        CameraReadFloat(info, "pos2ScreenFocusOffset", pos2ScreenFocusOffset);
        CameraReadFloat(info, "pos2ScreenScaleDelay", pos2ScreenScaleDelay);
        CameraReadFloat(info, "pos2ScreenScaleDelayMax", pos2ScreenScaleDelayMax);
        CameraReadFloat(info, "pos2ScreenAppendDelay", pos2ScreenAppendDelay);
    }
    // Reached only with a filled zoom table and three or more jump entries; a missing UserInfoMgr
    // does not prevent it.
    MapCsUpdateMgr::Instance().DoStart();
    MapGameController::Instance().Start();
    if (engine::Camera* camera = m_camera.Get())
        BattleLinks::Audio().SetListenerFollow(camera->GetGameObject()->GetTransform());
}

void MapCameraController::OnActive() {
    RW_PATCH(MapCameraController, OnActive);
    init();
}

void MapCameraController::SetActive(bool active) {
    RW_PATCH(MapCameraController, SetActive, active);
    isClickedUI = false;
    if (engine::GameObject* go = GetGameObject()) go->SetActive(active);
    // The dispatcher may sit on another object, so it is switched along with the rig. init sets
    // it, so an earlier call may find null.
    if (Scene3DTouchEvent* touch = scene3DTouchEvent.Get()) touch->GetGameObject()->SetActive(active);
    WorldMapLinks::City().CancelScreenClick(false);
    WorldMapLinks::Battle().SetBattleUIActive(active);
}

void MapCameraController::TestChangeSeason() {
    RW_PATCH(MapCameraController, TestChangeSeason);
    // The pair of fields acts as change detection, so the season is applied once per new value;
    // the weather and day-night tests work the same way.
    if (m_currentSeason == m_preSeason) return;
    m_preSeason = m_currentSeason;
    SeasonMgr::Instance().SeasonChange(static_cast<SeasonEnum>(m_currentSeason));
}

void MapCameraController::TestChangeWeather() {
    RW_PATCH(MapCameraController, TestChangeWeather);
    if (!isTestWeatherInit) {
        isTestWeatherInit = true;
        if (engine::Camera* camera = m_camera.Get()) WeatherMgr::Instance().Init(camera->GetGameObject());
    }
    if (m_weather == m_preWeather) return;
    m_preWeather = m_weather;
    WeatherMgr::Instance().WeatherChange(static_cast<WeatherEnum>(m_weather));
}

void MapCameraController::TestDayNight() {
    RW_PATCH(MapCameraController, TestDayNight);
    if (m_dayNight == m_preDayNight) return;
    m_preDayNight = m_dayNight;
    DayNightMgr::Instance().DayNightChange(static_cast<DayNightEnum>(m_dayNight));
}

void MapCameraController::Awake() {
    RW_PATCH(MapCameraController, Awake);
    IsMobile = true;
}

void MapCameraController::Start() {
    RW_PATCH(MapCameraController, Start);
    P::LogError("等待大地图场景启动");
    _Instance = this;
    MapConstant::curSceneType = sceneType;
    if (!m_camera.Get() && m_sceneCamera.Get()) m_camera = m_sceneCamera->GetComponent<engine::Camera>();
    if (!m_WorldUICamera.Get() && m_sceneWorldUICamera.Get())
        m_WorldUICamera = m_sceneWorldUICamera->GetComponent<engine::Camera>();
    if (engine::GameObject* root = m_CameraRootAndRotation.Get()) _CameraRootTransform = root->GetTransform();
    if (engine::Camera* camera = m_camera.Get())
        _worldCameraTransform = camera->GetGameObject()->GetTransform();
    MapClickController::Instance().SetCamera(this);
    MapCameraPoints::Install(this);
    MapClickController::CameraClickZoomVal = CameraClickZoomVal;
    // Asks for the current rig on each call and captures nothing, so it holds no pointer to a rig
    // that is gone. With no rig it answers true.
    Scene3DTouchEvent::MapCameraPointerIgnoreUI = [] {
        const MapCameraController* rig = Instance();
        return !rig || rig->IsPointerIgnoreUI();
    };
    StartCoroutine(CameraLoadComplete());
}

void MapCameraController::Update() {
    RW_PATCH(MapCameraController, Update);
    CheckTouchCamera();
    MapCsUpdateMgr::Update();
}

void MapCameraController::LateUpdate() {
    RW_PATCH(MapCameraController, LateUpdate);
    MapCsUpdateMgr::LateUpdate();
}

void MapCameraController::FixedUpdate() {
    RW_PATCH(MapCameraController, FixedUpdate);
    const double now = engine::Time::UnscaledTimeAsDouble();
    // Measured in unscaled time: with a step of 0.02 and a last run at 10.00, a call at 10.01 is
    // dropped and one at 10.03 runs, and the next wait counts from 10.03.
    if (now - oldFixedTime < static_cast<double>(engine::Time::FixedDeltaTime())) return;
    oldFixedTime = now;
    Game::SceneCull::ElementsShowQueue::FixedUpdate();
    WorldMapLinks::Battle().SoldierPoolFixedUpdate();
    ObjActiveQueueMgr::FixedUpdate();
    MapCsUpdateMgr::FixedUpdate();
    MapCityRoadController::FixedUpdate();
}

void MapCameraController::OnDestroy() {
    RW_PATCH(MapCameraController, OnDestroy);
    engine::Input::SetMultiTouchEnabled(false);
    Game::SceneCull::ElementsShowQueue::Clear();
    // The tweens and the timer can call back into this rig, so they are stopped before it goes.
    if (m_zoomTween) m_zoomTween->Kill();
    if (m_moveTween) m_moveTween->Kill();
    if (m_sequence) m_sequence->Kill();
    if (m_jumpZoomTimer) TimerManager::StopTimer(m_jumpZoomTimer);
    // Another rig's Start may already have taken over _Instance; then the shared bindings belong
    // to that rig and have to stay.
    if (_Instance.Get() == this) {
        _Instance = nullptr;
        MapClickController::Instance().SetCamera(nullptr);
        Scene3DTouchEvent::MapCameraPointerIgnoreUI = nullptr;
    }
    MapCameraPoints::Remove(this);
}
