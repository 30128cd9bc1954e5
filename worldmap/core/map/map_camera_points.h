#pragma once
// The map rig as the map controller and the roads see it: its root position, zoom, level, the
// player's city, the fog boundary, the point-and-zoom move and the two road nodes. Holds the rig
// weakly: once the rig is destroyed every answer is zero or null and the moves do nothing.
// Installed by the rig when it starts, removed when it is destroyed. Main thread only.

#include "platform/core/ref.h"
#include "worldmap/core/map/map_game_controller.h"

class MapCameraController;

class MapCameraPoints final : public IMapCameraPoints {
public:
    explicit MapCameraPoints(MapCameraController* rig);

    engine::Vector3 CameraRootPosition() const override;
    float CameraZoom() const override;
    std::int32_t CurZoomType() const override;
    engine::Vector3 MyCityPosition() const override;
    void SetFogBoundary(float w, float h) override;
    void SetCameraPointAndZoom(engine::Vector3 point, float zoom) override;
    engine::Transform* RoadAllPoint() const override;
    engine::Transform* RecycleRoad() const override;

    MapCameraController* Rig() const;

    // The rig's points handed to the map controller, and taken back when they are that rig's.
    static void Install(MapCameraController* rig);
    static void Remove(const MapCameraController* rig);

private:
    engine::Ref<MapCameraController> m_rig;
};
