/*
 * Sorts map elements into loaders by cull cell and runs the start and teardown of those loaders.
 * Start builds the cells through MapLinks, makes the world loader over their wrappers and empties
 * the element loader table, which Add then fills on demand. Add, Remove and ResetPos work out the
 * loader key from the element's bounds at that moment, so a block element's bounds should change
 * only through ResetPos while it is held. A separate table maps a network position to its entity
 * for GetElement; it owns nothing, so entities must be taken out before they die.
 */
#include "worldmap/elements/scene_element_ctrl.h"

#include <cmath>

#include "assets/worldmap/module_center.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/no_destructor.h"
#include "worldmap/core/i_world_map_resize.h"
#include "worldmap/core/map/map_game_controller.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/elements/base/element_numbers.h"
#include "worldmap/elements/base/net_element_data_base.h"
#include "worldmap/elements/culling/cull_group_controller_base.h"

namespace {

// A function-local static is built on first use, so links can be installed even while other static
// objects are still being set up.
std::shared_ptr<IStreamingMapLinks>& StreamingMapLinksSlot() {
    static NoDestructor<std::shared_ptr<IStreamingMapLinks>> slot;
    return slot.get();
}

IStreamingMapLinks& StreamingMapLinksStandIn() {
    static NoDestructor<IStreamingMapLinks> standIn;
    return standIn.get();
}

}  // namespace

// The pointers remain owned by parts and dangle after Clear, so a loader built from this list has
// to be destroyed before the cells are cleared.
std::vector<Game::SceneCull::ISceneObject*> MapCullCells::NodeList() const {
    std::vector<Game::SceneCull::ISceneObject*> list;
    list.reserve(parts.size());
    for (const auto& part : parts)
        list.push_back(part.get());
    return list;
}

void MapCullCells::Clear() {
    parts.clear();
    grids.clear();
    others.clear();
}

void IStreamingMapLinks::InitModuleCenter(MapCullCells& cells) {
    RW_PATCH(IStreamingMapLinks, InitModuleCenter, cells);
    cells.Clear();
    // Rounded up, so a strip at the edge narrower than a full cell still gets one: a width of 1000
    // with parts of 160 gives 6.25, hence 7 columns.
    const auto cols =
        static_cast<std::int32_t>(std::ceil(ModuleCenter::MapSize.x / ModuleCenter::MapCullPart.x));
    const auto rows =
        static_cast<std::int32_t>(std::ceil(ModuleCenter::MapSize.y / ModuleCenter::MapCullPart.y));
    // A map without extent leaves the lists empty, as Clear left them.
    if (cols <= 0 || rows <= 0) return;
    auto transform = std::make_shared<MapCullPosTramsform>();
    for (std::int32_t i = 0; i < rows; ++i) {
        for (std::int32_t j = 0; j < cols; ++j) {
            auto grid = std::make_unique<MapCullGrid>(transform);
            // Row-major from 1, so 0 is no cell's index: with 7 columns, row 2 and column 3 give 1
            // + 14 + 3 = 18.
            grid->Data()->Index = 1 + i * cols + j;
            // Rows run towards negative y, so row 2 stands at y -2; CullKeyOf drops that sign
            // again.
            grid->SetGridPos({j, -i});
            // The wrapper takes the plain pointer before the grid is moved into its list. Moving a
            // unique_ptr does not move the cell, so the pointer stays good.
            cells.parts.push_back(std::make_unique<Game::SceneCull::SceneObject>(grid.get()));
            cells.grids.push_back(std::move(grid));
        }
    }
}

SceneElementCtrl::SceneElementCtrl() {
    RW_PATCH_CTOR(SceneElementCtrl);
}

// The loaders' groups let go of their objects without destroying them; the wrappers go before
// the cells they wrap.
SceneElementCtrl::~SceneElementCtrl() {
    m_curWorldLoader.reset();
    m_elementLoaders.clear();
    m_cells.Clear();
}

