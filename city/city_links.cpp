/*
 * Keeps one process-wide troop-flow link, which callers reach by reference and start-up code can
 * replace.
 */
#include "city/city_links.h"

#include <string>
#include <utility>

#include "util/p.h"

namespace {

std::shared_ptr<ICityTroopFlowLinks>& TroopFlowSlot() {
    static std::shared_ptr<ICityTroopFlowLinks> slot = std::make_shared<ICityTroopFlowLinks>();
    return slot;
}

}  // namespace

void ICityTroopFlowLinks::reqCheckInfo(std::int32_t id) {
    P::Log("WallBuildMgr.reqCheckInfo(" + std::to_string(id) + "): no troop-flow manager");
}

void CityLinks::SetTroopFlow(std::shared_ptr<ICityTroopFlowLinks> troopFlow) {
    // The slot lets go of the previous link here, so a reference from TroopFlow() must not be kept
    // across this call.
    TroopFlowSlot() = troopFlow ? std::move(troopFlow) : std::make_shared<ICityTroopFlowLinks>();
}

ICityTroopFlowLinks& CityLinks::TroopFlow() {
    return *TroopFlowSlot();
}
