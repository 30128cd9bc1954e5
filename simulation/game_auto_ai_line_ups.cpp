// The simulator's taking of both line-ups and its line-up messages to the scripts.

#include <string>

#include "battle/units/unit_messages.h"
#include "foundation/patch/patch_hook.h"
#include "simulation/game_auto_ai_data_mgr.h"
#include "simulation/game_auto_loop_mgr.h"
#include "util/format_with.h"
#include "util/p.h"

namespace {

using LineUpAnswer = nlohmann::ordered_json;

// The entry's text, or the empty form when the side's record has none.
std::string SimLineUpArg(const LineUpAnswer& side, const char* key, bool has, const char* empty) {
    // The flag comes from the typed line-up but the text from the raw JSON, so the scripts get the
    // server's own entry rather than one rebuilt from the struct.
    if (!has || !side.is_object()) return empty;
    auto it = side.find(key);
    return it == side.end() ? std::string(empty) : it->dump();
}

std::string SimErrorText(const LineUpAnswer& answer) {
    auto it = answer.find("errorMsg");
    // A missing or null errorMsg gives an empty text; one that is not a string, such as 12, gives
    // its JSON form "12".
    if (it == answer.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

void GameAutoAIDataMgr::FireLineUpMessages(const char* who, const nlohmann::ordered_json& side,
                                           bool hasEquipage, bool hasFetters, bool hasSkills) {
    // With who as "Mine" the first message is "ReqSimulatorMineEquip". The empty form for skills
    // is "{}", since that entry is an object where the other two are lists.
    const std::string prefix = std::string("ReqSimulator") + who;
    UnitMessages::Fire(prefix + "Equip", SimLineUpArg(side, "equipage", hasEquipage, "[]"));
    UnitMessages::Fire(prefix + "BondSkill", SimLineUpArg(side, "fetters", hasFetters, "[]"));
    UnitMessages::Fire(prefix + "AllianceSkill", SimLineUpArg(side, "skills", hasSkills, "{}"));
}

void GameAutoAIDataMgr::OnGameFight(const std::optional<std::string>& o) {
    RW_PATCH(GameAutoAIDataMgr, OnGameFight, o);
    // A request that failed brings no text. Nothing is reported here, so a task still marked in
    // progress waits for the time limit in GameAutoLoopMgr::Run.
    if (!o) return;
    // With exceptions switched off, bad JSON yields a discarded value, which both the world-map
    // path and the checks below test for.
    const LineUpAnswer answer = LineUpAnswer::parse(*o, nullptr, false);
    if (IsWorldMap(aITaskType)) {
        TakeWorldMapLineUps(answer);
        return;
    }
    P::Log("阵容数据" + *o);
    ScreenLog("获取到阵营数据--未验证");
    ScreenLog("阵容数据--------" + *o);
    const bool arena = IsArena(aITaskType);
    const bool readable = !answer.is_discarded() && answer.is_object();
    std::string code;
    // Accepts the code as a string or a number: "0" and 0 both become the text 0. A missing code
    // stays empty and null becomes "null", so both fail the check below.
    if (readable && answer.contains("code"))
        code = answer["code"].is_string() ? answer["code"].get<std::string>() : answer["code"].dump();
    // Common end of a failed task: show the line, report in the way of the task kind, then let the
    // loop pause. It captures locals by reference and must not outlive this call.
    auto fail = [&](const std::string& screenLine, const std::string& msg) {
        ScreenLog(screenLine);
        if (arena)
            QYDLogReport(false, msg);
        else if (aITaskType == AITaskType::Boss)
            MHYLogReport(false, msg);
        GameAutoLoopMgr::Instance().SleepRum();
    };
    const std::string errorText = readable ? SimErrorText(answer) : std::string("not JSON");
    auto failLineUp = [&] {
        const std::string errorJson =
            readable && answer.contains("errorMsg") ? answer["errorMsg"].dump() : "null";
        fail(FormatWith("阵容数据下发错误{0}，accidA:{1},accidB:{2},areaid:{3}", errorJson, m_AtkAccid,
                        m_DefAccid, areaid.value_or("")),
             errorText);
    };
    // Searches the whole raw text, so the account may turn up outside "data", and an empty account
    // matches too. The lookup by sideOf is what proves that an entry exists.
    if (!readable || code != "0" || o->find(m_AtkAccid) == std::string::npos) {
        failLineUp();
        return;
    }
    const LineUpAnswer* data =
        answer.contains("data") && answer["data"].is_object() ? &answer["data"] : nullptr;
    auto sideOf = [&](const std::string& accid) -> const LineUpAnswer* {
        if (!data || accid.empty()) return nullptr;
        auto it = data->find(accid);
        // Points into answer, so the result is usable no longer than this call. A null entry
        // counts as missing.
        return it == data->end() || it->is_null() ? nullptr : &*it;
    };
    const LineUpAnswer* sideA = sideOf(m_AtkAccid);
    const LineUpAnswer* sideB = sideOf(m_DefAccid);
    // An absent side clears the stored text, so an earlier task's line-up cannot stand in for it.
    // Boss tasks leave m_DefJsonStr alone, and GetFightResult does not ask for it there.
    m_AtkJsonStr = sideA ? std::optional<std::string>(sideA->dump()) : std::nullopt;
    if (aITaskType != AITaskType::Boss)
        m_DefJsonStr = sideB ? std::optional<std::string>(sideB->dump()) : std::nullopt;
    // The typed conversion throws on a wrong shape, and at() throws if the account is not in the
    // map; both end in the handler below. Messages already fired by then are not taken back.
    try {
        if (arena) {
            // A dumped entry is never an empty text, so passing this test also proves that sideA
            // and sideB are not null, which the dereferences below rely on.
            if (IsNullOrEmpty(m_AtkJsonStr) || IsNullOrEmpty(m_DefJsonStr)) {
                ScreenLog("角斗场阵容数据下发错误");
                QYDLogReport(false, errorText);
                return;
            }
            ScreenLog("拉取战斗阵容信息成功，开始战斗");
            const CampPvpData pvp = answer.get<CampPvpData>();
            m_PvpAtkTeamData = pvp.data.at(m_AtkAccid);
            m_PvpDefTeamData = pvp.data.at(m_DefAccid);
            FireLineUpMessages("Mine", *sideA, !m_PvpAtkTeamData.equipage.empty(),
                               !m_PvpAtkTeamData.fetters.empty(), !m_PvpAtkTeamData.skills.empty());
            FireLineUpMessages("Enemy", *sideB, !m_PvpDefTeamData.equipage.empty(),
                               !m_PvpDefTeamData.fetters.empty(), !m_PvpDefTeamData.skills.empty());
            return;
        }
        if (!sideA) {  // the attacker's entry is missing or null, though the text names the account
            failLineUp();
            return;
        }
        const CampData single = answer.get<CampData>();
        m_AtkTeamData = single.data.at(m_AtkAccid);
        FireLineUpMessages("Mine", *sideA, !m_AtkTeamData.equipage.empty(), !m_AtkTeamData.fetters.empty(),
                           !m_AtkTeamData.skills.empty());
        ScreenLog("拉取战斗阵容信息成功，开始战斗");
    } catch (const std::exception& e) {
        // A line-up that cannot be read fails the task like a missing one.
        fail(std::string("阵容数据下发错误 ") + e.what(), e.what());
    }
}

// Draws on two sources: the typed line-ups and the checked numbers come from pBPData.config, the
// JSON texts and the script messages from answer. pBPData must therefore already describe the same
// task.
void GameAutoAIDataMgr::TakeWorldMapLineUps(const nlohmann::ordered_json& answer) {
    const LineUpAnswer* config = nullptr;
    // The order matters: operator[] on a const object requires the key to exist, so each contains
    // check precedes the access that depends on it.
    if (!answer.is_discarded() && answer.is_object() && answer.contains("data") &&
        answer["data"].is_object() && answer["data"].contains("config") &&
        answer["data"]["config"].is_object())
        config = &answer["data"]["config"];
    const PBPDataConfig& task = pBPData.config;
    // A missing line-up becomes an empty one, whose empty lists make FireLineUpMessages send the
    // empty forms.
    m_AtkTeamData = task.selfBattle.value_or(CampBattleListData{});
    m_DefTeamData = task.targetBattle.value_or(CampBattleListData{});
    const LineUpAnswer* self = config && config->contains("selfBattle") && !(*config)["selfBattle"].is_null()
                                   ? &(*config)["selfBattle"]
                                   : nullptr;
    const LineUpAnswer* target =
        config && config->contains("targetBattle") && !(*config)["targetBattle"].is_null()
            ? &(*config)["targetBattle"]
            : nullptr;
    // Only this answer's line-ups count: an earlier task's texts must not pass the checks below.
    m_AtkJsonStr.reset();
    m_DefJsonStr.reset();
    if (self) m_AtkJsonStr = self->dump();
    // A WorldMapNeutral task keeps no defender text even if the answer carries one, matching the
    // exception in GetFightResult.
    if (aITaskType != AITaskType::WorldMapNeutral && target) m_DefJsonStr = target->dump();
    std::string failure;
    // The first matching branch names the failure. A WorldMapNeutralPlayer task with itemId 5,
    // both line-ups and an owner but townLv 0 passes the earlier branches and fails in the last.
    if (aITaskType == AITaskType::WorldMapOccupation &&
        (IsNullOrEmpty(m_AtkJsonStr) || IsNullOrEmpty(m_DefJsonStr)))
        failure = "攻打城池阵容数据下发错误";
    else if (task.itemId < 1)
        failure = "攻打城池阵容数据下发错误";
    else if (aITaskType == AITaskType::WorldMapNeutral &&
             (IsNullOrEmpty(m_AtkJsonStr) || task.defenderId.empty() || task.townLv < 1))
        failure = "攻打中立镇无主阵容数据下发错误";
    else if (aITaskType == AITaskType::WorldMapNeutralPlayer &&
             (IsNullOrEmpty(m_AtkJsonStr) || IsNullOrEmpty(m_DefJsonStr) || task.ownerUserId.empty() ||
              task.townLv < 1))
        failure = "攻打中立镇有主阵容数据下发错误";
    if (!failure.empty()) {
        ScreenLog(failure);
        CASTLELogReport(false);
        GameAutoLoopMgr::Instance().SleepRum();
        return;
    }
    if (self)
        FireLineUpMessages("Mine", *self, !m_AtkTeamData.equipage.empty(), !m_AtkTeamData.fetters.empty(),
                           !m_AtkTeamData.skills.empty());
    // The kind is tested as well because a WorldMapNeutral answer may hold a target, which must
    // not reach the scripts as an enemy.
    if (target &&
        (aITaskType == AITaskType::WorldMapOccupation || aITaskType == AITaskType::WorldMapNeutralPlayer))
        FireLineUpMessages("Enemy", *target, !m_DefTeamData.equipage.empty(), !m_DefTeamData.fetters.empty(),
                           !m_DefTeamData.skills.empty());
    ScreenLog("拉取战斗阵容信息成功，开始战斗");
}
