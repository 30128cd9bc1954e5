// The buff base: the target rules of a row (appointed heroes, the four search limits, spy state),
// the owner of a buff's effects, the probability draw, the common apply loop, recycling and the
// parameter records of a row.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "battle/buffs/buff.h"
#include "battle/buffs/buff_factory.h"
#include "battle/buffs/tests/buffs_fixture.h"
#include "battle/flow/game_ctrl.h"
#include "battle/skills/skill_releaser.h"
#include "battle/targeting/fast_find_target_mgr_extend.h"
#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/targeting/index_table.h"
#include "battle/targeting/index_table_mgr.h"
#include "battle/targeting/targeting_links.h"
#include "battle/units/fake_caster.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_targeting_links.h"
#include "config/generated/records/TDAppointhero.h"
#include "config/generated/records/hero.h"
#include "platform/base/random.h"

namespace {

using buffs_test::Applied;
using buffs_test::LogCapture;
using buffs_test::TestEffect;
using buffs_test::Units;
using engine::Vector3;
using targeting_test::Unit;

using buffs_test::kForward;
using buffs_test::kRight;

// A test registers a row, spawns a TestEffect from it, gives it targets through SetRangeTargets,
// SetTargets or SetSingleTarget, and runs ApplyBuff. Each unit the handler reaches leaves an entry
// in `applied`. Targets handed over by a skill go in before SetRangeTargets, which decides by the
// row's limit whether to use them.
class BuffTest : public buffs_test::BuffsFixture {
protected:
    std::vector<ICharacter*> Targets(const Buff& b) { return b.buffTargets(); }
};

TEST_F(BuffTest, EachSearchLimitChoosesItsCandidatesAndTheSkillsListStaysIntact) {
    Unit* caster = Put({0, 0, 0}, true);
    Unit* nearA = Put({0, 0, 2}, false);
    Unit* nearB = Put({1, 0, 2}, false);
    Unit* far = Put({0, 0, 20}, false);
    Put({0, 0, 3}, true);  // a friend never passes the enemy filter

    // The skill's own action targets: two units, one of them far from the buff's circle.
    Units skillTargets{nearA, far};
    // A copy to compare with, because the limit 1 case empties the list it was handed.
    const Units before = skillTargets;

    struct Case {
        std::int32_t limit;
        bool handOver;
        Units expected;
        const char* what;
    };
    // nearA and nearB lie 2 and about 2.24 from the caster, inside a circle of 3, while `far` lies
    // 20 away. So `far` shows up only where no circle cuts the result, and nearB drops out only
    // where the handed-over units limit the choice.
    const std::vector<Case> cases{
        {0, false, {nearA, nearB, far}, "0: a range search of every enemy around the caster"},
        {3, true, {nearA}, "3: only the handed-over units, cut by the spawner's circle"},
        {3, false, {nearA, nearB}, "3 with nothing handed over: the circle over a range search"},
        {1, true, {nearA, nearB}, "1: the handed-over list is emptied and searched again"},
        {7, true, {nearA, nearB}, "other: the buff's own form and centre over a new search"},
    };
    // The buffs are given a plain pointer to this form, so it has to live through the whole loop.
    auto spawnerForm = buffs_test::BuffsFixture::Circle(3);
    for (const Case& c : cases) {
        ::buff& row = Row(100 + c.limit * 10 + c.handOver, "TestEffect", c.limit);
        // The id packs the limit and the hand-over, for example 131 and 130 for the two cases of
        // limit 3, so that each case works on a row of its own.
        row.Form = Circle(3);
        auto buff = std::dynamic_pointer_cast<TestEffect>(
            BuffFactory::SpawnBuff(row.Id, caster, spawnerForm.get(), nullptr, false));
        // The cast gives null when the factory makes another class or nothing at all; stopping
        // here avoids using that pointer below.
        ASSERT_TRUE(buff) << c.what;
        if (c.handOver) buff->SetSkillDamageTargets(skillTargets);
        buff->SetRangeTargets(nearA, {0, 0, 2}, kForward, kRight, false);
        Units got = Targets(*buff);
        // The order in which a search returns units is not part of the rule, so both sides are
        // sorted. Duplicates stay in and would still fail the comparison.
        std::ranges::sort(got);
        Units want = c.expected;
        std::ranges::sort(want);
        EXPECT_EQ(got, want) << c.what;
        // A skill can have several buffs using one target list. If a buff worked on that list
        // itself, limit 1 would leave nothing for the next buff.
        EXPECT_EQ(skillTargets, before) << c.what << ": the skill's list is never emptied by its buff";
    }
}

// A hero unit set up from a hero row.
class RowHero : public Unit {
public:
    // Pointing tbHero at a row is enough to make this unit count as set up from a hero row.
    bool HasTbHero() override { return tbHero != nullptr; }
};

// A flow whose debug log is on.
class DebugFlow : public targeting_test::FlowState {
public:
    bool LogDebug() const override { return true; }
};

TEST_F(BuffTest, AModelCentredCasterSearchesFromItsBip001NodeOrWarnsAndUsesItself) {
    // The debug log is on from the start, because the first half of the test counts a logged
    // warning.
    BattleLinks::SetFlow(std::make_shared<DebugFlow>());
    Unit* caster = Put({0, 0, 0}, true);
    Unit* enemy = Put({0, 0, 2}, false);
    caster->SetBCentrePointByChildModel(true);
    Row(150, "TestEffect", 0);

    LogCapture log;
    // At this point the caster has no Bip001 node below it. The search must log that once and go
    // on from the caster's own position, not come back empty.
    auto bare = Spawn(150, caster);
    bare->SetRangeTargets(nullptr, {}, kForward, kRight, false);
    EXPECT_EQ(log.Count("找不到Bip001节点，请检查模型是否支持子节点移动定位"), 1u);
    EXPECT_EQ(Targets(*bare), Units{enemy}) << "the caster's own node still searches";

    auto* model = engine::GameObject::Create("model");
    auto* bip = engine::GameObject::Create("Bip001");
    model->GetTransform()->SetParent(caster->Transform());
    model->GetTransform()->SetAsFirstSibling();  // a unit's model is its first child
    bip->GetTransform()->SetParent(model->GetTransform());
    // The node starts on another layer than the caster, so the layer check after the search proves
    // that the search itself moved it.
    ASSERT_EQ(bip->Layer(), 0);

    auto withBone = Spawn(150, caster);
    withBone->SetRangeTargets(nullptr, {}, kForward, kRight, false);
    EXPECT_EQ(bip->Layer(), targeting_test::kSoldierLayer) << "the node goes on the caster's layer";
    // The capture still holds the warning from the first buff, so a count of 1 means that the
    // second search logged none.
    EXPECT_EQ(log.Count("Bip001"), 1u);
    EXPECT_EQ(Targets(*withBone), Units{enemy});
}

TEST_F(BuffTest, AUnitsSetUpMakesItsManagerThroughTheSeam) {
    Unit* unit = Put({0, 0, 0}, true, false);
    // The unit is put without a manager, and both managers here come from the seam. The flag
    // passed in must arrive as isWall.
    const auto wall = BattleLinks::Buffs().CreateBuffManager(*unit, true);
    ASSERT_TRUE(wall);
    EXPECT_TRUE(wall->isWall);
    EXPECT_FALSE(BattleLinks::Buffs().CreateBuffManager(*unit, false)->isWall);
}

TEST_F(BuffTest, AppointedHeroesReplaceEverySearch) {
    // The index table and its manager are set up before any unit is put down, because units are
    // placed in cells of that table.
    IndexTable::InitIndexTable(49, 49);
    IndexTableMgr::instance();
    Unit* caster = Put(CellCentre(10, 5), true);
    Put(CellCentre(11, 5), false);  // the enemy every search of the row would find
    ::hero heroRow;
    heroRow.Id = 4242;
    auto* go = engine::GameObject::Create("appointed");
    go->SetLayer(targeting_test::kSoldierLayer);
    // This cell is 20 columns from the caster while the enemy stands in the next one, so no
    // nearest-first choice would come up with the appointed hero.
    go->GetTransform()->SetPosition(CellCentre(30, 2));
    objects.push_back(go);
    auto* appointed = FakeBehaviourManager::AddComponent<RowHero>(go);
    appointed->tbHero = &heroRow;
    // Position and slot are set before SetCharacterType, which is the call that enters the unit in
    // its cell.
    appointed->slotId = 2;
    appointed->SetCharacterType(2);  // places it in its cell
    appointed->maxHp = 100.0f;
    appointed->SetHp(100.0f);

    ::buff& row = Row(200, "TestEffect", 0);
    auto entry = std::make_unique<TDAppointhero>();
    entry->type = TDAppointhero::AppointType::Hero;
    // The argument is the Id of the hero row above; this match is what appoints the unit.
    entry->args = {4242};
    row.appointhero.push_back(std::move(entry));
    // 9 stands for any limit without a rule of its own. A new buff is spawned after each change of
    // the limit, and all four must choose the hero alone, not the hero beside the enemy.
    for (std::int32_t limit : {0, 1, 3, 9}) {
        row.FindTargetRangeLimit = limit;
        auto buff = Spawn(200, caster);
        buff->SetRangeTargets(nullptr, caster->Position(), kForward, kRight, false);
        EXPECT_EQ(Targets(*buff), Units{appointed}) << "limit " << limit;
    }
    // Without a caster nothing is chosen at all.
    auto orphan = Spawn(200, nullptr);
    // The appointed hero is still on the field, so the empty result comes only from the null
    // caster.
    orphan->SetRangeTargets(nullptr, {0, 0, 0}, kForward, kRight, false);
    EXPECT_TRUE(orphan->buffTargets().empty());
    // The targeting state is reached through static calls and not owned by the fixture, so it is
    // cleared here and does not carry over to the next test.
    FasterFindTargetMgr::EndBattleClearAll();
}

TEST_F(BuffTest, SpyStateSearchesByTheAbsoluteRange) {
    Unit* caster = Put({0, 0, 0}, true);
    Unit* enemy = Put({0, 0, 2}, false);
    Unit* friendUnit = Put({1, 0, 0}, true);
    ::buff& row = Row(300, "TestEffect", 0);
    // This range differs from the row's normal one in camp, so the result shows which was used:
    // the enemy for the normal one, the friend for this one. The filter also leaves out the
    // caster, though it is on the friend's side.
    row.AbsFindTargetRange = Filter(SkillTargetCampType::FriendOutSelf, 2);

    auto normal =
        std::dynamic_pointer_cast<TestEffect>(BuffFactory::SpawnBuff(300, caster, nullptr, nullptr, false));
    normal->SetRangeTargets(nullptr, {0, 0, 0}, kForward, kRight, false);
    EXPECT_EQ(Targets(*normal), Units{enemy});

    // The last argument of SpawnBuff turns on the spy state; everything else is the same as for
    // the buff above.
    auto spy =
        std::dynamic_pointer_cast<TestEffect>(BuffFactory::SpawnBuff(300, caster, nullptr, nullptr, true));
    spy->SetRangeTargets(nullptr, {0, 0, 0}, kForward, kRight, false);
    EXPECT_EQ(Targets(*spy), Units{friendUnit});
}

TEST_F(BuffTest, TheApplyLoopSkipsUnitsWithoutManagerAndRunsTwiceForAUnitListedTwice) {
    Unit* caster = Put({0, 0, 0}, true);
    Unit* a = Put({0, 0, 1}, false);
    Unit* bare = Put({0, 0, 2}, false, false);
    ::buff& row = Row(400);
    row.toughness = 1;
    auto buff = Spawn(400, caster);
    // Setting targets drops only the null entry. The unit without a manager stays in the list and
    // is passed over later by ApplyBuff, so four entries become three targets and two handler
    // calls.
    buff->SetTargets({a, nullptr, bare, a});
    EXPECT_EQ(Targets(*buff), (Units{a, bare, a})) << "null entries are dropped";
    buff->ApplyBuff(1001, false);
    ASSERT_EQ(buff->applied.size(), 2u);
    for (const Applied& x : buff->applied) {
        EXPECT_EQ(x.unit, a);
        // The row's toughness of 1 reaches the handler as true.
        EXPECT_TRUE(x.toughness);
        EXPECT_EQ(x.skillId, 1001);
    }

    // A null single target replaces the earlier three with an empty list, not with a list that
    // holds a null.
    buff->SetSingleTarget(nullptr);
    EXPECT_TRUE(buff->buffTargets().empty());
}

// A fighter that fights in the idle battle when told to.
class IdleUnit : public Unit {
public:
    bool IsHuangUpMode() override { return idle; }
    // The flag is read at each call, so the test can switch one caster between both modes.
    bool idle = false;
};

TEST_F(BuffTest, TheLoopRegistersInTheTaskLogAndNotifiesTheTargetsReleaser) {
    struct Registration {
        std::int32_t skillId, buffId, ownerId, targetId;
        BuffTypeEnum type;
        std::int32_t side;
    };
    // The hooks below write into these two lists by reference, so the hooks must be taken out
    // again before the lists go out of scope.
    std::vector<Registration> registered;
    std::vector<std::string> notices;
    auto& registry = Rw::Patch::Registry::Instance();
    // Hooking the task log and the releaser shows the exact arguments the apply loop passes.
    registry.Find("FightTaskLog", "RegisterBuffDataByTeam")
        ->Set<void(FightTaskLog*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, BuffTypeEnum,
                   std::int32_t)>([&](FightTaskLog*, std::int32_t skill, std::int32_t buff,
                                      std::int32_t owner, std::int32_t target, BuffTypeEnum type,
                                      std::int32_t side) {
            registered.push_back({skill, buff, owner, target, type, side});
        });
    registry.Find("SkillReleaser", "NotifyToleranceBuff", 0)
        ->Set<void(SkillReleaser*, std::int32_t, std::int32_t, ICaster*)>(
            [&](SkillReleaser*, std::int32_t skill, std::int32_t buff, ICaster* from) {
                // One string per notice keeps the skill, the buff and the sender in a single
                // comparison, such as 2002/450/caster.
                notices.push_back(std::to_string(skill) + "/" + std::to_string(buff) + "/" +
                                  (from ? from->Name() : "none"));
            });

    auto* go = engine::GameObject::Create("caster");
    // The caster is built by hand because it has to be an IdleUnit. Its enemy layer is what makes
    // the loop book it on side 2.
    go->SetLayer(targeting_test::kEnemyLayer);
    objects.push_back(go);
    auto* caster = FakeBehaviourManager::AddComponent<IdleUnit>(go);
    caster->hero = false;
    // With `hero` off, the id booked for the owner is this model number.
    caster->model = 31;
    Unit* withReleaser = Put({0, 0, 1}, true);
    withReleaser->model = 41;
    // Only this target has a releaser, so two registrations but a single notice are expected.
    withReleaser->skillReleaser = std::make_shared<SkillReleaser>();
    Unit* plain = Put({0, 0, 2}, true);
    plain->model = 42;
    Row(450);

    auto buff = Spawn(450, caster);
    buff->SetTargets({withReleaser, plain});
    buff->ApplyBuff(2002, false);
    ASSERT_EQ(registered.size(), 2u);
    EXPECT_EQ(registered[0].skillId, 2002);
    EXPECT_EQ(registered[0].buffId, 450);
    EXPECT_EQ(registered[0].ownerId, 31);
    EXPECT_EQ(registered[0].targetId, 41);
    EXPECT_EQ(registered[1].targetId, 42);
    EXPECT_EQ(registered[0].type, BuffTypeEnum::Vertigo);
    EXPECT_EQ(registered[0].side, 2) << "an enemy owner books on side 2";
    EXPECT_EQ(notices, std::vector<std::string>{"2002/450/caster"}) << "only a unit with a releaser";

    // An owner in the idle battle registers nothing; the handler still runs.
    caster->idle = true;
    // The lists are emptied between the parts, so each part counts only its own calls.
    registered.clear();
    auto idle = Spawn(450, caster);
    idle->SetTargets({plain});
    idle->ApplyBuff(2002, false);
    EXPECT_TRUE(registered.empty());
    EXPECT_EQ(idle->applied.size(), 1u);

    // A class that leaves out registration and notice and tests each unit itself.
    registered.clear();
    notices.clear();
    caster->idle = false;
    auto own = Spawn(450, caster);
    // The buff now handles these steps itself. The caster is fighting again and the first target
    // has a releaser, so the empty lists can only come from this setting; `refused` makes the
    // handler turn down one of the two units.
    own->ownSteps = true;
    own->refused = plain;
    own->SetTargets({withReleaser, plain});
    own->ApplyBuff(2003, false);
    ASSERT_EQ(own->applied.size(), 1u);
    EXPECT_EQ(own->applied[0].unit, withReleaser);
    EXPECT_TRUE(registered.empty());
    EXPECT_TRUE(notices.empty());

    // The registry outlives the test, while the hooks refer to its local lists, so both slots are
    // emptied here.
    registry.Find("FightTaskLog", "RegisterBuffDataByTeam")->Clear();
    registry.Find("SkillReleaser", "NotifyToleranceBuff", 0)->Clear();
    withReleaser->skillReleaser.reset();
}

// The battle-log's buff entries as the range search of a blizzard battle writes them.
class FiredLog : public TargetingLinks {
public:
    // Keeps the entries instead of writing a log, so the test can check both their number and
    // their content.
    void BuffFired(ICharacter& target, std::int32_t buffId) override { fired.emplace_back(&target, buffId); }
    std::vector<std::pair<ICharacter*, std::int32_t>> fired;
};

TEST_F(BuffTest, OnlyTheRangeSearchOfAFoughtBlizzardBattleLogsTheEnvironmentsBuff) {
    auto log = std::make_shared<FiredLog>();
    BattleLinks::SetTargeting(log);
    auto* ctrlObject = engine::GameObject::Create("GameCtrl");
    objects.push_back(ctrlObject);
    GameCtrl* ctrl = ctrlObject->AddComponent<GameCtrl>();
    // The test sets the battle state on this object, which only has an effect if it is the
    // instance that others get.
    ASSERT_EQ(GameCtrl::Instance(), ctrl);
    // The type, the buff id and the Fighting status together make the log entry possible. The last
    // part of the test changes the status alone.
    ctrl->environmentalType = GameCtrl::EnvironmentalType::Blizzard;
    ctrl->environmentalBuffId = 9050;
    ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;

    Unit* caster = Put({0, 0, 0}, true);
    Put({0, 0, 1}, false);
    for (std::int32_t limit : {0, 1, 3, 5})
        Row(460 + limit, "TestEffect", limit);
    // Four buffs search in the same battle, one for each rule. One entry in total shows that
    // limits 1, 3 and 5 stay silent.
    for (std::int32_t limit : {0, 1, 3, 5})
        Spawn(460 + limit, caster)->SetRangeTargets(nullptr, {}, kForward, kRight, false);
    ASSERT_EQ(log->fired.size(), 1u) << "limit 0 only";
    // The logged unit is the caster, not the enemy that the search found.
    EXPECT_EQ(log->fired[0].first, caster);
    EXPECT_EQ(log->fired[0].second, 9050) << "the environment's buff id, not the buff's own";

    ctrl->curGameStatus = GameCtrl::GameStatus::Menu;
    // The same row that logged before now leaves the count at 1.
    Spawn(460, caster)->SetRangeTargets(nullptr, {}, kForward, kRight, false);
    EXPECT_EQ(log->fired.size(), 1u) << "not outside the fight";
}

TEST_F(BuffTest, ProbabilityOneAlwaysAppliesAndZeroOnlyOnADrawOfZero) {
    Unit* caster = Put({0, 0, 0}, true);
    Unit* a = Put({0, 0, 1}, false);
    ::buff& row = Row(500);
    auto sure = Spawn(500, caster);
    // Listing one unit 200 times gives 200 separate draws, because the apply loop doesn't merge
    // duplicates.
    Units many(200, a);
    sure->SetTargets(many);
    sure->ApplyBuff(0, false);
    EXPECT_EQ(sure->applied.size(), 200u);

    // A buff takes over its probability when it is spawned, so a new one is needed after each
    // change of the row.
    row.Prob = 0.0f;
    auto never = Spawn(500, caster);
    never->SetTargets(many);
    never->ApplyBuff(0, false);
    EXPECT_TRUE(never->applied.empty());

    // The draw itself: a value above the probability skips the unit.
    engine::Random::InitState(7);
    int skipped = 0;
    row.Prob = 0.5f;
    auto half = Spawn(500, caster);
    for (int i = 0; i < 1000; ++i)
        skipped += half->GetRandom();
    // GetRandom returns true for a skip. About 500 of 1000 are expected, with a standard deviation
    // of about 16, so the limits leave a wide margin and still catch a draw that nearly always
    // goes one way.
    EXPECT_GT(skipped, 350);
    EXPECT_LT(skipped, 650);
}

TEST_F(BuffTest, TheOwnerIsTheUnitOrTheSecondOwnerOfAProjectileOrMachine) {
    Unit* unit = Put({0, 0, 0}, true);
    Row(600);
    EXPECT_EQ(Spawn(600, unit)->GetOwnerCharacter(), unit);

    struct Shot : FakeCaster {
        // The kind can be changed, so one object serves for each caster type in turn.
        CasterType MCasterType() override { return kind; }
        CasterType kind = CasterType::Projectile;
    };
    auto* go = engine::GameObject::Create("shot");
    objects.push_back(go);
    auto* shot = FakeBehaviourManager::AddComponent<Shot>(go);
    shot->SetSecondOwner(unit);
    for (CasterType kind : {CasterType::Projectile, CasterType::AttackMachine}) {
        shot->kind = kind;
        EXPECT_EQ(Spawn(600, shot)->GetOwnerCharacter(), unit);
    }
    // The second owner is still set; for this kind it must be ignored.
    shot->kind = CasterType::Environmental;
    EXPECT_EQ(Spawn(600, shot)->GetOwnerCharacter(), nullptr);
    EXPECT_EQ(Spawn(600, nullptr)->GetOwnerCharacter(), nullptr);
}

TEST_F(BuffTest, RecycleResetsTheBuffAndASecondRecycleIsReportedNotFiledTwice) {
    Unit* caster = Put({0, 0, 0}, true);
    Unit* a = Put({0, 0, 1}, false);
    Row(700).Prob = 0.25f;
    auto buff = Spawn(700, caster);
    // Each of these setters moves a value away from its default, so the checks after the recycle
    // show a real reset.
    buff->SetSkillDamageTargets({a});
    buff->SetSingleTarget(a);
    buff->SetSkillHitDamagePer(2.5f);
    buff->SetIsTriggerState(false);
    buff->Recycle();
    EXPECT_EQ(buff->GetBuffId(), -1);
    EXPECT_EQ(buff->mBuffCaster(), nullptr);
    EXPECT_TRUE(buff->buffTargets().empty());
    EXPECT_EQ(buff->campTargets(), nullptr);
    EXPECT_FLOAT_EQ(buff->buffRecoverTime(), 8.0f);
    EXPECT_FLOAT_EQ(buff->mBuffProb(), 0.0f);
    EXPECT_FLOAT_EQ(buff->skillHitDamagePer(), 1.0f);
    EXPECT_FALSE(buff->IsTriggerDamage()) << "the trigger state outlives a recycle";
    EXPECT_EQ(BuffFactory::FiledCount(-1), 1u);

    LogCapture log;
    // A buff filed twice could be handed out to two users at the same time. The second call must
    // therefore leave the count at 1 and only log.
    buff->Recycle();
    EXPECT_EQ(BuffFactory::FiledCount(-1), 1u);
    EXPECT_EQ(log.Count("recycled again"), 1u);

    // ApplyBuff(…, true) recycles once.
    auto once = Spawn(700, caster);
    once->ApplyBuff(0, true);
    // The count goes from 1 to 2, so this spawn left the first buff filed and ApplyBuff filed the
    // new one exactly once.
    EXPECT_EQ(BuffFactory::FiledCount(-1), 2u);
}

// A parameter record for the tests: Init reads one number from the row and throws on a bad one,
// which GetBuffParams has to turn into a null result and a log line.
struct CountParse : TableBuffParse, ITableDataParse<::buff> {
    void Init(const ::buff& row) override {
        if (row.Attr1 == "bad") throw std::invalid_argument("Attr1 \"bad\" is no number");
        value = std::stoi(row.Attr1);
    }
    int value = 0;
};

TEST_F(BuffTest, ParametersAreParsedOncePerRowAndAMalformedRowIsReportedOnce) {
    Row(800).Attr1 = "12";
    auto a = Spawn(800, nullptr);
    auto b = Spawn(800, nullptr);
    auto first = a->GetBuffParams<CountParse>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->value, 12);
    // The pointers are compared, not the values: both buffs of the row must share one record.
    EXPECT_EQ(b->GetBuffParams<CountParse>(), first) << "one record per row object";

