// The walled-town road: five sections 79.1 apart, the wall falls that move sections to the pool
// and recycle the oldest to the far end, the neutral-town wall flag, and the three town entries on
// "Map4".
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/grid_template.h"
#include "battle/flow/slot_model.h"
#include "battle/flow/tests/mode_fixture.h"
#include "battle/units/i_tower_links.h"
#include "foundation/patch/patch_hook.h"

namespace {

using flow_test::ModeFixture;
using GT = GameCtrl::GameType;

// Lays the walled-town road and brings its walls down directly on the fixture's controller, then
// enters towns the way a battle does, through the three entry methods and a written scene. The
// direct tests call LayRoad or CityDie and read the results from mapPeriods (the sections in use,
// front to back), roadObjectPool (the fallen ones) and the wall flags. The entry tests must run
// frames first, because the road, wall and spawns are set up only after the scene has loaded. The
// controller, the formation, the Lua VM and the patch registry are shared state, so values left by
// an earlier step are overwritten or cleared.
class ModeTownTest : public ModeFixture {};

TEST_F(ModeTownTest, TheRoadLaysFiveSections79Point1ApartWithTheirWallsHidden) {
    Road();
    // The loop below indexes all five entries, so a shorter list has to stop the test here.
    ASSERT_EQ(ctrl->mapPeriods->size(), 5u);
    // Section k stands at k * 79.1, counted from 0: the fourth is at 3 * 79.1 = 237.3.
    const float z[] = {0.0f, 79.1f, 158.2f, 237.3f, 316.4f};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ((*ctrl->mapPeriods)[k].Get(), sections[k]);
        EXPECT_FLOAT_EQ(sections[k]->LocalPosition().z, z[k]) << "section " << k + 1;
        EXPECT_FLOAT_EQ(sections[k]->LocalPosition().x, 0.0f);
        EXPECT_FALSE(sections[k]->Find("chengqiang01")->GetGameObject()->ActiveSelf());
    }
}

TEST_F(ModeTownTest, TheThirdWallFallRecyclesTheFirstSectionToTheFarEnd) {
    Road();
    ctrl->SetGameType(GT::AtkCity, 1);
    for (int fall = 0; fall < 3; ++fall) {
        // The wall that falls is the one of curRoadTran. Pointing it at the front of the list
        // makes the sections fall in road order: 1, then 2, then 3.
        ctrl->curRoadTran = (*ctrl->mapPeriods)[0].Get();
        // CityDie clears this flag, so it is raised again before each fall; otherwise the check
        // below would pass from the second round on without proving anything.
        ctrl->SetisHavWall(true);
        ctrl->CityDie();
        EXPECT_FALSE(ctrl->isHavWall());
    }
    // Sections 1 to 3 fell; section 1 came back behind section 5.
    ASSERT_EQ(ctrl->mapPeriods->size(), 3u);
    // Five sections less three fallen leaves 4 and 5, and the recycled section 1 joins at the
    // back, which makes three in use. The pool received three and gave one back, so two remain,
    // with section 2 now the oldest.
    EXPECT_EQ((*ctrl->mapPeriods)[0].Get(), sections[3]);
    EXPECT_EQ((*ctrl->mapPeriods)[1].Get(), sections[4]);
    EXPECT_EQ((*ctrl->mapPeriods)[2].Get(), sections[0]);
    // One step beyond section 5: 316.4 + 79.1 = 395.5.
    EXPECT_FLOAT_EQ(sections[0]->LocalPosition().z, 395.5f);
    ASSERT_EQ(ctrl->roadObjectPool->size(), 2u);
    EXPECT_EQ((*ctrl->roadObjectPool)[0].Get(), sections[1]);
    EXPECT_EQ(ctrl->WallIsBroken, 0) << "an attack leaves the neutral-town flag alone";
}

TEST_F(ModeTownTest, ANeutralTownWallFallMarksTheWallBroken) {
    for (GT type : {GT::NeutralCity_PVE, GT::NeutralCity_PVP}) {
        ctrl->SetGameType(type, 1);
        // Reset in each pass, so the second game type cannot pass on the 1 left by the first.
        ctrl->WallIsBroken = 0;
        ctrl->CityDie();
        EXPECT_EQ(ctrl->WallIsBroken, 1) << static_cast<int>(type);
    }
}

