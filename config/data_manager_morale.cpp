// The hero row as the battle sees it (merged with the worn show), monster rows, and the morale
// rule of a hero or monster per game type.

#include <string>

#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/hero_tower.h"
#include "config/generated/records/monster.h"
#include "util/p.h"

namespace {

// The per-type morale of a row: diffmoraleRise gives each type's rise (first entry of a type
// wins), diffmoraleStart each type's start range (a later entry overwrites). Nothing when the
// first rise entry names game type 0.
template <class Row>
DataManager::MoraleMap MoraleMapOf(const Row& row) {
    DataManager::MoraleMap map;
    const auto& rise = row.diffmoraleRise;
    // An empty rise list, or a first entry for type 0, ends the work before the start ranges are
    // read. MoraleOf then serves every type of this row from its plain moraleRise and moraleStart.
    if (rise.empty() || rise.front().empty() || rise.front().front() == 0) return map;
    for (const auto& entry : rise) {
        // A rise entry holds the type at index 0 and the rise at index 1. The size test comes
        // first, so entry[0] is not read from an empty entry.
        if (entry.size() < 2 || map.count(entry[0])) continue;
        auto config = std::make_shared<HeroConfig_Skill>();
        config->AddManage = static_cast<float>(entry[1]);
        config->Type = entry[0];
        config->heroid = row.Id;
        map.emplace(entry[0], std::move(config));
    }
    for (const auto& entry : row.diffmoraleStart) {
        // A start entry is a list of lists: entry[0][0] names the type and entry[1] is the range.
        // For example {{3}, {10, 20}} gives type 3 the range {10, 20}.
        if (entry.size() < 2 || entry[0].empty()) continue;
        const std::int32_t type = entry[0][0];
        auto it = map.find(type);
        // A type with a start range but no rise still gets a rule. Its AddManage stays as
        // constructed, and MoraleOf puts the row's moraleRise there if it is 0.
        if (it == map.end()) {
            auto config = std::make_shared<HeroConfig_Skill>();
            config->Type = type;
            config->heroid = row.Id;
            it = map.emplace(type, std::move(config)).first;
        }
        // This stores the address of the row's own list, not a copy, so the range can be read only
        // as long as the row lives and its diffmoraleStart is not resized.
        it->second->MangageRange = &entry[1];
    }
    return map;
}

}  // namespace

// Finds the origin row and lays the show over it. Null means that the id has no origin row; if the
// merge yields nothing, the origin row itself is returned. enemySkinId counts only when isEnemy is
// true, since the own side passes 0 to the merge.
const ::hero* DataManager::GetHeroById(std::int32_t id, std::int32_t enemySkinId, bool isEnemy) {
    RW_PATCH(DataManager, GetHeroById, id, enemySkinId, isEnemy);
    LoadHeroConfigs();
    const ::hero* base = GetOriginHeroById(id);
    if (!base) return nullptr;
    ::hero* merged = AddSkinToHero(*base, -1, isEnemy ? enemySkinId : 0, isEnemy, 1);
    if (!merged) return base;
    // The action mode reads these from the hero's own row, whatever the show.
    merged->troopsVolume = base->troopsVolume;
    merged->Castingdistance = base->Castingdistance;
    merged->AttackDistance = base->AttackDistance;
    merged->arpgspeed = base->arpgspeed;
    merged->lockrange = base->lockrange;
    merged->arpgSkill = base->arpgSkill;
    merged->arpgSkill1 = base->arpgSkill1;
    merged->arpgDeathSound = base->arpgDeathSound;
    merged->arpgSize = base->arpgSize;
    merged->ArpgSkillCd = base->ArpgSkillCd;
    merged->ArpgActionSpeed = base->ArpgActionSpeed;
    return merged;
}

const ::hero* DataManager::SelfGetHeroById(std::int32_t id) {
    RW_PATCH(DataManager, SelfGetHeroById, id);
    return GetHeroById(id, 0, false);
}

const ::hero* DataManager::EmenyGetHeroById(std::int32_t id) {
    RW_PATCH(DataManager, EmenyGetHeroById, id);
    return GetHeroById(id, 0, true);
}

// The result points into a config row, so callers must not keep it longer than that row. Null
// means no row was found.
const std::vector<std::int32_t>* DataManager::GetHeroSkill1ById(std::int32_t id, std::int32_t enemySkinId,
                                                                bool isEnemy) {
    RW_PATCH(DataManager, GetHeroSkill1ById, id, enemySkinId, isEnemy);
    // During a tower defense fight the skills come from hero_tower alone. A hero without a row
    // there gives null, with no fallback to the hero table.
    if (m_gameCtrl->curGameStatus() == GameCtrlValues::kFighting &&
        m_gameCtrl->gameType() == GameCtrlValues::kTowerDefense) {
        const ::hero_tower* tower = GetHeroTowerById(id);
        if (!tower) return nullptr;
        // Any nonzero enemySkinId selects the show's skills here, whatever isEnemy says; the
        // branch for other modes leaves that choice to GetHeroById.
        return enemySkinId != 0 ? &tower->heroshowskills1 : &tower->skills1;
    }
    const ::hero* row = GetHeroById(id, enemySkinId, isEnemy);
    return row ? &row->skills1 : nullptr;
}

