#pragma once
// What the city reaches in the layers above it: the troop flow's wall-build manager (the scripts'
// "WallBuildMgr", bound when the troop-flow manager starts). The troop-flow library installs its
// implementation at start-up; until then the base logs the request and nothing else happens.
// Main thread only.

#include <cstdint>
#include <memory>

class ICityTroopFlowLinks {
public:
    virtual ~ICityTroopFlowLinks() = default;
    // FightTroopFlowMgr.instance.GetWallBulidMgr.reqCheckInfo(id): asks the scripts to check the
    // wall building with the server; nothing is read back. The base has no manager: it logs.
    virtual void reqCheckInfo(std::int32_t id);
};

class CityLinks {
public:
    CityLinks() = delete;
    // Null puts the stand-in back.
    static void SetTroopFlow(std::shared_ptr<ICityTroopFlowLinks> troopFlow);
    // Never null.
    static ICityTroopFlowLinks& TroopFlow();
};
