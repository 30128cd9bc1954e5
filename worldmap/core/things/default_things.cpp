/*
 * Sets up the simpler kinds of map things on top of a shared base, which gets each Init and load
 * result passed on. Default things turn and scale their object once it is loaded. Field resources
 * add their own zoom scaling, centring and click handling, and the quarry and gold ore classes
 * inherit all of that unchanged.
 */
#include "worldmap/core/things/default_things.h"

#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "worldmap/core/map/map_game_controller.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/base/rhombus_tool.h"

namespace GameMap::Things {

DefualtThings::DefualtThings(std::shared_ptr<const IMapPosTramsform> tramsform) : Base(std::move(tramsform)) {
    RW_PATCH_CTOR(DefualtThings, tramsform);
}

void DefualtThings::Init(std::shared_ptr<ElementDataBase> data) {
    RW_PATCH(DefualtThings, Init, data);
    Base::Init(std::move(data));
}

void DefualtThings::OnEntityLoaded(bool isLoaded) {
    RW_PATCH(DefualtThings, OnEntityLoaded, isLoaded);
    Base::OnEntityLoaded(isLoaded);
    IGameAsset* held = Entity();
    engine::GameObject* go = held ? held->Obj() : nullptr;
    // The object itself decides, not the flag: with no asset or no object there is nothing to turn
    // or scale.
    if (!go) return;
    const DefaultData* data = Data();
    engine::Transform* t = go->GetTransform();
    t->SetLocalEulerAngles({0.0f, data ? data->angle : 0.0f, 0.0f});
    const auto& table = MapGameController::ObstacleScale;
    const auto it = table.find(WorldMapLinks::Battle().BattleSceneType());
    // A battle scene type without an entry keeps the model at its normal size.
    const float s = it == table.end() ? 1.0f : it->second;
    t->SetLocalScale({s, s, s});
}

FieldResourceThing::FieldResourceThing(std::shared_ptr<const IMapPosTramsform> tramsform)
    : Base(std::move(tramsform)) {
    RW_PATCH_CTOR(FieldResourceThing, tramsform);
    // Set in the constructor, so the derived quarry and ore things have it too.
    m_IsNeedChangeModel = true;
}

void FieldResourceThing::Init(std::shared_ptr<ElementDataBase> data) {
    RW_PATCH(FieldResourceThing, Init, data);
    Base::Init(std::move(data));
}

ZoomScaleType FieldResourceThing::GetZoomScaleType() {
    RW_PATCH(FieldResourceThing, GetZoomScaleType);
    return ZoomScaleType::Field;
}

engine::Vector3 FieldResourceThing::TransformToCenter() const {
    RW_PATCH(FieldResourceThing, TransformToCenter);
    const engine::Vector3 centre = CenterPos();
    // A centre of exactly zero counts as not set, and the pivot is used as it is. Otherwise the
    // centre is subtracted and the grid's bottom offset added: a pivot at x 100 with a centre at x
    // 90 gives 10 plus the offset's x.
    if (centre == engine::Vector3{}) return PivotPos();
    const engine::Vector2Int size = GridSize();
    return PivotPos() - centre + RhombusTool::GetRelativeBottomPosition(size.x, size.y);
}

void FieldResourceThing::OnTouchClick() {
    RW_PATCH(FieldResourceThing, OnTouchClick);
    // The registry hears of the click before the base class handles it.
    SceneElementRegistry::ClcikEntity(this);
    Base::OnTouchClick();
}

QuarryBuilding::QuarryBuilding(std::shared_ptr<const IMapPosTramsform> tramsform)
    : FieldResourceThing(std::move(tramsform)) {
    RW_PATCH_CTOR(QuarryBuilding, tramsform);
}

GoldOore::GoldOore(std::shared_ptr<const IMapPosTramsform> tramsform)
    : FieldResourceThing(std::move(tramsform)) {
    RW_PATCH_CTOR(GoldOore, tramsform);
}

Grass::Grass(std::shared_ptr<const IMapPosTramsform> tramsform) : Base(std::move(tramsform)) {
    RW_PATCH_CTOR(Grass, tramsform);
}

void Grass::Init(std::shared_ptr<ElementDataBase> data) {
    RW_PATCH(Grass, Init, data);
    Base::Init(std::move(data));
}

}  // namespace GameMap::Things
