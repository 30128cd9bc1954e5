/*
 * Keeps track of what the player can see on the map and answers whether a point, entity or slot is
 * in vision. Masks from a pool stand for slot visions, fixed visions and disabled areas; the first
 * two have matching revealers in FOWLogic, while the disabled areas are published to FOWSystem.
 * FOWSystem hands back a fog and a vision matrix through the sink set in OnInit, and the position
 * queries read the stored copies. The global switches are tested before the matrices and can
 * answer alone. InitVision fills the fixed visions, and Reset gives the masks back when the map
 * changes.
 */
#include "worldmap/elements/fog/fog_vision_controller.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "assets/class_obj_pool.h"
#include "foundation/patch/patch_hook.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/core/map_config_mgr.h"
#include "worldmap/core/map_lua_net_bridge.h"
#include "worldmap/core/map_script_contracts.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/base/element_numbers.h"
#include "worldmap/elements/fog/area_vision_data.h"
#include "worldmap/elements/fog/fow_logic.h"
#include "worldmap/elements/fog/fow_system.h"

namespace {

constexpr std::int32_t kFogWorldCull = 1;  // the world loader's cull type

FogOfWar::FOWLogic* FogLogic() {
    return FogOfWar::FOWLogic::instance();
}

const AreaVisionData* FogAreas() {
    return MapConfigMgr::Instance().AreaVisionData.get();
}

// The class name of an object without its namespaces, worked out once per class (every shown
// entity is tested after every hand-over).
const std::string& FogClassName(const std::type_info& type) {
    // Entries of an unordered_map stay in place when it grows, so the returned reference remains
    // good after later classes are added.
    static std::unordered_map<std::type_index, std::string> names;
    auto [it, made] = names.try_emplace(std::type_index(type));
    if (made) {
        int status = 0;
        // The demangled text is allocated with malloc and must go back through free. On failure
        // the mangled name is used instead, and freeing null does nothing.
        char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        const std::string full = status == 0 && raw ? raw : type.name();
        std::free(raw);
        // Keeps what follows the last "::", so "A::B::Tile" becomes "Tile", the form in which
        // FogCullTypes is searched.
        const auto colon = full.rfind("::");
        it->second = colon == std::string::npos ? full : full.substr(colon + 2);
    }
    return it->second;
}

}  // namespace

void FogVisionMask::OnRelease() {
    RW_PATCH(FogVisionMask, OnRelease);
    IsRelease = true;
}

// Position and sizes are not reset here: they hold their former values until SetVision is called.
void FogVisionMask::OnInit() {
    RW_PATCH(FogVisionMask, OnInit);
    IsRelease = false;
    isValid = true;
    IsSlot = true;
    // Starting from no layer makes the first level given in AddNewVisionList count as new.
    fogLevel = eFOWLayer::None;
    fogType = FogVisionType::Normal;
    revealerId = 0;
}

// Stores the centre twice: fogPosition keeps y as a positive z, while position is in world space,
// where z is negated. SetVision(30, 40, 5, 8) gives a position of (30, 5, -40), covering x from 25
// to 35 and z from -48 to -32, with width 10 and height 16.
void FogVisionMask::SetVision(std::int32_t x, std::int32_t y, float halfwidth_, float halfheight_) {
    RW_PATCH(FogVisionMask, SetVision, x, y, halfwidth_, halfheight_);
    fogPosition = {static_cast<float>(x), 0, static_cast<float>(y)};
    position = {static_cast<float>(x), 5, -static_cast<float>(y)};
    halfwidth = halfwidth_;
    halfheight = halfheight_;
    width = 2 * halfwidth_;
    height = 2 * halfheight_;
}

// Expects world coordinates, so z is normally negative. The edges count as inside, and a mask that
// is not valid contains nothing.
bool FogVisionMask::IsInVision(float x, float z) const {
    RW_PATCH_OVERLOAD(FogVisionMask, IsInVision, 0, x, z);
    if (!isValid) return false;
    return x >= position.x - halfwidth && x <= position.x + halfwidth && z >= position.z - halfheight &&
           z <= position.z + halfheight;
}

