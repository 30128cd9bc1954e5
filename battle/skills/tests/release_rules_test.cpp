// The per-frame rules, the finish of a skill, the trigger notifications between releasers and
// morale.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/flow/fight_team.h"
#include "battle/skills/team_skill_caster.h"
#include "battle/skills/tests/skills_fixture.h"
#include "battle/skills/tests/test_helpers.h"
#include "battle/units/enemy.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/global_data.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_skills_links.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace {

using skills_test::Log;
using skills_test::SkillsFixture;
using skills_test::TestSkill;

class ReleaseRulesTest : public SkillsFixture {
protected:
    // Builds a releaser for the fighter and enables it, so that Update and the triggers can
    // release skills. Tests that only change morale use Releaser directly.
    std::unique_ptr<SkillReleaser> Enabled(skills_test::SkillFighter* f, std::vector<std::int32_t> ids) {
        auto r = Releaser(f, std::move(ids));
        r->SkillReleaseEnable(false);
        return r;
    }
};

TEST_F(ReleaseRulesTest, MoraleSkillsOnlyAtFullMoraleAndHeroesOnlyWithAutoRelease) {
    Row(10, SkillTypeEnum::NomalAttack);
    Row(20, SkillTypeEnum::ActiveSkills);
    struct Case {
        const char* name;
        bool hero;
        std::int32_t morale;
        const char* want;
    };
    // The first two cases sit on either side of the morale limit: one point below full falls back
    // to the normal attack. The third has full morale as well, yet the hero stays with the normal
    // attack, since nothing here turns automatic release on.
    const Case cases[] = {
        {"an enemy one below full", false, GlobalData::energyMax - 1, "use 10"},
        {"an enemy at full", false, GlobalData::energyMax, "use 20"},
        {"a hero at full without automatic release", true, GlobalData::energyMax, "use 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by the cases, so it is emptied for the exact comparison below.
        Log().clear();
        auto* f = Fighter();
        f->hero = c.hero;
        f->morale = c.morale;
        auto r = Enabled(f, {10, 20});
        r->Update();
        EXPECT_EQ(Log(), std::vector<std::string>{c.want});
    }
}

TEST_F(ReleaseRulesTest, EmptyPassesPauseTheRulesForHalfASecond) {
    Row(10, SkillTypeEnum::NomalAttack);
    auto* f = Fighter();
    auto r = Enabled(f, {10});
    auto* normal = As(r->FindSkillBySkillID(10));
    // The first pass has to find nothing, since an empty pass is what starts the pause.
    normal->usable = false;
    // The unit's update runs once a frame.
    int released = -1;
    for (int frame = 0; frame < 40 && released < 0; ++frame) {
        // Usable again one frame later, so from here on only the pause can hold the skill back.
        if (frame == 1) normal->usable = true;
        // Time moves on before the rules run. The empty pass of frame 0 and the pass of frame 25
        // are therefore 25 x 0.02 = 0.5 s apart, and frame 25 is the first that may release.
        Frames(1);
        r->Update();
        if (!Log().empty()) released = frame;
    }
    EXPECT_EQ(released, 25) << "frame 0 found nothing; the rules wait 0.5 s (25 frames of 0.02 s)";
}

TEST_F(ReleaseRulesTest, SequenceSkillAfterThreeCompletedNormalAttacks) {
    Row(10, SkillTypeEnum::NomalAttack);
    // The 3 in the rule is the number of completed normal attacks needed, matched by the loop
    // below.
    Row(30, SkillTypeEnum::PassiveSkill, "2|3");
    auto* f = Fighter();
    auto r = Enabled(f, {10, 30});
    auto* normal = As(r->FindSkillBySkillID(10));
    r->Update();
    // False stands for a skill that was cut short, true for one that ran to its end.
    normal->Finish(false);
    EXPECT_EQ(r->curNomalAttackCount, 0) << "an interrupted normal attack does not count";
    for (int i = 0; i < 3; ++i) {
        // Each round needs both steps: Update releases the normal attack, and its finish is what
        // raises the count. Without the finish the releaser would still be busy.
        r->Update();
        normal->Finish(true);
    }
    // Reaching the number does not reset the count; that happens when the sequence skill is
    // released by the next Update.
    EXPECT_EQ(r->curNomalAttackCount, 3);
    r->Update();
    EXPECT_EQ(Log().back(), "use 30");
    EXPECT_EQ(r->curNomalAttackCount, 0);
}

TEST_F(ReleaseRulesTest, KillEnemySkillWithinItsWindow) {
    // The 2 is the window in seconds: a kill 2.5 s ago is too old, one 1.5 s ago still counts.
    Row(40, SkillTypeEnum::PassiveSkill, "8|2");
    auto* f = Fighter();
    auto r = Enabled(f, {40});
    Frames(50);  // 1 s
    f->SetLastKillEnemyTime(SkillReleaser::Now() - 2.5f);
    r->Update();
    EXPECT_TRUE(Log().empty()) << "outside the window";
    // The pass above released nothing and so started the idle pause. Without lifting it here, the
    // next Update would do nothing whatever the kill time says.
    r->iswait = false;
    f->SetLastKillEnemyTime(SkillReleaser::Now() - 1.5f);
    r->Update();
    EXPECT_EQ(Log(), std::vector<std::string>{"use 40"});
    // -1 means that no kill is open, so the same kill cannot release the skill a second time.
    EXPECT_EQ(f->LastKillEnemyTime(), -1.0f) << "the kill is consumed";
}

TEST_F(ReleaseRulesTest, SacrificeSkillEndsItsUnit) {
    Row(50, SkillTypeEnum::PassiveSkill, "3");
    // Run once completed and once cut short: the unit has to end in both cases, or an interrupted
    // sacrifice would leave a unit without health in the fight.
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete);
        auto* f = Fighter();
        auto r = Enabled(f, {50});
        EXPECT_FALSE(r->ReleaseSacrificeSkill()) << "alive";
        // The release is refused while the unit has health left, so the same call is tried before
        // and after this line.
        f->hp = 0;
        ASSERT_TRUE(r->ReleaseSacrificeSkill());
        As(r->FindSkillBySkillID(50))->Finish(complete);
        EXPECT_EQ(f->died, std::vector<std::string>{"11"});
    }
}

