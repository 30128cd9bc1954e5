/*
 * Free functions that timed skills call while testing, starting and playing a cast; they keep no
 * state of their own and work on the skill and caster passed in. BeginCast stamps the skill's
 * lastCastTime, and CooledAtAnimatorSpeed, the last test of ChargeCanUse, measures from that
 * stamp. The timeline functions play their entries at once, without looking at any entry's time.
 * Texts that hold numbers go through Whole, which falls back on Number.
 */
#include "battle/skills/timed_skill_support.h"

#include <cmath>
#include <string>

#include "battle/flow/enemy_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_character.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_tower_links.h"
#include "battle/units/unit_messages.h"
#include "config/generated/records/skill.h"
#include "config/records/battle/cell_text.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "util/fast_layer_mask.h"

namespace TimedSkills {

// The turn is about the vertical axis, so the height part carries over unchanged: a forward of (0,
// 0.6, 0.8) gives a right whose height is also 0.6.
engine::Vector3 RightOf(engine::Vector3 forward) {
    return engine::Quaternion::AngleAxis(90.0f, engine::Vector3::Up()) * forward;
}

void BeginCast(Skill& s, ICharacter& caster) {
    RegisterUse(s, caster);
    // Taken even in hang-up mode, where RegisterUse returns early, so the cool-down starts with
    // every cast.
    s.lastCastTime = Skill::time();
    const SkillTypeEnum type = s.GetSkillType();
    if (type == SkillTypeEnum::ActiveSkills || type == SkillTypeEnum::TeamSKill) s.NotifyMoral();
}

bool CooledAtAnimatorSpeed(Skill& s) {
    engine::Animator* a = s.animator();
    const float speed = a ? a->Speed() : 1.0f;
    // A cool-down of 6 at speed 2 needs more than 3 seconds; exactly 3 is not enough. A speed of 0
    // makes a positive cool-down infinite, so the skill stays unavailable while the animator
    // stands still.
    return Skill::time() - s.lastCastTime > s.CoolTime() / speed;
}

bool ChargeCanUse(Skill& s) {
    ICharacter* caster = s.characterScript;
    if (!caster || !s.skillData || s.IsInert()) return false;
    // The qualified name bypasses virtual dispatch. A plain CanUseSkill call would come back here
    // without end from an override that relies on this function.
    if (BattleLinks::Tower().IsTowerHero(*caster)) return s.Skill::CanUseSkill();
    if (caster->Hp() <= 0 || s.isRunning || caster->IsHangUpMode()) return false;
    engine::GameObject* go = caster->GameObject();
    // A caster without a game object counts as the friend side.
    const bool friendSide = !go || go->Layer() != FastLayerMask::Enemy_LayerValue();
    if (FightTeam* team = FightTeam::Instance(); team && team->IsLeftOnlyJinKe(friendSide)) return false;
    IBattleFlowLinks& flow = BattleLinks::Flow();
    const std::int32_t roadblock = flow.GetRoadblockName();
    if ((roadblock != 0 && roadblock != 4) || flow.isHavWall()) return false;
    if (EnemyManager* enemies = EnemyManager::Instance(); enemies && enemies->monsterBoss) return false;
    return CooledAtAnimatorSpeed(s);
}

Aim AimAtCurrentTarget(ICharacter& caster) {
    Aim aim;
    ICharacter* target = caster.CurTargetCharacter();
    // A dead target is treated like none: aim.target stays null, which is how a caller tells the
    // fallback from a real aim.
    if (target && !target->IsNull() && target->Hp() > 0) {
        aim.target = target;
        aim.centre = target->Position();
        aim.forward = (target->Position() - caster.Position()).Normalized();
        aim.right = RightOf(aim.forward);
    } else {
        aim.centre = caster.Position();
        aim.forward = caster.Forward();
        aim.right = caster.Right();
    }
    return aim;
}

void RegisterUse(Skill& s, ICharacter& caster) {
    if (caster.IsHangUpMode()) return;
    const bool playerSide = caster.BHero();
    FightTaskLog::Instance().RegisterUserSkillData(caster.OnDeformersOwenModelId(), s.realSkillId,
                                                   playerSide ? 1 : 2,
                                                   static_cast<std::int32_t>(s.GetSkillType()));
    // skillData is tested only here because the log entry above does not need it.
    if (!caster.BCloned() && !caster.BSummon() && !caster.IsDeformers() && s.skillData)
        UnitMessages::Fire("FightUpdateCallGodEnergyBySkill", playerSide, s.skillData->addFriendGodMorale,
                           s.skillData->addRivalryGodMorale);
}

void PlayTimelineSounds(Skill& s, ICharacter& caster) {
    const auto* sounds = s.musicTime();
    if (!sounds) return;
    for (auto it = sounds->rbegin(); it != sounds->rend(); ++it) {
        if (!*it) continue;
        const std::string& name = (*it)->args;
        if (name.empty()) continue;
        // rfind from position 0 is a prefix test: "voice_a" is skipped for a non-hero, "a_voice"
        // is played.
        if (name.rfind("voice", 0) == 0 && !caster.BHero()) continue;
        BattleLinks::Audio().PlaySound(name, 1.0f);
    }
}

void ShowTimelineEffects(Skill& s, ICharacter& caster) {
    const auto* effects = s.effTime();
    if (!effects) return;
    for (auto it = effects->rbegin(); it != effects->rend(); ++it) {
        if (!*it) continue;
        // Unlike a sound with an empty name, an entry whose text is no number is still passed on,
        // as effect 0.
        BattleLinks::Presentation().ShowEffect(Whole((*it)->args), &caster, caster.CurTargetCharacter());
    }
}

float Number(std::string_view text) {
    return BattleCells::Float(text).value_or(0.0f);
}

std::int32_t Whole(std::string_view text) {
    // The integer reading comes first because a float holds whole numbers exactly only up to
    // 16777216; a longer id would lose its last digits.
    if (auto v = BattleCells::Int32(text)) return *v;
    const float f = Number(text);
    // The cast drops the fraction, so 2.7 becomes 2 and -2.7 becomes -2. Converting a float
    // outside the integer's range is undefined, hence the bound just below 2147483647: 3e9 gives
    // 0.
    return std::isfinite(f) && std::fabs(f) < 2.0e9f ? static_cast<std::int32_t>(f) : 0;
}

}  // namespace TimedSkills
