// The idle battle against held pool requests, probe set-ups and a real Lua VM: waking, the squad
// and first enemies, the player heroes' routine, the enemy refill, stop and start with the saved
// enemy positions, the coin flight, the reward steps, the chapter picture on a scratch asset root
// and the seam lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/presentation/effect_mgr.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_troop_flow_links.h"
#include "modes/troopflow/hang_up_links.h"
#include "modes/troopflow/tests/hang_up_fixture.h"
#include "modes/troopflow/troopflow_startup.h"
#include "platform/base/random.h"
#include "platform/core/object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "ui/framework/windows/lua_window_base.h"
#include "util/game_utility.h"

namespace hangup_test {

namespace {

// A 2 x 2 baseline JPEG (made by cjpeg).
const unsigned char kHangUpJpg[] = {
    0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00,
    0x01, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x10, 0x0b, 0x0c, 0x0e, 0x0c, 0x0a, 0x10, 0x0e, 0x0d,
    0x0e, 0x12, 0x11, 0x10, 0x13, 0x18, 0x28, 0x1a, 0x18, 0x16, 0x16, 0x18, 0x31, 0x23, 0x25, 0x1d, 0x28,
    0x3a, 0x33, 0x3d, 0x3c, 0x39, 0x33, 0x38, 0x37, 0x40, 0x48, 0x5c, 0x4e, 0x40, 0x44, 0x57, 0x45, 0x37,
    0x38, 0x50, 0x6d, 0x51, 0x57, 0x5f, 0x62, 0x67, 0x68, 0x67, 0x3e, 0x4d, 0x71, 0x79, 0x70, 0x64, 0x78,
    0x5c, 0x65, 0x67, 0x63, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x11, 0x12, 0x12, 0x18, 0x15, 0x18, 0x2f, 0x1a,
    0x1a, 0x2f, 0x63, 0x42, 0x38, 0x42, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63,
    0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63,
    0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63,
    0x63, 0x63, 0x63, 0x63, 0x63, 0xff, 0xc0, 0x00, 0x11, 0x08, 0x00, 0x02, 0x00, 0x02, 0x03, 0x01, 0x22,
    0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xff, 0xc4, 0x00, 0x15, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0xff, 0xc4, 0x00, 0x1a,
    0x10, 0x00, 0x02, 0x03, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x01, 0x02, 0x00, 0x03, 0x04, 0x05, 0x12, 0xff, 0xc4, 0x00, 0x14, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0xff, 0xc4, 0x00, 0x19, 0x11,
    0x00, 0x02, 0x03, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x01, 0x02, 0x03, 0x32, 0x71, 0xff, 0xda, 0x00, 0x0c, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00,
    0x3f, 0x00, 0xac, 0xe2, 0xe5, 0xce, 0xfc, 0x4c, 0x0c, 0xf4, 0x54, 0xcc, 0xd9, 0xab, 0x24, 0x94, 0x04,
    0x93, 0xe4, 0x44, 0x44, 0x3a, 0x7a, 0x61, 0x36, 0x6d, 0xf4, 0xff, 0xd9};

}  // namespace

// Writes the same bytes under each name, so pictures differ by name and texture object but not by
// content. The files are on disk, and the policy manager and update runner exist, before the
// component is published through GameEntry, where the manager can start loading from it.
void HangUpFixture::Pictures(const std::vector<std::string>& names) {
    for (const std::string& n : names)
        assets.Write("Assets/Art/Texture/HangUp/" + n + ".jpg",
                     std::string(reinterpret_cast<const char*>(kHangUpJpg), sizeof(kHangUpJpg)));
    ResCachePolicyMgr::Instance();
    GameEntry::EnsureUpdateRunner();
    resource =
        std::make_shared<engine::ResourceComponent>(assets.Path(), engine::AssetFolder::ReadOn::Caller);
    GameEntry::SetResource(resource);
}

namespace {

// Adds two more probes: one answers the manager's question about the team's heroes, the other
// records the effects it shows.
class HangUpManagerTest : public HangUpFixture {
protected:
    HangUpManagerTest() {
        ids = Rw::Patch::Registry::Instance().Find("FightTeam", "getAllHeroIds");
        // The formation is read at the moment of the call, so a test may change it after
        // construction and the next start sees the new ids.
        ids->Set<std::vector<std::int32_t>(FightTeam*)>([this](FightTeam*) { return formation; });
        effects = Rw::Patch::Registry::Instance().Find("EffectMgr", "ShowEffect");
        effects->Set<void(EffectMgr*, std::int32_t, engine::Transform*, engine::Transform*,
                          const EffectMgr::EffectCallback&)>(
            [this](EffectMgr*, std::int32_t id, engine::Transform* caster, engine::Transform* target,
                   const EffectMgr::EffectCallback&) {
                // Checked inside the probe, so every effect shown in any of these tests has to
                // start and end at the box.
                EXPECT_EQ(caster, mgr->newHangupBoxPos.Get());
                EXPECT_EQ(target, mgr->newHangupBoxPos.Get());
                shown.push_back(id);
            });
    }
    // Runs before the base destructor, while formation and shown still exist for the lambdas that
    // use them.
    ~HangUpManagerTest() override {
        ids->Clear();
        effects->Clear();
    }
    // Answered requests stay in the pool's list, so this is the whole history of the test, oldest
    // first.
    std::vector<std::string> Requests() const {
        std::vector<std::string> out;
        for (const auto& r : pool.requests)
            out.push_back(r.name);
        return out;
    }
    // Runs frames for about that many seconds of game time (0.02 s a frame).
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }
    engine::Vector3 EnemyPoint(int i) const { return mgr->enemyPoints->GetChild(i)->Position(); }

