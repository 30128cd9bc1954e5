/*
 * Registers the battle task log and its records with the script binder, so that scripts can read a
 * fight's totals, characters and skills. Binding runs from the outside in: the log binds its
 * character record, which binds its skill record. Lists of records are built anew for each call
 * and hold copies, which scripts can keep or change without touching the log's own records.
 */
#include "battle/targeting/targeting_scripts.h"

#include <memory>
#include <string>
#include <vector>

#include "battle/targeting/fight_log.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/script_fields.h"
#include "script/lua/script_binder.h"

// ConvertBufffType goes through a lambda because scripts pass a plain number, which is cast to the
// enumeration before the call.
void FightSkillData::BindScript(ScriptBinder& b) {
    b.Class<FightSkillData>()
        .Method("GetBuffStr", &FightSkillData::GetBuffStr)
        .Method("GetSkillAttack", &FightSkillData::GetSkillAttack)
        .Method("GetKillStr", &FightSkillData::GetKillStr)
        .Static("ConvertBufffType",
                [](std::int32_t type) { return ConvertBufffType(static_cast<BuffTypeEnum>(type)); })
        .Field("ConfigID", &FightSkillData::ConfigID)
        .Field("UserNum", &FightSkillData::UserNum)
        .Field("HitDamage", &FightSkillData::HitDamage)
        .Field("SkillType", &FightSkillData::SkillType);
}

void FightCharacterData::BindScript(ScriptBinder& b) {
    // GetsKills returns lists of this type, so its binding is requested along with the
    // character's.
    b.Bind<FightSkillData>();
    b.Class<FightCharacterData>()
        .Method("GetsKills",
                [](FightCharacterData& self) {
                    // Each call builds a new list, empty when there are no skills and never null.
                    // The ids, which are the map's keys, are dropped.
                    auto skills = std::make_shared<std::vector<std::shared_ptr<FightSkillData>>>();
                    for (const auto& [id, skill] : self.mSkills)
                        skills->push_back(std::make_shared<FightSkillData>(*skill));
                    return skills;
                })
        .Field("ConfigID", &FightCharacterData::ConfigID)
        .Field("HurtDamage", &FightCharacterData::HurtDamage)
        .Field("HitDamage", &FightCharacterData::HitDamage)
        .Field("ThornsDamage", &FightCharacterData::ThornsDamage)
        .Field("BattleCompanyNum", &FightCharacterData::BattleCompanyNum)
        .Field("DiedNum", &FightCharacterData::DiedNum);
}

void FightTaskLog::BindScript(ScriptBinder& b) {
    b.Bind<FightCharacterData>();
    // A side of the log: its totals, and copies of its characters (the pooled records are
    // handed on at the next start).
    b.Class<FightTaskInfo>()
        .Method("GetDamages", &FightTaskInfo::GetDamages)
        .Method("GetKillNum",
                [](FightTaskInfo& self) {
                    // The id counts are converted by the script_fields form for their type;
                    // GetDieds uses the same form, so scripts get both in one shape.
                    return script_fields::Form<FightSkillData::IdCounts>::Read(self.GetKillNum());
                })
        .Method("GetDieds",
                [](FightTaskInfo& self) {
                    return script_fields::Form<FightSkillData::IdCounts>::Read(self.GetDieds());
                })
        .Method("GetCharacters",
                [](FightTaskInfo& self) {
                    script_fields::Table<std::int32_t, std::shared_ptr<FightCharacterData>> out;
                    // Keeps the ids as keys and skips null records: with a record under 7 and null
                    // under 9, the table holds only 7.
                    for (const auto& [id, record] : self.GetCharacters())
                        if (record)
                            out.entries.emplace_back(id, std::make_shared<FightCharacterData>(*record));
                    return out;
                })
        .Field("BattleAllDamages", &FightTaskInfo::BattleAllDamages);
    // StartBattle is bound twice under one name, and the casts pick the overload, as its bare
    // address would be ambiguous. The getter of Instance spells out its reference return type,
    // because a deduced one would make the lambda return by value.
    b.Class<FightTaskLog>()
        .StaticProperty("Instance", []() -> FightTaskLog& { return FightTaskLog::Instance(); })
        .Method("StartBattle", static_cast<void (FightTaskLog::*)(std::int32_t)>(&FightTaskLog::StartBattle))
        .Method("StartBattle",
                static_cast<void (FightTaskLog::*)(std::int32_t, std::int32_t, const std::string&)>(
                    &FightTaskLog::StartBattle))
        .Method("EndBattle", &FightTaskLog::EndBattle)
        .Method("GetFightType", &FightTaskLog::GetFightType)
        .Method("GetFightAttributes", &FightTaskLog::GetFightAttributes)
        .Method("GetFightDuration", &FightTaskLog::GetFightDuration)
        .Method("GetFightAllDamage", &FightTaskLog::GetFightAllDamage)
        .Method("GetFightWiner", &FightTaskLog::GetFightWiner)
        .Method("GetDiedByFriend", &FightTaskLog::GetDiedByFriend)
        .Method("GetFightCharacter",
                [](FightTaskLog& self) {
                    auto list = std::make_shared<std::vector<std::shared_ptr<FightCharacterData>>>();
                    // CopyFightCharacter already supplies copies, so only the shared pointers are
                    // added here, without a second copy of the records.
                    for (auto& [id, copy] : self.CopyFightCharacter())
                        list->push_back(copy);
                    return list;
                })
        .Method("SetAwards", &FightTaskLog::SetAwards)
        .Method("GetAwards", &FightTaskLog::GetAwards)
        .Method("GetBattlePlayerId", &FightTaskLog::GetBattlePlayerId)
        .Method("GetBattleResult", &FightTaskLog::GetBattleResult)
        .Method("GetUseFightItem", &FightTaskLog::GetUseFightItem)
        .Method("AddUseFightItem", &FightTaskLog::AddUseFightItem)
        .Method("GetFightTaskLogInfoByTeam", &FightTaskLog::GetFightTaskLogInfoByTeam)
        .Field("BattleResults", &FightTaskLog::BattleResults);
}

// Entry point for the whole group: binding the task log brings in the character and skill records
// through its own BindScript, while the analytics log needs its own line.
void BindTargetingScripts(ScriptBinder& b) {
    b.Bind<FightTaskLog>();
    b.Bind<TbqStatistic::FightLog>();
}
