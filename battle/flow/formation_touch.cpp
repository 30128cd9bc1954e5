// FightTeam: the formation's press and drag frame, drags from the hero and
// soldier bags, the admission rule of bag drops and the special team mode. The
// release is in formation_touch_release.cpp.
#include "battle/flow/formation_touch.h"

#include <cstdint>

#include "battle/flow/fight_team.h"
#include "battle/flow/flow_shared_detail.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot.h"
#include "battle/flow/slot_model.h"
#include "battle/flow/slot_tips.h"
#include "battle/units/i_audio_links.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/event_system.h"
#include "util/fast_layer_mask.h"

namespace formation_touch {

// Layer 5 gives 32. Layers 0 to 30 are accepted, so the shifted bit stays within a positive int.
int MaskOf(int layer) {
    return layer >= 0 && layer < 31 ? 1 << layer : 0;
}

std::optional<engine::Ray> PointerRay() {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    return camera->ScreenPointToRay(engine::Input::MousePosition());
}

// A missing camera, an unnamed layer and a plain miss all come back as nullopt; callers cannot
// tell them apart.
std::optional<engine::RaycastHit> Cast(int layer) {
    const std::optional<engine::Ray> ray = PointerRay();
    const int mask = MaskOf(layer);
    engine::RaycastHit hit;
    if (!ray || mask == 0 || !engine::Physics::Raycast(*ray, hit, kRayLength, mask)) return std::nullopt;
    return hit;
}

std::vector<engine::RaycastHit> CastAll(int layer) {
    const std::optional<engine::Ray> ray = PointerRay();
    const int mask = MaskOf(layer);
    if (!ray || mask == 0) return {};
    return engine::Physics::RaycastAll(*ray, kRayLength, mask);
}

::Slot* StartSlot(FightTeam& team) {
    engine::Transform* node = team.startHitSlot.Get();
    return node ? node->GetComponent<::Slot>() : nullptr;
}

// Reads the root that _OnMouseDown or StartBagDrag stored, so it is null once PutDragModelInBag
// has let go of it.
SlotModel* DragModel(FightTeam& team) {
    engine::Transform* root = team.dragModel.Get();
    return root ? root->GetComponent<SlotModel>() : nullptr;
}

}  // namespace formation_touch

namespace {

using namespace formation_touch;
using Status = GlobalData::SlotStaus;

// Handed to SoltSet for the plate under a picked unit; the release sets the same plate back with
// kRestLook.
constexpr std::int32_t kPickedLook = 3;
constexpr std::int32_t kOwnSlotTip = 3;
constexpr std::int32_t kGodSlotType = 2;
using flow_detail::kSelectSoundReset;

bool Is(const ::Slot& s, Status status) {
    return s.status == static_cast<std::int32_t>(status);
}

// Does nothing for a null object, an index past the list or an object without a MeshRenderer, so
// callers need not check the size of slotMaterials.
void SetMaterial(engine::GameObject* go, const std::vector<std::shared_ptr<engine::Material>>& materials,
                 std::size_t index) {
    if (!go || index >= materials.size()) return;
    if (auto* renderer = go->GetComponent<engine::MeshRenderer>()) renderer->SetMaterial(materials[index]);
}

}  // namespace

// Called by the timer that is started along with the select sound; until then further picks and
// drops stay silent.
void FightTeam::ResetSelectSFX() {
    RW_PATCH(FightTeam, ResetSelectSFX);
    m_isPlayingSelectSFX = false;
}

bool FightTeam::CheckGuiRaycastObjects() {
    RW_PATCH(FightTeam, CheckGuiRaycastObjects);
    const engine::Vector3 pointer = engine::Input::MousePosition();
    // A single hit does not count as being over the interface; only two or more do.
    return engine::EventSystem::RaycastAll({pointer.x, pointer.y}).size() > 1;
}

