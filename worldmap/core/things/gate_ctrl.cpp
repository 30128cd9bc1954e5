/*
 * Caches one child animator, then turns the bridge's activity state into a value of that
 * animator's integer, whether the state arrives by event or is read on waking and enabling. The
 * integer is the sole record of where the gate stands, so OnBossState reads it before SetState
 * writes it.
 */
#include "worldmap/core/things/gate_ctrl.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "worldmap/core/things/world_map_bridge.h"

void GateCtrl::Awake() {
    RW_PATCH(GateCtrl, Awake);
    _animator = GetGameObject()->GetComponentInChildren<engine::Animator>();
    WorldMapBridge& bridge = WorldMapBridge::Init();
    m_activityId = bridge.ActivityEvent.AddListener(
        engine::Unowned([self = engine::Ref<GateCtrl>(this)](std::int32_t state) {
            if (GateCtrl* gate = self.Get()) gate->OnBossState(state);
        }));
    OnBossState(bridge.ActivityState);
}

void GateCtrl::OnEnable() {
    RW_PATCH(GateCtrl, OnEnable);
    OnBossState(WorldMapBridge::Init().ActivityState);
}

void GateCtrl::OnDestroy() {
    RW_PATCH(GateCtrl, OnDestroy);
    if (m_activityId != 0) WorldMapBridge::Init().ActivityEvent.RemoveListener(m_activityId);
    m_activityId = 0;
}

void GateCtrl::OnBossState(std::int32_t state) {
    RW_PATCH(GateCtrl, OnBossState, state);
    engine::Animator* animator = _animator.Get();
    if (!animator) return;
    const int a = animator->GetInteger("State");
    // State 1 on a value of 0 writes 1; on 1, 2 or 3 it writes 3.
    if (state == 1)
        SetState(a == 0 ? 1 : 3);
    else if (a == 1)
        SetState(2);
}

void GateCtrl::SetState(std::int32_t state) {
    RW_PATCH(GateCtrl, SetState, state);
    if (engine::Animator* animator = _animator.Get()) animator->SetInteger("State", state);
}