// The sink reaches the controller through Instance(), so it never outlives one.
FogVisionController::~FogVisionController() = default;

void FogVisionController::OnInit() {
    RW_PATCH(FogVisionController, OnInit);
    GameWorldSingle::OnInit();
    Register();
    OnRegisterAfter();
    FOWSystem::SetMatrixSink([](const BinaryMatrix& fog, const BinaryMatrix& vision) {
        FogVisionController::Instance().SetVisionMatrix(fog, vision);
    });
}

// Tells the pool how to build a mask. The methods that add visions draw from this pool, so this
// has to run before them.
void FogVisionController::OnRegisterAfter() {
    RW_PATCH(FogVisionController, OnRegisterAfter);
    Pool::ClassObjPool<FogVisionMask>::CreateInstance = [] { return std::make_unique<FogVisionMask>(); };
}

// Turns the rows marked isvision into fixed visions; the unmarked ones are left to
// OnDisableAreaVision. It adds to fixedvisions without clearing it, which is the task of Reset.
void FogVisionController::InitVision() {
    RW_PATCH(FogVisionController, InitVision);
    if (_IsNotNeedVision) return;
    CurVisionType = FogVisionType::Normal;
    const Game::DB::map_vision_tb* rows = MapConfigMgr::Instance().GetVisions();
    FogOfWar::FOWLogic* logic = FogLogic();
    if (rows) {
        for (const auto& [id, row] : *rows) {
            if (row.fogType == 0 || !row.isvision) continue;
            FogVisionMask* mask = Pool::ClassObjPool<FogVisionMask>::Get();
            mask->fogType = static_cast<FogVisionType>(row.fogType);
            mask->fogLevel = eFOWLayer::Fog | eFOWLayer::Vision;
            // The mask is smaller than the revealer: a row 100 wide gives a half width of 40, so
            // the mask spans 80, while AddCharactor below receives the full 100.
            mask->SetVision(ElementNumbers::CheckedTrunc(row.x, "map_vision x"),
                            ElementNumbers::CheckedTrunc(row.z, "map_vision z"), row.width / 2 - 10,
                            row.height / 2 - 10);
            // Fixed visions count down from -1: apart from slot and area ids, one revealer each.
            mask->revealerId = -static_cast<std::int32_t>(fixedvisions.size()) - 1;
            // Added only after the id has been taken from the list's size: the first mask gets -1,
            // the second -2.
            fixedvisions.push_back(mask);
            if (!logic) continue;
            // The revealer may be null. One whose type is not the current one starts invalid and
            // waits for OnChangedFogVision.
            if (auto* rev = logic->AddCharactor(mask->revealerId, mask->fogLevel, row.x, row.z, row.width,
                                                row.height))
                rev->SetValid(mask->fogType == CurVisionType);
        }
    }
    OnDisableAreaVision();
    SceneActiveElementRegistry::OnChangedVision();
}

// Only empties the local list. FOWSystem has its own copy of the areas, so callers follow this
// with PublishDisabled.
void FogVisionController::ReleaseDisabled() {
    for (FogVisionMask* mask : disablevisions)
        mask->Release();
    disablevisions.clear();
}

// Copies plain values out of the masks, so FOWSystem never holds a pointer to a pooled one. It
// passes fogPosition, whose z is positive, and not the world position.
void FogVisionController::PublishDisabled() const {
    std::vector<FOWDisableShot> shots;
    shots.reserve(disablevisions.size());
    for (const FogVisionMask* m : disablevisions)
        shots.push_back({m->fogPosition, m->width, m->height});
    FOWSystem::SetDisabledAreas(std::move(shots));
}

