// The tower climb's buffs: the layer's list (heroes that fought before, a heal, a revive asked
// for), the run's full list rebuilt on every hero, a climb skill given to one hero, and the
// per-layer enemy bonus.
#include <string>

#include "battle/skills/skill_releaser.h"
#include "battle/units/enemy.h"
#include "battle/units/i_skills_links.h"
#include "config/data_manager.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/skill.h"
#include "config/generated/records/tower_buff.h"
#include "modes/tower/tower_climb.h"
#include "modes/tower/tower_detail.h"
#include "modes/tower/tower_row_kinds.h"
#include "modes/tower/tower_scripts.h"
#include "util/enum_reflection_extend.h"
#include "util/observer_dictionary.h"
#include "util/p.h"
#include "util/splite_extend.h"

namespace {

using tower_detail::Heroes;
using tower_detail::kAttrBuff;
using tower_detail::kAttrSkill;
using tower_detail::kBattleBuff;
using tower_detail::kGainedSkill;
using tower_detail::kHealAll;
using tower_detail::kReviveOne;
using tower_detail::kSkillBuff;

constexpr std::int32_t kHeroCharacter = 1;

// Hero id 0 addresses all heroes; another id must equal the hero's ModelId. An entry for 1002
// therefore passes over hero 1001, while an entry for 0 reaches both.
bool Matches(const TowerScripts::BuffEntry& e, Hero& hero) {
    return e.heroId == 0 || e.heroId == hero.ModelId();
}

// Call this once babelBuffList is complete, since the refresh happens a single time. A hero with
// no list or an empty one keeps its present normal attack.
void RebindNormalAttacks(Hero& hero) {
    const std::vector<std::int32_t>* list = hero.BabelBuffList();
    if (!list || list->empty()) return;
    if (::SkillReleaser* releaser = hero.SkillReleaser()) releaser->RefreshNomalAttackSkill();
}

}  // namespace

// Works entry by entry, so a heal falls at its own place in the list, between the buffs before and
// after it. The heal and revive checks sit outside the hero loop and count even when no hero
// matches the entry. An id without a tower_buff row is dropped whole, its heal or revive included.
TowerClimb::LayerAsks TowerClimb::ApplyLayerBuffList(const lua::LuaRef& buffList, SlotSkills& skills,
                                                     SlotAttrs& attrs) {
    DataManager& dm = DataManager::Instance();
    LayerAsks asks;
    for (const TowerScripts::BuffEntry& e : TowerScripts::BuffEntries(buffList)) {
        const ::tower_buff* row = dm.GetTownBuffBySkillId(e.buffId);
        if (!row) continue;
        const ::skill* skillRow = dm.GetSkillById(e.buffId);
        for (Hero* hero : Heroes(m_team.playerSpawn.Get())) {
            // A hero marked as first-time is left to ApplyFullBuffList, which grants attribute
            // buffs and attribute skills to such heroes alone. Serving it here as well would apply
            // an entry found in both lists twice.
            if (hero->IsFirstCanZhan() || !Matches(e, *hero)) continue;
            if (row->type == kSkillBuff && skillRow && skillRow->skillType == kAttrSkill)
                AddSkillToHero(&skills, &attrs, skillRow, row->buffLevel, hero);
            else if (row->type == kAttrBuff)
                hero->AddBabelBuffAttr(e.buffId);
        }
        // The flag limits the heal to one per call, however many entries ask for it.
        if (skillRow && skillRow->addType1 == kHealAll && !asks.healed) {
            m_team.RecoverAll();
            asks.healed = true;
        }
        // The revive is only noted here; TryAddBabelFightSkills starts it after both lists are
        // applied.
        if (skillRow && skillRow->addType1 == kReviveOne) asks.revive = true;
    }
    return asks;
}

// Splits the work by what a hero still holds: attribute buffs and attribute skills go to
// first-time heroes only, while battle buffs and gained skills are given again to each matching
// hero.
void TowerClimb::ApplyFullBuffList(const lua::LuaRef& allBuffList, bool isContinueChallenge,
                                   SlotSkills& skills, SlotAttrs& attrs) {
    DataManager& dm = DataManager::Instance();
    const std::vector<TowerScripts::BuffEntry> entries = TowerScripts::BuffEntries(allBuffList);
    for (Hero* hero : Heroes(m_team.playerSpawn.Get())) {
        // Replaces the list of the previous layer with an empty one, so battle buffs do not pile
        // up from layer to layer.
        hero->babelBuffList.emplace();
        const bool first = hero->IsFirstCanZhan();
        for (const TowerScripts::BuffEntry& e : entries) {
            const ::tower_buff* row = dm.GetTownBuffBySkillId(e.buffId);
            if (!row || !Matches(e, *hero)) continue;
            if (row->type == kAttrBuff) {
                if (!first) continue;
                // On a continued run the lower levels are added too, which relies on the levels of
                // a buff having consecutive ids. Id 503 at level 3 adds 503, 502 and 501;
                // otherwise only 503 is added.
                const std::int32_t levels = isContinueChallenge && row->buffLevel > 1 ? row->buffLevel : 1;
                for (std::int32_t i = 0; i < levels; ++i)
                    hero->AddBabelBuffAttr(e.buffId - i);
            } else if (row->type == kBattleBuff) {
                // Only ids found in the buff table enter the list.
                if (const ::buff* b = dm.GetBuffById(row->skillId)) hero->babelBuffList->push_back(b->Id);
            } else if (const ::skill* skillRow = dm.GetSkillById(e.buffId)) {
                if ((skillRow->skillType == kAttrSkill && first) || skillRow->skillType == kGainedSkill)
                    AddSkillToHero(&skills, &attrs, skillRow, row->buffLevel, hero);
            }
        }
        // Must follow the entry loop, because the refresh is skipped while the list is empty.
        RebindNormalAttacks(*hero);
    }
}

