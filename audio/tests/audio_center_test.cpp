/*
 * Checks AudioCenter from the outside: when a play loads, caches or drops a clip, how channels and
 * positional sounds behave, and what is logged. The fixture supplies the table rows and a loader
 * that records its requests and can hold clips back. A typical test adds clips, sets rows, plays,
 * and moves the clock with Frames at 1/32 s a frame. A row's second argument is its type: 1 for
 * Other, 2 for Scenes, 3 for Queue.
 */
#include <memory>

#include <gtest/gtest.h>

#include "audio/audio_center.h"
#include "audio/tests/audio_fixture.h"
#include "audio/tests/audio_tools.h"
#include "platform/base/cancellation.h"
#include "platform/core/transform.h"

namespace {

using audiotest::AudioTest;
using audiotest::Row;

class CentreTest : public AudioTest {
protected:
    // A bare object: it has no audio source until the centre adds one, so SourceOn gives null when
    // nothing was played there.
    engine::Transform* Anchor() { return engine::GameObject::Create("anchor")->GetTransform(); }
    static engine::AudioSource* SourceOn(engine::Transform* t) {
        return t->GetGameObject()->GetComponent<engine::AudioSource>();
    }
};

TEST_F(CentreTest, PlaysOnlyOnceTheTableIsLoaded) {
    auto clip = loader->Add("bgm_main", 4.0f);
    // Without the table the id can't be turned into a clip name, so nothing is requested, and the
    // play is issued again once the rows exist.
    Centre().Play(100001, 0.65f);
    EXPECT_FALSE(Centre().HasMusicDic());
    EXPECT_TRUE(loader->loads.empty());
    Rows(Row(100001, 2, "bgm_main", [](musicControl& r) { r.IsLoop = 1; }));
    Centre().Play(100001, 0.65f);
    AudioSourceClipBase* scene = Centre().GetAudioSource(2);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->isPlaying());
    EXPECT_EQ(scene->MainAudioSource()->Clip()->Name(), "bgm_main");
    std::int32_t id = 0;
    float value = 0.0f;
    Centre().GetCurrentBGMId(id, value);
    EXPECT_EQ(id, 100001);
    EXPECT_FLOAT_EQ(value, 0.65f);
    EXPECT_EQ(scene->MainAudioSource()->Clip().get() == clip.get(), false) << "the centre keeps a copy";
}

TEST_F(CentreTest, AMissingClipLoadsOnceItIsCachedForTheNextPlay) {
    loader->Add("hit", 0.5f);
    Rows(Row(2001, 1, "hit"));
    Centre().Play(2001, 0.65f);
    // No frame runs between the two plays, yet one request has to serve both.
    Centre().Play(2001, 0.65f);
    EXPECT_EQ(loader->loads.size(), 1u);
    EXPECT_EQ(loader->loads[0], "Assets/Art/Music/hit.mp3");
    ASSERT_NE(Centre().CachedClip("hit"), nullptr);
    EXPECT_TRUE(Centre().GetAudioSource(1)->isPlaying());
}

TEST_F(CentreTest, StopBetweenRequestAndArrivalDropsTheClip) {
    loader->Add("hit", 0.5f);
    // Holding the loader keeps the request open, so Stop falls between request and arrival. The
    // late clip is then neither cached nor played.
    loader->hold = true;
    Rows(Row(2001, 1, "hit"));
    Centre().Play(2001, 0.65f);
    EXPECT_TRUE(Centre().IsLoading("hit"));
    Centre().Stop(2001);
    loader->Release();
    EXPECT_EQ(Centre().CachedClip("hit"), nullptr);
    EXPECT_FALSE(Centre().GetAudioSource(1)->isPlaying());
}

