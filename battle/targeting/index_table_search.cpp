// The camp searches of the grid: each clears searchedCandiEnemies and leaves its candidates there,
// walking one side's cells outward from the searching unit (or over the whole table) and stopping
// at the first ring, row or cell set that yields.
#include <algorithm>
#include <cmath>

#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/targeting/index_table.h"
#include "battle/units/i_character.h"
#include "config/records/battle/cell_text.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"

namespace {

constexpr std::int32_t W = IndexTable::gridWidthBlock;
constexpr std::int32_t H = IndexTable::gridHeightBlock;
// 36, the longer side of the table. Two cells of a 12 x 36 table are at most 35 rings apart, so a
// walk up to this ring from a cell on the table reaches the whole of it.
constexpr std::int32_t kMaxRing = std::max(W, H);
// The range search grows its block at most this many times.
constexpr std::int32_t kMaxGrowthSteps = 38;

// A distance rounded up to a whole number, bounded so that the conversion cannot overflow.
std::int32_t CeilToInt(float value) {
    // NaN is caught first because std::clamp would pass it through, and converting NaN to an
    // integer is undefined. 12.3 gives 13; 3.0e9 is held at 1000000.
    if (std::isnan(value)) return 0;
    return static_cast<std::int32_t>(std::ceil(std::clamp(value, -1.0e6f, 1.0e6f)));
}

// a / b plus one when a remainder is left.
std::int32_t CeilDiv(std::int32_t a, std::int32_t b) {
    // 13 / 5 leaves 3 over, so the 2 becomes 3; 10 / 5 stays 2.
    return a / b + (a % b != 0 ? 1 : 0);
}

}  // namespace

// The searches that count rings outward start from this cell. It is the one the unit's
// FakeTransform has on record, not one worked out from the current position as
// SearchCampWithRangeAndOrder does. row and column are overwritten even when the record lies off
// the table and the result is false.
bool IndexTable::RecordedCell(ICharacter* unit, std::int32_t& row, std::int32_t& column) {
    FakeTransform* t = unit ? unit->Fake_transform() : nullptr;
    if (!t) return false;
    row = t->grid_z();
    column = t->grid_x();
    return IsValidGrid(row, column);
}

