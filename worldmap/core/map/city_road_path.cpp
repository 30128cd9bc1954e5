/*
 * Builds a road's curve and mesh from control points and keeps its width and colour up to date.
 * InitRoad stores the width class and calls SetRoad, which hands a new Bezier path to the path
 * creator; ApplyWidth then has the mesh creator rebuild the strip. Both creators are optional, and
 * without one the steps that need it are skipped. The container cache is shared by all roads.
 */
#include "worldmap/core/map/city_road_path.h"

#include <algorithm>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"

namespace {

// One slot for the whole program, created on first use; RoadContainer fills it and
// ResetRoadContainer empties it.
engine::Ref<engine::Transform>& CityRoadContainerSlot() {
    static engine::Ref<engine::Transform> container;
    return container;
}

}  // namespace

engine::Transform* CityRoadPath::RoadContainer() {
    RW_PATCH_STATIC(CityRoadPath, RoadContainer);
    engine::Ref<engine::Transform>& slot = CityRoadContainerSlot();
    if (!slot.Get()) {
        engine::GameObject* go = engine::GameObject::Find("RoadContainer");
        if (!go) go = engine::GameObject::Create("RoadContainer");
        slot = go->GetTransform();
    }
    return slot.Get();
}

void CityRoadPath::ResetRoadContainer() {
    CityRoadContainerSlot() = nullptr;
}

void CityRoadPath::InitRoad(std::int32_t Id_, const std::vector<engine::Vector3>& CurvePositions,
                            std::int32_t RoadScale_) {
    RW_PATCH(CityRoadPath, InitRoad, Id_, CurvePositions, RoadScale_);
    Id = Id_;
    // With two points or fewer the earlier curve, mesh and width class stay, although Id has
    // already changed.
    if (CurvePositions.size() <= 2) return;
    // Must be set before SetRoad, which ends in ApplyWidth and reads it.
    RoadScale = RoadScale_;
    SetRoad(CurvePositions);
}

void CityRoadPath::SetRoad(const std::vector<engine::Vector3>& CurvePositions) {
    RW_PATCH(CityRoadPath, SetRoad, CurvePositions);
    std::unique_ptr<engine::BezierPath> path = engine::BezierPath::Take();
    path->Init(CurvePositions);
    // The path creator takes ownership; without one the path is freed when this method returns.
    if (engine::PathCreator* holder = pathCreator.Get()) holder->SetBezierPath(std::move(path));
    // Needed even when the width is unchanged, since its TriggerUpdate makes the mesh follow the
    // new path.
    ApplyWidth();
}

void CityRoadPath::SetRoadScale(std::int32_t RoadScale_) {
    RW_PATCH(CityRoadPath, SetRoadScale, RoadScale_);
    RoadScale = RoadScale_;
    ApplyWidth();
}

void CityRoadPath::ApplyWidth() {
    // Classes past the last are the last; a negative class is the first.
    const std::size_t last = RoadWidths.size() - 1;
    // The sign is tested before the cast, because a negative value would turn into a huge index
    // and pick the last class. With two widths, -1 gives index 0 and 5 gives index 1.
    const std::size_t index = RoadScale < 0 ? 0 : std::min(static_cast<std::size_t>(RoadScale), last);
    if (engine::RoadMeshCreator* creator = meshCreator.Get()) {
        // roadWidth takes half of the full width: class 1 is 2 wide and sets 1.
        creator->roadWidth = RoadWidths[index] * 0.5f;
        creator->TriggerUpdate();
    }
}

std::vector<engine::Vector3> CityRoadPath::Points() const {
    RW_PATCH(CityRoadPath, Points);
    const engine::PathCreator* holder = pathCreator.Get();
    const engine::BezierPath* path = holder ? holder->bezierPath() : nullptr;
    return path ? path->Anchors() : std::vector<engine::Vector3>{};
}

// Relies on GetPointAtDistance returning the same end point for distances past the end. A curve
// 3.5 long gives points at 0, 1, 2, 3 and the end; the sample at 5 repeats it and stops the loop,
// so distance is 5, a count and not the length. Without a path, points is empty and distance 0.
void CityRoadPath::TryGetPathPointtDistance(std::vector<engine::Vector3>& points, float& distance) const {
    RW_PATCH(CityRoadPath, TryGetPathPointtDistance, points, distance);
    points.clear();
    points.reserve(50);
    const engine::PathCreator* holder = pathCreator.Get();
    const engine::BezierPath* path = holder ? holder->bezierPath() : nullptr;
    if (path) {
        for (int d = 0;; ++d) {
            const engine::Vector3 p = path->GetPointAtDistance(static_cast<float>(d));
            // The d > 0 test comes first because points is still empty on the first pass.
            if (d > 0 && p == points.back()) break;
            points.push_back(p);
        }
    }
    distance = static_cast<float>(points.size());
}

engine::GameObject* CityRoadPath::Entity() const {
    RW_PATCH(CityRoadPath, Entity);
    const engine::RoadMeshCreator* creator = meshCreator.Get();
    return creator ? creator->meshHolder.Get() : nullptr;
}

void CityRoadPath::SetRoadType(MapCityRoadType type) {
    RW_PATCH(CityRoadPath, SetRoadType, type);
    // Stored even without a mesh creator, in which case no colour is set.
    roadType = type;
    engine::RoadMeshCreator* creator = meshCreator.Get();
    if (!creator) return;
    creator->SetColor(type == MapCityRoadType::OwnSide     ? creator->OwnSideColor
                      : type == MapCityRoadType::EnemySide ? creator->EnemySideColor
                                                           : creator->NormalColor);
}

void CityRoadPath::OnDestroy() {
    RW_PATCH(CityRoadPath, OnDestroy);
    if (engine::RoadMeshCreator* creator = meshCreator.Get()) {
        if (engine::GameObject* holder = creator->meshHolder.Get()) engine::Destroy(holder);
        // Objects other than this road's own must be destroyed explicitly; its own is already
        // going, so it is left out.
        if (creator->GetGameObject() != GetGameObject()) engine::Destroy(creator->GetGameObject());
    }
    if (engine::PathCreator* holder = pathCreator.Get())
        if (holder->GetGameObject() != GetGameObject()) engine::Destroy(holder->GetGameObject());
    meshCreator = nullptr;
    pathCreator = nullptr;
}
