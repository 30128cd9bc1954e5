// FightTeam's slot occupants: units put into slots and taken out by the scripts, each change told
// to the scripts and saved through the slots and slot models; the soldier-bag view switch and the
// clean-up of the drag slot.
#include <map>
#include <string>

#include "battle/flow/fight_team.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/flow_shared_detail.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot.h"
#include "battle/flow/slot_model.h"
#include "battle/flow/slot_tips.h"
#include "battle/units/hero.h"
#include "battle/units/i_presentation_links.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/p.h"

namespace {

using Staus = GlobalData::SlotStaus;
using flow_detail::Fire;

using flow_detail::kHeroType;
using flow_detail::kSoldierType;
using flow_detail::S;

using flow_detail::FireInt;

}  // namespace

// Fills, replaces and empties formation slots, with the slot status acting as the gate for each
// change. Filling looks for NoModel, removal requires HasModel, and LoadingModel keeps a slot out
// of both while its unit loads. Except in SpawnSlotModel, which marks its slot at once, the work
// is handed to SlotModel::InitModels and finished in a callback that tells the scripts and, where
// the status must change, sets it. Those callbacks hold a Ref to the slot or look the team up
// again, because either may be gone by then.
std::int32_t FightTeam::SpawnSlotModel(std::int32_t modelId, std::int32_t lv, std::int32_t degree,
                                       std::int32_t quality, std::int32_t starLv, std::int32_t breachLv) {
    RW_PATCH(FightTeam, SpawnSlotModel, modelId, lv, degree, quality, starLv, breachLv);
    // Sent before the search, so the scripts hear it even when no free slot is found.
    Fire("UpdateAliveSoldiers");
    for (std::size_t i = 0; i < slotTemplate.size(); ++i) {
        GridTemplate* grid = slotTemplate[i].get();
        ::Slot* slot = grid ? grid->slot.Get() : nullptr;
        if (!slot || slot->status != S(Staus::NoModel)) continue;
        // Slot ids count from 1 while the vector counts from 0: index 0 is slot 1. That leaves 0
        // free as the "nothing placed" result below.
        const auto slotId = static_cast<std::int32_t>(i) + 1;
        if (SlotModel* model = grid->slotModel.Get())
            model->Init(modelId, 0, false, lv, degree, quality, starLv, slotId, breachLv, true, nullptr,
                        nullptr, nullptr, 1.0f);
        slot->Init(S(Staus::HasModel), slotId, 1);
        Fire("SendTeamSoldierChange");
        // A unit placed while another is being dragged ends the drag: the dragged model returns to
        // its parent's origin and the drag state is dropped.
        if (engine::Transform* drag = dragModel.Get()) {
            drag->SetLocalPosition(engine::Vector3::Zero());
            bHitSlot = false;
            dragModel = nullptr;
        }
        // Applied again so that the current selection filter also takes the new unit into account.
        OnSetSelectSoliderFilterEffect(mSelectSoliderFilterModelTid);
        StartAutoCompound();
        return slotId;
    }
    return 0;
}

// Ids above 200 count as generals: 200 is still a soldier, 201 a general. If SlotIsFull reports
// room for that kind, the unit goes to a free slot; otherwise it takes over the slot of a soldier.
void FightTeam::SpawnNewModel(std::int32_t modelId, std::int32_t lv) {
    RW_PATCH(FightTeam, SpawnNewModel, modelId, lv);
    const bool isHero = modelId > 200;
    if (!SlotIsFull(isHero)) {
        SpawnSlotModel(modelId, lv, 1, 0, 0, 0);
        return;
    }
    // The first slot of each level among the soldiers; the lowest level gives way.
    std::map<std::int32_t, SlotModel*> firstOfLevel;
    for (const auto& grid : slotTemplate) {
        ::Slot* slot = grid ? grid->slot.Get() : nullptr;
        SlotModel* model = grid ? grid->slotModel.Get() : nullptr;
        if (!slot || !model || slot->status != S(Staus::HasModel) || model->modelType != kSoldierType)
            continue;
        // emplace keeps the first entry for a level and the map is sorted by level. Soldiers of
        // levels 3, 1 and 1 in slots 1 to 3 therefore make slot 2 the one that is replaced.
        firstOfLevel.emplace(model->modelLv, model);
    }
    if (firstOfLevel.empty()) {
        // A full formation without a soldier: there is nowhere to put the unit.
        if (!m_reportedNoSoldierToReplace)
            P::LogError("SpawnNewModel: the formation is full and holds no soldier to replace; unit " +
                        std::to_string(modelId) + " is not placed");
        // Limits the message to one per team object; later refused units are dropped without a log
        // line.
        m_reportedNoSoldierToReplace = true;
        return;
    }
    // The slot keeps HasModel throughout, since one unit directly takes the place of another and
    // the slot is not offered as free in between.
    firstOfLevel.begin()->second->InitModels(
        modelId, 0, false, lv, 1, 0, 0, 0,
        [](std::int32_t, Hero*, SlotModel*) {
            FightTeam* team = FightTeam::Instance();
            Fire("SendTeamSoldierChange");
            if (team) team->OnSetSelectSoliderFilterEffect(team->mSelectSoliderFilterModelTid);
        },
        true);
}

