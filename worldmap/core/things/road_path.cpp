/*
 * Leaves loading, hiding and release to the base and adds a resize with two targets: the element's
 * own scale and the road controller. The controller is reached through one shared instance, so the
 * interval and scale sent by the last road to resize are the ones it was told last.
 */
#include "worldmap/core/things/road_path.h"

#include <utility>

#include "foundation/patch/patch_hook.h"
#include "worldmap/core/map/map_city_road_controller.h"

namespace GameMap::Things {

RoadPath::RoadPath(std::shared_ptr<const IMapPosTramsform> tramsform)
    : Base(std::move(tramsform)), roadInterval(SceneThingsData::RoadIntervals()) {
    RW_PATCH_CTOR(RoadPath, tramsform);
}

void RoadPath::OnHide() {
    RW_PATCH(RoadPath, OnHide);
    Base::OnHide();
}

void RoadPath::Recive() {
    RW_PATCH(RoadPath, Recive);
    Base::Recive();
}

bool RoadPath::LoadObject(bool reload) {
    RW_PATCH(RoadPath, LoadObject, reload);
    // The base's result is dropped, so callers are told true even if it reports otherwise.
    Base::LoadObject(reload);
    return true;
}

ZoomScaleType RoadPath::GetZoomScaleType() {
    RW_PATCH(RoadPath, GetZoomScaleType);
    return ZoomScaleType::Road;
}

void RoadPath::Resize(float cameraY, float size) {
    RW_PATCH(RoadPath, Resize, cameraY, size);
    bool changed = false;
    for (const SceneThingsData::RoadInterval& band : roadInterval) {
        // A height on a shared edge belongs to the upper band: with 0 to 50 and 50 to 90, 50 picks
        // the second.
        if (band.start <= cameraY && cameraY < band.end && band.interval != intervalNum) {
            intervalNum = band.interval;
            changed = true;
        }
    }
    MapCityRoadController& roads = MapCityRoadController::Instance();
    if (changed) roads.RoadRresetInterval(intervalNum);
    // Overwrites size itself, so the model and the controller's points get the same scale.
    if (size == -1.0f) {
        const auto table = WorldMapAngleOfView();
        size = MapWorldResizeMgr::Instance().GetScaleSizeByCameraY(cameraY, ZoomScaleType::Road,
                                                                   table.empty() ? nullptr : &table);
    }
    SetCurrentScale(engine::Vector3{size, size, size});
    roads.RoadRresetScale(size);
}

}  // namespace GameMap::Things
