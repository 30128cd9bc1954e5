// The cell grid: cells from positions and the origin, random orders, covering rectangles, the
// rule test and its per-slot verdict, the per-slot caches and the grid's owner component.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/targeting/index_table.h"
#include "battle/targeting/index_table_mgr.h"
#include "battle/targeting/target_filters.h"
#include "battle/targeting/tests/targeting_fixture.h"
#include "battle/units/battle_modes.h"
#include "battle/units/fake_transform.h"
#include "battle/units/i_targeting_links.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"

namespace {

using engine::Vector3;
using targeting_test::Unit;
using targeting_test::UnitSpec;
using PointIndex = IndexTable::PointIndex;

class IndexTableTest : public targeting_test::TargetingFixture {
protected:
    // Both counts are 49, which gives the per-slot target lists their 98 entries. The constructor
    // runs for every test, so this call has to be harmless when the table already exists.
    IndexTableTest() { IndexTable::InitIndexTable(49, 49); }
};

// Row 1 begins between 2.9 and 3.5, and row 35 between 172.9 and 173.5. That is about 170 units
// for 34 rows, or 5 a row. Columns stop at 11, so 172.9 gives row 34 but column 11.
TEST_F(IndexTableTest, CellsCountFromTheOriginInUseAndClampAtTheEdges) {
    struct Case {
        float d;
        std::int32_t column, row;
    };
    // A distance of 1.0e12 is still far beyond a 32-bit integer after division by the cell size.
    // Converting such a float is undefined in C++, so the clamp must come before the conversion.
    const std::vector<Case> cases{{2.9f, 0, 0},     {3.5f, 1, 1},     {-7.5f, 0, 0},
                                  {57.9f, 11, 11},  {300, 11, 35},    {172.9f, 11, 34},
                                  {173.5f, 11, 35}, {-1.0e12f, 0, 0}, {1.0e12f, 11, 35}};
    for (const Case& c : cases) {
        EXPECT_EQ(IndexTable::XToColumn(IndexTable::baseOriginX + c.d), c.column) << "dx " << c.d;
        EXPECT_EQ(IndexTable::ZToRow(IndexTable::baseOriginZ + c.d), c.row) << "dz " << c.d;
    }
    IndexTable::SetOriginPointOffset(0, 0, 90);
    EXPECT_EQ(IndexTable::ZToRow(-33.8f + 90.0f + 3.5f), 1);
    // If offsets added up, the origin would now lie 180 from the base and this point would clamp
    // to row 0.
    IndexTable::SetOriginPointOffset(0, 0, 90);
    EXPECT_EQ(IndexTable::ZToRow(-33.8f + 90.0f + 3.5f), 1) << "an offset replaces the earlier one";
    IndexTable::SetOriginPointOffset(0, 0, 0);
    EXPECT_EQ(IndexTable::relativeOriginZ, IndexTable::baseOriginZ);
    EXPECT_EQ(IndexTable::relativeOriginX, IndexTable::baseOriginX);
    EXPECT_EQ(IndexTable::ZToRow(-33.8f + 3.5f), 1);
    // The row comes first: rows run from 0 to 35 and columns from 0 to 11.
    EXPECT_TRUE(IndexTable::IsValidGrid(35, 11));
    EXPECT_FALSE(IndexTable::IsValidGrid(36, 0));
    EXPECT_FALSE(IndexTable::IsValidGrid(0, -1));
}

// Each item goes in at a place drawn below the current size, so it always lands before something.
// The first item is therefore pushed to the end: two items always swap, and of three only b and c
// can change places.
TEST_F(IndexTableTest, RandomSortNeverPutsAnItemLast) {
    const PointIndex a{0, 0}, b{0, 1}, c{0, 2};
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(IndexTable::RandomSort({a, b}), (std::vector<PointIndex>{b, a}));
        const std::vector<PointIndex> three = IndexTable::RandomSort({a, b, c});
        EXPECT_TRUE(three == (std::vector<PointIndex>{b, c, a}) ||
                    three == (std::vector<PointIndex>{c, b, a}));
    }
    // The ten stored orders each hold all 36 * 12 = 432 cells. Cell 0, 0 is inserted first, so it
    // ends up last in each.
    ASSERT_EQ(IndexTable::randomGridIndex.size(), 10u);
    for (const auto& order : IndexTable::randomGridIndex) {
        ASSERT_EQ(order.size(), 432u);
        EXPECT_EQ(order.back(), (PointIndex{0, 0}));
    }
}

