/*
 * Shows an army as a group of pooled soldier renders and thins the group as the army's hp falls.
 * Both modules work alike: showing resolves the configuration, takes soldiers from the pool and
 * places them; a change of strength compares the new count or row with the present one; hiding
 * gives the soldiers back. The first module keeps one flat list matched to the control's ring
 * positions. The second keeps parallel lists with one entry per formation, so their indices must
 * stay in step.
 */
#include "worldmap/battle/formation_render_modules.h"

#include <algorithm>
#include <cmath>

#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/map_forceformation.h"
#include "config/map_formation.h"
#include "platform/core/game_object.h"
#include "util/p.h"
#include "worldmap/battle/legion_unit_control.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/battle/render_smoothing.h"
#include "worldmap/battle/soldier_object_pool.h"
#include "worldmap/battle/soldier_unit_render.h"
#include "worldmap/battle/unit_control.h"

namespace {

// Soldiers stand this far above their place (up × the legion's soldier size).
engine::Vector3 FormationLift() {
    return engine::Vector3{0.0f, LegionUnitControl::LegionScale, 0.0f};
}

// The owner plays "stay" while idle, else "run".
void FormationPlayOwnerAnimation(UnitRender* owner) {
    if (!owner || !owner->Control()) return;
    const bool idle = owner->Control()->CurState() == eUnitState::Idle;
    owner->PlayAnimation(idle ? ArmyUnitAni::Stay : ArmyUnitAni::Run, false);
}

}  // namespace

// The camp is part of the pool request: an Enemy owner asks for "Enemy", and an owner of any other
// camp asks for "Hero".
SoldierUnitRender* TakeFormationSoldier(UnitControl& owner, const std::string& model, bool isfollow,
                                        std::int32_t heroId) {
    const bool enemy = owner.campType == eUnitCampType::Enemy;
    SoldierUnitRender* soldier = SoldierObjectPool::Get(model, enemy ? "Enemy" : "Hero");
    soldier->SetModle(isfollow, model, heroId, enemy, 3, LegionUnitControl::LegionScale);
    return soldier;
}

// The caller must drop its own pointer as well, because the pool may hand the same soldier to
// another unit.
void ReturnFormationSoldier(SoldierUnitRender& soldier) {
    soldier.Hide();
    SoldierObjectPool::Release(&soldier);
}

// --- FormationNewRenderModule

void FormationNewRenderModule::OnInit(UnitModule& unit) {
    RW_PATCH(FormationNewRenderModule, OnInit, unit);
    UnitRenderModule::OnInit(unit);
}

void FormationNewRenderModule::Release() {
    RW_PATCH(FormationNewRenderModule, Release);
    UnitRenderModule::Release();
    // Hiding needs only mSoldiers, so it can follow the base release.
    HideSoldierFormation();
    formations = nullptr;
    mSoldiers.clear();
}

void FormationNewRenderModule::InitSoldierFormation() {
    RW_PATCH(FormationNewRenderModule, InitSoldierFormation);
    // Control stays null when the unit is not driven by an army control, and the other methods
    // test for that before they add soldiers.
    Control = mUnit ? dynamic_cast<ArmyUnitControl*>(mUnit->Control()) : nullptr;
    const ::hero* row = Control ? MapBattleController::GetHeroCfg(Control->soldierId) : nullptr;
    modelName = row ? row->model : std::string();
}

std::size_t FormationNewRenderModule::StrengthCount() const {
    RW_PATCH(FormationNewRenderModule, StrengthCount);
    const UnitModel* model = Control ? Control->Model() : nullptr;
    if (!model) return 0;
    // A maxHp below 1 counts as no strength, which also avoids a division by zero.
    double r = model->maxHp < 1 ? 0.0 : static_cast<double>(model->hp) / static_cast<double>(model->maxHp);
    // The clamp comes before the cast, since converting a negative double to an unsigned type is
    // undefined.
    r = std::clamp(r, 0.0, 1.0);
    const std::size_t P = Control->formationPosList.size();
    // The product is cut down, not rounded: 500 of 1000 hp on 12 positions gives 6 soldiers, and
    // 50 of 1000 gives 0.6, so none.
    return std::min(P, static_cast<std::size_t>(r * static_cast<double>(P)));
}