void SceneElementCtrl::SetMapLinks(std::shared_ptr<IStreamingMapLinks> links) {
    StreamingMapLinksSlot() = std::move(links);
}

IStreamingMapLinks& SceneElementCtrl::MapLinks() {
    const auto& slot = StreamingMapLinksSlot();
    return slot ? *slot : StreamingMapLinksStandIn();
}

void SceneElementCtrl::OnInit() {
    RW_PATCH(SceneElementCtrl, OnInit);
    GameWorldSingle<SceneElementCtrl>::OnInit();
    Register();
}

void SceneElementCtrl::Start(engine::Camera* c) {
    RW_PATCH_STATIC(SceneElementCtrl, Start, c);
    SceneElementCtrl& self = Instance();
    // Comes before initWorldMap, which hands the stored camera to the new loader.
    SetCamera(c);
    // A second start rebuilds the cells: the old ones go with their loader first.
    if (self.m_curWorldLoader) self.m_curWorldLoader->Destroy();
    self.m_curWorldLoader.reset();
    self.m_cells.Clear();
    MapLinks().InitModuleCenter(self.m_cells);
    self.m_hasModuleCenter = true;
    self.initWorldMap();
    self.initSceneElement();
    IsInit = true;
}

// Only stores the reference; loaders already made are not told, while those made later start with
// this camera.
void SceneElementCtrl::SetCamera(engine::Camera* c) {
    RW_PATCH_STATIC(SceneElementCtrl, SetCamera, c);
    Instance().m_MapCamera = engine::Ref<engine::Camera>(c);
}

void SceneElementCtrl::initWorldMap() {
    RW_PATCH(SceneElementCtrl, initWorldMap);
    m_curWorldLoader = std::make_unique<WorldMapLoader>();
    m_curWorldLoader->Init(m_cells.NodeList(), m_MapCamera.Get(), nullptr);
}

void SceneElementCtrl::initSceneElement() {
    RW_PATCH(SceneElementCtrl, initSceneElement);
    // Destroy is called explicitly because merely dropping a loader lets go of its objects without
    // destroying them.
    for (auto& [key, loader] : m_elementLoaders)
        if (loader) loader->Destroy();
    m_elementLoaders.clear();
    m_hasLoaderTable = true;
}

// The position may come from the map database or the server: one beyond int32 is held at its end.
std::int32_t SceneElementCtrl::CullKeyOf(const Game::SceneCull::CullBound& bounds) {
    const std::int32_t x = ElementNumbers::CheckedTrunc(bounds.pos.x, "cull key x");
    // Takes the distance below the origin as a positive number, so y -300.7 is passed on as 300.
    const std::int32_t z = ElementNumbers::CheckedTrunc(std::fabs(bounds.pos.y), "cull key z");
    return ModuleCenter::GetCullIndex(x, z);
}

Game::SceneCull::WorldElementLoader& SceneElementCtrl::GetElementLoader(std::int32_t cullLayer) {
    RW_PATCH(SceneElementCtrl, GetElementLoader, cullLayer);
    m_hasLoaderTable = true;
    auto found = m_elementLoaders.find(cullLayer);
    // An entry with an empty pointer counts as missing and is overwritten further down.
    if (found != m_elementLoaders.end() && found->second) return *found->second;
    auto loader = std::make_unique<Game::SceneCull::WorldElementLoader>();
    loader->Init(cullLayer, {}, m_MapCamera.Get(), nullptr);
    // Taken before the move. The loader itself stays where it is on the heap, so the reference
    // survives the move and later growth of the table.
    Game::SceneCull::WorldElementLoader& made = *loader;
    m_elementLoaders.insert_or_assign(cullLayer, std::move(loader));
    return made;
}

// The lookup that creates nothing: loader is set to null whenever the result is false.
bool SceneElementCtrl::TryElementLoader(std::int32_t blockIndex,
                                        Game::SceneCull::WorldElementLoader*& loader) {
    RW_PATCH(SceneElementCtrl, TryElementLoader, blockIndex, loader);
    auto found = m_elementLoaders.find(blockIndex);
    loader = found != m_elementLoaders.end() ? found->second.get() : nullptr;
    return loader != nullptr;
}

