// The script surface of the battle analytics log (CS.TbqStatistic.FightLog): the operations the
// scripts call and the identity they read.

#include "battle/targeting/fight_log.h"
#include "script/lua/script_binder.h"

namespace TbqStatistic {

void FightLog::BindScript(ScriptBinder& b) {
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