// --- triggers

class TriggersTest : public ReleaseRulesTest {};

TEST_F(TriggersTest, SpecialIdsMatchTheIdAndItsTens) {
    // The last field of the rule is the skill id it listens for.
    Row(70, SkillTypeEnum::PassiveSkill, "9|0@0&0&0&0&0&1234");
    auto* f = Fighter();
    auto r = Enabled(f, {70});
    // Lets the skill end within its own use, so the releaser can answer the next id of the loop
    // without a Finish call from the test.
    As(r->FindSkillBySkillID(70))->finishAtOnce = true;
    auto& m = TriggerSkillNotifyManager::Instance();
    for (int id : {1234, 12340, 12349, 1235, 123, 123400}) {
        Log().clear();
        m.NotifyReleaseSkill(1, 1, 2, id, f, SkillPhase::None);
        // Integer division drops the last digit: 12349 / 10 is 1234 and matches, 1235 / 10 is 123
        // and does not, and 123400 / 10 is 12340, one digit too many.
        EXPECT_EQ(Log().size(), (id == 1234 || id / 10 == 1234) ? 1u : 0u) << id;
    }
}

TEST_F(TriggersTest, CampPhaseWaitAndMalformedRules) {
    Row(71, SkillTypeEnum::PassiveSkill, "9|0@0&1&0&0&2&0");    // enemy active skills, at once
    Row(72, SkillTypeEnum::PassiveSkill, "9|1@2&4&0&0&0&0&7");  // own finishes, after 2 s
    Row(73, SkillTypeEnum::PassiveSkill, "9|0@0&0&x&0&0&0");    // malformed
    // The number is the side: 8 for the releaser's own unit, 9 for the other one.
    auto* mine = Fighter(8);
    auto* other = Fighter(9);
    auto r = Enabled(mine, {71, 72, 73});
    for (int id : {71, 72, 73})
        As(r->FindSkillBySkillID(id))->finishAtOnce = true;
    auto& m = TriggerSkillNotifyManager::Instance();
    // The third argument is the kind of the released skill, 2 being an active one. The three calls
    // change side and kind in turn, so skill 71 is seen to need both the enemy side and an active
    // skill.
    m.NotifyReleaseSkill(1, 1, 2, 999, mine, SkillPhase::None);
    EXPECT_TRUE(Log().empty()) << "own side";
    m.NotifyReleaseSkill(1, 1, 1, 999, other, SkillPhase::None);
    EXPECT_TRUE(Log().empty()) << "not an active skill";
    m.NotifyReleaseSkill(1, 1, 2, 999, other, SkillPhase::None);
    EXPECT_EQ(Log(), std::vector<std::string>{"use 71"});
    Log().clear();
    m.NotifyReleaseSkill(1, 1, 1, 999, mine, SkillPhase::Finish);
    // Skill 72 matches the finish but has to wait 2 s, so it is queued with its due time and not
    // used yet. No frame passes between the notification and the check, which is why the time can
    // be compared closely.
    ASSERT_EQ(r->CurWaitTriggerActiveSkillDict.size(), 1u);
    EXPECT_EQ(r->CurWaitTriggerActiveSkillDict[0].first->skillId, 72);
    EXPECT_FLOAT_EQ(r->CurWaitTriggerActiveSkillDict[0].second, SkillReleaser::Now() + 2.0f);
    EXPECT_TRUE(Log().empty()) << "the malformed rule never fires";
}

