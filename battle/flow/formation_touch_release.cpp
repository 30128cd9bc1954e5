// FightTeam: the release of a picked unit. Where it lands decides: an empty
// slot takes it, an occupied one exchanges, an equal unit merges into the next
// level, the recycle areas dismiss or withdraw it, the withdraw area gives it
// back to the bag; a bag drag then reports its result.
#include <string>
#include <string_view>

#include "battle/flow/fight_team.h"
#include "battle/flow/flow_shared_detail.h"
#include "battle/flow/formation_touch.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot.h"
#include "battle/flow/slot_model.h"
#include "battle/flow/slot_tips.h"
#include "battle/units/i_audio_links.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "util/fast_layer_mask.h"

namespace {

using namespace formation_touch;
using Status = GlobalData::SlotStaus;
using Type = GlobalData::SoldierType;

// Counterpart of kPickedLook: what SoltSet gives the start plate when the unit is released.
constexpr std::int32_t kRestLook = 1;
constexpr std::int32_t kHideTip = 4;
constexpr std::size_t kGodPlateAtRest = 7;
using flow_detail::kSelectSoundReset;

// False for a null slot, so DropOnSlot can ask without a check of its own.
bool HasStatus(const ::Slot* s, Status status) {
    return s && s->status == static_cast<std::int32_t>(status);
}

bool IsType(const SlotModel* m, Type type) {
    return m && m->modelType == static_cast<std::int32_t>(type);
}

// The start slot's tip hidden and its level label shown again.
void RestoreStartTip(FightTeam& team) {
    if (::Slot* s = StartSlot(team)) {
        SlotTips::Get().showTopTip(s->id - 1, kHideTip, 0, 0);
        SlotTips::Get().ShowModelLv(s->id - 1, true);
    }
}

// The dragged root goes back to its own place after every drop. Units change slots by switching or
// initialising models, not by leaving the root where it was dropped.
void EndDragVisuals(FightTeam& team) {
    if (engine::Transform* root = team.dragModel.Get()) root->SetLocalPosition(engine::Vector3::Zero());
    for (const engine::Ref<engine::GameObject>* area : {&team.recycle, &team.recycle_2, &team.withdrawArea})
        if (engine::GameObject* go = area->Get()) go->SetActive(false);
    Send("ShowRecycle", false);
}

// Shares its flag and timer with the press, so a quick pick and drop sound once.
void PlaySelectSound(FightTeam& team) {
    if (team.m_isPlayingSelectSFX) return;
    team.m_isPlayingSelectSFX = true;
    BattleLinks::Audio().Play(1104, 0.65f, nullptr);
    team.Invoke("ResetSelectSFX", kSelectSoundReset, [&team] { team.ResetSelectSFX(); });
}

// Clears the dragged unit from its slot; once cleared the start slot is free,
// the unit's active skill goes and then() runs.
template <class Then>
void ClearDragged(FightTeam& team, SlotModel& m, Then then) {
    engine::Ref<FightTeam> self(&team);
    engine::Ref<::Slot> start(StartSlot(team));
    // Read before InitModels, which clears the model and with it the id that DelActiveSkill needs.
    const std::int32_t tid = m.modelTid;
    m.InitModels(
        0, 0, false, 0, 0, 0, 0, 0,
        [self, start, tid, then](std::int32_t, Hero*, SlotModel*) {
            if (::Slot* s = start.Get()) s->SetStatus(static_cast<std::int32_t>(Status::NoModel));
            if (FightTeam* t = self.Get()) t->DelActiveSkill(tid);
            // Runs even if the team or the slot has gone meanwhile, so the scripts still get their
            // message.
            then();
        },
        false);
}

// The first recycle area: a hero leaves its slot, any other unit is left to the
// scripts.
void Dismiss(FightTeam& team) {
    SlotModel* m = DragModel(team);
    if (!m) return;
    // Copied first because the message goes out after the clearing, when the model no longer holds
    // these values.
    const std::int32_t slotId = m->slotId, tid = m->modelTid, lv = m->modelLv;
    if (IsType(m, Type::Hero)) {
        ClearDragged(team, *m, [slotId, tid, lv] { Send("SendDismissHero", slotId, tid, lv); });
    } else {
        Send("SendDismissSoldier", slotId, tid, lv);
    }
}

// The second recycle area: a hero or god is withdrawn from the formation, a
// soldier by the scripts.
void Withdraw(FightTeam& team) {
    SlotModel* m = DragModel(team);
    if (!m) return;
    const std::int32_t slotId = m->slotId, tid = m->modelTid, lv = m->modelLv;
    // A soldier's model is left as it is; the scripts receive the slot, id and level and take it
    // from there.
    if (!IsType(m, Type::God) && !IsType(m, Type::Hero)) {
        Send("WithdrawSoldier", slotId, tid, lv);
        return;
    }
    const GameCtrl* ctrl = GameCtrl::Instance();
    // In Babel even a hero or god is only reported, and its slot is not cleared here.
    if (ctrl && ctrl->gameType() == GameCtrl::GameType::Babel) {
        Send("WithdrawHero", slotId, tid, lv);
        return;
    }
    // Both messages wait until the slot is free and the active skill is gone, so scripts that look
    // at the formation then see it without the unit.
    ClearDragged(team, *m, [slotId, tid, lv] {
        Send("SendBattleTeamDown", tid);
        Send("SendDismissHero", slotId, tid, lv);
    });
}

// The defaults describe a plain success at slot 0, which is what a bag drag reports after a drop
// on an area. With silent set, no result message is sent at all.
struct DropResult {
    bool success = true;
    bool silent = false;
    std::int32_t targetSlotId = 0;
};

bool IsGodTemplate(const FightTeam& team, const GridTemplate* t) {
    if (!t) return false;
    // Compares the templates themselves, not their ids, so a god grid is recognised when both
    // lists share the same object.
    for (const std::shared_ptr<GridTemplate>& god : team.slotGodTemplate)
        if (god.get() == t) return true;
    return false;
}

// Equal units merge: the target shows the next level, then the dragged one
// leaves its slot.
void Merge(FightTeam& team, SlotModel& drag, SlotModel& target, ::Slot& targetSlot) {
    // The callbacks below may run when the drag is long over, so what they need is held in Refs
    // and not read from the team again.
    engine::Ref<SlotModel> dragRef(&drag);
    engine::Ref<::Slot> start(StartSlot(team));
    engine::Ref<::Slot> into(&targetSlot);
    // Two equal units of level 4 leave the target at level 5. The order matches MergePair: the
    // dragged unit is cleared only in the callback, and SendCompoundDone follows once both models
    // are done.
    target.InitModels(
        drag.modelTid, 0, false, drag.modelLv + 1, drag.modelDegree, drag.modelQualityLv, drag.modelStarLv,
        drag.modelBreachLv,
        [dragRef, start, into](std::int32_t, Hero*, SlotModel* merged) {
            SlotModel* d = dragRef.Get();
            if (!d) return;
            engine::Ref<SlotModel> mergedRef(merged);
            d->InitModels(
                0, 0, false, 0, 0, 0, 0, 0,
                [start, into, mergedRef](std::int32_t, Hero*, SlotModel*) {
                    if (::Slot* s = start.Get()) s->SetStatus(static_cast<std::int32_t>(Status::NoModel));
                    if (const SlotModel* m = mergedRef.Get())
                        Send("SendCompoundDone", m->modelTid, m->modelLv, m->modelType);
                    if (::Slot* s = into.Get()) s->PlayEffect("Eff_hecheng_success", false);
                    BattleLinks::Audio().PlaySound("compose", 1.0f);
                },
                false);
        },
        true);
}

// Settles the target first, then admission, then the action by slot status. Each refusal leaves
// both models as they were, and the result tells _OnMouseUp what to report.
DropResult DropOnSlot(FightTeam& team, ::Slot* s, GridTemplate* t,
                      const std::vector<engine::RaycastHit>& all) {
    DropResult r;
    SlotModel* drag = DragModel(team);
    SlotModel* target = t ? t->slotModel.Get() : nullptr;
    ::Slot* targetSlot = s;
    // With several slots under the pointer the closest may be the dragged unit's own. The first
    // hit whose grid holds another model is taken, reached by going up two parents from the hit
    // node and down to the child "model".
    if (all.size() >= 2) {
        for (const engine::RaycastHit& hit : all) {
            engine::Transform* node = hit.GetTransform();
            engine::Transform* plate = node ? node->Parent() : nullptr;
            engine::Transform* root = plate ? plate->Parent() : nullptr;
            engine::Transform* modelRoot = root ? root->Find("model") : nullptr;
            SlotModel* candidate = modelRoot ? modelRoot->GetComponent<SlotModel>() : nullptr;
            if (candidate && candidate != drag) {
                target = candidate;
                targetSlot = node->GetComponent<::Slot>();
                break;
            }
        }
    }
    // Set before any refusal, so a failed drop still names the slot it was aimed at.
    r.targetSlotId = targetSlot ? targetSlot->id : 0;
    if (!drag || !targetSlot) {
        r.success = false;
        return r;
    }
    // The bag rule is consulted only while the soldier bag is open.
    bool admitted = !team.isSoldierBagView || team.CheckCanPutDraggingIcon(drag, target);
    // On a god grid both the dragged and the resident model must be gods; everywhere else a god is
    // turned away.
    if (IsGodTemplate(team, t))
        admitted = admitted && IsType(target, Type::God) && IsType(drag, Type::God);
    else if (IsType(drag, Type::God))
        admitted = false;
    if (!admitted) {
        r.success = false;
        // A locked slot ends the drop quietly: the start tip is restored and the scripts hear of
        // no failure.
        if (HasStatus(targetSlot, Status::Lock)) {
            RestoreStartTip(team);
            r.silent = true;
        }
        return r;
    }
    if (HasStatus(targetSlot, Status::NoModel)) {
        if (!target) return r;
        // The target takes over the dragged unit, then the two slots swap their status so that the
        // start slot can be filled again.
        target->Switch(drag, false);
        targetSlot->SetStatus(static_cast<std::int32_t>(Status::HasModel));
        if (::Slot* start = StartSlot(team)) start->SetStatus(static_cast<std::int32_t>(Status::NoModel));
        // The second id is 0 because no unit came back in exchange; the exchange below passes the
        // slot the unit came from.
        team.CheckSoldierBuffByHero(targetSlot->id, 0);
        PlaySelectSound(team);
        return r;
    }
    if (HasStatus(targetSlot, Status::HasModel) && target) {
        if (target->CanCompound(*drag)) {
            // A unit put down on its own slot meets its own model here. Without this test it could
            // go on to merge with itself.
            if (drag->slotId == targetSlot->id) {
                RestoreStartTip(team);
                target->Switch(drag, false);
            } else if (drag->modelLv >= team.maxSoldierLevel || team.bSpecialTeamMode) {
                RestoreStartTip(team);
                if (drag->modelLv >= team.maxSoldierLevel)
                    Send("SolderCompoundMaxLevel", target->modelTid, target->modelLv, target->modelType);
            } else {
                Merge(team, *drag, *target, *targetSlot);
            }
        } else {
            if (drag->slotId == FightTeam::kDragSlotId) Send("OnDragIconHeroSoldier", targetSlot->id);
            // Read before Switch, so that it surely names the slot the unit came from.
            const std::int32_t dragSlotId = drag->slotId;
            target->Switch(drag, false);
            team.CheckSoldierBuffByHero(targetSlot->id, dragSlotId);
        }
        return r;
    }
    if (HasStatus(targetSlot, Status::Lock)) {
        RestoreStartTip(team);
        r.silent = true;
    }
    return r;
}

}  // namespace