// Rebuilds the list from the table each time, and does nothing while isCrossDisableVision is off.
// Rows that are not marked isvision, and whose area is not in the kingdom list, become disabled
// areas.
void FogVisionController::OnDisableAreaVision() {
    RW_PATCH(FogVisionController, OnDisableAreaVision);
    if (!isCrossDisableVision) return;
    std::vector<std::int32_t> kingdom;
    // Without a bridge manager the list stays empty, so no row is spared on account of its area.
    if (IMapCsharpBridgeMgr* mgr = MapLuaNetBridge::MapGridMgr()) kingdom = mgr->GetKingdomAreaList();
    ReleaseDisabled();
    if (const Game::DB::map_vision_tb* rows = MapConfigMgr::Instance().GetVisions())
        for (const auto& [id, row] : *rows) {
            if (row.isvision) continue;
            if (std::find(kingdom.begin(), kingdom.end(), static_cast<std::int32_t>(row.areaId)) !=
                kingdom.end())
                continue;
            FogVisionMask* mask = Pool::ClassObjPool<FogVisionMask>::Get();
            mask->fogType = static_cast<FogVisionType>(row.fogType);
            mask->fogLevel = eFOWLayer::Fog | eFOWLayer::Vision;
            // Here the area is widened: a row 100 wide gives a half width of 55, so 110 in all.
            mask->SetVision(ElementNumbers::CheckedTrunc(row.x, "map_vision x"),
                            ElementNumbers::CheckedTrunc(row.z, "map_vision z"), row.width / 2 + 5,
                            row.height / 2 + 5);
            disablevisions.push_back(mask);
        }
    PublishDisabled();
    // Marked after publishing, so that an update started by the mark finds the new areas.
    FOWSystem::MarkChanged();
}

// Slot and area visions count only in the Normal type, whereas a fixed vision counts when its own
// type is the current one. The masks and the revealers are switched together.
void FogVisionController::OnChangedFogVision(FogVisionType visionType) {
    RW_PATCH(FogVisionController, OnChangedFogVision, visionType);
    if (visionType == CurVisionType) return;
    CurVisionType = visionType;
    const bool valid = visionType == FogVisionType::Normal;
    FogOfWar::FOWLogic* logic = FogLogic();
    const AreaVisionData* areas = FogAreas();
    for (auto& [id, mask] : visions) {
        if (areas && logic)
            if (const AreaVisionData::CityArea* area = areas->Find(id))
                for (const AreaVisionData::VisionData& v : area->visions) {
                    IFOWRevealer* rev = nullptr;
                    if (logic->GetCharactor(v.key, rev)) rev->SetValid(valid);
                }
        mask->SetValid(valid);
    }
    for (FogVisionMask* mask : fixedvisions) {
        const bool v = mask->fogType == CurVisionType;
        IFOWRevealer* rev = nullptr;
        if (logic && logic->GetCharactor(mask->revealerId, rev)) rev->SetValid(v);
        mask->SetValid(v);
    }
    SceneActiveElementRegistry::OnCheckLocalBlockElement();
}

// Adds layers to whole city areas: one mask for each id, but one revealer for each rectangle of
// the area, under that rectangle's key.
void FogVisionController::AddNewVisionList(const std::vector<std::int32_t>* ids, eFOWLayer level) {
    RW_PATCH(FogVisionController, AddNewVisionList, ids, level);
    if (!ids || _IsNotNeedVision) return;
    const AreaVisionData* areas = FogAreas();
    FogOfWar::FOWLogic* logic = FogLogic();
    for (std::int32_t id : *ids) {
        const AreaVisionData::CityArea* area = areas ? areas->Find(id) : nullptr;
        if (!area || MapConfigMgr::Instance().GetMapSlotData(id).id <= 0) continue;
        // A reference into the map: an id seen for the first time yields a null pointer, filled in
        // just below.
        FogVisionMask*& mask = visions[id];
        if (!mask) {
            mask = Pool::ClassObjPool<FogVisionMask>::Get();
            // DelVision reads this flag to find the revealers by the area's keys and not by the
            // slot id.
            mask->IsSlot = false;
        }
        // Skips levels the mask already has. With Fog held, adding Fog leaves nothing new, while
        // adding Fog and Vision leaves Vision and goes on.
        if ((level & ~mask->fogLevel) == eFOWLayer::None) continue;
        mask->fogLevel = mask->fogLevel | level;
        if (!logic) continue;
        for (const AreaVisionData::VisionData& v : area->visions)
            logic->AddCharactor(v.key, mask->fogLevel, static_cast<float>(v.x), static_cast<float>(v.y),
                                static_cast<float>(v.width), static_cast<float>(v.height));
    }
}

