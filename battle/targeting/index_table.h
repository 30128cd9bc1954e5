#pragma once
// The cell grid of both sides under the grid target search: 12 columns x 36 rows of 5 x 5 units
// laid over the ground from a movable origin, one table of cells for the player side and one for
// the enemy side; the units stand in the cell of their last cached position (FakeTransform moves
// them). Here too: the per-slot caches of the finders, the random cell orders of the scattered
// search, candidate gathering under four area shapes, the rule test cache, and the camp searches
// that leave their candidates in searchedCandiEnemies. All static; main thread only; a caller
// reads a search's result before it starts the next.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "battle/targeting/target_filters.h"
#include "battle/units/fake_transform.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"

class ICharacter;

class IndexTable {
public:
    using Units = std::vector<ICharacter*>;

    struct PointIndex {
        std::int32_t row = 0;
        std::int32_t column = 0;
        friend bool operator==(const PointIndex&, const PointIndex&) = default;
    };
    // An axis-aligned rectangle on the ground: lowest x and z, highest x and z.
    struct RectVTX {
        float x0 = 0.0f;
        float z0 = 0.0f;
        float x1 = 0.0f;
        float z1 = 0.0f;
    };

    // The densest cells of the last full density scan of the panda search.
    class SearchCacheXiongMaoTopN {
    public:
        static constexpr std::size_t kSlots = 6;
        SearchCacheXiongMaoTopN();
        void Reset();
        bool Valid() const;
        // Collects around the cell of slot topN - 1 when it counts any unit.
        bool GetN(std::int32_t topN, ICharacter* character, const FindTargetRangeType& findTargetRangeType,
                  float ignoreYAxis);

        GridArray* camp = nullptr;
        std::int32_t maxOrderSkillRelease = -1;
        std::array<std::int32_t, kSlots> maxCountTop{};
        std::array<PointIndex, kSlots> maxCountUnits{};
    };

    IndexTable() = delete;

    static constexpr std::int32_t GRID_RESERVE_SIZE = static_cast<std::int32_t>(GridData::kReserve);
    static constexpr std::int32_t originWidthX = 60;
    static constexpr std::int32_t originHeightZ = 180;
    static constexpr std::int32_t gridWidth = 5;
    static constexpr std::int32_t gridHeight = 5;
    static constexpr std::int32_t gridWidthBlock =
        originWidthX / gridWidth + (originWidthX % gridWidth ? 1 : 0);
    static constexpr std::int32_t gridHeightBlock =
        originHeightZ / gridHeight + (originHeightZ % gridHeight ? 1 : 0);
    static constexpr std::int32_t gridSize = gridWidthBlock * gridHeightBlock;
    static constexpr std::int32_t enemySlotStart = 10000;
    static constexpr std::int32_t cacheTargetsSize = 512;
    static constexpr std::int32_t randomGridSearchCount = 10;
    static constexpr float baseOriginX = -15.2f;
    static constexpr float baseOriginY = 4.987328f;
    static constexpr float baseOriginZ = -33.8f;

    static float relativeOriginX;
    static float relativeOriginY;
    static float relativeOriginZ;
    // [row][column]; the rows exist from the start, the cells from InitIndexTable.
    static GridArray& allPlayers;
    static GridArray& allEnemies;
    static Units searchedCandiEnemies;
    // Per slot index: 0 not tested, 1 rejected, 2 accepted.
    static std::vector<std::int32_t> cacheTargets;
    static Units cacheTargetsPlayers;
    static Units cacheTargetsEnemies;
    static std::vector<std::vector<PointIndex>> randomGridIndex;
    static bool isInit;
    static SearchCacheXiongMaoTopN searchCacheXiongMaoTopN;

    // Once per process: the cells, the per-slot lists, the verdict cache and the random orders.
    static void InitIndexTable(std::int32_t playerSlots, std::int32_t enemiesSlots);
    // Each item inserted at a drawn place of the output (never at its end).
    static std::vector<PointIndex> RandomSort(const std::vector<PointIndex>& originIndexList);
    // The origin in use: the base origin plus these (not added to an earlier offset).
    static void SetOriginPointOffset(float originX, float originY, float originZ);
    // Clamped into the grid.
    static std::int32_t XToColumn(float x);
    static std::int32_t ZToRow(float z);
    // Null before InitIndexTable.
    static GridData* PlayerGetGridData(float x, float z);
    static GridData* EnemyGetGridData(float x, float z);
    static bool IsValidRow(std::int32_t row);
    static bool IsValidColumn(std::int32_t column);
    static bool IsValidGrid(std::int32_t row, std::int32_t column);
    // The per-slot targets back to null (the cells keep their units).
    static void BuildIndex();
    // The grid rebuilt from the spawn roots of the battle flow: every child's unit T is appended
    // to the cell of the child's position, children in order. No unit, a destroyed one, a clone
    // (character type 7) and one that target selection skips are left out; the cells are not
    // emptied first. No battle flow calls these: units enter through their own cell tracking.
    template <class T>
    static void BuildIndexHero();
    template <class T>
    static void BuildIndexEnemy();
    template <class T>
    static void BuildIndexImpl(engine::Transform* unitSpawn, GridArray& unitList);
    static void ClearAll();
    static void ClearAllGrid();

