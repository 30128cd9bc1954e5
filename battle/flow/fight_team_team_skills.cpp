// Skills a battle grants to whole groups of units (inspire, morale, the team attribute skills),
// the boost effects, and the team-skill flags and tables the releaser and the damage formula read.
// The team-skill caster is reached through the skills seam.
#include <memory>
#include <string>

#include "battle/flow/fight_team.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot_model.h"
#include "battle/units/enemy.h"
#include "battle/units/global_data.h"
#include "battle/units/hero.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_skills_links.h"
#include "config/data_manager.h"
#include "config/generated/records/TDBuffTime.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/skill.h"
#include "config/records/battle/cell_text.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/attr_enum.h"

namespace {

using flow_detail::UnitOn;

// Skill ids under which the team attribute buffs are granted, one for each pairing of side and
// unit type. The matching config row must exist, or GrantAttrSkill grants nothing.
constexpr std::int32_t kOwnSoldierSkill = 1120001;
constexpr std::int32_t kOwnHeroSkill = 1120002;
constexpr std::int32_t kEnemySoldierSkill = 1130001;
constexpr std::int32_t kEnemyHeroSkill = 1130002;
// Time step between two consecutive buffs in a row built by TeamAttrSkillRow.
constexpr float kBuffSpacing = 0.1f;

// Only the first "|" piece names the attribute; later pieces are ignored here. No piece at all, or
// one that matches no attribute, gives nullopt.
std::optional<AttrEnum> AttrOf(std::string_view addPar1) {
    const auto pieces = BattleCells::Pieces(addPar1, '|');
    if (pieces.empty()) return std::nullopt;
    return BattleCells::EnumByNameOrValue<AttrEnum>(pieces[0]);
}

// The units of a spawn root whose type is `type`, given the battle's copy of the row.
template <class T>
void GrantAttrSkill(engine::Transform* root, std::int32_t skillId, const std::vector<std::int32_t>* buffIds,
                    GlobalData::SoldierType type) {
    // A missing spawn root, a null list and an empty list all mean that there is nothing to grant,
    // so callers can pass their pointers on unchecked.
    if (!root || !buffIds || buffIds->empty()) return;
    const ::skill* row = DataManager::Instance().GetSkillById(skillId);
    if (!row) return;
    // Built once before the loop, and each matching unit is given the same copy. The shared config
    // row keeps its own buffs.
    const std::unique_ptr<skill> copy = FightTeam::TeamAttrSkillRow(*row, *buffIds);
    for (int i = 0; i < root->ChildCount(); ++i) {
        T* unit = UnitOn<T>(root->GetChild(i));
        if (!unit || unit->CharacterType() != static_cast<std::int32_t>(type)) continue;
        BattleLinks::Skills().AddSkillWithRow(*unit, skillId, *copy);
    }
}

}  // namespace

// Turns a list of buff ids into a skill row that applies them one after another. The ids 11, 12,
// 13 get the times 0, 0.1 and 0.2. An empty list yields a row without buffs. The caller owns the
// result.
std::unique_ptr<skill> FightTeam::TeamAttrSkillRow(const skill& row,
                                                   const std::vector<std::int32_t>& buffIds) {
    // The clone has to be deep: the next line empties buffTime, and that must not reach the row
    // held by the data manager.
    std::unique_ptr<skill> copy = row.DepthCloneAs<skill>();
    copy->buffTime.clear();
    float time = 0;
    for (std::int32_t id : buffIds) {
        auto entry = std::make_unique<TDBuffTime>();
        entry->time = time;
        entry->id = id;
        copy->buffTime.push_back(std::move(entry));
        time += kBuffSpacing;
    }
    return copy;
}

void FightTeam::TeamSkillAttrSkll(const std::vector<std::int32_t>* soliderDataStr,
                                  const std::vector<std::int32_t>* heroDataStr) {
    RW_PATCH(FightTeam, TeamSkillAttrSkll, soliderDataStr, heroDataStr);
    // A soldier list that comes without a hero list grants nothing at all, whereas a hero list on
    // its own is still granted below.
    if (soliderDataStr && !heroDataStr) return;
    GrantAttrSkill<Hero>(playerSpawn.Get(), kOwnSoldierSkill, soliderDataStr,
                         GlobalData::SoldierType::Soldier);
    GrantAttrSkill<Hero>(playerSpawn.Get(), kOwnHeroSkill, heroDataStr, GlobalData::SoldierType::Hero);
}