// Turns a press into a pick. Every early return comes before bHitSlot is set, so _OnMouseDrag and
// the drop part of _OnMouseUp ignore a press that picked nothing up.
void FightTeam::_OnMouseDown() {
    RW_PATCH(FightTeam, _OnMouseDown);
    // A running automatic merge or a drag from the bag already owns the models, so a new press
    // must not replace dragModel and startHitSlot.
    if (bAutoCompoundAni || curDragginIconIndex > 0) return;
    m_curSlotInScene = nullptr;
    bHitSlot = false;
    // Sent before the interface check, so a box under an interface element still reports the
    // click.
    if (Cast(FastLayerMask::Box_LayerValue())) Send("SendHeroBoxClick");
    if (CheckGuiRaycastObjects()) return;
    const std::optional<engine::RaycastHit> hit = Cast(FastLayerMask::Slot_LayerValue());
    if (!hit) {
        const GameCtrl* ctrl = GameCtrl::Instance();
        // A press on empty ground is reported except during the Fighting state; without a GameCtrl
        // it is reported too.
        if (!ctrl || ctrl->curGameStatus != GameCtrl::GameStatus::Fighting) Send("CLick_NOthing");
        return;
    }
    engine::Transform* node = hit->GetTransform();
    ::Slot* s = node->GetComponent<::Slot>();
    // An empty god slot opens the list, and the next check then ends the press because there is
    // nothing to drag.
    if (s && Is(*s, Status::NoModel) && s->slotType == kGodSlotType) Send("OpenGodHeroListWindow", s->id);
    if (!s || !Is(*s, Status::HasModel)) return;
    // A slot id outside the templates has no model to pick up.
    if (s->id < 1 || static_cast<std::size_t>(s->id) > slotTemplate.size() || !slotTemplate[s->id - 1])
        return;
    // Slot ids count from 1 and templates from 0, so slot 3 uses slotTemplate[2]. The tips and
    // teamData below use the same shift.
    GridTemplate& t = *slotTemplate[static_cast<std::size_t>(s->id - 1)];
    SlotModel* picked = t.slotModel.Get();
    if (!picked) return;

    bHitSlot = true;
    bMouseDown = true;
    // These two nodes are all that DragModel and StartSlot have to go on for the rest of the drag.
    dragModel = t.modelTran;
    startHitSlot = node;
    if (engine::Transform* plate = node->Parent())
        if (auto* renderer = plate->GetComponent<engine::MeshRenderer>()) SoltSet(kPickedLook, renderer);
    const bool partner = CheckCanChange(picked);
    // A unit picked from a god slot lights up every god slot; for any other unit the god slots
    // without a model get a different plate material. The release puts the resting material back
    // on all of them.
    for (const std::shared_ptr<GridTemplate>& god : slotGodTemplate) {
        ::Slot* godSlot = god ? god->slot.Get() : nullptr;
        if (!godSlot) continue;
        if (s->slotType == kGodSlotType) {
            godSlot->showSlotSelectEff(true);
        } else if (!Is(*godSlot, Status::HasModel)) {
            engine::Transform* plate = god->slotMesh.Get();
            SetMaterial(plate ? plate->GetGameObject() : nullptr, slotMaterials, 6);
        }
    }
    const std::size_t entry = static_cast<std::size_t>(s->id - 1);
    // teamData has a length of its own, hence the separate bound. Ids 201 and 299 are both
    // included, 200 and 300 are not. Old slot effects are cleared before the new hints are
    // requested.
    if (entry < teamData.size() && teamData[entry]._soldierId >= 201 && teamData[entry]._soldierId <= 299) {
        ClearSlotEffects(false, false);
        CheckSoldierBuffByHeroUp(s->id, 0);
    }
    // The flag stays set for kSelectSoundReset, so quick repeated presses play the sound once.
    if (!m_isPlayingSelectSFX) {
        m_isPlayingSelectSFX = true;
        BattleLinks::Audio().Play(1104, 0.65f, nullptr);
        Invoke("ResetSelectSFX", kSelectSoundReset, [this] { ResetSelectSFX(); });
    }
    SlotTips::Get().showTopTip(s->id - 1, kOwnSlotTip, picked->modelTid, picked->modelLv);
    SlotTips::Get().ShowModelLv(s->id - 1, false);
    // Passes -1 in place of the chosen filter; _OnMouseUp applies mSelectSoliderFilterModelTid
    // again.
    if (partner) OnSetSelectSoliderFilterEffect(-1);
    // With the soldier bag open only the withdraw area is offered, so the recycle areas below are
    // skipped.
    if (isSoldierBagView) {
        Send("DragModel", picked->modelTid, picked->modelLv, s->id);
        if (engine::GameObject* area = withdrawArea.Get()) area->SetActive(true);
        return;
    }
    if (bShowRecycle)
        if (engine::GameObject* area = recycle.Get()) {
            area->SetActive(true);
            SetMaterial(area, slotMaterials, picked->modelType == 1 ? 5 : 4);
        }
    if (bShowRecycle_2)
        if (engine::GameObject* area = recycle_2.Get()) {
            area->SetActive(true);
            SetMaterial(area, slotMaterials, 5);
        }
    // Sent whatever the two flags say; EndDragVisuals sends the matching false.
    Send("ShowRecycle", true);
}

