/*
 * Drives the channel classes directly, without the centre, its table or its loader. MakeRow and
 * Clip build the rows and clips, a channel on its own object is told to play and stop them, and
 * Frames moves the clock by 1/32 s a frame. The tests cover cutting and playing beside, queues
 * with priority and cool-down, flash-back, cross-fade, replay and ducking. A channel remembers the
 * address of the row it plays, so a test has to keep its rows alive while it uses the channel.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "audio/audio_channels.h"
#include "audio/audio_source_clip.h"
#include "audio/tests/audio_fixture.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace {

using audiotest::AudioTest;

// Returned by pointer so the row's address stays fixed; several tests compare it with what the
// channel reports. fill sets just the fields a test is about.
std::unique_ptr<musicControl> MakeRow(std::int32_t id, std::function<void(musicControl&)> fill = nullptr) {
    auto row = std::make_unique<musicControl>();
    row->Id = id;
    row->MusicAdd = "clip" + std::to_string(id);
    if (fill) fill(*row);
    return row;
}

// At 1000 samples a second one sample is a millisecond, so 0.2 s makes 200 samples; a finer
// remainder is cut off.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds) {
    return engine::AudioClip::Create(name, static_cast<int>(seconds * 1000.0f), 1, 1000);
}

class ChannelTest : public AudioTest {
protected:
    engine::GameObject* Object(const std::string& name) { return engine::GameObject::Create(name); }
};

// One value of the row's Switch field, with the result expected when that row is played second.
struct SwitchCase {
    std::int32_t switchValue;
    bool firstStillPlays;
    std::size_t extras;
};

TEST_F(ChannelTest, OrdinarySwitchPlaysBesideOrCuts) {
    for (const SwitchCase c : {SwitchCase{0, true, 1}, SwitchCase{1, false, 0}}) {
        // A new channel for each case, so the extras of one don't count in the next.
        AudioSourceOtherClip channel(Object("Other"));
        auto first = MakeRow(1);
        auto second = MakeRow(2, [&](musicControl& r) { r.Switch = c.switchValue; });
        auto a = Clip("a", 3.0f), b = Clip("b", 3.0f);
        channel.PlayAudio(*first, a, 0.65f);
        channel.PlayAudio(*second, b, 0.65f);
        ASSERT_EQ(channel.Extras().size(), c.extras) << "Switch " << c.switchValue;
        // isPlaying alone can't tell the cases apart, since after a cut the main source is playing
        // b; the clip has to match too.
        const bool firstPlays = channel.MainAudioSource()->Clip() == a && channel.isPlaying();
        EXPECT_EQ(firstPlays, c.firstStillPlays) << "Switch " << c.switchValue;
        if (c.extras) {
            EXPECT_TRUE(channel.Extras()[0]->isPlaying());
        } else {
            EXPECT_EQ(channel.MainAudioSource()->Clip(), b);
        }
    }
}

TEST_F(ChannelTest, OrdinaryLoopEndsWhenItsRowIsStopped) {
    AudioSourceOtherClip channel(Object("Other"));
    auto loop = MakeRow(7, [](musicControl& r) { r.IsLoop = 1; });
    auto other = MakeRow(8);
    channel.PlayAudio(*loop, Clip("loop", 1.0f), 0.65f);
    channel.PlayAudio(*other, Clip("shot", 5.0f), 0.65f);  // beside it on an extra
    Frames(64);                                            // two seconds: the loop goes round
    ASSERT_TRUE(channel.isPlaying());
    // The shot lasts 5 s and is 2 s in, so its silence comes from Stop and not from its end.
    channel.Stop(8);
    EXPECT_TRUE(channel.isPlaying()) << "another id leaves the loop alone";
    EXPECT_FALSE(channel.Extras()[0]->isPlaying());
    channel.Stop(7);
    EXPECT_FALSE(channel.isPlaying());
}

TEST_F(ChannelTest, QueueLoopEndsWhenItsRowIsStopped) {
    AudioSourceQueueClip channel(Object("Queue"));
    auto loop = MakeRow(5, [](musicControl& r) {
        r.Queue = 2;
        r.IsLoop = 1;
    });
    auto other = MakeRow(6, [](musicControl& r) { r.Queue = 3; });
    channel.PlayAudio(*loop, Clip("loop", 1.0f), 0.65f);
    channel.PlayAudio(*other, Clip("shot", 5.0f), 0.65f);
    Frames(64);
    ASSERT_TRUE(channel.SubChannel(2)->isPlaying());
    // Called on the parent channel, Stop has to reach the sub-channel that plays row 5; queue 3
    // still has 3 s of its clip left.
    channel.Stop(5);
    EXPECT_FALSE(channel.SubChannel(2)->isPlaying());
    EXPECT_TRUE(channel.SubChannel(3)->isPlaying()) << "other rows play on";
}

TEST_F(ChannelTest, QueueCoolDownCountsOnTheGameClock) {
    AudioSourceQueueClip channel(Object("Queue"));
    auto row = MakeRow(3, [](musicControl& r) {
        r.Queue = 1;
        r.cd = 2.0f;
    });
    auto clip = Clip("q", 0.2f);
    Frames(320);  // 10.0 s
    ASSERT_FLOAT_EQ(engine::Time::GetTime(), 10.0f);
    // CheckCD both tests and records: the accepted check at 10.0 starts the 2 s although nothing
    // is played. A refused one must not restart them, or the check at 12.0 would come only 1 s
    // after the one at 11.0 and fail.
    EXPECT_TRUE(channel.CheckCD(*row));
    Frames(32);
    EXPECT_FALSE(channel.CheckCD(*row)) << "11.0: inside the cool-down";
    Frames(32);
    EXPECT_TRUE(channel.CheckCD(*row)) << "12.0: two seconds after the accepted play";
}

TEST_F(ChannelTest, QueuePriorityDropsLowerAndCutsEqual) {
    AudioSourceQueueClip channel(Object("Queue"));
    const auto inQueue = [](std::int32_t queue, std::int32_t priority) {
        return [queue, priority](musicControl& r) {
            r.Queue = queue;
            r.QueuePriority = priority;
        };
    };
    // Priorities count within one queue: row 42 loses to 41 with 3 against 5, row 43 ties and
    // wins, and row 71 plays with just 1 because nothing else is in queue 7.
    auto first = MakeRow(41, inQueue(4, 5));
    auto lower = MakeRow(42, inQueue(4, 3));
    auto equal = MakeRow(43, inQueue(4, 5));
    auto elsewhere = MakeRow(71, inQueue(7, 1));
    auto a = Clip("a", 5.0f), b = Clip("b", 5.0f), c = Clip("c", 5.0f), d = Clip("d", 5.0f);

    channel.PlayAudio(*first, a, 0.65f);
    AudioSourceQueueClip* four = channel.SubChannel(4);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->MainAudioSource()->Clip(), a);
    channel.PlayAudio(*lower, b, 0.65f);
    EXPECT_EQ(four->MainAudioSource()->Clip(), a) << "priority 3 < 5 is dropped";
    EXPECT_EQ(four->NowMusicControl().musicControl, first.get());
    channel.PlayAudio(*equal, c, 0.65f);
    EXPECT_EQ(four->MainAudioSource()->Clip(), c) << "equal priority cuts";
    channel.PlayAudio(*elsewhere, d, 0.65f);
    AudioSourceQueueClip* seven = channel.SubChannel(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->TargetObj()->Name(), "7");
    EXPECT_EQ(seven->TargetObj()->GetTransform()->Parent(), channel.TargetObj()->GetTransform());
    EXPECT_TRUE(seven->isPlaying());
    EXPECT_TRUE(four->isPlaying());
    EXPECT_FALSE(channel.isPlaying()) << "the queue channel's own source never plays";
}

TEST_F(ChannelTest, FlashBackStopResumesTheWaitingSound) {
    AudioSourceSecneClip channel(Object("Scenes"));
    auto music = MakeRow(100, [](musicControl& r) { r.IsLoop = 1; });
    auto flash = MakeRow(200, [](musicControl& r) { r.FlashBack = 1; });
    auto a = Clip("A", 10.0f), b = Clip("B", 3.0f);
    channel.PlayAudio(*music, a, 0.65f);
    channel.PlayAudio(*flash, b, 0.65f);
    EXPECT_EQ(channel.MainAudioSource()->Clip(), b);
    EXPECT_TRUE(channel.IsWaiting(100));
    // Stopping the flash-back row ends the wait of row 100 and puts A back on the main source,
    // together with its row.
    channel.Stop(200);
    EXPECT_FALSE(channel.IsWaiting(100));
    EXPECT_EQ(channel.MainAudioSource()->Clip(), a);
    EXPECT_TRUE(channel.isPlaying()) << "the waiting sound is heard again";
    EXPECT_EQ(channel.NowMusicControl().musicControl, music.get());
}

TEST_F(ChannelTest, RepeatedPlaysAreCountedBeforeAStopEndsThem) {
    AudioSourceSecneClip channel(Object("Scenes"));
    auto music = MakeRow(100, [](musicControl& r) { r.IsLoop = 1; });
    auto a = Clip("A", 10.0f);
    channel.PlayAudio(*music, a, 0.65f);
    // Playing the row that already plays raises SaveCount, here to 1. The first Stop takes it back
    // to 0 and the second ends the music, so two plays need two stops.
    channel.PlayAudio(*music, a, 0.65f);
    EXPECT_EQ(channel.SaveCount, 1);
    channel.Stop(100);
    EXPECT_EQ(channel.SaveCount, 0);
    EXPECT_TRUE(channel.isPlaying());
    channel.Stop(100);
    EXPECT_FALSE(channel.isPlaying());
}

TEST_F(ChannelTest, CrossFadeFadesOutSwitchesAndFadesIn) {
    AudioSourceSecneClip channel(Object("Scenes"));
    auto first = MakeRow(1, [](musicControl& r) { r.IsLoop = 1; });
    auto second = MakeRow(2, [](musicControl& r) {
        r.IsLoop = 1;
        r.Attenuation = 1;
        r.AttenuationTime = 0.5f;
    });
    auto a = Clip("A", 10.0f), b = Clip("B", 10.0f);
    channel.PlayAudio(*first, a, 0.65f);
    channel.PlayAudio(*second, b, 0.65f);
    engine::AudioSource* source = channel.MainAudioSource();
    // The fades ease out (quadratically): a quarter of the way the volume has moved by 3/4.
    const float expected[] = {0.25f, 0.0f, 0.75f, 1.0f};
    // Each fade lasts 0.5 s and each step 0.25 s, so the first step is half a fade: 1 - (1 -
    // 0.5)^2 = 0.75 of the way, leaving 0.25. At 0.5 s the volume is 0 and the clip has already
    // changed, so the switch itself is not heard.
    const std::shared_ptr<engine::AudioClip> clips[] = {a, b, b, b};
    for (int step = 0; step < 4; ++step) {
        Frames(8);
        EXPECT_NEAR(source->Volume(), expected[step], 1e-5f) << "after " << (step + 1) * 0.25 << " s";
        EXPECT_EQ(source->Clip(), clips[step]) << "after " << (step + 1) * 0.25 << " s";
    }
}

TEST_F(ChannelTest, ReplayContinuesTheReplacedSoundWhereItWas) {
    AudioSourceSecneClip channel(Object("Scenes"));
    auto music = MakeRow(1, [](musicControl& r) { r.IsLoop = 1; });
    auto battle = MakeRow(2, [](musicControl& r) { r.IsLoop = 1; });
    auto a = Clip("A", 10.0f), b = Clip("B", 10.0f);
    channel.PlayAudio(*music, a, 0.65f);
    Frames(64);  // two seconds into A
    channel.PlayAudio(*battle, b, 0.65f);
    // The replaced sound is remembered with its position, which is what lets OnReplay go on at 2
    // s.
    EXPECT_EQ(channel.LastSourceAttenuation().musicControl, music.get());
    channel.OnReplay(*music, a, 0.65f);
    EXPECT_EQ(channel.MainAudioSource()->Clip(), a);
    EXPECT_NEAR(channel.MainAudioSource()->Time(), 2.0f, 1e-4f);
    channel.OnReplay(*battle, b, 0.65f);
    EXPECT_EQ(channel.MainAudioSource()->Time(), 0.0f) << "any other sound starts at 0";
}

TEST_F(ChannelTest, DuckLowersForItsTimeThenReturns) {
    AudioSourceOtherClip channel(Object("Other"));
    channel.SetVolume(0.8f);
    channel.OnSetVolume(0.5f, 2.0f);
    EXPECT_FLOAT_EQ(channel.Volume(), 0.4f);
    // 63 frames are 1.97 s, still inside the 2 s; two more make 2.03 s and the 0.8 returns.
    Frames(63);
    EXPECT_FLOAT_EQ(channel.Volume(), 0.4f);
    Frames(2);
    EXPECT_FLOAT_EQ(channel.Volume(), 0.8f);
}

TEST_F(ChannelTest, NeverSetChannelDucksFromTheDefaultVolume) {
    AudioSourceSecneClip scene(Object("Scenes"));
    AudioSourceQueueClip queue(Object("Queue"));
    scene.OnSetVolume(0.5f, 1.0f);
    queue.OnSetVolume(0.5f, 1.0f);
    EXPECT_FLOAT_EQ(scene.Volume(), 0.5f);
    EXPECT_FLOAT_EQ(queue.Volume(), 0.5f);
    // 40 frames are 1.25 s, past the 1 s of both ducks.
    Frames(40);
    EXPECT_FLOAT_EQ(scene.Volume(), 1.0f) << "back to the source's default, not silence";
    EXPECT_FLOAT_EQ(queue.Volume(), 1.0f);
    auto music = MakeRow(1);
    // The 0.65 given to PlayAudio doesn't become the channel's volume.
    scene.PlayAudio(*music, Clip("A", 5.0f), 0.65f);
    EXPECT_FLOAT_EQ(scene.Volume(), 1.0f) << "a scene start keeps the default";
}

TEST_F(ChannelTest, DuckDuringACrossFadeStillSwitchesClips) {
    AudioSourceSecneClip channel(Object("Scenes"));
    auto first = MakeRow(1, [](musicControl& r) { r.IsLoop = 1; });
    auto second = MakeRow(2, [](musicControl& r) {
        r.IsLoop = 1;
        r.Attenuation = 1;
        r.AttenuationTime = 0.5f;
    });
    auto a = Clip("A", 10.0f), b = Clip("B", 10.0f);
    channel.PlayAudio(*first, a, 0.65f);
    channel.PlayAudio(*second, b, 0.65f);
    Frames(4);
    // The duck comes 0.125 s into the 0.5 s fade-out and takes over the volume. The clip switch
    // normally waits for the end of that fade, so it has to be made at once or B would be lost.
    channel.OnSetVolume(0.5f, 1.0f);
    EXPECT_EQ(channel.MainAudioSource()->Clip(), b) << "the pending clip starts";
    EXPECT_TRUE(channel.isPlaying());
    EXPECT_FLOAT_EQ(channel.Volume(), 0.5f);
    Frames(40);
    EXPECT_EQ(channel.MainAudioSource()->Clip(), b);
    EXPECT_FLOAT_EQ(channel.Volume(), 1.0f);
}

TEST_F(ChannelTest, TheOlderChannelPlaysOrdinaryAndSceneRowsInOneClass) {
    // Here the row's Type picks the behaviour: 1 plays a second sound beside the first on an extra
    // source, 2 treats the main source as scene music with flash-back.
    AudioSourceClip channel(Object("Older"));
    auto shot = MakeRow(1, [](musicControl& r) { r.Type = 1; });
    auto beside = MakeRow(2, [](musicControl& r) { r.Type = 1; });
    channel.PlayAudio(*shot, Clip("a", 3.0f), 0.65f);
    channel.PlayAudio(*beside, Clip("b", 3.0f), 0.65f);
    // Asserted, not just expected, because Extras()[0] is read below.
    ASSERT_EQ(channel.Extras().size(), 1u);
    EXPECT_TRUE(channel.isPlaying());
    EXPECT_TRUE(channel.Extras()[0]->isPlaying());
    channel.Stop(1);
    EXPECT_FALSE(channel.isPlaying());

    AudioSourceClip scene(Object("OlderScene"));
    auto music = MakeRow(10, [](musicControl& r) {
        r.Type = 2;
        r.IsLoop = 1;
    });
    auto flash = MakeRow(11, [](musicControl& r) {
        r.Type = 2;
        r.FlashBack = 1;
    });
    auto a = Clip("A", 10.0f), b = Clip("B", 2.0f);
    scene.PlayAudio(*music, a, 0.65f);
    scene.PlayAudio(*flash, b, 0.65f);
    EXPECT_EQ(scene.MainAudioSource()->Clip(), b);
    scene.Stop(11);
    EXPECT_EQ(scene.MainAudioSource()->Clip(), a);
    EXPECT_TRUE(scene.isPlaying());
    EXPECT_TRUE(scene.MainAudioSource()->Loop());
}

}  // namespace
