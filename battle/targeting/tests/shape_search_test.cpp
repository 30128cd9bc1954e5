// The shape target search: which path serves a request (grid or quad trees), the candidates of a
// filter from the trees, the centres of the area forms, the shape tests and rows and columns.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/targeting/fast_find_target_mgr.h"
#include "battle/targeting/find_target_mgr.h"
#include "battle/targeting/form_type.h"
#include "battle/targeting/index_table.h"
#include "battle/targeting/target_filters.h"
#include "battle/targeting/tests/targeting_fixture.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_caster.h"
#include "battle/units/i_battle_flow_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/physics/nav_mesh.h"

namespace {

using engine::Vector3;
using targeting_test::Unit;
using targeting_test::UnitSpec;
using Units = FindTargetMgr::Units;
using Tree = FastFindTargetMgr::Tree;

// Pi / 180, the factor from degrees to radians. The sector cases need it to place units 44 and 46
// degrees off the axis, one degree to either side of the 45 degree half opening.
constexpr float kDeg = 0.017453292f;

// Flow state with two switches that a test may flip at any point, because the search asks for them
// again on later requests. fastAI sends requests outside hang-up to the grid, and logDebug lets
// the centre code write its warning.
class SearchFlow : public targeting_test::FlowState {
public:
    bool IsUseFastAI() const override { return fastAI; }
    bool LogDebug() const override { return logDebug; }
    bool fastAI = false;
    bool logDebug = false;
};

// A projectile-like caster: not a fighter, acting for its owner.
class Shot : public FakeCaster {};

// Fixture for the shape search. It installs its own flow, builds the quad trees over a flat nav
// mesh and puts a counting handler in front of the tree lookup. A test can then tell from
// treeLookups which path served a request, and from the place a unit was entered (tree, grid or
// neither) why it was or was not found.
class ShapeSearchTest : public targeting_test::TargetingFixture {
protected:
    // The members are initialised before this body runs, so search already exists when it is
    // installed as the flow. The mesh has to be registered before BuildGridTreeByNavMesh, which
    // takes no arguments and works from the registered mesh.
    ShapeSearchTest() {
        BattleLinks::SetFlow(search);
        // A flat square of 80 by 80 around the origin, made of two triangles that share the
        // diagonal from (-40, -40) to (40, 40). Units placed by the tree tests have to stay within
        // it.
        const std::vector<Vector3> v{{-40, 0, -40}, {-40, 0, 40}, {40, 0, 40}, {40, 0, -40}};
        const std::vector<int> t{0, 1, 2, 0, 2, 3};
        engine::NavMesh::AddNavMeshData(engine::NavMeshData::Build(v, t));
        FastFindTargetMgr::BuildGridTreeByNavMesh();
        // Counts the tree lookups and answers the real trees.
        treeSlot = Rw::Patch::Registry::Instance().Find("FastFindTargetMgr", "GetFastQuadTree");
        // The handler captures this and raises a counter of the fixture, so it must not stay
        // installed longer than the fixture lives. The destructor clears it for that reason.
        treeSlot->Set<Tree*(FastFindTargetMgr*, enFastQuadTreeClassify)>(
            [this](FastFindTargetMgr*, enFastQuadTreeClassify classify) {
                ++treeLookups;
                // The classification serves directly as the index of the tree. The map keeps
                // ownership and the caller gets a plain pointer.
                return (*FastFindTargetMgr::mCurrentMapFastQuadTree)[static_cast<std::size_t>(classify)]
                    .get();
            });
    }
    // The slot and the nav mesh data are both global and would carry over into the next test. The
    // slot goes first, so that no later lookup can reach this fixture's counter.
    ~ShapeSearchTest() override {
        treeSlot->Clear();
        engine::NavMesh::RemoveAllNavMeshData();
    }

