/*
 * Lets the map core call upper layers that may not be installed. The base link classes have
 * harmless bodies: empty actions, and neutral answers such as false, zero, null or an empty list.
 * WorldMapLinks keeps one slot per interface; a setter replaces the slot's object, and a getter
 * fills an empty slot with a base object before returning a reference. Callers thus need no null
 * check, and an implementation overrides only what it supports.
 */
#include "worldmap/core/world_map_links.h"

#include <utility>

#include "platform/base/no_destructor.h"

// The empty result carries neither areas nor an error, which is how a caller tells an absent fog
// from a refused file.
AreaVisionRead IWorldMapElementsLinks::ReadAreaVision(std::span<const std::uint8_t>) {
    return {};
}

std::vector<std::int32_t> IWorldMapElementsLinks::InitMapRenders(std::string_view,
                                                                 const Game::DB::gridInfo_tb*,
                                                                 Game::DB::SceneType,
                                                                 const std::vector<engine::Vector3>&) {
    return {};
}

// True is the neutral answer here: with no fog to hide anything, false would make every entity
// count as unseen.
bool IWorldMapElementsLinks::IsInVision(const WorldMapSystem::SceneEntityBase&) {
    return true;
}

void IWorldMapElementsLinks::RemoveFromBlockCulling(Game::SceneCull::ISceneObject*) {}

std::shared_ptr<ISceneElementAssetHandle> IWorldMapElementsLinks::MakeElementAsset() {
    return nullptr;
}

void IWorldMapElementsLinks::UpdateCullMask(std::int32_t) {}
void IWorldMapElementsLinks::ResizeZoomTypeChange(std::int32_t) {}
void IWorldMapElementsLinks::ResizeCameraSize(float) {}

bool IWorldMapElementsLinks::HasFogLogic() {
    return false;
}

void IWorldMapElementsLinks::InitFogLogic(std::int32_t, std::int32_t) {}

void IWorldMapElementsLinks::CreateFogCell(const FogCellSpec&) {}

void IWorldMapElementsLinks::InitFogVision() {}

// False tells the caller that no element was made, so a missing layer is not mistaken for a
// created road. The overload with centre and size and the obstacle call answer likewise.
bool IWorldMapElementsLinks::CreateRoadElement(const Game::DB::map_road&) {
    return false;
}

bool IWorldMapElementsLinks::CreateRoadElement(const Game::DB::map_road&, engine::Vector2Int,
                                               engine::Vector2Int) {
    return false;
}

bool IWorldMapElementsLinks::CreateObstacleElement(const Game::DB::map_obstacle&) {
    return false;
}

void IWorldMapElementsLinks::AddResizeElement(IWorldMapResize*) {}

float IWorldMapElementsLinks::GetScaleSizeByCameraY(
    float, ZoomScaleType, const std::map<std::int32_t, float>& worldMapAngleOfView) {
    // The map is ordered by key, so begin() is the entry with the smallest key. With {1: 0.5, 2:
    // 0.8} the answer is 0.5 whatever the camera height or scale type. The empty test must come
    // first, because begin() of an empty map may not be dereferenced.
    return worldMapAngleOfView.empty() ? 1.0f : worldMapAngleOfView.begin()->second;
}

float IWorldMapElementsLinks::CurrentCameraSize() {
    return 0.0f;
}

void IWorldMapElementsLinks::AddToStreaming(Game::SceneCull::ISceneObject*, std::int32_t) {}
void IWorldMapElementsLinks::RemoveFromStreaming(Game::SceneCull::ISceneObject*, std::int32_t) {}
void IWorldMapElementsLinks::ResetStreamingPos(Game::SceneCull::ISceneObject*, std::int32_t) {}

// Of the base link classes this one alone has state: the scene type last set, or WorldMap before
// any call. An override of the setter that stores the value elsewhere must override this getter as
// well.
Game::DB::SceneType IWorldMapBattleLinks::BattleSceneType() const {
    return m_sceneType;
}

void IWorldMapBattleLinks::SetBattleSceneType(Game::DB::SceneType sceneType) {
    m_sceneType = sceneType;
}

void IWorldMapBattleLinks::RegisterClassObjPools() {}

