#pragma once
// Plays chosen animator states at chosen speeds: one table, state short-name hash to speed,
// shared by every model with the component. Each frame the animator's speed becomes the table's
// speed of its current layer-0 state, or the speed the animator had when the component woke.

#include <string>
#include <unordered_map>

#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

class AnimationSpeedState : public engine::MonoBehaviour {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The speed of the state named animName, for every model (added or replaced).
    void SetSpeed(const std::string& animName, float speed);

    static std::unordered_map<int, float>& dic();

    float lastSpeed = 1.0f;
    engine::Ref<engine::Animator> mAnimator;
};