TEST_F(TriggersTest, ChanceDrawsForEveryRuleAndRegistrationsAreUnique) {
    Row(74, SkillTypeEnum::PassiveSkill, "9|0@0&0&0&0&0&0&7&0.3");
    Row(75, SkillTypeEnum::PassiveSkill, "9|0@0&0&0&0&0&0&0&0.3");
    auto* f = Fighter();
    auto r = Enabled(f, {74, 75});
    auto& m = TriggerSkillNotifyManager::Instance();
    // Enabling the releaser has already registered it. A second entry would make each notification
    // reach its rules twice.
    m.RegisterTriggerSkillInfoNotify(r.get());
    EXPECT_EQ(m.Registered().size(), 1u);
    engine::Random::InitState(7);
    // Kept so that the plain draws and the notification can start from the same point of the
    // random sequence.
    const engine::RandomState before = engine::Random::State();
    m.NotifyReleaseSkill(1, 1, 1, 5, f, SkillPhase::Wait);  // neither phase matches
    engine::Random::SetState(before);
    engine::Random::Value();
    engine::Random::Value();
    const engine::RandomState twoDraws = engine::Random::State();
    // Rewound once more: the notification has to leave the generator exactly where two plain draws
    // left it.
    engine::Random::SetState(before);
    m.NotifyReleaseSkill(1, 1, 1, 5, f, SkillPhase::Wait);
    // The draw is made even for a rule whose phase does not match. Skipping it for such rules
    // would shift every later random result of the battle.
    EXPECT_EQ(engine::Random::State(), twoDraws) << "one draw per rule";
}

TEST_F(TriggersTest, ASelfTriggerRunsOncePerNotification) {
    // Any skill of its own unit, its own use included, at once.
    Row(76, SkillTypeEnum::PassiveSkill, "9|0@0&4&0&0&0&0");
    Row(77, SkillTypeEnum::PassiveSkill, "9|0@0&4&0&0&0&0", 0, 4);
    auto* f = Fighter();
    auto r = Enabled(f, {76, 77});
    As(r->FindSkillBySkillID(76))->finishAtOnce = true;
    As(r->FindSkillBySkillID(77))->finishAtOnce = true;
    TriggerSkillNotifyManager::Instance().NotifyReleaseSkill(1, 1, 1, 5, f, SkillPhase::None);
    // Their own starts and finishes are delivered after the first notification and reach the
    // rules again, but each skill answers a chain once.
    EXPECT_EQ(Log(), (std::vector<std::string>{"use 76", "use 77"}));
    // The mark that a skill has already answered belongs to one chain, so a second notification
    // from outside must release both skills again.
    Log().clear();
    TriggerSkillNotifyManager::Instance().NotifyReleaseSkill(1, 1, 1, 5, f, SkillPhase::None);
    EXPECT_EQ(Log(), (std::vector<std::string>{"use 76", "use 77"})) << "the next notification";
}