// Generals are judged by their own limit in FightHeroIsFull. For soldiers only the first
// CanUseSlotNum slots count: with 5 usable, a free slot 7 still means full. A loading slot is not
// free, and without a GameCtrl no slot is usable, so the answer is true.
bool FightTeam::SlotIsFull(bool isGeneral) {
    RW_PATCH(FightTeam, SlotIsFull, isGeneral);
    if (isGeneral) return FightHeroIsFull();
    GameCtrl* ctrl = GameCtrl::Instance();
    const std::int32_t usable = ctrl ? ctrl->CanUseSlotNum() : 0;
    for (std::size_t i = 0; i < slotTemplate.size() && static_cast<std::int32_t>(i) < usable; ++i) {
        ::Slot* slot = slotTemplate[i] ? slotTemplate[i]->slot.Get() : nullptr;
        if (slot && slot->status == S(Staus::NoModel)) return false;
    }
    return true;
}

// True means that the load was started, not that the unit stands in the slot; the callback settles
// that. False means a bad id, a missing slot or model, or a slot that is already loading.
bool FightTeam::SetSlotModelBySlotId(std::int32_t slotId, std::int32_t modelId, std::int32_t lv,
                                     std::int32_t degree, std::int32_t quality, std::int32_t starLv,
                                     std::int32_t breachLv) {
    RW_PATCH(FightTeam, SetSlotModelBySlotId, slotId, modelId, lv, degree, quality, starLv, breachLv);
    if (slotId < 1 || slotId > static_cast<std::int32_t>(slotTemplate.size())) return false;
    GridTemplate* grid = slotTemplate[static_cast<std::size_t>(slotId - 1)].get();
    ::Slot* slot = grid ? grid->slot.Get() : nullptr;
    SlotModel* model = grid ? grid->slotModel.Get() : nullptr;
    if (!slot || !model) return false;
    // Kept so that a failed load can put the slot back to what it was, whether empty or occupied.
    const std::int32_t former = slot->status;
    if (former == S(Staus::LoadingModel)) return false;
    // Must come before InitModels: a callback that ran within that call would otherwise have its
    // final status overwritten with LoadingModel. It also makes a second request for the same slot
    // fail until this one ends.
    slot->SetStatus(S(Staus::LoadingModel));
    engine::Ref<::Slot> slotRef = slot;
    model->InitModels(
        modelId, 0, false, lv, degree, quality, starLv, breachLv,
        [slotRef, former, slotId, modelId](std::int32_t, Hero* hero, SlotModel* sm) {
            ::Slot* s = slotRef.Get();
            // No unit was produced: the former status returns and the scripts are told nothing.
            if (!hero) {
                if (s) s->SetStatus(former);
                return;
            }
            if (s) s->SetStatus(S(Staus::HasModel));
            Fire("SendTeamSoldierChange");
            FireInt("SendBattleTeamUp", modelId);
            FightTeam* team = FightTeam::Instance();
            // The buff check runs for ids 201 to 299 only, and after the status is HasModel.
            if (team && modelId >= 201 && modelId <= 299) team->CheckSoldierBuffByHero(slotId, 0);
            // A general replaces the figures an earlier unit left behind.
            if (hero->BWuJiang() && sm) {
                engine::Transform* root = sm->GetTransform();
                // A single child can only be the new figure, so there is nothing to sweep. With
                // more, children are told apart by name, and one that shares the new unit's name
                // stays.
                if (root->ChildCount() >= 2) {
                    const std::string keep = hero->GameObject() ? hero->GameObject()->Name() : std::string();
                    // Walks from the end, so a child leaving the list would not shift the indexes
                    // still to be visited.
                    for (int i = root->ChildCount() - 1; i >= 0; --i) {
                        engine::GameObject* child = root->GetChild(i)->GetGameObject();
                        if (child->Name() != keep) engine::Object::Destroy(child);
                    }
                }
            }
        },
        true);
    return true;
}

