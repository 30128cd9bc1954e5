/*
 * Turns tower_fb rows into the numbers a climb layer needs. Seat unlocks are indexed once, at
 * construction, and then only looked up. The column TowerBornPointColumn picks holds text for
 * ParseTowerSpawnList, whose entries TowerSpawnTimes turns into absolute times. The depth
 * functions replace gaps below 1 with fixed values.
 */
#include "config/records/battle/tower_climb.h"

#include <algorithm>

namespace BattleRules {

TowerSeatUnlocks::TowerSeatUnlocks(std::span<const std::unique_ptr<tower_fb>> rows) {
    for (const auto& row : rows) {
        if (!row) continue;
        // try_emplace keeps the layer of the first row with this seat count; a later row with the
        // same count can still raise m_maxLayer.
        m_layerBySeats.try_emplace(row->seatNum, row->layer);
        m_maxLayer = std::max(m_maxLayer, row->layer);
    }
}

std::int32_t TowerSeatUnlocks::UnlockLayer(std::int32_t seats) const {
    const auto it = m_layerBySeats.find(seats);
    return it == m_layerBySeats.end() ? kNever : it->second;
}

std::vector<TowerSpawn> ParseTowerSpawnList(std::string_view text, const BattleCells::CellSource& source) {
    std::vector<TowerSpawn> out;
    for (std::string_view entry : BattleCells::Pieces(text, '&')) {
        const std::vector<std::string_view> parts = BattleCells::Pieces(entry, '|');
        // Each value is read only if the one before it was, so a set effect proves that all four
        // parts parsed.
        const auto id = parts.size() == 4 ? BattleCells::Int32(parts[0]) : std::nullopt;
        const auto level = id ? BattleCells::Int32(parts[1]) : std::nullopt;
        const auto delay = level ? BattleCells::Float(parts[2]) : std::nullopt;
        const auto effect = delay ? BattleCells::Int32(parts[3]) : std::nullopt;
        if (!effect) {
            source.Report(entry, "a spawn entry is id|level|delay|effect; skipped");
            continue;
        }
        out.push_back({*id, *level > 0 ? std::optional(*level) : std::nullopt, *delay, *effect});
    }
    return out;
}

std::vector<float> TowerSpawnTimes(std::span<const TowerSpawn> spawns, float fightStart) {
    std::vector<float> out;
    out.reserve(spawns.size());
    // Only the first time is raised to fightStart: delays 1, 2, 2 with fightStart 3 give 3, 5, 7.
    for (const TowerSpawn& spawn : spawns)
        out.push_back(out.empty() ? std::max(spawn.delay, fightStart) : out.back() + spawn.delay);
    return out;
}

const std::string* TowerBornPointColumn(const tower_fb& row, std::string_view pointName) {
    const std::string* columns[] = {&row.bornPoint1, &row.bornPoint2, &row.bornPoint3, &row.bornPoint4,
                                    &row.bornPoint5, &row.bornPoint6, &row.bornPoint7, &row.bornPoint8};
    constexpr std::string_view prefix = "bornPoint";
    // Exactly one character may follow the prefix, so "bornPoint10" gives null.
    if (pointName.size() != prefix.size() + 1 || !pointName.starts_with(prefix)) return nullptr;
    const char digit = pointName.back();
    if (digit < '1' || digit > '8') return nullptr;
    return columns[digit - '1'];
}

float TowerEnemyDepth(const tower_fb& row) {
    return row.enemyGap < 1 ? 25.0f : static_cast<float>(row.enemyGap);
}

float TowerTeamDepth(const tower_fb& row) {
    // Can be negative: with both gaps at 0 it is 25 - 30 = -5.
    return TowerEnemyDepth(row) - (row.bothGap < 1 ? 30.0f : static_cast<float>(row.bothGap));
}

}  // namespace BattleRules
