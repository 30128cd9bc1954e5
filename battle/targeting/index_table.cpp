/*
 * Keeps the units of the two camps in two grids of cells, so that an area search reads a few cells
 * instead of a whole camp. InitIndexTable must run first; the grid getters then hand out the cell
 * of a position, and the searches turn their shape into an upright box and append the units of the
 * cells it touches. Getters and searches share one mapping from position to cell, which depends on
 * the movable origin. matchRule then tests single candidates against a filter and remembers part
 * of the answer by slot. ClearAll opens those answers again, while Reset takes everything back to
 * the state before InitIndexTable.
 */
#include "battle/targeting/index_table.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/no_destructor.h"
#include "platform/base/random.h"

namespace {

// Fighters keep pointers into the cells: the tables are never torn down.
GridArray& Table(bool enemies) {
    // Built on the first call, so allPlayers and allEnemies below bind to finished objects. Each
    // table starts with gridHeightBlock empty rows; InitIndexTable gives them their cells.
    static NoDestructor<GridArray> players(static_cast<std::size_t>(IndexTable::gridHeightBlock));
    static NoDestructor<GridArray> others(static_cast<std::size_t>(IndexTable::gridHeightBlock));
    return enemies ? others.get() : players.get();
}

// (trunc(d) + size / 2) / size, integer divisions toward zero, clamped to [0, blocks - 1].
std::int32_t CellIndex(float d, std::int32_t size, std::int32_t blocks) {
    // Converting NaN to an integer is undefined, and NaN would pass by both range tests below, so
    // it is caught first.
    if (std::isnan(d)) return 0;
    // Far outside the field: clamped before the conversion could overflow.
    if (d >= 1.0e9f) return blocks - 1;
    if (d <= -1.0e9f) return 0;
    // Adding half a size centres the cells on multiples of size: with size 10, d = 4.9 gives cell
    // 0, while 5 and 14.9 give cell 1. The result never falls as d grows, which lets AppendRect
    // walk from the cell of one edge to the cell of the other.
    const std::int32_t cell = (static_cast<std::int32_t>(d) + size / 2) / size;
    return std::clamp(cell, 0, blocks - 1);
}

// The first point seeds all four sides, so the list must not be empty.
IndexTable::RectVTX Box(std::initializer_list<engine::Vector3> points) {
    IndexTable::RectVTX r{points.begin()->x, points.begin()->z, points.begin()->x, points.begin()->z};
    for (const engine::Vector3& p : points) {
        r.x0 = std::min(r.x0, p.x);
        r.x1 = std::max(r.x1, p.x);
        r.z0 = std::min(r.z0, p.z);
        r.z1 = std::max(r.z1, p.z);
    }
    return r;
}

}  // namespace

float IndexTable::relativeOriginX = IndexTable::baseOriginX;
float IndexTable::relativeOriginY = IndexTable::baseOriginY;
float IndexTable::relativeOriginZ = IndexTable::baseOriginZ;
GridArray& IndexTable::allPlayers = Table(false);
GridArray& IndexTable::allEnemies = Table(true);
IndexTable::Units IndexTable::searchedCandiEnemies = [] {
    Units units;
    units.reserve(static_cast<std::size_t>(cacheTargetsSize));
    return units;
}();
// One verdict per slot, written by matchRule: 0 is open, 1 refused and 2 accepted by the tag test.
std::vector<std::int32_t> IndexTable::cacheTargets;
IndexTable::Units IndexTable::cacheTargetsPlayers;
IndexTable::Units IndexTable::cacheTargetsEnemies;
// Shuffled orders of all the grid's cells, made once by InitIndexTable.
std::vector<std::vector<IndexTable::PointIndex>> IndexTable::randomGridIndex;
bool IndexTable::isInit = false;
IndexTable::SearchCacheXiongMaoTopN IndexTable::searchCacheXiongMaoTopN;

IndexTable::SearchCacheXiongMaoTopN::SearchCacheXiongMaoTopN() {
    RW_PATCH_CTOR(IndexTable::SearchCacheXiongMaoTopN);
    Reset();
}