// Puts the placement off to the next frame. The caller gets no result: the checks of
// SetSlotModelBySlotId run only then, against the state of that frame, and a refusal goes
// unreported.
void FightTeam::SetSlotModelBySlotIdYield(std::int32_t slotId, std::int32_t modelId, std::int32_t lv,
                                          std::int32_t degree, std::int32_t quality, std::int32_t starLv,
                                          std::int32_t breachLv) {
    RW_PATCH(FightTeam, SetSlotModelBySlotIdYield, slotId, modelId, lv, degree, quality, starLv, breachLv);
    StartCoroutine(OnSetSlotModelBySlotIdYield(slotId, modelId, lv, degree, quality, starLv, breachLv));
}

engine::Coroutine FightTeam::OnSetSlotModelBySlotIdYield(std::int32_t slotId, std::int32_t modelId,
                                                         std::int32_t lv, std::int32_t degree,
                                                         std::int32_t quality, std::int32_t starLv,
                                                         std::int32_t breachLv) {
    co_await engine::NextFrame();
    SetSlotModelBySlotId(slotId, modelId, lv, degree, quality, starLv, breachLv);
}

// Returns false for an id out of range and for a slot that is empty or still loading. As with
// placing, true only means that the removal was started.
bool FightTeam::RemoveSlotModelBySlotId(std::int32_t slotId) {
    RW_PATCH(FightTeam, RemoveSlotModelBySlotId, slotId);
    if (slotId < 1 || slotId > static_cast<std::int32_t>(slotTemplate.size())) return false;
    GridTemplate* grid = slotTemplate[static_cast<std::size_t>(slotId - 1)].get();
    ::Slot* slot = grid ? grid->slot.Get() : nullptr;
    SlotModel* model = grid ? grid->slotModel.Get() : nullptr;
    // Comes before the status check, so the effect is switched off even when the removal is then
    // refused.
    OnToggleEff_hecheng_on_1(slot, false);
    if (!slot || !model || slot->status != S(Staus::HasModel)) return false;
    if (model->modelType == kHeroType) {
        // modelTid is read before InitModels is called with id 0, while the model still describes
        // the departing general.
        DelActiveSkill(model->modelTid);
        FireInt("SendBattleTeamDown", model->modelTid);
    }
    engine::Ref<::Slot> slotRef = slot;
    // Model id 0 stands for no unit. The slot stays HasModel until the callback marks it NoModel,
    // so it isn't refilled before the clearing is done.
    model->InitModels(
        0, 0, false, 0, 0, 0, 0, 0,
        [slotRef](std::int32_t, Hero*, SlotModel*) {
            if (::Slot* s = slotRef.Get()) s->SetStatus(S(Staus::NoModel));
            Fire("SendTeamSoldierChange");
        },
        false);
    return true;
}