TEST_F(ModeTownTest, ARoadWithoutAllFiveSectionsIsReported) {
    // Starts from an empty list and a "Map" that has only its first section, so "Map2" is the
    // first one the road misses.
    ctrl->mapPeriods = std::make_unique<std::vector<engine::Ref<engine::Transform>>>();
    engine::Transform* map = engine::GameObject::Create("Map")->GetTransform();
    engine::GameObject::Create("Map1")->GetTransform()->SetParent(map, false);
    // The argument says whether all five sections are required: with true a gap makes the call
    // fail and is logged, with false the same gap is accepted.
    EXPECT_FALSE(ctrl->LayRoad(true));
    EXPECT_EQ(log.Count("\"Map2\""), 1u);
    EXPECT_TRUE(ctrl->LayRoad(false)) << "the neutral towns skip a missing section";
}

TEST_F(ModeTownTest, WallMonstersStandAtTheirPlaces) {
    struct Case {
        int place;
        float x;
    };
    // Places are 3.5 apart on either side of a wider gap: place 3 is -18 + 3 * 3.5 = -7.5, then
    // place 4 starts again at 8.5 and place 6 is 8.5 + 2 * 3.5 = 15.5. Height and depth do not
    // depend on the place.
    for (const Case c :
         {Case{0, -18.0f}, Case{1, -14.5f}, Case{3, -7.5f}, Case{4, 8.5f}, Case{5, 12.0f}, Case{6, 15.5f}}) {
        const engine::Vector3 p = EnemyManager::WallMonsterPlace(c.place);
        EXPECT_FLOAT_EQ(p.x, c.x) << "place " << c.place;
        EXPECT_FLOAT_EQ(p.y, 7.0f);
        EXPECT_FLOAT_EQ(p.z, -26.0f);
    }
}

}  // namespace

namespace {

// "Map4": the road's five sections, each with its wall 40 in, and the two anchors.
constexpr const char* kTownObjects = R"([
    {"name": "Map"},
    {"name": "Map1", "parent": "Map", "position": [5, 0, 999]},
    {"name": "chengqiang01", "parent": "Map1", "position": [0, 0, 40]},
    {"name": "Map2", "parent": "Map", "position": [5, 0, 999]},
    {"name": "chengqiang01", "parent": "Map2", "position": [0, 0, 40]},
    {"name": "Map3", "parent": "Map", "position": [5, 0, 999]},
    {"name": "chengqiang01", "parent": "Map3", "position": [0, 0, 40]},
    {"name": "Map4", "parent": "Map", "position": [5, 0, 999]},
    {"name": "chengqiang01", "parent": "Map4", "position": [0, 0, 40]},
    {"name": "Map5", "parent": "Map", "position": [5, 0, 999]},
    {"name": "chengqiang01", "parent": "Map5", "position": [0, 0, 40]},
    {"name": "EnemySpawn", "position": [0, 0, 3]},
    {"name": "BarrierSpawn", "position": [0, 0, 2]}])";

