// The team skills: the sides' tables and bond factors, the team attribute skills' own rows, and
// releases (the averaged attributes, the ends of a release that has nothing to watch).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/skills/team_skill_caster.h"
#include "battle/skills/tests/skill_base_fixture.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_replay_links.h"
#include "config/data_index.h"
#include "config/data_manager.h"
#include "config/generated/records/TDBuffTime.h"
#include "config/generated/records/fettersRestraint.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/wushenskill.h"
#include "config/generated/records/wushenskillTemplate.h"
#include "platform/anim/animator.h"
#include "platform/base/layer_mask.h"
#include "platform/base/screen.h"
#include "platform/core/time.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace skills_test {
namespace {

using Lists = std::vector<std::vector<std::int32_t>>;

// Puts a caster straight onto a "TeamSkill" object below the pool root, and feeds it one team
// skill row and a bond list chosen by the test. Derived fixtures add templates, models and the
// draw effect on top.
class TeamSkillsTest : public SkillBaseFixture {
protected:
    TeamSkillsTest() {
        engine::GameObject* pool = engine::GameObject::Create("PoolManager");
        controllers.push_back(pool);
        engine::GameObject* go = engine::GameObject::Create("TeamSkill");
        go->GetTransform()->SetParent(pool->GetTransform(), false);
        caster = go->AddComponent<TeamSkillCaster>();
        // Shared by all tests through the singleton, so it is kept here and put back by the
        // destructor.
        savedBonds = DataManager::Instance().fettersRestraintList;
        Rw::Patch::Registry::Instance()
            .Find("DataManager", "GetTeamSkillById")
            ->Set<const ::wushenskill*(DataManager*, std::int32_t)>(
                [this](DataManager*, std::int32_t id) -> const ::wushenskill* {
                    // At most one row exists at a time. Other ids, and any id before a test sets
                    // teamRow, read as null.
                    return teamRow && teamRow->Id == id ? teamRow.get() : nullptr;
                });
    }
    ~TeamSkillsTest() override {
        DataManager::Instance().fettersRestraintList = savedBonds;
        Rw::Patch::Registry::Instance().Find("DataManager", "GetTeamSkillById")->Clear();
    }
    // Each tuple is a bond id, the hero ids as text, and the factor. The new list replaces the
    // singleton's list as a whole, so all bonds of a test go into one call.
    void Bonds(std::vector<std::tuple<std::int32_t, std::string, float>> rows) {
        auto list = std::make_shared<DataIndex::RowList<::fettersRestraint>>();
        for (auto& [bond, heroes, factor] : rows) {
            auto r = std::make_unique<::fettersRestraint>();
            r->bondId = bond;
            r->type = 1;
            r->heroIds = heroes;
            r->attrFactor = factor;
            list->push_back(std::move(r));
        }
        DataManager::Instance().fettersRestraintList = list;
    }
    // A snapshot holding just the base attack and the fire attack, the two values the averaging
    // test reads back.
    static ObserverDictionary Attrs(float attBase, float fire) {
        ObserverDictionary d;
        d.Set(AttrEnum::attBase, attBase);
        d.Set(AttrEnum::fireAtk, fire);
        return d;
    }

    TeamSkillCaster* caster = nullptr;
    DataIndex::BoundList<::fettersRestraint> savedBonds;
    std::unique_ptr<::wushenskill> teamRow;
};

TEST_F(TeamSkillsTest, AListNeedsMoreThanThreeNumbersToSetATeamSkill) {
    // Three numbers name a team skill, a bond and a single hero, which is not enough for a record.
    const Lists three{{5, 9, 101}};
    caster->SetTeamSkillFightData(&three);
    EXPECT_TRUE(caster->m_releaseTeamSkillDic->empty());
    // The flag says that data was handed over, not that a usable team skill came out of it: it is
    // set while the table is still empty.
    EXPECT_TRUE(caster->isSetTeamSkillFightData);
    const Lists four{{5, 9, 101, 102}};
    caster->SetTeamSkillFightData(&four);
    const CanReleaseTeamSkillData* record = caster->GetReleaseTeamSkillDataBy(5);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->bondid, 9);
    // The first two numbers are the team skill and its bond; everything after them is a hero id.
    EXPECT_EQ(record->heroids, (std::vector<std::int32_t>{101, 102}));
    EXPECT_TRUE(caster->CheckIsHeroUseTeamSkill());
    EXPECT_FALSE(caster->CheckIsEnemyUseTeamSkill());
}

TEST_F(TeamSkillsTest, TheBondFactorsOfAPairMultiply) {
    Bonds({{9, "201", 0.1f}, {10, "201", 0.2f}});
    // Hero 101 belongs to both bonds, 102 to bond 9 alone and 103 to bond 10 alone.
    const Lists own{{5, 9, 101, 102}, {6, 10, 101, 103}};
    caster->SetTeamSkillFightData(&own);
    const TeamSkillBondTable table = caster->OnGetHeroTeamSkillLst(true);
    // Keys are the own hero, an underscore and the enemy hero. For 101 against 201 both bonds
    // count: (1 + 0.1) x (1 + 0.2) = 1.32. For 102 only bond 9 counts, which gives 1.1.
    ASSERT_TRUE(table.contains("101_201"));
    EXPECT_NEAR(table.at("101_201"), 1.32f, 1e-6f);
    EXPECT_NEAR(table.at("102_201"), 1.1f, 1e-6f);
    // No enemy list was set in this test, so that side has no team skills to build from.
    EXPECT_TRUE(caster->OnGetHeroTeamSkillLst(false).empty()) << "an empty side gives an empty table";
}