// Removes the first match only: with the same id in slots 2 and 5, slot 2 is emptied and slot 5
// stays. Unlike the removal by slot id, it passes the id along with "SendTeamSoldierChange".
bool FightTeam::RemoveSlotModelByModelId(std::int32_t heroId) {
    RW_PATCH(FightTeam, RemoveSlotModelByModelId, heroId);
    for (const auto& grid : slotTemplate) {
        ::Slot* slot = grid ? grid->slot.Get() : nullptr;
        SlotModel* model = grid ? grid->slotModel.Get() : nullptr;
        if (!slot || !model || slot->status != S(Staus::HasModel) || model->modelTid != heroId) continue;
        if (model->modelType == kHeroType) {
            FireInt("SendBattleTeamDown", heroId);
            DelActiveSkill(heroId);
        }
        engine::Ref<::Slot> slotRef = slot;
        model->InitModels(
            0, 0, false, 0, 0, 0, 0, 0,
            [slotRef, heroId](std::int32_t, Hero*, SlotModel* sm) {
                // Makes sure the model's object is active again once the unit is gone, so the
                // emptied slot doesn't keep a hidden holder.
                if (sm) sm->GetGameObject()->SetActive(true);
                if (::Slot* s = slotRef.Get()) s->SetStatus(S(Staus::NoModel));
                FireInt("SendTeamSoldierChange", heroId);
            },
            false);
        return true;
    }
    return false;
}

namespace {

// Empties every HasModel slot whose unit passes the test (dropping its active skill); each slot
// goes NoModel and the scripts hear "SendTeamSoldierChange".
template <class Test>
void EmptySlots(FightTeam& team, Test test) {
    for (const auto& grid : team.slotTemplate) {
        ::Slot* slot = grid ? grid->slot.Get() : nullptr;
        SlotModel* model = grid ? grid->slotModel.Get() : nullptr;
        // Slots that are still loading are passed over, so a unit whose load is under way still
        // arrives after the sweep.
        if (!slot || !model || slot->status != S(Staus::HasModel) || !test(*model)) continue;
        team.DelActiveSkill(model->modelTid);
        engine::Ref<::Slot> slotRef = slot;
        // Each slot finishes on its own: emptying three slots sends the event three times.
        model->InitModels(
            0, 0, false, 0, 0, 0, 0, 0,
            [slotRef](std::int32_t, Hero*, SlotModel*) {
                if (::Slot* s = slotRef.Get()) s->SetStatus(S(Staus::NoModel));
                Fire("SendTeamSoldierChange");
            },
            false);
    }
}

}  // namespace

// Soldiers keep their slots; only models of kHeroType pass the test.
void FightTeam::RemoveAllGeneralSlot() {
    RW_PATCH(FightTeam, RemoveAllGeneralSlot);
    EmptySlots(*this, [](const SlotModel& m) { return m.modelType == kHeroType; });
}

void FightTeam::RemoveAllSlot() {
    RW_PATCH(FightTeam, RemoveAllSlot);
    EmptySlots(*this, [](const SlotModel&) { return true; });
}

// Does nothing unless auto compounding is switched on and no compound animation, special team mode
// or earlier check is active. The handle in enumerator keeps repeated calls, such as one for each
// spawned unit, from starting a second routine.
void FightTeam::StartAutoCompound() {
    RW_PATCH(FightTeam, StartAutoCompound);
    if (!bOpenAutoCompound || bAutoCompoundAni || bSpecialTeamMode || enumerator.IsRunning()) return;
    enumerator = StartCoroutine(CheckAutoCompound());
}

// View type 1 is the soldier bag. isSoldierBagView changes only after the presentation has been
// told to switch, so code running inside that call still sees the old value. Leaving the bag also
// destroys what is left in the drag slot.
void FightTeam::ChangeToSoldierBagView(std::int32_t bagViewType, bool noAnim, bool isFromBattle_) {
    RW_PATCH(FightTeam, ChangeToSoldierBagView, bagViewType, noAnim, isFromBattle_);
    SetisFromBattle(isFromBattle_);
    ClearSlotEffects(true, true);
    SlotTips::Get().IsShowArrayView(false);
    BattleLinks::Presentation().SwitchSoldierBagView(bagViewType, noAnim);
    isSoldierBagView = bagViewType == 1;
    if (bagViewType != 1) DestroyUnUseModel();
}

// Clears the children of "Pos9999/model" below the formation root; if the root or that path is
// missing there is nothing to do.
void FightTeam::DestroyUnUseModel() {
    RW_PATCH(FightTeam, DestroyUnUseModel);
    engine::Transform* array = tfArray.Get();
    engine::Transform* root = array ? array->Find("Pos9999/model") : nullptr;
    if (!root) return;
    for (int i = root->ChildCount() - 1; i >= 0; --i)
        engine::Object::Destroy(root->GetChild(i)->GetGameObject());
}
