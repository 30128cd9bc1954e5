#pragma once
// The saved battle team's records, as the stored preferences and the servers' tools read them:
// written field by field in declaration order by their to_json. The battle layer's formation
// (FightTeam) keeps its team as a list of FightTeamSlotData.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/serialize/json_typed_read.h"

// One formation slot (FightTeam.SlotData).
struct FightTeamSlotData {
    std::int32_t id = 0;
    std::int32_t slotType = 0;
    std::int32_t status = 0;
    std::int32_t _soldierId = 0;
    std::int32_t _soldierLv = 0;
    std::int32_t _soldierStarLv = 0;
    std::int32_t _soldierQualityLv = 0;
    std::int32_t _soldierBreachLv = 0;
    std::int32_t soldierDegree = 0;

    friend bool operator==(const FightTeamSlotData&, const FightTeamSlotData&) = default;
};

// A saved team (FightTeam.SaveData): when, and the slot list's JSON text.
struct FightTeamSaveData {
    std::int32_t saveTime = 0;
    std::string teamData;

    friend bool operator==(const FightTeamSaveData&, const FightTeamSaveData&) = default;
};

namespace detail_fight_team {
template <class Json, class T>
void Read(const Json& j, const char* name, T& field) {
    // A missing field keeps its default, as the engine's JSON reader does.
    if (auto it = j.find(name); it != j.end() && !it->is_null()) Rw::Tool::JsonGetTo(*it, field);
}
}  // namespace detail_fight_team

// Templates over the JSON type, so that ordered_json keeps the declaration order.
template <class Json>
void to_json(Json& j, const FightTeamSlotData& s) {
    j = Json::object();
    j["id"] = s.id;
    j["slotType"] = s.slotType;
    j["status"] = s.status;
    j["_soldierId"] = s._soldierId;
    j["_soldierLv"] = s._soldierLv;
    j["_soldierStarLv"] = s._soldierStarLv;
    j["_soldierQualityLv"] = s._soldierQualityLv;
    j["_soldierBreachLv"] = s._soldierBreachLv;
    j["soldierDegree"] = s.soldierDegree;
}

template <class Json>
void from_json(const Json& j, FightTeamSlotData& s) {
    using detail_fight_team::Read;
    Read(j, "id", s.id);
    Read(j, "slotType", s.slotType);
    Read(j, "status", s.status);
    Read(j, "_soldierId", s._soldierId);
    Read(j, "_soldierLv", s._soldierLv);
    Read(j, "_soldierStarLv", s._soldierStarLv);
    Read(j, "_soldierQualityLv", s._soldierQualityLv);
    Read(j, "_soldierBreachLv", s._soldierBreachLv);
    Read(j, "soldierDegree", s.soldierDegree);
}

template <class Json>
void to_json(Json& j, const FightTeamSaveData& s) {
    j = Json::object();
    j["saveTime"] = s.saveTime;
    j["teamData"] = s.teamData;
}

template <class Json>
void from_json(const Json& j, FightTeamSaveData& s) {
    detail_fight_team::Read(j, "saveTime", s.saveTime);
    detail_fight_team::Read(j, "teamData", s.teamData);
}
