// The moving skill classes: the charge's end point, contacts and ends; the carry; the dive; the
// run round the line; the bump; the panda's picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/flow/enemy_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/skills/moving_skills.h"
#include "battle/skills/tests/timed_skills_fixture.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "config/generated/records/TDBuffTime.h"
#include "platform/base/debug_log.h"
#include "platform/core/time.h"
#include "platform/physics/nav_mesh.h"
#include "platform/physics/nav_mesh_agent.h"
#include "platform/physics/primitive_colliders.h"

namespace timed_test {
namespace {

// A fighter with a navigation agent, that keeps its hits by target.
class Mover : public TimedFighter {
public:
    // Null until Runner attaches an agent, so a Mover made any other way has none.
    engine::NavMeshAgent* Agent() override { return agent; }
    using TimedFighter::AttackHarm;
    // The hit is written down in place of any harm, so the units struck keep their health and a
    // test can count repeated contacts. The using line above keeps the base's other overloads
    // visible beside this one.
    void AttackHarm(std::int32_t, float per, ICharacter* on) override { struck.push_back({per, on}); }
    std::vector<std::pair<float, ICharacter*>> struck;
    engine::NavMeshAgent* agent = nullptr;
};

// Buff kinds the test says the units hold.
struct HeldBuffs : Buffs {
    // The unit is ignored: a kind placed in held counts as held by whichever unit is asked about.
    bool TryGetBuffTypeByBuffList(ICharacter&, std::int32_t type) override { return held.contains(type); }
    void SetSingleTarget(::Buff& b, ICharacter* target) override { Of(b).only = {target}; }
    void ApplySpawnedBuff(::Buff& b, std::int32_t, bool) override {
        Of(b).applied = true;
        ++applications;
    }
    void RecycleBuff(::Buff&) override { ++recycled; }
    std::set<std::int32_t> held;
    int applications = 0, recycled = 0;
};

// The values are read afresh on each call, so a test can change them between two checks of the
// same skill. Without a spawn set, enemySpawn gives null.
struct SpawnFlow : cycle_test::Flow {
    engine::Transform* enemySpawn() override { return spawn; }
    std::int32_t GetRoadblockName() override { return roadblock; }
    engine::Transform* spawn = nullptr;
    std::int32_t roadblock = 0;
};

// Holds what the moving skills reach through globals: the skill registry, a walkable floor, the
// buff and flow links, the team and the enemy manager. Tests steer a skill by changing these and
// then call its steps by hand.
class MovingSkillsTest : public TimedFixture {
protected:
    MovingSkillsTest() {
        RegisterMovingSkillClasses();
        // Two triangles that share a diagonal make a flat square 120 units wide around the origin,
        // which gives the agents ground at each position used below.
        const std::vector<engine::Vector3> v{{-60, 0, -60}, {-60, 0, 60}, {60, 0, 60}, {60, 0, -60}};
        const std::vector<int> t{0, 1, 2, 0, 2, 3};
        engine::NavMesh::AddNavMeshData(engine::NavMeshData::Build(v, t));
        BattleLinks::SetBuffs(held);
        BattleLinks::SetFlow(spawnFlow);
        engine::GameObject* teamObject = engine::GameObject::Create("FightTeam");
        team = teamObject->AddComponent<FightTeam>();
        engine::GameObject* enemies = engine::GameObject::Create("EnemyManager");
        enemyManager = enemies->AddComponent<EnemyManager>();
        // The patch replaces the search for the furthest unit with the number in furthestZ. It
        // reads the field at call time, so a test may change it while a skill runs.
        Rw::Patch::Registry::Instance()
            .Find("FightTeam", "GetFurthestPos")
            ->Set<engine::Vector3(FightTeam*, bool)>([this](FightTeam*, bool) {
                return engine::Vector3{0, 0, furthestZ};
            });
    }
    ~MovingSkillsTest() override {
        // The replacement captures this fixture, so it must be gone before the fixture is.
        Rw::Patch::Registry::Instance().Find("FightTeam", "GetFurthestPos")->Clear();
        BattleLinks::SetBuffs(nullptr);
        // Navigation data is global and would otherwise pile up from one test to the next.
        engine::NavMesh::RemoveAllNavMeshData();
    }