void IndexTable::SearchCacheXiongMaoTopN::Reset() {
    RW_PATCH(IndexTable::SearchCacheXiongMaoTopN, Reset);
    camp = nullptr;
    maxOrderSkillRelease = -1;
    maxCountTop.fill(0);
    // IsValidGrid refuses negative numbers, so {-1, -1} cannot be taken for a real cell.
    maxCountUnits.fill(PointIndex{-1, -1});
}

bool IndexTable::SearchCacheXiongMaoTopN::Valid() const {
    RW_PATCH(IndexTable::SearchCacheXiongMaoTopN, Valid);
    // An order of 0 is not enough: camp must be set and the order at least 1.
    return camp != nullptr && maxOrderSkillRelease > 0;
}

void IndexTable::InitIndexTable(std::int32_t playerSlots, std::int32_t enemiesSlots) {
    RW_PATCH_STATIC(IndexTable, InitIndexTable, playerSlots, enemiesSlots);
    // Further calls do nothing, even with other slot counts, until Reset lowers the flag.
    if (isInit) return;
    for (GridArray* table : {&allPlayers, &allEnemies}) {
        // A cell makes its room when its first unit enters.
        for (auto& row : *table)
            row.assign(static_cast<std::size_t>(gridWidthBlock), GridData{});
    }
    // Two entries per slot, so 5 slots give 10. A negative count is raised to 0, as the cast would
    // otherwise turn it into a huge size.
    cacheTargetsPlayers.assign(static_cast<std::size_t>(std::max(0, 2 * playerSlots)), nullptr);
    cacheTargetsEnemies.assign(static_cast<std::size_t>(std::max(0, 2 * enemiesSlots)), nullptr);
    // Appended rather than assigned, so the length is right only while the list is empty
    // beforehand, as it is at start and after Reset.
    cacheTargets.insert(cacheTargets.end(), static_cast<std::size_t>(cacheTargetsSize), 0);
    std::vector<PointIndex> cells;
    cells.reserve(static_cast<std::size_t>(gridSize));
    for (std::int32_t row = 0; row < gridHeightBlock; ++row)
        for (std::int32_t column = 0; column < gridWidthBlock; ++column)
            cells.push_back(PointIndex{row, column});
    // Each shuffle starts from the same list, ordered row by row.
    for (std::int32_t i = 0; i < randomGridSearchCount; ++i)
        randomGridIndex.push_back(RandomSort(cells));
    // Raised last: until then the grid getters answer null instead of indexing rows that may have
    // no cells.
    isInit = true;
}

std::vector<IndexTable::PointIndex> IndexTable::RandomSort(const std::vector<PointIndex>& originIndexList) {
    RW_PATCH_STATIC(IndexTable, RandomSort, originIndexList);
    // Each item goes in at a drawn place of the list before it. The list holds the items' places
    // in the given list, two bytes each where they fit, so an insert moves a quarter of the bytes.
    const auto inserted = [&]<class Place>() {
        std::vector<Place> places;
        places.reserve(originIndexList.size());
        for (std::size_t item = 0; item < originIndexList.size(); ++item) {
            // The first item has no others to be placed among and takes no draw, so n items use n
            // - 1 draws.
            const std::size_t at =
                places.empty()
                    ? 0
                    : static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(places.size())));
            places.insert(places.begin() + static_cast<std::ptrdiff_t>(at), static_cast<Place>(item));
        }
        std::vector<PointIndex> out;
        out.reserve(places.size());
        for (const Place item : places)
            out.push_back(originIndexList[item]);
        return out;
    };
    // The highest place is size - 1, so even a list of 65535 items fits in two bytes.
    if (originIndexList.size() <= std::numeric_limits<std::uint16_t>::max())
        return inserted.operator()<std::uint16_t>();
    return inserted.operator()<std::size_t>();
}