void FightTeam::_OnMouseDrag() {
    RW_PATCH(FightTeam, _OnMouseDrag);
    if (bAutoCompoundAni || !bHitSlot) return;
    engine::Transform* dragged = dragModel.Get();
    // Only x and z follow the pointer. The model keeps its own height, so it glides over the
    // ground instead of sinking to the hit point.
    if (const std::optional<engine::RaycastHit> ground = Cast(FastLayerMask::WorldObj_LayerValue());
        ground && dragged)
        dragged->SetPosition({ground->point.x, dragged->Position().y, ground->point.z});
    // Off the slots m_curSlotInScene keeps the last slot passed over, until the next press or
    // release clears it.
    if (const std::optional<engine::RaycastHit> over = Cast(FastLayerMask::Slot_LayerValue())) {
        m_curSlotInScene = over->GetTransform()->GetComponent<::Slot>();
        const GameCtrl* ctrl = GameCtrl::Instance();
        // In Babel the slot hit overrides the ground position set just above, so this cast has to
        // come second.
        if (dragged && ctrl && ctrl->gameType() == GameCtrl::GameType::Babel)
            dragged->SetPosition({over->point.x, dragged->Position().y, over->point.z});
    }
}

// Limits apply to bag drags alone: a unit already on the field may go anywhere as far as this
// check is concerned. Soldiers from the bag always pass; heroes depend on what they land on.
bool FightTeam::CheckCanPutDraggingIcon(SlotModel* drag, SlotModel* hit) {
    RW_PATCH(FightTeam, CheckCanPutDraggingIcon, drag, hit);
    if (curDragginIconIndex <= 0) return true;
    if (!drag) return false;
    if (drag->modelType == static_cast<std::int32_t>(GlobalData::SoldierType::Soldier)) return true;
    if (drag->modelType != static_cast<std::int32_t>(GlobalData::SoldierType::Hero)) return false;
    // A model with id 0 is an empty place. Filling it adds a hero, so there must be room for one
    // more.
    if (!hit || hit->modelTid == 0) return !FightHeroIsFull();
    // Hero onto hero passes even with a full team, since an exchange leaves the number of heroes
    // unchanged.
    if (hit->modelType == static_cast<std::int32_t>(GlobalData::SoldierType::Hero)) return true;
    if (hit->modelType == static_cast<std::int32_t>(GlobalData::SoldierType::Soldier))
        return bSpecialTeamMode ? !FightHeroIsFull() : !FightHeroIsFull() && !isSoldierBagFull;
    return false;
}