// Each town entry lays the road, puts the team 50 before the scene's spawn and then the spawn 25
// beyond the first wall, stands the wall up, notes its report id and calls back 0.4 s after the
// set-up; a wall without its monster row is reported and left as scenery.
TEST_F(ModeTownTest, TheTownEntriesStandTheWallAndCallBackAfterFourTenths) {
    FbRows({{71, "Map4", 3}});
    // The scene stores its sections at x 5, z 999, far from where the road wants them, so the
    // spawn position checked below comes out right only if the road was laid first.
    WriteScene("Map4", kTownObjects);
    struct Case {
        const char* name;
        // The three entries take different parameters; the wrapper leaves only the controller and
        // the callback, so one loop can drive them all.
        std::function<void(GameCtrl&, std::function<void()>)> enter;
        GT type;
        bool pvp;
        // The report id is the town's or stage's own number (41, 71), but 1 for the player town,
        // where no number passed is 1. The round follows the attacked town, with 0 counted as town
        // 1.
        std::int32_t report, round;
        const char* fired;
    };
    const Case cases[] = {
        {"player town",
         [](GameCtrl& c, std::function<void()> cb) {
             c.EnterNeutralPlayerTownFight(31, 2, lua::LuaRef(), "r1", lua::LuaRef(), std::move(cb));
         },
         GT::NeutralCity_PVP, true, 1, 1, ""},
        {"map town",
         [](GameCtrl& c, std::function<void()> cb) {
             c.EnterNeutralTownFight(41, 31, 2, 5, lua::LuaRef(), std::move(cb));
         },
         GT::NeutralCity_PVE, false, 41, 1, ""},
        {"attack on town 1 (given as 0)",
         [](GameCtrl& c, std::function<void()> cb) { c.EnterAttackTownFight(71, 0, 2, 8, std::move(cb)); },
         GT::AtkCity, false, 71, 1, "AttackTownSceneLoaded"},
        {"attack on town 3",
         [](GameCtrl& c, std::function<void()> cb) { c.EnterAttackTownFight(71, 3, 2, 8, std::move(cb)); },
         GT::AtkCity, false, 71, 3, "AttackTownSceneLoaded"},
    };
    WriteScene("WorldMap", flow_test::kModeObjects);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each town battle is started from the world map, as the scripts do.
        auto onMap = std::make_shared<bool>(false);
        ctrl->EnterWorldMap("WorldMap", [onMap] { *onMap = true; });
        ASSERT_TRUE(Loaded(onMap));
        // From here to SetisHavWall the state is set to something other than what the entry must
        // leave behind: another game type, no report id, the opposite PVP flag, a broken wall and
        // no wall standing. A value the entry forgets to write therefore shows.
        ctrl->SetGameType(GT::PVE, 1);
        ctrl->reportGuanId = 0;
        ctrl->NeutralIsPVP = !c.pvp;
        ctrl->WallIsBroken = 1;
        ctrl->SetisHavWall(false);
        team->SetcurRound(1);
        ClearFired();
        int called = 0;
        c.enter(*ctrl, [&called] { ++called; });
        // The game type is already set when the entry returns, before any frame has run; the rest
        // waits for the scene.
        EXPECT_EQ(ctrl->gameType(), c.type);
        // The report id is noted after the road and wall are in place, so its arrival is the sign
        // that the checks below can be made.
        ASSERT_TRUE(RunUntil([this, &c] { return ctrl->reportGuanId == c.report; }));
        // These two flags belong to the neutral towns; an attack is not held to them.
        if (c.type != GT::AtkCity) {
            EXPECT_EQ(ctrl->NeutralIsPVP, c.pvp);
            EXPECT_EQ(ctrl->WallIsBroken, 0);
        }
        EXPECT_TRUE(ctrl->isHavWall());
        ASSERT_TRUE(ctrl->mapPeriods);
        EXPECT_EQ(ctrl->mapPeriods->size(), 5u);
        ASSERT_TRUE(ctrl->curRoadTran);
        EXPECT_EQ(ctrl->curRoadTran->Name(), "Map1");
        // Section 1 now lies at z 0, its wall 40 in, and the spawn goes 25 beyond that: 0 + 40 +
        // 25 = 65.
        EXPECT_FLOAT_EQ(ctrl->enemySpawn->Position().z, 65.0f);
        // The scene has the spawn at z 3, and 3 - 50 = -47. The team has to be placed before the
        // spawn moves to 65; in the other order this would be 15.
        EXPECT_FLOAT_EQ(ctrl->teamInitPos.z, -47.0f) << "50 before where the scene has the spawn";
        EXPECT_EQ(team->curRound(), c.round);
        EXPECT_EQ(Fired(), c.fired);
        // Still 0 right after the set-up, so the callback is really delayed; the 25 frames then
        // take the clock past the 0.4 s.
        EXPECT_EQ(called, 0);
        Frames(25);
        EXPECT_EQ(called, 1);
    }
    // No wall monster row was given: each wall stayed scenery, reported once per entry.
    EXPECT_EQ(log.Count("has no monster row; it is not made a unit"), 4u);
}