    // Makes a unit that can move and be touched. The layer decides its side, with the soldiers' as
    // the default.
    Mover* Runner(engine::Vector3 pos, int layer = kSoldierLayer) {
        engine::GameObject* go = engine::GameObject::Create("runner");
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(pos);
        // Touch hands this collider to the skill, so a unit without it could not be used for
        // contacts.
        go->AddComponent<engine::BoxCollider>();
        Mover* m = Attach<Mover>(go);
        m->agent = go->AddComponent<engine::NavMeshAgent>();
        // Known starting priority: a running charge shows 40 and a finished one must show 50
        // again.
        m->agent->SetAvoidancePriority(50);
        return m;
    }
    ::skill& ChargeRow(std::int32_t id, const std::string& distance, float hit = 1) {
        ::skill& row = CastRow(id, SkillTypeEnum::ActiveSkills);
        // This type makes the registry create a StraightChargeBackSkill for the row.
        row.AttackType = 10;
        row.distance = distance;
        row.HitDamagePer = hit;
        // One buff entry for contacts; the tests count how often it is applied and that it is
        // recycled.
        auto contact = std::make_unique<TDBuffTime>();
        contact->time = 0.5f;
        contact->id = 3501;
        row.buffTime.push_back(std::move(contact));
        return row;
    }
    // Calls the trigger handler directly, so a contact needs no physics step and comes exactly
    // when the test wants it.
    static void Touch(StraightChargeBackSkill& s, ICharacter* unit) {
        s.OnTriggerEnter(unit->GameObject()->GetComponent<engine::BoxCollider>());
    }

