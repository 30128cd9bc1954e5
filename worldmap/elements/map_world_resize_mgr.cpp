#include "worldmap/elements/map_world_resize_mgr.h"

#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/math/mathf.h"
#include "worldmap/core/map/camera_angle_of_view.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/elements/scene_element_ctrl.h"

namespace {

// The city path controller's per-level table (levels 0 to 8).
constexpr float kPathLineScales[MapWorldResizeMgr::kLevelCount] = {2.5f, 2.1f, 1.9f, 1.6f, 1.3f,
                                                                   0.8f, 0.5f, 0.5f, 0.5f};

}  // namespace

void MapResizeRegistry::Add(IWorldMapResize* element) {
    if (!element || m_index.count(element)) return;
    m_index.emplace(element, m_order.size());
    m_order.push_back(element);
}

void MapResizeRegistry::Remove(IWorldMapResize* element) {
    auto it = m_index.find(element);
    if (it == m_index.end()) return;
    m_order[it->second] = nullptr;
    m_index.erase(it);
    ++m_holes;
    // Without walks in between (everything hidden at once) the holes are closed here.
    if (m_walking == 0 && m_holes > 32 && m_holes * 2 > m_order.size()) Compact();
}

void MapResizeRegistry::Clear() {
    for (IWorldMapResize*& element : m_order)
        element = nullptr;
    m_holes = m_order.size();
    m_index.clear();
    if (m_walking == 0) Compact();
}

void MapResizeRegistry::Compact() {
    if (m_holes == 0) return;
    std::size_t kept = 0;
    for (IWorldMapResize* element : m_order)
        if (element) {
            m_index[element] = kept;
            m_order[kept++] = element;
        }
    m_order.resize(kept);
    m_holes = 0;
}

MapWorldResizeMgr::MapWorldResizeMgr() {
    RW_PATCH_CTOR(MapWorldResizeMgr);
    InitZoomList();
}

void MapWorldResizeMgr::OnInit() {
    RW_PATCH(MapWorldResizeMgr, OnInit);
    GameWorldSingle<MapWorldResizeMgr>::OnInit();
    Register();
}

bool MapWorldResizeMgr::InitZoomList() {
    if (m_levelsRead) return true;
    const MapCameraController* camera = MapCameraController::Instance();
    if (!camera || camera->m_CameraAngleOfView.empty()) {
        if (!m_missingLogged) {
            engine::Debug::LogWarning(
                "MapWorldResizeMgr: the map camera has no zoom levels yet; scale 1 until it has");
            m_missingLogged = true;
        }
        return false;
    }
    const std::vector<CameraAngleOfView>& levels = camera->m_CameraAngleOfView;
    m_ZoomList.clear();
    m_levelZoomScale.clear();
    std::vector<float> field;
    std::vector<float> path;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        m_ZoomList.push_back(engine::Mathf::Abs(levels[i].m_ZoomCurve));
        m_levelZoomScale.push_back(levels[i].m_ZoomScale);
        field.push_back(levels[i].m_FieldZoomScale);
        path.push_back(i < static_cast<std::size_t>(kLevelCount) ? kPathLineScales[i] : 0.0f);
    }
    minCameraY = m_ZoomList.front();
    maxCameraY = m_ZoomList.back();
    m_tables.try_emplace(ZoomScaleType::InternalCity, m_levelZoomScale);
    m_tables.try_emplace(ZoomScaleType::Field, std::move(field));
    m_tables.try_emplace(ZoomScaleType::PathLine, std::move(path));
    m_levelsRead = true;
    return true;
}

void MapWorldResizeMgr::AddElement(IWorldMapResize* element) {
    RW_PATCH(MapWorldResizeMgr, AddElement, element);
    if (!element) return;
    resize(m_currentCameraSize, element);
    const MapCameraController* camera = MapCameraController::Instance();
    element->CameraZoomChange(camera ? camera->CurZoomType() : 0);
    list.Add(element);
    SceneElementCtrl::Instance().AddElement(element);
}

void MapWorldResizeMgr::RemoveElement(IWorldMapResize* element) {
    RW_PATCH(MapWorldResizeMgr, RemoveElement, element);
    if (!element) return;
    list.Remove(element);
    SceneElementCtrl::Instance().RemoveElement(element);
}

void MapWorldResizeMgr::ForgetElement(IWorldMapResize* element,
                                      const WorldMapSystem::SceneEntityBase* entity) {
    if (!list.Contains(element)) return;
    list.Remove(element);
    if (SceneElementCtrl* ctrl = SceneElementCtrl::Existing()) ctrl->ForgetElement(entity);
}

void MapWorldResizeMgr::resize(float cameraY_) {
    RW_PATCH_OVERLOAD(MapWorldResizeMgr, resize, 0, cameraY_);
    cameraY = cameraY_;
    list.Foreach([this](IWorldMapResize* element) { OnForeachResize(element, element); });
}

void MapWorldResizeMgr::resize(IWorldMapResize* mapResize) {
    RW_PATCH_OVERLOAD(MapWorldResizeMgr, resize, 1, mapResize);
    resize(m_currentCameraSize, mapResize);
}

void MapWorldResizeMgr::resize(float cameraY_, IWorldMapResize* mapResize) {
    RW_PATCH_OVERLOAD(MapWorldResizeMgr, resize, 2, cameraY_, mapResize);
    if (!mapResize) return;
    const AngleOfViewTable& own = mapResize->WorldMapScales(m_scratch);
    const float scale =
        GetScaleSizeByCameraY(cameraY_, mapResize->GetZoomScaleType(), own.empty() ? nullptr : &own);
    curSize = scale;
    mapResize->Resize(cameraY_, scale);
}