void FogVisionController::DelNewVisionList(const std::vector<std::int32_t>* ids, eFOWLayer level) {
    RW_PATCH(FogVisionController, DelNewVisionList, ids, level);
    if (!ids || _IsNotNeedVision) return;
    for (std::int32_t id : *ids)
        DelVision(id, level);
}

// Takes layers away from one vision. If Fog is removed from a mask with both layers, the mask
// stays and its revealers are set to Vision; once no layer is left, the mask and its revealers go.
void FogVisionController::DelVision(std::int32_t slotId, eFOWLayer level) {
    RW_PATCH(FogVisionController, DelVision, slotId, level);
    if (_IsNotNeedVision) return;
    FogOfWar::FOWLogic* logic = FogLogic();
    const AreaVisionData* areas = FogAreas();
    if (auto it = visions.find(slotId); it != visions.end()) {
        FogVisionMask* mask = it->second;
        mask->fogLevel = mask->fogLevel & ~level;
        const AreaVisionData::CityArea* area = !mask->IsSlot && areas ? areas->Find(slotId) : nullptr;
        if (mask->fogLevel == eFOWLayer::None) {
            visions.erase(it);
            // Read before Release, because after that the mask belongs to the pool again. The area
            // was looked up earlier for the same reason.
            const bool slot = mask->IsSlot;
            mask->Release();
            if (logic) {
                if (slot)
                    logic->RemoveRevealer(slotId);
                else if (area)
                    for (const AreaVisionData::VisionData& v : area->visions)
                        logic->RemoveRevealer(v.key);
            }
        } else if (logic) {
            IFOWRevealer* rev = nullptr;
            if (mask->IsSlot) {
                if (logic->GetCharactor(slotId, rev)) rev->SetFogLevel(mask->fogLevel);
            } else if (area) {
                for (const AreaVisionData::VisionData& v : area->visions)
                    if (logic->GetCharactor(v.key, rev)) rev->SetFogLevel(mask->fogLevel);
            }
        }
    }
    if (logic) logic->RemoveRevealer(slotId);
}

// Treats the table as the full list: visions whose id is not in it are removed, and the others are
// added or updated. A null table changes nothing.
void FogVisionController::AddVisionList(const std::vector<VisionData>* table) {
    RW_PATCH(FogVisionController, AddVisionList, table);
    if (_IsNotNeedVision || !table) return;
    // The ids are gathered first because DelVision erases from visions, which would break the loop
    // over it.
    std::vector<std::int32_t> gone;
    for (const auto& [id, mask] : visions)
        if (std::none_of(table->begin(), table->end(),
                         [id = id](const VisionData& v) { return v.slotId == id; }))
            gone.push_back(id);
    for (std::int32_t id : gone)
        DelVision(id, eFOWLayer::Fog | eFOWLayer::Vision);
    FogOfWar::FOWLogic* logic = FogLogic();
    for (const VisionData& row : *table) {
        const Game::DB::map_slot slot = MapConfigMgr::Instance().GetMapSlotData(row.slotId);
        if (slot.id <= 0) continue;
        FogVisionMask*& mask = visions[slot.id];
        if (!mask) mask = Pool::ClassObjPool<FogVisionMask>::Get();
        mask->fogLevel = eFOWLayer::Fog | eFOWLayer::Vision;
        const std::int32_t cx = ElementNumbers::CheckedTrunc(slot.cx, "map_slot cx");
        const std::int32_t cy = ElementNumbers::CheckedTrunc(slot.cy, "map_slot cy");
        // The row's vision is a half size: 5 gives a mask of 10 by 10, and the revealer below gets
        // the same 10 by 10. Both use the truncated centre.
        mask->SetVision(cx, cy, static_cast<float>(row.vision), static_cast<float>(row.vision));
        if (logic)
            logic->AddCharactor(slot.id, mask->fogLevel, static_cast<float>(cx), static_cast<float>(cy),
                                2.0f * static_cast<float>(row.vision), 2.0f * static_cast<float>(row.vision));
    }
    SceneActiveElementRegistry::OnChangedVision();
}

