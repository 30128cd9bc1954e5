/*
 * Places, turns, scales and colours the scenery elements by overriding single steps of their
 * element bases. Rivers set their rotation and scale once the loaded object exists, while colours,
 * snow and light are read from the current renderer setting at each call, with fixed values when
 * there is none. Fields, provisions and lumberyards work out their centre from the stored pivot
 * and the grid footprint. Clicks on fields and lumberyards go to the element registry first and
 * then on to the base.
 */
#include "worldmap/elements/scenery_elements.h"

#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "worldmap/core/map/map_game_controller.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/base/element_renderer_setting.h"
#include "worldmap/elements/base/rhombus_tool.h"

namespace {

// The stored position, or, with a centre offset, that position less the offset on the footprint's
// bottom corner (the camera scale is not applied).
engine::Vector3 SceneryCornerCenter(const WorldMapSystem::SceneEntityBase& e) {
    const engine::Vector3 centre = e.CenterPos();
    // A centre of exactly zero means no offset is set; the pivot is then returned without the
    // corner step.
    if (centre == engine::Vector3{}) return e.PivotPos();
    const engine::Vector2Int size = e.GridSize();
    // With pivot (10, 0, 10) and centre (2, 0, 1) the result is (8, 0, 9) plus the corner offset
    // for the grid size.
    return e.PivotPos() - centre + RhombusTool::GetRelativeBottomPosition(size.x, size.y);
}

// The result points into the current setting and is null without one. The getters ask for it anew
// on each call and don't keep it, so a change of setting shows at the next call.
const ElementRendererCfg* SceneryWaterCfg() {
    const ElementRendererSetting* s = ElementRendererSetting::CurrentCfg();
    return s ? &s->WaterColor : nullptr;
}
const ElementRendererCfg* SceneryGridCfg() {
    const ElementRendererSetting* s = ElementRendererSetting::CurrentCfg();
    return s ? &s->MapGrid : nullptr;
}

}  // namespace

namespace GameMap::Things {

Rivers::Rivers(std::shared_ptr<const IMapPosTramsform> tramsform) : Base(std::move(tramsform)) {
    RW_PATCH_CTOR(Rivers, tramsform);
}

float Rivers::RiverScale() {
    const auto& table = MapGameController::ObstacleScale;
    const auto it = table.find(WorldMapLinks::Battle().BattleSceneType());
    return it == table.end() ? 1.0f : it->second;
}

// The base step runs first, and then the held object decides, not isLoaded: without one there is
// nothing to turn or scale. An angle of 90 and a scale of 1.5 give a local rotation of (0, 90, 0)
// and 1.5 on all three axes; missing data counts as angle 0.
void Rivers::OnEntityLoaded(bool isLoaded) {
    RW_PATCH(Rivers, OnEntityLoaded, isLoaded);
    Base::OnEntityLoaded(isLoaded);
    IGameAsset* held = Entity();
    engine::GameObject* go = held ? held->Obj() : nullptr;
    if (!go) return;
    const DefaultData* data = Data();
    go->GetTransform()->SetLocalEulerAngles({0.0f, data ? data->angle : 0.0f, 0.0f});
    const float s = RiverScale();
    go->GetTransform()->SetLocalScale({s, s, s});
}

engine::Color Rivers::GetColor(SeasonEnum season, float ratio) {
    RW_PATCH(Rivers, GetColor, season, ratio);
    const ElementRendererCfg* cfg = SceneryWaterCfg();
    // Opaque white stands in when there is no setting or no season, so the config is never asked
    // for the colour of None.
    if (!cfg || season == SeasonEnum::None) return engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    return cfg->GetColor(season, ratio);
}
float Rivers::GetSnowValue() {
    RW_PATCH(Rivers, GetSnowValue);
    const ElementRendererCfg* cfg = SceneryWaterCfg();
    return cfg ? cfg->Snow : 0.0f;
}
engine::Color Rivers::GetlightColor() {
    RW_PATCH(Rivers, GetlightColor);
    const ElementRendererCfg* cfg = SceneryWaterCfg();
    return cfg ? cfg->Lamplight : engine::Color{};
}

Freld::Freld(std::shared_ptr<const IMapPosTramsform> tramsform) : Base(std::move(tramsform)) {
    RW_PATCH_CTOR(Freld, tramsform);
}
ZoomScaleType Freld::GetZoomScaleType() {
    RW_PATCH(Freld, GetZoomScaleType);
    return ZoomScaleType::Field;
}
// Always adds the corner offset to the pivot and takes no account of CenterPos, unlike the
// provisions and lumberyards, which go through SceneryCornerCenter.
engine::Vector3 Freld::TransformToCenter() const {
    RW_PATCH(Freld, TransformToCenter);
    const engine::Vector2Int size = GridSize();
    return PivotPos() + RhombusTool::GetRelativeBottomPosition(size.x, size.y);
}
void Freld::OnTouchClick() {
    RW_PATCH(Freld, OnTouchClick);
    // The registry hears of the click before the base handles it; LumberyardBuilding keeps the
    // same order.
    SceneElementRegistry::ClcikEntity(this);
    Base::OnTouchClick();
}
void Freld::Resize(float cameraY, float size) {
    RW_PATCH(Freld, Resize, cameraY, size);
    Base::Resize(cameraY, size);
}

ArmyProvisions::ArmyProvisions(std::shared_ptr<const IMapPosTramsform> tramsform)
    : Base(std::move(tramsform)) {
    RW_PATCH_CTOR(ArmyProvisions, tramsform);
}
ZoomScaleType ArmyProvisions::GetZoomScaleType() {
    RW_PATCH(ArmyProvisions, GetZoomScaleType);
    return ZoomScaleType::Field;
}
engine::Vector3 ArmyProvisions::TransformToCenter() const {
    RW_PATCH(ArmyProvisions, TransformToCenter);
    return SceneryCornerCenter(*this);
}

}  // namespace GameMap::Things