// The order is the one the inserts at the drawn places make, with the same draws of the shared
// generator, for lists of every size round the small places' limit too.
TEST_F(IndexTableTest, RandomSortGivesTheOrderOfItsInsertsAtTheDrawnPlaces) {
    // The plain model that RandomSort has to match, both in its result and in its use of the
    // generator.
    const auto byInserts = [](const std::vector<PointIndex>& items) {
        std::vector<PointIndex> out;
        for (const PointIndex& item : items) {
            // The first item draws nothing. With two items in the list the draw gives 0 or 1,
            // never 2, because the upper bound is excluded.
            const int at = out.empty() ? 0 : engine::Random::Range(0, static_cast<int>(out.size()));
            out.insert(out.begin() + at, item);
        }
        return out;
    };
    // Sizes 0 and 1 need no draw at all, 432 is the whole grid, and the last three lie just below,
    // at and above 65536.
    for (const int n : {0, 1, 2, 3, 17, 432, 65535, 65536, 65537}) {
        std::vector<PointIndex> items;
        for (int i = 0; i < n; ++i)
            items.push_back(PointIndex{i / 12, i % 12});
        for (const int seed : {1, 20261231}) {
            engine::Random::InitState(seed);
            const std::vector<PointIndex> expected = byInserts(items);
            // The state after the model's draws is kept for comparison. If RandomSort drew more or
            // fewer numbers, every later user of the shared generator would get different values
            // for the same seed.
            const engine::RandomState after = engine::Random::State();
            // Both runs must start from the same seed, so the generator is set back before the
            // second one.
            engine::Random::InitState(seed);
            EXPECT_EQ(IndexTable::RandomSort(items), expected) << n << " items, seed " << seed;
            EXPECT_EQ(engine::Random::State(), after) << "the same draws: " << n << " items, seed " << seed;
        }
    }
}

TEST_F(IndexTableTest, ShapesGatherTheCellsOfTheirCoveringRectangles) {
    // The sector's edges lie 45 degrees to each side of +z, so it reaches 10 * sin 45 = 7.071
    // sideways. In z it runs from its point at 0 to its arc at 10.
    const IndexTable::RectVTX umbrella = IndexTable::GetUmbrellaCircumRect({0, 0, 0}, 10, {0, 0, 1}, 90);
    EXPECT_NEAR(umbrella.x0, -7.071f, 1e-3f);
    EXPECT_NEAR(umbrella.x1, 7.071f, 1e-3f);
    EXPECT_NEAR(umbrella.z0, 0.0f, 1e-6f);
    EXPECT_NEAR(umbrella.z1, 10.0f, 1e-6f);
    // The length 10 is halved around the centre, giving 45 to 55. The width 2 is not halved: the
    // rectangle reaches 2 to each side.
    const IndexTable::RectVTX centred =
        IndexTable::GetRectContainCircumRect({0, 0, 50}, {0, 0, 1}, {1, 0, 0}, 10, 2);
    EXPECT_FLOAT_EQ(centred.z0, 45);
    EXPECT_FLOAT_EQ(centred.z1, 55);
    EXPECT_FLOAT_EQ(centred.x0, -2);
    EXPECT_FLOAT_EQ(centred.x1, 2);
    // The same sizes laid ahead of the centre give 50 to 60, with the whole length in front.
    const IndexTable::RectVTX ahead = IndexTable::GetRectCircumRect({0, 0, 50}, {0, 0, 1}, {1, 0, 0}, 10, 2);
    EXPECT_FLOAT_EQ(ahead.z0, 50);
    EXPECT_FLOAT_EQ(ahead.z1, 60);
    // A positive angle turns +z towards -x.
    const Vector3 turned = IndexTable::Rotate({0, 0, 1}, 90);
    EXPECT_NEAR(turned.x, -1.0f, 1e-6f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-6f);

    Unit* inCell = Make(CellCentre(10, 5), {.hero = false});
    // One unit off the centre in both directions is still the same cell, so a search must return
    // both units, in the order they entered.
    Unit* sameCell = Make(CellCentre(10, 5) + Vector3{1, 0, 1}, {.hero = false});
    Unit* next = Make(CellCentre(10, 6), {.hero = false});
    Make(CellCentre(10, 5), {.hero = true});
    IndexTable::Units found;
    // Radius 0 still covers the cell the centre lies in. The last argument picks the table: true
    // reads the enemies, so the hero in this cell is not found.
    IndexTable::SearchSphereTarget(CellCentre(10, 5), 0, found, true);
    EXPECT_EQ(found, (IndexTable::Units{inCell, sameCell}));
    found.clear();
    IndexTable::SearchSphereTarget(CellCentre(10, 5), 5, found, true);
    // Counting exactly one also shows that no cell is gathered twice.
    EXPECT_EQ(std::count(found.begin(), found.end(), next), 1);
    found.clear();
    IndexTable::SearchRectContainTarget(CellCentre(10, 5), {0, 0, 1}, {1, 0, 0}, 2, 2, found, false);
    EXPECT_EQ(found.size(), 1u) << "the player table";
}