void IndexTable::SetOriginPointOffset(float originX, float originY, float originZ) {
    RW_PATCH_STATIC(IndexTable, SetOriginPointOffset, originX, originY, originZ);
    // Counted from the base, not from the current origin, so calls do not add up: 10 and then 5
    // leaves base + 5. Units already in cells are not moved, though their positions may now map to
    // other cells.
    relativeOriginX = baseOriginX + originX;
    relativeOriginY = baseOriginY + originY;
    relativeOriginZ = baseOriginZ + originZ;
}

std::int32_t IndexTable::XToColumn(float x) {
    RW_PATCH_STATIC(IndexTable, XToColumn, x);
    return CellIndex(x - relativeOriginX, gridWidth, gridWidthBlock);
}

std::int32_t IndexTable::ZToRow(float z) {
    RW_PATCH_STATIC(IndexTable, ZToRow, z);
    return CellIndex(z - relativeOriginZ, gridHeight, gridHeightBlock);
}

// Null until InitIndexTable has run. After that any position yields a cell, because the indices
// are clamped: a point outside the field gets a border cell. The pointer stays good through
// ClearAllGrid but not through Reset.
GridData* IndexTable::PlayerGetGridData(float x, float z) {
    RW_PATCH_STATIC(IndexTable, PlayerGetGridData, x, z);
    if (!isInit) return nullptr;
    return &allPlayers[static_cast<std::size_t>(ZToRow(z))][static_cast<std::size_t>(XToColumn(x))];
}

GridData* IndexTable::EnemyGetGridData(float x, float z) {
    RW_PATCH_STATIC(IndexTable, EnemyGetGridData, x, z);
    if (!isInit) return nullptr;
    return &allEnemies[static_cast<std::size_t>(ZToRow(z))][static_cast<std::size_t>(XToColumn(x))];
}

bool IndexTable::IsValidRow(std::int32_t row) {
    RW_PATCH_STATIC(IndexTable, IsValidRow, row);
    return row >= 0 && row <= gridHeightBlock - 1;
}

bool IndexTable::IsValidColumn(std::int32_t column) {
    RW_PATCH_STATIC(IndexTable, IsValidColumn, column);
    return column >= 0 && column <= gridWidthBlock - 1;
}

bool IndexTable::IsValidGrid(std::int32_t row, std::int32_t column) {
    RW_PATCH_STATIC(IndexTable, IsValidGrid, row, column);
    return IsValidRow(row) && IsValidColumn(column);
}

void IndexTable::BuildIndex() {
    RW_PATCH_STATIC(IndexTable, BuildIndex);
    // Overwritten in place, so both lists keep the length InitIndexTable gave them.
    std::fill(cacheTargetsPlayers.begin(), cacheTargetsPlayers.end(), nullptr);
    std::fill(cacheTargetsEnemies.begin(), cacheTargetsEnemies.end(), nullptr);
}

void IndexTable::ClearAll() {
    RW_PATCH_STATIC(IndexTable, ClearAll);
    searchedCandiEnemies.clear();
    // A verdict holds for one filter only, so this must happen before another filter is tested.
    // The length has to stay, as matchRule takes the range of cached slots from it.
    std::fill(cacheTargets.begin(), cacheTargets.end(), 0);
    BuildIndex();
}

void IndexTable::ClearAllGrid() {
    RW_PATCH_STATIC(IndexTable, ClearAllGrid);
    // Only the unit lists are emptied. The cells stay where they are, so pointers to them remain
    // valid.
    for (GridArray* table : {&allPlayers, &allEnemies})
        for (auto& row : *table)
            for (GridData& cell : row)
                cell.units.clear();
}

GridArray& IndexTable::Camp(bool searchEnemy) {
    return searchEnemy ? allEnemies : allPlayers;
}

const IndexTable::Units* IndexTable::Cell(const GridArray& camp, std::int32_t row, std::int32_t column) {
    // Rows have no cells before InitIndexTable and after Reset; the null answered then makes a
    // search find nothing.
    if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= camp.size()) return nullptr;
    const auto& cells = camp[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(column) >= cells.size()) return nullptr;
    return &cells[static_cast<std::size_t>(column)].units;
}

