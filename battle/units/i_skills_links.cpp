// The skills seam's neutral answers: no releaser, no skill, no projectile.

#include "battle/units/i_skills_links.h"

#include <memory>
#include <utility>

#include "battle/units/battle_links_slot.h"

// Lets the units call the skills code when there is nothing behind it. Actions on a releaser,
// skill or projectile do nothing, and queries answer with false, null or an empty optional. The
// empty answers matter: they tell callers that something is absent, which a zero or an empty list
// would not. SetSkills and Skills at the end replace and hand out the current implementation.
std::optional<float> ISkillsLinks::ExclusiveEquipDamageRectify(ICharacter&, std::int32_t) {
    return std::nullopt;
}

void ISkillsLinks::SkillReleaseEnable(ICharacter&, bool) {}
void ISkillsLinks::SkillReleaseDisable(ICharacter&) {}
void ISkillsLinks::AddMorale(ICharacter&, std::int32_t) {}
void ISkillsLinks::ResetAllSkillCastCD(ICharacter&) {}
void ISkillsLinks::ResetSkillCastCD(ICharacter&, std::int32_t) {}
void ISkillsLinks::ToggleIgnoreTimeScale(ICharacter&, bool) {}

// An empty optional keeps a missing clip apart from a clip of length 0.
std::optional<float> ISkillsLinks::AnimClipLength(ICharacter&, const std::string&) {
    return std::nullopt;
}

bool ISkillsLinks::HasSkill(ICharacter&, std::int32_t) {
    return false;
}

void ISkillsLinks::SpawnBullet(std::int32_t, std::int32_t, ICaster*, ICharacter*, engine::Vector3,
                               std::int32_t, bool, bool) {}

void ISkillsLinks::DestroyProjectile(Projectile&) {}

std::shared_ptr<::SkillReleaser> ISkillsLinks::CreateSkillReleaser(ICharacter&) {
    return nullptr;
}

void ISkillsLinks::SkillReleaserInit(ICharacter&, const std::vector<std::int32_t>&) {}
void ISkillsLinks::AddSkillByLevel(ICharacter&, std::int32_t, std::int32_t) {}

// False even for a row that is present, as no type is compared here.
bool ISkillsLinks::ComparisonSkillType(const skill*, std::int32_t) {
    return false;
}

void ISkillsLinks::UpdateSkillReleaser(ICharacter&) {}
void ISkillsLinks::DestroySkillReleaser(ICharacter&) {}
void ISkillsLinks::ReleaseSkillAnimatorEvent(ICharacter&) {}

// False leaves the unit's end with the caller, since no sacrifice skill has taken it over.
bool ISkillsLinks::ReleaseSacrificeSkill(ICharacter&) {
    return false;
}

void ISkillsLinks::ClearTriggerSkillRegisters() {}

bool ISkillsLinks::TryCurSkillType(ICharacter&, std::span<const std::int32_t>) {
    return false;
}

::SkillAnimatorEvent* ISkillsLinks::AttachSkillAnimatorEvent(ICharacter&) {
    return nullptr;
}

void ISkillsLinks::RoundStartReset(ICharacter&) {}
void ISkillsLinks::SetNoramCharacterMorale(ICharacter&, std::int32_t) {}
void ISkillsLinks::InitTeamSkillData() {}

// No value means no releaser; an empty list would mean a releaser without matching halo skills.
std::optional<std::vector<std::int32_t>> ISkillsLinks::GetHaloSkillIds(ICharacter&, std::int32_t) {
    return std::nullopt;
}

TeamSkillTableRef ISkillsLinks::SetTeamSkillFightData(bool, const std::vector<std::vector<std::int32_t>>&) {
    return nullptr;
}

// Agrees with SetTeamSkillFightData above, which stores neither side's data and so leaves no
// tables to pair.
std::optional<TeamSkillBondPair> ISkillsLinks::TeamSkillBondTables() {
    return std::nullopt;
}

void ISkillsLinks::AddSkillWithRow(ICharacter&, std::int32_t, const skill&) {}

// Takes the pointer by value and moves it on, so a caller can hand over its own reference or keep
// a copy.
void BattleLinks::SetSkills(std::shared_ptr<ISkillsLinks> links) {
    battle_links_detail::Install(std::move(links));
}
ISkillsLinks& BattleLinks::Skills() {
    return battle_links_detail::Current<ISkillsLinks>();
}
