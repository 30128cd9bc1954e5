/*
 * Builds and takes down the soldiers of a siege-vehicle army. Showing reads the army's first
 * formation entry, resolves a vehicle and a crew model name, picks the number of vehicles from the
 * formation level and places pooled soldier renders under the unit's holder. The module keeps
 * these borrowed renders in mSoldiers, which animation calls walk through and hiding gives back to
 * the pool. Hide before showing again, because showing appends to that list.
 */
#include "worldmap/battle/siege_vehicle_render_module.h"

#include <algorithm>

#include "config/data_manager.h"
#include "config/generated/records/formation_level.h"
#include "config/generated/records/hero.h"
#include "worldmap/battle/legion_unit_control.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/render_smoothing.h"
#include "worldmap/battle/soldier_object_pool.h"
#include "worldmap/battle/soldier_unit_render.h"
#include "worldmap/battle/unit_control.h"

void SiegeVehicleRenderModule::Release() {
    RW_PATCH(SiegeVehicleRenderModule, Release);
    UnitRenderModule::Release();
    // Must run while mSoldiers is still filled, or the borrowed renders would not return to the
    // pool.
    HideSoldierFormation();
    formations = nullptr;
    mSoldiers.clear();
}

void SiegeVehicleRenderModule::InitSoldierFormation() {
    RW_PATCH(SiegeVehicleRenderModule, InitSoldierFormation);
    const UnitControl* control = mUnit ? mUnit->Control() : nullptr;
    const auto* army = control ? dynamic_cast<const ArmyUnitModel*>(control->Model()) : nullptr;
    // Points into the army model's own list without owning it, so it is valid only as long as that
    // model; Release sets it to null and the next show fetches it again.
    formations = army ? &army->formations : nullptr;
    formationLevel = army ? std::min(army->formationLevel, MBattleData::SiegeVehicleMaxCount) : 0;
}

void SiegeVehicleRenderModule::ShowSoldierFormation() {
    RW_PATCH(SiegeVehicleRenderModule, ShowSoldierFormation);
    // Set before the checks below, so IsShowModel tells that showing was asked for, even when no
    // soldier could be placed.
    m_IsShowModel = true;
    if (!formations) InitSoldierFormation();
    UnitControl* control = mUnit ? mUnit->Control() : nullptr;
    if (!formations || formations->empty() || !control) return;
    const FormationInfo& first = formations->front();
    const std::int32_t vehicleKey = first.heroId, crewKey = first.soldierId;
    const bool enemy = control->campType == eUnitCampType::Enemy;
    const std::string camp = enemy ? "Enemy" : "Hero";

    // Names are shared by all modules of this class. An entry without a value records that the
    // table has no row, which spares later shows the lookup.
    auto crewIt = modelNames.find(crewKey);
    if (crewIt == modelNames.end()) {
        const ::hero* row = DataManager::Instance().GetHeroById(crewKey, 0, false);
        crewIt =
            modelNames.emplace(crewKey, row ? std::optional<std::string>(row->model) : std::nullopt).first;
    }
    auto vehicleIt = modelNames.find(vehicleKey);
    if (vehicleIt == modelNames.end()) {
        const ::formation_level* row = DataManager::Instance().GetFormationByLevel(2, formationLevel);
        vehicleIt =
            modelNames.emplace(vehicleKey, row ? std::optional<std::string>(row->model) : std::nullopt).first;
    }
    const std::string crewModel = crewIt->second.value_or(std::string());
    const std::string vehicleModel = vehicleIt->second.value_or(std::string());

    std::int32_t count = 0;
    const auto& counts = MBattleData::SiegeVehicleModelCount;
    // A level without an entry of its own falls back to the count of the highest level; if that is
    // missing too, the count stays 0 and no soldier is made.
    if (const auto it = counts.find(formationLevel); it != counts.end())
        count = it->second;
    else if (const auto max = counts.find(MBattleData::SiegeVehicleMaxCount); max != counts.end())
        count = max->second;
    if (!MBattleData::SiegeVehiclePos) return;
    const auto points = MBattleData::SiegeVehiclePos->find(count);
    // Each vehicle uses three points, so 2 vehicles need at least 6. The max keeps a negative
    // count from turning into a huge unsigned size.
    if (points == MBattleData::SiegeVehiclePos->end() ||
        points->second.size() < static_cast<std::size_t>(3 * std::max(count, 0)))
        return;
    engine::Transform* holder = mUnit->Trans();
    for (std::int32_t i = 0; i < count; ++i) {
        // A vehicle is shown only with its crew: if either name is missing, none of the three is
        // made.
        if (vehicleModel.empty() || crewModel.empty()) continue;
        for (std::int32_t j = 0; j < 3; ++j) {
            // The first of each three is the vehicle, the other two its crew: for i = 1, point 3
            // holds the vehicle and points 4 and 5 the crew.
            const std::string& model = j == 0 ? vehicleModel : crewModel;
            const float size = j == 0 ? LegionUnitControl::SiegeScale : LegionUnitControl::LegionScale;
            SoldierUnitRender* soldier = SoldierObjectPool::Get(model, camp);
            soldier->SetModle(false, model, crewKey, enemy, 3, size);
            soldier->SetParent(holder);
            engine::Vector3 at = points->second[static_cast<std::size_t>(i * 3 + j)];
            // Lifts the soldier by its own scale, so vehicle and crew get different heights.
            at.y += size;
            // Unsmoothed, so the soldier is in place at once instead of gliding there.
            soldier->PosModule()->SetPosition(at, false, 1.0f);
            mSoldiers.push_back(soldier);
        }
    }
    // New soldiers have missed earlier animation calls, so they get one that fits the present
    // state: standing when idle, running in every other state.
    const bool idle = control->CurState() == eUnitState::Idle;
    mUnit->PlayAnimation(idle ? ArmyUnitAni::Stay : ArmyUnitAni::Run, false);
}

void SiegeVehicleRenderModule::HideSoldierFormation() {
    RW_PATCH(SiegeVehicleRenderModule, HideSoldierFormation);
    m_IsShowModel = false;
    for (SoldierUnitRender* soldier : mSoldiers) {
        // Hidden before it goes back, since the pool may hand it to another army. The list is
        // emptied afterwards so that no returned render is animated from here.
        soldier->Hide();
        SoldierObjectPool::Release(soldier);
    }
    mSoldiers.clear();
}

void SiegeVehicleRenderModule::PlayAnimation(const std::string& aniName) {
    RW_PATCH(SiegeVehicleRenderModule, PlayAnimation, aniName);
    for (SoldierUnitRender* soldier : mSoldiers)
        soldier->PlayAnimation(aniName);
}