TEST_F(IndexTableTest, UnitsMoveThroughTheCellsOfTheirSide) {
    Unit* hero = Make(CellCentre(2, 3), {.hero = true});
    Unit* enemy = Make(CellCentre(2, 3), {.hero = false});
    EXPECT_EQ(IndexTable::allPlayers[2][3].units, (IndexTable::Units{hero}));
    EXPECT_EQ(IndexTable::allEnemies[2][3].units, (IndexTable::Units{enemy}));
    // Setting the position is enough to take the unit out of its old cell and enter it in the new
    // one. No rebuild is needed.
    hero->SetPosition(CellCentre(7, 1));
    EXPECT_TRUE(IndexTable::allPlayers[2][3].units.empty());
    EXPECT_EQ(IndexTable::allPlayers[7][1].units, (IndexTable::Units{hero}));
    // grid_z holds the row and grid_x the column, the same order as the table's indices.
    EXPECT_EQ(hero->Fake_transform()->grid_z(), 7);
    EXPECT_EQ(hero->Fake_transform()->grid_x(), 1);
    Unit* clone = Make(CellCentre(4, 4), {.hero = true, .type = 7});
    EXPECT_TRUE(IndexTable::allPlayers[4][4].units.empty()) << "clones are not entered";
    // A unit that is not entered in the grid keeps -1 as its cell.
    EXPECT_EQ(clone->Fake_transform()->grid_x(), -1);
    IndexTable::ClearAllGrid();
    EXPECT_TRUE(IndexTable::allEnemies[2][3].units.empty());
}

