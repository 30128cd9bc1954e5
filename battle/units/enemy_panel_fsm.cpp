// The enemy's HP panel and state machine as the enemy drives them.

#include <cstdint>
#include <memory>

#include "battle/units/enemy.h"
#include "battle/units/unit_fsm.h"
#include "battle/units/unit_hp_panel.h"
#include "foundation/patch/patch_hook.h"

// --- the HP panel

void Enemy::InitHpPanel(CharacterHpType hpType_) {
    RW_PATCH(Enemy, InitHpPanel, hpType_);
    // mHpPanel is built in the constructor, so these forwards use it without a test. What comes
    // and goes is the hpPanel inside it, and HasHpPanel tells whether that is there.
    mHpPanel->InitHpPanel(hpType_);
}

void Enemy::UpdateHpPanelPos() {
    RW_PATCH(Enemy, UpdateHpPanelPos);
    mHpPanel->UpdateHpPanelPos();
}

bool Enemy::HasHpPanel() {
    RW_PATCH(Enemy, HasHpPanel);
    return static_cast<bool>(mHpPanel->hpPanel);
}

void Enemy::ActivateHpPanel() {
    RW_PATCH(Enemy, ActivateHpPanel);
    mHpPanel->ActivateHpPanel();
}

void Enemy::DestroyHpPanel() {
    RW_PATCH(Enemy, DestroyHpPanel);
    mHpPanel->DestroyHpPanel();
}

void Enemy::ShowHpPanel() {
    RW_PATCH(Enemy, ShowHpPanel);
    mHpPanel->ShowHpPanel();
}

void Enemy::HideHpPanel() {
    RW_PATCH(Enemy, HideHpPanel);
    mHpPanel->HideHpPanel();
}

void Enemy::OnResetHpSlider() {
    RW_PATCH(Enemy, OnResetHpSlider);
    mHpPanel->OnResetHpSlider();
}

void Enemy::OnMoraleChange() {
    RW_PATCH(Enemy, OnMoraleChange);
    mHpPanel->OnMoraleChange();
}

// --- the state machine

void Enemy::CreateFSM() {
    RW_PATCH(Enemy, CreateFSM);
    // A reused enemy may still hold a machine; it is destroyed first, so two never drive the same
    // unit.
    DestroyFSM();
    myFSM = std::make_shared<EnemyFSM>(this);
}

std::int32_t Enemy::FSMStateValue() {
    RW_PATCH(Enemy, FSMStateValue);
    return CurrentStateValue(myFSM.get());
}

void Enemy::FSMChangeState(std::int32_t stateValue) {
    RW_PATCH(Enemy, FSMChangeState, stateValue);
    ChangeToStateValue(myFSM, stateValue);
}

void Enemy::FSMUpdate() {
    RW_PATCH(Enemy, FSMUpdate);
    // The local copy keeps the machine alive for the whole step, even if a state calls DestroyFSM
    // from within it. With no machine nothing happens.
    if (const std::shared_ptr<EnemyFSM> fsm = myFSM) fsm->Update();
}

void Enemy::FSMFixedUpdate() {
    RW_PATCH(Enemy, FSMFixedUpdate);
    if (const std::shared_ptr<EnemyFSM> fsm = myFSM) fsm->FixedUpdate();
}

void Enemy::DestroyFSM() {
    RW_PATCH(Enemy, DestroyFSM);
    // The member is emptied before Destroy runs, so code called from there finds no machine, and a
    // second call does nothing.
    const std::shared_ptr<EnemyFSM> fsm = std::move(myFSM);
    if (fsm) fsm->Destroy();
}
