/*
 * Drives the recorder through whole recordings and checks what ends up in the frames, the saved
 * file and the callback. A test starts a recording, acts on game objects directly or through the
 * BattleLinks seam, and lets ticks open new frames; a frame joins data().frames once the next one
 * opens or the recording ends. EndRecord stops the recording, writes the file and then hands over
 * its bytes. The recorder is static state shared by the tests, as are the report sink and the
 * resource component, so tests that set those two clear them again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "battle/units/i_replay_links.h"
#include "foundation/base/debug.h"
#include "platform/resource/resource_component.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "replay/record_key.h"
#include "replay/record_manager.h"
#include "replay/record_report.h"
#include "replay/replay_exception.h"
#include "replay/replay_file.h"
#include "replay/replay_manager.h"
#include "replay/tests/recorder_fixture.h"
#include "util/game_entry.h"

using replay_test::RecorderTest;
using Rw::Reflection::Value;

namespace {

using RecordManagerTest = RecorderTest;

// Being noreturn lets factories with different result types call this without a return statement
// of their own. It throws as well as failing the test, so no made-up event can reach the recorder.
[[noreturn]] std::shared_ptr<ReplayDataBase> NeverCalled() {
    ADD_FAILURE() << "a factory ran while recording was off";
    throw std::logic_error("factory ran");
}

}  // namespace

// Battle code calls these hooks whether or not a recording runs, so with recording off they must
// answer 0, build no event and leave the object without a record.
TEST_F(RecordManagerTest, OffHooksAnswerZeroAndRunNoFactory) {
    IReplayLinks& seam = BattleLinks::Replay();
    engine::GameObject* g = Make("unit");
    EXPECT_FALSE(seam.IsRecording());
    seam.RecordObjectEvent([]() -> std::optional<RecordedByteEvent> { NeverCalled(); });
    seam.RecordObjectSingleEvent([]() -> std::optional<RecordedByteEvent> { NeverCalled(); });
    seam.RecordValuesEvent([]() -> std::optional<RecordedEvent> { NeverCalled(); });
    RecordManager::RecordEvent([]() -> std::shared_ptr<ReplayDataBase> { NeverCalled(); });
    RecordManager::RecordObjectEvent([]() -> std::shared_ptr<ReplayObjectEventBase> { NeverCalled(); });
    EXPECT_EQ(seam.AllocLoadIndex("Assets/A.prefab"), 0);
    EXPECT_EQ(seam.GetFrameIndex(), 0);
    EXPECT_EQ(seam.GetIndex(g->GetTransform()), 0);
    EXPECT_EQ(seam.RecordKeyValue("idle"), 0);
    seam.RecordNewObject(g);
    seam.UpdateObject(g, true);
    seam.SetRecord(g, true);
    seam.RecordCache(g);
    EXPECT_EQ(RecordObject::GetActiveRecord(g), nullptr);
    EXPECT_EQ(RecordManager::AllocIndex("Assets/B.prefab"), 0);
    // Ending without a recording is a plain false: the callback stays silent and no file appears.
    EXPECT_FALSE(RecordManager::EndRecord([](auto&&...) { ADD_FAILURE() << "callback while off"; }));
    EXPECT_FALSE(std::filesystem::exists(RepPath("t_1")));
}

// HasRecord only asks: an object it is asked about gets no index and no CacheObject event, where
// GetIndex gives one.
TEST_F(RecordManagerTest, HasRecordAsksWithoutGivingAnIndex) {
    IReplayLinks& seam = BattleLinks::Replay();
    engine::GameObject* g = Make("point");
    EXPECT_FALSE(seam.HasRecord(g)) << "recording off";
    Start();
    EXPECT_FALSE(seam.HasRecord(g));
    EXPECT_FALSE(seam.HasRecord(nullptr));
    // These two checks have to stand before GetIndex below, which itself attaches the record and
    // adds the event.
    EXPECT_EQ(RecordObject::GetActiveRecord(g), nullptr);
    EXPECT_TRUE(RecordManager::curr_frame()->events.empty());
    EXPECT_NE(seam.GetIndex(g->GetTransform()), 0);
    EXPECT_TRUE(seam.HasRecord(g));
}

TEST_F(RecordManagerTest, FramesOpenAtTheSumOfUnscaledFrameTimes) {
    Start();
    ASSERT_NE(RecordManager::last_frame(), nullptr);
    EXPECT_EQ(RecordManager::last_frame()->index, 1);
    EXPECT_EQ(RecordManager::last_frame()->time, 0.0f);
    EXPECT_EQ(RecordManager::GetFrameIndex(), 1);
    Mark();
    float sum = 0.0f;
    // Ticks 2 to 6 each open one frame. Frame 1 was marked above, and 2 and 6 are marked here, so
    // those three are the ones with events.
    for (int k = 2; k <= 6; ++k) {
        player->RunFrames(1);
        // The expected time is summed in float, step by step, because the comparison below is
        // exact; multiplying k by the step could differ in the last bits.
        sum += static_cast<float>(kDt);
        ASSERT_EQ(RecordManager::GetFrameIndex(), k);
        EXPECT_EQ(RecordManager::last_frame()->time, sum) << k;
        // Frames 3 and 5 get only keys, frame 4 nothing: none of the three is stored.
        if (k == 3 || k == 5)
            RecordManager::RecordPostion(30001, 1, 2, 3);
        else if (k != 4)
            Mark();
    }
    // Frame 6 is still open after the loop. One more tick opens frame 7 and so moves 6 into the
    // stored list.
    player->RunFrames(1);
    const auto& frames = RecordManager::data().frames;
    ASSERT_EQ(frames.size(), 3u);
    // Dropped frames leave gaps in the numbering: the list holds 1, 2 and 6, so a position in the
    // list does not give a frame's index.
    EXPECT_EQ(frames[0].index, 1);
    EXPECT_EQ(frames[1].index, 2);
    EXPECT_EQ(frames[2].index, 6);
    for (const ReplayFrame& f : frames)
        EXPECT_TRUE(f.postions.empty()) << f.index;
}

TEST_F(RecordManagerTest, EndRecordContinuity) {
    struct Case {
        const char* name;
        std::vector<float> gaps;  // seconds before each later tick; a negative gap: tick without events
        bool continuous;
    };
    // A recording counts as continuous while stored neighbours lie at most three seconds apart per
    // index step. In the second case the middle tick has no events and is dropped, leaving index 1
    // at 0 s and index 3 at 7 s: 7 / 2 = 3.5, which is too much. Exactly 3 / 1 = 3 still passes.
    const Case cases[] = {
        {"one second per index", {1.0f, 1.0f, 1.0f}, true},
        {"seven seconds over two indices", {-3.5f, 3.5f}, false},
        {"three seconds per index exactly", {3.0f}, true},
    };
    int round = 1;
    for (const Case& c : cases) {
        Start("c", round);
        Mark();
        for (float gap : c.gaps) {
            // The clock is moved and the frame opened by hand, so the gap is the case's own figure
            // and no player tick adds to it.
            RecordManager::data().time += std::fabs(gap);
            RecordManager::NewFrame();
            if (gap > 0) Mark();
        }
        int calls = 0;
        float ms = 0;
        std::string file;
        const bool ok = RecordManager::EndRecord([&](const std::string& name, auto bytes, float t) {
            ++calls;
            file = name;
            ms = t;
            EXPECT_FALSE(bytes.empty());
        });
        EXPECT_EQ(ok, c.continuous) << c.name;
        // A gap changes the result and nothing else: the file is still written and the callback
        // still runs once, with the length in milliseconds.
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_EQ(file, "c_" + std::to_string(round));
        EXPECT_EQ(ms, RecordManager::data().time * 1000.0f);
        EXPECT_TRUE(std::filesystem::exists(RepPath(file))) << c.name;
        EXPECT_FALSE(RecordManager::is_record);
        ++round;
    }
}

TEST_F(RecordManagerTest, SaveErrorReachesTheCallerWithTheRecordingEnded) {
    Start("w", 1);
    engine::GameObject* g = Make("bar");
    RecordManager::RecordCache(g);
    // The record is fetched while the recording runs, so that its state can be checked after the
    // end has detached it from the object.
    RecordObject* record = RecordObject::GetActiveRecord(g);
    ASSERT_NE(record, nullptr);
    // A folder where the file should go: the write fails.
    std::filesystem::create_directories(RepPath("w_1"));
    bool called = false;
    // The exception leaves EndRecord only after the recording is shut down, so a caller that
    // catches it can start again without cleaning up. The callback is skipped, since there is no
    // saved file to announce.
    EXPECT_THROW(RecordManager::EndRecord([&](auto&&...) { called = true; }), ReplayException);
    EXPECT_FALSE(called);
    EXPECT_FALSE(RecordManager::is_record);
    EXPECT_TRUE(record->is_destroy);
    EXPECT_EQ(RecordManager::BoundObject(record->index), nullptr);
    // The tick action went too: later frames change nothing.
    const std::uint16_t count = RecordManager::data().count;
    player->RunFrames(2);
    EXPECT_EQ(RecordManager::data().count, count);
}

TEST_F(RecordManagerTest, LoadIndicesNameListedPathsById) {
    RecordKey::LoadKeysText("Assets/Art/Hero.prefab\nAssets/Art/Boss.prefab\n");
    Start();
    const std::uint16_t listed = RecordManager::AllocLoadIndex("Assets/Art/Boss.prefab");
    const std::uint16_t unlisted = RecordManager::AllocLoadIndex("Assets/Art/Other.prefab");
    // Indices for loaded objects start at 30001, well away from those of cached scene objects,
    // which start at 1.
    EXPECT_EQ(listed, 30001);
    EXPECT_EQ(unlisted, 30002);
    // This path gets no index and no event. It uses up no number either: the next allocation below
    // is 30003, directly after 30002.
    EXPECT_EQ(RecordManager::AllocIndex("Assets/Art/Eff_shouji_1.prefab"), 0);
    // A reference to the live list, so the last check sees the event added after this line.
    const auto& events = RecordManager::curr_frame()->events;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->evt, ReplayEventKind::LoadObject);
    ASSERT_EQ(events[0]->ps.size(), 2u);
    EXPECT_TRUE(events[0]->ps[0].Is<std::uint16_t>());
    ASSERT_TRUE(events[0]->ps[1].Is<std::uint16_t>());
    // A path in the key table is stored as its id, here 2 for the second line, while an unlisted
    // path is stored as the full string. A reader tells the two apart by the value's type.
    EXPECT_EQ(events[0]->ps[1].Get<std::uint16_t>(), RecordKey::GetValueLoad("Assets/Art/Boss.prefab"));
    ASSERT_TRUE(events[1]->ps[1].Is<std::string>());
    EXPECT_EQ(events[1]->ps[1].Get<std::string>(), "Assets/Art/Other.prefab");
    EXPECT_EQ(RecordManager::AllocIndex("Assets/Art/Other.prefab"), 30003);
    EXPECT_EQ(events.back()->evt, ReplayEventKind::AllocObject);
}

TEST_F(RecordManagerTest, SliderRecordsMovesOfThreeHundredthsOrMore) {
    Start();
    engine::GameObject* g = Make("slider");
    auto* slider = g->AddComponent<engine::Slider>();
    // 0.50 is the first value and is kept as 0.50 × 255 = 127.5, cut to 127. 0.52 moved by 0.02
    // and is dropped. 0.56 has moved far enough and becomes 142.8, cut to 142.
    for (float v : {0.50f, 0.52f, 0.56f}) {
        slider->SetValue(v);
        RecordManager::RecordSlider(slider);
    }
    const auto& values = RecordManager::curr_frame()->object_events_slidervalue;
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0]->value, 127);
    EXPECT_EQ(values[1]->value, 142);
}

TEST_F(RecordManagerTest, FillAmountsRecordMovesOfThreeHundredthsOrMorePerImage) {
    engine::GameObject* g = Make("bar");
    auto* bar = g->AddComponent<engine::Image>();
    bar->SetFillAmount(0.5f);
    // If this call noted 0.5 as the last value, the first 0.50 after Start would count as no move
    // and be lost.
    RecordManager::RecordFillAmount(bar);  // not recording: nothing noted, nothing kept
    Start();
    RecordManager::RecordFillAmount(nullptr);
    // A share of 0/0 reaches the image as NaN and is recorded as an empty bar.
    for (float v : {0.50f, 0.52f, 0.56f, 1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        bar->SetFillAmount(v);
        RecordManager::RecordFillAmount(bar);
    }
    auto* other = Make("other")->AddComponent<engine::Image>();
    other->SetFillAmount(0.51f);
    RecordManager::RecordFillAmount(other);
    const auto& fills = RecordManager::curr_frame()->object_events_fillamount;
    // Four entries come from the bar (0.50, 0.56, 1.0 and NaN, with 0.52 dropped) and one from the
    // other image.
    ASSERT_EQ(fills.size(), 5u);
    EXPECT_EQ(fills[0]->value, 127);
    EXPECT_EQ(fills[1]->value, 142);
    EXPECT_EQ(fills[2]->value, 255);
    // Converting NaN to an integer is undefined in C++, so this 0 cannot be left to the cast that
    // makes the byte.
    EXPECT_EQ(fills[3]->value, 0);
    EXPECT_EQ(fills[4]->value, 130) << "each image keeps its own last value";
    EXPECT_EQ(fills[0]->index, RecordObject::GetIndex(g));
    EXPECT_TRUE(RecordManager::curr_frame()->object_events_slidervalue.empty());
}

TEST_F(RecordManagerTest, LoadsLandInTheFrameTheyStartedIn) {
    Start();
    player->RunFrames(1);
    Mark();
    // The index is reserved in frame 2 when the load starts; the object itself turns up three
    // ticks later and has to be tied to that same index and frame.
    const std::uint16_t index = RecordManager::AllocLoadIndex("Assets/Art/Hero.prefab");
    const std::uint16_t started = RecordManager::GetFrameIndex();
    ASSERT_EQ(started, 2);
    for (int i = 0; i < 3; ++i) {
        player->RunFrames(1);
        Mark();
    }
    engine::GameObject* loaded = Make("hero");
    // Sends the following events into the stored frame 2 in place of the newest one. SetLastFrame
    // must follow once the load's events are written, or later events would keep going into the
    // old frame.
    RecordManager::SetCurrentFrame(started);
    EXPECT_FALSE(RecordManager::IsCurrFrame());
    // Binds the arrived object to the index reserved for it, so RecordActive below writes that
    // index and does not give the object a new one.
    RecordManager::AllocOver(loaded, index);
    RecordManager::RecordActive(loaded);
    RecordManager::SetLastFrame();
    EXPECT_TRUE(RecordManager::IsCurrFrame());
    const auto& frames = RecordManager::data().frames;
    // Searched by index because frames without events are left out of the list, and done after the
    // ticks because a growing vector may move its elements.
    const auto at =
        std::find_if(frames.begin(), frames.end(), [&](const ReplayFrame& f) { return f.index == started; });
    ASSERT_NE(at, frames.end());
    const ReplayFrame& start = *at;
    ASSERT_EQ(start.object_events_single.size(), 1u);
    EXPECT_EQ(start.object_events_single[0]->index, index);
    EXPECT_TRUE(RecordManager::last_frame()->object_events_single.empty());

    // A load that completes in its own tick: its frame is not stored yet, the events stay here.
    const std::uint16_t now = RecordManager::GetFrameIndex();
    const std::uint16_t quick = RecordManager::AllocLoadIndex("Assets/Art/Boss.prefab");
    RecordManager::SetCurrentFrame(now);
    EXPECT_TRUE(RecordManager::IsCurrFrame());
    RecordManager::AllocOver(Make("boss"), quick);
    RecordManager::RecordActive(RecordManager::BoundObject(quick)->GetGameObject());
    RecordManager::SetLastFrame();
    ASSERT_EQ(RecordManager::last_frame()->object_events_single.size(), 1u);
    EXPECT_EQ(RecordManager::last_frame()->object_events_single[0]->index, quick);
}

TEST_F(RecordManagerTest, TheSeamTurnsNeutralEventsIntoReplayRecords) {
    Start();
    engine::GameObject* g = Make("hero");
    IReplayLinks& seam = BattleLinks::Replay();
    EXPECT_TRUE(seam.IsRecording());
    // The shape of an event picks its list: an object with one byte goes to object_events_byte, an
    // object with values to object_events, a null object with values to events, and a null object
    // without values to events_single.
    seam.RecordObjectEvent([g]() -> std::optional<RecordedByteEvent> {
        return RecordedByteEvent{g, RecordedEventKind::AnimatorSpeed, 25};
    });
    seam.RecordValuesEvent([g]() -> std::optional<RecordedEvent> {
        return RecordedEvent{g, RecordedEventKind::HudDamage, {std::int32_t{120}, true}};
    });
    seam.RecordValuesEvent([]() -> std::optional<RecordedEvent> {
        // The kind is passed as a bare number; the check below shows 10 arriving as TimeScale.
        return RecordedEvent{nullptr, 10, {0.5f}};
    });
    seam.RecordValuesEvent([]() -> std::optional<RecordedEvent> {
        return RecordedEvent{nullptr, static_cast<std::int32_t>(ReplayEventKind::UpdateAliveSoldiers), {}};
    });
    seam.RecordHpEvent(RecordedGlobalEventKind::UpdateHeroHp, 7, 50.0f, 100.0f);
    const ReplayFrame& f = *RecordManager::curr_frame();
    // The object got its cache index (and its CacheObject event) before its first event.
    ASSERT_EQ(f.events.size(), 3u);
    EXPECT_EQ(f.events[0]->evt, ReplayEventKind::CacheObject);
    EXPECT_EQ(f.events[0]->ps[0].Get<std::uint16_t>(), 1);
    EXPECT_EQ(f.events[1]->evt, ReplayEventKind::TimeScale);
    EXPECT_EQ(f.events[1]->ps[0].Get<float>(), 0.5f);
    EXPECT_EQ(f.events[2]->evt, ReplayEventKind::UpdateHeroHp);
    ASSERT_EQ(f.events_single.size(), 1u);
    EXPECT_EQ(f.events_single[0]->evt, ReplayEventKind::UpdateAliveSoldiers);
    ASSERT_EQ(f.object_events_byte.size(), 1u);
    EXPECT_EQ(f.object_events_byte[0]->index, 1);
    EXPECT_EQ(f.object_events_byte[0]->value, 25);
    ASSERT_EQ(f.object_events.size(), 1u);
    EXPECT_EQ(f.object_events[0]->evt, ReplayObjectEventKind::HudDamage);
    // Each value must keep its own type through the seam: the damage stays a 32-bit integer and
    // the flag a bool.
    EXPECT_TRUE(f.object_events[0]->ps[0].Is<std::int32_t>());
    EXPECT_TRUE(f.object_events[0]->ps[1].Is<bool>());
}

TEST_F(RecordManagerTest, OnRecordLogReportsExceptionsOnly) {
    struct Report : IRecordReport {
        std::vector<std::string> texts;
        void RequestReport(const std::string& text) override { texts.push_back(text); }
    };
    auto report = std::make_shared<Report>();
    IRecordReport::Set(report);
    // Type 4 is reported, as the message and the stack joined by a line break; type 3 is passed
    // over.
    RecordManager::OnRecordLog("boom", "at x", 4);
    RecordManager::OnRecordLog("note", "at y", 3);
    // Takes the sink out so that later tests do not report into it. The local pointer keeps the
    // object alive for the check below.
    IRecordReport::Set(nullptr);
    EXPECT_EQ(report->texts, std::vector<std::string>{"boom\nat x"});
}

TEST_F(RecordManagerTest, NoFramePastTheSixteenBitIndex) {
    Start();
    Mark();
    // Puts the counter one short of the limit, so the next frame is the last one that can be
    // opened, without running through all the ticks before it.
    RecordManager::data().count = RecordManager::kMaxFrames - 1;
    RecordManager::NewFrame();
    ASSERT_EQ(RecordManager::GetFrameIndex(), RecordManager::kMaxFrames);
    Mark();
    // The full last frame is stored but nothing opens after it, so last_frame is null from here on
    // and recording calls must cope with that.
    RecordManager::NewFrame();
    EXPECT_EQ(RecordManager::last_frame(), nullptr);
    EXPECT_TRUE(RecordManager::Overflowed());
    Mark();  // nowhere to go
    player->RunFrames(3);
    EXPECT_EQ(RecordManager::data().count, RecordManager::kMaxFrames);
    // The result is false, yet the file is written and ends with the frame at the limit. What was
    // recorded up to there is kept.
    EXPECT_FALSE(RecordManager::EndRecord({}));
    EXPECT_TRUE(std::filesystem::exists(RepPath("t_1")));
    EXPECT_EQ(RecordManager::data().frames.back().index, RecordManager::kMaxFrames);
    // A new recording starts clean.
    Start("t", 2);
    Mark();
    // A true result shows that the overflow state did not carry over from the first recording.
    EXPECT_TRUE(RecordManager::EndRecord({}));
}

TEST_F(RecordManagerTest, NewRecordCarriesTheVersionsAndTheUtcTime) {
    dir.Write("res/resource_version", "1.2.3");
    ReplayManager::ResetReplayVersion2();
    // This fallback does not stick: once the resource component is set, the new recording picks up
    // 1.2.3 from the file.
    EXPECT_EQ(ReplayManager::ReplayVersion2(), "0");  // no resource component yet
    GameEntry::SetResource(std::make_shared<engine::ResourceComponent>(dir / "res"));
    Start();
    EXPECT_EQ(RecordManager::data().version, "v3");
    EXPECT_EQ(RecordManager::data().version2, "1.2.3");
    EXPECT_EQ(RecordManager::data().game_Id, "t");
    EXPECT_EQ(RecordManager::data().scene, "Map11");
    EXPECT_TRUE(Rw::Tool::Debug::IsTagEnable(0));
    ASSERT_EQ(RecordManager::data().at.size(), 19u);  // yyyy-MM-dd HH:mm:ss
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    // Read once: a changed file shows only after a reset.
    dir.Write("res/resource_version", "9.9.9");
    EXPECT_EQ(ReplayManager::ReplayVersion2(), "1.2.3");
    std::filesystem::remove(dir / "res/resource_version");
    ReplayManager::ResetReplayVersion2();
    EXPECT_EQ(ReplayManager::ReplayVersion2(), "0");
    // The component and the version read from it outlive this test, so both are dropped to keep
    // them out of the tests that follow.
    GameEntry::SetResource(nullptr);
    ReplayManager::ResetReplayVersion2();
}

TEST_F(RecordManagerTest, ARecordedBattleReadsBackAsTheThinnedReplay) {
    Start("small", 1);
    engine::GameObject* camp = Make("Camp");
    engine::GameObject* hero = Make("Hero", camp);
    engine::GameObject* boss = Make("Boss");
    IReplayLinks& seam = BattleLinks::Replay();
    seam.SetRecord(hero, true);
    seam.SetRecord(boss, true);
    // The hero moves 0.05 along x per tick while the boss stands still, with a damage event at
    // ticks 0, 10 and so on up to 110. Leaving its parent at tick 60 brings a change of hierarchy
    // into the same recording.
    for (int t = 0; t < 120; ++t) {
        hero->GetTransform()->SetPosition({t * 0.05f, 0, 1});
        if (t % 10 == 0)
            seam.RecordValuesEvent([hero, t]() -> std::optional<RecordedEvent> {
                return RecordedEvent{hero, RecordedEventKind::HudDamage, {std::int32_t{t}, false}};
            });
        if (t == 60) hero->GetTransform()->SetParent(nullptr);
        player->RunFrames(1);
    }
    std::vector<std::uint8_t> file;
    EXPECT_TRUE(RecordManager::EndRecord([&](const std::string&, std::span<const std::uint8_t> bytes, float) {
        // The span does not own its bytes, so they are copied for use after the callback returns.
        file.assign(bytes.begin(), bytes.end());
    }));
    const ReplayData back = ReplayFile::Read(file, ReplayFile::kDefaultMaxBytes);
    // Comparing the raw form of both sides covers every field it writes. It works because thinning
    // changes data() itself, so the data in memory matches the file; the remove_keys counts below
    // are read from there too.
    EXPECT_EQ(ReplayFile::WriteRaw(back), ReplayFile::WriteRaw(RecordManager::data()));
    std::int32_t removed = 0;
    for (const ReplayFrame& f : RecordManager::data().frames)
        removed += f.remove_keys;
    EXPECT_GT(removed, 0);
    EXPECT_EQ(back.frames.back().events_single.back()->evt, ReplayEventKind::End);
    // The end of the recording ended every component: the allocated-free cache objects lost theirs.
    EXPECT_EQ(RecordObject::GetActiveRecord(hero), nullptr);
    EXPECT_EQ(RecordManager::BoundCount(), 0u);
}

TEST_F(RecordManagerTest, AnimatorEventsAreRecordedInTheFormTheirHandlersRead) {
    Start();
    engine::GameObject* g = Make("hero");
    IReplayLinks& seam = BattleLinks::Replay();
    const auto record = [&](std::int32_t evt, std::vector<RecordedValue> values) {
        // The lambda captures evt and values by reference, which needs the seam to run the factory
        // inside this call and not keep it for later.
        seam.RecordValuesEvent([&]() -> std::optional<RecordedEvent> {
            return RecordedEvent{g, evt, values};
        });
    };
    // A name given as its key: one byte, the key (with the flag for a bool parameter).
    record(RecordedEventKind::AnimatorSetBool, {RecordedKey{"isRun", true}});
    record(RecordedEventKind::AnimatorPlay, {RecordedKey{"stay", std::nullopt}});
    record(RecordedEventKind::AnimatorSetTrigger, {RecordedKey{"attack", std::nullopt}});
    record(RecordedEventKind::AnimatorResetTrigger, {RecordedKey{"attack", std::nullopt}});
    // A cross-fade carries its state's key and its duration.
    record(RecordedEventKind::AnimatorCrossFade, {RecordedKey{"run", std::nullopt}, 0.1f});
    const ReplayFrame& f = *RecordManager::curr_frame();
    // Four of the five events fit in a byte. The cross-fade also needs a duration, so it goes to
    // object_events with two values, the key still being one byte.
    ASSERT_EQ(f.object_events_byte.size(), 4u);
    const std::vector<std::pair<ReplayObjectEventKind, std::uint8_t>> bytes = {
        {ReplayObjectEventKind::AnimatorSetBool, RecordKey::GetValueBool("isRun", true)},
        {ReplayObjectEventKind::AnimatorPlay, RecordKey::GetValue("stay")},
        {ReplayObjectEventKind::AnimatorSetTrigger, RecordKey::GetValue("attack")},
        {ReplayObjectEventKind::AnimatorResetTrigger, RecordKey::GetValue("attack")},
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        EXPECT_EQ(f.object_events_byte[i]->index, 1) << i;
        EXPECT_EQ(f.object_events_byte[i]->evt, bytes[i].first) << i;
        EXPECT_EQ(f.object_events_byte[i]->value, bytes[i].second) << i;
    }
    ASSERT_EQ(f.object_events.size(), 1u);
    EXPECT_EQ(f.object_events[0]->evt, ReplayObjectEventKind::AnimatorCrossFade);
    ASSERT_EQ(f.object_events[0]->ps.size(), 2u);
    EXPECT_EQ(f.object_events[0]->ps[0].Get<std::uint8_t>(), RecordKey::GetValue("run"));
    EXPECT_EQ(f.object_events[0]->ps[1].Get<float>(), 0.1f);
}