// Type, kind and route are each looked up by their value. A listed value can reject the unit,
// while a value past the end of its array passes, so kind 9 goes through where kind 2 does not.
TEST_F(IndexTableTest, TheRuleTestPassesValuesBeyondTheTagArrays) {
    Unit* caster = Make(CellCentre(0, 0), {.hero = true});
    const FindTargetRangeType heroesOnGround = FindTargetRangeType::Parse(std::string_view("1&1&1&1"));
    struct Case {
        UnitSpec spec;
        float y;
        bool passes;
    };
    // Each rejected case differs from the first one in a single value, so the failure can only
    // come from that value. The last one stands at 10.5 against a height limit of 10.
    const std::vector<Case> cases{
        {{.hero = false, .type = 1, .kind = 1, .route = 1}, 0, true},
        {{.hero = false, .type = 2, .kind = 1, .route = 1}, 0, false},
        {{.hero = false, .type = 1, .kind = 2, .route = 1}, 0, false},
        {{.hero = false, .type = 1, .kind = 1, .route = 2}, 0, false},
        {{.hero = false, .type = 1, .kind = 9, .route = 1}, 0, true},  // kind beyond the tags
        {{.hero = false, .type = 1, .kind = 1, .route = 3}, 0, true},  // route beyond the tags
        {{.hero = false, .type = 21, .kind = 1, .route = 1}, 0, true},
        {{.hero = false, .type = 1, .kind = 1, .route = 1}, 10.5f, false},  // above the limit
    };
    for (const Case& c : cases) {
        Unit* target = Make(CellCentre(5, 5, c.y), c.spec);
        EXPECT_EQ(FasterFindTargetMgr::CheckRuleMatch(caster, target, heroesOnGround, 10.0f), c.passes)
            << "type " << c.spec.type << " kind " << c.spec.kind << " route " << c.spec.route << " y " << c.y;
    }
    const FindTargetRangeType friendsOutSelf = FindTargetRangeType::Parse(std::string_view("3&0&0"));
    Unit* mate = Make(CellCentre(0, 1), {.hero = true});
    EXPECT_FALSE(FasterFindTargetMgr::CheckRuleMatch(caster, caster, friendsOutSelf, 10000));
    EXPECT_TRUE(FasterFindTargetMgr::CheckRuleMatch(caster, mate, friendsOutSelf, 10000));
    // This overload takes the caster's object id instead of the unit and needs no height limit. It
    // must leave out the caster just the same.
    EXPECT_FALSE(FasterFindTargetMgr::CheckRuleMatch(caster->GameObjectId(), caster, friendsOutSelf));
    // Death alone changes the answer for the mate that passed above.
    mate->bDead = true;
    EXPECT_FALSE(FasterFindTargetMgr::CheckRuleMatch(caster, mate, friendsOutSelf, 10000));
    EXPECT_FALSE(FasterFindTargetMgr::CheckRuleMatch(caster, nullptr, friendsOutSelf, 10000));
}

// cacheTargets keeps one verdict per slot, so units sharing a slot share the filter's result.
// Whether a unit is alive differs within a slot and must stay out of that verdict.
TEST_F(IndexTableTest, TheSlotVerdictIsSharedButLifeIsTestedPerUnit) {
    Unit* caster = Make(CellCentre(0, 0), {.hero = true});
    const FindTargetRangeType enemies = FindTargetRangeType::Parse(std::string_view("1&0&0"));
    Unit* dead = Make(CellCentre(5, 5), {.hero = false, .slot = 10007});
    Unit* alive = Make(CellCentre(5, 5), {.hero = false, .slot = 10007});
    dead->bDead = true;
    // Zero marks a slot as not tested yet, so the next matchRule has to run the filter itself.
    std::fill(IndexTable::cacheTargets.begin(), IndexTable::cacheTargets.end(), 0);
    // The dead unit has to be asked first. If its rejection were stored for the slot, the living
    // one would fail on the next line.
    EXPECT_FALSE(IndexTable::matchRule(caster, 0, dead, enemies, 10));
    EXPECT_TRUE(IndexTable::matchRule(caster, 0, alive, enemies, 10))
        << "a dead first unit rejects only itself";
    // Slot 10007 uses entry 7, and 2 is the stored verdict for a pass.
    EXPECT_EQ(IndexTable::cacheTargets[7], 2);

    // The filter's verdict is the slot's: a second unit of the slot is not tested again.
    const FindTargetRangeType soldiers = FindTargetRangeType::Parse(std::string_view("1&2&0"));
    Unit* soldier = Make(CellCentre(6, 6), {.hero = false, .type = 2, .slot = 3});
    Unit* general = Make(CellCentre(6, 6), {.hero = false, .type = 1, .slot = 3});
    std::fill(IndexTable::cacheTargets.begin(), IndexTable::cacheTargets.end(), 0);
    EXPECT_TRUE(IndexTable::matchRule(caster, 0, soldier, soldiers, 10));
    // The general is of type 1 and the filter wants type 2, yet it passes because the soldier has
    // already settled slot 3.
    EXPECT_TRUE(IndexTable::matchRule(caster, 0, general, soldiers, 10));
    // Slot 600 lies past the 512 entries, so no verdict is shared and the same kind of general now
    // fails.
    Unit* far = Make(CellCentre(6, 6), {.hero = false, .type = 1, .slot = 600});
    EXPECT_FALSE(IndexTable::matchRule(caster, 0, far, soldiers, 10)) << "slot 600 is tested on its own";
}