// Tests the units of a starting block of cells, then widens the block by one cell on the sides
// that still have room until a ring yields a match. Whole cells are taken, so a match can stand
// somewhat beyond range, and the list is in scan order, not sorted by distance.
void IndexTable::SearchCampWithRangeAndOrder(ICharacter* unit, float range,
                                             const FindTargetRangeType& findTargetRangeType, bool searchEnemy,
                                             float xWeight, float ignoreYAxis) {
    RW_PATCH_STATIC(IndexTable, SearchCampWithRangeAndOrder, unit, range, findTargetRangeType, searchEnemy,
                    xWeight, ignoreYAxis);
    // matchRule keeps its filter verdict per slot in cacheTargets, so verdicts left by an earlier
    // caster or filter have to be wiped before the first test.
    std::fill(cacheTargets.begin(), cacheTargets.end(), 0);
    searchedCandiEnemies.clear();
    if (!unit) return;
    const GridArray& camp = Camp(searchEnemy);
    const engine::Vector3 p = unit->Position();
    const std::int32_t c = XToColumn(p.x);
    const std::int32_t r = ZToRow(p.z);
    std::int32_t r0, r1, c0, c1;
    // Floats next to 1 differ from it by about 6e-8 or more, so this branch is for a weight of
    // exactly 1: a square block taken from range.
    if (std::fabs(xWeight - 1.0f) < 1e-10f) {
        c0 = XToColumn(p.x - range);
        c1 = XToColumn(p.x + range);
        r0 = ZToRow(p.z - range);
        r1 = ZToRow(p.z + range);
    } else {
        // Other weights take the full width, and range plays no part. The rows spread by the
        // longer way to a side edge, counted in columns, times the weight. From column 3 the two
        // ways are 4 and 8, so a weight of 0.5 gives 4 rows either way, and a unit in row 2 scans
        // rows 0 to 6.
        c0 = 0;
        c1 = W - 1;
        const float spread = static_cast<float>(std::max(c + 1, W - c - 1)) * xWeight;
        const std::int32_t s =
            std::isnan(spread) ? 0 : static_cast<std::int32_t>(std::clamp(spread, -1.0e6f, 1.0e6f));
        r0 = std::clamp(r - s, 0, H - 1);
        r1 = std::clamp(r + s, 0, H - 1);
    }
    // Cell gives null off the table or before InitIndexTable, so a null list simply adds nothing.
    auto scan = [&](std::int32_t row, std::int32_t column) {
        if (const Units* units = Cell(camp, row, column))
            for (ICharacter* candidate : *units)
                if (matchRule(unit, p.y, candidate, findTargetRangeType, ignoreYAxis))
                    searchedCandiEnemies.push_back(candidate);
    };
    for (std::int32_t row = r0; row <= r1; ++row)
        for (std::int32_t column = c0; column <= c1; ++column)
            scan(row, column);
    if (!searchedCandiEnemies.empty()) return;

    bool topDone = false, rightDone = false, bottomDone = false, leftDone = false;
    // A flag stays set once its side has reached the table's edge, because that bound no longer
    // moves. A bound needs at most 35 steps to cross the 36 rows, and one more step finds the four
    // sides done, so the walk ends before the step limit does.
    for (std::int32_t step = 0; step < kMaxGrowthSteps; ++step) {
        if (r0 - 1 < 0) topDone = true;
        if (c1 + 1 > W - 1) rightDone = true;
        if (r1 + 1 > H - 1) bottomDone = true;
        if (c0 - 1 < 0) leftDone = true;
        if (!topDone)
            for (std::int32_t column = c0; column <= c1; ++column)
                scan(r0 - 1, column);
        if (!rightDone)
            for (std::int32_t row = r0; row <= r1; ++row)
                scan(row, c1 + 1);
        if (!bottomDone)
            for (std::int32_t column = c0; column <= c1; ++column)
                scan(r1 + 1, column);
        if (!leftDone)
            for (std::int32_t row = r0; row <= r1; ++row)
                scan(row, c0 - 1);
        // The side scans above leave out the corners. A corner is on the table just when both
        // sides that meet there can still move: with the left side done, the left corners would be
        // in column -1.
        if (!topDone && !leftDone) scan(r0 - 1, c0 - 1);
        if (!topDone && !rightDone) scan(r0 - 1, c1 + 1);
        if (!bottomDone && !rightDone) scan(r1 + 1, c1 + 1);
        if (!bottomDone && !leftDone) scan(r1 + 1, c0 - 1);
        // The bounds move after the whole ring is scanned; moving one earlier would shift the rows
        // or columns that the other scans run over.
        if (!topDone) --r0;
        if (!rightDone) ++c1;
        if (!bottomDone) ++r1;
        if (!leftDone) --c0;
        // Tested after the full ring, so matches on its different sides come back together.
        if (!searchedCandiEnemies.empty()) return;
        if (topDone && rightDone && bottomDone && leftDone) return;
    }
}

// Walks the rows from one end of the table, highest z first with isMaxZValue and lowest first
// without, and returns the matches of the first row that has one. range narrows the columns around
// the unit but not the rows, so the match may be far away along z. Inside the row the list follows
// the columns, not the exact z.
void IndexTable::SearchCampWithRangeAndOrderZValue(ICharacter* unit, float range,
                                                   const FindTargetRangeType& findTargetRangeType,
                                                   bool searchEnemy, bool isMaxZValue, float ignoreYAxis) {
    RW_PATCH_STATIC(IndexTable, SearchCampWithRangeAndOrderZValue, unit, range, findTargetRangeType,
                    searchEnemy, isMaxZValue, ignoreYAxis);
    searchedCandiEnemies.clear();
    if (!unit) return;
    const GridArray& camp = Camp(searchEnemy);
    const engine::Vector3 p = unit->Position();
    const std::int32_t c0 = XToColumn(p.x - range);
    const std::int32_t c1 = XToColumn(p.x + range);
    // CheckRuleMatch is handed the height limit as one sum, so the unit's own height is added
    // here; matchRule gets the two parts separately.
    const float limit = p.y + ignoreYAxis;
    for (std::int32_t step = 0; step < H; ++step) {
        const std::int32_t row = isMaxZValue ? H - 1 - step : step;
        for (std::int32_t column = c0; column <= c1; ++column)
            if (const Units* units = Cell(camp, row, column))
                for (ICharacter* candidate : *units)
                    if (FasterFindTargetMgr::CheckRuleMatch(unit, candidate, findTargetRangeType, limit))
                        searchedCandiEnemies.push_back(candidate);
        if (!searchedCandiEnemies.empty()) return;
    }
}

