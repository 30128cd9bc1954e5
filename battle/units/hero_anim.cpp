// A hero's animation on its two back ends (the animator of its model and the instanced avatar of
// its host), the waits for a state to play through, and the hand-over to its state machine.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "battle/units/hero.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/recorded_model.h"
#include "battle/units/units_detail.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"

namespace {

// Animator flag that the run, idle and un-run calls write and IsRun reads back, so it also decides
// what "stop" means in OnSetAnimator.
constexpr const char* kIsRun = "isRun";
constexpr float kCrossFadeRun = 0.1f;
// How long a wait lasts for a state that has no clip.
constexpr float kWaitWithoutClip = 1.0f;

// State values of the unit machines.
using units_detail::kAttack;
using units_detail::kDied;
using units_detail::kIdle;
using units_detail::kTrack;

using RecordedModel::RecordAnimator;

// A key without a value, for events that only name a trigger or a state; flag events pair the name
// with a bool through IsRunKey.
RecordedKey Key(std::string name) {
    return RecordedKey{std::move(name), std::nullopt};
}

RecordedKey IsRunKey(bool value) {
    return RecordedKey{kIsRun, value};
}

// The wait of WaitAniFinish. It holds the hero weakly: a hero taken off its host ends it.
engine::Coroutine WaitForState(std::weak_ptr<FakeBehaviour> self, std::string aniName,
                               std::function<void()> done) {
    // Time spent while the named state is not the current one. It stands still while that state
    // plays, so a slow or long animation is not cut off by the limit.
    float unseen = 0.0f;
    for (;;) {
        // The wait yields before its first look, so a trigger set in the same frame has a chance
        // to take effect. Name and callback are parameters by value because the coroutine outlives
        // its caller's arguments.
        co_await engine::NextFrame();
        // The strong reference lasts for one pass of the loop only: it keeps the hero alive
        // through the callback, yet does not hold it across frames.
        std::shared_ptr<FakeBehaviour> keep = self.lock();
        auto* hero = keep && FakeBehaviour::Alive(keep.get()) ? static_cast<Hero*>(keep.get()) : nullptr;
        // Ending here drops the callback, so a follow-up step does not run on a hero that is gone.
        if (!hero) co_return;
        engine::Animator* animator = hero->Animator();
        float limit = kWaitWithoutClip;
        bool finished = false;
        if (animator) {
            const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
            if (info.IsName(aniName)) {
                // A normalized time of 1 is one full pass of the clip, so a looping state also
                // counts as finished after its first round.
                finished = info.normalizedTime >= 1.0f;
            } else {
                // Frame time is scaled by the animator's speed to match the clip length used as
                // the limit. With a 0.8 s clip at speed 2 and frames of 0.1 s, each frame adds 0.2
                // and the wait gives up on the fourth; at speed 0 nothing is added.
                unseen += hero->DeltaTime() * animator->Speed();
            }
            const auto& controller = animator->Controller();
            if (engine::AnimationClip* clip =
                    controller ? controller->FindClip(engine::Animator::StringToHash(aniName)) : nullptr)
                limit = clip->Length();
        } else {
            unseen += hero->DeltaTime();
        }
        if (!finished && unseen < limit) continue;
        if (!finished)
            engine::Debug::LogWarning("WaitAniFinish: the state " + aniName + " was not reached on " +
                                      hero->Name());
        if (done) done();
        co_return;
    }
}

}  // namespace

// Translates animator trigger names into avatar clips. "stop" picks "run" or "stay" by the
// animator's run flag, so a host without an animator gets "stay"; names not listed here pass
// through unchanged.
void Hero::OnSetAnimator(const std::string& aniName) {
    RW_PATCH(Hero, OnSetAnimator, aniName);
    engine::IAnimationInstancing* avatar = AnAvator();
    if (!avatar || aniName.empty()) return;
    if (aniName == "stop")
        avatar->PlayAnimation(IsRun() ? "run" : "stay");
    else if (aniName == "reset" || aniName == "stay")
        avatar->PlayAnimation("stay");
    else
        avatar->PlayAnimation(aniName);
}

void Hero::PlayAni(const std::string& aniName, std::function<void()> callback, bool isPlayMus) {
    RW_PATCH(Hero, PlayAni, aniName, callback, isPlayMus);
    engine::Animator* animator = Animator();
    // An empty name or "0" means no animation. The animator check comes first, so without an
    // animator the avatar is not driven from here either.
    if (!animator || aniName.empty() || aniName == "0") return;
    animator->SetTrigger(aniName);
    OnSetAnimator(aniName);
    RecordAnimator(animator, RecordedEventKind::AnimatorSetTrigger, {Key(aniName)});
}

