// Id probes of the world map, alliance, meta, era, tower, artifact and exclusive tables, each with its miss
// report.

#include <string>

#include "config/data_manager.h"
#include "config/generated/records/Contribute.h"
#include "config/generated/records/Monstersiege_soldier.h"
#include "config/generated/records/TDSkill.h"
#include "config/generated/records/artifact.h"
#include "config/generated/records/artifact_cultivate.h"
#include "config/generated/records/artifact_entry.h"
#include "config/generated/records/emperor_map.h"
#include "config/generated/records/era.h"
#include "config/generated/records/era_hero.h"
#include "config/generated/records/era_popularity.h"
#include "config/generated/records/exclusive_equipment.h"
#include "config/generated/records/homePage_task.h"
#include "config/generated/records/map.h"
#include "config/generated/records/map_innerarea.h"
#include "config/generated/records/monster_tower.h"
#include "config/generated/records/point.h"
#include "config/generated/records/pvp_map.h"
#include "config/generated/records/runeWords_skill.h"
#include "config/generated/records/salepng.h"
#include "config/generated/records/share_artifact_level.h"
#include "config/generated/records/tower_buff.h"
#include "config/generated/records/type_exclusive_skill.h"
#include "config/generated/records/type_union_Authority.h"
#include "config/generated/records/type_union_badge.h"
#include "config/generated/records/type_union_skill.h"
#include "config/generated/records/vip_previlege.h"
#include "config/generated/records/vip_subscribe.h"
#include "config/generated/records/worldMapRes.h"
#include "config/generated/records/yindao.h"
#include "util/p.h"

using DataIndex::Insert;

// The pattern for the getters below: Find receives the bound list, the key, an insert mode and a
// function that reads the key from a row, and gives null on a miss. The insert mode differs
// between tables, so keep it when a getter is copied.
const ::worldMapRes* DataManager::GetWorldMapResById(std::int32_t id) {
    RW_PATCH(DataManager, GetWorldMapResById, id);
    const ::worldMapRes* row = worldMapResDict.Find(worldMapResData, id, Insert::Overwrite, "worldMapRes",
                                                    [](const ::worldMapRes& r) { return r.Id; });
    // The report stands outside Find, so it is printed on every failed call, not once per id. A
    // caller that polls an absent id fills the log.
    if (!row) P::PrintError("worldMapRes表没有id=" + std::to_string(id) + "的数据");
    return row;
}

// A miss is silent here, so the caller has to test for null itself and gets no log line to go by.
const ::map_innerarea* DataManager::GetMapInnerareaById(std::int32_t id) {
    RW_PATCH(DataManager, GetMapInnerareaById, id);
    const ::map_innerarea* row = dictMapInnerarea.Find(innerAreaData, id, Insert::Overwrite, "map_innerarea",
                                                       [](const ::map_innerarea& r) { return r.Id; });
    return row;
}

// Returns null without a report when the id has no map row. It uses Overwrite like the two getters
// above, while most tables below use Strict.
const ::map* DataManager::GetMapInfo(std::int32_t id) {
    RW_PATCH(DataManager, GetMapInfo, id);
    const ::map* row = mapsDict.Find(maps, id, Insert::Overwrite, "map", [](const ::map& r) { return r.Id; });
    return row;
}

// The key is the mapId column, not a row Id, and it is the whole key: no type takes part in the
// lookup.
const ::emperor_map* DataManager::GetMapCfgByMapId(std::int32_t id) {
    RW_PATCH(DataManager, GetMapCfgByMapId, id);
    const ::emperor_map* row = m_emperorMapDic.Find(emperorMapList, id, Insert::Strict, "emperor_map",
                                                    [](const ::emperor_map& r) { return r.mapId; });
    if (!row) P::PrintError("no find emperor_map cfg by type and mapid : " + std::to_string(id));
    return row;
}

// Works like GetMapCfgByMapId but on its own list and index, so the same mapId can exist in one
// table and be missing in the other.
const ::pvp_map* DataManager::GetPvpMapCfgByMapId(std::int32_t id) {
    RW_PATCH(DataManager, GetPvpMapCfgByMapId, id);
    const ::pvp_map* row = m_pvpMapDic.Find(campMapList, id, Insert::Strict, "pvp_map",
                                            [](const ::pvp_map& r) { return r.mapId; });
    if (!row) P::PrintError("no find pvp_map cfg by type and mapid : " + std::to_string(id));
    return row;
}

