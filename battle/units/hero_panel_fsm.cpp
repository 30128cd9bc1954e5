// The hero's HP panel and state machine as the hero drives them.

#include <cstdint>
#include <memory>

#include "battle/units/hero.h"
#include "battle/units/unit_fsm.h"
#include "battle/units/unit_hp_panel.h"
#include "foundation/patch/patch_hook.h"

// --- the HP panel

void Hero::InitHpPanel(CharacterHpType hpType_) {
    RW_PATCH(Hero, InitHpPanel, hpType_);
    mHpPanel->InitHpPanel(hpType_);
}

void Hero::UpdateHpPanelPos() {
    RW_PATCH(Hero, UpdateHpPanelPos);
    mHpPanel->UpdateHpPanelPos();
}

void Hero::DestroyHpPanel() {
    RW_PATCH(Hero, DestroyHpPanel);
    mHpPanel->DestroyHpPanel();
}

void Hero::ShowHpPanel() {
    RW_PATCH(Hero, ShowHpPanel);
    mHpPanel->ShowHpPanel();
}

void Hero::HideHpPanel() {
    RW_PATCH(Hero, HideHpPanel);
    mHpPanel->HideHpPanel();
}

void Hero::OnResetHpSlider() {
    RW_PATCH(Hero, OnResetHpSlider);
    mHpPanel->OnResetHpSlider();
}

void Hero::OnMoraleChange() {
    RW_PATCH(Hero, OnMoraleChange);
    mHpPanel->OnMoraleChange();
}

// --- the state machine

void Hero::CreateFSM() {
    RW_PATCH(Hero, CreateFSM);
    // The old machine gets its Destroy call before the new one takes the pointer. A plain
    // assignment would only drop the reference, and InitData comes here again for a re-used unit.
    DestroyFSM();
    myFSM = std::make_shared<PlayerFSM>(this);
}

std::int32_t Hero::FsmStateValue() {
    RW_PATCH(Hero, FsmStateValue);
    return CurrentStateValue(myFSM.get());
}

void Hero::ChangeFsmState(std::int32_t stateValue) {
    RW_PATCH(Hero, ChangeFsmState, stateValue);
    ChangeToStateValue(myFSM, stateValue);
}

void Hero::UpdateFSM() {
    RW_PATCH(Hero, UpdateFSM);
    // The local copy holds the machine alive for the whole call, even if a state clears or
    // replaces myFSM while it updates. Without a machine the tick does nothing.
    if (const std::shared_ptr<PlayerFSM> fsm = myFSM) fsm->Update();
}

void Hero::FixedUpdateFSM() {
    RW_PATCH(Hero, FixedUpdateFSM);
    if (const std::shared_ptr<PlayerFSM> fsm = myFSM) fsm->FixedUpdate();
}

void Hero::DestroyFSM() {
    RW_PATCH(Hero, DestroyFSM);
    // Moving the pointer out empties myFSM before Destroy runs, so code reached from Destroy
    // already finds no machine, and a second DestroyFSM call does nothing.
    const std::shared_ptr<PlayerFSM> fsm = std::move(myFSM);
    if (fsm) fsm->Destroy();
}
