#pragma once
// The soldier formations of an army render. FormationNewRenderModule puts one following soldier
// on each ring position of the army control while the army is at full strength, and fewer as it
// loses strength. FormationRenderModule lays the army's formations on a lattice from the
// map_formation table and fills each cell with the standing soldiers of a force-formation row.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/vector3.h"
#include "worldmap/battle/army_unit_render.h"
#include "worldmap/battle/unit_info.h"
#include "worldmap/battle/unit_render.h"

class ArmyUnitControl;
class SoldierUnitRender;
class map_forceformation;

// The soldier of a formation: from the soldier pool by model and camp, set up at level 3 with the
// legion's soldier size.
SoldierUnitRender* TakeFormationSoldier(UnitControl& owner, const std::string& model, bool isfollow,
                                        std::int32_t heroId);
// Hidden and back to the soldier pool.
void ReturnFormationSoldier(SoldierUnitRender& soldier);

class FormationNewRenderModule : public UnitRenderModule, public IFormationRenderModule {
public:
    void OnInit(UnitModule& unit) override;
    void Release() override;

    void InitSoldierFormation();
    void ShowSoldierFormation() override;
    void OnChangedSoldierFormation() override;
    void HideSoldierFormation() override;
    void PlayAnimation(const std::string& aniName) override;
    bool IsShowModel() const override { return m_IsShowModel; }
    void OnRefreshPosition() override;
    void OnRefreshDirection() override;
    void OnRefreshResize() override;
    void SetSpeed(float speed) override;

    const std::vector<SoldierUnitRender*>& Soldiers() const { return mSoldiers; }

    std::vector<FormationInfo>* formations = nullptr;
    std::string modelName;
    ArmyUnitControl* Control = nullptr;

private:
    // The soldiers for the ring positions from the current count up to n - 1.
    void AddSoldiers(std::size_t n);
    // One soldier per ring position at full strength, fewer as the strength falls.
    std::size_t StrengthCount() const;

    std::vector<SoldierUnitRender*> mSoldiers;
    bool m_IsShowModel = false;
};

class FormationRenderModule : public UnitRenderModule, public IFormationRenderModule {
public:
    static constexpr float spacingY = 0.5f;
    static constexpr float spacingX = 0.4f;
    // The soldier offsets of a row are spread by this when the strength changes.
    static constexpr float kRefreshSpread = 0.37f;

    void Release() override;

    void InitSoldierFormation();
    void GetArmyPosList(float gridSize);
    void ShowSoldierFormation() override;
    void OnChangedSoldierFormation() override;
    void HideSoldierFormation() override;
    void PlayAnimation(const std::string& aniName) override;
    bool IsShowModel() const override { return m_IsShowModel; }
    void OnRefreshPosition() override {}
    void OnRefreshDirection() override {}
    void OnRefreshResize() override {}
    void SetSpeed(float) override {}

    // The hero table's model by hero id; a hero without a row is cached as empty.
    static const std::string& ModelOf(std::int32_t heroId);
    static void ClearModelNames() { modelNames.clear(); }

    const std::vector<engine::Vector3>& FormationPosList() const { return formationPosList; }
    const std::vector<std::vector<SoldierUnitRender*>>& Soldiers() const { return mSoldiers; }

    const std::vector<FormationInfo>* formations = nullptr;

private:
    static const ::map_forceformation* RowServing(std::int32_t soldierNum);
    static bool Serves(const ::map_forceformation* row, std::int32_t n);
    double Strength() const;

    static inline std::unordered_map<std::int32_t, std::string> modelNames;
    std::vector<engine::Vector3> formationPosList;
    std::vector<std::vector<SoldierUnitRender*>> mSoldiers;
    std::vector<const ::map_forceformation*> forceformations;
    bool m_IsShowModel = false;
};