TEST_F(TeamSkillsTest, TheBattleTeamHasBondTablesOnlyOnceBothSidesAreSet) {
    Bonds({{9, "201", 0.5f}});
    FightTeam* team = Team(false);
    const Lists own{{5, 9, 101, 102}};
    team->SetTeamSkillData(&own);
    EXPECT_TRUE(team->m_IsHeroTeamSkill);
    EXPECT_TRUE(team->CheckTeamSkillCanUse());
    EXPECT_EQ(team->m_HeroTeamSkillDataDic, nullptr) << "one side only: no bond table";
    const Lists enemy{{7, 3, 201, 202}};
    // The second side completes the pair, and the own table appears even though this call was made
    // for the enemy. Its entry is 1 + 0.5 = 1.5.
    team->SetEnemyTeamSkillData(&enemy);
    ASSERT_NE(team->m_HeroTeamSkillDataDic, nullptr);
    EXPECT_FLOAT_EQ(team->m_HeroTeamSkillDataDic->at("101_201"), 1.5f);
    // Compares addresses, not contents: team and caster share one table, so a change made through
    // either is seen by both.
    EXPECT_EQ(team->m_HeroTeamSkillHeroDic.get(), caster->m_releaseTeamSkillDic.get()) << "the same table";

    const Lists none;
    // An empty list switches off the own side alone; the general check stays true while the enemy
    // side is still set.
    team->SetTeamSkillData(&none);
    EXPECT_TRUE(team->CheckTeamSkillCanUse());
    EXPECT_FALSE(team->m_IsHeroTeamSkill);
}

TEST_F(TeamSkillsTest, TeamAttributeSkillsPlayTheirBuffsFromABattleCopyOfTheRow) {
    ::skill& row = BaseRow(1120001);
    // An entry of the row's own, with values unlike those of the new buffs, so that it would be
    // noticed if it leaked into the copy or were overwritten.
    auto kept = std::make_unique<TDBuffTime>();
    kept->time = 0.7f;
    kept->id = 9;
    row.buffTime.push_back(std::move(kept));
    // Three buff ids give three entries, each 0.1 s after the one before: 11 at 0, 12 at 0.1 and
    // 13 at 0.2. The row's entry at 0.7 is not among them.
    const auto copy = FightTeam::TeamAttrSkillRow(row, {11, 12, 13});
    ASSERT_EQ(copy->buffTime.size(), 3u);
    const float times[] = {0.0f, 0.1f, 0.2f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(copy->buffTime[i]->time, times[i], 1e-6f);
        EXPECT_EQ(copy->buffTime[i]->id, 11 + static_cast<std::int32_t>(i));
    }
    // The entries are held by pointer, so the copy needs entries of its own; sharing them would
    // change the table row for later battles.
    ASSERT_EQ(row.buffTime.size(), 1u) << "a later battle reads the row's own buffTime";
    EXPECT_FLOAT_EQ(row.buffTime[0]->time, 0.7f);
}

TEST_F(TeamSkillsTest, AReleaseAveragesTheBondOverAllItsGeneralsAndSetsTheElementAttack) {
    teamRow = std::make_unique<::wushenskill>();
    teamRow->Id = 5;
    teamRow->attribute = 4;
    teamRow->atk = 2;
    // Three generals, but only 101 and 102 get a snapshot below. The third still counts in the
    // divisor.
    const Lists own{{5, 9, 101, 102, 103}};
    caster->SetTeamSkillFightData(&own);
    // The fire values 1 and 2 are there to be replaced: their average over three would be 1, far
    // from the expected 60.
    caster->m_teamSkilHeroAttrDic[101].dictAttrsData = Attrs(30, 1);
    caster->m_teamSkilHeroAttrDic[102].dictAttrsData = Attrs(60, 2);
    caster->StartInit(5, false);
    // Dividing by the two snapshots found would give 45 instead of 30.
    EXPECT_FLOAT_EQ(caster->dictAttrsData.Get(AttrEnum::attBase), 30);  // (30 + 60) / 3
    // 30 from the line above times the row's atk of 2; the row's attribute 4 leads to the fire
    // attack here.
    EXPECT_FLOAT_EQ(caster->dictAttrsData.Get(AttrEnum::fireAtk), 60) << "averaged attBase x atk";
    EXPECT_EQ(caster->releasesOwn, 1);
}

