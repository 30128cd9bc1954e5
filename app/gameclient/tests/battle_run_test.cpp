// The headless stage battle: the result line's bytes, and one seed fought twice in one process
// giving the same outcome and the same message trace (the wall time aside), and each demo mode the
// same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/gameclient/battle_run.h"
#include "app/gameclient/tests/demo_content.h"
#include "battle/presentation/presentation_random.h"
#include "battle/skills/moving_skills.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/io/player_prefs.h"
#include "platform/physics/nav_mesh.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "ui/controls/misc/fly_item.h"
#include "ui/controls/screens/scene_load_window.h"

namespace {

using gameclient::BattleOutcome;

TEST(BattleLine, HoldsEveryFieldInOrderAndTakesMoreAtTheEnd) {
    BattleOutcome o;
    o.stage = 1;
    o.result = "EndWin";
    o.wavesCleared = 2;
    o.combatNum = 2;
    o.leftOwn = 3;
    o.leftEnemy = 0;
    o.castsOwn = 41;
    o.castsEnemy = 17;
    o.hitsOwn = 230;
    o.hitsEnemy = 96;
    o.frames = 2875;
    o.gameTime = 57.5;
    o.wallMs = 812.4;
    o.seed = -7;
    o.digest = 0x00ab'cdef'0123'4567ULL;
    std::string line = gameclient::BattleLine(o);
    EXPECT_EQ(line,
              "battle: stage=1 result=EndWin waves=2/2 left=3/0 casts=41/17 hits=230/96 frames=2875 "
              "gameTime=57.50 wall=812 seed=-7 digest=00abcdef01234567");
    gameclient::AppendField(line, "effects", "12/4");
    EXPECT_TRUE(line.ends_with(" digest=00abcdef01234567 effects=12/4"));
    EXPECT_EQ(gameclient::BattleJson(o).dump(),
              R"({"seed":-7,"stage":1,"result":"EndWin","waves":[2,2],"left":[3,0],"hp":[0.0,0.0],)"
              R"("frames":2875,"gameTime":57.5,"digest":"00abcdef01234567","mode":"stage"})");
}

TEST(StageBattle, OneSeedTwiceInOneProcessGivesTheSameOutcomeAndTrace) {
    gameclient::BattleRunOptions options;
    options.seed = 1;
    const BattleOutcome first = gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options);
    const BattleOutcome second = gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options);
    BattleOutcome a = first, b = second;
    a.wallMs = b.wallMs = 0.0;
    EXPECT_EQ(gameclient::BattleLine(a), gameclient::BattleLine(b));
    EXPECT_EQ(first.trace, second.trace);
    EXPECT_EQ(first.digest, second.digest);
    // Nothing of the battle's scene stays behind: a mesh left over was searched by every later
    // battle of the process (one more each time) and would answer another scene's paths.
    EXPECT_TRUE(engine::NavMesh::CalculateTriangulation().indices.empty());
    EXPECT_NE(std::find(first.trace.begin(), first.trace.end(), "GameOver"), first.trace.end())
        << "the stage entry's message is in the trace";
}

TEST(StageBattle, TheBattlesDrawsAreTheSameWithPresentationDrawingOrNot) {
    gameclient::BattleRunOptions options;
    options.seed = 1;
    BattleOutcome on = gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options);
    // Presentation off: every draw it asks for is answered without its stream.
    int draws = 0;
    auto& registry = Rw::Patch::Registry::Instance();
    Rw::Patch::SlotBase* whole = registry.Find("PresentationRandom", "Range", 0);
    Rw::Patch::SlotBase* real = registry.Find("PresentationRandom", "Range", 1);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(real, nullptr);
    whole->Set<int(PresentationRandom*, int, int)>([&draws](PresentationRandom*, int min, int) {
        ++draws;
        return min;
    });
    real->Set<float(PresentationRandom*, float, float)>([&draws](PresentationRandom*, float min, float) {
        ++draws;
        return min;
    });
    BattleOutcome off = gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options);
    whole->Clear();
    real->Clear();
    EXPECT_GT(draws, 0) << "the demo battle's presentation draws";
    on.wallMs = off.wallMs = 0.0;
    EXPECT_EQ(on.digest, off.digest) << "the digest holds the shared generator's state every frame";
    EXPECT_EQ(gameclient::BattleLine(on), gameclient::BattleLine(off));
}

