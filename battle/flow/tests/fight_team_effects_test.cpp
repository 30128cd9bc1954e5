// The formation controller's battle effects, camera shakes and vibration: effects from a real
// pool placed and returned after their longest particle system, the gained-skill marks, the
// shake preference in a real preference store, shake delays in game time, and the vibration
// handed to the host bridge.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/flow_links.h"
#include "battle/flow/tests/slot_fixture.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_presentation_links.h"
#include "config/generated/records/TDSkillShakeData.h"
#include "foundation/serialize/data_manager.h"
#include "platform/base/application.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/io/player_prefs.h"
#include "platform/testing/scratch_dir.h"
#include "util/game_utility_links.h"

namespace {

struct Shaker : IPresentationLinks {
    void ShakeMainCamera(float power, float duration) override {
        shakes.push_back({engine::Time::GetTime(), power, duration});
    }
    struct Shake {
        float at, power, duration;
    };
    std::vector<Shake> shakes;
};

struct Host : IHostBridge {
    void ShowVibrator(std::int32_t time, std::int32_t vibrationType, std::int32_t isVibration) override {
        // The three numbers are joined in argument order, so "2,2,1" reads as time 2, vibration
        // type 2 and isVibration 1.
        calls.push_back(std::to_string(time) + "," + std::to_string(vibrationType) + "," +
                        std::to_string(isVibration));
    }
    std::vector<std::string> calls;
};

// Each frame advances the game clock by 0.1 s. The tests stop at times such as 0.35 or 2.35,
// halfway between two frames, so float rounding cannot move a check to the other side of a frame.
engine::Player::Settings Frames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.1;
    s.fixedTimestep = 0.1;
    return s;
}

class FightTeamEffectsTest : public ::testing::Test {
protected:
    FightTeamEffectsTest() : player(Frames()) {
        engine::Application::SetPersistentDataPath(dir.Path().string());
        // A store left open from before would still belong to the old path; closing it after the
        // path is set makes the next access open one in this test's scratch directory.
        engine::PlayerPrefs::Close();
        BattleLinks::SetPresentation(shaker);
        GameUtilityLinks::SetHostBridge(host);
        team = engine::GameObject::Create("FightTeam")->AddComponent<FightTeam>();
    }
    // The links, the record dictionary and the preference store are global and would carry over
    // into the next test. The body runs before the members are destroyed, so the store is closed
    // while its scratch directory still exists.
    ~FightTeamEffectsTest() override {
        BattleLinks::ResetAll();
        GameUtilityLinks::SetHostBridge(nullptr);
        Rw::Tool::DataManager::dic().clear();
        engine::PlayerPrefs::Close();
    }

    // The delay is passed as text because the record stores it as text, which lets tests feed
    // "nan" or "soon" through the same path as "0.5". The key is the name later given to
    // PlayShakeF or PlayShowVibrator.
    void Record(const std::string& key, float power, float duration, const std::string& wait) {
        TDSkillShakeData record;
        record.shakePower = power;
        record.shakerDuration = duration;
        record.waitTime_args = wait;
        Rw::Tool::DataManager::Set(key, record, "default");
    }
    // Runs frames until the game clock has passed t.
    void RunUntil(float t) {
        // The loop ends at the first frame at or past t, so it can overshoot by up to one frame: a
        // target of 0.35 s stops near 0.4 s. A time already passed runs no frame.
        while (engine::Time::GetTime() < t)
            player.RunFrame();
    }

    // Declaration order matters: the directory and the player are built before the pool and
    // destroyed after it.
    engine::test::ScratchDir dir;
    engine::Player player;
    slot_test::Pool pool;
    std::shared_ptr<Shaker> shaker = std::make_shared<Shaker>();
    std::shared_ptr<Host> host = std::make_shared<Host>();
    FightTeam* team = nullptr;
};

