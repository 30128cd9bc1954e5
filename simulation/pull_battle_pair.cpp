// Field-by-name reads of the automation server's pull answer.

#include "simulation/pull_battle_pair.h"

using SimJson::ReadLineUpField;

namespace {
// Fills the pull answer from the outside in: the answer reads its data, the data reads its config
// and two users, and the config reads two optional line-ups. Single values go through
// ReadLineUpField, nested records through the two helpers here, which lead back into the from_json
// functions below by way of get. A missing or null key leaves its default at each level.
template <class T>
void ReadPullRecord(const nlohmann::ordered_json& j, const char* name, std::optional<T>& field) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    try {
        field = it->get<T>();
    } catch (const nlohmann::ordered_json::exception& e) {
        // Each level puts its own key in front, so a bad taskId is reported as "data" first and
        // then "taskId".
        throw nlohmann::ordered_json::other_error::create(501, std::string("\"") + name + "\": " + e.what(),
                                                          &j);
    }
}
template <class T>
void ReadPullPart(const nlohmann::ordered_json& j, const char* name, T& field) {
    // Read into a local first, so an absent, null or failing part leaves field as it was.
    std::optional<T> part;
    ReadPullRecord(j, name, part);
    if (part) field = std::move(*part);
}
}  // namespace

// The text fields also take whole numbers: a bossId sent as 12 is stored as "12". The two battles
// stay empty optionals when absent, unlike the parts of PBPData.
void from_json(const nlohmann::ordered_json& j, PBPDataConfig& v) {
    ReadLineUpField(j, "simulateRate", v.simulateRate);
    ReadLineUpField(j, "simulateTimes", v.simulateTimes);
    ReadLineUpField(j, "simulateOutTime", v.simulateOutTime);
    ReadLineUpField(j, "areaid", v.areaid);
    ReadLineUpField(j, "serv", v.serv);
    ReadLineUpField(j, "bossId", v.bossId);
    ReadLineUpField(j, "instruction", v.instruction);
    ReadLineUpField(j, "subType", v.subType);
    ReadLineUpField(j, "itemId", v.itemId);
    ReadLineUpField(j, "slotId", v.slotId);
    ReadLineUpField(j, "townLv", v.townLv);
    ReadLineUpField(j, "ownerUserId", v.ownerUserId);
    ReadLineUpField(j, "ownerAccId", v.ownerAccId);
    ReadLineUpField(j, "defenderId", v.defenderId);
    ReadLineUpField(j, "defenderLevel", v.defenderLevel);
    ReadPullRecord(j, "selfBattle", v.selfBattle);
    ReadPullRecord(j, "targetBattle", v.targetBattle);
}

void from_json(const nlohmann::ordered_json& j, PBPDataAiUser& v) {
    ReadLineUpField(j, "userRole", v.userRole);
    ReadLineUpField(j, "accid", v.accid);
    ReadLineUpField(j, "userId", v.userId);
    ReadLineUpField(j, "areaId", v.areaId);
}

void from_json(const nlohmann::ordered_json& j, PBPDataNaturalUser& v) {
    ReadLineUpField(j, "accid", v.accid);
    ReadLineUpField(j, "userRole", v.userRole);
    ReadLineUpField(j, "userId", v.userId);
    ReadLineUpField(j, "areaId", v.areaId);
}

// The taskId read is what refuses a value that is not an object; find in the helpers simply finds
// nothing there.
void from_json(const nlohmann::ordered_json& j, PBPData& v) {
    ReadPullPart(j, "config", v.config);
    ReadPullPart(j, "aiUser", v.aiUser);
    ReadLineUpField(j, "taskId", v.taskId);
    ReadPullPart(j, "naturalUser", v.naturalUser);
}

void from_json(const nlohmann::ordered_json& j, PullBattlePair& v) {
    ReadLineUpField(j, "code", v.code);
    ReadLineUpField(j, "msg", v.msg);
    ReadPullPart(j, "data", v.data);
}