TEST_F(CentreTest, DuckingRowLowersTheOtherChannelsForItsLength) {
    loader->Add("alarm", 2.0f);
    Rows(Row(3001, 1, "alarm", [](musicControl& r) { r.LowerVolumeRatio = 0.5f; }));
    // 80 becomes 0.8, which the row's ratio of 0.5 lowers to 0.4.
    Centre().SetAudioVolume(2, 80);
    Centre().Play(3001, 0.65f);
    EXPECT_FLOAT_EQ(Centre().GetAudioSource(2)->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(Centre().GetAudioSource(3)->Volume(), 0.5f) << "a never-set channel ducks from 1";
    EXPECT_FLOAT_EQ(Centre().GetAudioSource(1)->Volume(), 1.0f) << "the row's own channel stays";
    // 65 frames are 2.03 s, just past the end of the 2 s clip.
    Frames(65);
    EXPECT_FLOAT_EQ(Centre().GetAudioSource(2)->Volume(), 0.8f);
    EXPECT_FLOAT_EQ(Centre().GetAudioSource(3)->Volume(), 1.0f);
}

TEST_F(CentreTest, OneShotPositionalSoundEndsThroughItsToken) {
    loader->Add("arrow", 1.5f);
    Rows(Row(4001, 1, "arrow", [](musicControl& r) {
        r.SpatialBlend = 1.0f;
        // For a positional row -1 plays once; the looping test below uses 0.
        r.IsLoop = -1;
        r.minDistance = 2.0f;
        r.maxDistance = 30.0f;
    }));
    engine::Transform* anchor = Anchor();
    auto token = std::make_shared<engine::CancellationTokenSource>();
    Centre().Play(4001, 0.7f, anchor, 0.0f, token);
    engine::AudioSource* source = SourceOn(anchor);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(source->Loop());
    EXPECT_FLOAT_EQ(source->SpatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(source->MinDistance(), 2.0f);
    EXPECT_FLOAT_EQ(source->MaxDistance(), 30.0f);
    EXPECT_EQ(source->RolloffMode(), engine::AudioRolloffMode::Logarithmic);
    EXPECT_FLOAT_EQ(source->Volume(), 0.7f);
    ASSERT_EQ(Centre().Live3DSounds().size(), 1u);
    // The token works both ways: the centre cancels it when the clip ends, and a caller may cancel
    // it to end the sound early. 48 frames of 31.25 ms make the clip's 1.5 s, so frame 47 must
    // still find it live.
    Frames(47);  // 1468.75 ms
    EXPECT_FALSE(token->IsCancellationRequested());
    EXPECT_EQ(Centre().Live3DSounds().size(), 1u);
    Frames(1);  // 1500 ms
    EXPECT_TRUE(token->IsCancellationRequested());
    EXPECT_TRUE(Centre().Live3DSounds().empty());
    EXPECT_EQ(source->Clip(), nullptr);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(CentreTest, LoopingPositionalSoundPlaysUntilCancelled) {
    loader->Add("engine", 1.0f);
    Rows(Row(4002, 1, "engine", [](musicControl& r) {
        r.SpatialBlend = 1.0f;
        r.IsLoop = 0;
    }));
    engine::Transform* anchor = Anchor();
    auto token = std::make_shared<engine::CancellationTokenSource>();
    Centre().Play(4002, 0.65f, anchor, 0.0f, token);
    // Five seconds, five times the clip's length, so only a loop can still be playing.
    Frames(160);
    engine::AudioSource* source = SourceOn(anchor);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop());
    token->Cancel();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Centre().Live3DSounds().empty());
}

TEST_F(CentreTest, PositionalSoundCancelledBeforeItsLoadPlaysNothing) {
    loader->Add("engine", 1.0f);
    loader->hold = true;
    Rows(Row(4002, 1, "engine", [](musicControl& r) { r.SpatialBlend = 1.0f; }));
    engine::Transform* anchor = Anchor();
    auto token = std::make_shared<engine::CancellationTokenSource>();
    Centre().Play(4002, 0.65f, anchor, 0.0f, token);
    // Cancelled while the load is held: when the clip arrives, no source may be put on the anchor,
    // and two frames give a late start the chance to show.
    token->Cancel();
    loader->Release();
    Frames(2);
    EXPECT_EQ(SourceOn(anchor), nullptr);
    EXPECT_TRUE(Centre().Live3DSounds().empty());
}

TEST_F(CentreTest, ChannelVolumeReachesTheLivePositionalSounds) {
    loader->Add("engine", 1.0f);
    Rows(Row(4002, 1, "engine", [](musicControl& r) { r.SpatialBlend = 1.0f; }));
    engine::Transform* anchor = Anchor();
    auto token = std::make_shared<engine::CancellationTokenSource>();
    Centre().Play(4002, 0.65f, anchor, 0.0f, token);
    // The row is of type 1, yet its positional sound follows channel 3. The channel volume
    // replaces the 0.65 of the play: 0.4 is expected, not 0.65 x 0.4 = 0.26.
    Centre().SetAudioVolume(3, 40);
    EXPECT_FLOAT_EQ(Centre().GetAudioSource(3)->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(SourceOn(anchor)->Volume(), 0.4f);
    token->Cancel();
}

TEST_F(CentreTest, DecisionsAreCountedAndLogged) {
    loader->Add("bgm_main", 4.0f);
    loader->Add("horn", 3.0f);
    loader->Add("horn_low", 3.0f);
    loader->Add("alarm", 2.0f);
    // Makes a filler for a queue 4 row. The inner lambda takes priority by value, as it runs after
    // this call has returned.
    const auto queue4 = [](std::int32_t priority) {
        return [priority](musicControl& r) {
            r.Queue = 4;
            r.QueuePriority = priority;
        };
    };
    Rows(Row(100001, 2, "bgm_main", [](musicControl& r) { r.IsLoop = 1; }), Row(20002, 3, "horn", queue4(5)),
         Row(20003, 3, "horn_low", queue4(3)),
         Row(20004, 1, "alarm", [](musicControl& r) { r.LowerVolumeRatio = 0.5f; }));
    std::vector<std::string> lines;
    Centre().Decisions().log = [&lines](const std::string& line) { lines.push_back(line); };
    for (std::int32_t id : {100001, 20002, 20003, 20004})
        Centre().Play(id, 0.65f);
    // Four plays give five lines: 20003 is dropped because 20002 holds queue 4 with priority 5,
    // and alarm adds a duck line for its 2 s, naming the two channels it lowers. The duck counts
    // as neither play nor drop.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "audio: Scenes play 100001 bgm_main loop", "audio: Queue play 20002 horn",
                         "audio: Queue 4 drop 20003 (priority 3 < 5)", "audio: Other play 20004 alarm",
                         "audio: duck Scenes,Queue x0.5 for 2.00 s"}));
    EXPECT_EQ(Centre().Decisions().plays, 3);
    EXPECT_EQ(Centre().Decisions().drops, 1);
}