    std::shared_ptr<HeldBuffs> held = std::make_shared<HeldBuffs>();
    std::shared_ptr<SpawnFlow> spawnFlow = std::make_shared<SpawnFlow>();
    FightTeam* team = nullptr;
    EnemyManager* enemyManager = nullptr;
    // What the patched GetFurthestPos answers as z, for both sides alike.
    float furthestZ = 0;
};

TEST_F(MovingSkillsTest, TheRegistryMakesEachMovingClassForItsAttackType) {
    EXPECT_NE(dynamic_cast<BumpSkill*>(SkillClassRegistry::Create(3).get()), nullptr);
    EXPECT_NE(dynamic_cast<AroundBackSkill*>(SkillClassRegistry::Create(6).get()), nullptr);
    EXPECT_NE(dynamic_cast<StraightChargeBackSkill*>(SkillClassRegistry::Create(10).get()), nullptr);
    EXPECT_NE(dynamic_cast<PitchdownSkill*>(SkillClassRegistry::Create(11).get()), nullptr);
    EXPECT_NE(dynamic_cast<LinearDisplacementMove*>(SkillClassRegistry::Create(15).get()), nullptr);
    EXPECT_NE(dynamic_cast<PandaMoveSkill*>(SkillClassRegistry::Create(16).get()), nullptr);
}

// The fourth part of distance is an optional target count: left out it is 0, 3.9 becomes 3 and
// -2.5 becomes -2. A value outside the 32-bit range, such as -3e9, throws, and so does a text with
// fewer than three parts.
TEST(StraightChargeBackParse, ReadsTheCountCutTowardsZeroAndRefusesOneNoIntHolds) {
    struct Case {
        const char* distance;
        bool ok;
        std::int32_t count;
    };
    for (const Case c :
         {Case{"2&3|4|9", true, 0}, Case{"2&3|4|9|3.9", true, 3}, Case{"2&3|4|9|-2.5", true, -2},
          Case{"2&3|4|9|377777777777777777777777777777", false, 0}, Case{"2&3|4|9|-3e9", false, 0},
          Case{"2&3|4", false, 0}, Case{"2", false, 0}}) {
        ::skill row;
        row.distance = c.distance;
        StraightChargeBackSkill::Parse p;
        if (c.ok) {
            ASSERT_NO_THROW(p.Init(row)) << c.distance;
            EXPECT_EQ(p.mMaxTargetCount, c.count) << c.distance;
        } else {
            EXPECT_THROW(p.Init(row), std::invalid_argument) << c.distance;
        }
    }
}

// The end lies 3 past the furthest unit in the side's own direction, then the bound applies.
// Soldiers: 10 + 3 = 13, while 28 + 3 = 31 is held at spawn 20 + row 9.5 = 29.5. Enemies: 5 - 3 =
// 2, while -3 - 3 = -6 is held at the slot's -4.
TEST_F(MovingSkillsTest, TheChargeEndsNoFurtherThanItsSidesBound) {
    ChargeRow(700, "3&2|1|6");
    engine::GameObject* spawn = engine::GameObject::Create("spawn");
    spawn->GetTransform()->SetPosition({0, 0, 20});
    spawnFlow->spawn = spawn->GetTransform();
    enemyManager->RowOneZPositon = 9.5f;
    engine::GameObject* slot = engine::GameObject::Create("slot");
    slot->GetTransform()->SetPosition({0, 0, -4});
    team->slotPos.push_back(engine::Ref<engine::GameObject>(slot));
    struct Case {
        int layer;
        float furthest, endZ;
    };
    for (const Case c : {Case{kSoldierLayer, 10, 13}, Case{kSoldierLayer, 28, 29.5f}, Case{kEnemyLayer, 5, 2},
                         Case{kEnemyLayer, -3, -4}}) {
        furthestZ = c.furthest;
        Mover* caster = Runner({1, 0, 0}, c.layer);
        auto s = MakeAs<StraightChargeBackSkill>(caster, 700);
        // ApplySkill is called directly here, without the cast that would lead to it, so the test
        // marks the skill as running itself.
        s->isRunning = true;
        s->ApplySkill();
        EXPECT_TRUE(s->bStartFarHit);
        EXPECT_FLOAT_EQ(s->targetPostion.z, c.endZ) << c.layer << " " << c.furthest;
        // Only z is planned; the charge keeps the caster's own x.
        EXPECT_FLOAT_EQ(s->targetPostion.x, 1);
        EXPECT_EQ(caster->agent->AvoidancePriority(), 40) << "lowered by 10";
        // The speed is the number after the ampersand in the row's distance, 3&2.
        EXPECT_FLOAT_EQ(caster->agent->Speed(), 2) << "initSpeed";
    }
}

// The end is at most 0 + 3 = 3 and the caster already stands at 5, so the first step must finish
// the charge and not send it back.
TEST_F(MovingSkillsTest, AUnitPastTheEndArrivesInTheFirstStepWithItsPriorityAndSpeedBack) {
    ChargeRow(701, "3&2|1|6");
    furthestZ = 0;
    Mover* caster = Runner({0, 0, 5});
    auto s = MakeAs<StraightChargeBackSkill>(caster, 701);
    s->isRunning = true;
    s->ApplySkill();
    s->SkillUpdateSpec();
    EXPECT_FALSE(s->bStartFarHit);
    EXPECT_EQ(caster->agent->AvoidancePriority(), 50);
    EXPECT_EQ(ends, (std::vector<std::string>{"ok 701"}));
    EXPECT_EQ(held->recycled, 1) << "the contact buff goes back to the pool";
}

// Row 702 has a count of 2 and does harm; row 703 has no count and a damage factor of 0. The same
// contacts run through both to show that the count ends the charge and the factor decides whether
// AttackHarm is called.
TEST_F(MovingSkillsTest, ContactsHitEachUnitOnceAndTheCountEndsTheCharge) {
    ChargeRow(702, "30&2|1|6|2");
    ChargeRow(703, "30&2|1|6", 0);
    for (const std::int32_t id : {702, 703}) {
        // Both records are shared by the two passes and would carry the first one's results into
        // the second.
        ends.clear();
        held->applications = 0;
        Mover* caster = Runner({0, 0, 0});
        Mover* a = Runner({0, 0, 1}, kEnemyLayer);
        Mover* b = Runner({0, 0, 2}, kEnemyLayer);
        Mover* mate = Runner({1, 0, 1});
        auto s = MakeAs<StraightChargeBackSkill>(caster, id);
        s->isRunning = true;
        s->ApplySkill();
        Touch(*s, a);
        // The same enemy again: the skill remembers whom it has hit, so neither the count nor the
        // buffs go up.
        Touch(*s, a);
        Touch(*s, mate);
        EXPECT_EQ(s->mCurTargetCount, 1) << "once, and never a friend";
        EXPECT_EQ(held->applications, 1);
        EXPECT_TRUE(ends.empty());
        Touch(*s, b);
        if (id == 702) {
            EXPECT_EQ(caster->struck.size(), 2u);
            EXPECT_EQ(ends, (std::vector<std::string>{"ok 702"})) << "the second unit ends it";
            EXPECT_EQ(caster->agent->AvoidancePriority(), 50) << "given back (mended)";
            // A third enemy after the end. The handler still gets the call, but an ended charge
            // must ignore it.
            Touch(*s, Runner({0, 0, 3}, kEnemyLayer));
            EXPECT_EQ(caster->struck.size(), 2u) << "disarmed";
        } else {
            EXPECT_TRUE(caster->struck.empty()) << "HitDamagePer 0: buffs only";
            EXPECT_EQ(held->applications, 2);
            EXPECT_TRUE(ends.empty()) << "no count, no end";
        }
    }
}

// Each kind is tried alone with a new caster, so one missing from the skill's check shows up by
// its number in the failure text.
TEST_F(MovingSkillsTest, EachControlKindEndsTheChargeAndAnInterruptionDisarmsIt) {
    ChargeRow(704, "30&2|1|6");
    for (const std::int32_t kind : {7, 6, 2, 4, 3, 1, 8, 9, 5, 25}) {
        ends.clear();
        held->held = {kind};
        Mover* caster = Runner({0, 0, 0});
        auto s = MakeAs<StraightChargeBackSkill>(caster, 704);
        s->isRunning = true;
        s->ApplySkill();
        // A speed of zero stands for what a control effect did. Ending for such an effect gives
        // the priority back but must not restore the speed, or the held unit could move again.
        caster->agent->SetSpeed(0);  // as the effect set it
        s->SkillUpdateSpec();
        EXPECT_FALSE(s->bStartFarHit) << kind;
        EXPECT_EQ(caster->agent->AvoidancePriority(), 50) << kind;
        EXPECT_FLOAT_EQ(caster->agent->Speed(), 0) << "the speed is left to the effect";
        EXPECT_EQ(ends, (std::vector<std::string>{"ok 704"})) << kind;
    }
    // No control kind is left, so the interruption is the only thing that can end this charge.
    held->held.clear();
    Mover* caster = Runner({0, 0, 0});
    auto s = MakeAs<StraightChargeBackSkill>(caster, 704);
    s->isRunning = true;
    s->ApplySkill();
    s->InterruptSkill();
    EXPECT_EQ(caster->agent->AvoidancePriority(), 50);
    Touch(*s, Runner({0, 0, 1}, kEnemyLayer));
    EXPECT_TRUE(caster->struck.empty()) << "no one is hit after the end (mended)";
}

TEST_F(MovingSkillsTest, AWallOrARoadblockOtherThanZeroOrFourMakeTheChargeUnusable) {
    // With no cooldown and a little time run, the cooldown can't be what refuses the skill below.
    ChargeRow(705, "3&2|1|6").CoolTime = 0;
    Mover* caster = Runner({0, 0, 0});
    auto s = MakeAs<StraightChargeBackSkill>(caster, 705);
    RunUntil(0.1f);
    EXPECT_TRUE(s->CanUseSkill());
    for (const std::int32_t roadblock : {0, 4}) {
        spawnFlow->roadblock = roadblock;
        EXPECT_TRUE(s->CanUseSkill()) << roadblock;
    }
    spawnFlow->roadblock = 2;
    EXPECT_FALSE(s->CanUseSkill());
    // Each obstacle is tried with the other one cleared, and the last check shows that a refusal
    // isn't remembered.
    spawnFlow->roadblock = 0;
    spawnFlow->wall = true;
    EXPECT_FALSE(s->CanUseSkill());
    spawnFlow->wall = false;
    EXPECT_TRUE(s->CanUseSkill());
}

TEST_F(MovingSkillsTest, TheCarryStartsWhereTheWaitEndsKeepsItsHeightAndATimeOfZeroNeverMoves) {
    ::skill& row = CastRow(710, SkillTypeEnum::ActiveSkills, 0);
    row.AttackType = 15;
    // One second of travel after a wait of half a second. At start + 1.0 half the travel is done,
    // so z is near 5 on the way to 10.
    row.distance = "1&0.5";
    Mover* caster = Runner({0, 1, 0});
    Mover* target = Runner({0, 3, 10}, kEnemyLayer);
    caster->target = target;
    auto s = MakeAs<LinearDisplacementMove>(caster, 710);
    s->Init();
    const float start = engine::Time::GetTime();
    RunUntil(start + 0.2f);
    s->SkillUpdateSpec();
    // The start point is read when the wait ends. Had it been read at Init, x would stay on the
    // line from 0 and the check on x would fail.
    caster->SetPosition({2, 1, 0});  // pushed during the wait
    while (engine::Time::GetTime() < start + 1.0f) {
        player.RunFrame();
        s->SkillUpdateSpec();
    }
    const engine::Vector3 p = caster->Position();
    // The target stands at height 3, but the carry moves the caster in x and z only.
    EXPECT_FLOAT_EQ(p.y, 1) << "its own height";
    EXPECT_GT(p.z, 4.0f);
    EXPECT_LT(p.z, 6.0f);
    // The line runs from (2, 0) to (0, 10) in x and z, so at z = 5 the expected x is 2 * (1 - 0.5)
    // = 1.
    EXPECT_NEAR(p.x, 2 * (1 - p.z / 10), 0.01f) << "on the line from the pushed spot";

    ::skill& still = CastRow(711, SkillTypeEnum::ActiveSkills, 0);
    still.AttackType = 15;
    // A travel time of 0 means staying put, not arriving at once: ten frames later the caster is
    // still at z 0.
    still.distance = "0";
    Mover* other = Runner({5, 0, 0});
    other->target = target;
    auto z = MakeAs<LinearDisplacementMove>(other, 711);
    z->Init();
    for (int i = 0; i < 10; ++i) {
        player.RunFrame();
        z->SkillUpdateSpec();
    }
    EXPECT_FLOAT_EQ(other->Position().z, 0) << "m_AllTime 0 never moves";
}

TEST_F(MovingSkillsTest, TheDiveSkipsAZeroClimbKeepsLateBuffsAndLandsWhenItsTargetDies) {
    ::skill& row = CastRow(720, SkillTypeEnum::ActiveSkills, 0);
    row.AttackType = 11;
    row.distance = "0|2|360&0.1|1|0.3";
    // The two times lie on either side of an exact test for zero. Even 0.001 is not rounded down,
    // so that buff is kept back.
    for (const float t : {0.0f, 0.001f}) {
        auto b = std::make_unique<TDBuffTime>();
        b->time = t;
        b->id = 3510;
        row.buffTime.push_back(std::move(b));
    }
    Mover* caster = Runner({0, 0, 0});
    Mover* target = Runner({0, 0, 8}, kEnemyLayer);
    caster->target = target;
    auto s = MakeAs<PitchdownSkill>(caster, 720);
    s->isRunning = true;
    s->ApplySkill();
    EXPECT_EQ(held->applications, 1) << "only the time-0 entry at the take-off";
    ASSERT_EQ(s->_mChargeBuff.size(), 1u) << "0.001 waits for the landing";
    // With a climb of zero, one step is enough to leave the climbing phase and turn to the target.
    s->SkillUpdateSpec();
    EXPECT_EQ(s->_curPitchdownPhase, PitchdownSkill::PitchdownPhase::FaceToTarget) << "no climb";
    EXPECT_TRUE(caster->IsPitchDown());

    // Mid-flight the skill ends by the base's rules: the caster is brought down (mended).
    caster->SetPosition({0, 2, 3});
    s->SkillFinished(false, nullptr);
    EXPECT_FALSE(caster->IsPitchDown());
    EXPECT_FLOAT_EQ(caster->Position().y, 0);
    EXPECT_FALSE(s->_bPitchdownStart);

    // No target at the take-off: done at once on the ground.
    ends.clear();
    // The finish comes inside ApplySkill itself, with no update step, so a dive without a target
    // never leaves the ground.
    caster->target = nullptr;
    s->isRunning = true;
    s->ApplySkill();
    EXPECT_FALSE(s->_bPitchdownStart);
    EXPECT_EQ(ends, (std::vector<std::string>{"ok 720"}));
}

TEST_F(MovingSkillsTest, TheRunRoundTheLinePlansItsTimeStopsPastTheFurthestUnitAndNeedsFourPoints) {
    ::skill& row = CastRow(730, SkillTypeEnum::ActiveSkills, 0);
    row.AttackType = 6;
    Mover* caster = Runner({0, 0, 10});
    caster->agent->SetSpeed(5);
    caster->farHitDistance = 20;
    // Four points, the number the run needs: the start, two that bulge out to x = 3 and the end
    // back on the line.
    caster->BazierPosList() = {{0, 0, 10}, {3, 0, 12}, {3, 0, 14}, {0, 0, 16}};
    auto s = MakeAs<AroundBackSkill>(caster, 730);
    s->isRunning = true;
    s->ApplySkill();
    EXPECT_FLOAT_EQ(s->duration, 4.2f);
    // The caster is at 10 and the furthest unit at 9.6. A gap of 0.4 is still within what the run
    // allows.
    furthestZ = 10 - 0.4f;
    s->OnSkillUpdateSpec();
    EXPECT_TRUE(s->bStartFarHit) << "0.4 behind keeps it running";
    // Measured from the present position, because the step before may have moved the caster.
    furthestZ = caster->Position().z - 0.6f;
    s->OnSkillUpdateSpec();
    EXPECT_FALSE(s->bStartFarHit) << "0.6 behind stops it";

    // Three points are left. The run must warn with that count and stop, not read a fourth point.
    caster->BazierPosList().pop_back();
    std::vector<std::string> warnings;
    // The listener is added before ApplySkill and removed after the update, so the warning is
    // caught from whichever of the two gives it. It writes to a local vector and so must not
    // outlive this test.
    const auto id = engine::LogSink::AddListener(
        engine::Unowned([&](const engine::LogMessage& m) { warnings.emplace_back(m.text); }));
    s->isRunning = true;
    s->ApplySkill();
    s->OnSkillUpdateSpec();
    engine::LogSink::RemoveListener(id);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "绕后贝塞尔控点数目有误，应该为4，当前count =3"),
              warnings.end());
    EXPECT_FALSE(s->bStartFarHit);
}

