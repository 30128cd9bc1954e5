// The formation controller's script-visible state beyond its operations: the scene's anchors and
// slot templates, the waiting heroes, the boss growth, the skill lists, the dictionaries of the
// inspire skills, PVP rounds, clone counts and team skills, the petrified and frozen looks and
// the units' textures by name.
#include <cstdint>
#include <memory>

#include "battle/flow/fight_team.h"
#include "battle/flow/flow_scripts.h"
#include "battle/flow/grid_template.h"
#include "battle/units/hero.h"
#include "battle/units/script_fields.h"
#include "battle/units/team_skill_data.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "script/lua/script_binder.h"

namespace {

// Registers the controller's data with the script binder under the names that scripts use.
// BindFightTeamFieldScripts is the entry: it binds the small record types first, then the
// controller's own members, all on the one binder passed in. Each member goes in either through
// script_fields::Add or through the class builder's Field. The script name is a string literal
// apart from the member pointer, so a C++ rename leaves scripts working as long as the literal
// keeps its spelling, odd spellings included.
void BindFightTeamFieldRecords(ScriptBinder& b) {
    using A = FightTeam::ActiveSkillData;
    // Held in a variable because script_fields::Add is a free function that takes the builder, so
    // heroJs and preHeroJs cannot join the chained Field calls.
    auto skill = b.Class<A>().Constructor<>();
    skill.Field("skillId", &A::skillId).Field("bImmediateRelease", &A::bImmediateRelease);
    script_fields::Add(skill, "heroJs", &A::heroJs);
    script_fields::Add(skill, "preHeroJs", &A::preHeroJs);
    b.Class<SoltMatCfg>()
        .Constructor<>()
        .Field("maxSize", &SoltMatCfg::maxSize)
        .Field("rect", &SoltMatCfg::rect)
        .Field("color", &SoltMatCfg::color);
    b.Class<CanReleaseTeamSkillData>()
        .Constructor<>()
        .Field("teamskillId", &CanReleaseTeamSkillData::teamskillId)
        .Field("heroids", &CanReleaseTeamSkillData::heroids)
        .Field("bondid", &CanReleaseTeamSkillData::bondid);
}

}  // namespace

void BindFightTeamFieldScripts(ScriptBinder& b) {
    using script_fields::Add;
    BindFightTeamFieldRecords(b);
    // No constructor is registered here, unlike for the record types above: this function only
    // adds members to the class.
    auto c = b.Class<FightTeam>();
    Add(c, "recycle", &FightTeam::recycle);
    Add(c, "recycle_2", &FightTeam::recycle_2);
    Add(c, "withdrawArea", &FightTeam::withdrawArea);
    Add(c, "withdrawArea1", &FightTeam::withdrawArea1);
    Add(c, "withdrawArea2", &FightTeam::withdrawArea2);
    Add(c, "tfArray", &FightTeam::tfArray);
    Add(c, "playerSpawn", &FightTeam::playerSpawn);
    Add(c, "tfEffectCamera", &FightTeam::tfEffectCamera);
    Add(c, "slotPosRoot", &FightTeam::slotPosRoot);
    // Its length also bounds MoveToUnitRoot, which stops at the shorter of slotPos and
    // slotTemplate.
    Add(c, "slotPos", &FightTeam::slotPos);
    Add(c, "dragIconPos", &FightTeam::dragIconPos);
    Add(c, "readyHeroData", &FightTeam::readyHeroData);
    Add(c, "dictOwnInspireSkills", &FightTeam::dictOwnInspireSkills);
    Add(c, "dictEnemyInspireSkills", &FightTeam::dictEnemyInspireSkills);
    Add(c, "dropCoinsList", &FightTeam::dropCoinsList);
    Add(c, "LandificationTexture", &FightTeam::LandificationTexture);
    Add(c, "FrozenTexture", &FightTeam::FrozenTexture);
    Add(c, "nomalTextureDict", &FightTeam::nomalTextureDict);
    Add(c, "enmeyNomalTextureDict", &FightTeam::enmeyNomalTextureDict);
    Add(c, "winDic", &FightTeam::winDic);
    Add(c, "HeroCloneLiveNum", &FightTeam::HeroCloneLiveNum);
    Add(c, "EnmeyCloneLiveNum", &FightTeam::EnmeyCloneLiveNum);
    Add(c, "bossDropItemIndexs", &FightTeam::bossDropItemIndexs);
    // The damage code takes the current pointer of this table and of its enemy counterpart on each
    // harm calculation, so a changed table counts from the next hit on.
    Add(c, "m_HeroTeamSkillDataDic", &FightTeam::m_HeroTeamSkillDataDic);
    Add(c, "m_HeroTeamSkillHeroDic", &FightTeam::m_HeroTeamSkillHeroDic);
    Add(c, "m_EnemyTeamSkillDataDic", &FightTeam::m_EnemyTeamSkillDataDic);
    Add(c, "m_EnemyTeamSkillHeroDic", &FightTeam::m_EnemyTeamSkillHeroDic);
    // The remaining members use the builder's own Field and can be chained. Entries of
    // slotTemplate may be null, and the C++ readers test each one before use. The two flags
    // m_IsHeroTeamSkill and m_IsEnemyTeamSkill also feed the damage formula's team state.
    c.Field("slotMaterials", &FightTeam::slotMaterials)
        .Field("soltMatConfs", &FightTeam::soltMatConfs)
        .Field("slotTemplate", &FightTeam::slotTemplate)
        .Field("slotGodTemplate", &FightTeam::slotGodTemplate)
        .Field("bossHpAdd", &FightTeam::bossHpAdd)
        .Field("bossDefAdd", &FightTeam::bossDefAdd)
        .Field("bossAtkAddRate", &FightTeam::bossAtkAddRate)
        .Field("bossAtkAddLow", &FightTeam::bossAtkAddLow)
        .Field("bossAtkAdd", &FightTeam::bossAtkAdd)
        .Field("bossAtkLevel", &FightTeam::bossAtkLevel)
        .Field("godSkinIdList", &FightTeam::godSkinIdList)
        .Field("activeSkillList", &FightTeam::activeSkillList)
        .Field("teamSkillList", &FightTeam::teamSkillList)
        .Field("imageryGodSkillList", &FightTeam::imageryGodSkillList)
        .Field("gamelist", &FightTeam::gamelist)
        .Field("m_isCanUseHeroTeamSkill", &FightTeam::m_isCanUseHeroTeamSkill)
        .Field("m_isCanUseEnemyTeamSkill", &FightTeam::m_isCanUseEnemyTeamSkill)
        .Field("m_IsHeroTeamSkill", &FightTeam::m_IsHeroTeamSkill)
        .Field("m_IsEnemyTeamSkill", &FightTeam::m_IsEnemyTeamSkill);
}
