// FightTeam's slot hints: the merge hint on the slots that could take the held unit, the steady
// hint (after the press, and the filter of a picked unit) with the loads in flight, and their
// clean-up.
#include <string>

#include "battle/flow/fight_team.h"
#include "battle/flow/flow_shared_detail.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot.h"
#include "battle/flow/slot_effects.h"
#include "battle/flow/slot_model.h"
#include "battle/flow/slot_tips.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

using Staus = GlobalData::SlotStaus;
using flow_detail::S;

// The same name plays the effect, finds it under a slot's plate and recycles it, so these uses
// have to agree.
constexpr const char* kMergeHint = "Eff_hecheng_on";
using flow_detail::kMergeOff;

// The slot's plate ("showMesh"), the trigger box's parent.
engine::Transform* PlateOf(::Slot* slot) {
    return slot ? slot->GetTransform()->Parent() : nullptr;
}

// An index out of range and an empty entry both give null, so callers need a single check. With 12
// slots but 9 templates, indexes 9 to 11 are simply skipped.
GridTemplate* At(FightTeam& team, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(team.slotTemplate.size())) return nullptr;
    return team.slotTemplate[static_cast<std::size_t>(index)].get();
}

}  // namespace

void FightTeam::OnToggleEff_hecheng_on_1(::Slot* slot, bool isShow) {
    RW_PATCH(FightTeam, OnToggleEff_hecheng_on_1, slot, isShow);
    if (!slot) return;
    const std::string& name = mEff_hecheng_on_1_tName;
    // A hint already on the plate is only switched on or off, with no second load.
    if (engine::GameObject* present = SlotEffects::Find(PlateOf(slot), name)) {
        present->SetActive(isShow);
        return;
    }
    if (!isShow) return;
    // Keyed by the slot itself: a load in flight holds an empty value.
    const std::int32_t key = slot->InstanceId();
    // One entry per slot keeps repeated calls from starting several loads while the first is still
    // in flight.
    if (mEff_hecheng_on_1Maping.contains(key)) return;
    mEff_hecheng_on_1Maping.emplace(key, nullptr);
    // The load may finish after the team is gone, so the callback holds a Ref and tests it instead
    // of using this.
    engine::Ref<FightTeam> self(this);
    slot->PlayEffect(name, false, [self, key, name, isShow](engine::GameObject* effect) {
        FightTeam* team = self.Get();
        auto* map = team ? &team->mEff_hecheng_on_1Maping : nullptr;
        // The default iterator only gives the expression a type; the test below checks the map
        // first and never compares it.
        auto it = map ? map->find(key) : decltype(map->end()){};
        // A filled entry also sends the object back. If the hints are cleared and asked for again
        // during a load, two loads are under way: the first to arrive fills the entry and the
        // second is surplus.
        if (!map || it == map->end() || it->second.Get()) {
            // The hints were cleared meanwhile: the object goes back.
            SlotEffects::Recycle(effect, name);
            return;
        }
        it.value() = engine::Ref<engine::GameObject>(effect);
        effect->SetActive(isShow);
    });
}

void FightTeam::OnSetSelectSoliderFilterEffect(std::int32_t modelTid) {
    RW_PATCH(FightTeam, OnSetSelectSoliderFilterEffect, modelTid);
    if (bSpecialTeamMode) return;
    for (std::int32_t i = 0; i < mPlayerTeamSlotNum; ++i) {
        GridTemplate* grid = At(*this, i);
        if (!grid) continue;
        ::Slot* slot = grid->slot.Get();
        SlotModel* model = grid->slotModel.Get();
        // Slots that do not match still get a call, with false, so hints of an earlier filter go
        // out. A null slot is ignored by the toggle.
        const bool holds = slot && model && slot->status == S(Staus::HasModel);
        OnToggleEff_hecheng_on_1(slot, holds && model->modelTid == modelTid);
    }
}