// Appends whole cells without clearing targets, so units beside the rectangle come along and an
// exact shape test has to follow. A rectangle outside the field reads border cells, where the
// getters place such positions too. targets must not be a cell's own list, since inserting a
// vector's own range into it is undefined.
void IndexTable::AppendRect(const RectVTX& rect, Units& targets, bool searchEnemy) {
    const GridArray& camp = Camp(searchEnemy);
    const std::int32_t c0 = XToColumn(rect.x0), c1 = XToColumn(rect.x1);
    const std::int32_t r0 = ZToRow(rect.z0), r1 = ZToRow(rect.z1);
    for (std::int32_t row = r0; row <= r1; ++row)
        for (std::int32_t column = c0; column <= c1; ++column)
            if (const Units* units = Cell(camp, row, column))
                targets.insert(targets.end(), units->begin(), units->end());
}

void IndexTable::SearchSphereTarget(engine::Vector3 position, float range, Units& targets, bool searchEnemy) {
    RW_PATCH_STATIC(IndexTable, SearchSphereTarget, position, range, targets, searchEnemy);
    // The square round the circle: range 5 at x 10, z 20 gives x 5 to 15 and z 15 to 25.
    AppendRect(RectVTX{position.x - range, position.z - range, position.x + range, position.z + range},
               targets, searchEnemy);
}

void IndexTable::SearchUmbrellaTarget(engine::Vector3 position, float range, engine::Vector3 forward,
                                      float angle, Units& targets, bool searchEnemy) {
    RW_PATCH_STATIC(IndexTable, SearchUmbrellaTarget, position, range, forward, angle, targets, searchEnemy);
    AppendRect(GetUmbrellaCircumRect(position, range, forward, angle), targets, searchEnemy);
}

void IndexTable::SearchRectangleTarget(engine::Vector3 position, engine::Vector3 forward,
                                       engine::Vector3 right, float forwardDistance, float rightDistance,
                                       Units& targets, bool searchEnemy) {
    RW_PATCH_STATIC(IndexTable, SearchRectangleTarget, position, forward, right, forwardDistance,
                    rightDistance, targets, searchEnemy);
    AppendRect(GetRectCircumRect(position, forward, right, forwardDistance, rightDistance), targets,
               searchEnemy);
}

void IndexTable::SearchRectContainTarget(engine::Vector3 position, engine::Vector3 forward,
                                         engine::Vector3 right, float forwardDistance, float rightDistance,
                                         Units& targets, bool searchEnemy) {
    RW_PATCH_STATIC(IndexTable, SearchRectContainTarget, position, forward, right, forwardDistance,
                    rightDistance, targets, searchEnemy);
    AppendRect(GetRectContainCircumRect(position, forward, right, forwardDistance, rightDistance), targets,
               searchEnemy);
}

IndexTable::RectVTX IndexTable::GetUmbrellaCircumRect(engine::Vector3 origin, float range,
                                                      engine::Vector3 forward, float angle) {
    RW_PATCH_STATIC(IndexTable, GetUmbrellaCircumRect, origin, range, forward, angle);
    return Box({origin, origin + forward * range, origin + Rotate(forward, angle * 0.5f) * range,
                origin + Rotate(forward, angle * -0.5f) * range});
}

// rightDistance reaches to each side, so it is half the width. With the origin at 0, forward along
// z, right along x and distances 10 and 2, the box is x -2 to 2 and z 0 to 10. For a turned
// rectangle the box is larger than the rectangle itself.
IndexTable::RectVTX IndexTable::GetRectCircumRect(engine::Vector3 origin, engine::Vector3 forward,
                                                  engine::Vector3 right, float forwardDistance,
                                                  float rightDistance) {
    RW_PATCH_STATIC(IndexTable, GetRectCircumRect, origin, forward, right, forwardDistance, rightDistance);
    const engine::Vector3 a = origin + right * rightDistance;
    const engine::Vector3 b = origin - right * rightDistance;
    const engine::Vector3 ahead = forward * forwardDistance;
    return Box({a, b, a + ahead, b + ahead});
}

