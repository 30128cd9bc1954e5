/*
 * Plays whole replays through ReplayManager, from the file's bytes over the scene entry to the end
 * of the last frame. Start hands over a list of timed frames, and Frames runs engine frames that
 * move the clock by 0.2 s each. Loads are asked for one second ahead of their frame; an object
 * still missing when its frame is played opens a wait, which holds the clock and the object's
 * events. The player's state and handler tables are static, so tests reset or clear what they
 * change.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/pool_keys.h"
#include "assets/pool_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/grid_template.h"
#include "battle/units/i_replay_links.h"
#include "platform/base/settings.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "replay/i_replay_object.h"
#include "replay/record_object_path.h"
#include "replay/tests/player_fixture.h"

namespace replay_test {
namespace {

using ReplayManagerTest = PlayerTest;

TEST_F(ReplayManagerTest, RefusedFilesTellTheScriptsAndCloseTheLoadingScreen) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* trace;
    };
    // The third entry has the gzip signature but stops inside the ten-byte header. The last one
    // unpacks well and is refused because it has nothing to play. Only the old version has a trace
    // of its own; the others share kUnreadable.
    const std::vector<Case> cases = {
        {"v2", ReplayFile::WriteGzip(Replay({{0.5f, {}}}, "v2")), ReplayManager::kTooOld},
        {"not gzip", ReplayFile::WriteRaw(Replay({{0.5f, {}}})), ReplayManager::kUnreadable},
        {"damaged", {0x1f, 0x8b, 8, 0, 0, 0}, ReplayManager::kUnreadable},
        {"no frames", ReplayFile::WriteGzip(Replay({})), ReplayManager::kUnreadable},
    };
    for (const Case& c : cases) {
        // Empties the list on the script side, so that Fired shows this case alone. The interface
        // calls and traces are compared with their earlier counts instead.
        ZluaMgr::Instance().LuaEnv()->DoString("MessageManager.fired = {}", "clear");
        const std::size_t closes = ui->Calls().size();
        const std::size_t traced = lines->Count(c.trace);
        EXPECT_FALSE(ReplayManager::StartReplay(c.bytes)) << c.name;
        EXPECT_EQ(Fired(), "OnRePlayFailByVersion") << c.name;
        EXPECT_EQ(lines->Count(c.trace), traced + 1) << c.name;
        ASSERT_EQ(ui->Calls().size(), closes + 1) << c.name;
        EXPECT_EQ(ui->Calls().back(), "SceneLoadWindow.CloseView") << c.name;
    }
    EXPECT_TRUE(scenes.empty()) << "no refused file enters the scene";
    EXPECT_EQ(ReplayManager::data(), nullptr);
}

TEST_F(ReplayManagerTest, AStartEntersMap11AndTellsTheScriptsOnceTheSceneIsThere) {
    // The fixture keeps the scene's callback in loaded and does not run it, so the time between
    // the request and the arrival of the scene can be looked at.
    deferLoad = true;
    ASSERT_TRUE(Start({{0.5f, {NewObject(30001)}}, {0.9f, {}}}));
    EXPECT_EQ(scenes, std::vector<std::string>{"Map11"});
    EXPECT_EQ(Fired(), "");
    EXPECT_FALSE(ReplayManager::HasNextFrame()) << "playback starts with the scene";
    ASSERT_TRUE(loaded);
    loaded();
    EXPECT_EQ(Fired(), "UpdateHeroSkillIcon");
    EXPECT_TRUE(ReplayManager::HasNextFrame());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    // Three steps bring the clock to 0.6, past the frame at 0.5. The new object is in the table
    // but stays inactive until an event enables it.
    Frames(3);
    ASSERT_NE(ReplayManager::GetReplayObject(30001), nullptr);
    EXPECT_FALSE(ReplayManager::GetReplayObject(30001)->gameObject()->ActiveSelf());
}

TEST_F(ReplayManagerTest, TheClockPlaysAFrameOnlyOnceItIsStrictlyPast) {
    struct Case {
        const char* name;
        std::vector<float> frameTimes;
        int engineFrames;
        int played;
    };
    // With steps of 0.2, two engine frames give a clock of 0.4, which is not past a frame at 0.4;
    // the third gives 0.6 and plays it. In the last case a single step to 0.2 passes 0.05, 0.1 and
    // 0.15 but not 0.3, so three frames are played together.
    const std::vector<Case> cases = {
        {"equal to the clock: waits one engine frame", {0.4f}, 2, 0},
        {"played in the next one", {0.4f}, 3, 1},
        {"0.5 is not played at clock 0.4", {0.5f}, 2, 0},
        {"0.5 is played at clock 0.6", {0.5f}, 3, 1},
        {"catch-up: several in one engine frame", {0.05f, 0.1f, 0.15f, 0.3f}, 1, 3},
    };
    for (const Case& c : cases) {
        ReplayManager::Reset();
        // Set again after the reset. This entry calls done at once, so the playback is already
        // running when Start returns.
        ReplayManager::SetSceneEntry([](const std::string&, std::function<void()> done) { done(); });
        std::vector<FrameSpec> frames;
        for (float t : c.frameTimes)
            frames.push_back({t, {}});
        ASSERT_TRUE(Start(frames)) << c.name;
        Frames(c.engineFrames);
        EXPECT_EQ(ReplayManager::counts().frames_played, c.played) << c.name;
        // The index points at the next frame to play, so it equals the number of frames played.
        EXPECT_EQ(ReplayManager::index_frame(), c.played) << c.name;
    }
}

TEST_F(ReplayManagerTest, ALoadIsRequestedALeadAheadAndALateArrivalHoldsThePlayback) {
    // The pre-load handler only notes the request; the test delivers the object.
    std::vector<float> requested;
    ReplayManager::strategy_alloc()[Kind::LoadObject] =
        [&requested](const std::shared_ptr<ReplayEventSingle>&) {
            requested.push_back(ReplayManager::time());
        };
    std::vector<std::string> applied;
    // Replaces the real handlers with ones that only note their name, so the test sees when held
    // events are applied and in which order.
    ReplayObject::strategy()[ObjectKind::Enable] = [&applied](ReplayObject&, const ReplayObjectEventBase&) {
        applied.push_back("Enable");
    };
    ReplayObject::strategy()[ObjectKind::Disable] = [&applied](ReplayObject&, const ReplayObjectEventBase&) {
        applied.push_back("Disable");
    };
    ASSERT_TRUE(
        Start({{4.0f,
                {Event(Kind::LoadObject, {Value::From(std::uint16_t{30001}), Value::From(std::string("a"))}),
                 ObjectEvent(30001, ObjectKind::Enable), ObjectEvent(30001, ObjectKind::Disable)}},
               {4.3f, {NewObject(30002)}}}));
    // The frame is at 4.0, so its load is due at 3.0: still silent at 2.8, asked for with the next
    // step.
    Frames(14);  // clock 2.8
    EXPECT_TRUE(requested.empty());
    Frames(1);  // clock 3.0
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_NEAR(requested[0], 3.0f, 1e-4f);
    Frames(6);  // clock 4.2: the frame is played, its wait opens, its object events are held
    EXPECT_EQ(ReplayManager::WaitCount(), 1u);
    EXPECT_EQ(ReplayManager::HeldEvents(), 2u);
    // The wait stops the clock itself and not only the frames. Otherwise the playback would jump
    // over everything that came due during the wait once the object arrived.
    const float held = ReplayManager::time();
    Frames(5);
    EXPECT_FLOAT_EQ(ReplayManager::time(), held) << "the clock stands while waiting";
    EXPECT_EQ(ReplayManager::GetReplayObject(30002), nullptr) << "the next frame waits too";
    EXPECT_TRUE(applied.empty());
    // Stands in for a late load: registering an object under the index is what ends the wait. The
    // held events are then applied in their recorded order, Enable before Disable.
    ReplayManager::SetIndex(*ReplayObject::Alloc(engine::GameObject::Create("late")), 30001, "a");
    Frames(1);
    EXPECT_EQ(applied, (std::vector<std::string>{"Enable", "Disable"}));
    EXPECT_EQ(ReplayManager::HeldEvents(), 0u);
    // The clock goes on from 4.2, where it stood, and needs these steps to get past the frame at
    // 4.3.
    Frames(2);
    EXPECT_NE(ReplayManager::GetReplayObject(30002), nullptr);
    // The table outlives the test, and its handlers refer to the local vector applied; left there,
    // they would write to a destroyed object.
    ReplayObject::strategy().clear();
}

TEST_F(ReplayManagerTest, AWaitWithoutItsObjectEndsAtOnceOnFailureOrAfterTheTimeOut) {
    engine::ScopedSetting timeout(ReplayManager::kWaitTimeoutSetting, "1");
    // 30001: the load fails (no such asset); 30002: nothing ever answers.
    ReplayManager::strategy_alloc()[Kind::AllocObject] = [](const std::shared_ptr<ReplayEventSingle>&) {};
    ASSERT_TRUE(
        Start({{1.1f,
                {Event(Kind::LoadObject, {Value::From(std::uint16_t{30001}), Value::From(std::string("x"))}),
                 ObjectEvent(30001, ObjectKind::Enable)}},
               {1.5f,
                {Event(Kind::AllocObject, {Value::From(std::uint16_t{30002}), Value::From(std::string("y"))}),
                 ObjectEvent(30002, ObjectKind::Enable)}},
               {1.7f, {NewObject(30003)}}}));
    Frames(7);  // clock 1.4: the failed load's wait closed at once
    ASSERT_NE(ReplayManager::GetReplayObject(30001), nullptr);
    // A failed load still fills the index, with a placeholder whose asset hash is -1. That closes
    // the wait, and later events for the index find an entry that they can be dropped against.
    EXPECT_EQ(ReplayManager::GetReplayObject(30001)->GetAssetHash(), -1) << "a placeholder";
    EXPECT_EQ(ReplayManager::WaitCount(), 0u);
    const std::size_t dropped = lines->Count("ReplayManager fail ReplayObjectRecyle 30001");
    EXPECT_EQ(dropped, 1u) << "its event is logged and dropped";
    Frames(1);  // clock 1.6: the silent wait opens
    EXPECT_EQ(ReplayManager::WaitCount(), 1u);
    // Four steps are 0.8 s of waiting, below the limit of 1 s; the two after them make 1.2 s and
    // close the wait. The frame at 1.7 is held back in the meantime.
    Frames(4);
    EXPECT_EQ(ReplayManager::counts().waits_timed_out, 0);
    EXPECT_EQ(ReplayManager::GetReplayObject(30003), nullptr);
    Frames(2);  // one second of real time has passed
    EXPECT_EQ(ReplayManager::counts().waits_timed_out, 1);
    ASSERT_NE(ReplayManager::GetReplayObject(30002), nullptr);
    // A timed out wait ends like a failed load, with a placeholder, so the playback need not tell
    // the two apart afterwards.
    EXPECT_EQ(ReplayManager::GetReplayObject(30002)->GetAssetHash(), -1);
    Frames(2);
    EXPECT_NE(ReplayManager::GetReplayObject(30003), nullptr) << "playback went on";
    EXPECT_EQ(lines->Count("ReplayManager fail ReplayObjectRecyle 30002"), 1u);
}

// The same allocation is tried behind both forms of InitOver. Behind the form with a parameter
// list it belongs to the running game and waits until InitOver has been played; behind the single
// form it counts as part of the initial load and goes out with the usual lead.
TEST_F(ReplayManagerTest, AnAllocationAfterAnInitOverWithParametersWaitsForIt) {
    for (const bool carried : {true, false}) {
        ReplayManager::Reset();
        ReplayManager::SetSceneEntry([](const std::string&, std::function<void()> done) { done(); });
        std::vector<float> requested;
        ReplayManager::strategy_alloc()[Kind::AllocObject] =
            [&requested](const std::shared_ptr<ReplayEventSingle>&) {
                requested.push_back(ReplayManager::time());
            };
        const auto initOver = carried ? Event(Kind::InitOver, {}) : Single(Kind::InitOver);
        ASSERT_TRUE(Start({{2.0f,
                            {initOver, Event(Kind::AllocObject, {Value::From(std::uint16_t{30001}),
                                                                 Value::From(std::string("a"))})}}}));
        // The allocation is for 2.0 and so due at 1.0. At 1.2 only the order relative to InitOver
        // can still hold it back.
        Frames(6);  // clock 1.2
        if (carried) {
            EXPECT_TRUE(requested.empty());
            Frames(3);  // clock 1.8
            EXPECT_TRUE(requested.empty()) << "due, but InitOver has not been played";
            Frames(2);  // clock 2.0: the frame plays
            EXPECT_TRUE(ReplayManager::is_inited());
        } else {
            ASSERT_EQ(requested.size(), 1u);
            EXPECT_NEAR(requested[0], 1.0f, 1e-4f);
        }
    }
}

TEST_F(ReplayManagerTest, PauseHoldsTheClockAtTimeScaleZeroAndResumeSetsOne) {
    // One frame far ahead keeps the playback from running out while the clock is watched.
    ASSERT_TRUE(Start({{10.0f, {}}}));
    Frames(2);
    ReplayManager::Pause();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    const float at = ReplayManager::time();
    Frames(3);
    EXPECT_FLOAT_EQ(ReplayManager::time(), at);
    // Changed during the pause to show that Resume sets the scale to 1 and does not bring back an
    // earlier value.
    engine::Time::SetTimeScale(2.0f);
    ReplayManager::Resume();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(ReplayManager::is_pause());
    Frames(1);
    EXPECT_GT(ReplayManager::time(), at);
}

TEST_F(ReplayManagerTest, TheEndFiresGameOverThreeScaledSecondsLaterAndExits) {
    ASSERT_TRUE(Start({{0.1f, {NewObject(30001), Single(Kind::End)}}}));
    // One step to 0.2 plays the frame at 0.1. The object outlives the End event: the table is
    // emptied only when the timer fires.
    Frames(1);
    ASSERT_NE(ReplayManager::GetReplayObject(30001), nullptr);
    EXPECT_FALSE(ReplayManager::HasNextFrame());
    // Fourteen steps are 2.8 s, short of the 3 s timer; two more make 3.2 s.
    Frames(14);  // 2.8 s after the end
    EXPECT_EQ(Fired(), "UpdateHeroSkillIcon");
    Frames(2);
    EXPECT_EQ(Fired(), "UpdateHeroSkillIcon|GameOver");
    EXPECT_EQ(ReplayManager::GetReplayObject(30001), nullptr) << "the table is emptied";
    EXPECT_EQ(ReplayManager::counts().game_over, 1);
}

TEST_F(ReplayManagerTest, TheEndTimerOfAnEarlierPlaybackLeavesAReplayStartedMeanwhileAlone) {
    ASSERT_TRUE(Start({{0.1f, {Single(Kind::End)}}}));
    Frames(1);  // the end timer runs
    // The timer has now run for about one second. The 15 steps after the second start would take
    // it well past its three, while the new clock stays below its first frame at 10.
    Frames(5);
    ASSERT_TRUE(Start({{10.0f, {NewObject(30001)}}, {20.0f, {}}}));
    Frames(15);  // past the first playback's 3 s
    // If the timer were not tied to its own playback, it would report the end and empty the table
    // in the middle of the new one.
    EXPECT_EQ(Fired().find("GameOver"), std::string::npos);
    EXPECT_EQ(ReplayManager::counts().game_over, 0);
    EXPECT_TRUE(ReplayManager::HasNextFrame()) << "the new playback goes on";
}

TEST_F(ReplayManagerTest, AWaitCountsPlaybackTimeSoAPauseLongerThanItsTimeOutDropsNothing) {
    engine::ScopedSetting timeout(ReplayManager::kWaitTimeoutSetting, "1");
    ReplayManager::strategy_alloc()[Kind::AllocObject] = [](const std::shared_ptr<ReplayEventSingle>&) {};
    std::vector<std::string> applied;
    ReplayObject::strategy()[ObjectKind::Enable] = [&applied](ReplayObject&, const ReplayObjectEventBase&) {
        applied.push_back("Enable");
    };
    ASSERT_TRUE(
        Start({{0.3f,
                {Event(Kind::AllocObject, {Value::From(std::uint16_t{30001}), Value::From(std::string("y"))}),
                 ObjectEvent(30001, ObjectKind::Enable)}},
               {5.0f, {}}}));
    Frames(2);  // clock 0.4: the wait opens
    ASSERT_EQ(ReplayManager::WaitCount(), 1u);
    // Two steps put 0.4 s on the wait. The pause then lasts 3 s, three times the limit, and the
    // one step after it brings the wait to 0.6 s, still below 1 s.
    Frames(2);  // 0.4 s of it
    ReplayManager::Pause();
    Frames(15);  // 3 s paused
    ReplayManager::Resume();
    Frames(1);
    EXPECT_EQ(ReplayManager::counts().waits_timed_out, 0) << "the pause did not count";
    EXPECT_EQ(ReplayManager::WaitCount(), 1u);
    // The object arrives after the pause, and its Enable event must have been kept until now.
    ReplayManager::SetIndex(*ReplayObject::Alloc(engine::GameObject::Create("late")), 30001, "y");
    Frames(1);
    EXPECT_EQ(applied, (std::vector<std::string>{"Enable"})) << "the object's events are played";

    // Unpaused, the same wait times out after its second of playback.
    ReplayManager::Reset();
    ReplayManager::SetSceneEntry([](const std::string&, std::function<void()> done) { done(); });
    ReplayManager::strategy_alloc()[Kind::AllocObject] = [](const std::shared_ptr<ReplayEventSingle>&) {};
    ASSERT_TRUE(
        Start({{0.3f,
                {Event(Kind::AllocObject, {Value::From(std::uint16_t{30001}), Value::From(std::string("y"))}),
                 ObjectEvent(30001, ObjectKind::Enable)}},
               {5.0f, {}}}));
    Frames(2);
    ASSERT_EQ(ReplayManager::WaitCount(), 1u);
    Frames(4);
    EXPECT_EQ(ReplayManager::counts().waits_timed_out, 0);
    Frames(2);
    EXPECT_EQ(ReplayManager::counts().waits_timed_out, 1);
    ReplayObject::strategy().clear();
}

TEST_F(ReplayManagerTest, RecyclingAnIndexTwiceFindsThePlaceholderTheSecondTime) {
    const auto recycle = ReplayEvent::Create(Kind::RecyleObject, {Value::From(std::uint16_t{30001})});
    // Recycling can only act on an index that is in the table; the result tells the caller whether
    // there was an entry.
    EXPECT_FALSE(ReplayManager::TryRecyle(*recycle)) << "an index without an entry";
    ASSERT_TRUE(Start({{0.1f, {NewObject(30001)}}}));
    Frames(1);
    // Taken before the recycling, because afterwards the table holds a placeholder and no longer
    // leads to this game object.
    engine::Ref<engine::GameObject> go = ReplayManager::GetReplayObject(30001)->gameObject();
    ASSERT_TRUE(go);
    EXPECT_TRUE(ReplayManager::TryRecyle(*recycle));
    EXPECT_EQ(ReplayManager::GetReplayObject(30001)->GetAssetHash(), -1);
    EXPECT_EQ(go->GetComponent<ReplayObject>(), nullptr) << "the component goes at once";
    EXPECT_EQ(lines->Count("ReplayRecyleObject=30001"), 1u);
    // The placeholder counts as an entry, so the call succeeds again, but nothing is left to give
    // back and no second trace is written.
    EXPECT_TRUE(ReplayManager::TryRecyle(*recycle));
    EXPECT_EQ(lines->Count("ReplayRecyleObject=30001"), 1u) << "the second finds the placeholder";
    EXPECT_EQ(ReplayManager::GetReplayObject(30001)->GetAssetHash(), -1);
}

TEST_F(ReplayManagerTest, ACopyWithoutItsTemplateOrParentIsDropped) {
    // The parameters are the new index, the template and the parent. The first copy names the
    // parent 30009, which does not exist, and is dropped with a trace of the three numbers. The
    // second finds 30003 because that object is made earlier in the same frame, so the order of
    // events within a frame matters.
    ASSERT_TRUE(Start(
        {{0.1f,
          {NewObject(30001),
           Event(Kind::TempPrefab, {Value::From(std::uint16_t{30002}), Value::From(std::uint16_t{30001}),
                                    Value::From(std::uint16_t{30009})}),
           NewObject(30003),
           Event(Kind::TempPrefab, {Value::From(std::uint16_t{30004}), Value::From(std::uint16_t{30001}),
                                    Value::From(std::uint16_t{30003})})}}}));
    Frames(1);
    EXPECT_EQ(ReplayManager::GetReplayObject(30002), nullptr);
    EXPECT_EQ(lines->Count("ReplayManager TempPrefab Fail=30002,30001,30009"), 1u);
    IReplayObject* copy = ReplayManager::GetReplayObject(30004);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->Parent(), ReplayManager::GetReplayObject(30003)->transform());
    EXPECT_NE(copy->gameObject(), ReplayManager::GetReplayObject(30001)->gameObject());
}

TEST_F(ReplayManagerTest, SceneObjectsAreFoundByTheirPathAndTheBattleSceneLoadEndsPlayback) {
    // The path of a scene object is a list of child positions below a root or a parent object.
    // Under Root, a is child 0 and b is child 1.
    engine::GameObject* root = engine::GameObject::Create("Root");
    for (const char* name : {"a", "b"})
        engine::GameObject::Create(name)->GetTransform()->SetParent(root->GetTransform());
    const auto cache = [](std::uint16_t index, std::uint16_t parent, std::string rootName,
                          std::vector<std::uint8_t> path) {
        return Event(Kind::CacheObject,
                     {Value::From(index),
                      Value::From(RecordObjectPath(parent, std::move(rootName), "", std::move(path)))});
    };
    // Path 1 leads to b. Path 5 is beyond the two children, so index 2 stays without an entry and
    // is traced. The third looks for the object with index 9 as parent, which is missing and has a
    // trace of its own.
    ASSERT_TRUE(Start(
        {{0.1f, {cache(1, 0, "Root", {1}), cache(2, 0, "Root", {5}), cache(3, 9, "", {0})}}, {100.0f, {}}}));
    Frames(1);
    ASSERT_NE(ReplayManager::GetReplayObject(1), nullptr);
    EXPECT_EQ(ReplayManager::GetReplayObject(1)->gameObject()->Name(), "b");
    EXPECT_EQ(ReplayManager::GetReplayObject(2), nullptr);
    EXPECT_EQ(lines->Count("Fail Cache=2,0,Root"), 1u);
    EXPECT_EQ(lines->Count("Fail Cache Not Find Parent=3,9,"), 1u);
    // The exit is called through the battle links, the way battle code reaches the player. It
    // empties the table and stops the updates.
    BattleLinks::Replay().ReplayExit();
    EXPECT_EQ(ReplayManager::GetReplayObject(1), nullptr);
    const float at = ReplayManager::time();
    Frames(3);
    EXPECT_FLOAT_EQ(ReplayManager::time(), at) << "no update after the exit";
    // A cached object belongs to the scene and not to the replay, so leaving the replay must not
    // destroy it.
    EXPECT_NE(root->GetTransform()->GetChild(1)->GetGameObject(), nullptr) << "a scene object stays";
}

TEST_F(ReplayManagerTest, PooledAndLoadedObjectsArriveAheadOfTheirFrameWithTheirKeys) {
    dir.Write("Assets/Art/Model/X.prefab", R"({"name": "X"})");
    dir.Write("Assets/Art/Model/Y Z.prefab", R"({"name": "YZ"})");
    // AllocObject takes its object from the pool, so a PoolManager has to be there before the
    // start.
    engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    ASSERT_NE(PoolManager::Instance.Get(), nullptr);
    // The allocation's path has a space before X that the file on disk lacks, while the load's
    // path has one that belongs to the file name. Removing spaces in both would break the load,
    // keeping them in both would break the allocation.
    ReplayData d =
        Replay({{2.0f,
                 {Event(Kind::AllocObject, {Value::From(std::uint16_t{30001}),
                                            Value::From(std::string("Assets/Art/Model/ X.prefab"))}),
                  Event(Kind::LoadObject, {Value::From(std::uint16_t{30002}),
                                           Value::From(std::string("Assets/Art/Model/Y Z.prefab"))})}}});
    d.frames[0].AddPostion(30001, 100, 0, 0);
    ASSERT_TRUE(ReplayManager::StartReplay(ReplayFile::WriteGzip(d)));
    Frames(7);  // clock 1.4: both pre-loads were due at 1.0
    IReplayObject* pooled = ReplayManager::GetReplayObject(30001);
    IReplayObject* loaded = ReplayManager::GetReplayObject(30002);
    ASSERT_NE(pooled, nullptr) << "the pool's path has no spaces";
    ASSERT_NE(loaded, nullptr) << "the load keeps its spaces";
    EXPECT_FALSE(pooled->gameObject()->ActiveSelf());
    EXPECT_FALSE(loaded->gameObject()->ActiveSelf());
    EXPECT_EQ(pooled->transform()->Parent(), nullptr);
    EXPECT_EQ(pooled->GetAssetHash(), PoolKeys::Id("Assets/Art/Model/X.prefab"));
    // The clock is at 1.4 and the only key is at 2.0, yet the object already stands at that key.
    // It does not have to move there when its frame is played.
    EXPECT_FLOAT_EQ(pooled->transform()->Position().x, d.frames[0].postions[0].postion().x)
        << "the object took its key";
    // Eleven steps in all, clock 2.2: the frame at 2.0 has been played, and both objects were
    // there already, so no wait remains to hold the clock.
    Frames(4);
    EXPECT_FALSE(ReplayManager::IsWait()) << "the waits at the frame found both";
    EXPECT_FALSE(ReplayManager::HasNextFrame());
}

TEST_F(ReplayManagerTest, ANewStartStopsThePlaybackItReplaces) {
    ASSERT_TRUE(Start({{0.1f, {NewObject(30001)}}, {100.0f, {}}}));
    Frames(2);
    ASSERT_TRUE(ReplayManager::HasNextFrame());
    // Holds back the second scene, so the test can look at the state between the old playback and
    // the new one.
    deferLoad = true;
    ASSERT_TRUE(Start({{0.1f, {NewObject(30002)}}}));
    // The old playback still had its frame at 100 to come; it is gone as soon as the new start is
    // accepted, not only when the scene arrives.
    EXPECT_FALSE(ReplayManager::HasNextFrame());
    const float at = ReplayManager::time();
    Frames(3);
    EXPECT_FLOAT_EQ(ReplayManager::time(), at) << "nothing plays until the new scene is there";
    ASSERT_TRUE(loaded);
    loaded();
    Frames(1);
    EXPECT_NE(ReplayManager::GetReplayObject(30002), nullptr);
    // The table of the replaced playback is emptied, so an index from it cannot be mistaken for an
    // object of the new one.
    EXPECT_EQ(ReplayManager::GetReplayObject(30001), nullptr);
}

TEST_F(ReplayManagerTest, AStartEmptiesTheFormationSlots) {
    engine::GameObject* go = engine::GameObject::Create("FightTeam");
    go->SetActive(false);
    FightTeam* team = go->AddComponent<FightTeam>();
    FightTeam::instance = team;
    std::vector<engine::Transform*> models;
    // Builds two slots, each a root with one model and two children below it, like a formation
    // left over from an earlier battle.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* root = engine::GameObject::Create("Pos" + std::to_string(i + 1));
        engine::GameObject* model = engine::GameObject::Create("model");
        model->GetTransform()->SetParent(root->GetTransform());
        for (const char* left : {"a", "b"})
            engine::GameObject::Create(left)->GetTransform()->SetParent(model->GetTransform());
        team->slotPos.push_back(root);
        team->slotTemplate.push_back(std::make_shared<GridTemplate>(root));
        models.push_back(model->GetTransform());
    }
    // No engine frame is run: the slots are emptied by the start itself, before anything is
    // played.
    ASSERT_TRUE(Start({{0.5f, {}}}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(team->slotPos[static_cast<std::size_t>(i)]->ActiveSelf()) << i;
        // Both children must be gone. Removing them by position while the list shrinks would leave
        // one behind, which a single child would not show.
        EXPECT_EQ(models[static_cast<std::size_t>(i)]->ChildCount(), 0) << i;
    }
    // The static pointer was set by hand and would otherwise still lead to this test's object in
    // later tests.
    FightTeam::instance = nullptr;
}

}  // namespace
}  // namespace replay_test