std::int64_t IWorldMapBattleLinks::RoleId() const {
    return 0;
}

std::int64_t IWorldMapBattleLinks::LegionIndex() const {
    return 0;
}

std::int32_t IWorldMapBattleLinks::MapId() const {
    return 0;
}

IMapBattleToLuaController* IWorldMapBattleLinks::BattleCtrl() {
    return nullptr;
}

void IWorldMapBattleLinks::SetZoomType(std::int32_t) {}
void IWorldMapBattleLinks::SetFloatingTextZoomType(std::int32_t) {}
void IWorldMapBattleLinks::CheckInBattle(engine::Vector3, engine::Vector3, engine::Vector3) {}
void IWorldMapBattleLinks::SetBattleUIActive(bool) {}
void IWorldMapBattleLinks::SoldierPoolFixedUpdate() {}

void IWorldMapCityLinks::CancelScreenClick(bool) {}
bool IWorldMapCityLinks::IsTouchObj() {
    return false;
}
void IWorldMapCityLinks::CamaraZoomTypeChange(std::int32_t) {}
void IWorldMapCityLinks::ShowHint(const std::string&) {}
void IWorldMapCityLinks::OpenInteractionWindow(engine::Transform*, std::int32_t, std::int32_t, std::int32_t) {
}
void IWorldMapCityLinks::CloseInteractionWindow() {}
bool IWorldMapCityLinks::InteractionWindowPosition(engine::Vector3&) {
    return false;
}
void IWorldMapCityLinks::DestroyCityBuildManager() {}

bool IWorldMapGameLinks::IsShowing() {
    return true;
}
void IWorldMapGameLinks::ClearEnterWorldMap() {}
void IWorldMapGameLinks::ShowMainCity() {}

// True means disabled, so unlike the other city answers the neutral value here blocks the action.
bool IWorldMapCityLinks::IsDisableMoveState(const WorldMapSystem::SceneEntityBase&) {
    return true;
}

namespace {

// Each interface type gets its own static slot, made on first use. Returning a reference to the
// pointer lets setters and getters work on the same slot, and the NoDestructor wrapper keeps it
// usable by code that still runs during program exit.
template <class T>
std::shared_ptr<T>& WorldMapLinkSlot() {
    static NoDestructor<std::shared_ptr<T>> slot;
    return slot.get();
}

// T is built directly, so each interface must stay concrete and default-constructible: a pure
// virtual method added to one would stop this from compiling.
template <class T>
T& WorldMapLinkOrStandIn() {
    auto& slot = WorldMapLinkSlot<T>();
    if (!slot) slot = std::make_shared<T>();
    return *slot;
}

}  // namespace

// The slot gives up its share of the previous object, which is destroyed if nobody else holds it.
// References obtained earlier from the getter may then dangle, so callers should fetch the link
// anew instead of keeping it. The other three setters behave the same way.
void WorldMapLinks::SetElements(std::shared_ptr<IWorldMapElementsLinks> elements) {
    WorldMapLinkSlot<IWorldMapElementsLinks>() = std::move(elements);
}
void WorldMapLinks::SetBattle(std::shared_ptr<IWorldMapBattleLinks> battle) {
    WorldMapLinkSlot<IWorldMapBattleLinks>() = std::move(battle);
}
void WorldMapLinks::SetCity(std::shared_ptr<IWorldMapCityLinks> city) {
    WorldMapLinkSlot<IWorldMapCityLinks>() = std::move(city);
}
void WorldMapLinks::SetGame(std::shared_ptr<IWorldMapGameLinks> game) {
    WorldMapLinkSlot<IWorldMapGameLinks>() = std::move(game);
}
IWorldMapGameLinks& WorldMapLinks::Game() {
    return WorldMapLinkOrStandIn<IWorldMapGameLinks>();
}
IWorldMapElementsLinks& WorldMapLinks::Elements() {
    return WorldMapLinkOrStandIn<IWorldMapElementsLinks>();
}
IWorldMapBattleLinks& WorldMapLinks::Battle() {
    return WorldMapLinkOrStandIn<IWorldMapBattleLinks>();
}
IWorldMapCityLinks& WorldMapLinks::City() {
    return WorldMapLinkOrStandIn<IWorldMapCityLinks>();
}