TEST_F(CentreTest, APositionalRowWithoutATransformPlaysNothing) {
    loader->Add("engine", 1.0f);
    Rows(Row(4002, 1, "engine", [](musicControl& r) { r.SpatialBlend = 1.0f; }));
    // The refusal comes before the load, so the log has the message and the loader no request.
    audiotest::LogLines log;
    Centre().Play(4002, 0.65f);
    EXPECT_TRUE(log.Has("Play3DAudio must set _trs"));
    EXPECT_TRUE(loader->loads.empty());
}

TEST_F(CentreTest, ReplayContinuesASceneSoundFromWhereItWasReplaced) {
    loader->Add("bgm_main", 10.0f);
    loader->Add("bgm_battle", 10.0f);
    Rows(Row(1, 2, "bgm_main", [](musicControl& r) { r.IsLoop = 1; }),
         Row(2, 2, "bgm_battle", [](musicControl& r) { r.IsLoop = 1; }));
    Centre().Play(1, 0.65f);
    Frames(96);  // 3 s
    Centre().Play(2, 0.5f);
    // Sound 1 was replaced 3 s in and continues there. The 99 lies beyond the 10 s clip and must
    // not decide the position.
    Centre().Replay(1, 0.4f, 99.0f);
    engine::AudioSource* source = Centre().GetAudioSource(2)->MainAudioSource();
    EXPECT_EQ(source->Clip()->Name(), "bgm_main");
    EXPECT_NEAR(source->Time(), 3.0f, 1e-4f);
    std::int32_t id = 0;
    float value = 0.0f;
    Centre().GetCurrentBGMId(id, value);
    EXPECT_EQ(id, 1);
    EXPECT_FLOAT_EQ(value, 0.4f);
}

TEST_F(CentreTest, OnlySceneTypesChangeTheRecordedSceneSound) {
    // The arguments are type, id and value; the call with type 1 leaves the type 2 record
    // untouched.
    Centre().SetCurrentBGMId(2, 7, 0.3f);
    Centre().SetCurrentBGMId(1, 5, 1.0f);
    std::int32_t id = 0;
    float value = 0.0f;
    Centre().GetCurrentBGMId(id, value);
    EXPECT_EQ(id, 7);
    EXPECT_FLOAT_EQ(value, 0.3f);
}

TEST_F(CentreTest, EveryVolumeRecallKeepsItsOwnClock) {
    Centre().AnimCurvesVolume = {engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)};
    engine::AudioSource* first = engine::GameObject::Create("a")->AddComponent<engine::AudioSource>();
    engine::AudioSource* second = engine::GameObject::Create("b")->AddComponent<engine::AudioSource>();
    Centre().PlayVolumeRecall(first, 0);
    Frames(32);  // 1 s
    Centre().PlayVolumeRecall(second, 0);
    // 132 frames are 4.125 s, so the first recall is past its 5 s while the second, begun a second
    // later, is still under way.
    Frames(132);  // 5.125 s after the first
    EXPECT_FLOAT_EQ(first->Volume(), 0.65f) << "the first recall ended at its own 5 s";
    EXPECT_LT(second->Volume(), 0.6f);
    Frames(32);
    EXPECT_FLOAT_EQ(second->Volume(), 0.65f);
    // Both recalls have ended, so none of their coroutines may be left running.
    EXPECT_EQ(player.Coroutines().Count(), 0u);
}

TEST_F(CentreTest, ASecondCentreDoesNotReplaceTheFirst) {
    AudioCenter& first = Centre();
    auto* second = engine::GameObject::Create("AudioCenter2")->AddComponent<AudioCenter>();
    EXPECT_EQ(AudioCenter::instance(), &first);
    // The later centre has channels of its own but doesn't take over the instance.
    EXPECT_NE(second->GetAudioSource(1), nullptr);
    EXPECT_EQ(first.GetTransform()->Find("Other") != nullptr, true);
    EXPECT_EQ(first.GetTransform()->Find("Scenes") != nullptr, true);
    EXPECT_EQ(first.GetTransform()->Find("Queue") != nullptr, true);
}

}  // namespace
