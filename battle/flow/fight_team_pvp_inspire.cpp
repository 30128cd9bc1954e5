// The enemy side's inspire skills in PVP: a skill of the offered list raised for the enemy and
// given to its units of the skill's kind, or applied as an attribute bonus.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/flow/fight_team.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/enemy.h"
#include "battle/units/i_skills_links.h"
#include "config/data_manager.h"
#include "config/generated/records/skill.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/p.h"

namespace {

constexpr std::int32_t kPvpInspireGained = 3;     // skill type: the units of its kind gain it
constexpr std::int32_t kPvpInspireAttr = 4;       // skill type: an attribute skill with levels
constexpr std::int32_t kPvpInspireAttrBonus = 5;  // addType1: the level's row adds an attribute

}  // namespace

void FightTeam::AddPVPEnemyInspireSkill() {
    RW_PATCH(FightTeam, AddPVPEnemyInspireSkill);
}

std::int32_t FightTeam::MaxLevelProtect(std::int32_t level) {
    RW_PATCH(FightTeam, MaxLevelProtect, level);
    return std::min(level, skill_level_max);
}

bool FightTeam::AddPVPEnemySingleInspireSkill(std::int32_t index) {
    RW_PATCH(FightTeam, AddPVPEnemySingleInspireSkill, index);
    if (index < 0 || static_cast<std::size_t>(index) >= inspireSkillIdList.size()) {
        P::LogError("AddPVPEnemySingleInspireSkill: index " + std::to_string(index) + " is outside the " +
                    std::to_string(inspireSkillIdList.size()) + " offered skills");
        return false;
    }
    const std::int32_t id = inspireSkillIdList[static_cast<std::size_t>(index)];
    DataManager& dm = DataManager::Instance();
    const ::skill* row = dm.GetSkillById(id);
    if (!row) {
        P::LogError("AddPVPEnemySingleInspireSkill: no skill row " + std::to_string(id));
        return false;
    }
    const auto raise = [this, id] {
        auto held = dictEnemyInspireSkills.find(id);
        if (held != dictEnemyInspireSkills.end())
            held.value() = MaxLevelProtect(held->second + 1);
        else
            dictEnemyInspireSkills[id] = 1;
        return dictEnemyInspireSkills[id];
    };
    GameCtrl* ctrl = GameCtrl::Instance();
    engine::Transform* enemies = ctrl ? ctrl->enemySpawn.Get() : nullptr;
    if (row->skillType == kPvpInspireGained) {
        const std::int32_t level = raise();
        std::vector<std::int32_t> slots;  // one entry per slot, in the order the units stand
        for (int i = 0, n = enemies ? enemies->ChildCount() : 0; i < n; ++i) {
            Enemy* enemy = flow_detail::UnitOn<Enemy>(enemies->GetChild(i));
            if (!enemy || enemy->GetCharacterKind() != row->kind) continue;
            BattleLinks::Skills().AddSkillByLevel(*enemy, id, level);
            if (std::find(slots.begin(), slots.end(), enemy->SlotId()) == slots.end())
                slots.push_back(enemy->SlotId());
        }
        for (std::int32_t slot : slots) {
            if (slot < 1 || static_cast<std::size_t>(slot) > slotPos.size()) continue;
            engine::GameObject* slotObject = slotPos[static_cast<std::size_t>(slot - 1)].Get();
            if (!slotObject || !slotObject->GetTransform()) continue;
            PlayGetSkillEffect(enemies->Position() + slotObject->GetTransform()->LocalPosition(), id);
        }
        return true;
    }
    if (row->skillType == kPvpInspireAttr) raise();
    if (row->addType1 == kPvpInspireAttrBonus) {
        const auto level = dictEnemyInspireSkills.find(id);
        // Without a level the skill gives no bonus yet.
        if (level == dictEnemyInspireSkills.end()) return true;
        UpdateEnemySkillAttrs(dm.GetSkillById(id + level->second - 1));
    }
    return true;
}
