#pragma once
// The automation server's answer to a pull: a task (which two accounts fight, how, how often)
// read by field name like the line-up records. config.areaid keeps null apart from empty.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "simulation/line_up_records.h"

class ScriptBinder;

struct PBPDataConfig {
    static void BindScript(ScriptBinder& b);
    std::int32_t simulateRate = 0;
    std::int32_t simulateTimes = 0;
    float simulateOutTime = 0;
    std::optional<std::string> areaid;  // none when null or absent
    std::string serv;
    std::string bossId;
    std::string instruction;
    std::string subType;
    std::int32_t itemId = 0;
    std::string slotId;
    std::int32_t townLv = 0;
    std::string ownerUserId;
    std::string ownerAccId;
    std::string defenderId;
    std::int32_t defenderLevel = 0;
    std::optional<CampBattleListData> selfBattle;
    std::optional<CampBattleListData> targetBattle;
};

struct PBPDataAiUser {
    static void BindScript(ScriptBinder& b);
    std::string userRole;
    std::string accid;
    std::string userId;
    std::string areaId;
};

struct PBPDataNaturalUser {
    static void BindScript(ScriptBinder& b);
    std::string accid;
    std::string userRole;
    std::string userId;
    std::string areaId;
};

struct PBPData {
    static void BindScript(ScriptBinder& b);
    PBPDataConfig config;
    PBPDataAiUser aiUser;
    std::string taskId;
    PBPDataNaturalUser naturalUser;
};

struct PullBattlePair {
    std::string code;
    std::string msg;
    PBPData data;
};

void from_json(const nlohmann::ordered_json& j, PBPDataConfig& v);
void from_json(const nlohmann::ordered_json& j, PBPDataAiUser& v);
void from_json(const nlohmann::ordered_json& j, PBPDataNaturalUser& v);
void from_json(const nlohmann::ordered_json& j, PBPData& v);
void from_json(const nlohmann::ordered_json& j, PullBattlePair& v);
