/*
 * Holds one replaceable set of city hooks for the process and supplies base versions that do
 * nothing or return null or false. Callers go through CityElementLinks::Get, and Set swaps the
 * object behind it.
 */
#include "worldmap/elements/city_element_links.h"

#include <utility>

#include "foundation/patch/patch_hook.h"
#include "worldmap/elements/world_map_resize_element.h"

namespace {

std::shared_ptr<ICityElementLinks>& CityElementLinksSlot() {
    // Created with the base object on first use, so Get can dereference the slot before any Set
    // call.
    static std::shared_ptr<ICityElementLinks> slot = std::make_shared<ICityElementLinks>();
    return slot;
}

}  // namespace

std::shared_ptr<ICityBuildManager> ICityElementLinks::CreateCityBuildManager(MainCity& /*mainCity*/) {
    return nullptr;
}
bool ICityElementLinks::CheckisMyCity(std::int64_t /*roleId*/) {
    return false;
}
std::unique_ptr<IVillageManager> ICityElementLinks::CreateVillageManager() {
    return nullptr;
}
void ICityElementLinks::SetModelLOD(IGameAsset* /*model*/, std::int32_t /*lv*/) {}
engine::Transform* ICityElementLinks::CityWallFollowObj(MainCity& /*mainCity*/) {
    return nullptr;
}

void ModelLODCtrl::SetLOD(std::int32_t lv) {
    RW_PATCH(ModelLODCtrl, SetLOD, lv);
    CityElementLinks::Get().SetModelLOD(m_entity, lv);
}

void CityElementLinks::Set(std::shared_ptr<ICityElementLinks> links) {
    // A reference obtained from Get earlier may dangle after this, so fetch it anew for each use.
    CityElementLinksSlot() = links ? std::move(links) : std::make_shared<ICityElementLinks>();
}

ICityElementLinks& CityElementLinks::Get() {
    return *CityElementLinksSlot();
}