TEST_F(IndexTableTest, BuildIndexClearsThePerSlotTargetsOnlyAndASecondInitChangesNothing) {
    Unit* hero = Make(CellCentre(3, 3), {.hero = true});
    ASSERT_EQ(IndexTable::cacheTargetsPlayers.size(), 98u);
    ASSERT_EQ(IndexTable::cacheTargetsEnemies.size(), 98u);
    // The hero serves only as a pointer that is not null, which is why it can stand in the
    // enemies' list too.
    IndexTable::cacheTargetsPlayers[5] = hero;
    IndexTable::cacheTargetsEnemies[5] = hero;
    IndexTable::cacheTargets[5] = 2;
    // A copy, not a reference, so that orders drawn anew by the second call would show up as a
    // difference.
    const auto orders = IndexTable::randomGridIndex;
    // If these counts were taken, the lists would shrink to 10 + 20 = 30 entries.
    IndexTable::InitIndexTable(10, 20);
    EXPECT_EQ(IndexTable::cacheTargetsPlayers.size(), 98u);
    EXPECT_EQ(IndexTable::cacheTargets.size(), 512u);
    EXPECT_EQ(IndexTable::randomGridIndex, orders);
    EXPECT_EQ(IndexTable::allPlayers[3][3].units, (IndexTable::Units{hero}));
    // BuildIndex resets the target pointers and nothing else checked here: the verdict 2 and the
    // unit in its cell both survive.
    IndexTable::BuildIndex();
    EXPECT_EQ(IndexTable::cacheTargetsPlayers[5], nullptr);
    EXPECT_EQ(IndexTable::cacheTargetsEnemies[5], nullptr);
    EXPECT_EQ(IndexTable::cacheTargets[5], 2);
    EXPECT_EQ(IndexTable::allPlayers[3][3].units, (IndexTable::Units{hero})) << "the cells keep their units";
    IndexTable::searchedCandiEnemies.push_back(hero);
    // The end of a battle goes further than BuildIndex, as it also empties the candidates and sets
    // the verdicts back to 0.
    FasterFindTargetMgr::EndBattleClearAll();
    EXPECT_TRUE(IndexTable::searchedCandiEnemies.empty());
    EXPECT_EQ(IndexTable::cacheTargets[5], 0);
}

// Spawn roots the flow hands over, as FightTeam.playerSpawn and GameCtrl.enemySpawn.
class SpawnRootsFlow : public targeting_test::FlowState {
public:
    // Returns whatever the member holds at the time of the call, so a test can change or remove
    // the root after SetFlow.
    engine::Transform* playerSpawn() override { return players; }
    engine::Transform* enemySpawn() override { return enemies; }
    engine::Transform* players = nullptr;
    engine::Transform* enemies = nullptr;
};