TEST_F(TeamSkillsTest, AReleaseWithNothingToWatchEndsAtOnceAndFreesTheQueue) {
    GameCtrl* ctrl = Ctrl(0);
    // A speed other than 1, so that a restored speed can be told from a default one.
    ctrl->SetGameSpeed(2, false);
    // Init only queues. The release itself begins in Update, which takes one entry each time it
    // starts one.
    caster->Init(99, false);  // no row
    caster->Init(98, true);
    caster->Update();
    // The first release has already ended, yet the start flag is still up, so the second entry
    // keeps waiting until some time has passed.
    EXPECT_TRUE(caster->IsStartTeamSkill);
    EXPECT_EQ(caster->m_taskQueueLst.size(), 1u);
    EXPECT_FLOAT_EQ(ctrl->GetGameSpeed(), 2) << "the saved speed is back";
    const float start = engine::Time::GetTime();
    // Frames run for 1.2 s so that the flag can drop before Update is asked for the next release.
    while (engine::Time::GetTime() < start + 1.2f)
        player.RunFrame();
    caster->Update();
    EXPECT_TRUE(caster->m_taskQueueLst.empty()) << "the queue was free for the next one";

    // A draw effect that does not arrive ends its release too.
    teamRow = std::make_unique<::wushenskill>();
    teamRow->Id = 7;
    teamRow->DrawEff = "0";
    // The second half starts afresh: flag and queue are reset by hand, and StartInit is called
    // directly, without the queue.
    caster->IsStartTeamSkill = false;
    caster->m_taskQueueLst.clear();
    caster->StartInit(7, false);
    // Had the release kept waiting for its effect, this flag would be set and the speed would not
    // be back at 2.
    EXPECT_FALSE(caster->isStartUpdate);
    EXPECT_FLOAT_EQ(ctrl->GetGameSpeed(), 2);
}

TEST_F(TeamSkillsTest, ATimeStopWithNothingToWatchRestoresTheSpeedAtOnce) {
    GameCtrl* ctrl = Ctrl(0);
    FightTeam* team = Team(false);
    // Speed 0 plays the running time stop that SetStopTime is asked to end.
    ctrl->SetGameSpeed(0, false);
    // The list of things to watch is empty, so 1.5 is applied at once instead of being kept for
    // later, which is why GetResetSpeed still says 1.
    team->SetStopTime({}, 1.5f);
    EXPECT_FLOAT_EQ(ctrl->GetGameSpeed(), 1.5f);
    EXPECT_FLOAT_EQ(team->GetResetSpeed(), 1.0f) << "no stop is being watched";
}

TEST_F(TeamSkillsTest, MoraleSkillsJoinAtLevelOneWhateverTheScriptTableSays) {
    BaseRow(501);
    BaseRow(502);
    FightTeam* team = Team(false);
    BaseFighter* unit = Unit({0, 0, 0});
    // An empty releaser, so skill 501 can only have come from TryAddMoraleSkill. It is declared in
    // the test and must outlive the unit's use of the raw pointer.
    auto releaser = std::make_unique<SkillReleaser>();
    releaser->SkillReleaserInit(std::vector<std::int32_t>{}, unit);
    unit->releaser = releaser.get();
    tsl::ordered_map<std::int32_t, std::int32_t> skills;
    // The table asks for level 4; the skill is still added at level 1.
    skills[501] = 4;
    team->TryAddMoraleSkill(unit, skills);
    const Skill* added = releaser->FindSkillBySkillID(501);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->level, 1);
    team->TryAddMoraleSkill(nullptr, skills);  // no unit: nothing
}

// Clearing after a battle, as the scripts call it: the switches go off; a bond or skill table
// with entries is dropped, an empty one stays.
TEST_F(TeamSkillsTest, ClearingDropsTheFullTablesAndKeepsTheEmptyOnes) {
    FightTeam* team = Team(false);
    ZluaMgr::Instance().Init();
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "tables with entries" : "empty tables");
        team->m_isCanUseHeroTeamSkill = team->m_isCanUseEnemyTeamSkill = true;
        team->m_IsHeroTeamSkill = team->m_IsEnemyTeamSkill = true;
        // Made anew in each pass, since the pass with entries leaves all four pointers null.
        team->m_HeroTeamSkillDataDic = std::make_unique<std::unordered_map<std::string, float>>();
        team->m_EnemyTeamSkillDataDic = std::make_unique<std::unordered_map<std::string, float>>();
        team->m_HeroTeamSkillHeroDic = std::make_shared<TeamSkillTable>();
        team->m_EnemyTeamSkillHeroDic = std::make_shared<TeamSkillTable>();
        if (full) {
            (*team->m_HeroTeamSkillDataDic)["101_201"] = 1.5f;
            (*team->m_EnemyTeamSkillDataDic)["201_101"] = 0.5f;
            (*team->m_HeroTeamSkillHeroDic)[5] = CanReleaseTeamSkillData{5, {101}, 9};
            (*team->m_EnemyTeamSkillHeroDic)[7] = CanReleaseTeamSkillData{7, {201}, 3};
        }
        ZluaMgr::Instance().LuaEnv()->DoString("CS.TeamSkillFactory.ClearTeamSkill()", "clear");
        EXPECT_FALSE(team->m_isCanUseHeroTeamSkill || team->m_isCanUseEnemyTeamSkill ||
                     team->m_IsHeroTeamSkill || team->m_IsEnemyTeamSkill);
        // Each pointer is null exactly in the pass whose tables had entries. Code that reads these
        // tables after a battle therefore has to cope with both null and an empty table.
        EXPECT_EQ(team->m_HeroTeamSkillDataDic == nullptr, full);
        EXPECT_EQ(team->m_EnemyTeamSkillDataDic == nullptr, full);
        EXPECT_EQ(team->m_HeroTeamSkillHeroDic == nullptr, full);
        EXPECT_EQ(team->m_EnemyTeamSkillHeroDic == nullptr, full);
    }
}

}  // namespace
}  // namespace skills_test