TEST_F(FightTeamEffectsTest, AnEffectIsPlacedAndReturnsAfterItsLongestParticleSystem) {
    engine::GameObject* fx = pool.StockEffect("Eff_hit", 0.5f, 1.0f);
    engine::GameObject* child = engine::GameObject::Create("child");
    child->GetTransform()->SetParent(fx->GetTransform(), false);
    auto* second = child->AddComponent<engine::ParticleSystem>();
    // The child's delay and duration add up to 0.5 + 2.0 = 2.5 s, which decides the return.
    // Looking at the root alone, or leaving out the delay, would bring the effect back before the
    // check at 2.35 s.
    second->Main().startDelay = 0.5f;
    second->Main().duration = 2.0f;
    // The odd scale shows that placing an effect resets it to one, whatever scale the pooled
    // object carried.
    fx->GetTransform()->SetLocalScale({3.0f, 3.0f, 3.0f});
    const float placed = engine::Time::GetTime();
    team->PlayEffect({1.0f, 2.0f, 3.0f}, "Eff_hit", true);
    EXPECT_EQ(fx->Name(), "Eff_hit");
    EXPECT_TRUE(fx->ActiveSelf());
    EXPECT_EQ(fx->GetTransform()->Position(), (engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(fx->GetTransform()->LocalScale(), engine::Vector3::One());
    EXPECT_TRUE(second->IsPlaying());
    const auto key = slot_test::Pool::EffectKey("Eff_hit");
    RunUntil(placed + 2.35f);
    EXPECT_EQ(pool.pool->PooledCount(key), 0u) << "still out before 2.5 s";
    RunUntil(placed + 2.65f);
    EXPECT_EQ(pool.pool->PooledCount(key), 1u) << "back in the pool after 2.5 s";

    // Without auto-recycling the effect stays out.
    engine::GameObject* kept = pool.StockEffect("Eff_stay", 0.0f, 0.1f);
    team->PlayEffect({}, "Eff_stay", false);
    // One second is far beyond the 0.1 given to this effect, so a return by mistake would have
    // happened by now.
    RunUntil(engine::Time::GetTime() + 1.0f);
    EXPECT_TRUE(kept->ActiveSelf());
    EXPECT_EQ(pool.pool->PooledCount(slot_test::Pool::EffectKey("Eff_stay")), 0u);
}

TEST_F(FightTeamEffectsTest, OnlyTheSixGainedSkillsPlayTheirMark) {
    engine::GameObject* mark = pool.StockEffect("Eff_buff_wdhd");
    engine::GameObject* other = pool.StockEffect("Eff_buff_cf");
    // 11122 lies right beside the valid 11121 and must play nothing. It is tried first, while both
    // marks are still inactive, since a played mark stays active and would hide the difference.
    team->PlayGetSkillEffect({0.0f, 0.0f, 5.0f}, 11122);
    EXPECT_FALSE(mark->ActiveSelf());
    EXPECT_FALSE(other->ActiveSelf());
    team->PlayGetSkillEffect({0.0f, 0.0f, 5.0f}, 11121);
    EXPECT_EQ(mark->Name(), "Eff_buff_wdhd");
    EXPECT_EQ(mark->GetTransform()->Position(), (engine::Vector3{0.0f, 0.0f, 5.0f}));
    // A different skill id selects a different mark: 14131 leads to "Eff_buff_cf", where 11121 led
    // to "Eff_buff_wdhd".
    team->PlayGetSkillEffect({}, 14131);
    EXPECT_EQ(other->Name(), "Eff_buff_cf");
}

TEST_F(FightTeamEffectsTest, AShakeWaitsItsDelayAndANewOneCancelsTheWaitingOne) {
    Record("late", 2.0f, 0.4f, "0.5");
    Record("now", 1.0f, 0.3f, "-1");
    const float start = engine::Time::GetTime();
    team->PlayShakeF("late");
    RunUntil(start + 0.35f);
    EXPECT_TRUE(shaker->shakes.empty()) << "still waiting";
    team->PlayShakeF("now");  // cancels "late"
    player.RunFrame();
    ASSERT_EQ(shaker->shakes.size(), 1u) << "a negative delay shakes at the next frame";
    // The power tells the two records apart: 1.0 belongs to "now" and 2.0 to the cancelled "late".
    EXPECT_FLOAT_EQ(shaker->shakes[0].power, 1.0f);
    EXPECT_FLOAT_EQ(shaker->shakes[0].duration, 0.3f);
    // This runs well past 0.5 s, when "late" would have been due.
    RunUntil(start + 2.0f);
    EXPECT_EQ(shaker->shakes.size(), 1u) << "the cancelled shake never comes";
    // Nothing was written under "shake" in this test's fresh store, so a missing preference counts
    // as shakes on.
    EXPECT_FALSE(team->GetShakeIsClose());
}

TEST_F(FightTeamEffectsTest, ShakesOffStopsTheWaitingShakeAndStartsNone) {
    Record("late", 2.0f, 0.4f, "0.5");
    // This shake must already be waiting when the setting changes; the next PlayShakeF call then
    // finds shakes off, stops the waiting one and starts none.
    team->PlayShakeF("late");
    engine::PlayerPrefs::SetString("shake", "0");
    EXPECT_TRUE(team->GetShakeIsClose());
    team->PlayShakeF("late");
    EXPECT_FALSE(team->shakeCoroutine.IsRunning());
    // The wait is longer than the 0.5 s delay, so a shake that had survived would show up here.
    RunUntil(engine::Time::GetTime() + 1.5f);
    EXPECT_TRUE(shaker->shakes.empty());
    // Any other value turns shakes on again.
    engine::PlayerPrefs::SetString("shake", "1");
    team->PlayShakeF("late");
    RunUntil(engine::Time::GetTime() + 1.0f);
    EXPECT_EQ(shaker->shakes.size(), 1u);
}

TEST_F(FightTeamEffectsTest, VibrationTakesWholeSecondsAndIgnoresTheShakeSetting) {
    // The duration is cut, not rounded: 0.8 becomes 0 and 2.9 becomes 2. The host is still called
    // for a time of 0.
    Record("short", 1.0f, 0.8f, "0");
    Record("long", 1.0f, 2.9f, "0");
    engine::PlayerPrefs::SetString("shake", "0");
    team->PlayShowVibrator("short");
    team->PlayShowVibrator("long");
    EXPECT_EQ(host->calls, (std::vector<std::string>{"0,2,1", "2,2,1"}));
}

// Converting a NaN or an out-of-range float to an integer is undefined in C++, so the duration has
// to be checked before the cast. NaN, infinity and -2.5 end as 0, while the finite 3.0e9 is held
// at the largest 32-bit value, 2147483647.
TEST_F(FightTeamEffectsTest, NonFiniteOrHugeValuesWaitNothingAndVibrateWithinTheIntegerRange) {
    Record("nan", 1.0f, std::numeric_limits<float>::quiet_NaN(), "nan");
    Record("inf", 1.0f, std::numeric_limits<float>::infinity(), "inf");
    Record("huge", 1.0f, 3.0e9f, "-inf");
    Record("negative", 1.0f, -2.5f, "0");
    for (const char* key : {"nan", "inf", "huge", "negative"})
        team->PlayShowVibrator(key);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"0,2,1", "0,2,1", "2147483647,2,1", "0,2,1"}));
    // "negative" is left out because its delay is a plain "0"; the other three carry delays that
    // are not finite and must count as no delay. The list is cleared for each key, so the expected
    // size stays 1.
    for (const char* key : {"nan", "inf", "huge"}) {
        shaker->shakes.clear();
        team->PlayShakeF(key);
        player.RunFrame();
        EXPECT_EQ(shaker->shakes.size(), 1u) << key << " shakes at the next frame";
    }
}