// Teaches the skill and notes in the two maps what the slot should show for it. False means only
// that the skill or the hero was null; a hero of another kind still gets its slot entry and true.
// Either map may be null, which leaves that note out.
bool TowerClimb::AddSkillToHero(SlotSkills* dictSlotId, SlotAttrs* dictAttrSlotId, const ::skill* tbSkill,
                                std::int32_t skillLv, Hero* heroJs) {
    RW_PATCH(TowerClimb, AddSkillToHero, dictSlotId, dictAttrSlotId, tbSkill, skillLv, heroJs);
    if (!tbSkill || !heroJs) return false;
    const ::hero* heroRow = heroJs->TbHero();
    if (heroRow && heroRow->kind == tbSkill->kind) {
        // The row's id belongs to level skillLv, so this steps back to the id of level 1: id 2013
        // at level 3 gives 2011. The level goes separately, through MaxLevelProtect.
        BattleLinks::Skills().AddSkillByLevel(*heroJs, tbSkill->Id - skillLv + 1, MaxLevelProtect(skillLv));
    }
    const std::int32_t slotId = heroJs->SlotId();
    if (tbSkill->skillType == kAttrSkill) {
        if (!tbSkill->addPar1.empty() && dictAttrSlotId) {
            const SpliteExtend::Parts parts = SpliteExtend::SpliteVerticalLine(tbSkill->addPar1);
            const auto& names =
                EnumReflectionExtend::NameToEnum<AttrEnum>(&Rw::Reflection::TypeOf<AttrEnum>());
            const auto named = parts.empty() ? names.end() : names.find(std::string(parts[0]));
            // An empty or unknown attribute name costs only the slot effect and is logged; the
            // skill itself has already been handled above.
            if (named == names.end())
                P::LogError("AddSkillToHero: skill " + std::to_string(tbSkill->Id) + " addPar1 \"" +
                            tbSkill->addPar1 + "\" names no attribute");
            else
                dictAttrSlotId->try_emplace(slotId, named->second);
        }
    } else if (tbSkill->skillType == kGainedSkill && dictSlotId) {
        // try_emplace keeps the first skill noted for a slot, so later ones do not replace it.
        dictSlotId->try_emplace(slotId, tbSkill->Id);
    }
    return true;
}

// The value is in ten-thousandths, as SetBabelEnemyFixAttrs reads it: 2500 means 25% more. Bonuses
// take effect on enemies only when that method runs for them.
void TowerClimb::SetBabelFixAttr(AttrEnum attrName, std::int32_t value, bool isHero) {
    RW_PATCH(TowerClimb, SetBabelFixAttr, attrName, value, isHero);
    auto& table = isHero ? m_team.mBabelEnemyFixAttrByHero : m_team.mBabelEnemyFixAttrBySoldier;
    if (!table) table = std::make_unique<tsl::ordered_map<AttrEnum, std::int32_t>>();
    // A second bonus for one attribute keeps the first.
    if (!table->try_emplace(attrName, value).second)
        P::LogError("SetBabelFixAttr: attribute " + std::to_string(static_cast<std::int32_t>(attrName)) +
                    " already has a bonus; the first is kept");
}

// Empties the tables but keeps them allocated. Without this step an old bonus would win over a new
// one for the same attribute, as the first is kept.
void TowerClimb::ClearBabelFixAttrs() {
    RW_PATCH(TowerClimb, ClearBabelFixAttrs);
    if (m_team.mBabelEnemyFixAttrByHero) m_team.mBabelEnemyFixAttrByHero->clear();
    if (m_team.mBabelEnemyFixAttrBySoldier) m_team.mBabelEnemyFixAttrBySoldier->clear();
}

// Scales the enemy's starting values in place, so run it once for each enemy: a second call would
// multiply the already raised value.
void TowerClimb::SetBabelEnemyFixAttrs(ICharacter* enemyJs) {
    RW_PATCH(TowerClimb, SetBabelEnemyFixAttrs, enemyJs);
    if (!enemyJs) return;
    const auto& table = enemyJs->CharacterType() == kHeroCharacter ? m_team.mBabelEnemyFixAttrByHero
                                                                   : m_team.mBabelEnemyFixAttrBySoldier;
    if (!table || table->empty()) return;
    GlobalData::AttrTable& init = enemyJs->DictAttrsInitData();
    ObserverDictionary& live = enemyJs->DictAttrsData();
    for (const auto& [attr, v] : *table) {
        auto it = init.find(attr);
        // A bonus for an attribute the enemy does not have is skipped, not created.
        if (it == init.end()) continue;
        // The division is done in float so that small bonuses survive. With v = 2500 and a base of
        // 800 the result is 1.25 * 800 = 1000.
        const float x = (static_cast<float>(v) / 10000.0f + 1.0f) * it->second;
        // tsl::ordered_map gives const access through it->second, so the write goes through
        // value(). The initial and the live table both receive the number and stay in step.
        it.value() = x;
        live.Set(attr, x);
    }
}
