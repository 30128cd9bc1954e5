// The least of the skill's set-up and target queries that the cast cycle needs: the cast clips of
// the row, the caster's controller, the reach to a target, and a cast-target search that finds
// nothing. The set-up and the target rules replace this file with their full forms.
#include <string>

#include "battle/skills/skill.h"
#include "battle/units/i_character.h"
#include "config/generated/records/skill.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/physics/nav_mesh_agent.h"
#include "platform/physics/primitive_colliders.h"

engine::Animator* Skill::animator() {
    RW_PATCH(Skill, animator);
    return characterScript ? characterScript->Animator() : nullptr;
}

std::string Skill::LastAnimation() const {
    return skillData ? skillData->LastAnimation : std::string();
}

std::string Skill::CritAnimation() const {
    return skillData ? skillData->CritAnim : std::string();
}

ICharacter* Skill::FindNewSkillCastTarget(bool isHangUp, float height) {
    RW_PATCH(Skill, FindNewSkillCastTarget, isHangUp, height);
    return nullptr;
}

float Skill::GetSkillRange(ICharacter* target) {
    RW_PATCH(Skill, GetSkillRange, target);
    if (!characterScript || !target) return Range;
    float targetRadius = 0.0f;
    float part = Range;
    if (engine::NavMeshAgent* agent = target->Agent()) {
        targetRadius = agent->Radius();
        if (Range > 1 && targetRadius > 2 && characterScript->BWuJiang()) part = Range - 2;
    } else {
        // The box of the target itself (not of whatever the caster targets now).
        engine::GameObject* go = target->GameObject();
        engine::BoxCollider* box = go ? go->GetComponent<engine::BoxCollider>() : nullptr;
        targetRadius = (box ? box->Size().z * 0.5f : 0.0f) + 1.7f;
    }
    engine::NavMeshAgent* own = characterScript->Agent();
    return targetRadius + part + (own ? own->Radius() : 0.0f);
}