    // Every unit of the cells a shape's covering rectangle touches, rows then columns ascending,
    // untested and not de-duplicated.
    static void SearchSphereTarget(engine::Vector3 position, float range, Units& targets, bool searchEnemy);
    static void SearchUmbrellaTarget(engine::Vector3 position, float range, engine::Vector3 forward,
                                     float angle, Units& targets, bool searchEnemy);
    static void SearchRectangleTarget(engine::Vector3 position, engine::Vector3 forward,
                                      engine::Vector3 right, float forwardDistance, float rightDistance,
                                      Units& targets, bool searchEnemy);
    static void SearchRectContainTarget(engine::Vector3 position, engine::Vector3 forward,
                                        engine::Vector3 right, float forwardDistance, float rightDistance,
                                        Units& targets, bool searchEnemy);
    static RectVTX GetUmbrellaCircumRect(engine::Vector3 origin, float range, engine::Vector3 forward,
                                         float angle);
    static RectVTX GetRectCircumRect(engine::Vector3 origin, engine::Vector3 forward, engine::Vector3 right,
                                     float forwardDistance, float rightDistance);
    static RectVTX GetRectContainCircumRect(engine::Vector3 origin, engine::Vector3 forward,
                                            engine::Vector3 right, float forwardDistance,
                                            float rightDistance);
    // A direction turned about the vertical axis (y dropped).
    static engine::Vector3 Rotate(engine::Vector3 p, float degree);
    // The rule test with its per-slot verdict: the filter's verdict is kept per slot index for the
    // search; life, the caster's own unit and the height limit are tested for every unit.
    static bool matchRule(ICharacter* selfObj, float selfPostionY, ICharacter* c,
                          const FindTargetRangeType& findTargetRangeType, float ignoreYAxis);

    // --- camp searches (results in searchedCandiEnemies)
    static void SearchCampWithRangeAndOrder(ICharacter* unit, float range,
                                            const FindTargetRangeType& findTargetRangeType, bool searchEnemy,
                                            float xWeight, float ignoreYAxis);
    static void SearchCampWithRangeAndOrderZValue(ICharacter* unit, float range,
                                                  const FindTargetRangeType& findTargetRangeType,
                                                  bool searchEnemy, bool isMaxZValue, float ignoreYAxis);
    static void SearchCampWithRangeAndOrderMinDist(ICharacter* unit,
                                                   const FindTargetRangeType& findTargetRangeType,
                                                   bool searchEnemy, bool heroFirst, bool specialFirst,
                                                   bool xRangeFirst, std::string_view specialValue,
                                                   float ignoreYAxis);
    static void SearchCampWithRangeAndOrderMaxDist(ICharacter* unit, float range,
                                                   const FindTargetRangeType& findTargetRangeType,
                                                   bool searchEnemy, float ignoreYAxis);
    static void SearchCampWithRangeAndOrderDiscreteMulti(ICharacter* unit, float range,
                                                         const FindTargetRangeType& findTargetRangeType,
                                                         bool searchEnemy, std::int32_t maxTargetCount,
                                                         float ignoreYAxis);
    static void SearchCampWithRangeAndOrderSpecialHeros(ICharacter* unit, float range,
                                                        const FindTargetRangeType& findTargetRangeType,
                                                        bool searchEnemy, float skillReleaseRange,
                                                        std::int32_t topNRandom, float ignoreYAxis);
    static bool SearchUltimate_XiongMao(ICharacter* unit, float range,
                                        const FindTargetRangeType& findTargetRangeType, bool searchEnemy,
                                        float skillReleaseRange, std::int32_t topN, float ignoreYAxis);
    static void FindSpecialMinDist(ICharacter* self, const Units& targetes, Units& specialTargets,
                                   bool heroFirst, bool specialFirst, bool xRangeFirst,
                                   std::string_view specialValue);
    static void CheckSurroundGrid(GridArray& camp, std::int32_t row1New, std::int32_t row2New,
                                  std::int32_t column1New, std::int32_t column2New, ICharacter* selfUnit,
                                  float unit_y, const FindTargetRangeType& findTargetRangeType,
                                  Units& results, float ignoreYAxis);
    static std::int32_t GetOrderLevel(float range);
    static void GetGridsByRange(std::int32_t centerRow, std::int32_t centerColumn, std::int32_t orderLevel,
                                std::int32_t& row1New, std::int32_t& row2New, std::int32_t& column1New,
                                std::int32_t& column2New);
    static std::int32_t GetGridRangeTotalCount(GridArray& camp, std::int32_t row1New, std::int32_t row2New,
                                               std::int32_t column1New, std::int32_t column2New);
    // Offers a cell's count to the best counts (best first): it takes the first slot whose count
    // is lower, and the counts from there on move one slot down (the lowest drops out).
    static void FillMaxCount(std::int32_t row, std::int32_t col, std::int32_t totalCount,
                             std::span<std::int32_t> maxCountTop, std::span<PointIndex> maxCountUnits);
    // Nothing around a slot that holds no cell.
    static void CollectTargets(ICharacter* character, const FindTargetRangeType& findTargetRangeType,
                               GridArray& camp, std::int32_t row, std::int32_t column,
                               std::int32_t orderLevel, float ignoreYAxis);
    static bool CheckResult(ICharacter* character, const FindTargetRangeType& findTargetRangeType,
                            GridArray& camp, std::int32_t maxOrderSkillRelease,
                            std::span<const std::int32_t> maxCountTop,
                            std::span<const PointIndex> maxCountUnits, std::int32_t topN, float ignoreYAxis);

