#pragma once
// The animation event receivers of enemy models (no bodies here; script patches may give them
// one), and the two events every enemy model's attack, skill and death clips need: at start the
// component gives each of those clips "OnSkillAniatorEvent" at 0.66 of its length and
// "OnSkillAniEndEvent" (with the clip's name) at its end. The clips are shared by every model of
// the controller, so each event is added once per clip, however many enemies start.

#include <memory>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/core/ref.h"
#include "util/abs_com_mono.h"

class Enemy;

class EnemyAnimatorEvent : public AbsComMono, public engine::AnimationEventReceiver {
public:
    void Start() override;
    // The animator on this object, found on first use.
    engine::Animator* Animator() override;
    bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;
    // Adds what the clip misses of the two events (only to the attack, skill and death clips).
    static void AddSkillEvents(engine::AnimationClip& clip);

    void OnSkillAniEndEvent(const engine::AnimationEvent& evt);
    void OnPikeManReleaseEvent(const engine::AnimationEvent& evt);
    void OnZhaoYunReleaseEvent(const engine::AnimationEvent& evt);
    void OnXiangYuReleaseEvent(const engine::AnimationEvent& evt);
    void OnHuangZhongReleaseEvent(const engine::AnimationEvent& evt);
    void OnDaQiaoReleaseEvent(const engine::AnimationEvent& evt);
    void OnDiaoChanReleaseEvent(const engine::AnimationEvent& evt);
    void OnJingKeReleaseEvent(const engine::AnimationEvent& evt);
    void OnZhuGeLiangReleaseEvent(const engine::AnimationEvent& evt);
    void DragonBlueReleaseEvent(const engine::AnimationEvent& evt);
    void SpiderReleaseEvent(const engine::AnimationEvent& evt);
    void OrangReleaseEvent(const engine::AnimationEvent& evt);
    void ScorpionReleaseEvent(const engine::AnimationEvent& evt);

    Enemy* enemyScript = nullptr;
    std::shared_ptr<engine::RuntimeAnimatorController> m_runtimeAnimatorController;
    std::vector<std::shared_ptr<engine::AnimationClip>> clips;
    engine::Ref<engine::Animator> mAnimator;
};
