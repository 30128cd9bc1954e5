#pragma once
// The pooled explosion "TroopBoom" a machine-bow bolt leaves where it lands: it plays the clip of
// the bolt's type (animator trigger "bullet1" or "bullet2", at speed 2) and removes its object when
// the clip's end event arrives, lowering the manager's explosion count. Main thread only.

#include <array>
#include <cstdint>

#include "platform/anim/animator.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace engine {
class SpriteRenderer;
}

class TroopBoomAnimation : public engine::MonoBehaviour, public engine::AnimationEventReceiver {
public:
    void Awake() override;
    void Start() override;
    bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;

    void PlayBulletAnim(engine::Vector3 boomPos, std::int32_t animIdx);
    // The end event of an explosion clip.
    void OnAnimComplete();
    void DestorySelf();

    engine::Ref<engine::SpriteRenderer> spriteR;
    std::int32_t curFrame = 0;
    std::array<std::int32_t, 9> maxFrames{7, 8, 9, 8, 14, 6, 4, 14, 8};
    engine::Ref<engine::Animator> animator;
    std::int32_t tmp = 0;
    std::int32_t animSpeed = 2;
    bool inited = false;
    std::int32_t animIdx = 0;
    engine::Vector3 boomPos{};

    static constexpr float kBoomSpeed = 2.0f;

private:
    bool m_destroyed = false;
};
