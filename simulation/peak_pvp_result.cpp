// Rounds of a peak PVP match: survivors, the winner by survivors, the carry-over and the buffs.

#include "simulation/peak_pvp_result.h"

#include <array>
#include <string>
#include <utility>

#include "foundation/serialize/json_value.h"
#include "simulation/line_up_records.h"

float PeakPVPFighter::HpFraction() const {
    // A fighter without max HP (not set up yet) counts as fallen rather than as a NaN.
    if (!(maxHp > 0)) return 0;
    return hp / maxHp;
}

PeakPVPResult::Round::Round(std::int32_t team_1_, std::int32_t team_2_) : team_1(team_1_), team_2(team_2_) {}

void PeakPVPResult::Round::CheckAliveSlot(std::int32_t team, const std::vector<PeakPVPFighter>* node) {
    // Without a node the slots recorded earlier stay; an empty list, by contrast, clears them
    // below.
    if (!node) return;
    SlotMap map;
    for (const PeakPVPFighter& f : *node) {
        // Only real heroes on seat slots count as survivors. Should two share a slot, the later
        // one's fraction stands.
        if (f.isGod || f.isSummon || f.isClone) continue;
        if (CampBattle::IsPeakPvpSeatSlot(f.slotId)) map[f.slotId] = f.HpFraction();
    }
    std::optional<SlotMap> stored;
    // With no survivor the slot stays unset rather than an empty map, so ToSettlement writes null
    // and not {}.
    if (!map.empty()) stored = std::move(map);
    if (team == 2)
        slot_2 = std::move(stored);
    else
        slot_1 = std::move(stored);
}

float PeakPVPResult::Round::CheckAliveProgress(const std::vector<PeakPVPFighter>* node) {
    if (!node) return 0;
    float sum = 0;
    for (const PeakPVPFighter& f : *node)
        if (!f.isSummon && !f.isClone) sum += f.HpFraction();
    return sum;
}

namespace {
float PeakPVPSlotSum(const std::optional<PeakPVPResult::Round::SlotMap>& map) {
    float sum = 0;
    if (map)
        for (const auto& [slot, hp] : *map)
            sum += hp;
    return sum;
}
}  // namespace

void PeakPVPResult::Round::SetWinnerWithSlot() {
    // Set whatever the outcome: it marks a round decided by its survivors, and winner still
    // becomes 1 or 2. With 2 against 3 survivors side 2 wins without a look at HP; with 2 each and
    // sums of 1.2 and 0.9 side 1 wins.
    is_draw = true;
    const std::size_t n1 = slot_1 ? slot_1->size() : 0;
    const std::size_t n2 = slot_2 ? slot_2->size() : 0;
    if (n1 != n2) {
        winner = n1 > n2 ? 1 : 2;
        return;
    }
    // The strict comparison gives equal sums to side 2, including 0 against 0 when nobody
    // survived.
    winner = PeakPVPSlotSum(slot_1) > PeakPVPSlotSum(slot_2) ? 1 : 2;
}

namespace {
nlohmann::ordered_json PeakPVPSlotJson(const std::optional<PeakPVPResult::Round::SlotMap>& map) {
    if (!map) return nullptr;
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [slot, hp] : *map)
        j[std::to_string(slot)] = Rw::Tool::FloatForJson(hp);
    return j;
}
}  // namespace

nlohmann::ordered_json PeakPVPResult::Round::ToSettlement() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["winner"] = winner;
    j["winner_streak"] = winner_streak;
    j["team_1"] = team_1;
    j["team_2"] = team_2;
    j["slot_1"] = PeakPVPSlotJson(slot_1);
    j["slot_2"] = PeakPVPSlotJson(slot_2);
    j["duration"] = duration;
    return j;
}

PeakPVPResult::PeakPVPResult(std::string game_id_, std::int32_t id1_, std::int32_t id2_,
                             std::int32_t team_1_count_, std::int32_t team_2_count_)
    : game_id(std::move(game_id_)),
      id1(id1_),
      id2(id2_),
      team_1_count(team_1_count_),
      team_2_count(team_2_count_) {
    // Both sides begin with team 0. This first entry is also what lets GetCurrRound call back()
    // without a check.
    rounds.emplace_back(0, 0);
}

const PeakPVPResult::Round* PeakPVPResult::GetPrevRound() const {
    if (rounds.size() < 2) return nullptr;
    return &rounds[rounds.size() - 2];
}

void PeakPVPResult::NewRound(std::int32_t next_team_1, std::int32_t next_team_2) {
    // The vector may reallocate here, so references and pointers got from GetCurrRound or
    // GetPrevRound must not be used afterwards.
    rounds.emplace_back(next_team_1, next_team_2);
}

std::int32_t PeakPVPResult::GetID(std::int32_t v) const {
    if (v == 1) return id1;
    if (v == 2) return id2;
    return 0;
}

float PeakPVPResult::GetHpPercent(std::int32_t v, std::int32_t slotId) const {
    const Round* prev = GetPrevRound();
    // Only the winner of the previous round carries HP over; the first round and the losing side
    // start full.
    if (!prev || prev->winner != v) return 1;
    const std::optional<Round::SlotMap>& map = v == 1 ? prev->slot_1 : prev->slot_2;
    if (!map) return 1;
    auto it = map->find(slotId);
    // The winner's survivors are all in the map, so a slot missing from it is a fallen hero: with
    // slot 2 stored at 0.4, slot 2 gives 0.4 and an absent slot 3 gives -1.
    return it == map->end() ? -1.0f : it->second;
}

std::int32_t PeakPVPResult::GetWinnerCount(std::int32_t v) const {
    const Round* prev = GetPrevRound();
    // The streak is read from the round before, so a side that just lost gets 0 and, through
    // WinnerBuffs, no buffs.
    if (!prev || prev->winner != v) return 0;
    return prev->winner_streak;
}

const std::vector<std::int32_t>* PeakPVPResult::GetWinnerBuff(std::int32_t v) const {
    return WinnerBuffs(GetWinnerCount(v));
}

const std::vector<std::int32_t>* PeakPVPResult::WinnerBuffs(std::int32_t w) {
    // Built once and kept for the whole run, so the pointers handed out stay valid.
    static const std::array<std::vector<std::int32_t>, 4> buffs = [] {
        std::array<std::vector<std::int32_t>, 4> all;
        // A streak of 2 gets the ids 501002, 502002 and so on up to 514002.
        for (std::int32_t count = 1; count <= 4; ++count)
            for (std::int32_t j = 1; j <= 14; ++j)
                all[static_cast<std::size_t>(count - 1)].push_back((500 + j) * 1000 + count);
        return all;
    }();
    // A streak above 4 gets null just like 0, not the buffs of 4.
    if (w < 1 || w > 4) return nullptr;
    return &buffs[static_cast<std::size_t>(w - 1)];
}