namespace skills_test {
namespace {

struct GameTypeFlow : IBattleFlowLinks {
    std::int32_t gameType() const override { return type; }
    std::int32_t type = 1;
};

// Replaces the creation of units, so that no model is loaded: a created unit is only noted with
// its template id and position. Model tests call the success callback themselves with an object
// they made.
class TeamSkillUnitsTest : public TeamSkillsTest {
protected:
    TeamSkillUnitsTest() {
        auto& reg = Rw::Patch::Registry::Instance();
        reg.Find("DataManager", "GetTeamSkillTemplateById")
            ->Set<const ::wushenskillTemplate*(DataManager*, std::int32_t)>(
                [this](DataManager*, std::int32_t id) -> const ::wushenskillTemplate* {
                    const auto it = templates.find(id);
                    return it == templates.end() ? nullptr : it->second.get();
                });
        reg.Find("DataManager", "GetHeroById")
            ->Set<const ::hero*(DataManager*, std::int32_t, std::int32_t, bool)>(
                [this](DataManager*, std::int32_t, std::int32_t, bool) -> const ::hero* { return &heroRow; });
        reg.Find("TeamSkillCaster", "OnCreateHero")
            ->Set<void(TeamSkillCaster*, engine::Vector3, const ::hero*, const ::wushenskillTemplate*, bool)>(
                [this](TeamSkillCaster*, engine::Vector3 pos, const ::hero*, const ::wushenskillTemplate* t,
                       bool) {
                    // The template id and position are all that is kept, in the order of creation.
                    created.push_back({t->Id, pos});
                });
        // Does nothing on purpose: the model tests look at placement and caches, not at the skills
        // of the new unit.
        reg.Find("TeamSkillCaster", "InitSkillData")
            ->Set<void(TeamSkillCaster*, engine::GameObject*, const std::string&, engine::Vector3,
                       const ::hero*, const ::wushenskillTemplate*, bool)>(
                [](TeamSkillCaster*, engine::GameObject*, const std::string&, engine::Vector3, const ::hero*,
                   const ::wushenskillTemplate*, bool) {});
        heroRow.model = "Hero_Test";
    }
    // Runs before the base destructor, which clears the patches that the base set. The flow link
    // is dropped as well, since it is global.
    ~TeamSkillUnitsTest() override {
        auto& reg = Rw::Patch::Registry::Instance();
        for (const char* fn : {"GetTeamSkillTemplateById", "GetHeroById"})
            reg.Find("DataManager", fn)->Clear();
        for (const char* fn : {"OnCreateHero", "InitSkillData"})
            reg.Find("TeamSkillCaster", fn)->Clear();
        BattleLinks::SetFlow(nullptr);
    }
    ::wushenskillTemplate& Template(std::int32_t id, std::string position, std::string pvp) {
        auto t = std::make_unique<::wushenskillTemplate>();
        t->Id = id;
        t->position = position;
        // Joins text, so only the first coordinate changes its sign: "1|0|-3" becomes "-1|0|-3".
        t->enemyPosition = "-" + position;
        t->pvpposition = pvp;
        t->pvpenemyPosition = pvp;
        t->leaveTime = "4";
        // The map owns the template and the reference stays good until the same id is made again.
        return *(templates[id] = std::move(t));
    }
    struct Made {
        std::int32_t id;
        engine::Vector3 pos;
    };

