// The march start: both sides released row by row on the battle timer, the seeded starting
// morale of the generals, the front the enemies aim at, and the messages of each mode.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/enemy_manager.h"
#include "battle/flow/tests/fight_start_fixture.h"
#include "battle/targeting/fast_find_target_mgr.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_targeting_links.h"
#include "config/data_manager.h"
#include "config/generated/records/fb.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/nav_mesh.h"
#include "platform/physics/nav_mesh_agent.h"

namespace {

using flow_test::FightStartFixture;
using GT = GameCtrl::GameType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class FightMarchTest : public FightStartFixture {};

// The started names after n more frames of 0.02 s.
#define EXPECT_STARTED_AFTER(frames, ...)                          \
    do {                                                           \
        Frames(frames);                                            \
        EXPECT_THAT(Started(), UnorderedElementsAre(__VA_ARGS__)); \
    } while (false)

TEST_F(FightMarchTest, OwnRowsOfFiveStartOneDelayApart) {
    // With five slots to a row, slot / 5 gives rows 0, 1 and 2, due at 0, 0.15 and 0.30 s.
    for (std::int32_t slot = 0; slot < 15; ++slot)
        MakeHero(slot);
    Fighting();
    team->StartMove(false, false, false);
    // Row 0 starts inside the call.
    EXPECT_THAT(Started(), UnorderedElementsAre("h0", "h1", "h2", "h3", "h4"));
    EXPECT_STARTED_AFTER(7, "h0", "h1", "h2", "h3", "h4");  // 0.14 s
    // The eighth frame brings the clock to 0.16 s, just past row 1's 0.15 s. The checks step
    // around the exact due times, so rounding in the frame sum cannot decide them.
    EXPECT_STARTED_AFTER(1, "h0", "h1", "h2", "h3", "h4", "h5", "h6", "h7", "h8", "h9");
    EXPECT_STARTED_AFTER(6, "h0", "h1", "h2", "h3", "h4", "h5", "h6", "h7", "h8", "h9");  // 0.28 s
    Frames(2);                                                                            // 0.32 s
    EXPECT_EQ(Started().size(), 15u);
}

TEST_F(FightMarchTest, StageEnemiesStartByTheirDistanceFromTheFrontRow) {
    MakeEnemy(180);  // |180 / 45 - 4| = 0
    MakeEnemy(225);  // 1 row: 0.15 s
    MakeEnemy(0);    // 4 rows: 0.6 s
    Fighting();
    team->StartMove(false, false, false);
    EXPECT_THAT(Started(), ElementsAre("e180"));
    // Slot 225 is row 5, one away from row 4, so it is due at 0.15 s and has started by 0.16 s.
    EXPECT_STARTED_AFTER(8, "e180", "e225");
    EXPECT_STARTED_AFTER(21, "e180", "e225");  // 0.58 s
    // Frame 31 is 0.62 s, past the 0.6 s of slot 0, which lies four rows from row 4.
    EXPECT_STARTED_AFTER(2, "e180", "e225", "e0");
}

TEST_F(FightMarchTest, AnotherPlayersFormationStartsByItsOwnRows) {
    ctrl->mGameType = GT::PVP;
    // In this mode the row is 7 / 5 = 1, so the enemy waits 0.15 s and does not start inside the
    // call. The stage formula would give |0 - 4| = 4 rows instead.
    MakeEnemy(7);  // row 1 of five
    Fighting();
    team->StartMove(false, false, false);
    EXPECT_THAT(Started(), IsEmpty());
    EXPECT_STARTED_AFTER(8, "e7");
}

TEST_F(FightMarchTest, NothingMarchesOutsideTheFightAndTheFallenNeverStart) {
    Hero* front = MakeHero(0);
    Hero* back = MakeHero(5);
    // The three flags are all true, so it is the status alone that holds the march back, including
    // its message.
    team->StartMove(true, true, true);  // the camera has not arrived: status Menu
    Frames(20);
    EXPECT_THAT(Started(), IsEmpty());
    EXPECT_EQ(Fired(), "");

    Fighting();
    team->StartMove(false, false, false);
    // Slot 5 is in row 1 and still waiting on its 0.15 s timer, so its death has to be noticed
    // when the timer fires.
    back->bDead = true;
    // The probe stored the unit's name as a string, so the record of h0 survives the hero.
    FakeBehaviourManager::Destroy(front);
    Frames(20);
    EXPECT_THAT(Started(), ElementsAre("h0"));  // started inside the call, before it fell
}

TEST_F(FightMarchTest, BehindACityWallOnlyArchersAndTheWallsOwnStartNow) {
    ctrl->m_isHavWall = true;
    // Slots 180 to 182 are all in row 4, with no row delay. Only the wall rule can therefore
    // explain why e180 is missing from the started names.
    MakeEnemy(180);                    // infantry (kind 0) on the ground: waits for the wall
    MakeEnemy(181)->tbMonster = [&] {  // an archer
        auto row = std::make_unique<::monster>();
        row->kind = 3;
        // The fixture's list owns the row while the enemy holds a plain pointer to it. The list
        // stores unique_ptr, so its growth does not move the row.
        monsterRows.push_back(std::move(row));
        return monsterRows.back().get();
    }();
    MakeEnemy(182)->m_IsWallUpMonster = true;  // on the wall
    Fighting();
    team->StartMove(false, false, false);
    EXPECT_THAT(Started(), UnorderedElementsAre("e181", "e182"));
}

TEST_F(FightMarchTest, TheFrontIsTheHighestActiveSlotOrTheOrigin) {
    Fighting();
    team->StartMove(false, false, false);
    // With no hero on the field there is no slot to take a position from, and the front is the
    // origin.
    EXPECT_EQ(team->furthestPos, engine::Vector3{});

    MakeHero(3)->GameObject()->GetTransform()->SetPosition({1, 0, 2});
    MakeHero(12)->GameObject()->GetTransform()->SetPosition({4, 0, 9});
    Hero* hidden = MakeHero(14);
    hidden->GameObject()->GetTransform()->SetPosition({7, 0, 7});
    // Slot 14 would be the highest, but an inactive hero is passed over. Slot 12 becomes the front
    // and dicPoses holds two entries, for slots 3 and 12.
    hidden->GameObject()->SetActive(false);
    team->StartMove(false, false, false);
    EXPECT_EQ(team->furthestPos, (engine::Vector3{4, 0, 9}));
    EXPECT_EQ(team->dicPoses.size(), 2u);
}

TEST_F(FightMarchTest, EachModeFiresItsMessages) {
    struct Case {
        GT type;
        std::string fired;
        bool realStart;
    };
    // Row id n carries combatNum n + 1. With curGuan 2 and round 1 the stage message therefore
    // reads 2,3,1, and the distinct numbers show which field went where.
    auto rows = std::make_shared<DataIndex::RowList<::fb>>();
    for (std::int32_t id = 1; id <= 3; ++id) {
        auto row = std::make_unique<::fb>();
        row->Id = id;
        row->combatNum = id + 1;
        rows->push_back(std::move(row));
    }
    Use(DataManager::Instance().fbData, DataIndex::BoundList<::fb>(rows));
    team->curGuan = 2;
    team->SetcurRound(1);
    const std::vector<Case> cases = {
        {GT::PVE, "StartFightMove,2,3,1", false},
        {GT::PVP, "StartFightDJS", true},
        {GT::Babel, "StartFightDJS", true},
        {GT::Record, "StartFightDJS", true},
        {GT::GridCity, "", false},
        {GT::TowerDefense, "", false},
    };
    for (const Case& c : cases) {
        ctrl->mGameType = c.type;
        // Both flags and the fired text are reset for each mode, since the previous start may have
        // set them.
        team->SetIsBabelFightRealStart(false);
        ctrl->bEnvironmentTriggleEable = false;
        ClearFired();
        Fighting();
        team->StartMove(false, false, false);
        EXPECT_EQ(Fired(), c.fired) << static_cast<int>(c.type);
        EXPECT_EQ(team->IsBabelFightRealStart(), c.realStart) << static_cast<int>(c.type);
        EXPECT_TRUE(ctrl->bEnvironmentTriggleEable);
    }
    // Takes the test's rows out of the singleton so that later tests do not read them.
    DataManager::Instance().fbData = nullptr;
}

// The starting morale the skills seam hands to the releasers, and the fight's seeds.
class MoraleSkills : public ISkillsLinks {
public:
    // Keeps slot and morale in call order, which lets the test check who was given morale as well
    // as how much.
    void SetNoramCharacterMorale(ICharacter& c, std::int32_t morale) override {
        given.push_back({c.SlotId(), morale});
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> given;
};
// Notes each pair of seeds that the march reports to the fight log, own side first.
class SeedLog : public ITargetingLinks {
public:
    void FightLogSetFightSeed(std::int32_t own, std::int32_t enemy) override {
        seeds.push_back({own, enemy});
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> seeds;
};

TEST_F(FightMarchTest, GeneralsOfOneSideStartWithTheMoraleOfTheirSidesSeed) {
    auto skills = std::make_shared<MoraleSkills>();
    auto log = std::make_shared<SeedLog>();
    BattleLinks::SetSkills(skills);
    BattleLinks::SetTargeting(log);
    // Every hero row has the morale range [10, 1000) in this mode; only generals (type 1) use it.
    static const std::vector<std::int32_t> range{10, 1000};
    static HeroConfig_Skill rule;
    rule.MangageRange = &range;
    Rw::Patch::SlotBase* morale = Rw::Patch::Registry::Instance().Find("DataManager", "GetHeroSkillMorale");
    morale->Set<const HeroConfig_Skill&(DataManager*, std::int32_t, std::int32_t)>(
        [](DataManager*, std::int32_t, std::int32_t) -> const HeroConfig_Skill& { return rule; });
    MakeHero(0, nullptr, 1);
    MakeHero(1, nullptr, 1);
    // Has the same morale range as the generals but type 2, so it must be absent from the given
    // list.
    MakeHero(2, nullptr, 2);
    ZluaMgr::Instance().LuaEnv()->DoString("Player = { RandomFactor = 42, DefRandomFactor = -7 }", "player");
    Fighting();
    team->StartMove(true, false, false);
    // The expected value comes from the own seed 42, not the enemy's -7. Both generals get the
    // same number because the seed and range are the same, whatever the slot.
    const std::int32_t own = FightTeam::SeededMorale(42, 10, 1000);
    EXPECT_THAT(skills->given, ElementsAre(std::pair{0, own}, std::pair{1, own}));
    EXPECT_THAT(log->seeds, ElementsAre(std::pair{42, -7}, std::pair{42, -7}));

    // Without "Player" both seeds read 0.
    ZluaMgr::Instance().LuaEnv()->DoString("Player = nil", "player");
    // Only the morale list is cleared and checked again; the seed log keeps its earlier entries.
    skills->given.clear();
    team->StartMove(true, false, false);
    EXPECT_THAT(skills->given, ElementsAre(std::pair{0, FightTeam::SeededMorale(0, 10, 1000)},
                                           std::pair{1, FightTeam::SeededMorale(0, 10, 1000)}));
    // The registry is shared by the whole program, so the replacement is removed before another
    // test asks for a morale range.
    morale->Clear();
}

}  // namespace

namespace {

// Adds navigation data and target trees to the march fixture. Both are global, so the destructor
// removes them and later tests start without trees.
class FightFurthestTest : public FightStartFixture {
protected:
    ~FightFurthestTest() override {
        FastFindTargetMgr::Reset();
        engine::NavMesh::RemoveAllNavMeshData();
    }
    // The unit's tree entry, with its navigation radius, facing +z at pos.
    template <class T>
    void Enter(T* unit, engine::Vector3 pos, float radius) {
        // Position and radius are in place before the insertion, so the tree takes in a unit that
        // is already complete.
        unit->GameObject()->GetTransform()->SetPosition(pos);
        engine::NavMeshAgent* agent = unit->GameObject()->template AddComponent<engine::NavMeshAgent>();
        agent->SetRadius(radius);
        unit->agent = agent;
        FastFindTargetMgr::GetFastQuadTree(enFastQuadTreeClassify::Battle)->Insert(*unit);
    }
};

TEST_F(FightFurthestTest, TheFurthestUnitOfASideStandsBackByItsRadiusElseTheRecordedFront) {
    // No trees: the own front of the last march, the spawner's furthest enemy.
    team->furthestPos = {1, 0, 2};
    EXPECT_EQ(team->GetFurthestPos(true), (engine::Vector3{1, 0, 2}));
    // Without trees and without a spawner there is nothing to read, so the answer is the origin.
    EXPECT_EQ(team->GetFurthestPos(false), engine::Vector3{});
    EnemyManager* spawner = engine::GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
    spawner->furthestEnemyPos = {3, 0, 30};
    EXPECT_EQ(team->GetFurthestPos(false), (engine::Vector3{3, 0, 30}));

    // Two triangles form a square from -40 to 40 on the ground, which contains both units placed
    // below. The mesh is added before the trees are built because they are built from it.
    const std::vector<engine::Vector3> v{{-40, 0, -40}, {-40, 0, 40}, {40, 0, 40}, {40, 0, -40}};
    const std::vector<int> t{0, 1, 2, 0, 2, 3};
    engine::NavMesh::AddNavMeshData(engine::NavMeshData::Build(v, t));
    FastFindTargetMgr::BuildGridTreeByNavMesh();
    Enter(MakeEnemy(180), {2, 0, 20}, 1.5f);
    Enter(MakeHero(3), {-2, 0, -10}, 0.5f);
    // Both units face +z, so standing back means subtracting the radius from z: 20 - 1.5 = 18.5
    // for the enemy and -10 - 0.5 = -10.5 for the hero. The recorded fronts set above no longer
    // count once the tree has entries.
    EXPECT_EQ(team->GetFurthestPos(true), (engine::Vector3{2, 0, 18.5f}));
    EXPECT_EQ(team->GetFurthestPos(false), (engine::Vector3{-2, 0, -10.5f}));
}

}  // namespace

#undef EXPECT_STARTED_AFTER
