#pragma once
// The skills seam's releaser parts: the units reach their SkillReleaser, and the formation the
// trigger registrations, through it. Installed by BattleSkills::Startup.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/units/i_skills_links.h"

class SkillsLinks : public ISkillsLinks {
public:
    std::optional<float> ExclusiveEquipDamageRectify(ICharacter& character, std::int32_t skillId) override;
    void SkillReleaseEnable(ICharacter& character, bool isRelease) override;
    void SkillReleaseDisable(ICharacter& character) override;
    void AddMorale(ICharacter& character, std::int32_t addValue) override;
    void ResetAllSkillCastCD(ICharacter& character) override;
    void ResetSkillCastCD(ICharacter& character, std::int32_t skillId) override;
    void ToggleIgnoreTimeScale(ICharacter& character, bool isIgnoreTimeScale) override;
    std::optional<float> AnimClipLength(ICharacter& character, const std::string& name) override;
    bool HasSkill(ICharacter& character, std::int32_t skillId) override;
    std::shared_ptr<::SkillReleaser> CreateSkillReleaser(ICharacter& character) override;
    void SkillReleaserInit(ICharacter& character, const std::vector<std::int32_t>& skills) override;
    void AddSkillByLevel(ICharacter& character, std::int32_t skillId, std::int32_t level) override;
    bool ComparisonSkillType(const skill* row, std::int32_t skillType) override;
    void UpdateSkillReleaser(ICharacter& character) override;
    void DestroySkillReleaser(ICharacter& character) override;
    bool ReleaseSacrificeSkill(ICharacter& character) override;
    void ClearTriggerSkillRegisters() override;
    bool TryCurSkillType(ICharacter& character, std::span<const std::int32_t> skillTypes) override;
    // The unit's skill animation-event receiver (skill_anim_event_links.cpp).
    ::SkillAnimatorEvent* AttachSkillAnimatorEvent(ICharacter& character) override;
    void ReleaseSkillAnimatorEvent(ICharacter& character) override;
    // A fight's starting morale (skills_links_start.cpp).
    void SetNoramCharacterMorale(ICharacter& character, std::int32_t morale) override;
    // The walk back's fresh round of the unit's releaser (skills_links_start.cpp).
    void RoundStartReset(ICharacter& character) override;
    // The projectile part (skills_links_projectiles.cpp).
    void SpawnBullet(std::int32_t skillId, std::int32_t bulletId, ICaster* sender, ICharacter* target,
                     engine::Vector3 targetPosition, std::int32_t casterKind, bool isCrit, bool spy) override;
    void DestroyProjectile(Projectile& projectile) override;
    // The halo skills the battle analytics log lists (skills_links_fight_log.cpp).
    std::optional<std::vector<std::int32_t>> GetHaloSkillIds(ICharacter& character,
                                                             std::int32_t skillType) override;
    // The team-skill caster of "PoolManager"/"TeamSkill" (skills_links_team_skills.cpp).
    void InitTeamSkillData() override;
    TeamSkillTableRef SetTeamSkillFightData(bool own,
                                            const std::vector<std::vector<std::int32_t>>& obj) override;
    std::optional<TeamSkillBondPair> TeamSkillBondTables() override;
    void AddSkillWithRow(ICharacter& character, std::int32_t skillId, const skill& row) override;
};