    Rw::Patch::SlotBase* ids = nullptr;
    Rw::Patch::SlotBase* effects = nullptr;
    std::vector<std::int32_t> formation{1001, 1002, 1003};
    std::vector<std::int32_t> shown;
};

// Calls nothing on the manager: the values checked are what waking in the constructor left behind.
TEST_F(HangUpManagerTest, WakingFitsThePlaneMovesTheObstacleAndTellsTheScripts) {
    EXPECT_EQ(HangUpManager::instance.Get(), mgr);
    EXPECT_EQ(mgr->hangUpCamera.Get(), camera);
    EXPECT_TRUE(camera->Enabled());
    EXPECT_EQ(mgr->bgPlane->GetTransform()->LocalScale(), (engine::Vector3{6, 1, 3})) << "z x aspect 2";
    EXPECT_EQ(mgr->HangUpObstacle->GetTransform()->Position(), mgr->rewardBoxPoints->Position());
    EXPECT_NE(mgr->bgrender.Get(), nullptr);
    EXPECT_NE(Fired().find("UpdateLevelPoint"), std::string::npos);
    EXPECT_TRUE(mgr->GetGameObject()->KeptOnLoad()) << "survives scene loads";
    EXPECT_FALSE(mgr->hangUpBegin);
    EXPECT_EQ(mgr->forbidClick, false);
    EXPECT_EQ(mgr->coinFlyCd, 40.0f);
    EXPECT_EQ(mgr->mHangUpNameFix, "_HangUp");
}

// The pool answers at once here, so set-up calls come in request order. The squad is filled from
// index 2 down to 0, which puts the two bowmen at points 2 and 1 and the swordsman at point 0; the
// enemies likewise take point 1, then point 0.
TEST_F(HangUpManagerTest, AStartMakesTheSquadFromTheLastPointDownAndTheEnemiesBehindIt) {
    mgr->StartHangUp();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"Soldier_BowHero_HangUp", "Soldier_BowHero_HangUp",
                                                    "Soldier_SwordHero_HangUp", "Enemy_Goblin3Enemy_HangUp",
                                                    "Enemy_Goblin3Enemy_HangUp"}));
    const auto heroes = Inits("hero");
    ASSERT_EQ(heroes.size(), 3u);
    EXPECT_EQ(heroes[0].pos, mgr->heroPoints->GetChild(2)->Position());
    EXPECT_EQ(heroes[2].pos, mgr->heroPoints->GetChild(0)->Position());
    // Soldiers are set up with zeros here; quality and star belong to the generals that join
    // later.
    for (const InitCall& c : heroes) {
        EXPECT_EQ(c.quality, 0);
        EXPECT_EQ(c.star, 0);
        EXPECT_EQ(c.breach, 0);
    }
    const auto enemies = Inits("enemy");
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0].pos, EnemyPoint(1));
    EXPECT_EQ(enemies[1].pos, EnemyPoint(0));
    ASSERT_EQ(mgr->HeroList.size(), 3u);
    Hero* far = mgr->HeroList[0].Get();
    EXPECT_TRUE(far->IsHangUpMode());
    EXPECT_TRUE(far->InHangUp()) << "hangup_heroskill 1";
    // Index 0 of HeroList is the unit made first, so it stands at point 2. The unit at point 0
    // must not share its speed, which shows that the value depends on the point.
    EXPECT_FLOAT_EQ(far->GameObject()->GetComponent<engine::NavMeshAgent>()->Speed(), 0.1f) << "point 2";
    EXPECT_FLOAT_EQ(far->GameObject()->GetComponent<engine::NavMeshAgent>()->Radius(), 0.45f);
    EXPECT_NE(mgr->HeroList[2].Get()->GameObject()->GetComponent<engine::NavMeshAgent>()->Speed(), 0.1f);
    // Three soldiers and two enemies.
    EXPECT_EQ(Started().size(), 5u);
    EXPECT_TRUE(mgr->isHangUpState);
    EXPECT_FALSE(mgr->forbidClick);
    EXPECT_TRUE(mgr->CoinFlyScheduled());
    // The manager's own click lock is off while the team's is on; StopHangUp reverses both.
    EXPECT_TRUE(team->forbidClick);

    // A second start only clears the attribute cache.
    mgr->StartHangUp();
    // Still the five from the first start, so a repeated start does not double the units.
    EXPECT_EQ(pool.requests.size(), 5u);
}

