/*
 * Reacts to units dragged over a formation slot and keeps the slot's status, plate look and saved
 * record in step. Physics callbacks find the model root behind a figure's collider, drop units
 * that belong to this slot, and pass the rest to PlaySlotEffect, which picks a tip and may hang a
 * merge-off effect on the plate. Leaving the box hides the tip and takes that effect away again.
 * isTriggerEnter links the two ends, because an effect can arrive from the pool after the unit has
 * gone. Effects are found again by object name under the plate, so the name used to play one must
 * also be used to remove it.
 */
#include "battle/flow/slot.h"

#include "battle/flow/fight_team.h"
#include "battle/flow/flow_shared_detail.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot_model.h"
#include "battle/flow/slot_tips.h"
#include "battle/units/i_audio_links.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/types/component_types.h"
#include "script/lua/script_binder.h"

namespace {

using flow_detail::kMergeOff;

// Top tip statuses of the formation window.
enum TopTip : std::int32_t { kMove = 1, kMerge = 2, kOwnSlot = 3, kHide = 4 };

// The model root of another slot behind a collider that touched this one: its parent's object.
engine::GameObject* ParentObject(engine::Collider* other) {
    if (!other) return nullptr;
    engine::Transform* parent = other->GetTransform()->Parent();
    return parent ? parent->GetGameObject() : nullptr;
}

}  // namespace

bool Slot::Is(SlotStaus s) const {
    return status == static_cast<std::int32_t>(s);
}

engine::Transform* Slot::Plate() const {
    return GetTransform()->Parent();
}

// The id is stored before SetStatus runs, because SetStatus saves the status under that id.
void Slot::Init(std::int32_t status_, std::int32_t id_, std::int32_t slotType_) {
    RW_PATCH(Slot, Init, status_, id_, slotType_);
    id = id_;
    slotType = slotType_;
    SetStatus(status_);
}

// The status is stored even when there is no FightTeam; the plate's look and the saved record are
// then left alone. Looks count from zero, so status 1 selects look 0.
void Slot::SetStatus(std::int32_t status_) {
    RW_PATCH(Slot, SetStatus, status_);
    status = status_;
    FightTeam* team = FightTeam::Instance();
    if (!team) return;
    if (engine::Transform* plate = Plate())
        if (auto* renderer = plate->GetComponent<engine::MeshRenderer>())
            team->SoltSet(status_ - 1, renderer);
    team->SaveSlotData(id, status_);
}

void Slot::showSlotSelectEff(bool isGod) {
    RW_PATCH(Slot, showSlotSelectEff, isGod);
    if (Is(SlotStaus::Lock)) return;
    PlayEffect(isGod ? "Eff_Buff_Qshs01_1" : "Eff_buff_shengji", true);
}

void Slot::changeGodSlot(std::int32_t slotStatus) {
    RW_PATCH(Slot, changeGodSlot, slotStatus);
    PlayEffect("Eff_buff_shengji", true);
}

void Slot::addSlot() {
    RW_PATCH(Slot, addSlot);
    SetStatus(static_cast<std::int32_t>(SlotStaus::NoModel));
    PlayEffect("Eff_team_new", true);
}

void Slot::GuanPlayUpgradeSoldierEff() {
    RW_PATCH(Slot, GuanPlayUpgradeSoldierEff);
    PlayEffect("Eff_buff_shengji", true);
}

// Looking the effect up by name first makes repeated calls harmless: a second show adds no copy
// once the first hangs on the plate, and a hide without an effect does nothing.
void Slot::addSpeedUpEffect(bool bShow) {
    RW_PATCH(Slot, addSpeedUpEffect, bShow);
    engine::GameObject* present = SlotEffects::Find(Plate(), "Eff_team_up");
    if (bShow && !present)
        PlayEffect("Eff_team_up", false);
    else if (!bShow && present)
        SlotEffects::Recycle(present, "Eff_team_up");
}

// A target without a SlotModel gives false, the same answer as a unit of the slot itself, so the
// trigger callbacks ignore both.
bool Slot::TryCompareIdBySlotID(engine::GameObject* target, std::int32_t selfId) {
    RW_PATCH(Slot, TryCompareIdBySlotID, target, selfId);
    if (!target) return false;
    const SlotModel* model = target->GetComponent<SlotModel>();
    return model && model->slotId != selfId;
}

