// Reading a peak PVP match snapshot.

#include "simulation/peak_pvp_snapshot.h"

#include <limits>

#include "replay/peak_pvp_file.h"

namespace {

using SnapshotJson = nlohmann::ordered_json;

// The entry's text when it is a non-empty array or object, else the given empty form.
std::string PeakPVPMessageArg(const SnapshotJson& side, const char* key, const char* empty) {
    // A missing key, a null, a plain value and an empty container all end in the given form, so
    // "skills": [] is sent as "{}", not "[]".
    auto it = side.find(key);
    if (it != side.end() && (it->is_array() || it->is_object()) && !it->empty()) return it->dump();
    return empty;
}

// Appends eight messages for one side, seven from the table and one with the whole side. The name
// is built from three pieces: who "Mine" and entry "Equip" give "ReqSimulatorMineEquip".
void PeakPVPSideMessages(const SnapshotJson& side, const char* who,
                         std::vector<std::pair<std::string, std::string>>& out) {
    // The row order is the order in which the messages are appended, so moving a row changes the
    // firing order.
    const struct {
        const char* name;
        const char* key;
        const char* empty;
    } entries[] = {
        {"Equip", "equipage", "[]"},          {"Hero", "userHero", "[]"},
        {"BondSkill", "fetters", "[]"},       {"AllianceSkill", "skills", "{}"},
        {"GodSkill", "godSkillList", "{}"},   {"GodEquip", "userArtifacts", "{}"},
        {"NameFrame", "nameFrameInfo", "{}"},
    };
    const std::string prefix = std::string("ReqSimulator") + who;
    for (const auto& e : entries)
        out.emplace_back(prefix + e.name, PeakPVPMessageArg(side, e.key, e.empty));
    out.emplace_back(prefix + "GodBattle", side.dump());
}

// Stops at the first failed check and leaves its text in reason; on success reason is not touched.
bool PeakPVPCheckSide(const SnapshotJson& match, const char* name, std::string& reason) {
    auto it = match.find(name);
    if (it == match.end() || !it->is_object()) {
        reason = std::string("\"") + name + "\" is missing or not an object";
        return false;
    }
    for (const char* key : kPeakPVPSideKeys) {
        if (!it->contains(key)) {
            reason = std::string("\"") + name + "\" has no \"" + key + "\"";
            return false;
        }
    }
    // The const operator[] of the JSON library has undefined behaviour on an absent key, so the
    // key loop above must have passed before this read and the one of userId.
    const SnapshotJson& battle = (*it)["battle"];
    if (!battle.is_object()) {
        reason = std::string("\"") + name + ".battle\" is not an object";
        return false;
    }
    const SnapshotJson& userId = (*it)["userId"];
    const bool int32 =
        (userId.is_number_integer() &&
         userId.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
         userId.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()) ||
        (userId.is_number_unsigned() &&
         userId.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()));
    if (!int32) {
        reason = std::string("\"") + name + ".userId\" is not a 32-bit integer: " + userId.dump();
        return false;
    }
    return true;
}

}  // namespace

// Works through the checks in order and returns at the first failure, so each refusal carries one
// reason. Nothing of a refused snapshot reaches the caller, because snap is local until the end.
std::optional<PeakPVPSnapshot> ReadPeakPVPSnapshot(std::string_view text, std::string& reason) {
    // With exceptions turned off, bad text comes back as a discarded value, which has to be tested
    // before any other use.
    SnapshotJson top = SnapshotJson::parse(text, nullptr, false);
    if (top.is_discarded()) {
        reason = "not JSON";
        return std::nullopt;
    }
    if (!top.is_object()) {
        reason = "not a JSON object";
        return std::nullopt;
    }
    // Both 200 and "200" pass, since the code is compared as text; an answer without a code passes
    // too.
    if (auto code = top.find("code"); code != top.end()) {
        const std::string codeText = code->is_string() ? code->get<std::string>() : code->dump();
        if (codeText != "200") {
            reason = "code " + codeText;
            return std::nullopt;
        }
    }
    // The match is either the whole answer or its "data" object. A "data" that is present but null
    // is refused instead of falling back to the top level.
    const SnapshotJson* match = &top;
    if (auto data = top.find("data"); data != top.end()) {
        if (!data->is_object()) {
            reason = "\"data\" is " + std::string(data->type_name());
            return std::nullopt;
        }
        match = &*data;
    }
    auto gameId = match->find("gameId");
    if (gameId == match->end() || gameId->is_null()) {
        reason = "no gameId";
        return std::nullopt;
    }
    PeakPVPSnapshot snap;
    // A whole number such as 42 becomes "42". Any other kind leaves the id empty, and the name
    // check below decides on it.
    if (gameId->is_string())
        snap.gameId = gameId->get<std::string>();
    else if (gameId->is_number_integer() || gameId->is_number_unsigned())
        snap.gameId = gameId->dump();
    if (!PeakPVPFile::SafeName(snap.gameId)) {
        reason = "gameId " + gameId->dump() + " is not a safe file name";
        return std::nullopt;
    }
    if (!PeakPVPCheckSide(*match, "userA", reason) || !PeakPVPCheckSide(*match, "userB", reason))
        return std::nullopt;
    snap.userA = (*match)["userA"];
    snap.userB = (*match)["userB"];
    // Counts the entries of each battle object, which is why PeakPVPCheckSide has to refuse a
    // battle of another kind first.
    snap.team_1_count = static_cast<std::int32_t>(snap.userA["battle"].size());
    snap.team_2_count = static_cast<std::int32_t>(snap.userB["battle"].size());
    // The side check looks at the keys but hardly at their values, so a value of the wrong kind
    // first shows up here as a JSON exception and becomes a refusal.
    try {
        snap.atk = snap.userA.get<CampPvpBattleListData>();
        snap.def = snap.userB.get<CampPvpBattleListData>();
    } catch (const SnapshotJson::exception& e) {
        reason = std::string("a line-up cannot be read: ") + e.what();
        return std::nullopt;
    }
    // Only the typed line-ups are changed; userA and userB stay as received, and the messages
    // below are built from those.
    snap.atk.RemoveSoliders();
    snap.def.RemoveSoliders();
    PeakPVPSideMessages(snap.userA, "Mine", snap.messages);
    PeakPVPSideMessages(snap.userB, "Enemy", snap.messages);
    return snap;
}