void MapWorldResizeMgr::OnForeachResize(IWorldMapResize* hashCode, IWorldMapResize* mapResize) {
    RW_PATCH(MapWorldResizeMgr, OnForeachResize, hashCode, mapResize);
    resize(cameraY, mapResize);
}

void MapWorldResizeMgr::CameraZoomChange(std::int32_t zoomType_) {
    RW_PATCH(MapWorldResizeMgr, CameraZoomChange, zoomType_);
    zoomType = zoomType_;
    list.Foreach([this](IWorldMapResize* element) { OnForeachCameraZoomChange(element, element); });
}

void MapWorldResizeMgr::OnForeachCameraZoomChange(IWorldMapResize* hashCode, IWorldMapResize* mapResize) {
    RW_PATCH(MapWorldResizeMgr, OnForeachCameraZoomChange, hashCode, mapResize);
    if (mapResize) mapResize->CameraZoomChange(zoomType);
}

float MapWorldResizeMgr::GetScaleSizeByCameraY(float cameraY_, ZoomScaleType type,
                                               const AngleOfView* worldMapAngleOfView) {
    RW_PATCH_OVERLOAD(MapWorldResizeMgr, GetScaleSizeByCameraY, 0, cameraY_, type, worldMapAngleOfView);
    return ScaleByCameraY(cameraY_, type, worldMapAngleOfView != nullptr,
                          [&](std::int32_t level) -> const float* {
                              const auto it = worldMapAngleOfView->find(level);
                              return it == worldMapAngleOfView->end() ? nullptr : &it->second;
                          });
}

float MapWorldResizeMgr::GetScaleSizeByCameraY(float cameraY_, ZoomScaleType type,
                                               const AngleOfViewTable* worldMapAngleOfView) {
    RW_PATCH_OVERLOAD(MapWorldResizeMgr, GetScaleSizeByCameraY, 1, cameraY_, type, worldMapAngleOfView);
    return ScaleByCameraY(cameraY_, type, worldMapAngleOfView != nullptr,
                          [&](std::int32_t level) { return worldMapAngleOfView->Find(level); });
}

template <class Own>
float MapWorldResizeMgr::ScaleByCameraY(float cameraY_, ZoomScaleType type, bool hasOwn, const Own& own) {
    if (!InitZoomList()) return 1.0f;
    auto found = m_tables.find(type);
    if (found == m_tables.end()) {
        if (!hasOwn) return 1.0f;
        // The first element of a type with its own table defines the type's table.
        std::vector<float> made(m_levelZoomScale.size());
        for (std::size_t i = 0; i < made.size(); ++i) {
            const float* scale = own(static_cast<std::int32_t>(i));
            made[i] = scale ? *scale : m_levelZoomScale[i];
        }
        found = m_tables.emplace(type, std::move(made)).first;
    }
    const std::vector<float>& table = found->second;
    if (table.empty()) return 1.0f;
    ZoomScaleList.assign(table.begin(), table.end());
    if (hasOwn) {
        for (std::size_t k = 0; k < ZoomScaleList.size(); ++k)
            if (const float* scale = own(static_cast<std::int32_t>(k))) ZoomScaleList[k] = *scale;
    }
    if (cameraY_ >= maxCameraY) return ZoomScaleList.back();
    if (cameraY_ <= minCameraY) return ZoomScaleList.front();
    float rangeStart = 0.0f, rangeEnd = 0.0f, scaleStart = 1.0f, scaleEnd = 1.0f;
    GetRangeByCameraY(cameraY_, ZoomScaleList, rangeStart, rangeEnd, scaleStart, scaleEnd);
    if (rangeStart == 0.0f && rangeEnd == 0.0f) return 1.0f;
    const float t = engine::Mathf::Clamp01((cameraY_ - rangeStart) / (rangeEnd - rangeStart));
    return scaleStart + (scaleEnd - scaleStart) * t;
}

void MapWorldResizeMgr::GetRangeByCameraY(float cameraY_, const std::vector<float>& scales, float& rangeStart,
                                          float& rangeEnd, float& scaleStart, float& scaleEnd) const {
    RW_PATCH(MapWorldResizeMgr, GetRangeByCameraY, cameraY_, scales, rangeStart, rangeEnd, scaleStart,
             scaleEnd);
    rangeStart = rangeEnd = 0.0f;
    scaleStart = scaleEnd = 1.0f;
    const std::size_t n = std::min(m_ZoomList.size(), scales.size());
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (m_ZoomList[i] <= cameraY_ && cameraY_ < m_ZoomList[i + 1]) {
            rangeStart = m_ZoomList[i];
            rangeEnd = m_ZoomList[i + 1];
            scaleStart = scales[i];
            scaleEnd = scales[i + 1];
            return;
        }
    }
}

float MapWorldResizeMgr::InitCurSize(float cameraY_, ZoomScaleType type) {
    RW_PATCH(MapWorldResizeMgr, InitCurSize, cameraY_, type);
    return GetScaleSizeByCameraY(cameraY_, type, nullptr);
}

void MapWorldResizeMgr::SetZoomScaleListDictionary(ZoomScaleType type, std::vector<float> arr) {
    RW_PATCH(MapWorldResizeMgr, SetZoomScaleListDictionary, type, arr);
    m_tables.insert_or_assign(type, std::move(arr));
}

// Leaves the scene registry first, as SeasonMgr does: a released manager is no longer reset at
// every scene change.
void MapWorldResizeMgr::Release() {
    RW_PATCH(MapWorldResizeMgr, Release);
    list.Clear();
    UnRigister();
    Destroy();
}

void MapWorldResizeMgr::Reset() {
    RW_PATCH(MapWorldResizeMgr, Reset);
    curSize = 0.0f;
    m_currentCameraSize = 0.0f;
    list.Clear();
}
