/*
 * Turns JSON text into a battle state, keeping the entries that pass and recording why others were
 * dropped. Read fails only when the root is not a JSON object; after that three readers each take
 * their part of the root and add to one shared state, so the messages follow the order in which
 * the readers run. The sync reader parses a second JSON document held as a string inside the
 * first. Member, built on Int32, does the integer checks for all three.
 */
#include "modes/tower/td_battle_state.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace {

using Json = nlohmann::ordered_json;

// A whole number within int32 (a number with a decimal point or beyond int32 is none).
std::optional<std::int32_t> Int32(const Json& j) {
    // Must come before the signed test, since is_number_integer is also true for unsigned values.
    // Read as int64, 18446744073709551615 would turn into -1 and pass the range check.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(u);
    }
    if (j.is_number_integer()) {
        const auto i = j.get<std::int64_t>();
        if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
}

// The member `name` of object `o` as an int32 into `out`; false (and the reason) otherwise.
bool Member(const Json& o, const char* name, std::int32_t& out, std::string& why) {
    const auto it = o.find(name);
    if (it == o.end()) {
        why = std::string("no \"") + name + "\"";
        return false;
    }
    const std::optional<std::int32_t> v = Int32(*it);
    if (!v) {
        // The replace handler keeps dump from throwing on text that is not valid UTF-8, as its
        // default handler would.
        why = std::string("\"") + name +
              "\" is not an int32: " + it->dump(-1, ' ', false, Json::error_handler_t::replace);
        return false;
    }
    out = *v;
    return true;
}

// The entries of array member `name` (none when it is missing or no array).
const Json* Array(const Json& o, const char* name, std::vector<std::string>& skipped) {
    const auto it = o.find(name);
    // A missing member is silent, while one of another kind is reported. The pointer returned
    // below points into `o`, so it is good only while `o` lives.
    if (it == o.end()) return nullptr;
    if (!it->is_array()) {
        skipped.push_back(std::string("\"") + name + "\" is not an array");
        return nullptr;
    }
    return &*it;
}

void Skip(std::vector<std::string>& skipped, const char* member, std::size_t at, const std::string& why) {
    skipped.push_back(std::string("\"") + member + "\"[" + std::to_string(at) + "]: " + why);
}

void ReadIntensify(const Json& root, TdBattleState& s) {
    const Json* list = Array(root, "heroIntensifyInfos", s.skipped);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& e = (*list)[i];
        // Stands when the object test fails and stops the && chain; otherwise the first failing
        // Member replaces it.
        std::string why = "not an object";
        TdBattleState::Intensify v;
        if (e.is_object() && Member(e, "heroId", v.heroId, why) &&
            Member(e, "intensifyLevel", v.intensifyLevel, why))
            s.heroIntensifyInfos.push_back(v);
        else
            Skip(s.skipped, "heroIntensifyInfos", i, why);
    }
}

// Fills `c` as it goes, so after a false return `c` may be half filled and the caller has to drop
// it.
bool ReadCard(const Json& e, TdBattleState::Card& c, std::string& why) {
    if (!e.is_object()) {
        why = "not an object";
        return false;
    }
    if (!Member(e, "index", c.index, why)) return false;
    const auto card = e.find("cardId");
    if (card == e.end() || !card->is_string()) {
        why = "\"cardId\" is not a string";
        return false;
    }
    c.cardId = card->get<std::string>();
    if (!Member(e, "heroId", c.heroId, why) || !Member(e, "heroStar", c.heroStar, why)) return false;
    // Absent leaves modelId at 0, but a present value that is no int32, null included, rejects the
    // whole card. For tkInfo a null counts as absent.
    if (e.contains("modelId") && !Member(e, "modelId", c.modelId, why)) return false;
    if (const auto tk = e.find("tkInfo"); tk != e.end() && !tk->is_null()) {
        if (!tk->is_array()) {
            why = "\"tkInfo\" is not an array";
            return false;
        }
        c.tkInfo = *tk;
    }
    return true;
}

void ReadCards(const Json& root, TdBattleState& s) {
    const Json* list = Array(root, "playBattleArrays", s.skipped);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        TdBattleState::Card c;
        std::string why;
        if (ReadCard((*list)[i], c, why))
            s.playBattleArrays.push_back(std::move(c));
        else
            Skip(s.skipped, "playBattleArrays", i, why);
    }
}

void ReadSyncText(const Json& root, TdBattleState& s) {
    const auto it = root.find("syncHeroStr");
    if (it == root.end()) return;
    if (!it->is_string()) {
        s.skipped.push_back("\"syncHeroStr\" is not a string");
        return;
    }
    // Stored before parsing, so the raw text stays available even when it proves not to be a JSON
    // object and the towers stay empty.
    s.syncHeroStr = it->get<std::string>();
    const Json sync = Json::parse(*s.syncHeroStr, nullptr, false);
    if (sync.is_discarded() || !sync.is_object()) {
        s.skipped.push_back("\"syncHeroStr\" is not a JSON object");
        return;
    }
    if (const auto log = sync.find("fightlog"); log != sync.end()) {
        if (log->is_object())
            s.fightlog = *log;
        else
            s.skipped.push_back("\"syncHeroStr\".\"fightlog\" is not an object");
    }
    const Json* towers = Array(sync, "towers", s.skipped);
    if (!towers) return;
    for (std::size_t i = 0; i < towers->size(); ++i) {
        const Json& e = (*towers)[i];
        std::string why = "not an object";
        TdBattleState::Tower t;
        if (e.is_object() && Member(e, "index", t.index, why) && Member(e, "heroId", t.heroId, why) &&
            Member(e, "hp", t.hp, why) && Member(e, "morale", t.morale, why))
            s.towers.push_back(t);
        else
            Skip(s.skipped, "syncHeroStr.towers", i, why);
    }
}

}  // namespace

std::optional<TdBattleState> TdBattleState::Read(std::string_view text, std::string& error) {
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "the battle state is not JSON";
        return std::nullopt;
    }
    // For the text [1] the error reads "the battle state is a JSON array, not an object".
    if (!root.is_object()) {
        error = std::string("the battle state is a JSON ") + root.type_name() + ", not an object";
        return std::nullopt;
    }
    TdBattleState s;
    ReadIntensify(root, s);
    ReadSyncText(root, s);
    ReadCards(root, s);
    return s;
}

// Returns the first match if the pair occurs twice, as the reader keeps duplicates. The pointer
// leads into `towers` and is invalid once that vector reallocates or is destroyed.
const TdBattleState::Tower* TdBattleState::FindTower(std::int32_t index, std::int32_t heroId) const {
    for (const Tower& t : towers)
        if (t.index == index && t.heroId == heroId) return &t;
    return nullptr;
}