// Goes outward from the unit's recorded cell with two lists: preferred holds what
// FindSpecialMinDist picks from a ring, fallback the matches of the closest ring that has one. A
// preferred unit wins even from farther out. With heroFirst, type 2 units in ring 1 and a type 1
// unit in ring 4 give the ring 4 unit alone; with no type 1 match on the table, the ring 1 units
// are returned.
void IndexTable::SearchCampWithRangeAndOrderMinDist(ICharacter* unit,
                                                    const FindTargetRangeType& findTargetRangeType,
                                                    bool searchEnemy, bool heroFirst, bool specialFirst,
                                                    bool xRangeFirst, std::string_view specialValue,
                                                    float ignoreYAxis) {
    RW_PATCH_STATIC(IndexTable, SearchCampWithRangeAndOrderMinDist, unit, findTargetRangeType, searchEnemy,
                    heroFirst, specialFirst, xRangeFirst, specialValue, ignoreYAxis);
    searchedCandiEnemies.clear();
    std::int32_t r = 0, c = 0;
    if (!RecordedCell(unit, r, c)) return;
    GridArray& camp = Camp(searchEnemy);
    const float y = unit->Position().y;
    const float limit = y + ignoreYAxis;
    if (const Units* units = Cell(camp, r, c))
        for (ICharacter* candidate : *units)
            if (FasterFindTargetMgr::CheckRuleMatch(unit, candidate, findTargetRangeType, limit))
                searchedCandiEnemies.push_back(candidate);
    Units fallback;
    Units preferred;
    fallback.reserve(32);
    preferred.reserve(32);
    FindSpecialMinDist(unit, searchedCandiEnemies, preferred, heroFirst, specialFirst, xRangeFirst,
                       specialValue);
    // Without a preference nothing is ever preferred: the closest ring that yields is the answer,
    // and the rings after it cannot change it.
    const bool canPrefer = heroFirst || (specialFirst && !specialValue.empty());
    if (preferred.empty()) {
        // The unit's own cell counts as ring 0, so its matches become the fallback before a ring
        // is walked.
        fallback = searchedCandiEnemies;
        for (std::int32_t i = 1; i <= kMaxRing; ++i) {
            if (!canPrefer && !fallback.empty()) break;
            // Past the table on every side: this ring and all after it are empty.
            if (r - i < 0 && r + i > H - 1 && c - i < 0 && c + i > W - 1) break;
            // CheckSurroundGrid appends, so the list is emptied to hold the matches of this ring
            // alone.
            searchedCandiEnemies.clear();
            CheckSurroundGrid(camp, r - i, r + i, c - i, c + i, unit, y, findTargetRangeType,
                              searchedCandiEnemies, limit);
            FindSpecialMinDist(unit, searchedCandiEnemies, preferred, heroFirst, specialFirst, xRangeFirst,
                               specialValue);
            if (!preferred.empty()) break;
            // Filled from the closest ring with matches and then left as it is; later rings can
            // still supply preferred units.
            if (fallback.empty()) fallback = searchedCandiEnemies;
        }
    }
    // Copied in, so the shared list keeps its capacity.
    const Units& result = preferred.empty() ? fallback : preferred;
    searchedCandiEnemies.assign(result.begin(), result.end());
}

// heroFirst takes precedence: with it, units of character type 1 are picked and specialValue is
// not read, even when no such unit is found. Otherwise specialFirst picks living units whose model
// id is in the comma-separated list. specialTargets is cleared at the start, so it must not be the
// same list as targetes. The picks keep the order of targetes, not that of the ids.
void IndexTable::FindSpecialMinDist(ICharacter* self, const Units& targetes, Units& specialTargets,
                                    bool heroFirst, bool specialFirst, bool xRangeFirst,
                                    std::string_view specialValue) {
    RW_PATCH_STATIC(IndexTable, FindSpecialMinDist, self, targetes, specialTargets, heroFirst, specialFirst,
                    xRangeFirst, specialValue);
    specialTargets.clear();
    if (heroFirst) {
        for (ICharacter* unit : targetes)
            if (unit && !unit->BDead() && unit->CharacterType() == 1) specialTargets.push_back(unit);
        return;
    }
    if (!specialFirst || specialValue.empty()) return;
    // A piece for which Int32 returns no value is skipped; if that leaves no ids, no unit is
    // picked.
    std::vector<std::int32_t> ids;
    for (std::string_view piece : BattleCells::Pieces(specialValue, ','))
        if (std::optional<std::int32_t> id = BattleCells::Int32(piece)) ids.push_back(*id);
    for (ICharacter* unit : targetes) {
        if (!unit || unit->BDead()) continue;
        const std::int32_t model = unit->ModelId();
        for (auto it = ids.rbegin(); it != ids.rend(); ++it)
            if (*it == model) specialTargets.push_back(unit);
    }
}

