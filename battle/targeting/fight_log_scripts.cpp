// The script surface of the battle analytics log (CS.TbqStatistic.FightLog): the operations the
// scripts call and the identity they read. The JSON builders answer their JSON text.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/targeting/fight_log.h"
#include "battle/units/script_fields.h"
#include "script/lua/script_binder.h"
#include "script/script_call.h"

namespace TbqStatistic {

namespace {

// Binds the plain records that cross between the scripts and FightLog: HeroSkillInfoToJson takes
// HeroSkillFireInfo values and NewPVPnfoToJson answers a PvpInfo. The quoted names are what the
// scripts see, so a C++ member can be renamed freely while its string must stay.
void BindFightLogRecords(ScriptBinder& b) {
    b.Class<NumInfo>()
        .Constructor<>()
        .Field("seat", &NumInfo::seat)
        .Field("seat_idx", &NumInfo::seat_idx)
        .Field("num", &NumInfo::num)
        .Field("num2", &NumInfo::num2)
        .Field("num3", &NumInfo::num3);
    b.Class<HeroSkillFireInfo>()
        .Constructor<>()
        .Field("team", &HeroSkillFireInfo::team)
        .Field("hero_id", &HeroSkillFireInfo::hero_id)
        .Field("skill_id", &HeroSkillFireInfo::skill_id)
        .Field("timestamp", &HeroSkillFireInfo::timestamp)
        .Field("damageList", &HeroSkillFireInfo::damageList);
    using Pvp = FightJson::PvpInfo;
    // The spelling differs between the two players, useid1 but userid2, and pvplevel but
    // pvplevel2. PVPnfoToJson writes the same spellings as its keys.
    b.Class<Pvp>()
        .Constructor<>()
        .Field("useid1", &Pvp::useid1)
        .Field("rank1", &Pvp::rank1)
        .Field("noblelv1", &Pvp::noblelv1)
        .Field("ce1", &Pvp::ce1)
        .Field("pvplevel", &Pvp::pvplevel)
        .Field("userid2", &Pvp::userid2)
        .Field("rank2", &Pvp::rank2)
        .Field("noblelv2", &Pvp::noblelv2)
        .Field("ce2", &Pvp::ce2)
        .Field("pvplevel2", &Pvp::pvplevel2);
}

// A table of the scripts keyed as the log keys it, in key order.
template <class Map, class K, class V>
Map FightLogTable(const script_fields::Table<K, V>& table) {
    // Map is named by the caller, while K and V are deduced from the table. The entries are read
    // through a const reference, so the script's table is left as it was.
    Map out;
    for (const auto& [key, value] : table.entries)
        out.emplace(key, value);
    return out;
}

}  // namespace

// Most members are bound directly. Lambdas stand where the C++ signature does not suit a script: a
// JSON result is dumped to text, and a script table is first turned into the map the builder
// takes. Not each name ending in ToJson gives JSON text: UserDataRankToJson gives a number,
// CityDataScoreToJson a "score|hightScore" text and NewPVPnfoToJson a record or nothing.
void FightLog::BindScript(ScriptBinder& b) {
    BindFightLogRecords(b);
    // Instance hands out a reference, so the scripts work on the same log that the battle records
    // into. The lua_GetMyTeamPower property does not use the C++ method of that name, which keeps
    // the function it found.
    b.Class<FightLog>()
        .StaticProperty("Instance", []() -> FightLog& { return FightLog::Instance(); })
        .Method("SetGameId", &FightLog::SetGameId)
        .Method("GetGameId", &FightLog::GetGameId)
        .Method("StartTowerFight", &FightLog::StartTowerFight)
        .Method("Report", &FightLog::Report)
        .Method("Revive", &FightLog::Revive)
        .Method("SetFightSeed", &FightLog::SetFightSeed)
        .Method("SetGuanQiaNextClick", &FightLog::SetGuanQiaNextClick)
        .Method("OnUserRankLog", &FightLog::OnUserRankLog)
        .Method("OnCityScoreLog", &FightLog::OnCityScoreLog)
        .Method("AttackTownDifficulty", &FightLog::AttackTownDifficulty)
        .Method("OnCustomsPassCountLog", &FightLog::OnCustomsPassCountLog)
        .Method("AddStartBuff", &FightLog::AddStartBuff)
        .Method("UserDataRankToJson", &FightLog::UserDataRankToJson)
        .Method("CityDataScoreToJson", &FightLog::CityDataScoreToJson)
        .Method("getMyTeamPower", &FightLog::getMyTeamPower)
        .Method("getEnmeyTeamPower", &FightLog::getEnmeyTeamPower)
        .Method("getArmyLastTime", &FightLog::getArmyLastTime)
        .Method("NewPVPnfoToJson", &FightLog::NewPVPnfoToJson)
        .Method("BattleNoToJson", [](FightLog& self) { return self.BattleNoToJson().dump(); })
        .Static("HeroSkillInfoToJson",
                [](const script_fields::Table<std::string, HeroSkillFireInfo>& table) {
                    // The bare name finds FightLog's own static builder, since the lambda sits
                    // inside a member function. The builder returns JSON, so dump makes the text
                    // that the script receives.
                    return HeroSkillInfoToJson(FightLogTable<KeyTable<HeroSkillFireInfo>>(table)).dump();
                })
        .Static("DictToString",
                [](const script_fields::Table<std::int32_t, std::string>& table) {
                    // Here the keys are whole numbers, hence SlotTable instead of KeyTable.
                    // DictToString already returns text and needs no dump.
                    return DictToString(FightLogTable<SlotTable<std::string>>(table));
                })
        .Static("ListToString", &FightLog::ListToString)
        // The scripts' own function, looked up in the running environment at each read.
        .Property("lua_GetMyTeamPower",
                  [](FightLog&) { return ScriptCall::Find("CombatPowerMgr", "GetMyTeamPower"); })
        .Field("gametype", &FightLog::gametype)
        .Field("gameround", &FightLog::gameround)
        .Field("gameround2", &FightLog::gameround2)
        .Field("pvpround", &FightLog::pvpround)
        .Field("superpvpbatch", &FightLog::superpvpbatch)
        .Field("m_maxRound", &FightLog::m_maxRound)
        .Field("m_todayFightNo", &FightLog::m_todayFightNo)
        .Field("isrevive", &FightLog::isrevive)
        .Field("isautomatic", &FightLog::isautomatic)
        .Field("speed", &FightLog::speed);
}

}  // namespace TbqStatistic