void SceneElementCtrl::Add(Game::SceneCull::ISceneObject* element, std::int32_t cullType) {
    RW_PATCH_STATIC(SceneElementCtrl, Add, element, cullType);
    if (!element) return;
    // Only Block elements are placed by position: one lying in cell 18 goes to loader 18, while
    // one of another cull type goes to the world loader wherever it stands.
    const std::int32_t key = cullType == static_cast<std::int32_t>(eElementCullType::Block)
                                 ? CullKeyOf(element->Bounds())
                                 : kWorldLoaderKey;
    Instance().GetElementLoader(key).Add(element);
}

// A loader that does not exist cannot hold the object: none is made for it.
void SceneElementCtrl::Remove(Game::SceneCull::ISceneObject* element, std::int32_t cullType) {
    RW_PATCH_STATIC_OVERLOAD(SceneElementCtrl, Remove, 0, element, cullType);
    if (!element) return;
    // Worked out again from the present bounds, so it finds the right loader only if the bounds
    // still lie in the cell the element was added or last reset to.
    const std::int32_t key = cullType == static_cast<std::int32_t>(eElementCullType::Block)
                                 ? CullKeyOf(element->Bounds())
                                 : kWorldLoaderKey;
    Game::SceneCull::WorldElementLoader* loader = nullptr;
    if (Instance().TryElementLoader(key, loader)) loader->Remove(element);
}

void SceneElementCtrl::Remove(const std::vector<Game::SceneCull::ISceneObject*>* element,
                              std::int32_t cullType) {
    RW_PATCH_STATIC_OVERLOAD(SceneElementCtrl, Remove, 1, element, cullType);
    // A null list is ignored here, and null entries are skipped by the single-object overload.
    if (!element) return;
    for (Game::SceneCull::ISceneObject* obj : *element)
        Remove(obj, cullType);
}

// A block object that moved into another cell leaves its old cell's loader and joins the new
// one's, whose cull group shows it when it is in view there; one that stayed only moves its sphere.
void SceneElementCtrl::ResetPos(Game::SceneCull::ISceneObject* element, std::int32_t cullType) {
    RW_PATCH_STATIC(SceneElementCtrl, ResetPos, element, cullType);
    if (!element) return;
    const bool block = cullType == static_cast<std::int32_t>(eElementCullType::Block);
    // Must be read before UpdatePos, which refreshes the bounds; afterwards the old cell could no
    // longer be told.
    const std::int32_t oldKey = block ? CullKeyOf(element->Bounds()) : kWorldLoaderKey;
    element->UpdatePos();
    const std::int32_t newKey = block ? CullKeyOf(element->Bounds()) : kWorldLoaderKey;
    SceneElementCtrl& self = Instance();
    Game::SceneCull::WorldElementLoader* loader = nullptr;
    const bool held = self.TryElementLoader(oldKey, loader);
    // Elements of other cull types end here too, since both of their keys are kWorldLoaderKey.
    if (newKey == oldKey) {
        if (held) loader->ResetPos(element);
        return;
    }
    // Only an object its old cell's loader really holds moves (one added as a world object stays).
    const auto* group =
        held ? dynamic_cast<const Game::SceneCull::CullGroupControllerBase*>(loader->Controller()) : nullptr;
    // A cull index is just a slot number and may be in range in a group that does not hold the
    // element, so the slot's object is compared as well. The negative test comes first to keep
    // such an index out of SlotObject.
    if (!group || element->CullIndex() < 0 || group->SlotObject(element->CullIndex()) != element) return;
    // Goes straight to the old loader: the static Remove would take its key from the updated
    // bounds and look in the new cell.
    loader->Remove(element);
    self.GetElementLoader(newKey).Add(element);
}

