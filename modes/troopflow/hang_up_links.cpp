// The idle battle's seam lines: the troop-flow seam's hang-up operations and the scene anchors,
// each a call on HangUpManager.instance (nothing, or the neutral answer, without one).
#include "modes/troopflow/hang_up_links.h"

#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/hang_up_manager.h"
#include "modes/troopflow/troopflow_startup.h"
#include "platform/core/transform.h"

// The instance is read anew on each call, here and below, so a manager that has been replaced or
// destroyed is noticed at once.
engine::Transform* HangUpSceneLinks::ManagerNode() const {
    RW_PATCH(HangUpSceneLinks, ManagerNode);
    HangUpManager* mgr = HangUpManager::instance.Get();
    return mgr ? mgr->GetTransform() : nullptr;
}

// Null can mean no manager or a manager whose coinParent is unset; HasHangUpManager tells the two
// apart.
engine::Transform* TroopFlowLinks::coinParent() {
    RW_PATCH(TroopFlowLinks, coinParent);
    HangUpManager* mgr = HangUpManager::instance.Get();
    return mgr ? mgr->coinParent.Get() : nullptr;
}

bool TroopFlowLinks::HasHangUpManager() const {
    RW_PATCH(TroopFlowLinks, HasHangUpManager);
    return HangUpManager::instance.Get() != nullptr;
}

// Without a manager the request is dropped, not kept for later, so the call has to be made again
// once one exists.
void TroopFlowLinks::InitHangUp() {
    RW_PATCH(TroopFlowLinks, InitHangUp);
    if (HangUpManager* mgr = HangUpManager::instance.Get()) mgr->InitHangUp();
}

void TroopFlowLinks::StartHangUp() {
    RW_PATCH(TroopFlowLinks, StartHangUp);
    if (HangUpManager* mgr = HangUpManager::instance.Get()) mgr->StartHangUp();
}

// The time is passed on unchanged and not stored here, so a value given before the manager exists
// is lost.
void TroopFlowLinks::SetHuangUpTime(float time) {
    RW_PATCH(TroopFlowLinks, SetHuangUpTime, time);
    if (HangUpManager* mgr = HangUpManager::instance.Get()) mgr->SetHuangUpTime(time);
}

// Without a manager there is nothing to stop, so the call is harmless at any time.
void TroopFlowLinks::StopHangUp() {
    RW_PATCH(TroopFlowLinks, StopHangUp);
    if (HangUpManager* mgr = HangUpManager::instance.Get()) mgr->StopHangUp();
}