    // Back to the state of first use: no cells, base origin, empty lists (tests).
    static void Reset();

private:
    static GridArray& Camp(bool searchEnemy);
    // The cell's units; null outside the grid or before InitIndexTable.
    static const Units* Cell(const GridArray& camp, std::int32_t row, std::int32_t column);
    static void AppendRect(const RectVTX& rect, Units& targets, bool searchEnemy);
    // The recorded cell of the searching unit; false when it stands in none.
    static bool RecordedCell(ICharacter* unit, std::int32_t& row, std::int32_t& column);
    // Offers the count of the block of orderLevel round (row, column) when the cell holds units.
    static void OfferCell(GridArray& camp, std::int32_t row, std::int32_t column, std::int32_t orderLevel,
                          std::span<std::int32_t> counts, std::span<PointIndex> cells);
    // Offers the cells of the clamped border of the block of level round (row, column).
    static void OfferBorder(GridArray& camp, std::int32_t row, std::int32_t column, std::int32_t level,
                            std::int32_t orderLevel, std::span<std::int32_t> counts,
                            std::span<PointIndex> cells);
};

template <class T>
void IndexTable::BuildIndexHero() {
    RW_PATCH_STATIC_TEMPLATE(IndexTable, BuildIndexHero, (T));
    BuildIndexImpl<T>(BattleLinks::Flow().playerSpawn(), allPlayers);
}

template <class T>
void IndexTable::BuildIndexEnemy() {
    RW_PATCH_STATIC_TEMPLATE(IndexTable, BuildIndexEnemy, (T));
    BuildIndexImpl<T>(BattleLinks::Flow().enemySpawn(), allEnemies);
}

template <class T>
void IndexTable::BuildIndexImpl(engine::Transform* unitSpawn, GridArray& unitList) {
    RW_PATCH_STATIC_TEMPLATE(IndexTable, BuildIndexImpl, (T), unitSpawn, unitList);
    constexpr std::int32_t kClonedType = 7;
    if (!unitSpawn) return;
    for (int i = 0; i < unitSpawn->ChildCount(); ++i) {
        engine::Transform* child = unitSpawn->GetChild(i);
        T* unit = FastCasterCacheExtend::FastGetCache<T>(child->GetGameObject());
        if (!unit || unit->IsNull() || unit->CharacterType() == kClonedType ||
            unit->MCasterSelectType() == CasterSelectType::Disabled)
            continue;
        const engine::Vector3 p = child->Position();
        const auto row = static_cast<std::size_t>(ZToRow(p.z));
        const auto column = static_cast<std::size_t>(XToColumn(p.x));
        // Before InitIndexTable the rows hold no cells.
        if (row >= unitList.size() || column >= unitList[row].size()) continue;
        unitList[row][column].Enter(unit);
    }
}