// Needs a non-null Control and an n no larger than formationPosList, which StrengthCount
// guarantees. Filling starts at the present size, so soldiers already standing keep their
// positions and a repeated call with the same n adds nobody.
void FormationNewRenderModule::AddSoldiers(std::size_t n) {
    RW_PATCH(FormationNewRenderModule, AddSoldiers, n);
    const UnitModel* model = Control->Model();
    engine::Transform* follow = mUnit ? mUnit->Trans() : nullptr;
    for (std::size_t i = mSoldiers.size(); i < n; ++i) {
        SoldierUnitRender* soldier = TakeFormationSoldier(*Control, modelName, true, Control->soldierId);
        // No parent is given, only a transform to follow; that is why this module passes position,
        // direction, size and speed changes on to each soldier.
        soldier->SetParent(nullptr, follow);
        soldier->formationOffsetPos = Control->formationPosList[i] + FormationLift();
        soldier->SetSpeed(model ? model->Speed : 0.0f);
        soldier->OnRefreshDirection();
        soldier->OnRefreshResize();
        soldier->OnRefreshPosition(true);
        mSoldiers.push_back(soldier);
    }
}

void FormationNewRenderModule::ShowSoldierFormation() {
    RW_PATCH(FormationNewRenderModule, ShowSoldierFormation);
    if (!formations || formations->size() != mSoldiers.size()) InitSoldierFormation();
    if (!Control) return;
    // Set before the model name is tested, so a unit without a model still counts as shown.
    m_IsShowModel = true;
    if (modelName.empty()) return;
    AddSoldiers(StrengthCount());
    FormationPlayOwnerAnimation(mUnit);
}

void FormationNewRenderModule::OnChangedSoldierFormation() {
    RW_PATCH(FormationNewRenderModule, OnChangedSoldierFormation);
    // An empty list is left alone here; it is ShowSoldierFormation that puts the first soldiers
    // down.
    if (mSoldiers.empty() || !Control) return;
    const std::size_t n = StrengthCount();
    if (n == mSoldiers.size()) return;
    // Soldiers leave from the back, so the index of each remaining soldier still equals the index
    // of its ring position, as AddSoldiers expects.
    while (mSoldiers.size() > n) {
        SoldierUnitRender* soldier = mSoldiers.back();
        mSoldiers.pop_back();
        ReturnFormationSoldier(*soldier);
    }
    if (!modelName.empty()) AddSoldiers(n);
}

void FormationNewRenderModule::HideSoldierFormation() {
    RW_PATCH(FormationNewRenderModule, HideSoldierFormation);
    m_IsShowModel = false;
    for (SoldierUnitRender* soldier : mSoldiers)
        ReturnFormationSoldier(*soldier);
    mSoldiers.clear();
}

void FormationNewRenderModule::PlayAnimation(const std::string& aniName) {
    RW_PATCH(FormationNewRenderModule, PlayAnimation, aniName);
    for (SoldierUnitRender* soldier : mSoldiers)
        soldier->PlayAnimation(aniName);
}

void FormationNewRenderModule::OnRefreshPosition() {
    RW_PATCH(FormationNewRenderModule, OnRefreshPosition);
    for (SoldierUnitRender* soldier : mSoldiers)
        soldier->OnRefreshPosition(false);
}

void FormationNewRenderModule::OnRefreshDirection() {
    RW_PATCH(FormationNewRenderModule, OnRefreshDirection);
    for (SoldierUnitRender* soldier : mSoldiers)
        soldier->OnRefreshDirection();
}

void FormationNewRenderModule::OnRefreshResize() {
    RW_PATCH(FormationNewRenderModule, OnRefreshResize);
    for (SoldierUnitRender* soldier : mSoldiers)
        soldier->OnRefreshResize();
}

void FormationNewRenderModule::SetSpeed(float speed) {
    RW_PATCH(FormationNewRenderModule, SetSpeed, speed);
    for (SoldierUnitRender* soldier : mSoldiers)
        soldier->SetSpeed(speed);
}

// --- FormationRenderModule

const std::string& FormationRenderModule::ModelOf(std::int32_t heroId) {
    RW_PATCH_STATIC(FormationRenderModule, ModelOf, heroId);
    // The result refers into the map. Adding other heroes does not move it, because unordered_map
    // keeps its elements in place, but ClearModelNames ends its life.
    auto it = modelNames.find(heroId);
    if (it == modelNames.end()) {
        const ::hero* row = DataManager::Instance().GetHeroById(heroId, 0, false);
        it = modelNames.emplace(heroId, row ? row->model : std::string()).first;
    }
    return it->second;
}

// Both ends of the range are included, and a null row serves nothing, so callers may pass an entry
// that was never found.
bool FormationRenderModule::Serves(const ::map_forceformation* row, std::int32_t n) {
    return row && row->minsoldiernumber <= n && n <= row->maxsoldiernumber;
}

