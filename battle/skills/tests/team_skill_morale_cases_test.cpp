// The team skills' set-up through the facade the scripts call (the "TeamSkill" object woken and its
// caster added, a release queued, the snapshots taken), a side's team skills set twice raising the
// bound skill twice; morale that an occupying skill pauses by its row's restoreMorale, and the
// messages of gods and clones; the volley's departures at their waits.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/fight_team.h"
#include "battle/skills/projectile_auto_rotation.h"
#include "battle/skills/team_skill_caster.h"
#include "battle/skills/tests/skill_base_fixture.h"
#include "battle/skills/tests/timed_skills_fixture.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/global_data.h"
#include "config/data_index.h"
#include "config/data_manager.h"
#include "config/generated/records/TDSkillBindData.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/wushenactive.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace skills_test {
namespace {

// A general whose hero row the test gives.
class BondGeneral : public BaseFighter {
public:
    // Both answers come from one pointer, so they cannot disagree; null stands for a unit without
    // a hero row.
    const ::hero* TbHero() override { return row; }
    bool HasTbHero() override { return row != nullptr; }
    const ::hero* row = nullptr;
};

// Error lines of the engine log while it lives.
class EngineErrors {
public:
    // The listener captures this and is held without ownership, so the object must stay where it
    // was built until the destructor removes the listener by its id.
    EngineErrors() {
        m_id = engine::LogSink::AddListener(engine::Unowned([this](const engine::LogMessage& m) {
            if (m.level == engine::LogLevel::Error) lines.emplace_back(m.text);
        }));
    }
    ~EngineErrors() { engine::LogSink::RemoveListener(m_id); }
    // Compares whole lines, not parts of them, so spacing in the expected text counts.
    std::size_t Count(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& l : lines)
            n += l == text;
        return n;
    }
    std::vector<std::string> lines;

private:
    std::uint64_t m_id = 0;
};

// Drives the team skills through the script-facing calls. The teamSkill object starts without a
// caster, and each general gets a releaser of its own.
class TeamSkillFacadeTest : public SkillBaseFixture {
protected:
    TeamSkillFacadeTest() {
        engine::GameObject* pool = engine::GameObject::Create("PoolManager");
        controllers.push_back(pool);
        teamSkill = engine::GameObject::Create("TeamSkill");
        teamSkill->GetTransform()->SetParent(pool->GetTransform(), false);
        // Asleep from the start, so an active object later proves that the facade woke it.
        teamSkill->SetActive(false);
        // The list belongs to a singleton that outlives the test; the destructor puts this saved
        // one back.
        savedActive = DataManager::Instance().wushenActiveList;
        team = Team(false);
        team->playerSpawn = engine::GameObject::Create("PlayerSpawn")->GetTransform();
        ZluaMgr::Instance().Init();
    }
    // Both overrides are cleared after every test of this fixture, though just the snapshot test
    // sets them.
    ~TeamSkillFacadeTest() override {
        DataManager::Instance().wushenActiveList = savedActive;
        for (const char* op : {"GetCurFightHeroLst", "GetCurFightEnemyLst"})
            Rw::Patch::Registry::Instance().Find("FightTeam", op)->Clear();
    }
    // Team skill `id` binds `skill` to the general of hero row `heroId`.
    void Binding(std::int32_t id, std::int32_t heroId, std::int32_t skill) {
        // Builds a whole new list, so a second call replaces the first binding instead of adding
        // to it.
        auto list = std::make_shared<DataIndex::RowList<::wushenactive>>();
        auto row = std::make_unique<::wushenactive>();
        row->Id = id;
        auto bind = std::make_unique<TDSkillBindData>();
        bind->hero_id = heroId;
        bind->skill_id = skill;
        row->skillId1.push_back(std::move(bind));
        list->push_back(std::move(row));
        DataManager::Instance().wushenActiveList = list;
    }
    BondGeneral* General(const ::hero* row, bool general = true) {
        engine::GameObject* go = engine::GameObject::Create("general");
        // Units hang below the side's spawn point, which the constructor gave the team.
        go->GetTransform()->SetParent(team->playerSpawn.Get(), false);
        auto* unit = Attach<BondGeneral>(go);
        unit->row = row;
        unit->general = general;
        releasers.push_back(std::make_unique<SkillReleaser>());
        // Starts with no skills, so any level found later was given by the team skill set-up.
        releasers.back()->SkillReleaserInit(std::vector<std::int32_t>{}, unit);
        unit->releaser = releasers.back().get();
        return unit;
    }
    static std::int32_t LevelOf(BondGeneral* unit, std::int32_t skill) {
        const Skill* s = unit->releaser->FindSkillBySkillID(skill);
        // A skill the unit does not have counts as level 0, which lets the tests compare numbers
        // without a null check.
        return s ? s->level : 0;
    }