void FightTeam::TeamSkillEnemyAttrSkll(const std::vector<std::int32_t>* soliderDataStr,
                                       const std::vector<std::int32_t>* heroDataStr) {
    RW_PATCH(FightTeam, TeamSkillEnemyAttrSkll, soliderDataStr, heroDataStr);
    GameCtrl* ctrl = GameCtrl::Instance();
    // Without a controller the root stays null, and GrantAttrSkill then returns at its first test.
    engine::Transform* root = ctrl ? ctrl->enemySpawn.Get() : nullptr;
    GrantAttrSkill<Enemy>(root, kEnemySoldierSkill, soliderDataStr, GlobalData::SoldierType::Soldier);
    GrantAttrSkill<Enemy>(root, kEnemyHeroSkill, heroDataStr, GlobalData::SoldierType::Hero);
}

void FightTeam::SetTeamSkillData(const std::vector<std::vector<std::int32_t>>* obj) {
    RW_PATCH(FightTeam, SetTeamSkillData, obj);
    // The two flags answer different questions: this one is raised on every call, while
    // m_IsHeroTeamSkill ends up true only when there is skill data. Null or empty data returns
    // early and leaves the hero table from an earlier call in place.
    m_isCanUseHeroTeamSkill = true;
    m_IsHeroTeamSkill = false;
    if (!obj || obj->empty()) return;
    m_IsHeroTeamSkill = true;
    m_HeroTeamSkillHeroDic = BattleLinks::Skills().SetTeamSkillFightData(true, *obj);
    // Runs after the fight data has been handed over, since it fetches the bond tables from the
    // same skills link.
    SetTeamSkillDataDic();
}

void FightTeam::SetEnemyTeamSkillData(const std::vector<std::vector<std::int32_t>>* obj) {
    RW_PATCH(FightTeam, SetEnemyTeamSkillData, obj);
    m_isCanUseEnemyTeamSkill = true;
    m_IsEnemyTeamSkill = false;
    if (!obj || obj->empty()) return;
    m_IsEnemyTeamSkill = true;
    m_EnemyTeamSkillHeroDic = BattleLinks::Skills().SetTeamSkillFightData(false, *obj);
    SetTeamSkillDataDic();
}

void FightTeam::SetTeamSkillDataDic() {
    RW_PATCH(FightTeam, SetTeamSkillDataDic);
    std::optional<TeamSkillBondPair> tables = BattleLinks::Skills().TeamSkillBondTables();
    // Without tables the previous ones stay. Otherwise both sides are replaced together, so a call
    // made for one side also renews the other side's table.
    if (!tables) return;
    m_HeroTeamSkillDataDic = std::make_unique<std::unordered_map<std::string, float>>(std::move(tables->own));
    m_EnemyTeamSkillDataDic =
        std::make_unique<std::unordered_map<std::string, float>>(std::move(tables->enemy));
}

void FightTeam::TryAddMoraleSkill(ICharacter* unit,
                                  const tsl::ordered_map<std::int32_t, std::int32_t>& skills) {
    RW_PATCH_OVERLOAD(FightTeam, TryAddMoraleSkill, 0, unit, skills);
    if (!unit || !unit->SkillReleaser()) return;
    for (const auto& [id, level] : skills)
        TryAddMoraleSkill(unit, id);
}

void FightTeam::TryAddMoraleSkill(ICharacter* unit, std::int32_t skillId) {
    RW_PATCH_OVERLOAD(FightTeam, TryAddMoraleSkill, 1, unit, skillId);
    // Repeats the check of the map overload because this one can also be called directly. A unit
    // without a skill releaser gets no skill.
    if (!unit || !unit->SkillReleaser()) return;
    BattleLinks::Skills().AddSkillByLevel(*unit, skillId, 1);
}

void FightTeam::PlayAttrsAddEffect(engine::Vector3 pos, AttrEnum attrName) {
    RW_PATCH(FightTeam, PlayAttrsAddEffect, pos, attrName);
    const char* name = nullptr;
    switch (attrName) {
        case AttrEnum::hpBase:
            name = "Eff_buff_sm";
            break;
        case AttrEnum::criProp:
            name = "Eff_buff_cri";
            break;
        case AttrEnum::evaBaseProp:
            name = "Eff_buff_eva";
            break;
        case AttrEnum::harmReduceProp:
            name = "Eff_buff_def";
            break;
        default:
            // Only the four attributes above have an effect; any other leaves before PlayEffect,
            // so name is never null when it is used.
            return;
    }
    PlayEffect(pos, name, true);
}

