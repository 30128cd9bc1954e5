#pragma once
// A player's battle line-up as the game and peak PVP servers send it in JSON: read by field name,
// keys that name no field ignored, a missing or null key leaving the field at its default. Integers
// are 32-bit and checked (a fraction, a boolean or an out-of-range number is an error); texts take
// a JSON text or a number's decimal form. Errors are nlohmann::json exceptions naming the key.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include <nlohmann/json.hpp>
#include "simulation/sim_json_fields.h"

class ScriptBinder;

// One unit of a team.
struct CampBattle {
    static void BindScript(ScriptBinder& b);
    std::int32_t id = 0;
    std::int32_t lv = 0;
    std::int32_t seat = 0;

    // Formation slots of peak PVP seats 1 to 12: the three middle columns of a five-column grid.
    static constexpr std::array<std::int32_t, 12> PeakPvpSeats = {2, 3, 4, 7, 8, 9, 12, 13, 14, 17, 18, 19};
    // The slot of this unit's seat, -1 for a seat outside 1 to 12.
    std::int32_t PeakPVPSeat() const;
    static bool IsPeakPvpSeatSlot(std::int32_t slotId);

    friend bool operator==(const CampBattle&, const CampBattle&) = default;
};

struct CampUserHero {
    static void BindScript(ScriptBinder& b);
    std::int32_t heroId = 0;
    std::int32_t heroLevel = 0;
    std::int32_t heroQuality = 0;
    std::string heroSkin;  // the worn skin's id, compared as text with CampSkins::heroSkinId
    std::int32_t heroStar = 0;
    std::int32_t heroStarExp = 0;
    std::int32_t heroStep = 0;
    std::int32_t seat = 0;
    std::int32_t userId = 0;
    std::int32_t weaponId = 0;
    std::int32_t weaponLevel = 0;
    std::string weaponUpInfo;
    std::int32_t commanderLv = 0;  // the enemy leader level in peak PVP

    friend bool operator==(const CampUserHero&, const CampUserHero&) = default;
};

struct CampSkins {
    static void BindScript(ScriptBinder& b);
    std::int32_t heroId = 0;
    std::string heroSkinId;  // a decimal skin id
    std::int32_t skinLev = 0;

    // heroSkinId as a number, 0 when it is not a decimal int32.
    std::int32_t SkinId() const;

    friend bool operator==(const CampSkins&, const CampSkins&) = default;
};

struct CampEquipage {
    static void BindScript(ScriptBinder& b);
    std::int32_t eqpLv = 0;
    std::int32_t heroId = 0;
    std::int32_t itemId = 0;
    std::int32_t starLv = 0;

    friend bool operator==(const CampEquipage&, const CampEquipage&) = default;
};

struct CampUserSoldier {
    static void BindScript(ScriptBinder& b);
    std::int32_t soldierGrade = 0;
    std::int32_t soldierId = 0;
    std::int32_t soldierSteps = 0;
    std::int32_t userId = 0;

    friend bool operator==(const CampUserSoldier&, const CampUserSoldier&) = default;
};

// Teams by key, in the order received (the key names the team).
using CampTeams = tsl::ordered_map<std::string, std::vector<CampBattle>>;

// A line-up in the map form of arena and peak PVP battles.
struct CampPvpBattleListData {
    static void BindScript(ScriptBinder& b);
    std::int32_t userId = 0;
    CampTeams battle;
    std::vector<CampEquipage> equipage;
    std::vector<std::int32_t> fetters;
    CampTextMap skills;
    std::vector<CampUserHero> userHero;
    std::vector<CampUserSoldier> userSoldier;
    std::vector<CampSkins> skins;
    nlohmann::ordered_json godSkillList;  // null when absent, else an object

    // The five soldier unit ids that RemoveSoliders takes out of the teams.
    static bool IsSoldierUnit(std::int32_t id);
    // Takes the soldiers out of every team, keeping the teams, their order and the heroes' order.
    void RemoveSoliders();
};

// A line-up in the single-team form of boss and world-map tasks.
struct CampBattleListData {
    static void BindScript(ScriptBinder& b);
    std::string userId;
    std::vector<CampBattle> battle;
    std::vector<CampEquipage> equipage;
    std::vector<std::int32_t> fetters;
    CampTextMap skills;
    std::vector<CampUserHero> userHero;
    std::vector<CampUserSoldier> userSoldier;
    std::vector<CampSkins> skins;
};

// Answer of the arena line-up query: line-ups by account id.
struct CampPvpData {
    std::int32_t code = 0;
    tsl::ordered_map<std::string, CampPvpBattleListData> data;
};

// Answer of the single-team line-up query.
struct CampData {
    std::int32_t code = 0;
    tsl::ordered_map<std::string, CampBattleListData> data;
};

void from_json(const nlohmann::ordered_json& j, CampBattle& v);
void from_json(const nlohmann::ordered_json& j, CampUserHero& v);
void from_json(const nlohmann::ordered_json& j, CampSkins& v);
void from_json(const nlohmann::ordered_json& j, CampEquipage& v);
void from_json(const nlohmann::ordered_json& j, CampUserSoldier& v);
void from_json(const nlohmann::ordered_json& j, CampPvpBattleListData& v);
void from_json(const nlohmann::ordered_json& j, CampBattleListData& v);
void from_json(const nlohmann::ordered_json& j, CampPvpData& v);
void from_json(const nlohmann::ordered_json& j, CampData& v);
