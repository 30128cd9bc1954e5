// FightTeam's team queries: walks over the formation's slots (who stands where, how many fight)
// and over the units in battle, the hand-over of both sides to the battle log, and the test aid
// TestAni.
#include <algorithm>
#include <functional>

#include "battle/flow/fight_team.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/flow_shared_detail.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot.h"
#include "battle/flow/slot_model.h"
#include "battle/units/enemy.h"
#include "battle/units/hero.h"
#include "battle/units/i_targeting_links.h"
#include "config/generated/records/hero.h"
#include "platform/core/transform.h"

namespace {

using Staus = GlobalData::SlotStaus;
using Type = GlobalData::SoldierType;
using flow_detail::UnitOn;

using flow_detail::S;
// Slots keep their model type as a plain integer, so the enum is cast here once for the
// comparisons below.
constexpr std::int32_t T(Type t) {
    return static_cast<std::int32_t>(t);
}

// Every slot of the status with its slot model, in slot id order, until the visit says stop.
void EachSlot(const FightTeam& team, std::int32_t status, const std::function<bool(SlotModel&)>& visit) {
    // The walk follows slotTemplate from the front, which is why the lists built on it come out in
    // formation order.
    for (const auto& grid : team.slotTemplate) {
        ::Slot* slot = grid ? grid->slot.Get() : nullptr;
        SlotModel* model = grid ? grid->slotModel.Get() : nullptr;
        // Grid, slot and slot model must all be present before the status is compared, so the
        // visit can take the model by reference without a null check.
        if (!slot || !model || slot->status != status) continue;
        if (!visit(*model)) return;
    }
}

// Counts slots, not figures: a soldier slot adds one whatever its level. Slots still loading their
// model have another status and are left out.
std::int32_t CountSlots(const FightTeam& team, std::int32_t type) {
    std::int32_t n = 0;
    EachSlot(team, S(Staus::HasModel), [&](SlotModel& m) {
        if (m.modelType == type) ++n;
        return true;
    });
    return n;
}

// The id alone decides here, the model type is not compared. The status tells the two callers
// apart: loading or standing.
bool AnySlot(const FightTeam& team, std::int32_t status, std::int32_t heroId) {
    bool found = false;
    EachSlot(team, status, [&](SlotModel& m) {
        // found is overwritten on each visit. That works because the walk stops on the first hit,
        // so a later slot cannot turn it back to false.
        found = m.modelTid == heroId;
        return !found;
    });
    return found;
}

// The Hero of the first figure under the slot's model root.
Hero* FirstFigure(const GridTemplate* grid) {
    // A missing grid, a missing root and a root without children all give nullptr, so callers need
    // a single check.
    engine::Transform* root = grid ? grid->modelTran.Get() : nullptr;
    if (!root || root->ChildCount() == 0) return nullptr;
    return UnitOn<Hero>(root->GetChild(0));
}

}  // namespace

bool FightTeam::FightHeroIsFull() {
    RW_PATCH(FightTeam, FightHeroIsFull);
    // The comparison is "at least", so a count above the open slots is full as well, and with no
    // open slot the team is full from the start. God slots do not count here.
    return CountSlots(*this, T(Type::Hero)) >= heroSlotOpenNum;
}

std::vector<std::int32_t> FightTeam::GetCurFightTeamHeroLst() {
    RW_PATCH(FightTeam, GetCurFightTeamHeroLst);
    std::vector<std::int32_t> ids;
    // Ids come in slot order, and a hero id found in two slots is listed twice.
    EachSlot(*this, S(Staus::HasModel), [&](SlotModel& m) {
        if (m.modelType == T(Type::Hero)) ids.push_back(m.modelTid);
        return true;
    });
    return ids;
}

std::int32_t FightTeam::GetHeroUnitNumber(bool isGodHero) {
    RW_PATCH(FightTeam, GetHeroUnitNumber, isGodHero);
    // The flag picks one type or the other, the two are not added up.
    return CountSlots(*this, T(isGodHero ? Type::God : Type::Hero));
}

std::int32_t FightTeam::GetSoldierUnitNumber() {
    RW_PATCH(FightTeam, GetSoldierUnitNumber);
    return CountSlots(*this, T(Type::Soldier));
}

// Counts figures where GetSoldierUnitNumber counts slots. A hero, a level 5 soldier and a level 10
// soldier that does not fly give 1 + 5 + 9 = 15; if the level 10 soldier flies, it is 1 + 5 + 1 =
// 7. Other model types, God among them, add nothing.
std::int32_t FightTeam::GetSoldierAndHeroUnitNumber() {
    RW_PATCH(FightTeam, GetSoldierAndHeroUnitNumber);
    std::int32_t n = 0;
    EachSlot(*this, S(Staus::HasModel), [&](SlotModel& m) {
        if (m.modelType == T(Type::Hero)) {
            n += 1;
        } else if (m.modelType == T(Type::Soldier)) {
            // A soldier of level n stands as n figures, up to nine; a flier above level 8 as one.
            if (m.modelLv <= 8)
                n += m.modelLv;
            else
                n += m.modelKind == static_cast<std::int32_t>(GlobalData::SoldierKind::Fly) ? 1 : 9;
        }
        return true;
    });
    return n;
}

bool FightTeam::IsHeroLoadingModel(std::int32_t heroId) {
    RW_PATCH(FightTeam, IsHeroLoadingModel, heroId);
    return AnySlot(*this, S(Staus::LoadingModel), heroId);
}

bool FightTeam::IsHeroOnBattle(std::int32_t heroId) {
    RW_PATCH(FightTeam, IsHeroOnBattle, heroId);
    return AnySlot(*this, S(Staus::HasModel), heroId);
}