const ::map_forceformation* FormationRenderModule::RowServing(std::int32_t soldierNum) {
    RW_PATCH_STATIC(FormationRenderModule, RowServing, soldierNum);
    const ::map_forceformation* row = DataManager::Instance().GetMapForceformation(soldierNum);
    // The row found is tested against the range again, so one that does not cover the number is
    // treated as no row.
    return Serves(row, soldierNum) ? row : nullptr;
}

// A missing unit, control or model gives 0, as does a maxHp below 1; hp above maxHp is held at 1.
double FormationRenderModule::Strength() const {
    RW_PATCH(FormationRenderModule, Strength);
    const UnitControl* control = mUnit ? mUnit->Control() : nullptr;
    const UnitModel* model = control ? control->Model() : nullptr;
    if (!model || model->maxHp < 1) return 0.0;
    return std::min(1.0, static_cast<double>(model->hp) / static_cast<double>(model->maxHp));
}

void FormationRenderModule::Release() {
    RW_PATCH(FormationRenderModule, Release);
    UnitRenderModule::Release();
    HideSoldierFormation();
    formations = nullptr;
    // HideSoldierFormation empties the inner lists but keeps the outer one, so that is dropped
    // here.
    mSoldiers.clear();
    formationPosList.clear();
    forceformations.clear();
}

void FormationRenderModule::InitSoldierFormation() {
    RW_PATCH(FormationRenderModule, InitSoldierFormation);
    const UnitControl* control = mUnit ? mUnit->Control() : nullptr;
    const auto* army = control ? dynamic_cast<const ArmyUnitModel*>(control->Model()) : nullptr;
    // Points into the army model, which owns the list; this module only reads it.
    formations = army ? &army->formations : nullptr;
    // The soldiers go back before the lists are cleared, as these pointers are the module's only
    // hold on them.
    for (auto& list : mSoldiers)
        for (SoldierUnitRender* soldier : list)
            ReturnFormationSoldier(*soldier);
    formationPosList.clear();
    forceformations.clear();
    mSoldiers.clear();
    if (!formations) return;
    float g = 0.0f;
    for (const FormationInfo& f : *formations) {
        const ::map_forceformation* row = RowServing(f.soldierNum);
        if (!row)
            P::LogError("map_forceformation表没有soldiernumber=" + std::to_string(f.soldierNum) + "的数据");
        // A missing row is stored as null instead of being skipped, so that entry i still belongs
        // to formation i.
        forceformations.push_back(row);
        mSoldiers.emplace_back();
        // The largest volume sets the cell size for the whole lattice, so the cells stay uniform
        // when rows differ.
        if (row) g = std::max(g, row->volume);
    }
    GetArmyPosList(g);
}

void FormationRenderModule::GetArmyPosList(float g) {
    RW_PATCH(FormationRenderModule, GetArmyPosList, g);
    formationPosList.clear();
    const auto& table = DataManager::Instance().mapFormationData;
    const std::size_t count = formations ? formations->size() : 0;
    // The table is keyed by an 8-bit count; a larger count would wrap round to another record.
    if (!table || count > 255) return;
    Game::DB::map_formation record;
    if (!table->TryGetValue(static_cast<std::uint8_t>(count), record)) return;
    const float X = static_cast<float>(record.x), Y = static_cast<float>(record.y);
    // record.x divides below, so it must be positive.
    if (record.x <= 0) return;
    for (const std::uint8_t c : record.GetFormationArray()) {
        // Cells are numbered from 1, row by row. With x = 3 and y = 3, cell 5 gives m = 4, column
        // 1 and row 3 - 1 = 2, the middle of the lattice.
        const int m = c - 1;
        const float col = static_cast<float>(m % record.x);
        const float row = Y - static_cast<float>(m / record.x);
        // The last term takes off half the full extent, which centres the lattice on the origin.
        // With X = 3 and g = 1 the width is 3 + 2 × 0.4 = 3.8, so columns 0, 1 and 2 lie at -1.4,
        // 0 and 1.4.
        formationPosList.push_back(engine::Vector3{
            col * spacingX + (col + 1.0f) * g - g / 2.0f - (X * g + (X - 1.0f) * spacingX) / 2.0f, 0.0f,
            row * g + (row - 1.0f) * spacingY - g / 2.0f - (Y * g + (Y - 1.0f) * spacingY) / 2.0f});
    }
}