// Only the end state can be checked: the routine widens and narrows within the same frame, so the
// radius of 1.5 is never seen from here.
TEST_F(MovingSkillsTest, ABumpOfNoTimeWidensAndNarrowsTheAgentAtOnce) {
    ::skill& row = CastRow(740, SkillTypeEnum::ActiveSkills, 0);
    row.AttackType = 3;
    Mover* caster = Runner({0, 0, 0});
    auto s = MakeAs<BumpSkill>(caster, 740);
    s->isRunning = true;
    s->ApplySkill();
    player.RunFrame();
    // The routine ends at its first step: 1.5 and back to 0.5 with priority 50, no contact counts.
    EXPECT_FLOAT_EQ(caster->agent->Radius(), 0.5f);
    EXPECT_EQ(caster->agent->AvoidancePriority(), 50);
    EXPECT_FALSE(s->bStartBump);
}

TEST_F(MovingSkillsTest, ThePandaPicksAgainWithinTheSquaredRange) {
    ::skill& row = CastRow(750, SkillTypeEnum::ActiveSkills, 0, 4);
    row.AttackType = 16;
    row.distance = "5|0|360|0";
    Mover* caster = Runner({0, 0, 0});
    Mover* target = Runner({0, 0, 3}, kEnemyLayer);
    // The unit the fixture's search will hand out; searches counts how often it is asked.
    found = target;
    auto s = MakeAs<PandaMoveSkill>(caster, 750);
    // Range is compared with the squared distance, so 4 reaches 2 units: at 3 away 9 is more than
    // 4, at 1.9 away 3.61 is less.
    s->Range = 4;
    s->ClearIntervalPara();
    s->SkillUpdateSpec();
    EXPECT_EQ(searches, 1);
    s->SkillUpdateSpec();
    EXPECT_EQ(searches, 1) << "3 away: 9 > 4";
    target->SetPosition({0, 0, 1.9f});
    // Two steps are needed after the target moves. This one brings the point up to date, and only
    // the next finds the caster close enough to pick again.
    s->SkillUpdateSpec();  // the point follows the target
    s->SkillUpdateSpec();
    EXPECT_EQ(searches, 2) << "within 2: a new pick";
}