IndexTable::RectVTX IndexTable::GetRectContainCircumRect(engine::Vector3 origin, engine::Vector3 forward,
                                                         engine::Vector3 right, float forwardDistance,
                                                         float rightDistance) {
    RW_PATCH_STATIC(IndexTable, GetRectContainCircumRect, origin, forward, right, forwardDistance,
                    rightDistance);
    // Starting half the length further back turns the rectangle ahead into one round the origin: a
    // length of 10 along z then covers z -5 to 5.
    return GetRectCircumRect(origin - forward * (forwardDistance * 0.5f), forward, right, forwardDistance,
                             rightDistance);
}

// Turns x towards z: (1, 0, 0) by 90 degrees becomes (0, 0, 1), up to rounding. The height is
// dropped, so the result is a direction in the ground plane.
engine::Vector3 IndexTable::Rotate(engine::Vector3 p, float degree) {
    RW_PATCH_STATIC(IndexTable, Rotate, p, degree);
    const float t = degree * 0.017453292f;
    const float c = std::cos(t);
    const float s = std::sin(t);
    return engine::Vector3{p.x * c - p.z * s, 0.0f, p.z * c + p.x * s};
}

bool IndexTable::matchRule(ICharacter* selfObj, float selfPostionY, ICharacter* c,
                           const FindTargetRangeType& findTargetRangeType, float ignoreYAxis) {
    RW_PATCH_STATIC(IndexTable, matchRule, selfObj, selfPostionY, c, findTargetRangeType, ignoreYAxis);
    const float limit = selfPostionY + ignoreYAxis;
    if (!c) return false;
    std::int32_t index = c->SlotId();
    // Slot enemySlotStart + 3 and slot 3 share verdict 3, so the verdicts must be zeroed between
    // searches of the two camps.
    if (index >= enemySlotStart) index -= enemySlotStart;
    // A slot outside the table gets the full rule each time and leaves no verdict. Before
    // InitIndexTable the table is empty, so that goes for any slot.
    if (index < 0 || index >= static_cast<std::int32_t>(cacheTargets.size()))
        return FasterFindTargetMgr::CheckRuleMatch(selfObj, c, findTargetRangeType, limit);
    // This reference is held across the checks below, so they must not lead to Reset, which
    // empties the list.
    std::int32_t& verdict = cacheTargets[static_cast<std::size_t>(index)];
    // A failed tag test refuses the whole slot, so its later units skip both checks.
    if (verdict == 1) return false;
    // What differs between the units of one slot is tested for each of them; a unit failing it
    // leaves the slot's verdict open.
    if (!FasterFindTargetMgr::CheckUnitMatch(selfObj, c, findTargetRangeType, limit)) return false;
    // Say three units share a slot: the first fails the unit check and leaves 0, the second passes
    // both checks and writes 2, and the third needs the unit check alone.
    if (verdict == 2) return true;
    const bool match = FasterFindTargetMgr::CheckTagMatch(c, findTargetRangeType);
    verdict = match ? 2 : 1;
    return match;
}

void IndexTable::Reset() {
    RW_PATCH_STATIC(IndexTable, Reset);
    // Emptying the rows destroys the cells, so pointers obtained from the grid getters must no
    // longer be used after this.
    for (GridArray* table : {&allPlayers, &allEnemies})
        table->assign(static_cast<std::size_t>(gridHeightBlock), {});
    relativeOriginX = baseOriginX;
    relativeOriginY = baseOriginY;
    relativeOriginZ = baseOriginZ;
    searchedCandiEnemies.clear();
    // InitIndexTable appends to this list and to randomGridIndex; if they were not emptied here,
    // each new start would make them longer.
    cacheTargets.clear();
    cacheTargetsPlayers.clear();
    cacheTargetsEnemies.clear();
    randomGridIndex.clear();
    isInit = false;
    searchCacheXiongMaoTopN.Reset();
}