// Tests the units on the outline of a block and appends the matches to results. The bounds are
// passed unclamped: a side off the table is skipped as a whole, whereas a clamped bound would turn
// the table's edge into a side and scan its cells again for the next ring. ignoreYAxis is the
// height limit with the searching unit's own y already added.
void IndexTable::CheckSurroundGrid(GridArray& camp, std::int32_t row1New, std::int32_t row2New,
                                   std::int32_t column1New, std::int32_t column2New, ICharacter* selfUnit,
                                   float unit_y, const FindTargetRangeType& findTargetRangeType,
                                   Units& results, float ignoreYAxis) {
    RW_PATCH_STATIC(IndexTable, CheckSurroundGrid, camp, row1New, row2New, column1New, column2New, selfUnit,
                    unit_y, findTargetRangeType, results, ignoreYAxis);
    auto scan = [&](std::int32_t row, std::int32_t column) {
        if (const Units* units = Cell(camp, row, column))
            for (ICharacter* candidate : *units)
                if (FasterFindTargetMgr::CheckRuleMatch(selfUnit, candidate, findTargetRangeType,
                                                        ignoreYAxis))
                    results.push_back(candidate);
    };
    // The sides share out the corners so that none is scanned twice: the first row stops before
    // column2New, the right column stops before row2New, the last row starts after column1New and
    // the left column starts after row1New. Rows 4 to 6 with columns 2 to 4 give four sides of 2
    // cells, the 8 cells of the outline.
    if (IsValidRow(row1New))
        for (std::int32_t column = std::max(0, column1New); column <= std::min(column2New - 1, W - 1);
             ++column)
            scan(row1New, column);
    if (IsValidColumn(column2New))
        for (std::int32_t row = std::max(0, row1New); row <= std::min(row2New - 1, H - 1); ++row)
            scan(row, column2New);
    if (IsValidRow(row2New)) {
        const std::int32_t from = std::max(0, column1New + 1 > W - 1 ? column1New : column1New + 1);
        for (std::int32_t column = from; column <= std::min(column2New, W - 1); ++column)
            scan(row2New, column);
    }
    if (IsValidColumn(column1New)) {
        const std::int32_t from = std::max(0, row1New + 1 > H - 1 ? row1New : row1New + 1);
        for (std::int32_t row = from; row <= std::min(row2New, H - 1); ++row)
            scan(row, column1New);
    }
}

// Walks inward from the outermost ring that range touches and returns the matches of the first
// ring that has one; the unit's own cell comes last. Distance is counted in rings, so the list is
// not sorted and may include a unit somewhat beyond range.
void IndexTable::SearchCampWithRangeAndOrderMaxDist(ICharacter* unit, float range,
                                                    const FindTargetRangeType& findTargetRangeType,
                                                    bool searchEnemy, float ignoreYAxis) {
    RW_PATCH_STATIC(IndexTable, SearchCampWithRangeAndOrderMaxDist, unit, range, findTargetRangeType,
                    searchEnemy, ignoreYAxis);
    searchedCandiEnemies.clear();
    std::int32_t r = 0, c = 0;
    if (!RecordedCell(unit, r, c)) return;
    GridArray& camp = Camp(searchEnemy);
    const float y = unit->Position().y;
    const float limit = y + ignoreYAxis;
    const std::int32_t k = CeilToInt(range);
    // Both steps round up, so that a partly covered ring counts: a range of 12.3 becomes 13, and
    // 13 over cells of 5 makes 3 rings. GetOrderLevel drops the remainder and gives 2 for the same
    // range. The upper bound holds a huge range to 36 rings.
    const std::int32_t n = std::min(std::max(CeilDiv(k, gridWidth), CeilDiv(k, gridHeight)), kMaxRing);
    if (n <= 0) {
        CheckSurroundGrid(camp, r, r, c, c, unit, y, findTargetRangeType, searchedCandiEnemies, limit);
        return;
    }
    for (std::int32_t i = n; i >= 1; --i) {
        CheckSurroundGrid(camp, r - i, r + i, c - i, c + i, unit, y, findTargetRangeType,
                          searchedCandiEnemies, limit);
        if (!searchedCandiEnemies.empty()) return;
    }
    if (const Units* units = Cell(camp, r, c))
        for (ICharacter* candidate : *units)
            if (FasterFindTargetMgr::CheckRuleMatch(unit, candidate, findTargetRangeType, limit))
                searchedCandiEnemies.push_back(candidate);
}