    Row(801).Attr1 = "bad";
    LogCapture log;
    EXPECT_EQ(Spawn(801, nullptr)->GetBuffParams<CountParse>(), nullptr);
    EXPECT_EQ(Spawn(801, nullptr)->GetBuffParams<CountParse>(), nullptr);
    // Two buffs asked and both got null, yet there is one log line, so the failure is remembered
    // for the row just as a parsed record is.
    EXPECT_EQ(log.Count("buff 801 (TestEffect): its parameters cannot be read"), 1u);
}

TEST_F(BuffTest, TheFiltersComeFromTheRowOrAreTheDefaultOnes) {
    const FindTargetRangeType fallback;
    ::buff& row = Row(950);
    // Only the absolute range is set here; the normal one keeps what Row gave it. The camps and
    // the source ids 1 and 2 tell the two apart.
    row.AbsFindTargetRange = Filter(SkillTargetCampType::Friend, 2);
    auto plain = Spawn(950, nullptr);
    EXPECT_EQ(plain->GetBuffFindTargetRange().mSkillTargetCampType, SkillTargetCampType::Enemy);
    EXPECT_EQ(plain->GetBuffFindTargetRange().mSourceDataStringId, 1);
    auto spy =
        std::dynamic_pointer_cast<TestEffect>(BuffFactory::SpawnBuff(950, nullptr, nullptr, nullptr, true));
    ASSERT_TRUE(spy);
    EXPECT_EQ(spy->GetBuffFindTargetRange().mSkillTargetCampType, SkillTargetCampType::Friend);
    EXPECT_EQ(spy->GetBuffFindTargetRange().mSourceDataStringId, 2);

    // No row (bound without one, or never bound): the default filter, in both states.
    for (bool bound : {true, false}) {
        // These buffs are made directly and not by the factory, since the factory starts from a
        // row id. Init with a null row and no Init at all must both give a usable default filter.
        for (bool spyState : {false, true}) {
            TestEffect loose;
            if (bound) loose.Init(nullptr, nullptr, nullptr, nullptr, spyState);
            const FindTargetRangeType& range = loose.GetBuffFindTargetRange();
            EXPECT_TRUE(range.RangeEquels(fallback)) << bound << spyState;
            EXPECT_EQ(range.mSkillTargetCampType, SkillTargetCampType::Both);
            EXPECT_EQ(range.mTargetTypeTags, fallback.mTargetTypeTags);
        }
    }
}

TEST_F(BuffTest, ARowBindsTimeProbabilityAndTheReadColumns) {
    ::buff& row = Row(900);
    // The columns are filled in before the spawn, which binds them. The numbers all differ, so a
    // value read from the wrong column would show.
    row.Time = 4.5f;
    row.Prob = 0.75f;
    row.effect = 33;
    row.Tag = 2;
    row.Sound = 17;
    auto buff = Spawn(900, nullptr);
    EXPECT_EQ(buff->GetBuffId(), 900);
    EXPECT_FLOAT_EQ(buff->getBuffLastTime(), 4.5f);
    EXPECT_FLOAT_EQ(buff->mBuffProb(), 0.75f);
    EXPECT_EQ(buff->mEffectId(), 33);
    EXPECT_EQ(buff->mBuffTag(), 2);
    buff->PlaySound();
    // Calling back() on an empty list is undefined, so the test stops here if no sound was played.
    ASSERT_FALSE(BattleLinks::Audio().PlayedIds().empty());
    EXPECT_EQ(BattleLinks::Audio().PlayedIds().back(), 17);
}

}  // namespace
