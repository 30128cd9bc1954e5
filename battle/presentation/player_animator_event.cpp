/*
 * Routes animation events to hero receivers by function name. ReceiveAnimationEvent hands the
 * event and a fixed name table to Dispatch, which picks the member function to run. The receivers
 * are stamped out by a macro and hold only a patch hook, so an event has no effect here unless a
 * patch supplies one.
 */
#include "battle/presentation/player_animator_event.h"

#include <string_view>
#include <unordered_map>

namespace {
using PlayerReceiver = void (PlayerAnimatorEvent::*)(const engine::AnimationEvent&);
// Built on the first call and shared by all instances afterwards. The keys are views of string
// literals, which live as long as the program; a key made from a temporary string would dangle.
const std::unordered_map<std::string_view, PlayerReceiver>& PlayerReceivers() {
    static const std::unordered_map<std::string_view, PlayerReceiver> table = {
        {"OnPikeManReleaseEvent", &PlayerAnimatorEvent::OnPikeManReleaseEvent},
        {"OnZhaoYunReleaseEvent", &PlayerAnimatorEvent::OnZhaoYunReleaseEvent},
        {"OnXiangYuReleaseEvent", &PlayerAnimatorEvent::OnXiangYuReleaseEvent},
        {"OnHuangZhongReleaseEvent", &PlayerAnimatorEvent::OnHuangZhongReleaseEvent},
        {"OnDaQiaoReleaseEvent", &PlayerAnimatorEvent::OnDaQiaoReleaseEvent},
        {"OnDiaoChanReleaseEvent", &PlayerAnimatorEvent::OnDiaoChanReleaseEvent},
        {"OnJingKeReleaseEvent", &PlayerAnimatorEvent::OnJingKeReleaseEvent},
        {"OnZhuGeLiangReleaseEvent", &PlayerAnimatorEvent::OnZhuGeLiangReleaseEvent},
        {"OnSkillAniEndEvent", &PlayerAnimatorEvent::OnSkillAniEndEvent},
        {"OnSkillAniBuffEvent", &PlayerAnimatorEvent::OnSkillAniBuffEvent},
        {"OnSkillAniDamageEvent", &PlayerAnimatorEvent::OnSkillAniDamageEvent},
        {"OnSkillAniProjectileEvent", &PlayerAnimatorEvent::OnSkillAniProjectileEvent},
        {"OnSkillAniMusicEvent", &PlayerAnimatorEvent::OnSkillAniMusicEvent},
        {"OnSkillAniEffectEvent", &PlayerAnimatorEvent::OnSkillAniEffectEvent},
        {"OnSkillShakeEvent", &PlayerAnimatorEvent::OnSkillShakeEvent},
        {"OnSkillBlendFunEvent", &PlayerAnimatorEvent::OnSkillBlendFunEvent},
    };
    return table;
}
}  // namespace

void PlayerAnimatorEvent::Start() {
    RW_PATCH(PlayerAnimatorEvent, Start);
}

// The table holds member pointers without an object, so this instance is passed along for the
// receiver to run on.
bool PlayerAnimatorEvent::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
    return Dispatch(*this, PlayerReceivers(), event);
}

// The hook needs the literal method name, which is why a macro and not a shared helper writes
// these bodies.
#define RW_EMPTY_RECEIVER(Name)                                         \
    void PlayerAnimatorEvent::Name(const engine::AnimationEvent& evt) { \
        RW_PATCH(PlayerAnimatorEvent, Name, evt);                       \
    }
// A new event needs a declaration in the class, a line here and a row in PlayerReceivers. Without
// the row the method exists but its name is not found; with the row but no body here the program
// does not link.
RW_EMPTY_RECEIVER(OnPikeManReleaseEvent)
RW_EMPTY_RECEIVER(OnZhaoYunReleaseEvent)
RW_EMPTY_RECEIVER(OnXiangYuReleaseEvent)
RW_EMPTY_RECEIVER(OnHuangZhongReleaseEvent)
RW_EMPTY_RECEIVER(OnDaQiaoReleaseEvent)
RW_EMPTY_RECEIVER(OnDiaoChanReleaseEvent)
RW_EMPTY_RECEIVER(OnJingKeReleaseEvent)
RW_EMPTY_RECEIVER(OnZhuGeLiangReleaseEvent)
RW_EMPTY_RECEIVER(OnSkillAniEndEvent)
RW_EMPTY_RECEIVER(OnSkillAniBuffEvent)
RW_EMPTY_RECEIVER(OnSkillAniDamageEvent)
RW_EMPTY_RECEIVER(OnSkillAniProjectileEvent)
RW_EMPTY_RECEIVER(OnSkillAniMusicEvent)
RW_EMPTY_RECEIVER(OnSkillAniEffectEvent)
RW_EMPTY_RECEIVER(OnSkillShakeEvent)
RW_EMPTY_RECEIVER(OnSkillBlendFunEvent)
#undef RW_EMPTY_RECEIVER