TEST_F(IndexTableTest, BuildingFromTheSpawnRootsEntersTheirFightersInChildOrder) {
    auto roots = std::make_shared<SpawnRootsFlow>();
    // This replaces the fixture's flow for the whole process, so the test has to put the old one
    // back before it ends.
    BattleLinks::SetFlow(roots);
    engine::GameObject* players = engine::GameObject::Create("PlayerSpawn");
    engine::GameObject* enemies = engine::GameObject::Create("EnemySpawn");
    roots->players = players->GetTransform();
    roots->enemies = enemies->GetTransform();
    // Children are added in call order, and the expected cell contents below rely on that order.
    const auto under = [](Unit* unit, engine::GameObject* root) {
        unit->Transform()->SetParent(root->GetTransform(), true);
        return unit;
    };
    Unit* first = under(Make(CellCentre(2, 4)), players);
    Unit* clone = under(Make(CellCentre(2, 4), {.type = 7}), players);
    Unit* skipped = under(Make(CellCentre(2, 4)), players);
    // Three children are expected to be passed over besides the clone: this one by its select
    // type, the next because it is destroyed, and the bare object because it carries no unit.
    skipped->SetMCasterSelectType(CasterSelectType::Disabled);
    Unit* gone = under(Make(CellCentre(2, 4)), players);
    FakeBehaviourManager::Destroy(gone);
    engine::GameObject* bare = engine::GameObject::Create("no unit");
    objects.push_back(bare);
    bare->GetTransform()->SetParent(players->GetTransform(), false);
    Unit* second = under(Make(CellCentre(2, 4), {.type = 10}), players);
    Unit* far = under(Make(CellCentre(30, 0)), players);
    Unit* enemy = under(Make(CellCentre(5, 5), {.hero = false}), enemies);
    // Make has already entered the units by placing them. Emptying the grid leaves only what the
    // build itself enters.
    IndexTable::ClearAllGrid();

    IndexTable::BuildIndexHero<Unit>();
    EXPECT_EQ(IndexTable::allPlayers[2][4].units, (IndexTable::Units{first, second}))
        << "no clone, no unit left out of target selection, no destroyed one";
    EXPECT_EQ(IndexTable::allPlayers[30][0].units, (IndexTable::Units{far}));
    EXPECT_TRUE(IndexTable::allEnemies[5][5].units.empty()) << "the hero side only";
    IndexTable::BuildIndexEnemy<Unit>();
    EXPECT_EQ(IndexTable::allEnemies[5][5].units, (IndexTable::Units{enemy}));
    // A second build enters everyone again, so a caller that wants each unit once must call
    // ClearAllGrid first.
    IndexTable::BuildIndexHero<Unit>();
    EXPECT_EQ(IndexTable::allPlayers[2][4].units, (IndexTable::Units{first, second, first, second}))
        << "the cells are not emptied first";
    (void)clone;

    // With the player root gone, the build has to return without touching the cells.
    roots->players = nullptr;
    IndexTable::ClearAllGrid();
    IndexTable::BuildIndexHero<Unit>();  // no root: nothing
    EXPECT_TRUE(IndexTable::allPlayers[2][4].units.empty());
    BattleLinks::SetFlow(flow);
    // The roots go after their children.
    objects.push_back(players);
    objects.push_back(enemies);
}