    std::map<std::int32_t, std::unique_ptr<::wushenskillTemplate>> templates;
    ::hero heroRow;
    std::vector<Made> created;
    std::shared_ptr<GameTypeFlow> flow = std::make_shared<GameTypeFlow>();
};

TEST_F(TeamSkillUnitsTest, EveryTemplateOfTheTeamSkillMakesOneUnitAtItsPosition) {
    BattleLinks::SetFlow(flow);
    // The x values differ between the PVE and the PVP cell (1 and 5 here, 2 and 6 below), so x
    // alone tells which cell was read.
    Template(31, "1|0|-3", "5|0|-5");
    Template(32, "2|1|-3", "6|0|-5");
    struct Case {
        std::int32_t type;
        std::vector<float> xs;
    };
    // PVE, then PVP, super PVP and a recorded battle with the PVP positions.
    for (const Case& k : std::vector<Case>{{1, {1, 2}}, {2, {5, 6}}, {15, {5, 6}}, {21, {5, 6}}}) {
        created.clear();
        flow->type = k.type;
        // Template ids are separated by "|" and become units in this order.
        caster->callwushen = "31|32";
        caster->InitHeroTemplateData(false);
        EXPECT_EQ(caster->m_noteTeamSkillRelease.heroNum, 2);
        // The patched creation never reports a finished model, so two are expected and none has
        // arrived.
        EXPECT_EQ(caster->m_noteTeamSkillRelease.curSuccessCount, 0);
        ASSERT_EQ(created.size(), 2u);
        EXPECT_EQ(created[0].id, 31);
        EXPECT_EQ(created[1].id, 32);
        EXPECT_FLOAT_EQ(created[0].pos.x, k.xs[0]);
        EXPECT_FLOAT_EQ(created[1].pos.x, k.xs[1]);
    }
    flow->type = 1;
    created.clear();
    caster->callwushen = "99|31";  // a missing template is skipped, the next one still made
    caster->InitHeroTemplateData(false);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].id, 31);
    created.clear();
    // An empty list is valid and makes no unit.
    caster->callwushen = "";
    caster->InitHeroTemplateData(false);
    EXPECT_TRUE(created.empty());
}

TEST_F(TeamSkillUnitsTest, AModelArrivesUnderTheTeamSkillObjectWithItsScaleAndLeaveTime) {
    ::wushenskillTemplate& plain = Template(31, "1|0|-3", "");
    ::wushenskillTemplate& large = Template(32, "2|0|-3", "");
    large.enlarge = "1.5";
    large.leaveTime = "2.5";
    for (::wushenskillTemplate* t : {&plain, &large}) {
        engine::GameObject* go = engine::GameObject::Create("model");
        caster->OnCreateHeroSuccessCallBack(go, "Hero_Test", {1, 0, -3}, &heroRow, t, false);
        // The model becomes a child of the caster's object, and the position passed in is its
        // local one.
        EXPECT_EQ(go->GetTransform()->Parent(), caster->Transform());
        EXPECT_FLOAT_EQ(go->GetTransform()->LocalPosition().z, -3);
        const float s = t == &large ? 1.5f : 1.0f;
        EXPECT_FLOAT_EQ(go->GetTransform()->LocalScale().x, s);
        // Three caches share the instance id as key: the object, its model name and its leave
        // time. The leave time is kept as the template's text.
        EXPECT_EQ(caster->mModelCacheDic[go->InstanceId()].Get(), go);
        EXPECT_EQ(caster->mModeNamelCacheDic[go->InstanceId()], "Hero_Test");
        EXPECT_EQ(caster->mModelLevelTimeCacheDic[go->InstanceId()], t->leaveTime);
    }
}

// The end of a temporary unit's team skill clears the pending-release flag in every case; with a
// skill id its cached model goes back to the pool once the template's leave time has run out, with
// id 0 it stays until the team skills are cleared, which gives back every cached model.
TEST_F(TeamSkillUnitsTest, ATemporaryUnitsModelGoesBackAfterItsLeaveTime) {
    // The pool component goes onto the caster's parent object, which the base fixture made.
    PoolManager* pool = caster->Transform()->Parent()->GetGameObject()->AddComponent<PoolManager>();
    FightTeam* team = Team(false);
    ::wushenskillTemplate& t = Template(31, "1|0|-3", "");  // leaves after 4 s
    std::vector<engine::GameObject*> models;
    // Id 0 goes first, so its model is still cached while the second one leaves.
    for (const std::int32_t skillId : {0, 5}) {
        SCOPED_TRACE(skillId);
        engine::GameObject* go = engine::GameObject::Create("avatar");
        models.push_back(go);
        // The pool files a model under the hash of its instance id written as text, so each model
        // has a shelf of its own.
        const std::int32_t key = PoolManager::KeyHash(std::to_string(go->InstanceId()));
        caster->OnCreateHeroSuccessCallBack(go, "Hero_Test", {1, 0, -3}, &heroRow, &t, false);
        // Raised first, so that the check below shows PushModelCachePool lowering it.
        team->SetbIsCanReleaseTeamSkill(true);
        caster->PushModelCachePool(skillId, go->InstanceId());
        EXPECT_FALSE(team->bIsCanReleaseTeamSkill());
        // A frame lasts 0.02 s: 190 frames stop at 3.8 s, just short of the 4 s leave, and 20 more
        // reach 4.2 s.
        Frames(190);
        EXPECT_TRUE(go->ActiveSelf()) << "3.8 s";
        Frames(20);
        EXPECT_EQ(go->ActiveSelf(), skillId == 0) << "4.2 s";
        EXPECT_EQ(pool->PooledCount(key), skillId == 0 ? 0u : 1u);
        EXPECT_EQ(caster->mModelCacheDic.contains(go->InstanceId()), skillId == 0);
    }
    // The model of id 0 goes back only now. The other one is in the pool already and its count
    // must stay at 1, not rise to 2.
    TeamSkillFactory::ClearTeamSkill();
    for (engine::GameObject* go : models) {
        EXPECT_FALSE(go->ActiveSelf());
        EXPECT_EQ(pool->PooledCount(PoolManager::KeyHash(std::to_string(go->InstanceId()))), 1u);
    }
    EXPECT_TRUE(caster->mModelCacheDic.empty());
}