// --- morale

class MoraleTest : public ReleaseRulesTest {
protected:
    // Sets up the message entry and the scripts, so that what AddMorale reports can be read back
    // through Fired.
    MoraleTest() {
        skills_test::UseMessageEntry();
        ZluaMgr::Instance().Init();
    }
    std::string Fired() { return skills_test::FiredMessages(); }
};

TEST_F(MoraleTest, GrowthCapsAndTellsTheScripts) {
    Row(20, SkillTypeEnum::ActiveSkills);
    struct Case {
        const char* name;
        bool general, hero, boss;
        std::int32_t start, add, want;
        const char* fired;
    };
    // 990 + 30 would be 1020 and is capped at 1000, while 100 - 30 gives 70. A boss that is also a
    // hero general reports just the hero message, so the order in which these roles are tested
    // matters.
    const Case cases[] = {
        {"a hero general", true, true, false, 990, 30, 1000, "UpdateMorale,20,1000,77"},
        {"a boss hero general", true, true, true, 990, 30, 1000, "UpdateMorale,20,1000,77"},
        {"a plain boss", false, false, true, 100, -30, 70, "UpdateBossMp,70"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read and dropped, so that messages left over from the case before do not enter this
        // one's comparison.
        Fired();
        auto* f = Fighter();
        f->general = c.general;
        f->hero = c.hero;
        f->boss = c.boss;
        f->morale = c.start;
        auto r = Releaser(f, {20});
        r->AddMorale(c.add);
        EXPECT_EQ(f->morale, c.want);
        EXPECT_EQ(Fired(), c.fired);
    }
}

TEST_F(MoraleTest, BuffsStopAndRestartGrowth) {
    auto* f = Fighter();
    f->morale = 500;
    auto r = Releaser(f, {});
    // Appoint sets morale to the given value, here from 500 to 0, and growth stays off, so the 40
    // that follow are ignored.
    r->StopMoraleAdd(enMoraleState::Appoint, 0);
    r->AddMorale(40);
    EXPECT_EQ(f->morale, 0);
    // AddMorale adds its value at the restart: 0 + 10, and the 40 that follow count again, which
    // makes 50.
    r->StartMoraleAdd(enMoraleState::AddMorale, 10);
    r->AddMorale(40);
    EXPECT_EQ(f->morale, 50);
}

}  // namespace