    engine::GameObject* teamSkill = nullptr;
    FightTeam* team = nullptr;
    DataIndex::BoundList<::wushenactive> savedActive;
    // Holding pointers keeps each releaser at its address when the vector grows; the units store
    // raw pointers to them.
    std::vector<std::unique_ptr<SkillReleaser>> releasers;
};

TEST_F(TeamSkillFacadeTest, SettingASidesTeamSkillsTwiceRaisesTheBoundSkillTwice) {
    // Team skill 5 gives skill 3100 to the general whose hero row is 101.
    Binding(5, 101, 3100);
    for (std::int32_t id : {3100, 3101, 3102})
        BaseRow(id);
    ::hero bonded;
    bonded.Id = 101;
    ::hero other;
    other.Id = 102;
    BondGeneral* general = General(&bonded);
    BondGeneral* stranger = General(&other);
    BondGeneral* soldier = General(&bonded, false);
    // Read as team skill 5, bond 9, heroes 101 and 102. Hero 102 is in the list as well, so the
    // stranger stays at 0 because the binding names 101, not because it was left out.
    const std::vector<std::vector<std::int32_t>> own{{5, 9, 101, 102}};
    team->SetTeamSkillData(&own);
    EXPECT_EQ(LevelOf(general, 3100), 1);
    // The very same list again: the level goes from 0 to 1 with the first call and from 1 to 2
    // with this one.
    team->SetTeamSkillData(&own);
    EXPECT_EQ(LevelOf(general, 3100), 2) << "one more level for each setting";
    EXPECT_EQ(LevelOf(stranger, 3100), 0) << "a general of another hero";
    EXPECT_EQ(LevelOf(soldier, 3100), 0) << "not a general";
}

TEST_F(TeamSkillFacadeTest, TheScriptsQueueAReleaseOnTheWokenTeamSkillObject) {
    // Without this check the later non-null caster would not show that the spawn added it.
    ASSERT_EQ(teamSkill->GetComponent<TeamSkillCaster>(), nullptr);
    ZluaMgr::Instance().LuaEnv()->DoString("CS.TeamSkillFactory.SpawnTeamSkill(5, true)", "spawn");
    EXPECT_TRUE(teamSkill->ActiveSelf());
    TeamSkillCaster* caster = teamSkill->GetComponent<TeamSkillCaster>();
    ASSERT_NE(caster, nullptr) << "added when missing";
    // No frame runs in this test, so a queued release stays in the queue and can be inspected.
    ASSERT_EQ(caster->m_taskQueueLst.size(), 1u);
    EXPECT_EQ(caster->m_taskQueueLst.front().teamSkillId, 5);
    EXPECT_TRUE(caster->m_taskQueueLst.front().isHeroOrEnemy);
    ZluaMgr::Instance().LuaEnv()->DoString("CS.TeamSkillFactory.SpawnTeamSkill(6, false)", "spawn");
    // A second caster would have a queue of its own and split the order of releases, so the
    // component count is checked along with the queue.
    EXPECT_EQ(teamSkill->GetComponents<TeamSkillCaster>().size(), 1u) << "the same caster";
    ASSERT_EQ(caster->m_taskQueueLst.size(), 2u);
    EXPECT_EQ(caster->m_taskQueueLst.back().teamSkillId, 6);
}

// The fight start's snapshots: the own one is taken anew, the enemy one keeps the records of ids
// not in this fight and loses those whose unit is not found.
TEST_F(TeamSkillFacadeTest, TheFightStartsSnapshotsKeepOnlyWhatTheyFind) {
    // The fight is given two own heroes and one enemy, and no unit is made for any of them, so
    // each lookup of a unit fails.
    auto& reg = Rw::Patch::Registry::Instance();
    reg.Find("FightTeam", "GetCurFightHeroLst")->Set<std::vector<std::int32_t>(FightTeam*)>([](FightTeam*) {
        return std::vector<std::int32_t>{101, 102};
    });
    reg.Find("FightTeam", "GetCurFightEnemyLst")->Set<std::vector<std::int32_t>(FightTeam*)>([](FightTeam*) {
        return std::vector<std::int32_t>{202};
    });
    // The object is awake while the caster is added and then put to sleep again, so the facade
    // call below still has to wake it.
    teamSkill->SetActive(true);
    TeamSkillCaster* caster = teamSkill->AddComponent<TeamSkillCaster>();
    teamSkill->SetActive(false);
    // Leftovers of an earlier fight: 999 on the own side, 201 and 202 on the enemy side, of which
    // only 202 is in this fight.
    caster->m_teamSkilHeroAttrDic[999] = {};
    caster->m_teamSkillEnemyAttrDic[201] = {};
    caster->m_teamSkillEnemyAttrDic[202] = {};
    // Created right before the call so that lines logged during set-up are not counted.
    EngineErrors errors;
    ZluaMgr::Instance().LuaEnv()->DoString("CS.TeamSkillFactory.InitTeamSkillData()", "init");
    EXPECT_TRUE(teamSkill->ActiveSelf());
    EXPECT_TRUE(caster->m_teamSkilHeroAttrDic.empty());
    // One line for each id without a unit: 101 and 102 here, 202 below. The double space is part
    // of the compared text.
    EXPECT_EQ(errors.Count("add TeamSkill Hero Attr  Error"), 2u);
    EXPECT_EQ(errors.Count("add TeamSkill Enemy Attr  Error"), 1u);
    // 202 is in the fight but has no unit, so its record goes; 201 is not in the fight and is left
    // alone.
    ASSERT_EQ(caster->m_teamSkillEnemyAttrDic.size(), 1u);
    EXPECT_TRUE(caster->m_teamSkillEnemyAttrDic.contains(201));
}

}  // namespace
}  // namespace skills_test