    // A unit standing at pos, entered in its tree.
    Unit* Put(Vector3 pos, UnitSpec spec = {.hero = false}) {
        Unit* unit = Make(pos, spec);
        // Every unit goes into tree 0, whatever its spec. The tree is taken from the map itself
        // and not through the patched lookup, so placing units does not raise treeLookups. A unit
        // from Make alone is in no tree.
        Tree* tree = (*FastFindTargetMgr::mCurrentMapFastQuadTree)[0].get();
        tree->Insert(*unit);
        return unit;
    }
    static FindTargetRangeType Filter(const char* text) {
        return FindTargetRangeType::Parse(std::string_view(text));
    }
    static FormType Form(const char* text) { return FormType::Parse(std::string_view(text)); }

    // Kept under its own type beside the share given to BattleLinks, so that a test can still set
    // fastAI and logDebug after the installation.
    std::shared_ptr<SearchFlow> search = std::make_shared<SearchFlow>();
    Rw::Patch::SlotBase* treeSlot = nullptr;
    int treeLookups = 0;
    // Camp 1 (enemy), type 0 (both) and route 0 (both): any enemy unit. As a member initialiser it
    // is parsed before the constructor body installs search as the flow.
    const FindTargetRangeType anyEnemy = Filter("1&0&0");
    // The facing pair that most tests pass as the caller's: z is forward and x is right. The two
    // have to stay perpendicular, as the rectangles measure length along the first and width along
    // the second.
    const Vector3 ahead{0, 0, 1};
    const Vector3 right{1, 0, 0};
};

// Runs each shape check on a list of one fresh unit, with no tree or grid involved. The table pins
// which edges belong to a shape: the circle includes its radius while the sector does not, and
// both rectangles include their far end but not their side lines.
TEST_F(ShapeSearchTest, EachShapeTakesItsBoundaryAsTheTableSays) {
    enum Shape { Sphere, Sector, Rect, RectContains };
    struct Case {
        Shape shape;
        Vector3 at;
        bool inside;
        const char* what;
    };
    // The width 2 of a rectangle counts to each side: 1.9 is inside and 2 is not. The length 10 is
    // measured differently by the two forms: Rect reaches from just past 0 to 10 ahead,
    // RectContains from 5 behind to 5 ahead. In the sector of 90 degrees, (0.5, 1) is about 27
    // degrees off the axis and inside, while (2, 1) is about 63 degrees off and outside.
    const std::vector<Case> cases{
        {Sphere, {5, 0, 0}, true, "circle radius 5: exactly 5 away"},
        {Sphere, {3, 0, 4}, true, "circle: 3-4-5"},
        {Sphere, {0, 30, 0}, true, "circle: height never counts"},
        {Sphere, {5.01f, 0, 0}, false, "circle: just outside"},
        {Sector, {0, 0, 5}, false, "sector radius 5: exactly 5 away"},
        {Sector, {0, 0, 0}, false, "sector: the apex"},
        {Sector, {2, 0, 1}, false, "sector 90: outside the half opening"},
        {Sector, {0.5f, 0, 1}, true, "sector 90: inside the half opening"},
        {Sector, {4 * std::sin(44 * kDeg), 0, 4 * std::cos(44 * kDeg)}, true, "sector 90: 44 degrees off"},
        {Sector, {4 * std::sin(46 * kDeg), 0, 4 * std::cos(46 * kDeg)}, false, "sector 90: 46 degrees off"},
        {Sector, {0, 20, 3}, true, "sector: height never counts"},
        {Rect, {0, 0, 0}, false, "rectangle 10 by 2: level with the centre"},
        {Rect, {1.9f, 0, 10}, true, "rectangle: at its far end"},
        {Rect, {2, 0, 5}, false, "rectangle: on its side line"},
        {Rect, {0, 0, 10.01f}, false, "rectangle: beyond its far end"},
        {Rect, {0, 0, -1}, false, "rectangle: behind the centre"},
        {RectContains, {0, 0, -5}, true, "centred rectangle 10: 5 behind"},
        {RectContains, {0, 0, 5}, true, "centred rectangle: 5 ahead"},
        {RectContains, {0, 0, -5.01f}, false, "centred rectangle: beyond its back"},
        {RectContains, {-1.9f, 7, 0}, true, "centred rectangle: within its half width, high up"},
        {RectContains, {-2, 0, 0}, false, "centred rectangle: on its side line"},
    };
    // The centre is raised by 1 while most units stand at height 0. If height counted, the unit at
    // (5, 0, 0) would be sqrt(26), about 5.1, away and the first case would fail.
    const Vector3 centre{0, 1, 0};
    for (const Case& c : cases) {
        Unit* unit = Make(c.at, {.hero = false});
        const Units candidates{unit};
        // Starts with a leftover entry, so the comparison at the end also proves that a check
        // replaces the old content of the result list instead of adding to it.
        Units hit{nullptr};
        switch (c.shape) {
            case Sphere:
                FindTargetMgr::CheckSphere(centre, 5, candidates, hit, nullptr);
                break;
            case Sector:
                FindTargetMgr::CheckUmbrella(centre, 5, 90, candidates, hit, ahead, nullptr);
                break;
            case Rect:
                FindTargetMgr::CheckRect(centre, ahead, right, 10, 2, candidates, hit, nullptr);
                // The single-unit test has to agree with the list version on every row, since
                // either may be asked about the same unit.
                EXPECT_EQ(FindTargetMgr::RectAttackJubge(centre, ahead, right, unit, 10, 2), c.inside)
                    << c.what;
                break;
            case RectContains:
                FindTargetMgr::CheckRectContains(centre, ahead, right, 10, 2, candidates, hit, nullptr);
                EXPECT_EQ(FindTargetMgr::RectContainsAttackJubge(centre, ahead, right, unit, 10, 2), c.inside)
                    << c.what;
                break;
        }
        EXPECT_EQ(hit, c.inside ? candidates : Units{}) << c.what;
    }
}

TEST_F(ShapeSearchTest, ShapesKeepCandidateOrderLeaveOutExcludedAndTreatAnEmptyListAsTheTableSays) {
    Unit* a = Make({1, 0, 1}, {.hero = false});
    Unit* b = Make({0, 0, 2}, {.hero = false});
    Unit* c = Make({-1, 0, 3}, {.hero = false});
    // The order is neither that of creation nor that of distance (c is about 3.2 away, a about
    // 1.4, b exactly 2), so any sorting inside a check would show. All three lie inside every
    // shape used with the exclude list, so only exclusion can remove b.
    const Units candidates{c, a, b};
    const Units exclude{b};
    Units hit;
    FindTargetMgr::CheckSphere({0, 1, 0}, 5, candidates, hit, &exclude);
    EXPECT_EQ(hit, (Units{c, a}));
    FindTargetMgr::CheckUmbrella({0, 1, 0}, 5, 120, candidates, hit, ahead, &exclude);
    EXPECT_EQ(hit, (Units{c, a}));
    FindTargetMgr::CheckRect({0, 1, 0}, ahead, right, 5, 2, candidates, hit, &exclude);
    EXPECT_EQ(hit, (Units{c, a}));
    // Length 6 reaches 3 each way, so c at z = 3 stands exactly on the far end and still counts.
    FindTargetMgr::CheckRectContains({0, 1, 0}, ahead, right, 6, 2, candidates, hit, &exclude);
    EXPECT_EQ(hit, (Units{c, a}));

    // The candidate list may be the result list itself.
    Units same{c, a, b};
    // With radius 2, c drops out, and b at exactly 2 stays. Input and output are one list here, so
    // a check must not clear its result before it has read the candidates.
    FindTargetMgr::CheckSphere({0, 1, 0}, 2, same, same, nullptr);
    EXPECT_EQ(same, (Units{a, b}));

    const Units none;
    hit = {a};
    // The sector differs from the other three shapes: given no candidates it returns without
    // touching the result. A caller that reuses its list must not take what is left in it for a
    // hit.
    FindTargetMgr::CheckUmbrella({0, 1, 0}, 5, 90, none, hit, ahead, nullptr);
    EXPECT_EQ(hit, Units{a}) << "an empty list leaves the sector's result as it was";
    // The list still holds a from the sector call above, so an empty result means that the circle
    // cleared it.
    FindTargetMgr::CheckSphere({0, 1, 0}, 5, none, hit, nullptr);
    EXPECT_TRUE(hit.empty());
    hit = {a};
    FindTargetMgr::CheckRect({0, 1, 0}, ahead, right, 5, 2, none, hit, nullptr);
    EXPECT_TRUE(hit.empty());
    hit = {a};
    FindTargetMgr::CheckRectContains({0, 1, 0}, ahead, right, 5, 2, none, hit, nullptr);
    EXPECT_TRUE(hit.empty());

    // The circle passes over released units.
    std::shared_ptr<FakeBehaviour> keep = a->shared_from_this();
    // The candidate list holds plain pointers. The share in keep holds the object in memory after
    // Destroy, so the check can still read from it that the unit was released.
    FakeBehaviourManager::Destroy(a);
    FindTargetMgr::CheckSphere({0, 1, 0}, 5, candidates, hit, nullptr);
    EXPECT_EQ(hit, (Units{c, b}));
}

TEST_F(ShapeSearchTest, RowsAndColumnsAreAbsoluteAroundATargetAndOffsetsAroundTheCaster) {
    Unit* caster = Make({0, 0, 0}, {.hero = true});
    // The caster sits at row 1, column 2. Both numbers differ from 0, so an offset cannot be
    // mistaken for an absolute index.
    caster->skillRow = 1;
    caster->skillColumn = 2;
    Units all;
    for (std::int32_t row = 0; row < 3; ++row)
        for (std::int32_t column = 0; column < 4; ++column) {
            // Three rows of four units, stored row by row: the unit of row 1, column 3 is entry 1
            // * 4 + 3 = 7, which is how the lambda below finds it.
            Unit* u = Make({static_cast<float>(column), 0, static_cast<float>(row)}, {.hero = false});
            u->skillRow = row;
            u->skillColumn = column;
            all.push_back(u);
        }
    auto at = [&](std::int32_t row, std::int32_t column) {
        return all[static_cast<std::size_t>(row * 4 + column)];
    };
    // Form 4 with a row part and a column part. The results show that 99 puts no limit on its
    // part: here every row, but only column 1.
    const FormType column1 = Form("4|99|1");
    Units hit;
    FindTargetMgr::CheckRowAndColumn(caster, ActionCenterType::Target, column1, all, hit, nullptr);
    EXPECT_EQ(hit, (Units{at(0, 1), at(1, 1), at(2, 1)}));
    // The same form read as an offset: caster column 2 + 1 gives column 3. Around a target it
    // stayed column 1.
    FindTargetMgr::CheckRowAndColumn(caster, ActionCenterType::Self, column1, all, hit, nullptr);
    EXPECT_EQ(hit, (Units{at(0, 3), at(1, 3), at(2, 3)})) << "the caster's column + 1";
    FindTargetMgr::CheckRowAndColumn(caster, ActionCenterType::Self, Form("4|99|0"), all, hit, nullptr);
    EXPECT_EQ(hit, (Units{at(0, 2), at(1, 2), at(2, 2)})) << "the caster's own column";
    // An @ joins several values of one part. Rows 0 and 2 with all four columns make 2 * 4 = 8
    // units.
    FindTargetMgr::CheckRowAndColumn(caster, ActionCenterType::Target, Form("4|0@2|99"), all, hit, nullptr);
    EXPECT_EQ(hit.size(), 8u);

    // Excluded units: left out around a target, not consulted around the caster.
    const Units exclude{at(1, 1), at(1, 3)};
    FindTargetMgr::CheckRowAndColumn(caster, ActionCenterType::Target, column1, all, hit, &exclude);
    EXPECT_EQ(hit, (Units{at(0, 1), at(2, 1)}));
    // The unit at row 1, column 3 is in the exclude list and is still hit, because the branch
    // around the caster does not look at that list.
    FindTargetMgr::CheckRowAndColumn(caster, ActionCenterType::Self, column1, all, hit, &exclude);
    EXPECT_EQ(hit, (Units{at(0, 3), at(1, 3), at(2, 3)}));

    // Any other centre, or a caster that is no fighter around itself, takes nobody.
    FindTargetMgr::CheckRowAndColumn(caster, ActionCenterType::None, column1, all, hit, nullptr);
    EXPECT_TRUE(hit.empty());
    auto* shotObject = engine::GameObject::Create("shot");
    objects.push_back(shotObject);
    Shot* shot = FakeBehaviourManager::AddComponent<Shot>(shotObject);
    // Filled beforehand, so that an empty list afterwards means it was cleared and not merely left
    // alone. A shot has no row or column of its own to count offsets from.
    hit = {caster};
    FindTargetMgr::CheckRowAndColumn(shot, ActionCenterType::Self, column1, all, hit, nullptr);
    EXPECT_TRUE(hit.empty());
}

// The enemy is entered in the tree only, so finding it tells which path ran. The same two requests
// are made with the grid on outside hang-up, with the grid on in hang-up, and at last the range
// request with the grid off.
TEST_F(ShapeSearchTest, TheGridServesEveryRequestOutsideHangUpAndTheTreesServeHangUp) {
    Unit* caster = Make({0, 0, 0}, {.hero = true});
    Unit* enemy = Put({0, 0, 3});
    search->fastAI = true;
    Units targets;
    Units hit;
    // Of the two flags at the end, the first asks for ignored units to be culled and the second
    // says that the request comes from hang-up. Only the second matters to the choice of path
    // here.
    FindTargetMgr::FindRangeTargets(targets, anyEnemy, caster, false, false);
    FindTargetMgr::FindRangeAndFormTargets(targets, hit, nullptr, {}, ahead, right, anyEnemy, Form("1|5|0"),
                                           CenterPointType(ActionCenterType::Self, 0, 0), caster, nullptr,
                                           false);
    EXPECT_EQ(treeLookups, 0) << "the trees are not touched";
    EXPECT_TRUE(targets.empty()) << "the enemy stands in the tree, not in the grid";

    FindTargetMgr::FindRangeTargets(targets, anyEnemy, caster, false, true);
    EXPECT_GT(treeLookups, 0);
    EXPECT_EQ(targets, Units{enemy});
    // The clearing is needed: FindRangeAndFormTargets takes a filled candidate list as it is and
    // searches nothing, so the lookup count below would stay 0.
    targets.clear();
    treeLookups = 0;
    FindTargetMgr::FindRangeAndFormTargets(targets, hit, nullptr, {}, ahead, right, anyEnemy, Form("1|5|0"),
                                           CenterPointType(ActionCenterType::Self, 0, 0), caster, nullptr,
                                           true);
    EXPECT_GT(treeLookups, 0);
    EXPECT_EQ(hit, Units{enemy});

    search->fastAI = false;
    targets.clear();
    FindTargetMgr::FindRangeTargets(targets, anyEnemy, caster, false, false);
    EXPECT_EQ(targets, Units{enemy}) << "without the grid search the trees serve every caller";
}

TEST_F(ShapeSearchTest, UnitsInTheGridAloneAreFoundOnlyByTheGridPath) {
    // The index table is set up before the units are made. Neither of them goes through Put, so
    // the trees do not know them and a hang-up request comes back empty.
    IndexTable::InitIndexTable(49, 49);
    Unit* caster = Make(CellCentre(10, 5), {.hero = true});
    Unit* enemy = Make(CellCentre(12, 5), {.hero = false});
    search->fastAI = true;
    for (bool hangUp : {false, true}) {
        Units targets;
        Units hit;
        FindTargetMgr::FindRangeTargets(targets, anyEnemy, caster, false, hangUp);
        EXPECT_EQ(targets, hangUp ? Units{} : Units{enemy}) << "hang-up " << hangUp;
        // Emptied again so that the second call searches for itself. Otherwise it would reuse the
        // candidates of the first and say nothing about its own path.
        targets.clear();
        FindTargetMgr::FindRangeAndFormTargets(targets, hit, nullptr, {}, ahead, right, anyEnemy,
                                               Form("1|15|0"), CenterPointType(ActionCenterType::Self, 0, 0),
                                               caster, nullptr, hangUp);
        EXPECT_EQ(hit, hangUp ? Units{} : Units{enemy}) << "hang-up " << hangUp;
    }
}

TEST_F(ShapeSearchTest, OnlyMyselfGivesTheOwnerElseTheFighterItself) {
    Unit* hero = Make({0, 0, 0}, {.hero = true});
    Put({0, 0, 3});
    auto* shotObject = engine::GameObject::Create("shot");
    objects.push_back(shotObject);
    // The soldier layer alone does not make the shot a fighter: without an owner it still gives
    // nobody.
    shotObject->SetLayer(targeting_test::kSoldierLayer);
    Shot* shot = FakeBehaviourManager::AddComponent<Shot>(shotObject);
    const FindTargetRangeType onlyMe = Filter("4&0&0");
    Units targets;
    FindTargetMgr::FindRangeTargets(targets, onlyMe, shot, false, true);
    EXPECT_TRUE(targets.empty()) << "a caster without owner that is no fighter gives nobody";
    shot->SetOwner(hero);
    FindTargetMgr::FindRangeTargets(targets, onlyMe, shot, false, true);
    EXPECT_EQ(targets, Units{hero});
    targets.clear();
    FindTargetMgr::FindRangeTargets(targets, onlyMe, hero, false, true);
    EXPECT_EQ(targets, Units{hero});
    // All three requests had the hang-up flag set and yet no tree was read. The answer comes from
    // the caster alone, and the enemy standing nearby plays no part.
    EXPECT_EQ(treeLookups, 0);
}

// Ignored units are taken only when no normal target is left, and then just one of them, the one
// of the lowest level. Level 0 belongs to a dead unit, so the live units at level 1 have to win.
TEST_F(ShapeSearchTest, IgnoredUnitsGiveWayAndTheLowestLevelIsTheFirstOfItsLevel) {
    Unit* caster = Make({0, 0, 0}, {.hero = true});
    Unit* a = Put({0, 0, 3});
    Unit* b = Put({1, 0, 3});
    Unit* c = Put({2, 0, 3});
    Unit* d = Put({3, 0, 3});
    a->SetIgnoreLevel(3);
    b->SetIgnoreLevel(1);
    c->SetIgnoreLevel(1);
    d->SetIgnoreLevel(0);
    for (Unit* u : {a, b, c, d})
        u->needIgnore = true;
    d->bDead = true;
    for (int run = 0; run < 2; ++run) {
        Units targets;
        FindTargetMgr::FindRangeTargets(targets, anyEnemy, caster, true, true);
        EXPECT_EQ(targets, Units{b}) << "the dead one is never taken; of two at level 1 the first, run "
                                     << run;
        // The list is static and outlives a request. The second run expects the same three
        // entries, so each culling search has to start it afresh. The order is that of the
        // candidates, not of the levels.
        EXPECT_EQ(FindTargetMgr::ignoreTarget, (Units{a, b, c}));
    }
    Units targets;
    FindTargetMgr::FindRangeTargets(targets, anyEnemy, caster, false, true);
    EXPECT_EQ(targets, (Units{a, b, c})) << "without culling they are normal targets";
    // As soon as one candidate need not be ignored, the ignored ones drop out altogether. So c
    // wins now, although b has the same level and comes earlier.
    c->needIgnore = false;
    targets.clear();
    FindTargetMgr::FindRangeTargets(targets, anyEnemy, caster, true, true);
    EXPECT_EQ(targets, Units{c});

    // The higher level sorts later: 3 against 1 gives 1, and swapped it gives -1. Equal levels
    // give 0, so the comparison alone does not decide between b and c.
    EXPECT_EQ(FindTargetMgr::SortListByIgnoreLevel(a, b), 1);
    EXPECT_EQ(FindTargetMgr::SortListByIgnoreLevel(b, a), -1);
    EXPECT_EQ(FindTargetMgr::SortListByIgnoreLevel(b, c), 0);
}

TEST_F(ShapeSearchTest, SingleHitsTheCurrentTargetAloneAndBuildsNoList) {
    Unit* caster = Make({0, 0, 0}, {.hero = true});
    Unit* enemy = Put({0, 0, 3});
    Unit* mate = Put({1, 0, 0}, {.hero = true});
    const FormType single = Form("0");
    Units camp;
    // Holds an enemy although no current target is passed. The call has to empty it, since a
    // single form without a target hits nobody.
    Units hit{enemy};
    FindTargetMgr::FindRangeAndFormTargets(camp, hit, nullptr, {}, ahead, right, anyEnemy, single,
                                           CenterPointType(), caster, nullptr, false);
    EXPECT_TRUE(hit.empty());
    EXPECT_TRUE(camp.empty());
    EXPECT_EQ(treeLookups, 0);
    FindTargetMgr::FindRangeAndFormTargets(camp, hit, enemy, {}, ahead, right, anyEnemy, single,
                                           CenterPointType(), caster, nullptr, false);
    EXPECT_EQ(hit, Units{enemy});
    // The current target still has to pass the filter. The camp rejects this one, and the hit left
    // from the call before is cleared.
    FindTargetMgr::FindRangeAndFormTargets(camp, hit, mate, {}, ahead, right, anyEnemy, single,
                                           CenterPointType(), caster, nullptr, false);
    EXPECT_TRUE(hit.empty()) << "a friend is no enemy";
    EXPECT_TRUE(camp.empty());
}

TEST_F(ShapeSearchTest, CentresArePlacedByTheirTypeAngleAndRange) {
    Unit* caster = Make({0, 0, 0}, {.hero = true});
    caster->SetForward(ahead);
    Unit* east = Put({3, 0, 0});
    Unit* west = Put({-3, 0, 0});
    Unit* north = Put({0, 0, 3});
    // Stands away from every aimed point used below, so that it shows which position is the base.
    // With aim (10, 0, 0) and range 7 against x, the centre is (3, 0, 0) and hits east. From the
    // target's own place it would be (3, 0, 10) and hit nobody.
    Unit* target = Put({10, 0, 10});
    target->SetForward({-1, 0, 0});
    // A circle of radius 0.5, while the units stand at least 3 apart: a hit fixes the centre to
    // within half a unit.
    const FormType dot = Form("1|0.5|0");
    // Each call gets a fresh candidate list, because a filled one would be reused without a
    // search.
    auto hits = [&](const CenterPointType& centre, ICharacter* cur, Vector3 aim) {
        Units camp;
        Units hit;
        FindTargetMgr::FindRangeAndFormTargets(camp, hit, cur, aim, ahead, right, anyEnemy, dot, centre,
                                               caster, nullptr, false);
        return hit;
    };
    // Positive angles turn from z towards x: 90 degrees off the forward axis at range 3 gives (3,
    // 0, 0).
    EXPECT_EQ(hits(CenterPointType(ActionCenterType::Self, 90, 3), nullptr, {}), Units{east});
    EXPECT_EQ(hits(CenterPointType(ActionCenterType::Self, -90, 3), nullptr, {}), Units{west});
    EXPECT_EQ(hits(CenterPointType(ActionCenterType::None, 0, 3), nullptr, {}), Units{north});
    caster->SetForward({-1, 0, 0});
    EXPECT_EQ(hits(CenterPointType(ActionCenterType::Self, 0, 3), nullptr, {}), Units{west});
    EXPECT_EQ(hits(CenterPointType(ActionCenterType::Buff, 0, 3), nullptr, {}), Units{north})
        << "other centres face the world's forward axis";
    // Around a target: the aimed point, turned by the target's facing.
    EXPECT_EQ(hits(CenterPointType(ActionCenterType::Target, 0, 7), target, {10, 0, 0}), Units{east});
    // The target faces -x, and 90 degrees on from there is +z, so range 3 from the origin ends at
    // north.
    EXPECT_EQ(hits(CenterPointType(ActionCenterType::Target, 90, 3), target, {0, 0, 0}), Units{north});

    engine::LogCapture log;
    // Without a target the world's forward axis stands in for its facing, so 90 degrees gives east
    // and not north.
    EXPECT_EQ(hits(CenterPointType(ActionCenterType::Target, 90, 3), nullptr, {0, 0, 0}), Units{east});
    // The searched text has to match the logged one exactly. It says that an offset was set around
    // the enemy while the target is empty.
    EXPECT_EQ(log.CountContaining("以敌方为中心配置了偏移，但是目标为空"), 0u) << "the debug switch is off";
    search->logDebug = true;
    EXPECT_EQ(hits(CenterPointType(ActionCenterType::Target, 90, 3), nullptr, {0, 0, 0}), Units{east});
    EXPECT_EQ(hits(CenterPointType(ActionCenterType::Target, 0, 3), nullptr, {0, 0, 0}), Units{north});
    // The two requests made with the switch on leave one warning between them, not two.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "以敌方为中心配置了偏移，但是目标为空"), 1u);
}

TEST_F(ShapeSearchTest, AreasAreOrientedByTheCallersFacingAndReuseTheCandidateList) {
    Unit* caster = Make({0, 0, 0}, {.hero = true});
    caster->SetForward(ahead);
    Unit* behind = Put({0, 0, -4});
    Unit* aside = Put({4, 0, 0.5f});
    Put({0, 0, -6});
    Units camp;
    Units hit;
    // Length 10 around the caster covers z from -5 to 5 with 2 to each side. The unit at -4 is in,
    // the one at -6 is too far back, and aside at x = 4 is too far out.
    FindTargetMgr::FindRangeAndFormTargets(camp, hit, nullptr, {}, ahead, right, anyEnemy, Form("5|10|2"),
                                           CenterPointType(ActionCenterType::Self, 0, 0), caster, nullptr,
                                           false);
    EXPECT_EQ(hit, Units{behind}) << "the centred rectangle reaches 5 behind";
    EXPECT_EQ(camp.size(), 3u) << "the candidates stay with the caller";
    const int lookups = treeLookups;
    // The sector and rectangle follow the caller's facing, not the centre's turned direction.
    FindTargetMgr::FindRangeAndFormTargets(camp, hit, nullptr, {}, right, Vector3{0, 0, -1}, anyEnemy,
                                           Form("2|5|30"), CenterPointType(ActionCenterType::Self, 180, 0),
                                           caster, nullptr, false);
    // Aside is about 4.03 away and 7 degrees off the x axis, within radius 5 and the 15 degrees of
    // half the opening. Had the centre's 180 degrees turned the sector, it would have been missed.
    EXPECT_EQ(hit, Units{aside});
    FindTargetMgr::FindRangeAndFormTargets(camp, hit, nullptr, {}, right, Vector3{0, 0, -1}, anyEnemy,
                                           Form("3|5|2"), CenterPointType(ActionCenterType::Self, 0, 0),
                                           caster, nullptr, false);
    EXPECT_EQ(hit, Units{aside});
    EXPECT_EQ(treeLookups, lookups) << "a filled candidate list is not searched again";
    // Built by the constructor, since the value 9 stands for no form. The result list still holds
    // aside from the call before, so the unknown form has to clear it.
    FindTargetMgr::FindRangeAndFormTargets(camp, hit, nullptr, {}, ahead, right, anyEnemy,
                                           FormType(static_cast<ActionFormType>(9), 5, 2, {0}, {0}),
                                           CenterPointType(ActionCenterType::Self, 0, 0), caster, nullptr,
                                           false);
    EXPECT_TRUE(hit.empty()) << "an unknown form hits nothing";
}

}  // namespace