// A temporary unit's leave outlasting its battle: the battle's end gives the model back once, and
// the leave armed in that battle never reaches the pool again, also when the next battle has taken
// the same model out for its own team skill; a model that left before the end is not given back
// twice either.
TEST_F(TeamSkillUnitsTest, ALeaveArmedInOneBattleNeverReachesTheNext) {
    PoolManager* pool = caster->Transform()->Parent()->GetGameObject()->AddComponent<PoolManager>();
    ::wushenskillTemplate& t = Template(31, "1|0|-3", "");  // leaves 4 s after its team skill
    struct Case {
        const char* name;
        int framesToTheEnd;
        bool takenAgain;
    };
    // At 0.02 s a frame, 50 frames end the battle after 1 s, before the leave at 4 s; 250 frames
    // end it after 5 s, when the model has already left.
    for (const Case c : {Case{"the end comes first", 50, false}, Case{"taken again next battle", 50, true},
                         Case{"it left before the end", 250, false}}) {
        SCOPED_TRACE(c.name);
        // One listener per case, so an error in one case is not counted in the next.
        LoggedErrors errors;
        engine::GameObject* go = engine::GameObject::Create("avatar");
        const std::string key = std::to_string(go->InstanceId());
        caster->OnCreateHeroSuccessCallBack(go, "Hero_Test", {1, 0, -3}, &heroRow, &t, false);
        caster->PushModelCachePool(5, go->InstanceId());
        Frames(c.framesToTheEnd);
        // The end of the battle. Whichever came first, the leave or this call, the pool must hold
        // the model exactly once.
        TeamSkillFactory::ClearTeamSkill();
        EXPECT_EQ(pool->PooledCount(PoolManager::KeyHash(key)), 1u);
        if (c.takenAgain) {
            engine::GameObject* popped = nullptr;
            pool->Pop(key, engine::Unowned([&popped](engine::GameObject* o) { popped = o; }));
            // The callback has to have run by now, with the very object that was given back.
            ASSERT_EQ(popped, go);
            go->SetActive(true);
            // Files the same instance id once more, so a leave left over from the former battle
            // would find a matching entry. That is the clash this case is for.
            caster->OnCreateHeroSuccessCallBack(go, "Hero_Test", {1, 0, -3}, &heroRow, &t, false);
        }
        // Another 5 s, which takes the cases ended early to 6 s and well past the 4 s at which the
        // old leave was due.
        Frames(250);
        EXPECT_EQ(errors.Count("while already pooled"), 0u);
        EXPECT_EQ(go->ActiveSelf(), c.takenAgain) << "the next battle's avatar stays in use";
        EXPECT_EQ(pool->PooledCount(PoolManager::KeyHash(key)), c.takenAgain ? 0u : 1u);
        // Empties the caches again before the next case makes its own model.
        TeamSkillFactory::ClearTeamSkill();
    }
}

// The replay seam while recording: every event and record the draw effect hands over, as text.
struct DrawRecords : IReplayLinks {
    // The draw effect is expected to hand over its events only to a seam that is recording.
    bool IsRecording() const override { return true; }
    void RecordObjectEvent(const ByteEventFactory& f) override {
        // The factory may give nothing, and then no line is written. A full event reads as object
        // name, event number and value, such as "anim 16=2".
        if (auto e = f())
            lines.push_back(Name(e->object) + " " + std::to_string(e->evt) + "=" + std::to_string(e->value));
    }
    void RecordObjectSingleEvent(const ByteEventFactory& f) override {
        if (auto e = f()) lines.push_back(Name(e->object) + " " + std::to_string(e->evt));
    }
    void RecordValuesEvent(const EventFactory& f) override {
        // Global events (the game speed's among them) are not the draw effect's.
        if (auto e = f(); e && e->object) {
            std::string line = Name(e->object) + " " + std::to_string(e->evt);
            for (const RecordedValue& v : e->values) {
                // Only booleans and floats are written out; a value of another type adds nothing
                // to the line. Floats carry six decimals, as in "Draw 25 true 2.000000".
                if (const bool* b = std::get_if<bool>(&v)) line += *b ? " true" : " false";
                if (const float* x = std::get_if<float>(&v)) line += " " + std::to_string(*x);
            }
            lines.push_back(line);
        }
    }
    void RecordActive(engine::GameObject* o) override {
        // The state is read at the moment of the call, so the line tells whether the object was
        // switched before it was recorded.
        lines.push_back("active " + Name(o) + (o->ActiveSelf() ? " on" : " off"));
    }
    void UpdateParent(engine::GameObject* o) override { lines.push_back("parent " + Name(o)); }
    void UpdateRotation(engine::GameObject* o, bool alloc) override {
        lines.push_back("rotation " + Name(o) + (alloc ? " alloc" : ""));
    }
    static std::string Name(engine::GameObject* o) { return o ? o->Name() : "none"; }
    std::vector<std::string> lines;
};