// True switches the whole vision system off: the listed fog objects leave streaming and the
// position queries answer true. While it is off, calls that add or remove visions are ignored.
void FogVisionController::SetAllVision(bool isNotNeedVision) {
    RW_PATCH(FogVisionController, SetAllVision, isNotNeedVision);
    if (isNotNeedVision == _IsNotNeedVision) return;
    _IsNotNeedVision = isNotNeedVision;
    for (Game::SceneCull::ISceneObject* object : FogList) {
        if (isNotNeedVision)
            WorldMapLinks::Elements().RemoveFromStreaming(object, kFogWorldCull);
        else
            WorldMapLinks::Elements().AddToStreaming(object, kFogWorldCull);
    }
    // The disabled areas are dropped here and not kept aside, so switching back on builds them
    // again from the table.
    if (isNotNeedVision) {
        ReleaseDisabled();
        PublishDisabled();
        FOWSystem::MarkChanged();
    } else {
        OnDisableAreaVision();
    }
}

// Flips between shown and hidden fog. While the fog is hidden, the position query reports
// everything as in vision.
void FogVisionController::ChangeFogOfWar() {
    RW_PATCH(FogVisionController, ChangeFogOfWar);
    if (_IsNotNeedVision) return;
    isShow = !isShow;
    for (Game::SceneCull::ISceneObject* object : FogList) {
        if (isShow)
            WorldMapLinks::Elements().AddToStreaming(object, kFogWorldCull);
        else
            WorldMapLinks::Elements().RemoveFromStreaming(object, kFogWorldCull);
    }
}

void FogVisionController::SetVisionMatrix(const BinaryMatrix& fog, const BinaryMatrix& vision) {
    RW_PATCH(FogVisionController, SetVisionMatrix, fog, vision);
    fogMatrix = fog.DeepCopy(std::move(fogMatrix));
    visionMatrix = vision.DeepCopy(std::move(visionMatrix));
    // Announced only after both matrices are replaced, so no listener sees a new fog matrix beside
    // an old vision matrix.
    SceneActiveElementRegistry::OnChangedVision();
}

// The switch is set before the broadcasts because the fog elements read it when they update their
// planes.
void FogVisionController::SetOpenAllFog(bool isOpen) {
    RW_PATCH(FogVisionController, SetOpenAllFog, isOpen);
    if (_IsNotNeedVision) return;
    OpenAllFog = isOpen;
    SceneActiveElementRegistry::OnChangedOpenFog();
    SceneActiveElementRegistry::OnChangedVision();
}

// The counterpart for the Vision layer: it hides the Vision planes and opens the queries for
// layers other than Fog.
void FogVisionController::SetOpenAllVision(bool isOpen) {
    RW_PATCH(FogVisionController, SetOpenAllVision, isOpen);
    if (_IsNotNeedVision) return;
    OpenAllVision = isOpen;
    SceneActiveElementRegistry::OnChangedOpenFog();
    SceneActiveElementRegistry::OnChangedVision();
}

