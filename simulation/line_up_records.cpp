// Field-by-name reads of the line-up records.

#include "simulation/line_up_records.h"

#include <charconv>

#include "foundation/serialize/json_typed_read.h"

namespace {

using LineUpJson = nlohmann::ordered_json;

// Texts take a JSON text or a number's decimal form (the servers send some ids either way).
void ReadLineUpText(const LineUpJson& j, std::string& field) {
    if (j.is_string())
        field = j.get<std::string>();
    else if (j.is_number_integer() || j.is_number_unsigned())
        field = j.dump();
    else
        throw LineUpJson::type_error::create(302, std::string("type must be string, but is ") + j.type_name(),
                                             &j);
}

template <class T>
void ReadLineUpValue(const LineUpJson& j, T& field) {
    if constexpr (std::is_same_v<T, std::string>)
        ReadLineUpText(j, field);
    else if constexpr (std::is_same_v<T, CampTextMap>) {
        if (!j.is_object())
            throw LineUpJson::type_error::create(
                302, std::string("type must be object, but is ") + j.type_name(), &j);
        field.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string text;
            if (!it.value().is_null()) ReadLineUpText(it.value(), text);
            field[it.key()] = std::move(text);
        }
    } else
        Rw::Tool::JsonGetTo(j, field);
}

// A missing or null key keeps the default.
template <class T>
void ReadLineUpField(const LineUpJson& j, const char* name, T& field) {
    if (!j.is_object())
        throw LineUpJson::type_error::create(302, std::string("type must be object, but is ") + j.type_name(),
                                             &j);
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    try {
        ReadLineUpValue(*it, field);
    } catch (const LineUpJson::exception& e) {
        // Say which key: the library's own text names only the type.
        throw LineUpJson::other_error::create(501, std::string("\"") + name + "\": " + e.what(), &j);
    }
}

template <class Map>
void ReadLineUpMap(const LineUpJson& j, const char* name, Map& field) {
    if (!j.is_object())
        throw LineUpJson::type_error::create(302, std::string("type must be object, but is ") + j.type_name(),
                                             &j);
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_object())
        throw LineUpJson::type_error::create(
            302, std::string("\"") + name + "\" must be an object, but is " + it->type_name(), &j);
    field.clear();
    for (auto e = it->begin(); e != it->end(); ++e) {
        typename Map::mapped_type value{};
        if (!e.value().is_null()) {
            try {
                value = Rw::Tool::JsonGet<typename Map::mapped_type>(e.value());
            } catch (const LineUpJson::exception& ex) {
                throw LineUpJson::other_error::create(
                    501, std::string("\"") + name + "\".\"" + e.key() + "\": " + ex.what(), &j);
            }
        }
        field[e.key()] = std::move(value);
    }
}

// Answer codes come as numbers or as decimal texts ("0", "200").
void ReadLineUpCode(const LineUpJson& j, std::int32_t& code) {
    auto it = j.find("code");
    if (it == j.end() || it->is_null()) return;
    if (it->is_string()) {
        const std::string text = it->get<std::string>();
        std::int32_t value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || text.empty())
            throw LineUpJson::type_error::create(302, "\"code\" is not a number: \"" + text + "\"", &j);
        code = value;
        return;
    }
    ReadLineUpField(j, "code", code);
}

}  // namespace

std::int32_t CampBattle::PeakPVPSeat() const {
    if (seat < 1 || seat > static_cast<std::int32_t>(PeakPvpSeats.size())) return -1;
    return PeakPvpSeats[static_cast<std::size_t>(seat - 1)];
}

bool CampBattle::IsPeakPvpSeatSlot(std::int32_t slotId) {
    for (std::int32_t slot : PeakPvpSeats)
        if (slot == slotId) return true;
    return false;
}

std::int32_t CampSkins::SkinId() const {
    std::int32_t value = 0;
    const char* first = heroSkinId.data();
    const char* last = first + heroSkinId.size();
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, value);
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
        filtered[key] = std::move(kept);
    }
    battle = std::move(filtered);
}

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
    if (auto it = j.find("godSkillList"); it != j.end() && !it->is_null()) {
        if (!it->is_object())
            throw LineUpJson::type_error::create(
                302, std::string("\"godSkillList\" must be an object, but is ") + it->type_name(), &j);
        v.godSkillList = *it;
    }
}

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