std::vector<std::int32_t> FightTeam::GetTeamDataHeroKindIds() {
    RW_PATCH(FightTeam, GetTeamDataHeroKindIds);
    // The list starts with kind 0, so it is not empty even without a formation, and a slot of kind
    // 0 adds nothing. Slot kinds 3, 0, 3, 5 give 0, 3, 5.
    std::vector<std::int32_t> kinds{0};
    for (const auto& grid : slotTemplate) {
        SlotModel* model = grid ? grid->slotModel.Get() : nullptr;
        // The slot's status is not asked: a slot model counts by its kind alone, whether or not a
        // figure stands there.
        if (!model) continue;
        if (std::find(kinds.begin(), kinds.end(), model->modelKind) == kinds.end())
            kinds.push_back(model->modelKind);
    }
    return kinds;
}

Hero* FightTeam::GetHeroJsBySeat(std::int32_t seat) {
    RW_PATCH(FightTeam, GetHeroJsBySeat, seat);
    // Seats count from 1 and the vector from 0: seat 3 reads index 2. Zero, negative seats and
    // seats past the last slot give nullptr.
    if (seat <= 0 || seat > static_cast<std::int32_t>(slotTemplate.size())) return nullptr;
    return FirstFigure(slotTemplate[static_cast<std::size_t>(seat - 1)].get());
}

Hero* FightTeam::GetHeroJsByHeroId(std::int32_t heroId) {
    RW_PATCH(FightTeam, GetHeroJsByHeroId, heroId);
    for (const auto& grid : slotTemplate) {
        ::Slot* slot = grid ? grid->slot.Get() : nullptr;
        SlotModel* model = grid ? grid->slotModel.Get() : nullptr;
        // The first standing slot with the id decides. If its model root has no child, the result
        // is nullptr and later slots are not tried.
        if (slot && model && slot->status == S(Staus::HasModel) && model->modelTid == heroId)
            return FirstFigure(grid.get());
    }
    return nullptr;
}

std::vector<std::int32_t> FightTeam::GetCurFightHeroLst() {
    RW_PATCH(FightTeam, GetCurFightHeroLst);
    std::vector<std::int32_t> ids;
    // This list comes from the units under the player's spawn root and not from the slots, so it
    // can differ from GetCurFightTeamHeroLst. Without a root the count is 0 and the list stays
    // empty.
    engine::Transform* root = playerSpawn.Get();
    for (int i = 0, n = root ? root->ChildCount() : 0; i < n; ++i) {
        Hero* hero = UnitOn<Hero>(root->GetChild(i));
        // The id is read from the hero row, so a unit without a row has to be left out. Two units
        // with the same row list the id twice.
        if (hero && hero->BWuJiang() && hero->TbHero()) ids.push_back(hero->TbHero()->heroID);
    }
    return ids;
}

std::vector<std::int32_t> FightTeam::GetCurFightEnemyLst() {
    RW_PATCH(FightTeam, GetCurFightEnemyLst);
    std::vector<std::int32_t> ids;
    GameCtrl* ctrl = GameCtrl::Instance();
    // The enemy root belongs to the game controller, so without a controller the list is empty.
    engine::Transform* root = ctrl ? ctrl->enemySpawn.Get() : nullptr;
    for (int i = 0, n = root ? root->ChildCount() : 0; i < n; ++i) {
        Enemy* enemy = UnitOn<Enemy>(root->GetChild(i));
        if (enemy && enemy->BWuJiang() && enemy->TbHero()) ids.push_back(enemy->TbHero()->heroID);
    }
    return ids;
}

Hero* FightTeam::GetBattleHeroJs(std::int32_t heroId) {
    RW_PATCH(FightTeam, GetBattleHeroJs, heroId);
    engine::Transform* root = playerSpawn.Get();
    for (int i = 0, n = root ? root->ChildCount() : 0; i < n; ++i) {
        Hero* hero = UnitOn<Hero>(root->GetChild(i));
        if (!hero) continue;
        // A clone carries the same model id as its original, so it is passed over and the search
        // goes on.
        if (hero->ModelId() == heroId && !hero->BCloned()) return hero;
        if (!hero->IsDeformers()) continue;
        // A deformed unit stands for its owner. The cast gives nullptr when the owner is missing
        // or is not a Hero, and the walk then continues.
        auto* owner = dynamic_cast<Hero*>(hero->DeformersOwner());
        if (owner && owner->ModelId() == heroId) {
            // The owner is returned in place of the unit on the field, so it first takes over that
            // unit's HP; otherwise the caller would read an outdated value.
            owner->RefreshHp(hero->Hp());
            return owner;
        }
    }
    return nullptr;
}

void FightTeam::ReadToLog() {
    RW_PATCH(FightTeam, ReadToLog);
    GameCtrl* ctrl = GameCtrl::Instance();
    // Without a controller the enemy side is handed over as nullptr and the player side is still
    // passed on.
    BattleLinks::Targeting().FightLogInitTeams(playerSpawn.Get(), ctrl ? ctrl->enemySpawn.Get() : nullptr);
}

void FightTeam::TestAni(const std::string& aniName) {
    RW_PATCH(FightTeam, TestAni, aniName);
    GameCtrl* ctrl = GameCtrl::Instance();
    engine::Transform* root = ctrl ? ctrl->enemySpawn.Get() : nullptr;
    if (root && root->ChildCount() > 0)
        if (Enemy* enemy = UnitOn<Enemy>(root->GetChild(0))) enemy->PlayAni("attack", nullptr, false);
    ++testAniIdx;
}