// The attack on a town with the scripts' team ("AttackTownMgr"."fightTeamData"."battle"): entry i
// fills the slot model of slot template i; once the last unit has reported, the inspiration skills
// are kept (not applied to the attributes yet) and the town is set up. The team's start stays
// where it was.
TEST_F(ModeTownTest, AnAttackWithTheScriptsTeamKeepsItsInspirationAfterTheLastReport) {
    FbRows({{71, "Map4", 3}});
    WriteScene("Map4", kTownObjects);
    struct Init {
        SlotModel* model;
        std::vector<std::int32_t> values;  // id, lv, degree, quality, star, seat, breakthrough
        std::size_t attrs, skills;
        SlotModel::InitCallback callback;
    };
    std::vector<Init> inits;
    using Attrs = std::shared_ptr<GlobalData::AttrTable>;
    using Skills = std::shared_ptr<std::vector<SkillLevel>>;
    Rw::Patch::SlotBase* init = Rw::Patch::Registry::Instance().Find("SlotModel", "Init");
    // Stands in for the real Init and stores its callback, so no unit reports until the test calls
    // it. The recorded order follows the parameters, which puts the seat sixth, after the star.
    init->Set<void(SlotModel*, std::int32_t, std::int32_t, bool, std::int32_t, std::int32_t, std::int32_t,
                   std::int32_t, std::int32_t, std::int32_t, bool, Attrs, Skills, SlotModel::InitCallback,
                   float)>([&inits](SlotModel* m, std::int32_t id, std::int32_t, bool, std::int32_t lv,
                                    std::int32_t degree, std::int32_t quality, std::int32_t star,
                                    std::int32_t seat, std::int32_t breach, bool, Attrs attrs, Skills skills,
                                    SlotModel::InitCallback cb, float) {
        // A null table or list is recorded as 99, which keeps it apart from one that was handed
        // over empty.
        inits.push_back({m,
                         {id, lv, degree, quality, star, seat, breach},
                         attrs ? attrs->size() : 99,
                         skills ? skills->size() : 99,
                         std::move(cb)});
    });
    struct Kept : ITowerLinks {
        std::vector<std::string> retained;
        void AddRetainInspireSkills(const std::string& text, bool bAddAttrVal) override {
            retained.push_back(text + (bAddAttrVal ? " applied" : " kept"));
        }
    };
    auto tower = std::make_shared<Kept>();
    BattleLinks::SetTower(tower);
    // The first entry has one real attribute, one unknown key and one skill; the second leaves out
    // its breach level, skills and attributes to show what missing keys give.
    Lua(R"(AttackTownMgr = { fightTeamData = { strInspireSkill = "501|2&502|1", battle = {
        { id = 1001, lv = 12, seat = 3, degree = 2, qualityLv = 4, starLv = 5, breachLev = 1,
          strAddSkill = { { 601, 2 } }, attrs = { attBase = 40, notAnAttr = 1 } },
        { id = 1002, lv = 3, seat = 7, degree = 1, qualityLv = 0, starLv = 1 } } } })");
    // A recognisable start, set on both the controller and teamInitPos, so that any move by the
    // town set-up would show.
    const engine::Vector3 start{7, 7, 7};
    ctrl->teamInitPos = start;
    ctrl->GetTransform()->SetPosition(start);
    ClearFired();
    int called = 0;
    ctrl->EnterAttackTownFight(71, 1, 2, 8, [&called] { ++called; });
    ASSERT_TRUE(RunUntil([&inits] { return inits.size() == 2; }));
    // The position in the script's list picks the slot model, not the seat: the entries have seats
    // 3 and 7 but fill templates 0 and 1.
    EXPECT_EQ(inits[0].model, team->slotTemplate[0]->slotModel.Get());
    EXPECT_EQ(inits[1].model, team->slotTemplate[1]->slotModel.Get());
    EXPECT_EQ(inits[0].values, (std::vector<std::int32_t>{1001, 12, 2, 4, 5, 3, 1}));
    EXPECT_EQ(inits[1].values, (std::vector<std::int32_t>{1002, 3, 1, 0, 1, 7, 0})) << "no breachLev: 0";
    EXPECT_EQ(inits[0].attrs, 1u) << "the key that names no attribute is skipped";
    EXPECT_EQ(inits[0].skills, 1u);
    // One of two units has reported, so nothing may happen yet; the second report releases both
    // the kept skills and the message.
    inits[0].callback(1001, nullptr, inits[0].model);
    EXPECT_TRUE(tower->retained.empty());
    EXPECT_EQ(Fired(), "");
    inits[1].callback(1002, nullptr, inits[1].model);
    EXPECT_EQ(tower->retained, std::vector<std::string>{"501|2&502|1 kept"});
    EXPECT_EQ(Fired(), "AttackTownSceneLoaded");
    EXPECT_EQ(ctrl->teamInitPos, start);
    EXPECT_EQ(ctrl->GetTransform()->Position(), start);
    Frames(25);
    EXPECT_EQ(called, 1);
    // The replacement refers to the local list of this test while the registry outlives it, so it
    // has to be taken out before the test returns.
    init->Clear();
    BattleLinks::SetTower(nullptr);
    // The VM is shared as well; with this table left in place, a later attack would find the
    // scripts' team.
    Lua("AttackTownMgr = nil");
}

}  // namespace
