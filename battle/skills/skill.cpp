#include "battle/skills/skill.h"

#include <map>
#include <set>
#include <string>
#include <utility>

#include "battle/skills/trigger_skill_notify_manager.h"
#include "battle/units/i_character.h"
#include "config/data_manager.h"
#include "config/generated/records/skill.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"
#include "util/p.h"

float Skill::time() {
    return engine::Time::GetTime();
}

void Skill::Init(ICharacter* skillCaster, std::int32_t mSkillId, std::int32_t mLevel,
                 FinishedCallback finished) {
    RW_PATCH(Skill, Init, skillCaster, mSkillId, mLevel, finished);
    characterScript = skillCaster;
    skillId = mSkillId;
    OnSkillFinished = std::move(finished);
    ReSetSkillLv(mLevel);
}

void Skill::ReSetSkillLv(std::int32_t lv) {
    RW_PATCH(Skill, ReSetSkillLv, lv);
    level = lv;
    realSkillId = skillId + lv - 1;
    skillData = DataManager::Instance().GetSkillById(realSkillId);
    isChanting = skillData ? skillData->IsChanting : 0;
    BindSkillCastAnimatorEvent();
}

void Skill::ResetCastCD() {
    RW_PATCH(Skill, ResetCastCD);
    lastCastTime = 0;
}

void Skill::FindNewActionTargets() {
    RW_PATCH(Skill, FindNewActionTargets);
}

void Skill::BindSkillCastAnimatorEvent() {
    RW_PATCH(Skill, BindSkillCastAnimatorEvent);
}

void Skill::Destroy() {
    RW_PATCH(Skill, Destroy);
}

void Skill::ToggleIgnoreTimeScale(bool isIgnoreTimeScale) {
    RW_PATCH(Skill, ToggleIgnoreTimeScale, isIgnoreTimeScale);
}

void Skill::UpdateCoolTimeAfterAnimatorEnd(const engine::AnimationEvent* evt) {
    RW_PATCH(Skill, UpdateCoolTimeAfterAnimatorEnd, evt);
    if (characterScript) characterScript->SetAnimatorSpeed(characterScript->AttSpeedToAnimatorSpeed());
}

SkillTypeEnum Skill::GetSkillType() const {
    return skillData ? static_cast<SkillTypeEnum>(skillData->skillType) : SkillTypeEnum::None;
}

std::int32_t Skill::AttackType() const {
    return skillData ? skillData->AttackType : 0;
}

float Skill::Priority() const {
    return skillData ? skillData->priority : 0.0f;
}

float Skill::CoolTime() const {
    return skillData ? skillData->CoolTime : 0.0f;
}

namespace {

struct Registry {
    std::map<std::int32_t, SkillClassRegistry::Factory> classes;
    std::set<std::int32_t> reported;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void SkillClassRegistry::Register(std::int32_t attackType, Factory factory) {
    TheRegistry().classes[attackType] = std::move(factory);
}

void SkillClassRegistry::Unregister(std::int32_t attackType) {
    TheRegistry().classes.erase(attackType);
}

bool SkillClassRegistry::IsRegistered(std::int32_t attackType) {
    return TheRegistry().classes.contains(attackType);
}

std::unique_ptr<Skill> SkillClassRegistry::Create(std::int32_t attackType) {
    Registry& r = TheRegistry();
    const auto it = r.classes.find(attackType);
    if (it == r.classes.end() || !it->second) {
        if (r.reported.insert(attackType).second)
            P::PrintError("no skill class for AttackType " + std::to_string(attackType));
        return nullptr;
    }
    return it->second();
}

void SkillClassRegistry::Clear() {
    TheRegistry().classes.clear();
    TheRegistry().reported.clear();
}