TEST_F(IndexTableTest, ACellMakesRoomForItsUnitsWhenTheFirstEnters) {
    // The units entering a cell, by moving or by a build from the spawn roots, never move the
    // units already in it until more than GridData::kReserve stand there.
    auto roots = std::make_shared<SpawnRootsFlow>();
    BattleLinks::SetFlow(roots);
    engine::GameObject* players = engine::GameObject::Create("PlayerSpawn");
    roots->players = players->GetTransform();
    struct Case {
        const char* how;
        bool built;
    };
    // A unit can enter a cell along two separate paths, and each has to reserve the room itself.
    for (const Case c : {Case{"moving in", false}, Case{"built from the roots", true}}) {
        IndexTable::ClearAllGrid();
        // The reference is to the cell's vector, so it stays valid even if the storage inside is
        // replaced.
        std::vector<ICharacter*>& units = IndexTable::allPlayers[6][2].units;
        Unit* first = Make(c.built ? CellCentre(1, 1) : CellCentre(6, 2));
        if (c.built) {
            first->Transform()->SetParent(players->GetTransform(), true);
            first->Transform()->SetPosition(CellCentre(6, 2));
            // Moving the unit to 6, 2 has already entered it there. It is taken out again so that
            // the build is what puts it in.
            IndexTable::ClearAllGrid();
            IndexTable::BuildIndexHero<Unit>();
        }
        ASSERT_EQ(units.size(), 1u) << c.how;
        EXPECT_GE(units.capacity(), GridData::kReserve) << c.how;
        // The address of the storage is remembered because any reallocation would change it and
        // break pointers into the cell.
        ICharacter* const* storage = units.data();
        std::vector<Unit*> more;
        // Counting starts at 1 because the first unit is already in. The cell ends up exactly
        // full, the last size at which nothing may move.
        for (std::size_t i = 1; i < GridData::kReserve; ++i)
            more.push_back(Make(CellCentre(6, 2)));
        EXPECT_EQ(units.size(), GridData::kReserve) << c.how;
        EXPECT_EQ(units.data(), storage) << c.how << ": the units in the cell stayed where they were";
        EXPECT_EQ(units.front(), first) << c.how;
        EXPECT_EQ(units.back(), more.back()) << c.how;
        EXPECT_TRUE(IndexTable::allPlayers[6][3].units.empty()) << c.how;
        // Room is reserved on first entry, not in advance, so cells that stay empty cost no
        // storage.
        EXPECT_EQ(IndexTable::allPlayers[6][3].units.capacity(), 0u) << c.how << ": a cell no unit entered";
    }
    IndexTable::ClearAllGrid();
    BattleLinks::SetFlow(flow);
    objects.push_back(players);
}

// The manager's frame update does the clearing, and only while the flow's status is the fighting
// one. Targets stored in a fight therefore last until the next update at most.
TEST_F(IndexTableTest, TheManagerClearsThePerSlotTargetsInEveryFrameOfAFight) {
    IndexTableMgr* mgr = IndexTableMgr::instance();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr, IndexTableMgr::instance());
    EXPECT_EQ(mgr->GetGameObject()->Name(), "IndexTableMgr");
    Unit* hero = Make(CellCentre(3, 3), {.hero = true});
    flow->status = 0;
    IndexTable::cacheTargetsPlayers[2] = hero;
    // Two frames pass with the status at 0, and the stored target must still be there.
    Frames(2);
    EXPECT_EQ(IndexTable::cacheTargetsPlayers[2], hero) << "outside a fight";
    flow->status = kGameStatusFighting;
    Frames(1);
    EXPECT_EQ(IndexTable::cacheTargetsPlayers[2], nullptr);
    // Only the z part is set, so the row origin moves by 40 from the base.
    mgr->SetIndexTableOriginPointOffset({0, 0, 40});
    EXPECT_FLOAT_EQ(IndexTable::relativeOriginZ, IndexTable::baseOriginZ + 40);
    // The manager's own initialisation also leaves an existing table at its 98 entries.
    mgr->InitIndexTable();
    EXPECT_EQ(IndexTable::cacheTargetsPlayers.size(), 98u);
}

TEST_F(IndexTableTest, TheSeamAnswersWithTheRealGrid) {
    ITargetingLinks& seam = BattleLinks::Targeting();
    // Comparing addresses shows that the seam hands out the tables themselves and not copies, so
    // changes made through it reach the real grid.
    EXPECT_EQ(seam.allPlayers(), &IndexTable::allPlayers);
    EXPECT_EQ(seam.allEnemies(), &IndexTable::allEnemies);
    EXPECT_EQ(seam.XToColumn(IndexTable::baseOriginX + 57.9f), 11);
    EXPECT_EQ(seam.ZToRow(IndexTable::baseOriginZ + 172.9f), 34);
    Unit* hero = Make(CellCentre(3, 3), {.hero = true});
    IndexTable::cacheTargetsPlayers[1] = hero;
    // Ending the battle through the seam must clear the same static lists that a direct call does.
    seam.EndBattleClearAll();
    EXPECT_EQ(IndexTable::cacheTargetsPlayers[1], nullptr);
}

}  // namespace
