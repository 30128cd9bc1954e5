#pragma once
// The animation event receivers of hero models: the function names the hero clips call. Each has
// no body here (script patches may give it one); the skill work behind the events is done by the
// skills' own animation-event receiver.

#include <memory>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/core/ref.h"
#include "util/abs_com_mono.h"

class Hero;

class PlayerAnimatorEvent : public AbsComMono, public engine::AnimationEventReceiver {
public:
    void Start() override;
    // Runs the receiver the event names; false for a name it has none of.
    bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;

    void OnPikeManReleaseEvent(const engine::AnimationEvent& evt);
    void OnZhaoYunReleaseEvent(const engine::AnimationEvent& evt);
    void OnXiangYuReleaseEvent(const engine::AnimationEvent& evt);
    void OnHuangZhongReleaseEvent(const engine::AnimationEvent& evt);
    void OnDaQiaoReleaseEvent(const engine::AnimationEvent& evt);
    void OnDiaoChanReleaseEvent(const engine::AnimationEvent& evt);
    void OnJingKeReleaseEvent(const engine::AnimationEvent& evt);
    void OnZhuGeLiangReleaseEvent(const engine::AnimationEvent& evt);
    void OnSkillAniEndEvent(const engine::AnimationEvent& evt);
    void OnSkillAniBuffEvent(const engine::AnimationEvent& evt);
    void OnSkillAniDamageEvent(const engine::AnimationEvent& evt);
    void OnSkillAniProjectileEvent(const engine::AnimationEvent& evt);
    void OnSkillAniMusicEvent(const engine::AnimationEvent& evt);
    void OnSkillAniEffectEvent(const engine::AnimationEvent& evt);
    void OnSkillShakeEvent(const engine::AnimationEvent& evt);
    void OnSkillBlendFunEvent(const engine::AnimationEvent& evt);

    engine::Ref<engine::Animator> mAnimator;
    Hero* heroScript = nullptr;
    std::shared_ptr<engine::RuntimeAnimatorController> m_runtimeAnimatorController;
    std::vector<std::shared_ptr<engine::AnimationClip>> clips;
};
