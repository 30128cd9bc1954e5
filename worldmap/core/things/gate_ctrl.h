#pragma once
// GateCtrl: the gate of a map model follows the activity state of the world-map bridge through the
// integer "State" of its first child animator: the activity starting opens a closed gate (1) or
// replays an open one (3), its end closes an open gate (2). A gate without an animator does
// nothing; a destroyed gate leaves the bridge's event either way. Main thread.

#include <cstdint>

#include "platform/anim/animator.h"
#include "platform/base/event.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

class GateCtrl : public engine::MonoBehaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnBossState(std::int32_t state);
    void SetState(std::int32_t state);

    engine::Ref<engine::Animator> _animator;

private:
    engine::ListenerId m_activityId = 0;
};