// The rank id is matched against the row's Id. An unknown rank is logged and gives null, which the
// caller must handle before reading any right from the row.
const ::type_union_Authority* DataManager::GetAllianceRankInfoByRankId(std::int32_t id) {
    RW_PATCH(DataManager, GetAllianceRankInfoByRankId, id);
    const ::type_union_Authority* row =
        munion_Authority.Find(union_Authoritys, id, Insert::Strict, "type_union_Authority",
                              [](const ::type_union_Authority& r) { return r.Id; });
    if (!row) P::PrintError("type_union_Authority表没有指定的数据 id=" + std::to_string(id));
    return row;
}

// Despite its name it returns a single row, the one whose Id matches, or null after a report.
const ::Contribute* DataManager::GetAllContributeById(std::int32_t id) {
    RW_PATCH(DataManager, GetAllContributeById, id);
    const ::Contribute* row = mContributeMap.Find(Contributes, id, Insert::Strict, "Contribute",
                                                  [](const ::Contribute& r) { return r.Id; });
    if (!row) P::PrintError("Contribute表没有指定的数据 id=" + std::to_string(id));
    return row;
}

// A badge id that has no row is logged and answered with null; no default badge is put in its
// place.
const ::type_union_badge* DataManager::GetAllianceUnionBadgeById(std::int32_t id) {
    RW_PATCH(DataManager, GetAllianceUnionBadgeById, id);
    const ::type_union_badge* row = munionBadgeMap.Find(union_Badges, id, Insert::Strict, "type_union_badge",
                                                        [](const ::type_union_badge& r) { return r.Id; });
    if (!row) P::PrintError("type_union_badge表没有指定的数据 id=" + std::to_string(id));
    return row;
}

// The key is skillId rather than Id, so pass the skill's own number. A row Id would find nothing
// or a different skill.
const ::type_union_skill* DataManager::GetAllianceSkillById(std::int32_t id) {
    RW_PATCH(DataManager, GetAllianceSkillById, id);
    const ::type_union_skill* row =
        munionSkillMap.Find(union_skills, id, Insert::Strict, "type_union_skill",
                            [](const ::type_union_skill& r) { return r.skillId; });
    if (!row) P::PrintError("type_union_skill表没有指定的数据 id=" + std::to_string(id));
    return row;
}

// The only getter in this group that tests its list before the lookup. Once the list is bound, an
// unknown id is reported like elsewhere, so null alone does not tell the two cases apart.
const ::point* DataManager::GetPointById(std::int32_t id) {
    RW_PATCH(DataManager, GetPointById, id);
    if (!pointData) return nullptr;  // nothing bound yet: null, and nothing to report
    const ::point* row =
        mpointMaping.Find(pointData, id, Insert::Strict, "point", [](const ::point& r) { return r.Id; });
    if (!row) P::PrintError("point表没有指定的数据 id=" + std::to_string(id));
    return row;
}

// Matches on Id; the miss report carries only the list name and the id, so search the log for
// vipSubscribeData rather than for the table name.
const ::vip_subscribe* DataManager::GetVipSubscribeDataById(std::int32_t id) {
    RW_PATCH(DataManager, GetVipSubscribeDataById, id);
    const ::vip_subscribe* row = mvip_subscribeMaping.Find(
        vipSubscribeData, id, Insert::Strict, "vip_subscribe", [](const ::vip_subscribe& r) { return r.Id; });
    if (!row) P::PrintError("vipSubscribeData id=" + std::to_string(id));
    return row;
}

// The counterpart for privileges, with its own index. Its miss report likewise starts with the
// list name, vipPrevilegeData.
const ::vip_previlege* DataManager::GetVipPrevilegeDataById(std::int32_t id) {
    RW_PATCH(DataManager, GetVipPrevilegeDataById, id);
    const ::vip_previlege* row = mvip_previlegeMaping.Find(
        vipPrevilegeData, id, Insert::Strict, "vip_previlege", [](const ::vip_previlege& r) { return r.Id; });
    if (!row) P::PrintError("vipPrevilegeData id=" + std::to_string(id));
    return row;
}

// The id is that of the salepng row. A miss is logged and gives null, so a caller needs its own
// answer for a picture that is not configured.
const ::salepng* DataManager::GetSalepngById(std::int32_t id) {
    RW_PATCH(DataManager, GetSalepngById, id);
    const ::salepng* row = salepngMaping.Find(salepngData, id, Insert::Strict, "salepng",
                                              [](const ::salepng& r) { return r.Id; });
    if (!row) P::PrintError("salepng表没有指定的数据 id=" + std::to_string(id));
    return row;
}

// An id with no yindao row gives null after a report, so a caller that steps through ids should
// stop on null rather than go on reading.
const ::yindao* DataManager::GetYindaoByID(std::int32_t id) {
    RW_PATCH(DataManager, GetYindaoByID, id);
    const ::yindao* row =
        yindaoMap.Find(yindaoData, id, Insert::Strict, "yindao", [](const ::yindao& r) { return r.Id; });
    if (!row) P::PrintError("yindao表没有指定的数据 ID=" + std::to_string(id));
    return row;
}