class TeamSkillDrawTest : public TeamSkillUnitsTest {
protected:
    TeamSkillDrawTest() {
        BattleLinks::SetFlow(flow);
        BattleLinks::SetReplay(records);
    }
    ~TeamSkillDrawTest() override {
        // Static, like the layer names and the screen size below, so it would leak into later
        // tests.
        FightTeam::mTeamSkillPause = -1;
        BattleLinks::SetReplay(nullptr);
        engine::LayerMask::ResetProjectLayers();
        engine::Screen::Reset();
    }
    // The draw effect: a rectangle offset on the canvas, its dark backdrop "t/Image_heidi", an
    // animator and a particle system below it.
    engine::GameObject* DrawEffect() {
        engine::GameObject* obj = engine::GameObject::Create("Draw");
        controllers.push_back(obj);
        auto* rect = engine::RectTransform::GetOrAdd(obj);
        // Position, offsets and scale all differ from what is expected after placement, so a value
        // that was not reset shows up.
        rect->SetAnchoredPosition3D({5, 6, 7});
        rect->SetOffsetMin({-30, -40});
        rect->SetOffsetMax({30, 40});
        obj->GetTransform()->SetLocalScale({2, 2, 2});
        engine::GameObject* t = engine::GameObject::Create("t");
        t->GetTransform()->SetParent(obj->GetTransform(), false);
        engine::GameObject* dark = engine::GameObject::Create("Image_heidi");
        dark->GetTransform()->SetParent(t->GetTransform(), false);
        // Off at first, like the particle object below: the backdrop must be switched on by the
        // placement, and the particle system must be found although its object is inactive.
        dark->SetActive(false);
        engine::GameObject* anim = engine::GameObject::Create("anim");
        anim->GetTransform()->SetParent(obj->GetTransform(), false);
        anim->AddComponent<engine::Animator>();
        engine::GameObject* fx = engine::GameObject::Create("fx");
        fx->GetTransform()->SetParent(anim->GetTransform(), false);
        fx->SetActive(false);
        fx->AddComponent<engine::ParticleSystem>();
        return obj;
    }
    std::shared_ptr<DrawRecords> records = std::make_shared<DrawRecords>();
};

TEST_F(TeamSkillDrawTest, TheReleaseStandsOnTheGroundTheCameraSeesAtThreeTenthsAndFourTenths) {
    // Three tenths of 1000 and four tenths of 500 give the point (300, 200) used for the ray
    // below.
    engine::Screen::SetResolution(1000, 500);
    engine::LayerMask::SetLayerName(9, "WorldObj");
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    controllers.push_back(cam);
    auto* camera = cam->AddComponent<engine::Camera>();
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({3.0f, 50.0f, 7.0f});
    cam->GetTransform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    controllers.push_back(ground);
    ground->SetLayer(9);
    // Two units high and centred on y = 0, so its top lies at y = 1.
    ground->AddComponent<engine::BoxCollider>()->SetSize({400.0f, 2.0f, 400.0f});
    player.RunFrame();
    // Where the ray through (300, 200) meets the ground's top (y = 1).
    const engine::Ray ray = camera->ScreenPointToRay({300.0f, 200.0f, 0.0f});
    const engine::Vector3 o = ray.Origin(), d = ray.Direction();
    // Solves o.y + t x d.y = 1 for t and takes z at that distance along the ray.
    const float groundZ = o.z + d.z * ((1.0f - o.y) / d.y);
    // Makes sure the expected point is not simply below the camera at z = 7; otherwise a ray
    // through the middle of the screen would pass as well.
    ASSERT_GT(std::fabs(groundZ - 7.0f), 0.5f) << "off the camera's centre";

    engine::Transform* t = caster->Transform();
    // Puts the caster at p, lets it look for the ground and returns where it ended up. An
    // unchanged position means the ray found nothing.
    const auto place = [&](engine::Vector3 p) {
        t->SetPosition(p);
        caster->GetStartPostion();
        return t->Position();
    };
    // Only z is taken from the ground; x and y stay as they were.
    engine::Vector3 at = place({4.0f, 2.0f, 30.0f});
    EXPECT_FLOAT_EQ(at.x, 4.0f);
    EXPECT_FLOAT_EQ(at.y, 2.0f);
    EXPECT_NEAR(at.z, groundZ, 1e-3f);
    flow->type = 2;  // PVP looks for the "Default" layer only
    // The ground is still on layer 9 here, so z stays at 30. Moved to layer 0 it is found, and
    // back in PVE that same layer is missed.
    EXPECT_FLOAT_EQ(place({4.0f, 2.0f, 30.0f}).z, 30.0f);
    ground->SetLayer(0);
    EXPECT_NEAR(place({4.0f, 2.0f, 30.0f}).z, groundZ, 1e-3f);
    flow->type = 1;
    EXPECT_FLOAT_EQ(place({4.0f, 2.0f, 30.0f}).z, 30.0f);
    ground->SetLayer(9);
    // The top of the ground is now 149 below the camera, more than the ray can reach.
    cam->GetTransform()->SetPosition({3.0f, 150.0f, 7.0f});
    EXPECT_FLOAT_EQ(place({4.0f, 2.0f, 30.0f}).z, 30.0f) << "beyond the ray's length of 100";

    // A release starts at z 0 and then stands on that ground, when the ray finds it.
    teamRow = std::make_unique<::wushenskill>();
    teamRow->Id = 5;
    for (const bool seen : {true, false}) {
        SCOPED_TRACE(seen ? "ground seen" : "ground out of reach");
        cam->GetTransform()->SetPosition({3.0f, seen ? 50.0f : 150.0f, 7.0f});
        // Back to z 30 in each pass. Without ground the expected z is 0, not 30, which shows that
        // the release resets z before it looks.
        t->SetPosition({4.0f, 2.0f, 30.0f});
        // The former pass left a release started; the flag is lowered so that this one begins
        // afresh.
        caster->IsStartTeamSkill = false;
        caster->StartInit(5, false);
        EXPECT_FLOAT_EQ(t->Position().x, 4.0f);
        EXPECT_NEAR(t->Position().z, seen ? groundZ : 0.0f, 1e-3f);
    }
}

