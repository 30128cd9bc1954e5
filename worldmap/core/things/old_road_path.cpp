/*
 * Borrows a road-point path from the road controller's pool and wraps its scene object as this
 * element's model. LoadObject asks for the path, OnRoadPointPath accepts or returns it, and
 * CompleteWith finishes the steps of a normal load. From then on Resize drives point spacing and
 * scale, and checkRoadType the look. cityRoad marks the loan: while it is set the path is owed to
 * the controller, and GiveBackRoad settles that on hiding.
 */
#include "worldmap/core/things/old_road_path.h"

#include <utility>

#include "assets/worldmap/i_asset_loader.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "worldmap/core/map/map_city_road_controller.h"
#include "worldmap/core/map/map_road_point_path.h"
#include "worldmap/elements/base/game_asset.h"
#include "worldmap/elements/map_world_resize_mgr.h"

namespace GameMap::Things {

OldRoadPath::OldRoadPath(std::shared_ptr<const IMapPosTramsform> tramsform)
    : Base(std::move(tramsform)),
      roadInterval(SceneThingsData::RoadIntervals()),
      m_alive(std::make_shared<OldRoadPath*>(this)) {
    RW_PATCH_CTOR(OldRoadPath, tramsform);
}

OldRoadPath::~OldRoadPath() {
    *m_alive = nullptr;
    MapCityRoadController::Instance().RemoveSlotChangeEvent(this);
}

void OldRoadPath::GiveBackRoad() {
    if (!cityRoad) return;
    MapCityRoadController::Instance().RecycleMapRoad(cityRoad.Get());
    // Cleared so that a second call cannot return the same path twice.
    cityRoad = nullptr;
}

bool OldRoadPath::LoadObject(bool reload) {
    RW_PATCH(OldRoadPath, LoadObject, reload);
    ResetPath();
    if (IGameAsset* held = Entity()) {
        held->SetParent(parent(), false);
        // A model already held is only put under the current parent, unless a reload is asked for.
        if (!reload) return true;
    }
    const RoadPathData* data = Data();
    if (!data) return true;
    std::weak_ptr<OldRoadPath*> alive = m_alive;
    MapCityRoadController::Instance().GetMapRoad(*data, [alive](MapRoadPointPath* path) {
        auto self = alive.lock();
        if (!self || !*self) {
            if (path) MapCityRoadController::Instance().RecycleMapRoad(path);
            return;
        }
        (*self)->OnRoadPointPath(path);
    });
    return true;
}

void OldRoadPath::OnRoadPointPath(MapRoadPointPath* path) {
    MapCityRoadController& roads = MapCityRoadController::Instance();
    // The road may have been hidden between the request and the answer; the path then goes
    // straight back.
    if (!IsShow()) {
        roads.RecycleMapRoad(path);
        return;
    }
    // A different path held from an earlier request is returned before it is overwritten; the same
    // path coming again is kept.
    if (cityRoad && cityRoad.Get() != path) roads.RecycleMapRoad(cityRoad.Get());
    cityRoad = path;
    CompleteWith(path ? path->GetGameObject() : nullptr);
    roadTypeChange = {};
    roads.AddSlotChangeEvent(this, [this] { OnWorldMapLeagueAreaChange(); });
}

void OldRoadPath::CompleteWith(engine::GameObject* obj) {
    if (!obj) return;
    if (!IsShow()) {
        Recive();
        return;
    }
    // A pooled object may already carry the component from earlier use, so one is added only when
    // missing.
    GameAsset* holder = obj->GetComponent<GameAsset>();
    if (!holder) holder = obj->AddComponent<GameAsset>();
    SetEntity(holder);
    SetShowState(true, true);
    // Forgets the band applied to the former path, so the next Resize sees a change and sets the
    // points of this one.
    intervalNum = -1;
    holder->SetEntity(this);
    holder->Setbounds(engine::Bounds::FromCenterSize(Pos(), Size()));
    if (!isInit) {
        isInit = true;
        holder->SetParent(parent(), false);
        holder->SetActive(true);
    }
    Base::OnEntityLoaded(true);
    OnEntityLoadedAfer();
}

void OldRoadPath::OnEntityLoadedAfer() {
    RW_PATCH(OldRoadPath, OnEntityLoadedAfer);
    const RoadPathData* data = Data();
    // Worked out before the base's step, so a Resize made from there would already use this road's
    // value.
    ExpandRoadSize = data && data->roadCfg.RoadScale == 1 ? NeedExpandRoadSize : 0.0f;
    Base::OnEntityLoadedAfer();
}

void OldRoadPath::Resize(float cameraY, float size) {
    RW_PATCH(OldRoadPath, Resize, cameraY, size);
    bool changed = false;
    // Bands are half open, and there is no early exit: if two overlap, the later one wins. A
    // height outside them all keeps the former interval.
    for (const SceneThingsData::RoadInterval& band : roadInterval) {
        if (band.start <= cameraY && cameraY < band.end) {
            if (band.interval != intervalNum) changed = true;
            intervalNum = band.interval;
        }
    }
    if (changed && cityRoad)
        cityRoad->UpRoadPointActive(static_cast<std::int32_t>(intervalNum + ExpandRoadSize));
    float s = 0.0f;
    if (size != -1.0f) {
        s = (ExpandRoadSize + 1.0f) * size;
    } else {
        const auto table = WorldMapAngleOfView();
        s = MapWorldResizeMgr::Instance().GetScaleSizeByCameraY(cameraY, ZoomScaleType::Road,
                                                                table.empty() ? nullptr : &table);
    }
    SetCurrentScale(engine::Vector3{s, s, s});
    if (cityRoad) cityRoad->UpRoadPointScale(engine::Vector3{s, s, s});
}

ZoomScaleType OldRoadPath::GetZoomScaleType() {
    RW_PATCH(OldRoadPath, GetZoomScaleType);
    return ZoomScaleType::Road;
}

void OldRoadPath::OnHide() {
    RW_PATCH(OldRoadPath, OnHide);
    Base::OnHide();
    // Comes after the base's hide because Recive compares the model with cityRoad; with that
    // cleared first, a pooled object would pass for the loader's own.
    GiveBackRoad();
    MapCityRoadController::Instance().RemoveSlotChangeEvent(this);
}

void OldRoadPath::Recive() {
    RW_PATCH(OldRoadPath, Recive);
    IGameAsset* held = Entity();
    if (!IsLoaded() || !held) return;
    if (auto* asset = dynamic_cast<GameAsset*>(held)) asset->SceneRecycle();
    // The road-point path's object belongs to the controller's pool: the loader takes back only a
    // model of its own, never the pooled path (it would be handed out twice).
    engine::GameObject* obj = held->Obj();
    const bool pooled = cityRoad && obj == cityRoad->GetGameObject();
    if (!Path().empty() && !pooled)
        if (auto* loader = CurAssetLoader()) loader->Recive(Path(), obj, false, nullptr);
    // Lets go of a pooled model too, but returning it is left to GiveBackRoad.
    SetEntity(nullptr);
}

void OldRoadPath::SlotChangeEvent(std::int32_t slotId) {
    RW_PATCH(OldRoadPath, SlotChangeEvent, slotId);
    const RoadPathData* data = Data();
    const std::int32_t id = data ? data->Id() : 0;
    // The id packs two slots as first * 40000 + second: 120017 matches slot 3 and slot 17.
    if (slotId == id / 40000 || slotId == id % 40000) roadTypeChange.condition1 = true;
    checkRoadType();
}

void OldRoadPath::OnWorldMapLeagueAreaChange() {
    RW_PATCH(OldRoadPath, OnWorldMapLeagueAreaChange);
    roadTypeChange.condition1 = true;
    roadTypeChange.condition2 = true;
    checkRoadType();
}

void OldRoadPath::checkRoadType() {
    RW_PATCH(OldRoadPath, checkRoadType);
    if (!roadTypeChange.condition1 || !roadTypeChange.condition2) return;
    if (cityRoad) cityRoad->UpRoadPointType();
    // Both flags start over, so one recompute uses up the changes gathered so far.
    roadTypeChange = {};
}

}  // namespace GameMap::Things