// Settles the drop while the start node, dragged model and bag index are still set, and tidies up
// afterwards. DragEnd goes out on every release, even when nothing was picked.
void FightTeam::_OnMouseUp() {
    RW_PATCH(FightTeam, _OnMouseUp);
    m_curSlotInScene = nullptr;
    Send("DragEnd");
    if (bAutoCompoundAni) return;
    if (bHitSlot) {
        bMouseDown = false;
        StopBuffParticalTimeout();
        ClearSlotEffects(false, true);
        // Two casts with different jobs: the closest hit decides between slot and area, while the
        // full list lets DropOnSlot look past the dragged unit's own slot.
        const std::optional<engine::RaycastHit> closest = Cast(FastLayerMask::Slot_LayerValue());
        const std::vector<engine::RaycastHit> all = CastAll(FastLayerMask::Slot_LayerValue());
        if (engine::Transform* node = startHitSlot.Get())
            if (engine::Transform* plate = node->Parent())
                if (auto* renderer = plate->GetComponent<engine::MeshRenderer>())
                    SoltSet(kRestLook, renderer);

        engine::Transform* hitNode = closest ? closest->GetTransform() : nullptr;
        ::Slot* s = hitNode ? hitNode->GetComponent<::Slot>() : nullptr;
        const std::string name = hitNode ? hitNode->GetGameObject()->Name() : std::string();
        const bool area =
            name == "Recycle" || name == "Recycle_2" || std::string_view(name).starts_with("Withdraw");
        // A hit on the slot layer that is neither a slot nor an area counts as no
        // hit.
        if (!hitNode || (!s && !area)) {
            // Nothing was hit, so the unit simply goes home. A bag drag sends no
            // DragIconToSceneResult in this case.
            RestoreStartTip(*this);
        } else {
            // An id outside 1 to the template count gives a null template, which DropOnSlot
            // accepts.
            GridTemplate* t = s && s->id >= 1 && static_cast<std::size_t>(s->id) <= slotTemplate.size()
                                  ? slotTemplate[static_cast<std::size_t>(s->id - 1)].get()
                                  : nullptr;
            DropResult r;  // an area reports slot id 0
            if (name == "Recycle") {
                if (!isSoldierBagView) Dismiss(*this);
            } else if (name == "Recycle_2") {
                // Up to and including stage 4 this area takes nothing: the unit returns to its
                // slot and the release closes here. From stage 5 on Withdraw is reached.
                if (curGuan <= 4) {
                    RestoreStartTip(*this);
                    EndDragVisuals(*this);
                    curDragginIconIndex = 0;
                    OnSetSelectSoliderFilterEffect(mSelectSoliderFilterModelTid);
                    return;
                }
                if (!isSoldierBagView) Withdraw(*this);
            } else if (area) {
                // Does nothing while the soldier bag is closed, the opposite of the two recycle
                // areas.
                if (isSoldierBagView)
                    if (SlotModel* m = formation_touch::DragModel(*this))
                        Send(IsType(m, Type::Hero) ? "WithdrawHero" : "WithdrawSoldier", m->slotId,
                             m->modelTid, m->modelLv);
            } else {
                r = DropOnSlot(*this, s, t, all);
            }
            if (curDragginIconIndex > 0) {
                if (SlotModel* m = formation_touch::DragModel(*this)) {
                    // Reported before InitModels empties the model, since the message carries its
                    // id and level.
                    if (!r.silent)
                        Send("DragIconToSceneResult", m->modelTid, m->modelLv, curDragginIconIndex,
                             r.targetSlotId, r.success);
                    // Id 200 is left alone; 201 and above lose their active skill.
                    if (m->modelTid > 200) DelActiveSkill(m->modelTid);
                    m->InitModels(0, 0, false, 0, 0, 0, 0, 0, nullptr, false);
                }
                // A positive index is what marks a bag drag, so it must be 0 before the next press
                // or _OnMouseDown would ignore it.
                curDragginIconIndex = 0;
            }
        }
        // Undoes the plate change of _OnMouseDown. It covers every god slot because the press may
        // have altered any of them; a material list too short for the index leaves the plates
        // alone.
        for (const std::shared_ptr<GridTemplate>& god : slotGodTemplate) {
            engine::Transform* plate = god ? god->slotMesh.Get() : nullptr;
            auto* renderer = plate ? plate->GetComponent<engine::MeshRenderer>() : nullptr;
            if (renderer && kGodPlateAtRest < slotMaterials.size())
                renderer->SetMaterial(slotMaterials[kGodPlateAtRest]);
        }
        SlotTips::Get().HideTopTip();
        EndDragVisuals(*this);
        curDragginIconIndex = 0;
    }
    // Outside the block on purpose of order: it also runs for a release that had picked nothing,
    // and for a pick it follows the drop, so the filter is applied to the new formation.
    OnSetSelectSoliderFilterEffect(mSelectSoliderFilterModelTid);
}