TEST_F(MovingSkillsTest, AnInterruptedRunHitsNoOneAndADiveWithoutTargetsStopsSearching) {
    ::skill& row = CastRow(731, SkillTypeEnum::ActiveSkills, 0);
    row.AttackType = 6;
    row.HitDamagePer = 1;
    Mover* caster = Runner({0, 0, 0});
    caster->agent->SetSpeed(5);
    caster->farHitDistance = 10;
    caster->BazierPosList() = {{0, 0, 0}, {3, 0, 2}, {3, 0, 4}, {0, 0, 6}};
    auto run = MakeAs<AroundBackSkill>(caster, 731);
    run->isRunning = true;
    run->ApplySkill();
    Mover* enemy = Runner({0, 0, 1}, kEnemyLayer);
    // The handler is called directly because Touch takes only the charge skill. This first hit
    // proves that the run was armed, so the unchanged count after the interruption means
    // something.
    run->OnTriggerEnter(enemy->GameObject()->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(caster->struck.size(), 1u);
    run->InterruptSkill();
    EXPECT_FALSE(run->bStartFarHit) << "disarmed by the interruption (mended)";
    // A new enemy, so the hit can't be refused merely because the unit was struck before.
    run->OnTriggerEnter(Runner({0, 0, 2}, kEnemyLayer)->GameObject()->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(caster->struck.size(), 1u);

    ::skill& dive = CastRow(721, SkillTypeEnum::ActiveSkills, 0);
    dive.AttackType = 11;
    dive.distance = "1|2|360&0.1|1|0.3";
    Mover* flier = Runner({5, 0, 0});
    Mover* prey = Runner({5, 0, 8}, kEnemyLayer);
    flier->target = prey;
    auto s = MakeAs<PitchdownSkill>(flier, 721);
    s->isRunning = true;
    s->ApplySkill();
    // The prey dies after the take-off and the search has no one else to offer, so the next step
    // loses its target and finds no other.
    prey->hp = 0;
    found = nullptr;
    s->SkillUpdateSpec();
    EXPECT_TRUE(s->hasNoTarget);
    // Taken after the failed search, so the check sees only what later steps add.
    const int before = searches;
    s->SkillUpdateSpec();
    EXPECT_EQ(searches, before) << "no search once hasNoTarget";
}

}  // namespace
}  // namespace timed_test
