// The scripts' facade of the team skills, and the skills seam's team-skill entries.
#include <string>

#include "assets/pool_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/skills/skill_releaser.h"
#include "battle/skills/skills_links.h"
#include "battle/skills/team_skill_caster.h"
#include "battle/units/enemy.h"
#include "battle/units/i_character.h"
#include "battle/units/i_replay_links.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

// Nothing is cached: each call walks from the pool object to its child again, so no pointer
// outlives the objects. Null means that the pool, its transform or the child is absent, and the
// callers take that as nothing to do.
engine::GameObject* TeamSkillObject() {
    engine::GameObject* pool = engine::GameObject::Find("PoolManager");
    if (!pool || !pool->GetTransform()) return nullptr;
    engine::Transform* child = pool->GetTransform()->Find("TeamSkill");
    return child ? child->GetGameObject() : nullptr;
}

// An empty or missing table stays; one with entries is emptied and dropped.
template <class P>
void Drop(P& table) {
    // The order matters: clear() empties the table itself, while the assignment only lets go of
    // this pointer, after which there would be nothing left to clear through.
    if (table && !table->empty()) {
        table->clear();
        table = nullptr;
    }
}

}  // namespace

// A plain lookup that neither activates the object nor tells the replay. With addWhenMissing false
// it changes nothing, so callers that only ask or note leave no caster behind.
TeamSkillCaster* TeamSkillFactory::FindCaster(bool addWhenMissing) {
    engine::GameObject* go = TeamSkillObject();
    if (!go) return nullptr;
    TeamSkillCaster* caster = go->GetComponent<TeamSkillCaster>();
    if (!caster && addWhenMissing) caster = go->AddComponent<TeamSkillCaster>();
    return caster;
}

// The entry for calls that start or end team skill work: it switches the object on and records
// that for the replay before it finds or adds the component. Null comes back only when the object
// or the component can't be had.
TeamSkillCaster* TeamSkillFactory::Caster() {
    engine::GameObject* go = TeamSkillObject();
    if (!go) return nullptr;
    go->SetActive(true);
    BattleLinks::Replay().RecordActive(go);
    return FindCaster(true);
}

void TeamSkillFactory::InitTeamSkillData() {
    RW_PATCH_STATIC(TeamSkillFactory, InitTeamSkillData);
    if (TeamSkillCaster* c = Caster()) {
        c->InitHeroFightAttr();
        c->InitEnemyFightAttr();
    }
}

void TeamSkillFactory::SpawnTeamSkill(std::int32_t teamSkillId, bool isHeroOrEnemy) {
    RW_PATCH_STATIC(TeamSkillFactory, SpawnTeamSkill, teamSkillId, isHeroOrEnemy);
    if (TeamSkillCaster* c = Caster()) c->Init(teamSkillId, isHeroOrEnemy);
}

// The two halves are independent. A missing caster skips the models and its own data, yet the
// team's flags and tables are still reset.
void TeamSkillFactory::ClearTeamSkill() {
    RW_PATCH_STATIC(TeamSkillFactory, ClearTeamSkill);
    if (TeamSkillCaster* c = Caster()) {
        // The models go back before OnClearData, while the cache still holds what the battle left.
        // The pool key is the hash as decimal text, and entries whose object is gone are skipped.
        if (PoolManager* pool = PoolManager::Instance.Get())
            for (auto& [hash, go] : c->mModelCacheDic)
                if (go.Get()) pool->Push(std::to_string(hash), go.Get());
        c->OnClearData();
    }
    FightTeam* team = FightTeam::Instance();
    if (!team) return;
    team->m_isCanUseHeroTeamSkill = false;
    team->m_isCanUseEnemyTeamSkill = false;
    team->m_IsHeroTeamSkill = false;
    team->m_IsEnemyTeamSkill = false;
    Drop(team->m_HeroTeamSkillDataDic);
    Drop(team->m_EnemyTeamSkillDataDic);
    Drop(team->m_HeroTeamSkillHeroDic);
    Drop(team->m_EnemyTeamSkillHeroDic);
}

