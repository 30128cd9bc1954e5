/*
 * Passes calls made through the map controller's camera interface on to one rig. Each call
 * resolves the weak reference anew, so an object still held after the rig's end answers with
 * defaults. Install replaces whatever points the map controller has, while Remove takes back those
 * of its own rig, so an old rig that goes late does not unhook its successor.
 */
#include "worldmap/core/map/map_camera_points.h"

#include <memory>

#include "platform/core/game_object.h"
#include "worldmap/core/map/map_camera_controller.h"

namespace {

engine::Transform* CameraPointsNode(const engine::Ref<engine::GameObject>& node) {
    engine::GameObject* go = node.Get();
    // Two things can be gone here, the rig and its node; both reach the caller as null, which
    // HeidBossLayer and ShowBossLayer test for.
    return go ? go->GetTransform() : nullptr;
}

}  // namespace

MapCameraController* MapCameraPoints::Rig() const {
    return m_rig.Get();
}

MapCameraPoints::MapCameraPoints(MapCameraController* rig) : m_rig(rig) {}

engine::Vector3 MapCameraPoints::CameraRootPosition() const {
    const MapCameraController* rig = m_rig.Get();
    return rig ? rig->CameraRootPosition() : engine::Vector3{};
}

float MapCameraPoints::CameraZoom() const {
    const MapCameraController* rig = m_rig.Get();
    return rig ? rig->CameraZoom() : 0.0f;
}

std::int32_t MapCameraPoints::CurZoomType() const {
    const MapCameraController* rig = m_rig.Get();
    return rig ? rig->CurZoomType() : 0;
}

engine::Vector3 MapCameraPoints::MyCityPosition() const {
    const MapCameraController* rig = m_rig.Get();
    return rig ? rig->MyCityPosition() : engine::Vector3{};
}

void MapCameraPoints::SetFogBoundary(float w, float h) {
    if (MapCameraController* rig = m_rig.Get()) rig->SetFogBoundary(w, h);
}

void MapCameraPoints::SetCameraPointAndZoom(engine::Vector3 point, float zoom) {
    if (MapCameraController* rig = m_rig.Get()) rig->SetCameraPointAndZoom(point, zoom);
}

engine::Transform* MapCameraPoints::RoadAllPoint() const {
    const MapCameraController* rig = m_rig.Get();
    return rig ? CameraPointsNode(rig->m_RoadAllPoint) : nullptr;
}

engine::Transform* MapCameraPoints::RecycleRoad() const {
    const MapCameraController* rig = m_rig.Get();
    return rig ? CameraPointsNode(rig->m_RecycleRoad) : nullptr;
}

void MapCameraPoints::Install(MapCameraController* rig) {
    // A null rig clears the installed points.
    MapGameController::SetCameraPoints(rig ? std::make_shared<MapCameraPoints>(rig) : nullptr);
}

void MapCameraPoints::Remove(const MapCameraController* rig) {
    const auto* installed = dynamic_cast<const MapCameraPoints*>(MapGameController::CameraPoints());
    // The match needs the weak reference to resolve still, so Remove has to be called before the
    // rig stops answering through it.
    if (installed && installed->m_rig.Get() == rig) MapGameController::SetCameraPoints(nullptr);
}