// Picks targets scattered over the table by walking its cells in one of the prepared random
// orders. When no single type is wanted, a cell gives at most one match, which spreads the targets
// out, and the list may end up shorter than maxTargetCount. When one is wanted, a cell gives as
// many matches as still fit.
void IndexTable::SearchCampWithRangeAndOrderDiscreteMulti(ICharacter* unit, float range,
                                                          const FindTargetRangeType& findTargetRangeType,
                                                          bool searchEnemy, std::int32_t maxTargetCount,
                                                          float ignoreYAxis) {
    RW_PATCH_STATIC(IndexTable, SearchCampWithRangeAndOrderDiscreteMulti, unit, range, findTargetRangeType,
                    searchEnemy, maxTargetCount, ignoreYAxis);
    searchedCandiEnemies.clear();
    // Without a prepared order there is nothing for the draw below to index.
    if (!unit || randomGridIndex.empty()) return;
    const GridArray& camp = Camp(searchEnemy);
    // Drawn before the zero-count return, so a call for no targets still uses up one random draw.
    const auto& order = randomGridIndex[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(randomGridIndex.size())))];
    const float limit = unit->Position().y + ignoreYAxis;
    const auto most = static_cast<std::size_t>(std::max(0, maxTargetCount));
    if (most == 0) return;
    const auto& types = findTargetRangeType.mSkillTargetTypes;
    // The first entry alone decides. An empty list or a leading Both leads to the one-per-cell
    // walk at the end; another value is compared as a number with CharacterType.
    if (!types.empty() && types.front() != SkillTargetType::Both) {
        const auto wanted = static_cast<std::int32_t>(types.front());
        Units picked;
        picked.reserve(8);
        for (const PointIndex& cell : order) {
            const Units* units = Cell(camp, cell.row, cell.column);
            if (!units) continue;
            for (ICharacter* candidate : *units) {
                if (picked.size() >= most) break;
                if (candidate && candidate->CharacterType() == wanted &&
                    FasterFindTargetMgr::CheckRuleMatch(unit, candidate, findTargetRangeType, limit))
                    picked.push_back(candidate);
            }
            if (picked.size() >= most) break;
        }
        // Filled up with the first unit of each non-empty cell, untested; a walk that adds
        // nothing (no unit anywhere) ends it.
        while (picked.size() < most) {
            // A walk can add a unit that is already picked. With 5 wanted, 2 picked and units
            // standing in 2 cells, the first walk adds 2 and the second adds 1 before the limit
            // stops it.
            const std::size_t before = picked.size();
            for (const PointIndex& cell : order) {
                if (picked.size() >= most) break;
                const Units* units = Cell(camp, cell.row, cell.column);
                if (units && !units->empty()) picked.push_back(units->front());
            }
            if (picked.size() == before) break;
        }
        searchedCandiEnemies.insert(searchedCandiEnemies.end(), picked.begin(), picked.end());
        return;
    }
    for (const PointIndex& cell : order) {
        if (searchedCandiEnemies.size() >= most) break;
        const Units* units = Cell(camp, cell.row, cell.column);
        if (!units) continue;
        for (ICharacter* candidate : *units) {
            if (FasterFindTargetMgr::CheckRuleMatch(unit, candidate, findTargetRangeType, limit)) {
                searchedCandiEnemies.push_back(candidate);
                break;
            }
        }
    }
}

std::int32_t IndexTable::GetOrderLevel(float range) {
    RW_PATCH_STATIC(IndexTable, GetOrderLevel, range);
    // Written as a negated >= so that NaN, for which the comparison is false, also gives level 0.
    if (!(range >= static_cast<float>(gridWidth) + 0.5f)) return 0;
    return std::min(CeilToInt(range) / gridWidth, kMaxRing);
}

