#pragma once
// The rules of the tower-climb layers (tower_fb): when a seat count unlocks, the spawn lists of
// the layer's spawn points, and the depths of the enemy spawn and the player's team.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/generated/records/tower_fb.h"
#include "config/records/battle/cell_text.h"

namespace BattleRules {

// The layer of the first row (in table order) of each seat count, and the highest layer.
class TowerSeatUnlocks {
public:
    explicit TowerSeatUnlocks(std::span<const std::unique_ptr<tower_fb>> rows);

    static constexpr std::int32_t kNever = 9999;
    // The layer at which `seats` seats unlock; kNever when no row has that count.
    std::int32_t UnlockLayer(std::int32_t seats) const;
    std::int32_t MaxLayer() const { return m_maxLayer; }

private:
    std::unordered_map<std::int32_t, std::int32_t> m_layerBySeats;
    std::int32_t m_maxLayer = 0;
};

// One entry id|lv|delay|effect of a spawn list.
struct TowerSpawn {
    std::int32_t monsterId = 0;
    std::optional<std::int32_t> level;  // nothing: the unit's default level (lv 0 or below)
    float delay = 0;                    // seconds, from the previous spawn (the first: from the set-up)
    std::int32_t effect = 0;
    friend bool operator==(const TowerSpawn&, const TowerSpawn&) = default;
};
// '&'-separated entries; an entry without exactly four non-empty '|' parts, or with a part that is
// not a number, is reported and skipped.
std::vector<TowerSpawn> ParseTowerSpawnList(std::string_view text, const BattleCells::CellSource& source);

// Seconds after the set-up at which each entry spawns, when the fight starts `fightStart` seconds
// after the set-up: the first once its delay has passed and the fight runs, each next one its own
// delay after the previous spawn.
std::vector<float> TowerSpawnTimes(std::span<const TowerSpawn> spawns, float fightStart);

// The spawn-list column named like a spawn point ("bornPoint1" .. "bornPoint8"); null otherwise.
const std::string* TowerBornPointColumn(const tower_fb& row, std::string_view pointName);

// Depth of the enemy spawn: enemyGap, 25 below 1. The team stands bothGap (30 below 1) nearer.
float TowerEnemyDepth(const tower_fb& row);
float TowerTeamDepth(const tower_fb& row);

}  // namespace BattleRules
