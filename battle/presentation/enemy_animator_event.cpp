/*
 * Puts two events on the skill clips of an enemy model and routes animation events to member
 * functions by name. Start finds the Enemy on the parent object, takes the clips from the
 * animator's controller and passes each one to AddSkillEvents. When an event fires,
 * ReceiveAnimationEvent looks its function name up in a static table of member pointers. The
 * receivers contain nothing but a patch hook, so they act only when a patch supplies a body.
 */
#include "battle/presentation/enemy_animator_event.h"

#include <string_view>
#include <unordered_map>

#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

constexpr std::string_view kAniatorEvent = "OnSkillAniatorEvent";
constexpr std::string_view kEndEvent = "OnSkillAniEndEvent";

// The match is exact and case-sensitive: "attack2" is accepted, while "attack3" or "Attack" gets
// no events.
bool TakesSkillEvents(std::string_view clip) {
    return clip == "attack" || clip == "attack2" || clip == "skill1" || clip == "skill2" || clip == "die";
}

using Receiver = void (EnemyAnimatorEvent::*)(const engine::AnimationEvent&);
// Built on the first call and shared by all instances. The keys are views of string literals,
// which live as long as the program. A new receiver needs an entry here as well as its declaration
// and definition.
const std::unordered_map<std::string_view, Receiver>& Receivers() {
    static const std::unordered_map<std::string_view, Receiver> table = {
        {"OnSkillAniEndEvent", &EnemyAnimatorEvent::OnSkillAniEndEvent},
        {"OnPikeManReleaseEvent", &EnemyAnimatorEvent::OnPikeManReleaseEvent},
        {"OnZhaoYunReleaseEvent", &EnemyAnimatorEvent::OnZhaoYunReleaseEvent},
        {"OnXiangYuReleaseEvent", &EnemyAnimatorEvent::OnXiangYuReleaseEvent},
        {"OnHuangZhongReleaseEvent", &EnemyAnimatorEvent::OnHuangZhongReleaseEvent},
        {"OnDaQiaoReleaseEvent", &EnemyAnimatorEvent::OnDaQiaoReleaseEvent},
        {"OnDiaoChanReleaseEvent", &EnemyAnimatorEvent::OnDiaoChanReleaseEvent},
        {"OnJingKeReleaseEvent", &EnemyAnimatorEvent::OnJingKeReleaseEvent},
        {"OnZhuGeLiangReleaseEvent", &EnemyAnimatorEvent::OnZhuGeLiangReleaseEvent},
        {"DragonBlueReleaseEvent", &EnemyAnimatorEvent::DragonBlueReleaseEvent},
        {"SpiderReleaseEvent", &EnemyAnimatorEvent::SpiderReleaseEvent},
        {"OrangReleaseEvent", &EnemyAnimatorEvent::OrangReleaseEvent},
        {"ScorpionReleaseEvent", &EnemyAnimatorEvent::ScorpionReleaseEvent},
    };
    return table;
}

}  // namespace

engine::Animator* EnemyAnimatorEvent::Animator() {
    RW_PATCH(EnemyAnimatorEvent, Animator);
    // Only a successful lookup is kept; while no animator is found, each call searches again.
    if (!mAnimator) mAnimator = GetComponent<engine::Animator>();
    return mAnimator.Get();
}

void EnemyAnimatorEvent::Start() {
    RW_PATCH(EnemyAnimatorEvent, Start);
    engine::Transform* parent = GetTransform()->Parent();
    // The Enemy is expected on the direct parent of the model; a model without a parent gets null.
    enemyScript = parent ? FastCasterCacheExtend::FastGetCache<Enemy>(parent->GetGameObject()) : nullptr;
    engine::Animator* anim = Animator();
    if (!anim) return;
    m_runtimeAnimatorController = anim->Controller();
    // Cleared first so that a controller without clips, or no controller at all, leaves an empty
    // list and not an earlier one.
    clips.clear();
    if (m_runtimeAnimatorController) clips = m_runtimeAnimatorController->AnimationClips();
    for (const auto& clip : clips)
        if (clip) AddSkillEvents(*clip);
}

void EnemyAnimatorEvent::AddSkillEvents(engine::AnimationClip& clip) {
    RW_PATCH_STATIC(EnemyAnimatorEvent, AddSkillEvents, clip);
    // Clips are shared assets, so an event added here shows up for every model that uses the clip.
    // Other clips are left untouched.
    if (!TakesSkillEvents(clip.Name())) return;
    const float length = clip.Length();
    // For a clip of 1.5 seconds this is 0.99 seconds.
    const float at = 0.66f * length;
    bool hasEnd = false, hasAniator = false;
    // Both flags are gathered before anything is added, so the event list does not change while it
    // is being walked.
    for (const engine::AnimationEvent& e : clip.Events()) {
        // The end event is matched by name alone, so a clip that already has one at another time
        // keeps it and gets no second.
        if (e.functionName == kEndEvent) hasEnd = true;
        // The exact float comparison works because a later call multiplies the same length by the
        // same factor and gets the identical value. An event of this name at another time does not
        // count, and the one at 0.66 is still added.
        if (e.functionName == kAniatorEvent && e.time == at) hasAniator = true;
    }
    if (!hasEnd) {
        engine::AnimationEvent end;
        end.functionName = std::string(kEndEvent);
        end.stringParameter = clip.Name();
        end.time = length;
        clip.AddEvent(std::move(end));
    }
    if (!hasAniator) {
        engine::AnimationEvent mid;
        mid.functionName = std::string(kAniatorEvent);
        mid.time = at;
        clip.AddEvent(std::move(mid));
    }
}

bool EnemyAnimatorEvent::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
    return Dispatch(*this, Receivers(), event);
}

// Defines a receiver whose whole body is the patch hook. The one Name serves for the function and
// its hook, so the two cannot drift apart.
#define RW_EMPTY_RECEIVER(Name)                                        \
    void EnemyAnimatorEvent::Name(const engine::AnimationEvent& evt) { \
        RW_PATCH(EnemyAnimatorEvent, Name, evt);                       \
    }
RW_EMPTY_RECEIVER(OnSkillAniEndEvent)
RW_EMPTY_RECEIVER(OnPikeManReleaseEvent)
RW_EMPTY_RECEIVER(OnZhaoYunReleaseEvent)
RW_EMPTY_RECEIVER(OnXiangYuReleaseEvent)
RW_EMPTY_RECEIVER(OnHuangZhongReleaseEvent)
RW_EMPTY_RECEIVER(OnDaQiaoReleaseEvent)
RW_EMPTY_RECEIVER(OnDiaoChanReleaseEvent)
RW_EMPTY_RECEIVER(OnJingKeReleaseEvent)
RW_EMPTY_RECEIVER(OnZhuGeLiangReleaseEvent)
RW_EMPTY_RECEIVER(DragonBlueReleaseEvent)
RW_EMPTY_RECEIVER(SpiderReleaseEvent)
RW_EMPTY_RECEIVER(OrangReleaseEvent)
RW_EMPTY_RECEIVER(ScorpionReleaseEvent)
#undef RW_EMPTY_RECEIVER