// The bounds are inclusive and cut to the table, so a block near an edge is smaller. Centre row 1,
// column 11 at level 2 gives rows 0 to 3 and columns 9 to 11.
void IndexTable::GetGridsByRange(std::int32_t centerRow, std::int32_t centerColumn, std::int32_t orderLevel,
                                 std::int32_t& row1New, std::int32_t& row2New, std::int32_t& column1New,
                                 std::int32_t& column2New) {
    RW_PATCH_STATIC(IndexTable, GetGridsByRange, centerRow, centerColumn, orderLevel, row1New, row2New,
                    column1New, column2New);
    row1New = std::max(0, centerRow - orderLevel);
    row2New = std::min(H - 1, centerRow + orderLevel);
    column1New = std::max(0, centerColumn - orderLevel);
    column2New = std::min(W - 1, centerColumn + orderLevel);
}

// Adds up list sizes without a rule test, so units the filter would reject count too. A dense
// block can therefore yield no target, and the searches go by the collected list, not by this
// number, to decide whether they are done.
std::int32_t IndexTable::GetGridRangeTotalCount(GridArray& camp, std::int32_t row1New, std::int32_t row2New,
                                                std::int32_t column1New, std::int32_t column2New) {
    RW_PATCH_STATIC(IndexTable, GetGridRangeTotalCount, camp, row1New, row2New, column1New, column2New);
    std::int32_t total = 0;
    for (std::int32_t row = row1New; row <= row2New; ++row)
        for (std::int32_t column = column1New; column <= column2New; ++column)
            if (const Units* units = Cell(camp, row, column))
                total += static_cast<std::int32_t>(units->size());
    return total;
}

void IndexTable::FillMaxCount(std::int32_t row, std::int32_t col, std::int32_t totalCount,
                              std::span<std::int32_t> maxCountTop, std::span<PointIndex> maxCountUnits) {
    RW_PATCH_STATIC(IndexTable, FillMaxCount, row, col, totalCount, maxCountTop, maxCountUnits);
    const std::size_t n = std::min(maxCountTop.size(), maxCountUnits.size());
    for (std::size_t i = 0; i < n; ++i) {
        // On equal counts the earlier cell stays ahead, and a count of 0 cannot enter a slot that
        // starts at 0. Offering 3 to {5, 3, 1} gives {5, 3, 3}; offering 4 gives {5, 4, 3}.
        if (maxCountTop[i] >= totalCount) continue;
        // Runs from the back so that a value is copied down before its slot is overwritten. Both
        // arrays move together to keep a count beside its cell.
        for (std::size_t j = n - 1; j > i; --j) {
            maxCountTop[j] = maxCountTop[j - 1];
            maxCountUnits[j] = maxCountUnits[j - 1];
        }
        maxCountTop[i] = totalCount;
        maxCountUnits[i] = PointIndex{row, col};
        return;
    }
}

// Appends to searchedCandiEnemies without clearing it; the searches that lead here clear it at
// their start.
void IndexTable::CollectTargets(ICharacter* character, const FindTargetRangeType& findTargetRangeType,
                                GridArray& camp, std::int32_t row, std::int32_t column,
                                std::int32_t orderLevel, float ignoreYAxis) {
    RW_PATCH_STATIC(IndexTable, CollectTargets, character, findTargetRangeType, camp, row, column, orderLevel,
                    ignoreYAxis);
    // Stops the -1, -1 of an unfilled slot, which GetGridsByRange would otherwise cut to a block
    // in the table's corner.
    if (!IsValidGrid(row, column)) return;
    std::int32_t r1, r2, c1, c2;
    GetGridsByRange(row, column, orderLevel, r1, r2, c1, c2);
    for (std::int32_t r = r1; r <= r2; ++r)
        for (std::int32_t c = c1; c <= c2; ++c)
            if (const Units* units = Cell(camp, r, c))
                for (ICharacter* candidate : *units)
                    if (FasterFindTargetMgr::CheckRuleMatch(character, candidate, findTargetRangeType,
                                                            ignoreYAxis))
                        searchedCandiEnemies.push_back(candidate);
}