// A miss is not reported here. GetMonsterSkillMorale passes the null on to MoraleOf, which logs it
// and answers with a neutral rule.
const ::monster* DataManager::GetMonsterById(std::int32_t id) {
    RW_PATCH(DataManager, GetMonsterById, id);
    return mmonsterMaping.Find(
        monsterData, id, DataIndex::Insert::Guarded, "monster", [](const ::monster& r) { return r.Id; },
        "monster表存在重复id id= {0}");
}

DataManager::MoraleMap DataManager::OnFindHeroConfig_Skill(const ::hero& date) {
    RW_PATCH_STATIC(DataManager, OnFindHeroConfig_Skill, date);
    return MoraleMapOf(date);
}

DataManager::MoraleMap DataManager::OnFindMonsterConfig_Skill(const ::monster& date) {
    RW_PATCH_STATIC(DataManager, OnFindMonsterConfig_Skill, date);
    return MoraleMapOf(date);
}

// Returns the rule of one id and game type, building it on first use. Values set for the type win,
// and the row's general values fill the gaps: with diffmoraleRise {{3, 5}} and moraleRise 2, type
// 3 rises by 5 and type 4 by 2.
template <class Row>
const HeroConfig_Skill& DataManager::MoraleOf(std::unordered_map<std::int32_t, MoraleMap>& cache,
                                              std::int32_t id, std::int32_t type, const Row* row,
                                              std::string_view what) {
    if (!row) {
        // No row to take the rule from: a neutral rule for the game type, one object per id and type.
        P::PrintError(std::string(what) + "表没有id=" + std::to_string(id) +
                      "的数据; neutral morale for game type " + std::to_string(type));
        // Neutral rules live apart from the cache, so once a row exists for the id, its real rule
        // is used.
        auto& neutral = m_neutralMorale[DataIndex::Key64(id, type)];
        if (!neutral) {
            neutral = std::make_unique<HeroConfig_Skill>();
            neutral->heroid = id;
            neutral->Type = type;
        }
        return *neutral;
    }
    // The row is parsed once per id; later changes to its rise entries do not reach a map already
    // cached.
    auto found = cache.find(id);
    if (found == cache.end()) found = cache.emplace(id, MoraleMapOf(*row)).first;
    // The index operator adds an empty pointer for a type the row does not list, and the next
    // block fills it. The rule sits behind a pointer, so the returned reference survives a rehash.
    auto& config = found->second[type];
    if (!config) {
        config = std::make_shared<HeroConfig_Skill>();
        config->Type = type;
        config->heroid = row->Id;
        config->AddManage = static_cast<float>(row->moraleRise);
        config->MangageRange = &row->moraleStart;
    }
    // A rise of 0 counts as not set, so a type listed with 0 takes the row's moraleRise.
    if (config->AddManage == 0) config->AddManage = static_cast<float>(row->moraleRise);
    if (!config->MangageRange) config->MangageRange = &row->moraleStart;
    return *config;
}

// The rule is cached by hero id alone and taken from the own side's row with skin 0, so both sides
// share it.
const HeroConfig_Skill& DataManager::GetHeroSkillMorale(std::int32_t heroid, std::int32_t type) {
    RW_PATCH(DataManager, GetHeroSkillMorale, heroid, type);
    return MoraleOf(m_SkillMoraleDic, heroid, type, GetHeroById(heroid, 0, false), "hero");
}

const HeroConfig_Skill& DataManager::GetMonsterSkillMorale(std::int32_t monsterid, std::int32_t type) {
    RW_PATCH(DataManager, GetMonsterSkillMorale, monsterid, type);
    return MoraleOf(m_MonsetrSkillMoraleDic, monsterid, type, GetMonsterById(monsterid), "monster");
}

// Only the Id of the given row is used. The rule is looked up again by id for the current game
// type, so morale fields changed on a private copy have no effect. The cast drops any fraction.
std::int32_t DataManager::GetHeromoraleRise(const ::hero& her) {
    RW_PATCH(DataManager, GetHeromoraleRise, her);
    return static_cast<std::int32_t>(GetHeroSkillMorale(her.Id, m_gameCtrl->gameType()).AddManage);
}

// As with heroes, the passed row supplies just its Id, and the game type is read at call time, so
// the answer can change between modes.
std::int32_t DataManager::GetMonstermoraleRise(const ::monster& mo) {
    RW_PATCH(DataManager, GetMonstermoraleRise, mo);
    return static_cast<std::int32_t>(GetMonsterSkillMorale(mo.Id, m_gameCtrl->gameType()).AddManage);
}