namespace {

using skills_test::RecordingBuffs;

class MoreRulesTest : public ReleaseRulesTest {};

TEST_F(MoreRulesTest, AFailedActiveSkillEndsItsFailCleanBuffs) {
    // Row returns the table row itself, so the buff list is filled in before any releaser is built
    // from it.
    Row(20, SkillTypeEnum::ActiveSkills).failCleanBuff = {301, 302};
    auto buffs = std::make_shared<RecordingBuffs>();
    BattleLinks::SetBuffs(buffs);
    for (bool complete : {true, false}) {
        buffs->cleared.clear();
        auto* f = Fighter();
        f->morale = GlobalData::energyMax;
        auto r = Enabled(f, {20});
        r->Update();
        // Holds the running skill's id, and goes back to -1 at the finish whether the skill
        // completed or not.
        ASSERT_EQ(r->curRealseSkillId, 20);
        As(r->FindSkillBySkillID(20))->Finish(complete);
        EXPECT_EQ(r->curRealseSkillId, -1);
        // The buffs are cleared in the order of the row and only after a failure; a completed
        // skill leaves them alone.
        EXPECT_EQ(buffs->cleared,
                  complete ? std::vector<std::int32_t>{} : (std::vector<std::int32_t>{301, 302}));
    }
}

TEST_F(MoreRulesTest, ToleranceRuleTriggersOnOwnSideBuffs) {
    Row(80, SkillTypeEnum::PassiveSkill, "15|2&0&0&1&0");
    auto* mine = Fighter(8);
    // Shares side 8 with the releaser's unit, while the enemy is on side 9. The two notifications
    // below differ in nothing but the unit.
    auto* friendly = Fighter(8);
    auto* enemy = Fighter(9);
    auto r = Enabled(mine, {80});
    As(r->FindSkillBySkillID(80))->finishAtOnce = true;
    r->NotifyToleranceBuff(5, 900, static_cast<ICharacter*>(enemy));
    EXPECT_TRUE(Log().empty());
    r->NotifyToleranceBuff(5, 900, static_cast<ICharacter*>(friendly));
    EXPECT_EQ(Log(), std::vector<std::string>{"use 80"});
}

TEST_F(MoreRulesTest, WaitingTriggersAndExpiredValueTriggers) {
    // Released at the first usable moment 1 s or more after the trigger.
    Row(81, SkillTypeEnum::PassiveSkill, "9|1@1&0&0&0&0&0&7");
    // A value trigger waiting 1 s whose skill cannot be used for 1.5 s: never from that trigger.
    Row(82, SkillTypeEnum::PassiveSkill, "12|1@1&1&0&0@0&100");
    auto* f = Fighter();
    auto r = Enabled(f, {81, 82});
    auto* waiting = As(r->FindSkillBySkillID(81));
    auto* value = As(r->FindSkillBySkillID(82));
    // Blocks skill 82 past the moment its trigger comes due, so that its release is missed.
    value->usable = false;
    // Both triggers are fired before the first frame, so their 1 s waits start together. The
    // finish phase is the one skill 81 listens for; the value change below is for skill 82.
    TriggerSkillNotifyManager::Instance().NotifyReleaseSkill(1, 1, 1, 5, f, SkillPhase::Finish);
    f->NotifyValueChange()(1, 5.0f, 10.0f, 1);
    ASSERT_TRUE(r->CurWaitValueObserverSkillDict.has_value());
    int usedAt = -1;
    for (int frame = 0; frame < 100; ++frame) {
        // Frame 75 is 1.5 s, half a second after the trigger came due. The remaining frames give
        // the skill time to be used if the trigger were still alive.
        if (frame == 75) value->usable = true;
        Frames(1);
        r->Update();
        if (usedAt < 0 && !Log().empty()) usedAt = frame;
    }
    // Fifty frames of 0.02 s make the 1 s wait, and the fiftieth has the index 49.
    EXPECT_GE(usedAt, 49);
    // An empty pass just before the due moment can hold the rules for another 25 frames; one more
    // is allowed for rounding.
    EXPECT_LE(usedAt, 50 + 26) << "within one idle pause after it became due";
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "use 82"), 0);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "use 81"), 1);
    (void)waiting;
}

TEST_F(MoreRulesTest, ClearRegistersDropsTheReleasersOfTheLastBattle) {
    Row(70, SkillTypeEnum::PassiveSkill, "9|0@0&0&0&0&0&0");
    auto* f = Fighter();
    auto r = Enabled(f, {70});
    ASSERT_EQ(TriggerSkillNotifyManager::Instance().Registered().size(), 1u);
    // Only the registration is dropped. The releaser itself still exists, and the notification
    // below shows that it is no longer reached.
    BattleLinks::Skills().ClearTriggerSkillRegisters();
    EXPECT_TRUE(TriggerSkillNotifyManager::Instance().Registered().empty());
    TriggerSkillNotifyManager::Instance().NotifyReleaseSkill(1, 1, 1, 5, f, SkillPhase::None);
    EXPECT_TRUE(Log().empty());
}