TEST_F(HangUpManagerTest, PlayerHeroesJoinAfterATenthOfASecondUpToTheConstant) {
    struct Case {
        const char* heronum;
        std::vector<std::int32_t> spawned;
    };
    // "2" matches the formation's size, "9" exceeds it and still yields two heroes, and "0" yields
    // none.
    for (const Case& c : {Case{"2", {1001, 1002}}, Case{"9", {1001, 1002}}, Case{"0", {}}}) {
        SCOPED_TRACE(c.heronum);
        Constants({{"hangup_heronum", c.heronum}});
        formation = {1001, 1002};
        // The records of the previous case are dropped, and the battle is stopped first because a
        // start while running makes no new units.
        inits.clear();
        mgr->StopHangUp();
        mgr->StartHangUp();
        // Taken before any frame runs, so it counts soldiers only; entries from this index on are
        // player heroes.
        const std::size_t squad = Inits("hero").size();
        // Ten frames of 0.02 s, comfortably past the 0.1 s delay.
        Seconds(0.2f);
        std::vector<std::int32_t> got;
        const auto heroes = Inits("hero");
        for (std::size_t i = squad; i < heroes.size(); ++i)
            got.push_back(heroes[i].rowId);
        EXPECT_EQ(got, c.spawned);
        for (std::size_t i = squad; i < heroes.size(); ++i) {
            // The first hero of the formation gets child 0 of heroPoints2, the second child 1.
            EXPECT_EQ(heroes[i].pos, mgr->heroPoints2->GetChild(static_cast<int>(i - squad))->Position());
            // The qualities come from the config rows of the fixture: 5 for 1001 and 4 for 1002.
            EXPECT_EQ(heroes[i].quality, heroes[i].rowId == 1001 ? 5 : 4);
        }
        EXPECT_EQ(mgr->HasPlayerHero(), !c.spawned.empty());
    }
}