TEST(StageBattle, ALoadingBarARewardFlightAndAShakeBesideTheBattleLeaveItsDigest) {
    gameclient::BattleRunOptions options;
    options.seed = 1;
    BattleOutcome alone = gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options);
    engine::RandomState ui, tween;
    options.beforeFight = [&ui, &tween] {
        ui = engine::UiRandom::State();
        tween = engine::TweenRandom::State();
        // The loading screen's bar fills in two steps of drawn lengths.
        engine::GameObject* screen = engine::GameObject::Create("SceneLoadWindow");
        engine::RectTransform::GetOrAdd(screen);
        auto* window = screen->AddComponent<SceneLoadWindow>();
        const auto part = [screen](const char* name) {
            engine::GameObject* child = engine::GameObject::Create(name);
            child->GetTransform()->SetParent(screen->GetTransform(), false);
            engine::RectTransform::GetOrAdd(child);
            return child;
        };
        window->obj3 = part("obj3");
        window->obj3->AddComponent<engine::Image>();
        window->img_pro = part("img_pro")->AddComponent<engine::Image>();
        window->ShowJpgView(nullptr, 0.0f, false);
        // A reward flies to its slot on drawn times through drawn points.
        engine::Transform* slot = engine::GameObject::Create("slot")->GetTransform();
        slot->SetPosition({6.0f, 4.0f, 0.0f});
        engine::GameObject::Create("reward")->AddComponent<FlyItem>()->Show(17, {}, slot);
        // And something shakes on drawn directions.
        engine::DOShakePosition(engine::GameObject::Create("shaken")->GetTransform(), 3.0f,
                                {1.0f, 1.0f, 1.0f});
    };
    options.afterFight = [&ui, &tween] {
        EXPECT_NE(engine::UiRandom::State(), ui) << "the bar and the flight drew";
        EXPECT_NE(engine::TweenRandom::State(), tween) << "the shake drew";
    };
    BattleOutcome beside = gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options);
    alone.wallMs = beside.wallMs = 0.0;
    EXPECT_EQ(alone.digest, beside.digest) << "what is shown draws from streams of its own";
    EXPECT_EQ(gameclient::BattleLine(alone), gameclient::BattleLine(beside));
}

TEST(StageBattle, TheValueBuffsActOnBothSidesOfTheDemoBattle) {
    gameclient::BattleRunOptions options;
    options.seed = 1;
    const BattleOutcome o = gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options);
    auto field = [&](const std::string& name) {
        for (const auto& [n, v] : o.extras)
            if (n == name) return v;
        return std::string();
    };
    // "<own>|<enemy>": each side's shields absorbed, its units took damage over time and healed.
    for (const char* name : {"absorbed", "dot", "healed"}) {
        const std::string v = field(name);
        SCOPED_TRACE(name);
        ASSERT_NE(v.find('|'), std::string::npos);
        EXPECT_NE(v.substr(0, v.find('|')), "0");
        EXPECT_NE(v.substr(v.find('|') + 1), "0");
    }
    EXPECT_NE(field("blocked"), "0|0") << "an immunity blocked a hold or a stun";
}

TEST(StageBattle, TheDemoBattlePushesLiftsAndPullsAndCountsThemBeforeTheMode) {
    gameclient::BattleRunOptions options;
    options.seed = 5;  // a battle in which a push lands (seed 1's has lifts and drags only)
    const BattleOutcome o = gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options);
    std::vector<std::string> names;
    for (const auto& [n, v] : o.extras) {
        names.push_back(n);
        if (n == "pushes" || n == "lifts" || n == "drags") {
            EXPECT_NE(v, "0") << n;
        }
    }
    ASSERT_GE(names.size(), 4u);
    const std::vector<std::string> last(names.end() - 4, names.end());
    EXPECT_EQ(last, (std::vector<std::string>{"pushes", "lifts", "drags", "mode"}));
}

TEST(StageBattle, ZhaoYunChargesThroughTheEnemyLineUpToItsHitCount) {
    gameclient::BattleRunOptions options;
    options.seed = 1;
    gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options);
    // The charge row ends on its third unit; nobody else in the demo charges.
    using Counts = std::vector<std::pair<std::int32_t, std::int32_t>>;
    EXPECT_EQ(ChargeHitCounts(), (Counts{{1001, 3}}));
}

TEST(StageBattle, KeepsItsPreferencesInMemoryAndForgetsThem) {
    gameclient::BattleRunOptions options;
    options.seed = 1;
    bool sawFile = true;
    options.instead = [&sawFile](engine::Player&) {
        engine::PlayerPrefs::SetInt("battle run test", 5);
        sawFile = std::filesystem::exists(engine::PlayerPrefs::StorePath());
        EXPECT_EQ(engine::PlayerPrefs::GetInt("battle run test"), 5);
    };
    gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options);
    EXPECT_FALSE(sawFile);
    EXPECT_FALSE(engine::PlayerPrefs::IsMemoryOnly());
    // The next battle starts from an empty store again.
    options.instead = [](engine::Player&) { EXPECT_FALSE(engine::PlayerPrefs::HasKey("battle run test")); };
    gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options);
    engine::PlayerPrefs::Close();
}