namespace skills_test {
namespace {

// A fighter that may be cloned.
class CloneFighter : public SkillFighter {
public:
    bool BCloned() override { return cloned; }
    bool cloned = false;
};

class MoraleCasesTest : public SkillsFixture {
protected:
    MoraleCasesTest() {
        // Has to come before Init, since the setup reaches only script environments made after it.
        UseMessageEntry();
        ZluaMgr::Instance().Init();
    }
    // Fighter() would build a plain SkillFighter, so the unit is attached here directly, without
    // setting a layer.
    CloneFighter* Clone() { return Attach<CloneFighter>(engine::GameObject::Create("fighter")); }
};

TEST_F(MoraleCasesTest, AnOccupyingSkillPausesGrowthUnlessItsRowRestoresMorale) {
    struct Case {
        const char* name;
        bool running;
        std::int32_t restore;
        std::int32_t want;
        const char* fired;
    };
    // Each case starts at 500 and adds 30. Growth gives 530 and one message with skill id, new
    // morale and model id; a pause leaves 500 and sends nothing. While the skill runs, 0 and 5
    // both pause and -1 lets the morale grow.
    const Case cases[] = {
        {"no skill running", false, 0, 530, "UpdateMorale,20,530,77"},
        {"a running skill restoring 0", true, 0, 500, ""},
        {"a running skill restoring 5", true, 5, 500, ""},
        {"a running skill restoring -1", true, -1, 530, "UpdateMorale,20,530,77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the row of the former pass, which is fine because that pass's releaser was
        // destroyed at the end of its loop body.
        Row(20, SkillTypeEnum::ActiveSkills).restoreMorale = c.restore;
        CloneFighter* f = Clone();
        f->general = f->hero = true;
        f->morale = 500;
        auto r = Releaser(f, {20});
        // The running state is written by hand, so no cast has to be played; -1 stands for no
        // current skill.
        r->isRealseSkilling = c.running;
        r->curRealseSkillId = c.running ? 20 : -1;
        // Drops whatever the set-up fired, so the comparison below sees the messages of AddMorale
        // alone.
        FiredMessages();
        r->AddMorale(30);
        EXPECT_EQ(f->morale, c.want);
        EXPECT_EQ(FiredMessages(), c.fired);
        // The query has to agree with what AddMorale did: true exactly in the cases that end at
        // 530.
        EXPECT_EQ(r->IsRestoreMorale(), c.want != 500);
    }
}

TEST_F(MoraleCasesTest, GodsTellTheirMoraleAndClonesTellNothing) {
    Row(20, SkillTypeEnum::ActiveSkills);
    struct Case {
        const char* name;
        bool god, cloned, general, boss;
        const char* fired;
    };
    // Morale goes from 100 to 140 in every case. The cloned hero general is silent although a
    // general that is no clone sends UpdateMorale in the test above, while the boss message is
    // sent for a clone too.
    const Case cases[] = {
        {"a god", true, false, false, false, "RefreshGodSkillMorale,77,true,140"},
        {"a cloned god", true, true, false, false, ""},
        {"a cloned hero general", false, true, true, false, ""},
        {"a cloned boss", false, true, false, true, "UpdateBossMp,140"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloneFighter* f = Clone();
        f->hero = true;
        f->god = c.god;
        f->cloned = c.cloned;
        f->general = c.general;
        f->boss = c.boss;
        f->morale = 100;
        auto r = Releaser(f, {20});
        FiredMessages();
        r->AddMorale(40);
        EXPECT_EQ(f->morale, 140) << "a clone's morale still grows";
        EXPECT_EQ(FiredMessages(), c.fired);
    }
}

}  // namespace
}  // namespace skills_test

namespace timed_test {
namespace {

// Replaces the projectiles' ResetTarget, so nothing really flies and each call is sorted into a
// launch or a recall by its type.
class VolleyTest : public TimedFixture {
protected:
    VolleyTest() {
        Rw::Patch::Registry::Instance()
            .Find("AutoRotationProjectile", "ResetTarget")
            ->Set<void(AutoRotationProjectile*, ICharacter*, AutoRotationProjectile::AutoRotationType)>(
                [this](AutoRotationProjectile* p, ICharacter*,
                       AutoRotationProjectile::AutoRotationType type) {
                    // Launches keep the projectile and the seconds since applied; every other type
                    // is counted as a recall to the line.
                    if (type == AutoRotationProjectile::AutoRotationType::AttackToTarget)
                        left.push_back({p, engine::Time::GetTime() - applied});
                    else
                        ++calledBack;
                });
    }
    // The patch writes into this object and must not outlive it.
    ~VolleyTest() override {
        Rw::Patch::Registry::Instance().Find("AutoRotationProjectile", "ResetTarget")->Clear();
    }
    struct Left {
        AutoRotationProjectile* projectile;
        float after;
    };
    std::vector<Left> left;
    int calledBack = 0;
    // Zero point for the measured times. A test that checks times has to set it right before
    // ApplySkill.
    float applied = 0;
};

// With waits of 0.5 s before the first launch and 1 s between launches, three lined-up projectiles
// leave at about 0.5, 1.5 and 2.5 s, first in line first; nothing leaves once the line is empty.
TEST_F(VolleyTest, TheLinedUpProjectilesLeaveAtTheirWaits) {
    ::skill& row = CastRow(640, SkillTypeEnum::ActiveSkills);
    row.AttackType = 14;
    row.distance = "0.5&1&10&0|1|2&12&1&501|501";
    TimedFighter* caster = Timed({0, 0, 0});
    std::vector<AutoRotationProjectile*> orbs;
    for (int i = 0; i < 3; ++i) {
        auto* p =
            FakeBehaviourManager::AddComponent<AutoRotationProjectile>(engine::GameObject::Create("orb"));
        // Pushes into the caster's own cache; this order is the one the line is expected to keep.
        caster->OnGetChacheProJectiles().push_back(p);
        orbs.push_back(p);
    }
    auto s = MakeAs<BulletsSkill>(caster, 640);
    // ApplySkill is called directly here, so the running flag that a cast would set is set by
    // hand.
    s->isRunning = true;
    applied = engine::Time::GetTime();
    s->ApplySkill();
    EXPECT_EQ(calledBack, 3) << "every cached projectile comes back to line up";
    ASSERT_EQ(s->mCurBullets.size(), 3u);
    EXPECT_EQ(s->mCurBullets.front().Get(), orbs[0]) << "in cache order";
    // A launch takes the first of the line: the times at which the line shortens.
    std::vector<float> departures;
    // 0.7 s past the last expected launch at 2.5 s, enough to cover a late one.
    const float until = applied + 3.2f;
    while (engine::Time::GetTime() < until) {
        player.RunFrame();
        // Taken after the frame and before the skill's update, so a shorter line is put down to
        // this update. One update adds at most one departure.
        const std::size_t before = s->mCurBullets.size();
        s->SkillUpdateSpec();
        if (s->mCurBullets.size() < before) departures.push_back(engine::Time::GetTime() - applied);
    }
    ASSERT_EQ(departures.size(), 3u);
    // The first wait, then one more second for each launch: 0.5, 0.5 + 1, 0.5 + 1 + 1.
    const float want[] = {0.5f, 1.5f, 2.5f};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(departures[i], want[i], 0.1f)
            << "launch " << i << " (a wait ends on the frame after it runs out)";
    for (const Left& l : left)
        EXPECT_NE(l.projectile, nullptr) << "a launched projectile flies at its target";
}

// The cast is applied and then updated twenty times over an empty cache; neither a recall nor a
// launch may reach the patched ResetTarget.
TEST_F(VolleyTest, ACasterWithoutCachedProjectilesSendsNothing) {
    ::skill& row = CastRow(641, SkillTypeEnum::ActiveSkills);
    row.AttackType = 14;
    row.distance = "0&0&10&0|0|0&12&1&501";
    TimedFighter* caster = Timed({0, 0, 0});
    auto s = MakeAs<BulletsSkill>(caster, 641);
    s->isRunning = true;
    s->ApplySkill();
    for (int i = 0; i < 20; ++i) {
        player.RunFrame();
        s->SkillUpdateSpec();
    }
    EXPECT_EQ(calledBack, 0);
    EXPECT_TRUE(left.empty());
}

}  // namespace
}  // namespace timed_test