TEST_F(HangUpManagerTest, TheBreakthroughLevelComesFromTheScriptsArmyMgr) {
    // Has to precede the script below, since it checks the answer while the global table does not
    // exist yet.
    EXPECT_EQ(HangUpManager::GetBreachLev(1001), 0) << "no ArmyMgr";
    // Three kinds of reply: a table with the level, a table without it, and nil. The last two must
    // both read as 0 and raise no error.
    Lua(R"(ArmyMgr = { GetArmyHeroDataById = function(id)
      if id == 1001 then return { breachLev = 4 } end
      if id == 1002 then return {} end
      return nil end })");
    EXPECT_EQ(HangUpManager::GetBreachLev(1001), 4);
    EXPECT_EQ(HangUpManager::GetBreachLev(1002), 0) << "no breachLev";
    EXPECT_EQ(HangUpManager::GetBreachLev(1003), 0) << "no table";
    mgr->StartHangUp();
    Seconds(0.2f);
    const auto heroes = Inits("hero");
    // Three soldiers come first, then the two heroes that the constant allows, so indices 3 and 4
    // are 1001 and 1002; 1003 is left out.
    ASSERT_EQ(heroes.size(), 5u);
    EXPECT_EQ(heroes[3].breach, 4);
    EXPECT_EQ(heroes[4].breach, 0);
}

// The refill counts enemies that are present, not those on their way. With the pool holding its
// answers the count stays 0, so one request goes out in each of the three frames, and once they
// are answered there are three enemies instead of two.
TEST_F(HangUpManagerTest, TheRefillKeepsTwoEnemiesAlternatingThePoints) {
    pool.hold = true;
    mgr->InitHangUp();
    Frames(1);
    EXPECT_EQ(pool.requests.size(), 1u) << "one request a frame";
    Frames(2);
    EXPECT_EQ(pool.requests.size(), 3u) << "a spawn still waiting is not counted";
    // Answered in request order, so the recorded positions show the alternation: point 0, point 1,
    // point 0.
    for (std::size_t i = 0; i < pool.requests.size(); ++i)
        pool.Answer(i);
    const auto enemies = Inits("enemy");
    ASSERT_EQ(enemies.size(), 3u);
    EXPECT_EQ(enemies[0].pos, EnemyPoint(0));
    EXPECT_EQ(enemies[1].pos, EnemyPoint(1));
    EXPECT_EQ(enemies[2].pos, EnemyPoint(0));
    Frames(3);
    EXPECT_EQ(pool.requests.size(), 3u) << "two or more: nothing";
    // Immediate destruction moves the next enemy to index 0, so the same line twice removes two of
    // the three. One is left, below the limit of two, and the next frame asks for one more.
    engine::Object::DestroyImmediate(mgr->enemysParent->GetChild(0)->GetGameObject());
    engine::Object::DestroyImmediate(mgr->enemysParent->GetChild(0)->GetGameObject());
    Frames(1);
    EXPECT_EQ(pool.requests.size(), 4u);
    pool.Answer(3);
    // The alternation carries on from the third spawn, which used point 0.
    EXPECT_EQ(Inits("enemy")[3].pos, EnemyPoint(1));
    camera->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(pool.requests.size(), 4u) << "no refill without the camera";
}