TEST(ModeBattle, EachModeTwiceWithOneSeedFightsOneBattle) {
    for (const char* mode : {"pvp", "boss", "town"}) {
        gameclient::BattleRunOptions options;
        options.seed = 1;
        options.mode = mode;
        BattleOutcome a = gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options);
        BattleOutcome b = gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options);
        a.wallMs = b.wallMs = 0.0;
        EXPECT_EQ(gameclient::BattleLine(a), gameclient::BattleLine(b)) << mode;
        EXPECT_EQ(a.mode, mode);
        EXPECT_TRUE(a.result == "EndWin" || a.result == "EndFail") << mode << ": " << a.result;
        EXPECT_TRUE(gameclient::BattleLine(a).ends_with(std::string(" mode=") + mode));
    }
}

// Seed 35 of the PVP round leaves a charger on each side halted short of its charge's end point by
// the stopping distance of its last approach; the halted charges end and the round is decided.
TEST(ModeBattle, AChargeHaltedShortOfItsEndStillLetsTheRoundEnd) {
    gameclient::BattleRunOptions options;
    options.seed = 35;
    options.mode = "pvp";
    const BattleOutcome o = gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options);
    EXPECT_FALSE(o.unfinished);
    EXPECT_TRUE(o.result == "EndWin" || o.result == "EndFail") << o.result;
    EXPECT_LT(o.gameTime, 120.0);
}

// Stage seeds whose battles stood still to the limit: a diver landed on its target's spot facing
// the ground and never faced it, chasers stood at their agents' stop a hair out of reach of a
// target higher or lower than they (one blinked beside a sinking unit, under the mesh), and a
// charger stood a hair short of its stopping distance (seed 4168) in a charge that never ended.
TEST(StageBattle, SeedsWhoseUnitsStoodStillAreDecided) {
    for (const std::int32_t seed : {785, 1108, 2370, 2896, 4168, 6300, 6396, 7687, 7950, 9619}) {
        gameclient::BattleRunOptions options;
        options.seed = seed;
        const BattleOutcome o = gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options);
        EXPECT_FALSE(o.unfinished) << "seed " << seed;
        EXPECT_EQ(o.result, "EndWin") << "seed " << seed;
        EXPECT_LT(o.gameTime, 120.0) << "seed " << seed;
    }
}

TEST(ModeBattle, TheClimbTwiceWithOneSeedFightsBothLayersAlike) {
    gameclient::BattleRunOptions options;
    options.seed = 2;
    options.mode = "babel";
    BattleOutcome a = gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options);
    BattleOutcome b = gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options);
    a.wallMs = b.wallMs = 0.0;
    EXPECT_EQ(gameclient::BattleLine(a), gameclient::BattleLine(b));
    EXPECT_EQ(a.layers, b.layers);
    ASSERT_EQ(a.layers.size(), 2u);
    EXPECT_TRUE(a.layers[0].starts_with("babel layer 1: EndWin, buffs 1, revived 0")) << a.layers[0];
    EXPECT_TRUE(a.layers[1].starts_with("babel layer 2: ")) << a.layers[1];
    EXPECT_TRUE(a.layers[1].ends_with(", buffs 1, revived 1")) << a.layers[1];
    EXPECT_TRUE(a.trace.size() > 0 && std::count(a.trace.begin(), a.trace.end(), "BabelReviveHero") == 1);
}

TEST(ModeBattle, TheTowerDefenceTwiceWithOneSeedFightsItsWavesAlike) {
    gameclient::BattleRunOptions options;
    options.seed = 3;
    options.mode = "td";
    BattleOutcome a = gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options);
    BattleOutcome b = gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options);
    a.wallMs = b.wallMs = 0.0;
    const std::string line = gameclient::BattleLine(a);
    EXPECT_EQ(line, gameclient::BattleLine(b));
    EXPECT_EQ(a.digest, b.digest);
    // The waves are fought until the scripts decide, and the line carries the mode's counts.
    EXPECT_TRUE(a.result == "EndWin" || a.result == "EndFail") << line;
    EXPECT_NE(line.find("/3 "), std::string::npos) << line;
    EXPECT_TRUE(std::regex_search(line, std::regex(" kills=[0-9]+ escapes=[0-9]+ home_hp=-?[0-9]+ ")))
        << line;
}

TEST(ModeBattle, TheTowerHeroesKillMonstersThatComeIntoRange) {
    // Heroes that stand without their models never finish an attack and every monster escapes.
    for (const std::int32_t seed : {1, 3}) {
        gameclient::BattleRunOptions options;
        options.seed = seed;
        options.mode = "td";
        const std::string line =
            gameclient::BattleLine(gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options));
        std::smatch kills;
        ASSERT_TRUE(std::regex_search(line, kills, std::regex(" kills=([0-9]+) "))) << line;
        EXPECT_GT(std::stoi(kills[1].str()), 0) << "seed " << seed << ": " << line;
    }
}

TEST(ModeBattle, AModeTheDemoLacksIsRefused) {
    gameclient::BattleRunOptions options;
    options.mode = "towerdefense";
    EXPECT_THROW(gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options),
                 std::runtime_error);
}

}  // namespace