TEST_F(FightTeamEffectsTest, AMissingOrMalformedRecordIsReportedAndDoesNoHarm) {
    Record("bad", 1.0f, 0.5f, "soon");
    // "absent" has no record, so there is neither a duration for the host nor a delay to wait for:
    // no call is made and no coroutine starts.
    team->PlayShowVibrator("absent");
    team->PlayShakeF("absent");
    EXPECT_TRUE(host->calls.empty());
    EXPECT_FALSE(team->shakeCoroutine.IsRunning());
    // "soon" does not parse as a number, yet the record exists, so its power and duration can
    // still be used.
    team->PlayShakeF("bad");  // shakes without a delay
    player.RunFrame();
    EXPECT_EQ(shaker->shakes.size(), 1u);
}

TEST_F(FightTeamEffectsTest, ASkillEventsShakeAndVibrationReachTheTeamThroughTheFlowSeam) {
    Record("now", 1.0f, 0.3f, "-1");
    // No team is passed to FlowLinks; it has to find the running one by itself. The 0.3 s duration
    // arrives at the host as 0.
    BattleLinks::SetFlow(std::make_shared<FlowLinks>());
    BattleLinks::Flow().PlayShakeF("now");
    BattleLinks::Flow().PlayShowVibrator("now");
    player.RunFrame();
    EXPECT_EQ(shaker->shakes.size(), 1u);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"0,2,1"}));
    BattleLinks::SetFlow(nullptr);
}

}  // namespace