TEST_F(HangUpManagerTest, AStopSavesTheEnemiesPlacesAndTheNextStartUsesThemInOrder) {
    // InitHangUp sets hangUpBegin, which the refill needs; with StartHangUp alone, the later
    // checks on refilling would prove nothing.
    mgr->InitHangUp();
    mgr->StartHangUp();
    Frames(1);
    engine::Transform* enemies = mgr->enemysParent.Get();
    // The start itself made these two, so the frame in between had nothing to refill.
    ASSERT_EQ(enemies->ChildCount(), 2);
    // A third enemy beside the two, each moved off its point.
    mgr->CreateEnemy(400001, 0);
    ASSERT_EQ(enemies->ChildCount(), 3);
    const std::vector<engine::Vector3> placed{{1, 0, 1}, {2, 0, 2}, {3, 0, 3}};
    for (int i = 0; i < 3; ++i)
        enemies->GetChild(i)->SetPosition(placed[static_cast<std::size_t>(i)]);
    // A hero is moved far away as well: its place must not turn up in the saved list, which holds
    // enemies only.
    mgr->HeroList[0].Get()->Transform()->SetPosition({40, 0, 40});
    // The places must be saved before the units are destroyed; the list is compared in child
    // order.
    mgr->StopHangUp();
    EXPECT_EQ(mgr->enemyPosList, placed);
    EXPECT_FALSE(camera->Enabled());
    EXPECT_TRUE(mgr->forbidClick);
    EXPECT_FALSE(mgr->bgDayEft->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(mgr->bgNightEft->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(mgr->enemysParent->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(team->forbidClick);
    EXPECT_TRUE(ctrl->muteSkillAudio);
    EXPECT_FALSE(mgr->isHangUpState);
    EXPECT_TRUE(mgr->CoinFlyScheduled()) << "kept as the rig had it";
    // Destruction takes effect by the end of the frame, so the parents are checked only after one
    // has passed.
    Frames(1);
    EXPECT_EQ(enemies->ChildCount(), 0) << "every hang-up unit destroyed";
    EXPECT_EQ(mgr->herosParent->ChildCount(), 0);
    Frames(3);
    // The two enemies of the start and the one added by hand.
    EXPECT_EQ(Inits("enemy").size(), 3u) << "no refill while stopped";

    mgr->StartHangUp();
    EXPECT_FALSE(ctrl->muteSkillAudio);
    Frames(1);
    const auto all = Inits("enemy");
    // Three earlier set-ups plus two new ones. The restart takes the saved places from the front,
    // (1, 0, 1) and then (2, 0, 2), and leaves (3, 0, 3) in the list for a later spawn.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[3].pos, placed[0]);
    EXPECT_EQ(all[4].pos, placed[1]);
    EXPECT_EQ(mgr->enemyPosList, (std::vector<engine::Vector3>{placed[2]}));
}

TEST_F(HangUpManagerTest, CoinsFlyIntoTheBoxEveryFortySecondsWithOneEffectPair) {
    mgr->StartHangUp();
    engine::Transform* coins = mgr->coinParent.Get();
    // The coins are plain nodes under the coin parent, not pool objects requested by the manager,
    // which is enough for the flight to find them.
    for (int i = 0; i < 3; ++i)
        Node("HangUpCoin" + std::to_string(i + 1), coins, {static_cast<float>(i), 0, 0});
    // 39.9 s and then 0.2 s bracket the 40 s interval: no flight before it, exactly one after it.
    Seconds(39.9f);
    EXPECT_EQ(mgr->FlightCount(), 0);
    Seconds(0.2f);
    EXPECT_EQ(mgr->FlightCount(), 1);
    EXPECT_EQ(coins->ChildCount(), 3) << "still in flight";
    Seconds(0.85f);
    EXPECT_EQ(mgr->FlownCoins(), 3);
    // Three coins have landed but the effects 101 and 102 appear once each, so the pair belongs to
    // the flight and not to the single coin.
    EXPECT_EQ(shown, (std::vector<std::int32_t>{101, 102}));
    EXPECT_TRUE(mgr->isShowEffect);
    EXPECT_EQ(coins->ChildCount(), 0) << "back in the pool";
    mgr->StartHangUp();
    mgr->StopHangUp();
    mgr->StartHangUp();
    // The clock stands at about 41 s here, so this passes the 80 s mark once. A second schedule
    // added by the restarts would push the count above 2.
    Seconds(40.0f);
    EXPECT_EQ(mgr->FlightCount(), 2) << "one schedule for the component's life";
}

TEST_F(HangUpManagerTest, TheTwoStepRewardCallsBackThenClearsTheCoinsAFrameLater) {
    engine::Transform* coins = mgr->coinParent.Get();
    Node("HangUpCoin1", coins);
    Node("HangUpCoin2", coins);
    int called = 0;
    // StartCoroutine runs the body up to its first yield at once, so the callback has been made
    // before any frame; the coins are still there because clearing them comes after that yield.
    mgr->StartCoroutine(mgr->AfterGetHuangUpRewardTwoStep([&called] { ++called; }));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(coins->ChildCount(), 2);
    Frames(2);
    EXPECT_EQ(coins->ChildCount(), 0);
    // Drops the events fired so far, so that the comparison below sees just the two from these
    // calls, in order.
    ClearFired();
    mgr->OpenHuangUpUI();
    mgr->AfterCloseGuajiAward(nullptr);
    EXPECT_EQ(Fired(), "ShowGuaJiaAwardView|GuaJiaAwardViewAddClick");
}

TEST_F(HangUpManagerTest, TheBackgroundIsTheChapterPictureLoadedOnceAndNeverFromOutsideItsFolder) {
    // Only these two files exist: the picture named by row 1121, and the one used when a row names
    // none.
    Pictures({"ch_1121", "bg_hangUp_2"});
    Use(DataManager::Instance().fbData, dmtest::ListOf<::fb>(
                                            [](::fb& f) {
                                                f.Id = 1121;
                                                f.chapterPic = "ch_1121";
                                            },
                                            [](::fb& f) { f.Id = 1120; },
                                            [](::fb& f) {
                                                f.Id = 1320;
                                                f.chapterPic = "../secret";
                                            }));
    team->curGuan = 321;
    mgr->InitHangUp();
    // Loading is not finished when InitHangUp returns, so frames are run before the picture is
    // checked.
    Frames(2);
    ASSERT_NE(mgr->ShownPicture(), nullptr);
    EXPECT_EQ(mgr->ShownPicture()->Name(), "ch_1121");
    ASSERT_NE(mgr->newHangUpMaterials[0]->MainTexture(), nullptr);
    // The width of the small test JPEG, which shows that the file was really decoded.
    EXPECT_EQ(mgr->newHangUpMaterials[0]->MainTexture()->Width(), 2);
    EXPECT_EQ(mgr->bgrender->SharedMaterials(), mgr->newHangUpMaterials);

    team->curGuan = 520;  // row 1120, no picture named
    mgr->ChangeBgMaterial();
    Frames(2);
    engine::Texture2D* fallback = mgr->ShownPicture();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->Name(), "bg_hangUp_2");
    // Held on to so that the object itself can be compared after a minute: an equal pointer means
    // that the texture was not replaced, which equal names would not prove.
    const auto texture = mgr->newHangUpMaterials[0]->MainTexture();
    Seconds(60.5f);
    EXPECT_EQ(mgr->ShownPicture(), fallback) << "the same picture is not loaded again";
    EXPECT_EQ(mgr->newHangUpMaterials[0]->MainTexture(), texture);

    // Starts capturing just before the bad path is tried, so earlier messages cannot satisfy the
    // count.
    flow_test::LogCapture log;
    team->curGuan = 320;  // row 1320 names a path out of the folder
    mgr->ChangeBgMaterial();
    Frames(2);
    // A refused picture changes nothing: the one shown before stays.
    EXPECT_EQ(mgr->ShownPicture(), fallback);
    EXPECT_GE(log.Count("secret"), 1u);
}

// Walks the whole cycle Died, Sleep, Awake, Fight, Died, Sleep. Each timed step is checked shortly
// before and shortly after its limit, so changing a duration in the manager means changing the
// seconds here.
TEST_F(HangUpManagerTest, TheBossSleepsWakesAsTheLastEnemyAndComesBackAfterItsFall) {
    EXPECT_EQ(mgr->curBossStatus, HangUpManager::BossHangUpStatus::Died) << "nothing starts the cycle";
    mgr->CreateBoss();
    Enemy* boss = mgr->Boss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(pool.requests.back().name, "Boss_Ogre") << "no variant";
    EXPECT_EQ(boss->Transform()->Position(), mgr->bossPoints->Position());
    EXPECT_EQ(mgr->curBossStatus, HangUpManager::BossHangUpStatus::Sleep);
    // While asleep the boss is to be ignored by others and cannot be hurt; both must be lifted
    // together when it starts to fight.
    EXPECT_TRUE(boss->NeedIgnore());
    EXPECT_EQ(boss->IgnoreLevel(), 99);
    EXPECT_TRUE(boss->BInvincible());
    // Together with the next wait this brackets 33 s of sleep.
    Seconds(32.9f);
    EXPECT_EQ(mgr->curBossStatus, HangUpManager::BossHangUpStatus::Sleep);
    Seconds(0.2f);
    EXPECT_EQ(mgr->curBossStatus, HangUpManager::BossHangUpStatus::Awake);

    // Running: the boss is the only enemy, so it wakes and fights.
    mgr->hangUpBegin = true;
    // Without melee ids the refill has nothing to spawn, so the boss remains the last enemy, which
    // is the condition for its fight.
    mgr->enemyMeleeId.clear();  // no refill beside it
    Frames(1);
    EXPECT_EQ(mgr->curBossStatus, HangUpManager::BossHangUpStatus::Fight);
    EXPECT_FALSE(boss->NeedIgnore());
    EXPECT_FALSE(boss->BInvincible());
    EXPECT_EQ(Started().back(), boss->GameObject()->Name());

    // Its fall sends the squad home and brings it back after bossRebornTime.
    engine::Object::DestroyImmediate(boss->GameObject());
    Frames(1);
    EXPECT_EQ(mgr->curBossStatus, HangUpManager::BossHangUpStatus::Died);
    EXPECT_TRUE(mgr->isGoInitPhase);
    // Counted after the fall, so the next check notices any spawn during the wait.
    const std::size_t before = pool.requests.size();
    // One frame has already passed since the fall; this wait ends just short of 10 s and the
    // following one goes beyond it.
    Seconds(9.9f);
    EXPECT_EQ(pool.requests.size(), before) << "no refill while the squad walks home";
    Seconds(0.2f);
    EXPECT_EQ(pool.requests.back().name, "Boss_Ogre");
    EXPECT_EQ(mgr->curBossStatus, HangUpManager::BossHangUpStatus::Sleep);
}

TEST_F(HangUpManagerTest, StagePointsTakeTheChaptersPositionsAndPlaceTheStageScreensMarkers) {
    // The fixture's stage 21 leads to row 1021 and so to chapter 7, which has two rows. Row 1023
    // belongs to chapter 8, and its position must not appear on any point.
    Use(DataManager::Instance().fbData, dmtest::ListOf<::fb>(
                                            [](::fb& f) {
                                                f.Id = 1021;
                                                f.chapterId = 7;
                                                f.chapterPos = {1, 0, 2};
                                            },
                                            [](::fb& f) {
                                                f.Id = 1022;
                                                f.chapterId = 7;
                                                f.chapterPos = {3, 0, 4};
                                            },
                                            [](::fb& f) {
                                                f.Id = 1023;
                                                f.chapterId = 8;
                                                f.chapterPos = {9, 9, 9};
                                            }));
    engine::Transform* points = Node("LevelPoint3D", mgr->GetTransform());
    // The start value (-1, -1, -1) occurs in no row, so a point that still has it was not touched.
    for (int i = 0; i < 3; ++i)
        Node("point" + std::to_string(i), points, {-1, -1, -1});
    mgr->LevelPoint3D = engine::Ref<engine::Transform>(points);
    mgr->SetLevelPoint3D();
    EXPECT_FALSE(points->GetGameObject()->ActiveSelf());
    EXPECT_EQ(points->GetChild(0)->LocalPosition(), (engine::Vector3{1, 0, 2}));
    EXPECT_EQ(points->GetChild(1)->LocalPosition(), (engine::Vector3{3, 0, 4}));
    EXPECT_EQ(points->GetChild(2)->LocalPosition(), (engine::Vector3{-1, -1, -1})) << "the chapter has two";
    EXPECT_FALSE(points->GetChild(0)->GetGameObject()->ActiveSelf());

    // The stage screen: its active markers, last first, over the points in turn.
    mgr->OnRefresh2DPosition();  // no window: nothing
    engine::GameObject* window = engine::GameObject::Create("LevelMain");
    // The manager finds the screen by this window id, and the markers under its Centre and GridBg
    // children, so these names have to match.
    window->AddComponent<LuaWindowBase>()->WindowID = "LevelMainWindow";
    engine::GameObject* centre = engine::GameObject::Create("Centre");
    centre->GetTransform()->SetParent(window->GetTransform(), false);
    engine::GameObject* grid = engine::GameObject::Create("GridBg");
    grid->GetTransform()->SetParent(centre->GetTransform(), false);
    engine::RectTransform::GetOrAdd(grid);
    grid->AddComponent<engine::Image>();
    std::vector<engine::RectTransform*> markers;
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* m = engine::GameObject::Create("marker" + std::to_string(i));
        m->GetTransform()->SetParent(grid->GetTransform(), false);
        markers.push_back(engine::RectTransform::GetOrAdd(m));
        // Serves as the mark of an untouched marker, as the point values did above.
        markers.back()->SetAnchoredPosition({-7, -7});
    }
    // An inactive marker is passed over without using up a point. Going from the last: marker 4
    // takes point 0, marker 3 is skipped, marker 2 takes point 1, marker 1 takes point 2, and
    // marker 0 finds none left.
    markers[3]->GetGameObject()->SetActive(false);
    mgr->OnRefresh2DPosition();
    // The expected place comes from the same projection helper, so the test checks which point
    // goes to which marker, not the projection itself.
    const engine::Vector3 first =
        GameUtility::WorldReferToUI(engine::Ref<engine::Image>(grid->GetComponent<engine::Image>()),
                                    engine::Ref<engine::Transform>(points->GetChild(0)), mgr->hangUpCamera);
    EXPECT_EQ(markers[4]->AnchoredPosition(), (engine::Vector2{first.x, first.y}))
        << "the last marker: point 0";
    EXPECT_EQ(markers[3]->AnchoredPosition(), (engine::Vector2{-7, -7})) << "inactive: skipped";
    // For this marker and the next it is only checked that they moved; the exact place is compared
    // for marker 4 alone.
    EXPECT_NE(markers[2]->AnchoredPosition(), (engine::Vector2{-7, -7})) << "point 1";
    EXPECT_NE(markers[1]->AnchoredPosition(), (engine::Vector2{-7, -7})) << "point 2";
    EXPECT_EQ(markers[0]->AnchoredPosition(), (engine::Vector2{-7, -7})) << "more markers than points";
}

TEST_F(HangUpManagerTest, TheSeamLinesReachTheLiveManager) {
    // Installs the links that the battle code calls through; the reference taken next is used
    // right to the end, even after the manager is gone.
    ModesTroopFlow::Startup();
    ITroopFlowLinks& links = BattleLinks::TroopFlow();
    EXPECT_TRUE(links.HasHangUpManager());
    EXPECT_EQ(links.coinParent(), mgr->coinParent.Get());
    links.SetHuangUpTime(12.5f);
    EXPECT_EQ(mgr->curHangUpTime, 12.5f);
    links.InitHangUp();
    EXPECT_TRUE(mgr->hangUpBegin);
    links.StartHangUp();
    EXPECT_TRUE(mgr->GetHangUpState());
    links.StopHangUp();
    EXPECT_FALSE(mgr->GetHangUpState());
    EXPECT_EQ(GameUtilityUILinks::HangUpScene()->ManagerNode(), mgr->GetTransform());
    // Destroyed at once, so the same links must now report no manager and null nodes. They
    // therefore have to look the manager up on each call; a pointer kept from earlier would dangle
    // here.
    engine::Object::DestroyImmediate(mgr->GetGameObject());
    EXPECT_FALSE(links.HasHangUpManager());
    EXPECT_EQ(links.coinParent(), nullptr);
    EXPECT_EQ(GameUtilityUILinks::HangUpScene()->ManagerNode(), nullptr);
    // Comes last because the checks above still go through the links.
    ModesTroopFlow::Reset();
}

}  // namespace
}  // namespace hangup_test
