/*
 * Forwards a unit's skill requests to the SkillReleaser that the unit holds, fetched again from
 * the character on every such call, since nothing is stored here. When the unit has no releaser,
 * commands do nothing, yes-or-no questions answer false and value queries give nullopt. Creating a
 * releaser, comparing a skill type and clearing the trigger registrations need no releaser on the
 * unit. A releaser from CreateSkillReleaser must be reachable through the character before
 * SkillReleaserInit runs, because that call looks it up there.
 */
#include "battle/skills/skills_links.h"

#include <array>
#include <span>
#include <vector>

#include "battle/skills/skill.h"
#include "battle/skills/skill_releaser.h"
#include "battle/skills/trigger_skill_notify_manager.h"
#include "battle/units/i_character.h"

// A missing releaser and an unknown skill id both give nullopt, so the caller can tell "no such
// skill" from a real factor of any value.
std::optional<float> SkillsLinks::ExclusiveEquipDamageRectify(ICharacter& character, std::int32_t skillId) {
    ::SkillReleaser* r = character.SkillReleaser();
    const Skill* s = r ? r->FindSkillBySkillID(skillId) : nullptr;
    if (!s) return std::nullopt;
    return s->GetExclusiveEquipDamageRectify();
}

void SkillsLinks::SkillReleaseEnable(ICharacter& character, bool isRelease) {
    if (::SkillReleaser* r = character.SkillReleaser()) r->SkillReleaseEnable(isRelease);
}

void SkillsLinks::SkillReleaseDisable(ICharacter& character) {
    if (::SkillReleaser* r = character.SkillReleaser()) r->SkillReleaseDisable();
}

void SkillsLinks::AddMorale(ICharacter& character, std::int32_t addValue) {
    if (::SkillReleaser* r = character.SkillReleaser()) r->AddMorale(addValue);
}

void SkillsLinks::ResetAllSkillCastCD(ICharacter& character) {
    if (::SkillReleaser* r = character.SkillReleaser()) r->ResetAllSkillCastCD();
}

void SkillsLinks::ResetSkillCastCD(ICharacter& character, std::int32_t skillId) {
    if (::SkillReleaser* r = character.SkillReleaser()) r->ResetSkillCastCD(skillId);
}

void SkillsLinks::ToggleIgnoreTimeScale(ICharacter& character, bool isIgnoreTimeScale) {
    if (::SkillReleaser* r = character.SkillReleaser()) r->ToggleIgnoreTimeScale(isIgnoreTimeScale);
}

std::optional<float> SkillsLinks::AnimClipLength(ICharacter& character, const std::string& name) {
    ::SkillReleaser* r = character.SkillReleaser();
    if (!r) return std::nullopt;
    // Looked up with find, so asking for an unknown clip adds no entry to the releaser's map.
    const auto it = r->animClips.find(name);
    if (it == r->animClips.end()) return std::nullopt;
    return it->second;
}

bool SkillsLinks::HasSkill(ICharacter& character, std::int32_t skillId) {
    ::SkillReleaser* r = character.SkillReleaser();
    return r && r->FindSkillBySkillID(skillId);
}

// The character is not used: the new releaser is bound to its unit later, when SkillReleaserInit
// passes the character's address.
std::shared_ptr<::SkillReleaser> SkillsLinks::CreateSkillReleaser(ICharacter&) {
    return std::make_shared<::SkillReleaser>();
}

void SkillsLinks::SkillReleaserInit(ICharacter& character, const std::vector<std::int32_t>& skills) {
    if (::SkillReleaser* r = character.SkillReleaser()) r->SkillReleaserInit(skills, &character);
}

void SkillsLinks::AddSkillByLevel(ICharacter& character, std::int32_t skillId, std::int32_t level) {
    if (::SkillReleaser* r = character.SkillReleaser()) r->AddSkillByLevel(skillId, level);
}

bool SkillsLinks::ComparisonSkillType(const skill* row, std::int32_t skillType) {
    return ::SkillReleaser::ComparisonSkillType(row, skillType);
}

void SkillsLinks::UpdateSkillReleaser(ICharacter& character) {
    if (::SkillReleaser* r = character.SkillReleaser()) r->Update();
}

void SkillsLinks::DestroySkillReleaser(ICharacter& character) {
    if (::SkillReleaser* r = character.SkillReleaser()) {
        // Releasing is switched off while the releaser is still whole; Destroy comes last.
        r->SkillReleaseDisable();
        r->Destroy();
    }
}

bool SkillsLinks::ReleaseSacrificeSkill(ICharacter& character) {
    ::SkillReleaser* r = character.SkillReleaser();
    return r && r->ReleaseSacrificeSkill();
}

void SkillsLinks::ClearTriggerSkillRegisters() {
    TriggerSkillNotifyManager::Instance().ClearRegisters();
}

bool SkillsLinks::TryCurSkillType(ICharacter& character, std::span<const std::int32_t> skillTypes) {
    ::SkillReleaser* r = character.SkillReleaser();
    if (!r) return false;
    // The callers ask a few kinds at a time (per hit): no allocation for those.
    std::array<SkillTypeEnum, 16> few{};
    // Declared outside the branch because types only views its storage, which has to live until
    // the releaser has been asked. 16 kinds still fit the array, 17 go to this vector.
    std::vector<SkillTypeEnum> many;
    std::span<SkillTypeEnum> types;
    if (skillTypes.size() <= few.size()) {
        types = std::span<SkillTypeEnum>(few.data(), skillTypes.size());
    } else {
        many.resize(skillTypes.size());
        types = many;
    }
    // A span of integers cannot be passed as a span of enum values, so each one is converted into
    // the local storage.
    for (std::size_t i = 0; i < skillTypes.size(); ++i)
        types[i] = static_cast<SkillTypeEnum>(skillTypes[i]);
    return r->TryCurSkillType(types);
}
