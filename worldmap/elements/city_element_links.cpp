#include "worldmap/elements/city_element_links.h"

#include <utility>

namespace {

std::shared_ptr<ICityElementLinks>& CityElementLinksSlot() {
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

void CityElementLinks::Set(std::shared_ptr<ICityElementLinks> links) {
    CityElementLinksSlot() = links ? std::move(links) : std::make_shared<ICityElementLinks>();
}

ICityElementLinks& CityElementLinks::Get() {
    return *CityElementLinksSlot();
}
