// The demo battle recorded and played back, each in a fresh session: what of its trace the
// playback brings back. Every kept key is sampled, and each object shows exactly the recorded pose
// at each of its keys (units hidden and shown again while keys pass included); the hero HP,
// god-skill morale and broadcast messages come back in order with their arguments.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/gameclient/battle_run.h"
#include "app/gameclient/tests/demo_content.h"
#include "platform/base/application.h"
#include "platform/core/player.h"
#include "platform/testing/scratch_dir.h"
#include "replay/record_manager.h"
#include "replay/record_object.h"
#include "replay/replay_data.h"
#include "replay/replay_manager.h"
#include "replay/replay_trace.h"
#include "replay/replay_trace_capture.h"

namespace {

// Picks the Message entries whose name is in the set, in entry order, each prefixed with its
// frame, so a message played back on another frame fails the comparison too.
std::vector<std::string> Only(const ReplayTrace& t, const std::set<std::string>& names) {
    std::vector<std::string> out;
    for (const ReplayTrace::Entry& e : t.Entries()) {
        if (e.kind != ReplayTrace::Kind::Message) continue;
        // The name starts after an eight-character prefix and runs up to the bracket that opens
        // the arguments. With the bracket at index 20, the 12 characters from index 8 give
        // UpdateHeroHp.
        const std::string name = e.text.substr(8, e.text.find('(') - 8);
        if (names.count(name)) out.push_back(std::to_string(e.frame) + " " + e.text);
    }
    return out;
}

// Each pose entry as its line, in comparison order.
std::vector<std::string> Poses(const ReplayTrace& t) {
    std::vector<std::string> out;
    for (const ReplayTrace::Entry& e : t.Entries())
        if (e.kind == ReplayTrace::Kind::Pose) out.push_back(std::to_string(e.frame) + " " + e.text);
    return out;
}

TEST(ReplayTraceCaptureDemo, ThePlaybackBringsBackEveryPoseOfItsObjectsAndTheHeroMessages) {
    engine::test::ScratchDir dir;
    engine::Application::SetDataPath((dir / "data").string());
    ReplayTrace live;
    std::vector<std::uint8_t> saved;
    {
        // The tap is declared outside both callbacks because it has to live from beforeFight,
        // where it starts, to afterFight, where it stops.
        ReplayTraceCapture::MessageTap tap;
        gameclient::BattleRunOptions options;
        options.beforeFight = [&] {
            RecordManager::is_record = true;
            RecordObject::ClearIndex();
            RecordManager::NewRecord(0, "demo", 1, "Map2");
            tap.Start(live, [] { return static_cast<std::int32_t>(RecordManager::GetFrameIndex()); });
        };
        options.afterFight = [&] {
            tap.Stop();
            const ReplayTraceCapture::Shown shown = ReplayTraceCapture::ShownRecorded();
            live.AddEnd(RecordManager::GetFrameIndex(), shown.own, shown.enemy);
            // The recorder hands its bytes over as a span, which owns nothing, so they are copied
            // into a vector that outlives the session and feeds StartReplay later.
            RecordManager::EndRecord([&saved](const std::string&, std::span<const std::uint8_t> bytes,
                                              float) { saved.assign(bytes.begin(), bytes.end()); });
            RecordManager::is_record = false;
            ReplayTraceCapture::AddKeptKeys(live, RecordManager::data());
        };
        const gameclient::BattleOutcome outcome =
            gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options);
        ASSERT_EQ(outcome.result, "EndWin");
    }
    ASSERT_FALSE(saved.empty());
    // The first 34 characters end right after the comma behind the enemy count, so the rest of the
    // summary is free to vary.
    EXPECT_EQ(live.Summary().substr(0, 34), "trace: result win, own 2, enemy 0,");
    ASSERT_GT(live.Poses(), 100u);

    ReplayTrace played;
    std::int32_t gameOver = 0;
    gameclient::BattleRunOptions options;
    options.instead = [&](engine::Player& player) {
        // A failed assertion here leaves only the lambda. gameOver then stays 0, and the check
        // after the session stops the test.
        ASSERT_TRUE(ReplayManager::StartReplay(saved));
        ReplayTraceCapture::MessageTap tap;
        tap.Start(played, [] { return ReplayManager::PlayingFrame(); });
        ReplayTraceCapture::PoseProbe probe(*ReplayManager::data());
        // The cap of 20000 frames keeps a playback that never reaches its end from hanging the
        // test. Sampling follows each RunFrame, so the frame that raises game_over is sampled as
        // well.
        for (int i = 0; i < 20000 && ReplayManager::counts().game_over == 0; ++i) {
            player.RunFrame();
            probe.Sample(played);
        }
        // Read before Exit, while the playback is still up.
        gameOver = ReplayManager::counts().game_over;
        ReplayManager::Exit();
    };
    gameclient::RunFreshStageBattle(gameclient_test::DemoContent(), options);
    ASSERT_EQ(gameOver, 1);

    EXPECT_EQ(played.Poses(), live.Poses()) << "every kept key sampled";
    EXPECT_EQ(Poses(played), Poses(live)) << "each object at its recorded pose at each of its keys";
    const std::set<std::string> heroMessages = {"UpdateHeroHp", "RefreshGodSkillMorale",
                                                "FightBattleBroadcast"};
    const std::vector<std::string> liveHero = Only(live, heroMessages);
    // Two empty lists would compare equal, so the recording must first hold a good number of these
    // messages.
    EXPECT_GT(liveHero.size(), 300u);
    EXPECT_EQ(Only(played, heroMessages), liveHero);
}

}  // namespace