// Null comes back without a log line. A caller that regards a missing task as an error has to
// report it.
const ::homePage_task* DataManager::GetHomePageTaskById(std::int32_t id) {
    RW_PATCH(DataManager, GetHomePageTaskById, id);
    const ::homePage_task* row = mhomePageTask.Find(HomePgaeTask, id, Insert::Strict, "homePage_task",
                                                    [](const ::homePage_task& r) { return r.Id; });
    return row;
}

// The era tables name their key column id in lower case, unlike most tables here, so the shared
// pattern has to read r.id.
const ::era* DataManager::GetEra(std::int32_t id) {
    RW_PATCH(DataManager, GetEra, id);
    const ::era* row = map_eraDict.Find(eras, id, Insert::Strict, "era", [](const ::era& r) { return r.id; });
    if (!row) P::PrintError("era表没有id=" + std::to_string(id) + "的数据");
    return row;
}

// The key is the id of the era_hero row. Nothing here ties it to an id of the era table or the
// hero table, so do not pass one of those without checking the data.
const ::era_hero* DataManager::GetEraHero(std::int32_t id) {
    RW_PATCH(DataManager, GetEraHero, id);
    const ::era_hero* row = map_eraHeroDict.Find(era_heros, id, Insert::Strict, "era_hero",
                                                 [](const ::era_hero& r) { return r.id; });
    if (!row) P::PrintError("era_hero表没有id=" + std::to_string(id) + "的数据");
    return row;
}

// Looks up one popularity row by its exact id. A value that lies between two rows finds nothing
// and is logged; there is no search for the nearest lower row.
const ::era_popularity* DataManager::GetPopularity(std::int32_t id) {
    RW_PATCH(DataManager, GetPopularity, id);
    const ::era_popularity* row = map_popularityDict.Find(popularitys, id, Insert::Strict, "era_popularity",
                                                          [](const ::era_popularity& r) { return r.id; });
    if (!row) P::PrintError("era_popularity表没有id=" + std::to_string(id) + "的数据");
    return row;
}

// Needs an exact Id match; an unknown soldier is logged and gives null.
const ::Monstersiege_soldier* DataManager::GetMonstersiege_soldierById(std::int32_t id) {
    RW_PATCH(DataManager, GetMonstersiege_soldierById, id);
    const ::Monstersiege_soldier* row =
        Monstersiege_soldierMaping.Find(Monstersiege_soldiers, id, Insert::Strict, "Monstersiege_soldier",
                                        [](const ::Monstersiege_soldier& r) { return r.Id; });
    if (!row) P::PrintError("Monstersiege_soldiert表没有指定的数据 name=" + std::to_string(id));
    return row;
}

// Indexed by skillId, so the caller passes a skill number and not the Id of a buff row. A skill
// without a buff gives null and no report.
const ::tower_buff* DataManager::GetTownBuffBySkillId(std::int32_t id) {
    RW_PATCH(DataManager, GetTownBuffBySkillId, id);
    const ::tower_buff* row = mTowerBuffs.Find(towerBuffs, id, Insert::Strict, "tower_buff",
                                               [](const ::tower_buff& r) { return r.skillId; });
    return row;
}

// Uses Guarded insertion, which takes an extra text for repeated ids. That text concerns building
// the index; a plain miss prints nothing here and returns null.
const ::monster_tower* DataManager::GetMonsterTowerById(std::int32_t id) {
    RW_PATCH(DataManager, GetMonsterTowerById, id);
    return mmonsterTowerMaping.Find(
        monsterTowerData, id, Insert::Guarded, "monster_tower", [](const ::monster_tower& r) { return r.Id; },
        "monster表存在重复id id= {0}");
}

// The same Guarded form on the TDSkill list, keyed by the lower-case id column. Callers must test
// for null, since no miss is logged.
const ::TDSkill* DataManager::GetTDSkillById(std::int32_t id) {
    RW_PATCH(DataManager, GetTDSkillById, id);
    return tdskillMaping.Find(
        tdskillData, id, Insert::Guarded, "TDSkill", [](const ::TDSkill& r) { return r.id; },
        "monster表存在重复id id= {0}");
}

// Goes from a hero to its artifact: the index is keyed by the row's hero column, so pass a hero
// id. A hero without an artifact row is logged as a miss.
const ::artifact* DataManager::GetArtifactByHeroId(std::int32_t id) {
    RW_PATCH(DataManager, GetArtifactByHeroId, id);
    const ::artifact* row = martifactMaping.Find(artifactData, id, Insert::Strict, "artifact",
                                                 [](const ::artifact& r) { return r.hero; });
    if (!row) P::PrintError("artifact表没有指定的数据 heroId=" + std::to_string(id));
    return row;
}