void Slot::PlaySlotEffect(engine::GameObject* other) {
    RW_PATCH(Slot, PlaySlotEffect, other);
    if (!other || !other->CompareTag("model")) return;
    // Set before the early returns below, so the flag tells that a unit is inside even when no tip
    // is shown. OnTriggerExit clears it.
    isTriggerEnter = true;
    FightTeam* team = FightTeam::Instance();
    if (!team || team->bAutoCompoundAni) return;
    SlotModel* dragged = other->GetComponent<SlotModel>();
    if (!dragged) return;
    std::int32_t tip = 0;
    // OnTriggerEnter already drops units of this slot, so this branch serves direct calls, such as
    // those from scripts.
    if (dragged->IsBelongSlot(id)) {
        if (!team->bMouseDown) return;
        tip = kOwnSlot;
    } else if (Is(SlotStaus::NoModel)) {
        tip = kMove;
    } else if (Is(SlotStaus::HasModel)) {
        // This slot's own model, through the formation's template of this id.
        const std::size_t index = static_cast<std::size_t>(id - 1);
        // Slot ids start at 1 and the template list at 0: id 3 reads entry 2. The range check
        // covers ids outside the formation, and an entry may be null.
        SlotModel* own = id >= 1 && index < team->slotTemplate.size() && team->slotTemplate[index]
                             ? team->slotTemplate[index]->slotModel.Get()
                             : nullptr;
        if (!own) return;
        BattleLinks::Audio().PlaySound("team_change", 1.0f);
        // Merging needs the same unit at the same level, below the cap. With a cap of 10, two
        // units at level 9 show the merge tip, while two at level 10 show the move tip and the
        // merge-off effect.
        if (own->CanCompound(*dragged) && !team->bSpecialTeamMode && own->modelLv < team->maxSoldierLevel) {
            tip = kMerge;
        } else {
            tip = kMove;
            // The merge-off effect stays until it is removed, so it is added only when none hangs
            // on the plate. In special team mode it is left out and just the move tip shows.
            if (!team->bSpecialTeamMode && !SlotEffects::Find(Plate(), kMergeOff)) {
                engine::Ref<Slot> self(this);
                PlayEffect(kMergeOff, false, [self](engine::GameObject* effect) {
                    // The unit left before the effect arrived: it goes straight back.
                    if (!self || !self->isTriggerEnter) SlotEffects::Recycle(effect, kMergeOff);
                });
            }
        }
    } else {
        return;
    }
    // The window counts slots from zero, and the tip describes the dragged unit, not the one
    // standing here.
    SlotTips::Get().showTopTip(id - 1, tip, dragged->modelTid, dragged->modelLv);
}

void Slot::PlayEffect(const std::string& aname, bool autoRecycle) {
    RW_PATCH_OVERLOAD(Slot, PlayEffect, 0, aname, autoRecycle);
    SlotEffects::Play(Plate(), aname, autoRecycle);
}

void Slot::PlayEffect(const std::string& aname, bool autoRecycle, const EffectCallback& CallBack) {
    RW_PATCH_OVERLOAD(Slot, PlayEffect, 1, aname, autoRecycle, CallBack);
    SlotEffects::Play(Plate(), aname, autoRecycle, CallBack);
}

void Slot::OnTriggerEnter(engine::Collider* other) {
    RW_PATCH(Slot, OnTriggerEnter, other);
    engine::GameObject* parent = ParentObject(other);
    if (!parent || !TryCompareIdBySlotID(parent, id)) return;
    PlaySlotEffect(parent);
}

// Nothing is done while a unit stays inside; the tip set on entry holds until exit.
void Slot::OnTriggerStay(engine::Collider* other) {
    RW_PATCH(Slot, OnTriggerStay, other);
}

void Slot::OnTriggerExit(engine::Collider* other) {
    RW_PATCH(Slot, OnTriggerExit, other);
    engine::GameObject* parent = ParentObject(other);
    if (!parent || !TryCompareIdBySlotID(parent, id) || !parent->CompareTag("model")) return;
    // Cleared before the check for the running compound animation, so a merge-off effect that
    // arrives late is recycled even when the rest of the exit is skipped.
    isTriggerEnter = false;
    FightTeam* team = FightTeam::Instance();
    if (team && team->bAutoCompoundAni) return;
    SlotTips::Get().showTopTip(id - 1, kHide, 0, 0);
    // PlaySlotEffect hangs the merge-off effect only on slots that hold a model, so other statuses
    // need no search.
    if (Is(SlotStaus::HasModel))
        if (engine::GameObject* effect = SlotEffects::Find(Plate(), kMergeOff))
            SlotEffects::Recycle(effect, kMergeOff);
}

void Slot::RegisterTypes() {
    engine::ComponentTypes::Register<Slot>("Slot");
    engine::ComponentTypes::Register<SlotModel>("SlotModel");
}

// PlayEffect is overloaded, so the cast picks the form without a callback; the callback form is
// not bound.
void Slot::BindScript(ScriptBinder& b) {
    b.Class<Slot>()
        .Method("Init", &Slot::Init)
        .Method("SetStatus", &Slot::SetStatus)
        .Method("showSlotSelectEff", &Slot::showSlotSelectEff)
        .Method("changeGodSlot", &Slot::changeGodSlot)
        .Method("addSlot", &Slot::addSlot)
        .Method("GuanPlayUpgradeSoldierEff", &Slot::GuanPlayUpgradeSoldierEff)
        .Method("addSpeedUpEffect", &Slot::addSpeedUpEffect)
        .Method("PlaySlotEffect", &Slot::PlaySlotEffect)
        .Method("TryCompareIdBySlotID", &Slot::TryCompareIdBySlotID)
        .Method("PlayEffect", static_cast<void (Slot::*)(const std::string&, bool)>(&Slot::PlayEffect))
        .Field("id", &Slot::id)
        .Field("slotType", &Slot::slotType)
        .Field("status", &Slot::status)
        .Field("containType", &Slot::containType)
        .Field("isTriggerEnter", &Slot::isTriggerEnter);
}
