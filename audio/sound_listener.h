#pragma once
// The scene's ears: an engine AudioListener on a kept object "SoundListener" that ends every
// frame where the transform it follows is (after the late tweens have moved it), and stays where
// it was once that transform is gone. The map camera's rig points it at its camera on start.

#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "util/abs_com_mono.h"

class SoundListener : public AbsComMono {
public:
    static SoundListener* instance() { return s_instance.Get(); }
    // Follows `target` from now on (null: stays where it is), made on first use; null while no
    // player runs.
    static SoundListener* Follow(engine::Transform* target);

    void Awake() override;
    void OnDestroy() override;

    engine::Transform* Target() const { return m_target.Get(); }

private:
    void TakeTargetPose();
    engine::Coroutine FollowEachFrame();

    engine::Ref<engine::Transform> m_target;
    static inline engine::Ref<SoundListener> s_instance;
};