// Records only when both units are on the same side and that side may use a team skill. A hero
// acting with an enemy caster passes neither test. The flag given to the caster component is true
// for the enemy side.
void TeamSkillFactory::NoteActiveSkill(ICharacter& unit, ICharacter* skillCaster) {
    TeamSkillCaster* c = FindCaster(false);
    if (!c || !skillCaster || !skillCaster->TbHero()) return;
    FightTeam* team = FightTeam::Instance();
    if (!team) return;
    const std::int32_t heroId = skillCaster->TbHero()->heroID;
    if (team->CheckTeamSkillCanUse() && unit.BHero() && skillCaster->BHero())
        c->SetActiveSkillNoteData(heroId, false);
    if (team->CheckTeamSkillEnemyCanUse() && !unit.BHero() && !skillCaster->BHero())
        c->SetActiveSkillNoteData(heroId, true);
}

// The hero row is tested before the side, so a unit with that row counts on either side. The
// monster row counts only for an Enemy off the hero side.
bool TeamSkillFactory::NotesFailedActiveSkill(ICharacter& unit) {
    constexpr std::int32_t kNotingHeroRow = 250;
    constexpr std::int32_t kNotingMonsterRow = 910036;
    if (!unit.BWuJiang()) return false;
    const ::hero* row = unit.TbHero();
    if (row && row->Id == kNotingHeroRow) return true;
    if (unit.BHero()) return false;
    const auto* enemy = dynamic_cast<Enemy*>(&unit);
    return enemy && enemy->tbMonster && enemy->tbMonster->Id == kNotingMonsterRow;
}

// The caster is taken from the avatar's direct parent, not from the pool lookup, so an avatar that
// hangs elsewhere is left alone.
void TeamSkillFactory::ReturnAvatar(ICharacter& avatar, std::int32_t skillId) {
    engine::GameObject* go = avatar.GameObject();
    engine::Transform* parent = go && go->GetTransform() ? go->GetTransform()->Parent() : nullptr;
    engine::GameObject* owner = parent ? parent->GetGameObject() : nullptr;
    // An owner exists only when go and its transform did, so go needs no second check before its
    // id is read.
    if (TeamSkillCaster* c = owner ? owner->GetComponent<TeamSkillCaster>() : nullptr)
        c->PushModelCachePool(skillId, go->InstanceId());
}

void SkillsLinks::InitTeamSkillData() {
    TeamSkillFactory::InitTeamSkillData();
}

TeamSkillTableRef SkillsLinks::SetTeamSkillFightData(bool own,
                                                     const std::vector<std::vector<std::int32_t>>& obj) {
    // The caster is added when missing but the object is not activated here. Each branch reads its
    // table after the set call, so the caller gets the one that call leaves in place.
    TeamSkillCaster* c = TeamSkillFactory::FindCaster(true);
    if (!c) return nullptr;
    if (own) {
        c->SetTeamSkillFightData(&obj);
        return c->m_releaseTeamSkillDic;
    }
    c->SetEnemyTeamSkillFightData(&obj);
    return c->m_releaseEnemyTeamSkillDic;
}

// Both sides must have been set: with only one ready the answer is nullopt, not a half-filled
// pair.
std::optional<TeamSkillBondPair> SkillsLinks::TeamSkillBondTables() {
    TeamSkillCaster* c = TeamSkillFactory::FindCaster(false);
    if (!c || !c->isSetTeamSkillFightData || !c->isSetEnemyTeamSkillFightData) return std::nullopt;
    return TeamSkillBondPair{c->OnGetHeroTeamSkillLst(true), c->OnGetHeroTeamSkillLst(false)};
}

void SkillsLinks::AddSkillWithRow(ICharacter& character, std::int32_t skillId, const skill& row) {
    ::SkillReleaser* releaser = character.SkillReleaser();
    if (!releaser) return;
    releaser->AddSkill(skillId);
    // The skill is looked up again by id because the add hands nothing back here. If it isn't
    // found, the row is simply not applied.
    if (Skill* s = releaser->FindSkillBySkillID(skillId)) s->UseBattleRow(row);
}