// The team-skill notes of the releaser's finish: "PoolManager"/"TeamSkill" carries the caster, the
// formation lets both sides use team skills, and the caster's two operations are watched.
class TeamSkillNotesTest : public ReleaseRulesTest {
protected:
    TeamSkillNotesTest() {
        pool = engine::GameObject::Create("PoolManager");
        engine::GameObject* go = engine::GameObject::Create("TeamSkill");
        // The caster's object has to sit under this pool object, which is the place the class is
        // described to be found in.
        go->GetTransform()->SetParent(pool->GetTransform(), false);
        caster = go->AddComponent<TeamSkillCaster>();
        engine::GameObject* teamObject = engine::GameObject::Create("FightTeam");
        objects.push_back(teamObject);
        team = teamObject->AddComponent<FightTeam>();
        const std::vector<std::vector<std::int32_t>> own{{5, 9, 101, 102}}, enemy{{6, 3, 201, 202}};
        team->SetTeamSkillData(&own);
        team->SetEnemyTeamSkillData(&enemy);
        // The two operations are replaced by recorders, so the tests see the calls and their
        // arguments without the real work being done.
        auto& reg = Rw::Patch::Registry::Instance();
        reg.Find("TeamSkillCaster", "SetActiveSkillNoteData")
            ->Set<void(TeamSkillCaster*, std::int32_t, bool)>(
                [this](TeamSkillCaster*, std::int32_t id, bool enemySide) {
                    notes.push_back(std::to_string(id) + (enemySide ? " enemy" : " own"));
                });
        reg.Find("TeamSkillCaster", "PushModelCachePool")
            ->Set<void(TeamSkillCaster*, std::int32_t, std::int32_t)>(
                [this](TeamSkillCaster* c, std::int32_t skillId, std::int32_t hash) {
                    given.push_back({c, skillId, hash});
                });
    }
    // The recorders hold a pointer to this fixture. They are cleared first, so that nothing called
    // while the objects are destroyed, or by a later test, can reach a fixture that is going away.
    ~TeamSkillNotesTest() override {
        auto& reg = Rw::Patch::Registry::Instance();
        for (const char* op : {"SetActiveSkillNoteData", "PushModelCachePool"})
            reg.Find("TeamSkillCaster", op)->Clear();
        // The caster's object is a child of the pool and goes with it, so it is not listed in
        // objects.
        engine::Object::DestroyImmediate(pool);
        for (engine::GameObject* go : objects)
            engine::Object::DestroyImmediate(go);
    }
    ::hero& HeroRow(std::int32_t id, std::int32_t heroID) {
        auto row = std::make_unique<::hero>();
        row->Id = id;
        row->heroID = heroID;
        // Each row has its own allocation, so the references and pointers handed out stay valid
        // while the list grows.
        heroRows.push_back(std::move(row));
        return *heroRows.back();
    }
    struct Given {
        TeamSkillCaster* caster;
        // The second value is expected to be the instance id of the avatar's game object, not an
        // id from a table.
        std::int32_t skillId, hash;
    };

    engine::GameObject* pool = nullptr;
    TeamSkillCaster* caster = nullptr;
    FightTeam* team = nullptr;
    // Objects outside the pool that the destructor removes; a test that creates one adds it here.
    std::vector<engine::GameObject*> objects;
    std::vector<std::unique_ptr<::hero>> heroRows;
    // One entry a call, written as the number followed by the side, such as "25 enemy".
    std::vector<std::string> notes;
    std::vector<Given> given;
};

