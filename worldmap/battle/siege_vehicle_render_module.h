#pragma once
// The formation of a siege-vehicle army: up to three vehicles (by the army's formation level),
// each with two crew members, standing on the shared siege-vehicle points under the army's holder
// object, so that they move, turn and scale with it. The crew does not shrink with the army's
// health.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "worldmap/battle/army_unit_render.h"
#include "worldmap/battle/unit_info.h"
#include "worldmap/battle/unit_render.h"

class SoldierUnitRender;

class SiegeVehicleRenderModule : public UnitRenderModule, public IFormationRenderModule {
public:
    void Release() override;

    void InitSoldierFormation();
    void ShowSoldierFormation() override;
    void OnChangedSoldierFormation() override {}
    void HideSoldierFormation() override;
    void PlayAnimation(const std::string& aniName) override;
    bool IsShowModel() const override { return m_IsShowModel; }
    void OnRefreshPosition() override {}
    void OnRefreshDirection() override {}
    void OnRefreshResize() override {}
    void SetSpeed(float) override {}

    // Vehicle models under the army's hero id, crew models under its soldier id; a name looked up
    // once is kept, also when there is none.
    static void ClearModelNames() { modelNames.clear(); }
    const std::vector<SoldierUnitRender*>& Soldiers() const { return mSoldiers; }

    const std::vector<FormationInfo>* formations = nullptr;
    std::int32_t formationLevel = 0;

private:
    static inline std::unordered_map<std::int32_t, std::optional<std::string>> modelNames;
    std::vector<SoldierUnitRender*> mSoldiers;
    bool m_IsShowModel = false;
};