Water::Water(std::shared_ptr<const IMapPosTramsform> tramsform) : Base(std::move(tramsform)) {
    RW_PATCH_CTOR(Water, tramsform);
}
// Follows the same fallback rules as Rivers, but reads the MapGrid entry, so the two can be
// coloured apart.
engine::Color Water::GetColor(SeasonEnum season, float ratio) {
    RW_PATCH(Water, GetColor, season, ratio);
    const ElementRendererCfg* cfg = SceneryGridCfg();
    if (!cfg || season == SeasonEnum::None) return engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    return cfg->GetColor(season, ratio);
}
float Water::GetSnowValue() {
    RW_PATCH(Water, GetSnowValue);
    const ElementRendererCfg* cfg = SceneryGridCfg();
    return cfg ? cfg->Snow : 0.0f;
}
engine::Color Water::GetlightColor() {
    RW_PATCH(Water, GetlightColor);
    const ElementRendererCfg* cfg = SceneryGridCfg();
    return cfg ? cfg->Lamplight : engine::Color{};
}

LumberyardBuilding::LumberyardBuilding(std::shared_ptr<const IMapPosTramsform> tramsform)
    : Base(std::move(tramsform)) {
    RW_PATCH_CTOR(LumberyardBuilding, tramsform);
}
ZoomScaleType LumberyardBuilding::GetZoomScaleType() {
    RW_PATCH(LumberyardBuilding, GetZoomScaleType);
    return ZoomScaleType::Field;
}
// Uses the same corner rule as ArmyProvisions, including the bare pivot when no centre offset is
// set.
engine::Vector3 LumberyardBuilding::TransformToCenter() const {
    RW_PATCH(LumberyardBuilding, TransformToCenter);
    return SceneryCornerCenter(*this);
}
void LumberyardBuilding::OnTouchClick() {
    RW_PATCH(LumberyardBuilding, OnTouchClick);
    SceneElementRegistry::ClcikEntity(this);
    Base::OnTouchClick();
}

// Each line pairs with an RW_PATCH_BASE_DECLARE in its class, with the same method and signature,
// so a new one needs both halves. They stand outside the namespace, which is why the
// GameMap::Things classes are written with their full names.
RW_PATCH_BASE_DEFINE(GameMap::Things::Rivers, Base, OnEntityLoaded, void(bool));
RW_PATCH_BASE_DEFINE(GameMap::Things::Freld, Base, TransformToCenter, engine::Vector3());
RW_PATCH_BASE_DEFINE(GameMap::Things::Freld, Base, OnTouchClick, void());
RW_PATCH_BASE_DEFINE(GameMap::Things::ArmyProvisions, Base, TransformToCenter, engine::Vector3());
RW_PATCH_BASE_DEFINE(LumberyardBuilding, Base, TransformToCenter, engine::Vector3());
RW_PATCH_BASE_DEFINE(LumberyardBuilding, Base, OnTouchClick, void());