namespace {

// Makes an icon from the bag look like a unit picked from a slot: the child "model" serves as the
// dragged root and the child named after kDragSlotId as its start slot. _OnMouseDrag and
// _OnMouseUp then need no separate path, and a positive curDragginIconIndex marks the difference.
void StartBagDrag(FightTeam& team, std::int32_t id, std::int32_t level, std::int32_t iconIndex,
                  std::int32_t degree, std::int32_t quality, std::int32_t starLv, std::int32_t breachLv,
                  bool soldier) {
    team.curDragginIconIndex = iconIndex;
    team.bHitSlot = true;
    team.bMouseDown = true;
    engine::GameObject* bag = team.dragIconPos.Get();
    engine::Transform* root = bag ? bag->GetTransform()->Find("model") : nullptr;
    engine::Transform* pseudo =
        bag ? bag->GetTransform()->Find(std::to_string(FightTeam::kDragSlotId)) : nullptr;
    team.dragModel = root;
    team.startHitSlot = pseudo;
    if (SlotModel* model = root ? root->GetComponent<SlotModel>() : nullptr) {
        model->Init(id, 0, false, level, degree, quality, starLv, FightTeam::kDragSlotId, breachLv, false,
                    nullptr, nullptr, nullptr, 1.0f);
        if (::Slot* slot = pseudo ? pseudo->GetComponent<::Slot>() : nullptr)
            slot->Init(static_cast<std::int32_t>(Status::HasModel), FightTeam::kDragSlotId, 1);
        // Run for its effect only; the answer is not used here. Heroes skip it.
        if (soldier) team.CheckCanChange(model);
    }
    // Starts hidden; scripts show the model through SetDragModelVisible.
    if (root) root->GetGameObject()->SetActive(false);
    if (!team.allowClick) team.curDragginIconIndex = 0;
}

}  // namespace

void FightTeam::StartDragSoldierBagIcon(std::int32_t id, std::int32_t level, std::int32_t iconIndex,
                                        std::int32_t degree, std::int32_t quality, std::int32_t starLv,
                                        std::int32_t breachLv) {
    RW_PATCH(FightTeam, StartDragSoldierBagIcon, id, level, iconIndex, degree, quality, starLv, breachLv);
    StartBagDrag(*this, id, level, iconIndex, degree, quality, starLv, breachLv, true);
}

void FightTeam::StartDragHeroBagIcon(std::int32_t id, std::int32_t level, std::int32_t iconIndex,
                                     std::int32_t degree, std::int32_t quality, std::int32_t starLv,
                                     std::int32_t breachLv) {
    RW_PATCH(FightTeam, StartDragHeroBagIcon, id, level, iconIndex, degree, quality, starLv, breachLv);
    StartBagDrag(*this, id, level, iconIndex, degree, quality, starLv, breachLv, false);
}

void FightTeam::SetDragModelVisible(bool isVisible) {
    RW_PATCH(FightTeam, SetDragModelVisible, isVisible);
    if (!isSoldierBagView) return;
    if (engine::Transform* root = dragModel.Get()) root->GetGameObject()->SetActive(isVisible);
}

// Ends a drag without a drop. With bHitSlot cleared, a later _OnMouseUp skips its whole drop part
// and cannot place the unit a second time.
void FightTeam::PutDragModelInBag() {
    RW_PATCH(FightTeam, PutDragModelInBag);
    StopBuffParticalTimeout();
    ClearSlotEffects(true, true);
    bMouseDown = false;
    if (engine::Transform* root = dragModel.Get()) {
        root->SetLocalPosition(engine::Vector3::Zero());
        if (SlotModel* model = root->GetComponent<SlotModel>())
            model->InitModels(0, 0, false, 0, 0, 0, 0, 0, nullptr, false);
    }
    if (::Slot* start = StartSlot(*this)) start->SetStatus(static_cast<std::int32_t>(Status::NoModel));
    bHitSlot = false;
    // Last, because the steps above still reach the model through this reference.
    dragModel = nullptr;
}

// While the flag is set, automatic merging stops after its current round, equal units no longer
// merge on a drop, and CheckCanPutDraggingIcon ignores a full soldier bag.
void FightTeam::EnterSpecialTeamMode() {
    RW_PATCH(FightTeam, EnterSpecialTeamMode);
    bSpecialTeamMode = true;
    RemoveAllGeneralSlot();
    ChangeToSoldierBagView(1, true, false);
}

void FightTeam::ExitSpecialTeamMode() {
    RW_PATCH(FightTeam, ExitSpecialTeamMode);
    ChangeToSoldierBagView(2, true, false);
    RevertToSavedTeamData();
    InitTeamData();
    // Cleared only after the saved team is restored and set up again, so all three steps before it
    // still run in special team mode.
    bSpecialTeamMode = false;
}
