#pragma once
// The units' seam to the skills (BattleLinks::Skills), answered by battle/skills.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "battle/units/battle_links.h"
#include "battle/units/battle_links_fwd.h"
#include "battle/units/team_skill_data.h"
#include "platform/math/vector3.h"

// Skills and projectiles.
class ISkillsLinks {
public:
    virtual ~ISkillsLinks() = default;
    // GetExclusiveEquipDamageRectify of the skill that the unit's releaser finds for skillId
    // (FindSkillBySkillID); none when the unit has no releaser or no such skill.
    virtual std::optional<float> ExclusiveEquipDamageRectify(ICharacter& character, std::int32_t skillId);
    // The unit's skill releaser (the callers test that it has one): SkillReleaseEnable,
    // SkillReleaseDisable, AddMorale, the cast cool-down resets and ToggleIgnoreTimeScale.
    virtual void SkillReleaseEnable(ICharacter& character, bool isRelease);
    virtual void SkillReleaseDisable(ICharacter& character);
    virtual void AddMorale(ICharacter& character, std::int32_t addValue);
    virtual void ResetAllSkillCastCD(ICharacter& character);
    virtual void ResetSkillCastCD(ICharacter& character, std::int32_t skillId);
    virtual void ToggleIgnoreTimeScale(ICharacter& character, bool isIgnoreTimeScale);
    // The length of the releaser's clip of that name (animClips); none when absent.
    virtual std::optional<float> AnimClipLength(ICharacter& character, const std::string& name);
    // FindSkillBySkillID found a skill.
    virtual bool HasSkill(ICharacter& character, std::int32_t skillId);
    // ProjectileFactory.SpawnBullet.
    virtual void SpawnBullet(std::int32_t skillId, std::int32_t bulletId, ICaster* sender, ICharacter* target,
                             engine::Vector3 targetPosition, std::int32_t casterKind, bool isCrit, bool spy);
    // Destroys a lingering projectile (which leaves its caster's cache by itself).
    virtual void DestroyProjectile(Projectile& projectile);
    // A new SkillReleaser for the unit (null until the skills library installs its seam).
    virtual std::shared_ptr<::SkillReleaser> CreateSkillReleaser(ICharacter& character);
    // SkillReleaser.SkillReleaserInit with the skill list, and AddSkillByLevel.
    virtual void SkillReleaserInit(ICharacter& character, const std::vector<std::int32_t>& skills);
    virtual void AddSkillByLevel(ICharacter& character, std::int32_t skillId, std::int32_t level);
    // SkillReleaser.ComparisonSkillType: the row is of that skill type (false without a row).
    virtual bool ComparisonSkillType(const skill* row, std::int32_t skillType);
    // The unit's skill releaser (the callers test that it has one): its per-frame update, and
    // SkillReleaseDisable then Destroy.
    virtual void UpdateSkillReleaser(ICharacter& character);
    virtual void DestroySkillReleaser(ICharacter& character);
    // SkillAnimatorEvent.Release of the unit's receiver.
    virtual void ReleaseSkillAnimatorEvent(ICharacter& character);
    // The skill releaser's per-frame update (the callers test that the unit has one).
    // SkillReleaser.ReleaseSacrificeSkill: true when a sacrifice skill now owns the unit's end
    // (false without the skills library).
    virtual bool ReleaseSacrificeSkill(ICharacter& character);
    // TriggerSkillNotifyManager.ClearRegisters: forgets every releaser registered for trigger
    // notifications (before the saved team is placed).
    virtual void ClearTriggerSkillRegisters();
    // SkillReleaser.TryCurSkillType of the unit's releaser: the skill it releases now is of one of
    // the SkillTypeEnum values (false without a releaser or without the skills library).
    virtual bool TryCurSkillType(ICharacter& character, std::span<const std::int32_t> skillTypes);
    // SkillAnimatorEvent of the unit: got or added on the node of its animation controller (none
    // without a controller or without the skills library).
    virtual ::SkillAnimatorEvent* AttachSkillAnimatorEvent(ICharacter& character);
    // --- the walk back (FightTeam.ToBattleArray): the unit's releaser starts a round afresh
    // (bRoundStart true, normalAttackCnt 0, useSkillList empty); nothing without a releaser.
    virtual void RoundStartReset(ICharacter& character);
    // SkillReleaser.SetNoramCharacterMorale of the unit's releaser: its starting morale (nothing
    // without a releaser).
    virtual void SetNoramCharacterMorale(ICharacter& character, std::int32_t morale);
    // TeamSkillFactory.InitTeamSkillData: the caster of team skills readied for a fight.
    virtual void InitTeamSkillData();
    // --- the battle analytics log: the ids of the unit's halo skills (SkillReleaser.
    // GetHaloSkillList) whose skill type is skillType, in list order; none without a releaser.
    virtual std::optional<std::vector<std::int32_t>> GetHaloSkillIds(ICharacter& character,
                                                                     std::int32_t skillType);
    // --- team skills: TeamSkillCaster.SetTeamSkillFightData (own) or SetEnemyTeamSkillFightData on
    // the caster of "PoolManager"/"TeamSkill" (added when missing, the object neither activated nor
    // recorded): the side's table as the caster holds it; none without the skills library or the
    // object.
    virtual TeamSkillTableRef SetTeamSkillFightData(bool own,
                                                    const std::vector<std::vector<std::int32_t>>& obj);
    // Both sides' bond tables (OnGetHeroTeamSkillLst), once both sides were set on the caster.
    virtual std::optional<TeamSkillBondPair> TeamSkillBondTables();
    // The unit's releaser AddSkill(skillId), then the skill plays a private copy of `row` (a
    // battle's own buff timing of a shared row); nothing without a releaser.
    virtual void AddSkillWithRow(ICharacter& character, std::int32_t skillId, const skill& row);
};
