// Field-by-name reads of the line-up records.

#include "simulation/line_up_records.h"

#include <charconv>

#include "simulation/sim_json_fields.h"

using LineUpJson = nlohmann::ordered_json;
using SimJson::ReadLineUpCode;
using SimJson::ReadLineUpField;
using SimJson::ReadLineUpMap;

// Seats count from 1 and the table from 0, so seat 4 reads index 3 and gives slot 7, and seat 12
// gives 19. The range check comes before the cast to size_t, which would turn a seat below 1 into
// a huge index. A unit whose seat was not sent keeps 0 and gets -1.
std::int32_t CampBattle::PeakPVPSeat() const {
    if (seat < 1 || seat > static_cast<std::int32_t>(PeakPvpSeats.size())) return -1;
    return PeakPvpSeats[static_cast<std::size_t>(seat - 1)];
}

// Takes a slot, not a seat: 5 is a valid seat but no slot of the table, so it gives false, while
// 19 gives true.
bool CampBattle::IsPeakPvpSeatSlot(std::int32_t slotId) {
    for (std::int32_t slot : PeakPvpSeats)
        if (slot == slotId) return true;
    return false;
}

// The whole text must be one number: "702" gives 702, while "702a", an empty text and a value
// beyond int32 give 0. The text "0" gives 0 as well, so the result alone does not tell a bad id
// from a zero one.
std::int32_t CampSkins::SkinId() const {
    std::int32_t value = 0;
    const char* first = heroSkinId.data();
    const char* last = first + heroSkinId.size();
    // std::from_chars takes a minus sign but no plus sign, so a leading plus is stepped over here.
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, value);
    // ec reports missing digits or overflow; end short of last means that characters follow the
    // number.
    if (ec != std::errc() || end != last || first == last) return 0;
    return value;
}

bool CampPvpBattleListData::IsSoldierUnit(std::int32_t id) {
    return id == 111 || id == 121 || id == 131 || id == 141 || id == 151;
}

void CampPvpBattleListData::RemoveSoliders() {
    CampTeams filtered;
    for (const auto& [key, units] : battle) {
        std::vector<CampBattle> kept;
        for (const CampBattle& unit : units)
            if (!IsSoldierUnit(unit.id)) kept.push_back(unit);
        // Stored even when kept is empty, so a team of soldiers alone stays as an empty team under
        // its key. New keys go to the end of the ordered map, which carries the order of the teams
        // over.
        filtered[key] = std::move(kept);
    }
    battle = std::move(filtered);
}

// nlohmann::json finds this overload, like those below, by argument-dependent lookup, so it has to
// stay in the namespace of its record type, here the global one.
void from_json(const nlohmann::ordered_json& j, CampBattle& v) {
    ReadLineUpField(j, "id", v.id);
    ReadLineUpField(j, "lv", v.lv);
    ReadLineUpField(j, "seat", v.seat);
}

void from_json(const nlohmann::ordered_json& j, CampUserHero& v) {
    ReadLineUpField(j, "heroId", v.heroId);
    ReadLineUpField(j, "heroLevel", v.heroLevel);
    ReadLineUpField(j, "heroQuality", v.heroQuality);
    ReadLineUpField(j, "heroSkin", v.heroSkin);
    ReadLineUpField(j, "heroStar", v.heroStar);
    ReadLineUpField(j, "heroStarExp", v.heroStarExp);
    ReadLineUpField(j, "heroStep", v.heroStep);
    ReadLineUpField(j, "seat", v.seat);
    ReadLineUpField(j, "userId", v.userId);
    ReadLineUpField(j, "weaponId", v.weaponId);
    ReadLineUpField(j, "weaponLevel", v.weaponLevel);
    ReadLineUpField(j, "weaponUpInfo", v.weaponUpInfo);
    ReadLineUpField(j, "commanderLv", v.commanderLv);
}

void from_json(const nlohmann::ordered_json& j, CampSkins& v) {
    ReadLineUpField(j, "heroId", v.heroId);
    ReadLineUpField(j, "heroSkinId", v.heroSkinId);
    ReadLineUpField(j, "skinLev", v.skinLev);
}

void from_json(const nlohmann::ordered_json& j, CampEquipage& v) {
    ReadLineUpField(j, "eqpLv", v.eqpLv);
    ReadLineUpField(j, "heroId", v.heroId);
    ReadLineUpField(j, "itemId", v.itemId);
    ReadLineUpField(j, "starLv", v.starLv);
}

void from_json(const nlohmann::ordered_json& j, CampUserSoldier& v) {
    ReadLineUpField(j, "soldierGrade", v.soldierGrade);
    ReadLineUpField(j, "soldierId", v.soldierId);
    ReadLineUpField(j, "soldierSteps", v.soldierSteps);
    ReadLineUpField(j, "userId", v.userId);
}

void from_json(const nlohmann::ordered_json& j, CampPvpBattleListData& v) {
    ReadLineUpField(j, "userId", v.userId);
    ReadLineUpMap(j, "battle", v.battle);
    ReadLineUpField(j, "equipage", v.equipage);
    ReadLineUpField(j, "fetters", v.fetters);
    ReadLineUpField(j, "skills", v.skills);
    ReadLineUpField(j, "userHero", v.userHero);
    ReadLineUpField(j, "userSoldier", v.userSoldier);
    ReadLineUpField(j, "skins", v.skins);
    // Kept as raw JSON, with no record type behind it. An absent or null key skips the block and
    // leaves the member as it was; an array or a text throws, with the fields above already
    // filled.
    if (auto it = j.find("godSkillList"); it != j.end() && !it->is_null()) {
        if (!it->is_object())
            throw LineUpJson::type_error::create(
                302, std::string("\"godSkillList\" must be an object, but is ") + it->type_name(), &j);
        v.godSkillList = *it;
    }
}

// Differs from the map form in two types: userId is a text here, and battle is one list of units,
// hence ReadLineUpField where the other form uses ReadLineUpMap.
void from_json(const nlohmann::ordered_json& j, CampBattleListData& v) {
    ReadLineUpField(j, "userId", v.userId);
    ReadLineUpField(j, "battle", v.battle);
    ReadLineUpField(j, "equipage", v.equipage);
    ReadLineUpField(j, "fetters", v.fetters);
    ReadLineUpField(j, "skills", v.skills);
    ReadLineUpField(j, "userHero", v.userHero);
    ReadLineUpField(j, "userSoldier", v.userSoldier);
    ReadLineUpField(j, "skins", v.skins);
}

void from_json(const nlohmann::ordered_json& j, CampPvpData& v) {
    ReadLineUpCode(j, v.code);
    ReadLineUpMap(j, "data", v.data);
}

void from_json(const nlohmann::ordered_json& j, CampData& v) {
    ReadLineUpCode(j, v.code);
    ReadLineUpMap(j, "data", v.data);
}