// Draws one of the topN densest cells that have a count and collects the targets around it. The
// result says whether the shared list holds a unit, so the list must be empty on entry. A topN
// other than 1, 2 or 3 chooses no cell.
bool IndexTable::CheckResult(ICharacter* character, const FindTargetRangeType& findTargetRangeType,
                             GridArray& camp, std::int32_t maxOrderSkillRelease,
                             std::span<const std::int32_t> maxCountTop,
                             std::span<const PointIndex> maxCountUnits, std::int32_t topN,
                             float ignoreYAxis) {
    RW_PATCH_STATIC(IndexTable, CheckResult, character, findTargetRangeType, camp, maxOrderSkillRelease,
                    maxCountTop, maxCountUnits, topN, ignoreYAxis);
    const std::size_t n = std::min(maxCountTop.size(), maxCountUnits.size());
    auto count = [&](std::size_t i) { return i < n ? maxCountTop[i] : 0; };
    std::size_t pick = n;
    if (topN == 1) {
        if (count(0) >= 1) pick = 0;
    } else if (topN == 2) {
        if (count(0) >= 1) pick = count(1) == 0 ? 0 : static_cast<std::size_t>(engine::Random::Range(0, 2));
    } else if (topN == 3) {
        // With counts {6, 4, 0} the draw is between slots 0 and 1; slot 2 joins once it has a
        // count. With no counts at all the pick is still slot 0, whose -1, -1 cell CollectTargets
        // turns away.
        if (count(1) == 0)
            pick = 0;
        else if (count(2) == 0)
            pick = static_cast<std::size_t>(engine::Random::Range(0, 2));
        else
            pick = static_cast<std::size_t>(engine::Random::Range(0, 3));
    }
    if (pick < n)
        CollectTargets(character, findTargetRangeType, camp, maxCountUnits[pick].row,
                       maxCountUnits[pick].column, maxOrderSkillRelease, ignoreYAxis);
    return !searchedCandiEnemies.empty();
}

// A cell is scored by the units of the whole block around it, yet an empty cell is not offered
// however crowded its neighbours are. A ranked centre therefore held a unit when it was scanned.
void IndexTable::OfferCell(GridArray& camp, std::int32_t row, std::int32_t column, std::int32_t orderLevel,
                           std::span<std::int32_t> counts, std::span<PointIndex> cells) {
    const Units* units = Cell(camp, row, column);
    if (!units || units->empty()) return;
    std::int32_t r1, r2, c1, c2;
    GetGridsByRange(row, column, orderLevel, r1, r2, c1, c2);
    FillMaxCount(row, column, GetGridRangeTotalCount(camp, r1, r2, c1, c2), counts, cells);
}

// The bounds are clamped before the walk, so a side beyond the table is replaced by the table's
// edge, whereas CheckSurroundGrid skips it. The sides share out the corners in the same way as
// there.
void IndexTable::OfferBorder(GridArray& camp, std::int32_t row, std::int32_t column, std::int32_t level,
                             std::int32_t orderLevel, std::span<std::int32_t> counts,
                             std::span<PointIndex> cells) {
    std::int32_t r1, r2, c1, c2;
    GetGridsByRange(row, column, level, r1, r2, c1, c2);
    for (std::int32_t c = c1; c <= c2 - 1; ++c)
        OfferCell(camp, r1, c, orderLevel, counts, cells);
    for (std::int32_t r = r1; r <= r2 - 1; ++r)
        OfferCell(camp, r, c2, orderLevel, counts, cells);
    for (std::int32_t c = c1 + 1; c <= c2; ++c)
        OfferCell(camp, r2, c, orderLevel, counts, cells);
    for (std::int32_t r = r1 + 1; r <= r2; ++r)
        OfferCell(camp, r, c1, orderLevel, counts, cells);
}

// Works with two block sizes: S, from range, is the area whose cells are scored, and L, from
// skillReleaseRange, is the block counted and collected around a scored cell. Ranges of 12 and 7
// give S = 2 and L = 1, so up to 5 x 5 cells are scored by blocks of up to 3 x 3.
void IndexTable::SearchCampWithRangeAndOrderSpecialHeros(ICharacter* unit, float range,
                                                         const FindTargetRangeType& findTargetRangeType,
                                                         bool searchEnemy, float skillReleaseRange,
                                                         std::int32_t topNRandom, float ignoreYAxis) {
    RW_PATCH_STATIC(IndexTable, SearchCampWithRangeAndOrderSpecialHeros, unit, range, findTargetRangeType,
                    searchEnemy, skillReleaseRange, topNRandom, ignoreYAxis);
    searchedCandiEnemies.clear();
    std::int32_t r = 0, c = 0;
    if (!RecordedCell(unit, r, c)) return;
    GridArray& camp = Camp(searchEnemy);
    const std::int32_t L = GetOrderLevel(skillReleaseRange);
    const std::int32_t S = GetOrderLevel(range);
    std::array<std::int32_t, 3> counts{};
    std::array<PointIndex, 3> cells;
    // Marks the slots as holding no cell; a default PointIndex would name the real cell 0, 0.
    cells.fill(PointIndex{-1, -1});
    std::int32_t r1, r2, c1, c2;
    GetGridsByRange(r, c, S, r1, r2, c1, c2);
    for (std::int32_t row = r1; row <= r2; ++row)
        for (std::int32_t column = c1; column <= c2; ++column)
            OfferCell(camp, row, column, L, counts, cells);
    if (CheckResult(unit, findTargetRangeType, camp, L, counts, cells, topNRandom, ignoreYAxis)) return;
    // Starts at S + 1 because the block above covered the rings up to S. The counts carry over
    // from ring to ring, so a new cell has to beat those already ranked, and CheckResult draws
    // afresh after a ring.
    for (std::int32_t level = S + 1; level <= kMaxRing; ++level) {
        OfferBorder(camp, r, c, level, L, counts, cells);
        if (CheckResult(unit, findTargetRangeType, camp, L, counts, cells, topNRandom, ignoreYAxis)) return;
    }
}

