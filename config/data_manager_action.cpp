// The action (boss) mode's skills, buffs, cameras, heroes, stages, gather points, boss constants
// and soldier purchase ratios, and the soldier counts of a formation.

#include <string>

#include "config/data_manager.h"
#include "config/generated/records/Arpg_Skill.h"
#include "config/generated/records/Arpg_SkillBuff.h"
#include "config/generated/records/Arpg_boss_constant.h"
#include "config/generated/records/Arpg_fb.h"
#include "config/generated/records/Arpg_gather.h"
#include "config/generated/records/Arpghero.h"
#include "config/generated/records/arpg_camera.h"
#include "config/generated/records/arpg_soldier_buy_ratio.h"
#include "config/generated/records/formationsoldier_num.h"
#include "util/p.h"

using DataIndex::Insert;

namespace {

// The key arpgSkillDic gives each row. GetArpgSkillByLv packs its own key with the same order and
// the same 100, so a change here has to be made there too, or its lookups miss.
DataIndex::PackedKey SkillLevelKey(const ::Arpg_Skill& r) {
    return DataIndex::PackRow(r.SkillId, 100, r.SkillLevel);
}

}  // namespace

// The whole index by skill id and level. The map holds plain pointers to rows and owns none of
// them, so a pointer taken from it must not outlive the table's list.
const DataIndex::IndexMap<std::int32_t, const ::Arpg_Skill*>& DataManager::arpgSkillDic() {
    RW_PATCH(DataManager, arpgSkillDic);
    return m_arpgSkillDic.Get(arpg_Skills, Insert::Strict, "Arpg_Skill", SkillLevelKey);
}

// Goes through arpgSkillDic instead of reading the index member, so both share one way of building
// it. A pair without a row is logged and gives null, which callers have to expect.
const ::Arpg_Skill* DataManager::GetArpgSkillByLv(std::int32_t skillId, std::int32_t lv) {
    RW_PATCH(DataManager, GetArpgSkillByLv, skillId, lv);
    const auto& map = arpgSkillDic();
    // Skill id first, then level, as in SkillLevelKey. Swapped arguments would still compile,
    // since both are plain integers, but would ask for another row.
    auto it = map.find(DataIndex::Pack(skillId, 100, lv));
    if (it != map.end()) return it->second;
    P::PrintError("no find Arpg_Skill cfg by id and lv : " + std::to_string(skillId) + "," +
                  std::to_string(lv));
    return nullptr;
}

// Looks at the same list as GetArpgSkillByLv but by the row's own ID, not by SkillId. The two
// numbers are not interchangeable: a caller that holds a SkillId and a level needs the other
// method.
const ::Arpg_Skill* DataManager::GetArpgSkill(std::int32_t skillId) {
    RW_PATCH(DataManager, GetArpgSkill, skillId);
    return arpg_SkillsDic.Find(arpg_Skills, skillId, Insert::First, "Arpg_Skill",
                               [](const ::Arpg_Skill& r) { return r.ID; });
}

const ::Arpg_SkillBuff* DataManager::GetArpgBuffer(std::int32_t bufferId) {
    RW_PATCH(DataManager, GetArpgBuffer, bufferId);
    return arpg_SkillsBuffDic.Find(arpg_SkillsBuffs, bufferId, Insert::First, "Arpg_SkillBuff",
                                   [](const ::Arpg_SkillBuff& r) { return r.ID; });
}

// The boss id is compared with the camera row's Id, so a boss has a camera here only if a row
// carries the boss's own number.
const ::arpg_camera* DataManager::GetArpgCamera(std::int32_t bossId) {
    RW_PATCH(DataManager, GetArpgCamera, bossId);
    return arpg_CamerasDic.Find(arpg_Cameras, bossId, Insert::First, "arpg_camera",
                                [](const ::arpg_camera& r) { return r.Id; });
}

// Despite the parameter's name, the number is matched against the hero row's Id. GetArpgFb names
// its parameter the same way and matches a stage's ID.
const ::Arpghero* DataManager::GetArpgHero(std::int32_t bufferId) {
    RW_PATCH(DataManager, GetArpgHero, bufferId);
    return arpg_HerosDic.Find(arpg_Heros, bufferId, Insert::First, "Arpghero",
                              [](const ::Arpghero& r) { return r.Id; });
}

const ::Arpg_fb* DataManager::GetArpgFb(std::int32_t bufferId) {
    RW_PATCH(DataManager, GetArpgFb, bufferId);
    return arpg_FbsDic.Find(arpg_Fbs, bufferId, Insert::First, "Arpg_fb",
                            [](const ::Arpg_fb& r) { return r.ID; });
}

const ::Arpg_gather* DataManager::GetArpgGather(std::int32_t gatherId) {
    RW_PATCH(DataManager, GetArpgGather, gatherId);
    return arpg_GathersDic.Find(arpg_Gathers, gatherId, Insert::First, "Arpg_gather",
                                [](const ::Arpg_gather& r) { return r.ID; });
}

// A row has to agree in season type, difficulty and layer together. There is no fallback to a
// lower layer or another difficulty when the exact combination is absent.
const ::Arpg_boss_constant* DataManager::GetArpgBossConstant(std::int32_t seasonType,
                                                             std::int32_t difficultType,
                                                             std::int32_t bossLayer) {
    RW_PATCH(DataManager, GetArpgBossConstant, seasonType, difficultType, bossLayer);
    return arpgBossConstantDic.Find(arpg_boss_constant, IntKey3{seasonType, difficultType, bossLayer},
                                    Insert::Strict, "Arpg_boss_constant", [](const ::Arpg_boss_constant& r) {
                                        // Same member order as the key built from the arguments
                                        // above. The three values share one type, so the compiler
                                        // would not notice if the two orders drifted apart.
                                        return IntKey3{r.seasonType, r.difficultType, r.bossLayer};
                                    });
}

// The number has to equal a row's Times. A count past the last row is not mapped to the last ratio
// here, so the caller decides what applies then.
const ::arpg_soldier_buy_ratio* DataManager::GetaapgSoldierBuyRatioByNum(std::int32_t num) {
    RW_PATCH(DataManager, GetaapgSoldierBuyRatioByNum, num);
    return arpgSoldierBuyRatioDic.Find(arpgSoldierBuyRatioList, num, Insert::Strict, "arpg_soldier_buy_ratio",
                                       [](const ::arpg_soldier_buy_ratio& r) { return r.Times; });
}

// Picks the hero count's group, then the first row whose maximum is strictly above the soldier
// count. With maxima 100 and 200 in that order, 99 gives the first row, 100 already gives the
// second, and 200 gives null.
const ::formationsoldier_num* DataManager::GetFormationSoldierNum(std::int32_t heroNum,
                                                                  std::int32_t soldierNum) {
    RW_PATCH(DataManager, GetFormationSoldierNum, heroNum, soldierNum);
    const auto* group = formationsoldier_NumsDic.Find(
        formationsoldier_Nums, heroNum, [](const ::formationsoldier_num& r) { return r.heroNum; });
    // An unknown hero count gives the same null as a soldier count at or above every maximum in
    // the group, so callers cannot tell the two apart.
    if (!group) return nullptr;
    // The table's order decides; minsoldiernumber is not consulted.
    for (const ::formationsoldier_num* row : *group)
        if (row->maxsoldiernumber > soldierNum) return row;
    return nullptr;
}