TEST_F(TeamSkillNotesTest, ActiveSkillsNoteTheSkillCastersHeroRowAndFailuresOnlyForTheNamedRows) {
    Row(20, SkillTypeEnum::ActiveSkills);
    // The two numbers differ on purpose: the note carries the heroID, 11 or 25, while the rule for
    // failed skills looks at the row's Id, 250.
    const ::hero& plain = HeroRow(101, 11);
    const ::hero& named = HeroRow(250, 25);
    struct Case {
        const char* name;
        bool hero, general, avatar, complete;
        const ::hero* row;
        std::vector<std::string> want;
    };
    // A completed skill is noted for either side as long as there is a row and the unit is no
    // avatar. A failed one needs more: the unit must be a general and its row must be 250. Each
    // negative case takes away one of these conditions.
    const Case cases[] = {
        {"a completed skill of a hero", true, false, false, true, &plain, {"11 own"}},
        {"a completed skill of an enemy", false, false, false, true, &plain, {"11 enemy"}},
        {"a completed skill of an avatar", true, true, true, true, &plain, {}},
        {"a completed skill without a hero row", true, true, false, true, nullptr, {}},
        {"a failed skill of a general of another row", true, true, false, false, &plain, {}},
        {"a failed skill of a hero general of row 250", true, true, false, false, &named, {"25 own"}},
        {"a failed skill of an enemy general of row 250", false, true, false, false, &named, {"25 enemy"}},
        {"a failed skill of row 250 that is no general", true, false, false, false, &named, {}},
        {"a failed skill of an avatar of row 250", true, true, true, false, &named, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notes.clear();
        auto* f = Fighter();
        f->hero = c.hero;
        f->general = c.general;
        f->tbHero = c.row;
        f->morale = GlobalData::energyMax;
        auto r = Enabled(f, {20});
        r->Update();
        ASSERT_EQ(r->curRealseSkillId, 20);
        f->avatar = c.avatar;  // an avatar releases no active skill of its own: it becomes one now
        As(r->FindSkillBySkillID(20))->Finish(c.complete);
        EXPECT_EQ(notes, c.want);
    }

    // The note names the skill caster's row, on the side the unit and the caster share.
    auto* unit = Fighter();
    unit->hero = true;
    unit->morale = GlobalData::energyMax;
    auto* other = Fighter();
    other->hero = true;
    other->tbHero = &named;
    auto r = Enabled(unit, {20});
    // The unit itself was given no row, so the 25 in the note can only come from the caster put in
    // here.
    r->skillCaster = other;
    notes.clear();
    r->Update();
    As(r->FindSkillBySkillID(20))->Finish(true);
    EXPECT_EQ(notes, std::vector<std::string>{"25 own"});
    // Only the caster changes sides; the unit stays a hero. The completed skill then leaves no
    // note at all, for neither side.
    other->hero = false;
    notes.clear();
    r->Update();
    As(r->FindSkillBySkillID(20))->Finish(true);
    EXPECT_TRUE(notes.empty()) << "the unit and its caster are of different sides";
}

TEST_F(TeamSkillNotesTest, AFailedSkillOfAnEnemyGeneralOfMonsterRow910036IsNoted) {
    engine::GameObject* go = engine::GameObject::Create("enemy");
    objects.push_back(go);
    Enemy* enemy = FakeBehaviourManager::AddComponent<Enemy>(go);
    ::monster row;
    row.Id = 910036;
    row.type = 1;  // a general
    enemy->tbMonster = &row;
    // Both the row id and the general type are needed; each is changed alone below while the other
    // stays right.
    EXPECT_TRUE(TeamSkillFactory::NotesFailedActiveSkill(*enemy));
    row.Id = 910037;
    EXPECT_FALSE(TeamSkillFactory::NotesFailedActiveSkill(*enemy));
    row.Id = 910036;
    row.type = 0;
    EXPECT_FALSE(TeamSkillFactory::NotesFailedActiveSkill(*enemy)) << "no general";
    // The row lives on this function's stack, while the enemy is destroyed later by the fixture,
    // so the pointer is taken away before the row is gone.
    enemy->tbMonster = nullptr;
}

TEST_F(TeamSkillNotesTest, AnAvatarsTeamSkillHandsTheAvatarBackToItsCaster) {
    Row(40, SkillTypeEnum::TeamSKill);
    // The avatar has to go back whether its skill completed or failed, or a failed one would never
    // return to the caster.
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete);
        given.clear();
        auto* f = Fighter();
        f->avatar = true;
        f->morale = GlobalData::energyMax;
        // The avatar is placed under the caster's object before the release, and the hand-back has
        // to name that same caster.
        f->GameObject()->GetTransform()->SetParent(caster->Transform(), false);
        auto r = Enabled(f, {40});
        ASSERT_TRUE(r->ReleaseTeamSkill(false));
        As(r->FindSkillBySkillID(40))->Finish(complete);
        ASSERT_EQ(given.size(), 1u);
        EXPECT_EQ(given[0].caster, caster);
        EXPECT_EQ(given[0].skillId, 40);
        EXPECT_EQ(given[0].hash, f->GameObject()->InstanceId());
    }
    given.clear();
    auto* general = Fighter();
    general->avatar = true;
    general->morale = GlobalData::energyMax;
    auto r = Enabled(general, {40});
    ASSERT_TRUE(r->ReleaseTeamSkill(false));
    // The flag is dropped between release and finish, so the unit counts as no avatar at the
    // moment the skill ends.
    general->avatar = false;
    As(r->FindSkillBySkillID(40))->Finish(true);
    EXPECT_TRUE(given.empty()) << "only an avatar goes back";
}

}  // namespace