// Here the key is the cultivate row's own Id, not a hero id as in GetArtifactByHeroId, so the two
// arguments are not interchangeable.
const ::artifact_cultivate* DataManager::GetArtifactCultivateById(std::int32_t id) {
    RW_PATCH(DataManager, GetArtifactCultivateById, id);
    const ::artifact_cultivate* row =
        martifact_cultivateMaping.Find(artifactCultivateData, id, Insert::Strict, "artifact_cultivate",
                                       [](const ::artifact_cultivate& r) { return r.Id; });
    if (!row) P::PrintError("artifact_cultivate表没有指定的数据 id=" + std::to_string(id));
    return row;
}

// Takes the Id of an entry row. A wrong id is logged and returns null, so check the result before
// reading the entry.
const ::artifact_entry* DataManager::GetArtifactEntryById(std::int32_t id) {
    RW_PATCH(DataManager, GetArtifactEntryById, id);
    const ::artifact_entry* row =
        martifact_entryMaping.Find(artifactEntryData, id, Insert::Strict, "artifact_entry",
                                   [](const ::artifact_entry& r) { return r.Id; });
    if (!row) P::PrintError("artifact_entry表没有指定的数据 id=" + std::to_string(id));
    return row;
}

// Reads the same list as GetExclusiveEquipWithEqpId but indexes it by hero. Pass a hero id here
// and an equipment id there; the types are equal, so the compiler will not catch a mix-up.
const ::exclusive_equipment* DataManager::GetExclusiveEquip(std::int32_t id) {
    RW_PATCH(DataManager, GetExclusiveEquip, id);
    const ::exclusive_equipment* row =
        mExclusive_EquipmentsDic.Find(Exclusive_Equipments, id, Insert::Strict, "exclusive_equipment",
                                      [](const ::exclusive_equipment& r) { return r.hero; });
    if (!row) P::PrintError("exclusive_equipment表没有指定的数据 heroId=" + std::to_string(id));
    return row;
}

// The second index over Exclusive_Equipments, keyed by equipmentId. It needs a member of its own,
// because one index holds a single kind of key. If the list is ever replaced, both indexes are
// concerned.
const ::exclusive_equipment* DataManager::GetExclusiveEquipWithEqpId(std::int32_t id) {
    RW_PATCH(DataManager, GetExclusiveEquipWithEqpId, id);
    const ::exclusive_equipment* row =
        mExclusive_EquipmentsDic_eqpid.Find(Exclusive_Equipments, id, Insert::Strict, "exclusive_equipment",
                                            [](const ::exclusive_equipment& r) { return r.equipmentId; });
    if (!row) P::PrintError("exclusive_equipment表没有指定的数据 eqpId=" + std::to_string(id));
    return row;
}

// The argument is a level, not a row Id. A level beyond the table returns null without a report,
// so a caller can use the null to notice that no such level exists.
const ::share_artifact_level* DataManager::GetShareArtifactLevel(std::int32_t id) {
    RW_PATCH(DataManager, GetShareArtifactLevel, id);
    const ::share_artifact_level* row =
        mShare_Artifact_LevelsDic.Find(Share_Artifact_Levels, id, Insert::Strict, "share_artifact_level",
                                       [](const ::share_artifact_level& r) { return r.level; });
    return row;
}

// Keyed by skillId. A miss is logged with that number, which helps to trace the equipment or hero
// data that named the skill.
const ::type_exclusive_skill* DataManager::GetExclusiveSkill(std::int32_t id) {
    RW_PATCH(DataManager, GetExclusiveSkill, id);
    const ::type_exclusive_skill* row =
        mExclusive_SkillsDic.Find(Exclusive_Skills, id, Insert::Strict, "type_exclusive_skill",
                                  [](const ::type_exclusive_skill& r) { return r.skillId; });
    if (!row) P::PrintError("type_exclusive_skill表没有指定的数据 skillid=" + std::to_string(id));
    return row;
}

// Matches the row's Id and stays silent on a miss, unlike GetExclusiveSkill, which reports one.
const ::runeWords_skill* DataManager::GetRuneWordsSkill(std::int32_t id) {
    RW_PATCH(DataManager, GetRuneWordsSkill, id);
    const ::runeWords_skill* row =
        mRuneWords_SkillsDic.Find(runeWords_skill_list, id, Insert::Strict, "runeWords_skill",
                                  [](const ::runeWords_skill& r) { return r.Id; });
    return row;
}
