// FightTeam's seats and switches: the first free seat, the open and empty slot counts, a slot
// opened, and the small setters the scripts steer the formation with.
#include <algorithm>

#include "battle/flow/battle_array_window.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/flow_shared_detail.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot.h"
#include "battle/units/i_ui_framework_links.h"
#include "platform/core/game_object.h"
#include "platform/physics/mesh_collider.h"

namespace {

using Staus = GlobalData::SlotStaus;
using flow_detail::S;

::Slot* SlotAt(const std::vector<std::shared_ptr<GridTemplate>>& list, std::size_t i) {
    // Finds free seats, counts and opens slots, and applies the small switches that scripts set on
    // the formation. Every slot is reached through SlotAt, which gives null for an index past the
    // end, an empty entry or a slot object that is gone, so the loops simply pass over gaps. Seat
    // numbers handed in or out start at 1, and 0 means no seat.
    return i < list.size() && list[i] ? list[i]->slot.Get() : nullptr;
}

void FireShowRecycle() {
    ZluaMgr& mgr = ZluaMgr::Instance();
    const lua::LuaEnv* env = mgr.LuaEnv();
    // The argument is created inside the Lua state, so without a live one the message is dropped.
    if (!env || env->IsDisposed()) return;
    const lua::LuaRef args[] = {env->Make(true)};
    mgr.FirLuaMsg("ShowRecycle", args);
}

}  // namespace

// Three cases in fixed order: a god hero looks only at the god slots, a drag over the scene gives
// its starting seat, and otherwise the first free usable slot is taken.
std::int32_t FightTeam::GetEmptySeatId(bool isGeneral, bool isGodHero) {
    RW_PATCH(FightTeam, GetEmptySeatId, isGeneral, isGodHero);
    if (isGodHero) {
        for (std::size_t i = 0; i < slotGodTemplate.size(); ++i)
            if (::Slot* slot = SlotAt(slotGodTemplate, i); slot && slot->status == S(Staus::NoModel))
                return slot->id;
        return 0;
    }
    if (m_curSlotInScene.Get()) {
        // A drag is over the scene: the seat it started from.
        engine::Transform* start = startHitSlot.Get();
        ::Slot* slot = start ? start->GetComponent<::Slot>() : nullptr;
        // The slot may sit on a child of the hit object; passing true also finds it on an inactive
        // child.
        if (!slot && start) slot = start->GetGameObject()->GetComponentInChildren<::Slot>(true);
        return slot ? slot->id : 0;
    }
    GameCtrl* ctrl = GameCtrl::Instance();
    // A negative count is raised to 0 before the cast, since -1 as size_t would make all slots
    // usable. Without a controller none is usable.
    const std::size_t usable = ctrl ? static_cast<std::size_t>(std::max(0, ctrl->CanUseSlotNum())) : 0;
    // With five usable slots, all filled, the answer is 0 even if a sixth template is empty.
    for (std::size_t i = 0; i < slotTemplate.size() && i < usable; ++i)
        if (::Slot* slot = SlotAt(slotTemplate, i); slot && slot->status == S(Staus::NoModel))
            return static_cast<std::int32_t>(i) + 1;
    return 0;
}

std::int32_t FightTeam::GetOpenSlotNum() {
    RW_PATCH(FightTeam, GetOpenSlotNum);
    std::int32_t n = 0;
    // Runs over all templates without the usable limit; whatever is not locked counts, filled or
    // empty.
    for (std::size_t i = 0; i < slotTemplate.size(); ++i)
        if (::Slot* slot = SlotAt(slotTemplate, i); slot && slot->status != S(Staus::Lock)) ++n;
    return n;
}

std::int32_t FightTeam::GetEmptySlotNum() {
    RW_PATCH(FightTeam, GetEmptySlotNum);
    GameCtrl* ctrl = GameCtrl::Instance();
    const std::size_t usable = ctrl ? static_cast<std::size_t>(std::max(0, ctrl->CanUseSlotNum())) : 0;
    std::int32_t n = 0;
    // Uses the same limit and test as the last search in GetEmptySeatId, so a count above 0 means
    // that search finds a seat.
    for (std::size_t i = 0; i < std::min(usable, slotTemplate.size()); ++i)
        if (::Slot* slot = SlotAt(slotTemplate, i); slot && slot->status == S(Staus::NoModel)) ++n;
    return n;
}

void FightTeam::AddSlot(std::int32_t slotId, bool bSpeed) {
    RW_PATCH(FightTeam, AddSlot, slotId, bSpeed);
    // Ids count from 1, so id 3 opens index 2 and lower ids are ignored.
    if (slotId < 1) return;
    ::Slot* slot = SlotAt(slotTemplate, static_cast<std::size_t>(slotId - 1));
    if (!slot) return;
    slot->addSlot();
    if (bSpeed) slot->addSpeedUpEffect(true);
}

// Locked slots are passed over when the effect is switched off as well as on.
void FightTeam::ShowSlotSpeedUpEffect(bool bShow) {
    RW_PATCH(FightTeam, ShowSlotSpeedUpEffect, bShow);
    for (std::size_t i = 0; i < slotTemplate.size(); ++i)
        if (::Slot* slot = SlotAt(slotTemplate, i); slot && slot->status != S(Staus::Lock))
            slot->addSpeedUpEffect(bShow);
}

void FightTeam::SetClickPanelIsShow(bool bShow) {
    RW_PATCH(FightTeam, SetClickPanelIsShow, bShow);
    if (!BattleArrayWindow::Instance()) return;
    if (engine::MeshCollider* panel = clickPanel.Get()) panel->SetEnabled(bShow);
}

// The flag is passed on as given, not inverted, despite the method's name. It is set before the UI
// is told that the world scene was left.
void FightTeam::SetNoWorldMapScene(bool isInWorldMapScene) {
    RW_PATCH(FightTeam, SetNoWorldMapScene, isInWorldMapScene);
    SetIsInWorldMapScene(isInWorldMapScene);
    if (!isInWorldMapScene) BattleLinks::UIFramework().OutWorldScene();
}

void FightTeam::SetNoClick(bool bNoClick) {
    RW_PATCH(FightTeam, SetNoClick, bNoClick);
    forbidClick = bNoClick;
}

void FightTeam::ShowRecycle() {
    RW_PATCH(FightTeam, ShowRecycle);
    // The flag holds back only the area on screen; the Lua message goes out either way, and
    // ShowRecycle_2 sends the same one.
    if (bShowRecycle)
        if (engine::GameObject* area = recycle.Get()) area->SetActive(true);
    FireShowRecycle();
}

void FightTeam::ShowRecycle_2() {
    RW_PATCH(FightTeam, ShowRecycle_2);
    if (bShowRecycle_2)
        if (engine::GameObject* area = recycle_2.Get()) area->SetActive(true);
    FireShowRecycle();
}

void FightTeam::SetHeroSlotOpenNum(std::int32_t num) {
    RW_PATCH(FightTeam, SetHeroSlotOpenNum, num);
    heroSlotOpenNum = num;
}

void FightTeam::SetIsSoldierBagFull(bool full) {
    RW_PATCH(FightTeam, SetIsSoldierBagFull, full);
    isSoldierBagFull = full;
}

void FightTeam::SetSoldierBuyLevel() {
    RW_PATCH(FightTeam, SetSoldierBuyLevel);
}