void Hero::ResetAllTriggers() {
    RW_PATCH(Hero, ResetAllTriggers);
    engine::Animator* animator = Animator();
    if (!animator) return;
    // The names are gathered first so that no reset takes place while the trigger table is being
    // walked; only triggers that are set are reset and recorded.
    std::vector<std::string> set;
    for (const auto& [name, value] : animator->Triggers())
        if (value) set.push_back(name);
    for (const std::string& name : set) {
        animator->ResetTrigger(name);
        RecordAnimator(animator, RecordedEventKind::AnimatorResetTrigger, {Key(name)});
    }
}

void Hero::SetUnRun() {
    RW_PATCH(Hero, SetUnRun);
    engine::Animator* animator = Animator();
    if (animator) animator->SetBool(kIsRun, false);
    RecordAnimator(animator, RecordedEventKind::AnimatorSetBool, {IsRunKey(false)});
}

void Hero::PlayIdleAnimation() {
    RW_PATCH(Hero, PlayIdleAnimation);
    // The avatar is driven before the animator check, so a host with only an avatar still changes
    // its pose.
    if (engine::IAnimationInstancing* avatar = AnAvator()) avatar->PlayAnimation("stay");
    engine::Animator* animator = Animator();
    if (!animator) return;
    animator->SetBool(kIsRun, false);
    RecordAnimator(animator, RecordedEventKind::AnimatorSetBool, {IsRunKey(false)});
    animator->Play("stay");
    RecordAnimator(animator, RecordedEventKind::AnimatorPlay, {Key("stay")});
}

void Hero::PlayRunAnimation() {
    RW_PATCH(Hero, PlayRunAnimation);
    if (engine::IAnimationInstancing* avatar = AnAvator()) avatar->PlayAnimation("run");
    engine::Animator* animator = Animator();
    if (!animator) return;
    animator->SetBool(kIsRun, true);
    RecordAnimator(animator, RecordedEventKind::AnimatorSetBool, {IsRunKey(true)});
    // Running blends in over 0.1 s where idle and death use Play; the blend time goes into the
    // recorded event as well, so that the event carries the same transition.
    animator->CrossFade("run", kCrossFadeRun);
    RecordAnimator(animator, RecordedEventKind::AnimatorCrossFade, {Key("run"), kCrossFadeRun});
}

void Hero::PlayDiedAnimation() {
    RW_PATCH(Hero, PlayDiedAnimation);
    OnSetAnimator("die");
    engine::Animator* animator = Animator();
    if (!animator) return;
    animator->Play("die");
    RecordAnimator(animator, RecordedEventKind::AnimatorPlay, {Key("die")});
}

void Hero::PlayWinAnimation() {
    RW_PATCH(Hero, PlayWinAnimation);
}

bool Hero::IsRun() {
    RW_PATCH(Hero, IsRun);
    engine::Animator* animator = Animator();
    return animator && animator->GetBool(kIsRun);
}

// Unlike PlayAni this leaves the avatar alone and always starts the wait. Without an animator the
// callback still comes, after about one second of the hero's own time, so logic chained to the
// animation does not hang.
void Hero::SetTrigger(const std::string& aniName, std::function<void()> aniOverCallback) {
    RW_PATCH(Hero, SetTrigger, aniName, aniOverCallback);
    engine::Animator* animator = Animator();
    if (animator) {
        animator->SetTrigger(aniName);
        RecordAnimator(animator, RecordedEventKind::AnimatorSetTrigger, {Key(aniName)});
    } else {
        engine::Debug::LogWarning("SetTrigger " + aniName + " without an animator on " + Name());
    }
    StartCoroutine(WaitAniFinish(aniName, std::move(aniOverCallback)));
}

engine::Coroutine Hero::WaitAniFinish(std::string aniName, std::function<void()> aniOverCallback) {
    // A routine's maker: the scripts patch SetTrigger rather than this.
    return WaitForState(weak_from_this(), std::move(aniName), std::move(aniOverCallback));
}

// --- the hand-over to the state machine

void Hero::Idle() {
    // Without a machine the state value is -1, which passes this kind of check, and ChangeFsmState
    // then does nothing.
    RW_PATCH(Hero, Idle);
    if (FsmStateValue() == kIdle) return;
    if (Hp() > 0.0f) ChangeFsmState(kIdle);
}

void Hero::Run() {
    RW_PATCH(Hero, Run);
    if (FsmStateValue() == kTrack) return;
    // Stricter than Idle: a hero flagged dead does not start tracking even while it still has HP.
    if (Hp() > 0.0f && !BDead()) ChangeFsmState(kTrack);
}

void Hero::RealseSkill() {
    RW_PATCH(Hero, RealseSkill);
    const std::int32_t now = FsmStateValue();
    // An attack in progress is not restarted, and a hero in the died state is not pulled out of it
    // by a late skill request.
    if (now == kAttack || now == kDied) return;
    ChangeFsmState(kAttack);
}