TEST_F(TeamSkillDrawTest, TheDrawEffectIsPlacedHeldAndRecordedForEachSide) {
    GameCtrl* ctrl = Ctrl(0);
    Team(false);
    struct Case {
        bool enemy, pause;
        std::vector<std::string> lines;
    };
    // The order of the lines is part of the check. The own side records a new parent and event 26,
    // the enemy side event 39 and no parent. A pause switches the backdrop on and adds the two
    // animator events.
    const std::vector<Case> cases{
        {false,
         true,
         {"parent Draw", "rotation Draw alloc", "Draw 26", "active Image_heidi on", "anim 16=2", "anim 11=50",
          "Draw 31", "Draw 25 true 2.000000"}},
        {true,
         true,
         {"rotation Draw alloc", "Draw 39", "active Image_heidi on", "anim 16=2", "anim 11=50", "Draw 31",
          "Draw 25 true 2.000000"}},
        {false,
         false,
         {"parent Draw", "rotation Draw alloc", "Draw 26", "active Image_heidi off", "Draw 31",
          "Draw 25 true 2.000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.enemy ? "enemy" : "own") + (c.pause ? ", paused" : ""));
        FightTeam::mTeamSkillPause = c.pause ? 1 : 0;
        records->lines.clear();
        // The live speed and the caster's saved one are both put at 2, since a paused case leaves
        // the game at 0 for the next.
        ctrl->SetGameSpeed(2, false);
        caster->curGameSpeed = 2;
        engine::GameObject* obj = DrawEffect();
        caster->EffectDrawCallBackSuccess(obj, c.enemy);
        EXPECT_EQ(records->lines, c.lines);
        // Paused, the game stands still during the effect; otherwise its speed is not touched.
        EXPECT_FLOAT_EQ(ctrl->GetGameSpeed(), c.pause ? 0.0f : 2.0f);
        auto* rect = obj->GetComponent<engine::RectTransform>();
        EXPECT_EQ(rect->AnchoredPosition3D(), (engine::Vector3{0, 0, 0}));
        // The horizontal offsets go to 0 while the vertical ones, -40 and 40, are kept.
        EXPECT_EQ(rect->OffsetMin(), (engine::Vector2{0, -40}));
        EXPECT_EQ(rect->OffsetMax(), (engine::Vector2{0, 40}));
        // The own side keeps the scale it came with; the enemy side is set to 1 and turned by half
        // a circle.
        EXPECT_FLOAT_EQ(obj->GetTransform()->LocalScale().x, c.enemy ? 1.0f : 2.0f);
        // The sign is dropped because 180 and -180 degrees are the same turn.
        EXPECT_NEAR(std::fabs(obj->GetTransform()->EulerAngles().y), c.enemy ? 180.0f : 0.0f, 1e-3f);
        EXPECT_EQ(obj->GetTransform()->Find("t/Image_heidi")->GetGameObject()->ActiveSelf(), c.pause);
        auto* animator = obj->GetComponentInChildren<engine::Animator>(true);
        // With the game at speed 0, animations run on only when they use unscaled time. The
        // particle system needs the same.
        EXPECT_EQ(animator->UpdateMode() == engine::AnimatorUpdateMode::UnscaledTime, c.pause);
        auto* fx = obj->GetComponentInChildren<engine::ParticleSystem>(true);
        EXPECT_EQ(fx->Main().useUnscaledTime, c.pause) << "inactive ones included";
        EXPECT_TRUE(caster->isStartUpdate);
        // One entry in every pass, though each pass brings a new effect: the lists are filled anew
        // and do not grow from release to release.
        ASSERT_EQ(caster->animatorLst.size(), 1u);
        ASSERT_EQ(caster->particleSystemLst.size(), 1u);
    }
}

}  // namespace
}  // namespace skills_test