void FormationRenderModule::ShowSoldierFormation() {
    RW_PATCH(FormationRenderModule, ShowSoldierFormation);
    m_IsShowModel = true;
    // After a plain hide the outer list still matches the formations, so the rows and positions
    // are used again.
    if (!formations || formations->size() != mSoldiers.size()) InitSoldierFormation();
    UnitControl* control = mUnit ? mUnit->Control() : nullptr;
    if (!formations || !control) return;
    const double r = Strength();
    engine::Transform* holder = mUnit->Trans();
    for (std::size_t i = 0; i < formations->size(); ++i) {
        const FormationInfo& f = (*formations)[i];
        // Cut down to whole soldiers: half strength of 75 gives 37.
        const auto n = static_cast<std::int32_t>(r * f.soldierNum);
        // The row follows the soldiers left, not the full number, so a weakened army is shown with
        // the smaller group from the start.
        if (!Serves(forceformations[i], n)) forceformations[i] = RowServing(n);
        const ::map_forceformation* row = forceformations[i];
        const std::string& model = ModelOf(f.heroId);
        // A formation without a model, cell or usable row is left out, and the others keep their
        // own cells.
        if (model.empty() || i >= formationPosList.size() || !row || row->showsoldiernumber <= 0) continue;
        for (std::int32_t k = 0; k < row->showsoldiernumber; ++k) {
            SoldierUnitRender* soldier = TakeFormationSoldier(*control, model, false, f.heroId);
            soldier->SetParent(holder);
            // A soldier beyond the row's offsets stands at the centre of the cell.
            const engine::Vector3 offset = static_cast<std::size_t>(k) < row->soldierPos.size()
                                               ? row->soldierPos[static_cast<std::size_t>(k)]
                                               : engine::Vector3{};
            soldier->PosModule()->SetPosition(
                formationPosList[i] +
                    offset * (LegionUnitControl::LegionScale + LegionUnitControl::LegionSpacing) +
                    FormationLift(),
                false, 1.0f);
            // Appending relies on the empty inner lists that InitSoldierFormation and
            // HideSoldierFormation leave behind.
            mSoldiers[i].push_back(soldier);
        }
    }
    FormationPlayOwnerAnimation(mUnit);
}

// Works only on soldiers already shown: it takes away the surplus and rearranges the rest, but
// takes none from the pool.
void FormationRenderModule::OnChangedSoldierFormation() {
    RW_PATCH(FormationRenderModule, OnChangedSoldierFormation);
    if (mSoldiers.empty() || !formations) return;
    const double r = Strength();
    for (std::size_t i = 0; i < formations->size() && i < mSoldiers.size(); ++i) {
        if (!forceformations[i]) continue;
        const auto n = static_cast<std::int32_t>(r * (*formations)[i].soldierNum);
        // While the count stays inside the row's range nothing moves, so small losses cost no
        // repositioning.
        if (Serves(forceformations[i], n)) continue;
        const ::map_forceformation* row = RowServing(n);
        forceformations[i] = row;
        if (!row) continue;
        auto& list = mSoldiers[i];
        // The floor of 0 matters for a negative showsoldiernumber: without it the loop would go on
        // with an empty list.
        while (static_cast<std::int32_t>(list.size()) > std::max(0, row->showsoldiernumber)) {
            SoldierUnitRender* soldier = list.back();
            list.pop_back();
            ReturnFormationSoldier(*soldier);
        }
        if (i >= formationPosList.size()) continue;
        // The new row has its own arrangement, so the soldiers that stay are moved to its offsets
        // too.
        for (std::size_t k = 0; k < list.size(); ++k) {
            const engine::Vector3 offset =
                k < row->soldierPos.size() ? row->soldierPos[k] : engine::Vector3{};
            list[k]->PosModule()->SetPosition(formationPosList[i] + offset * kRefreshSpread + FormationLift(),
                                              false, 1.0f);
        }
    }
}

void FormationRenderModule::HideSoldierFormation() {
    RW_PATCH(FormationRenderModule, HideSoldierFormation);
    m_IsShowModel = false;
    for (auto& list : mSoldiers) {
        for (SoldierUnitRender* soldier : list)
            ReturnFormationSoldier(*soldier);
        // Only the inner list is emptied; the outer size tells ShowSoldierFormation that the
        // set-up is still valid.
        list.clear();
    }
}

void FormationRenderModule::PlayAnimation(const std::string& aniName) {
    RW_PATCH(FormationRenderModule, PlayAnimation, aniName);
    for (auto& list : mSoldiers)
        for (SoldierUnitRender* soldier : list)
            soldier->PlayAnimation(aniName);
}