// The masks must be released before the pool is cleared at the end. The open-all switches are left
// as they are.
void FogVisionController::Reset() {
    RW_PATCH(FogVisionController, Reset);
    // The list only borrows the tiles and stamps, which the same scene change frees: it never
    // outlives them, vision on or off.
    FogList.clear();
    if (_IsNotNeedVision) return;
    isShow = true;
    for (auto& [id, mask] : visions)
        mask->Release();
    visions.clear();
    for (FogVisionMask* mask : fixedvisions)
        mask->Release();
    fixedvisions.clear();
    // The last map's disabled areas and matrices go too: none of them answers for the next map.
    ReleaseDisabled();
    // Publishes the list that has just been emptied, which also clears the copy in FOWSystem.
    PublishDisabled();
    fogMatrix.reset();
    visionMatrix.reset();
    Pool::ClassObjPool<FogVisionMask>::Clear();
}

// A class that is not in the table is judged by the Fog layer.
eFOWLayer FogVisionController::FogCullType(const std::string& className) {
    auto it = FogCullTypes.find(className);
    return it == FogCullTypes.end() ? eFOWLayer::Fog : it->second;
}

bool FogVisionController::IsInVision(const WorldMapSystem::SceneEntityBase* entity) const {
    RW_PATCH_OVERLOAD(FogVisionController, IsInVision, 0, entity);
    if (!entity) return false;
    // Dereferencing the pointer inside typeid gives the entity's actual class and not the base
    // class, and the layer depends on that.
    return IsInVision(FogCullType(FogClassName(typeid(*entity))), entity->Pos());
}

// The switches come first, then the matrix of the layer. Only a layer of exactly Fog uses the fog
// matrix; other values, combined ones included, use the vision matrix.
bool FogVisionController::IsInVision(eFOWLayer layer, engine::Vector3 worldPos) const {
    RW_PATCH_OVERLOAD(FogVisionController, IsInVision, 1, layer, worldPos);
    if (_IsNotNeedVision || !isShow) return true;
    const BinaryMatrix* matrix = nullptr;
    if (layer == eFOWLayer::Fog) {
        if (OpenAllFog) return true;
        matrix = fogMatrix.get();
    } else {
        if (OpenAllVision) return true;
        matrix = visionMatrix.get();
    }
    // Until the first matrices arrive, and again after Reset, nothing is in vision unless a switch
    // says so.
    if (!matrix) return false;
    // In 64 bits: |INT32_MIN| is no int32.
    const std::int64_t x = ElementNumbers::TruncInt32(worldPos.x) / FOWSystem::LogicScale;
    // World z runs negative while the matrix counts rows upwards, so the sign is dropped. If
    // LogicScale were 10, (57, -123) would read cell (5, 12).
    const std::int64_t z =
        std::abs(static_cast<std::int64_t>(ElementNumbers::TruncInt32(worldPos.z))) / FOWSystem::LogicScale;
    // Checked while still in 64 bits, since the casts below would change a larger value.
    if (x > ElementNumbers::kMax || z > ElementNumbers::kMax) return false;
    return matrix->Get(static_cast<std::int32_t>(x), static_cast<std::int32_t>(z));
}

// With vision switched off, even an unknown slot counts as in vision; otherwise a slot without a
// registered entity does not.
bool FogVisionController::IsInVision(std::int32_t slotId) const {
    RW_PATCH_OVERLOAD(FogVisionController, IsInVision, 2, slotId);
    if (_IsNotNeedVision) return true;
    const WorldMapSystem::SceneEntityBase* entity = SceneElementRegistry::Get(slotId);
    return entity && IsInVision(entity);
}

// Takes world coordinates, as the masks are tested by their world position. With no disabled areas
// the answer is false.
bool FogVisionController::IsDisableVision(float x, float z) const {
    RW_PATCH(FogVisionController, IsDisableVision, x, z);
    return std::any_of(disablevisions.begin(), disablevisions.end(),
                       [x, z](const FogVisionMask* m) { return m->IsInVision(x, z); });
}