void FightTeam::SelectSoliderFilter(std::int32_t modelTid) {
    RW_PATCH(FightTeam, SelectSoliderFilter, modelTid);
    mSelectSoliderFilterModelTid = modelTid;
    OnSetSelectSoliderFilterEffect(modelTid);
}

// Tells whether another slot's unit can merge with the held one and, on the way, updates the hints
// of every occupied slot it checks.
bool FightTeam::CheckCanChange(SlotModel* smOther) {
    RW_PATCH(FightTeam, CheckCanChange, smOther);
    if (bSpecialTeamMode || mPlayerTeamSlotNum < 1 || !smOther) return false;
    bool any = false;
    for (std::int32_t i = 0; i < mPlayerTeamSlotNum; ++i) {
        // slotId counts from 1 and the templates from 0: a held unit with slotId 3 sits at index
        // 2, which is skipped so that it is not matched with itself.
        if (i == smOther->slotId - 1) continue;
        GridTemplate* grid = At(*this, i);
        ::Slot* slot = grid ? grid->slot.Get() : nullptr;
        SlotModel* model = grid ? grid->slotModel.Get() : nullptr;
        if (!slot || !model || slot->status != S(Staus::HasModel)) continue;
        // A unit at maxSoldierLevel is refused even if CanCompound would accept it: with a maximum
        // of 5, level 4 can qualify and level 5 cannot.
        if (!(model->modelLv < maxSoldierLevel && model->CanCompound(*smOther))) {
            OnToggleEff_hecheng_on_1(slot, false);
            continue;
        }
        any = true;
        if (SlotEffects::Find(PlateOf(slot), kMergeHint)) {
            OnToggleEff_hecheng_on_1(slot, false);
            continue;
        }
        engine::Ref<FightTeam> self(this);
        engine::Ref<::Slot> slotRef(slot);
        slot->PlayEffect(kMergeHint, false, [self, slotRef](engine::GameObject* effect) {
            FightTeam* team = self.Get();
            // While the press lasts the merge hint stays and the steady one is hidden, so a slot
            // does not show both.
            if (team && team->bMouseDown) {
                team->OnToggleEff_hecheng_on_1(slotRef.Get(), false);
                return;
            }
            // The press ended before the hint arrived: the steady hint stands in for it.
            SlotEffects::Recycle(effect, kMergeHint);
            if (team) team->OnToggleEff_hecheng_on_1(slotRef.Get(), true);
        });
    }
    return any;
}

void FightTeam::ClearSlotEffects(bool clearTip, bool outTrigger) {
    RW_PATCH(FightTeam, ClearSlotEffects, clearTip, outTrigger);
    // Emptying the map also settles loads in flight: their callbacks find no entry and recycle the
    // object they bring.
    mEff_hecheng_on_1Maping.clear();
    for (std::int32_t i = 0; i < mPlayerTeamSlotNum; ++i) {
        GridTemplate* grid = At(*this, i);
        ::Slot* slot = grid ? grid->slot.Get() : nullptr;
        engine::Transform* plate = PlateOf(slot);
        if (plate) {
            // Walks from the last child down, so a child that leaves the plate when recycled does
            // not shift the indexes still to be visited.
            for (int c = plate->ChildCount() - 1; c >= 0; --c) {
                engine::GameObject* child = plate->GetChild(c)->GetGameObject();
                for (const std::string& name : effectStrArray) {
                    if (child->Name() != name) continue;
                    SlotEffects::Recycle(child, name);
                    // A child is recycled once at most, even if the name list held a duplicate.
                    break;
                }
            }
        }
        if (outTrigger && slot) {
            slot->SetIsTriggerEnter(false);
            if (engine::GameObject* off = SlotEffects::Find(plate, kMergeOff))
                SlotEffects::Recycle(off, kMergeOff);
        }
        if (clearTip) {
            SlotTips::Get().showTopTip(i, 4, 0, 0);
            // The level label comes back only on slots that hold a unit.
            if (slot && slot->status == S(Staus::HasModel)) SlotTips::Get().ShowModelLv(i, true);
        }
    }
}