// Works in two passes: first every own unit of the matching kind gets the inspire skill and its
// slot is remembered, then each remembered slot plays the effect once. With bPlayEffect false only
// the first pass counts. A skill id missing from dictOwnInspireSkills grants nothing and plays
// nothing.
void FightTeam::UpdateSkillAttrs(std::int32_t skillId, bool bPlayEffect) {
    RW_PATCH(FightTeam, UpdateSkillAttrs, skillId, bPlayEffect);
    std::vector<std::pair<std::int32_t, AttrEnum>> remembered;
    const auto level = dictOwnInspireSkills.find(skillId);
    if (level != dictOwnInspireSkills.end()) {
        // Levels occupy consecutive row ids that start at the base id: skill 500 at level 1 reads
        // row 500, and at level 3 row 502.
        const ::skill* row = DataManager::Instance().GetSkillById(skillId + level->second - 1);
        engine::Transform* root = playerSpawn.Get();
        // A missing row or root sets the count to 0, which is what makes the use of row and root
        // inside the loop valid.
        for (int i = 0, n = row && root ? root->ChildCount() : 0; i < n; ++i) {
            Hero* unit = UnitOn<Hero>(root->GetChild(i));
            if (!unit || !unit->TbHero() || unit->TbHero()->kind != row->kind) continue;
            if (const auto attr = AttrOf(row->addPar1)) {
                bool known = false;
                // Several units can share a slot, so the slot is stored only once; otherwise its
                // effect would play once per unit.
                for (const auto& [slot, a] : remembered)
                    known = known || slot == unit->SlotId();
                if (!known) remembered.emplace_back(unit->SlotId(), *attr);
            }
            // The grant does not depend on the attribute text: if addPar1 cannot be read, the unit
            // still gets the skill and only the effect is missing. The base id goes in together
            // with the level, not the row id worked out above.
            BattleLinks::Skills().AddSkillByLevel(*unit, skillId, level->second);
        }
    }
    if (!bPlayEffect) return;
    bool played = false;
    for (const auto& [slot, attr] : remembered) {
        // Slot ids start at 1 and the vector at 0, so with 9 templates the ids 1 to 9 are accepted
        // and map to indexes 0 to 8.
        if (slot < 1 || slot > static_cast<std::int32_t>(slotTemplate.size())) continue;
        GridTemplate* grid = slotTemplate[static_cast<std::size_t>(slot - 1)].get();
        if (!grid) continue;
        // StartFight has switched the slot object off, so it is activated again before its model
        // plays the effect. The mesh is turned off at the same time.
        if (engine::GameObject* go = grid->gameObject.Get()) go->SetActive(true);
        grid->SetMeshActive(false);
        if (SlotModel* model = grid->slotModel.Get()) model->PlayAttrsAddEffect(attr);
        played = true;
    }
    // One sound covers all slots, and none is played when no slot was reached.
    if (played) BattleLinks::Audio().PlaySound("battle_attributeUp", 1.0f);
}

// Unlike the own side, which is granted a skill, enemies have the amount added straight to their
// attribute table. Each further call with the same row adds it again.
void FightTeam::UpdateEnemySkillAttrs(const skill* tbSkill) {
    RW_PATCH(FightTeam, UpdateEnemySkillAttrs, tbSkill);
    if (!tbSkill) return;
    GameCtrl* ctrl = GameCtrl::Instance();
    engine::Transform* root = ctrl ? ctrl->enemySpawn.Get() : nullptr;
    const auto pieces = BattleCells::Pieces(tbSkill->addPar1, '|');
    const auto attr = pieces.empty() ? std::nullopt : BattleCells::EnumByNameOrValue<AttrEnum>(pieces[0]);
    // The second piece is the amount: "hpBase|50" adds 50 to hpBase. A missing or unreadable
    // amount counts as 0.
    const float value = pieces.size() > 1 ? BattleCells::Float(pieces[1]).value_or(0.0f) : 0.0f;
    std::vector<std::pair<std::int32_t, AttrEnum>> remembered;
    for (int i = 0, n = root && attr ? root->ChildCount() : 0; i < n; ++i) {
        Enemy* unit = UnitOn<Enemy>(root->GetChild(i));
        if (!unit || unit->GetCharacterKind() != tbSkill->kind) continue;
        // Starts at 0, so an attribute the unit does not have yet begins there: an amount of 50
        // gives 50, and on an existing 120 it gives 170.
        float current = 0;
        unit->DictAttrsData().TryGetValue(*attr, current);
        unit->DictAttrsData().Set(*attr, current + value);
        bool known = false;
        for (const auto& [slot, a] : remembered)
            known = known || slot == unit->SlotId();
        if (!known) remembered.emplace_back(unit->SlotId(), *attr);
    }
    bool played = false;
    for (const auto& [slot, a] : remembered) {
        if (slot < 1 || slot > static_cast<std::int32_t>(slotPos.size())) continue;
        engine::GameObject* at = slotPos[static_cast<std::size_t>(slot - 1)].Get();
        if (!at || !at->GetTransform() || !root) continue;
        // The slot supplies only a local offset, which is laid over the enemy root: a root at (0,
        // 0, 20) and an offset of (2, 0, 3) play the effect at (2, 0, 23).
        PlayAttrsAddEffect(root->Position() + at->GetTransform()->LocalPosition(), a);
        played = true;
    }
    if (played) BattleLinks::Audio().PlaySound("battle_attributeUp", 1.0f);
}