// topN is a rank here, not a number of targets: the search collects around the cell in slot topN -
// 1 of the shared cache and widens the scan until that slot yields a target or the rings run out.
bool IndexTable::SearchUltimate_XiongMao(ICharacter* unit, float range,
                                         const FindTargetRangeType& findTargetRangeType, bool searchEnemy,
                                         float skillReleaseRange, std::int32_t topN, float ignoreYAxis) {
    RW_PATCH_STATIC(IndexTable, SearchUltimate_XiongMao, unit, range, findTargetRangeType, searchEnemy,
                    skillReleaseRange, topN, ignoreYAxis);
    searchedCandiEnemies.clear();
    std::int32_t r = 0, c = 0;
    if (!RecordedCell(unit, r, c)) return false;
    SearchCacheXiongMaoTopN& cache = searchCacheXiongMaoTopN;
    // Higher ranks reuse the ranking of an earlier scan while it is valid. The camp and block size
    // then come from the cache, and this call's searchEnemy, range and skillReleaseRange have no
    // effect. Rank 1 goes on to scan.
    if (topN > 1 && cache.Valid()) return cache.GetN(topN, unit, findTargetRangeType, ignoreYAxis);
    GridArray& camp = Camp(searchEnemy);
    // GetN reads the camp and the level from the cache, both below and in later cached calls, so
    // they are stored before the scan.
    cache.camp = &camp;
    cache.maxOrderSkillRelease = GetOrderLevel(skillReleaseRange);
    const std::int32_t L = cache.maxOrderSkillRelease;
    const std::int32_t S = GetOrderLevel(range);
    std::int32_t r1, r2, c1, c2;
    GetGridsByRange(r, c, S, r1, r2, c1, c2);
    for (std::int32_t row = r1; row <= r2; ++row)
        for (std::int32_t column = c1; column <= c2; ++column)
            OfferCell(camp, row, column, L, cache.maxCountTop, cache.maxCountUnits);
    if (cache.GetN(topN, unit, findTargetRangeType, ignoreYAxis)) return true;
    for (std::int32_t level = S + 1; level <= kMaxRing; ++level) {
        OfferBorder(camp, r, c, level, L, cache.maxCountTop, cache.maxCountUnits);
        if (cache.GetN(topN, unit, findTargetRangeType, ignoreYAxis)) return true;
    }
    return false;
}

// The cache keeps cells and counts, not units, so the targets are those standing around the cell
// at the time of this call. No draw is made, unlike CheckResult: topN 1 reads slot 0 and topN 6,
// the highest accepted, reads slot 5.
bool IndexTable::SearchCacheXiongMaoTopN::GetN(std::int32_t topN, ICharacter* character,
                                               const FindTargetRangeType& findTargetRangeType,
                                               float ignoreYAxis) {
    RW_PATCH(IndexTable::SearchCacheXiongMaoTopN, GetN, topN, character, findTargetRangeType, ignoreYAxis);
    if (!Valid() || topN < 1 || topN > static_cast<std::int32_t>(kSlots)) return false;
    const auto slot = static_cast<std::size_t>(topN - 1);
    if (maxCountTop[slot] >= 1)
        CollectTargets(character, findTargetRangeType, *camp, maxCountUnits[slot].row,
                       maxCountUnits[slot].column, maxOrderSkillRelease, ignoreYAxis);
    // Reports on the shared list as a whole, so the caller must have cleared it for true to mean
    // that this slot gave a target.
    return !searchedCandiEnemies.empty();
}