void SceneElementCtrl::UpdateCullMask(std::int32_t zoomVal) {
    RW_PATCH_STATIC(SceneElementCtrl, UpdateCullMask, zoomVal);
    Instance()._UpdateCullMask(zoomVal);
}

void SceneElementCtrl::_UpdateCullMask(std::int32_t zoomVal) {
    RW_PATCH(SceneElementCtrl, _UpdateCullMask, zoomVal);
    if (!m_hasLoaderTable) return;
    for (auto& [key, loader] : m_elementLoaders)
        if (loader) loader->SetCullMask(zoomVal);
}

namespace {

// Null for a null element, for one that is no SceneEntityBase and for one whose data is not
// network data, so none of these enters or leaves the position table.
const NetElementDataBase* StreamingNetDataOf(IWorldMapResize* element,
                                             WorldMapSystem::SceneEntityBase*& entity) {
    entity = dynamic_cast<WorldMapSystem::SceneEntityBase*>(element);
    return entity ? dynamic_cast<const NetElementDataBase*>(entity->Data()) : nullptr;
}

}  // namespace

void SceneElementCtrl::AddElement(IWorldMapResize* element) {
    RW_PATCH(SceneElementCtrl, AddElement, element);
    WorldMapSystem::SceneEntityBase* entity = nullptr;
    // The latest element at a position wins: an earlier entry under the same x and y is replaced.
    if (const NetElementDataBase* net = StreamingNetDataOf(element, entity))
        pos2EntityDict.insert_or_assign({net->x, net->y}, entity);
}

void SceneElementCtrl::RemoveElement(IWorldMapResize* element) {
    RW_PATCH(SceneElementCtrl, RemoveElement, element);
    WorldMapSystem::SceneEntityBase* entity = nullptr;
    // Uses the position the data holds now. If x or y changed since AddElement, the old entry is
    // not found here; ForgetElement finds it by address.
    if (const NetElementDataBase* net = StreamingNetDataOf(element, entity))
        pos2EntityDict.erase({net->x, net->y});
}

void SceneElementCtrl::ForgetElement(const WorldMapSystem::SceneEntityBase* entity) {
    // Walks the whole table, because one entity can stand under several positions if it was added
    // again after its data changed.
    std::erase_if(pos2EntityDict, [entity](const auto& entry) { return entry.second == entity; });
}

WorldMapSystem::SceneEntityBase* SceneElementCtrl::GetElement(std::int32_t x, std::int32_t y) const {
    RW_PATCH(SceneElementCtrl, GetElement, x, y);
    auto found = pos2EntityDict.find({x, y});
    return found != pos2EntityDict.end() ? found->second : nullptr;
}

void SceneElementCtrl::Reset() {
    RW_PATCH(SceneElementCtrl, Reset);
    MapGameController::Instance().Stop();
    for (auto& [key, loader] : m_elementLoaders)
        if (loader) loader->Destroy();
    pos2EntityDict.clear();
    if (m_curWorldLoader) m_curWorldLoader->Destroy();
    IsInit = false;
    m_MapCamera = {};
    // The loader goes before the cells, since it was built on pointers to their wrappers.
    m_curWorldLoader.reset();
    m_cells.Clear();
    m_hasModuleCenter = false;
    m_elementLoaders.clear();
    m_hasLoaderTable = false;
}

// Destroys what the loaders hold but keeps the loader objects, the cells, the camera and the
// flags; Reset or the destructor lets go of those.
void SceneElementCtrl::OnDestroy() {
    RW_PATCH(SceneElementCtrl, OnDestroy);
    for (auto& [key, loader] : m_elementLoaders)
        if (loader) loader->Destroy();
    pos2EntityDict.clear();
    if (m_curWorldLoader) m_curWorldLoader->Destroy();
}

// Counts the cull cells alone; the entities in others are left out.
int SceneElementCtrl::ShownCellCount() const {
    int shown = 0;
    for (const auto& grid : m_cells.grids)
        if (grid && grid->IsShow()) ++shown;
    return shown;
}
