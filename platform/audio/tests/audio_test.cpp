// Audio state: clips, sources playing in game time under a fixed-delta player, the listener.
#include "platform/audio/audio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

Player::Settings QuarterSecondFrames() {
    Player::Settings s;
    s.fixedDeltaTime = 0.25;  // exact in binary: positions add up without rounding
    return s;
}

// Gives each test a player with quarter-second frames and one source that has already had its
// first frame. Expected positions are therefore multiples of 0.25 and can be compared exactly.
class AudioSourceTest : public ::testing::Test {
protected:
    // The extra frame runs while no clip is set, so the first frame a test runs after Play is the
    // one that moves the position from 0 to 0.25.
    void SetUp() override {
        source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        player.RunFrame();  // its Start
    }
    // The listener's pause and volume are static and outlive the fixture. Without this, the 0.5
    // volume left by the settings test would carry over into later tests. Time scale is put back
    // by the test that changes it.
    void TearDown() override {
        AudioListener::SetPause(false);
        AudioListener::SetVolume(1.0f);
    }

    Player player{QuarterSecondFrames()};
    // Length is samples over frequency, whatever the channel count: 44100 / 44100 is 1 s, or four
    // frames, and 11025 / 22050 is 0.5 s, or two frames. The frame counts in the tests rest on
    // these two lengths.
    std::shared_ptr<AudioClip> oneSecond = AudioClip::Create("beep", 44100, 2, 44100);
    std::shared_ptr<AudioClip> halfSecond = AudioClip::Create("click", 11025, 1, 22050);
    AudioSource* source = nullptr;
};

// The sample count is per channel, so 88200 at 44100 Hz is 2 s in stereo as well. A clip of 0
// samples is valid and has length 0, while 0 channels, a rate of 0 or a negative sample count
// throws.
TEST(AudioClipTest, LengthIsSamplesOverFrequency) {
    const auto clip = AudioClip::Create("music", 88200, 2, 44100);
    EXPECT_EQ(clip->Name(), "music");
    EXPECT_EQ(clip->Length(), 2.0f);
    EXPECT_EQ(clip->Samples(), 88200);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 44100);
    EXPECT_EQ(AudioClip("empty", 0, 1, 8000).Length(), 0.0f);
    EXPECT_THROW(AudioClip("bad", 10, 0, 8000), std::invalid_argument);
    EXPECT_THROW(AudioClip("bad", 10, 1, 0), std::invalid_argument);
    EXPECT_THROW(AudioClip("bad", -1, 1, 8000), std::invalid_argument);
}

// The fourth frame brings the position to 1.0, the clip's full length. The source stops in that
// same frame and reports 0, so 1.0 does not show up in the list.
TEST_F(AudioSourceTest, AClipThatDoesNotLoopStopsOnceItsLengthHasPassed) {
    source->SetClip(oneSecond);
    source->Play();
    std::vector<bool> playing;
    std::vector<float> position;
    for (int i = 0; i < 5; ++i) {
        player.RunFrame();
        playing.push_back(source->IsPlaying());
        position.push_back(source->Time());
    }
    EXPECT_THAT(playing, ElementsAre(true, true, true, false, false));
    EXPECT_THAT(position, ElementsAre(0.25f, 0.5f, 0.75f, 0.0f, 0.0f));
}

// Every second frame reaches the 0.5 s end and wraps to 0, with the source still playing.
TEST_F(AudioSourceTest, ALoopingClipWrapsAround) {
    source->SetClip(halfSecond);
    source->SetLoop(true);
    source->Play();
    std::vector<float> position;
    for (int i = 0; i < 4; ++i) {
        player.RunFrame();
        EXPECT_TRUE(source->IsPlaying());
        position.push_back(source->Time());
    }
    EXPECT_THAT(position, ElementsAre(0.25f, 0.0f, 0.25f, 0.0f));
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndPlayOrUnPauseResume) {
    source->SetClip(oneSecond);
    source->Play();
    player.RunFrame();
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // These frames would add 0.75 s and finish the clip if the pause did not hold the position.
    player.RunFrames(3);
    EXPECT_EQ(source->Time(), 0.25f);
    source->UnPause();
    player.RunFrame();
    EXPECT_EQ(source->Time(), 0.5f);
    source->Pause();
    source->Play();  // resumes, not a restart
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.5f);
    source->Play();  // while playing: from the start
    EXPECT_EQ(source->Time(), 0.0f);
    // Moves the position off 0 first, so that the 0 seen after Stop comes from Stop and not from
    // the restart above.
    player.RunFrame();
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
}

// Unlike Pause on the source, a time scale of 0 or a paused listener leaves IsPlaying true and
// just freezes the position. Ten frames would otherwise be 2.5 s, well past the end of the clip.
TEST_F(AudioSourceTest, GameTimeDrivesPlaybackSoTimeScaleAndTheListenerHoldIt) {
    source->SetClip(oneSecond);
    source->Play();
    Time::SetTimeScale(0.0f);
    player.RunFrames(10);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
    // Time runs again before the listener is paused, so the second half depends on the listener
    // alone. The final 0.25 shows that the held frames are not made up afterwards.
    Time::SetTimeScale(1.0f);
    AudioListener::SetPause(true);
    player.RunFrames(10);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
    AudioListener::SetPause(false);
    player.RunFrame();
    EXPECT_EQ(source->Time(), 0.25f);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipWithoutReplacingIt) {
    // With no clip set, the one-shot alone keeps IsPlaying true: after one frame 0.25 s of its 0.5
    // s remain, and the second frame ends it.
    source->PlayOneShot(halfSecond, 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), nullptr);
    player.RunFrame();
    EXPECT_TRUE(source->IsPlaying());
    player.RunFrame();
    EXPECT_FALSE(source->IsPlaying());

    source->PlayOneShot(oneSecond);
    source->Stop();  // stops one-shots too
    EXPECT_FALSE(source->IsPlaying());
    // Comes after Stop, so no earlier one-shot could make the source look busy.
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, EveryCallIsRecordedAsMade) {
    source->SetClip(oneSecond);
    source->Play();
    source->Pause();
    source->UnPause();
    source->PlayOneShot(halfSecond, 0.25f);
    source->Stop();
    const auto& commands = source->Commands();
    // SetClip leaves no record, hence five entries for six calls. The assert ends the test here on
    // a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(commands.size(), 5u);
    using K = AudioSource::CommandKind;
    EXPECT_EQ(commands[0].kind, K::Play);
    EXPECT_EQ(commands[0].clip, oneSecond);
    EXPECT_EQ(commands[1].kind, K::Pause);
    EXPECT_EQ(commands[2].kind, K::UnPause);
    EXPECT_EQ(commands[3].kind, K::PlayOneShot);
    EXPECT_EQ(commands[3].clip, halfSecond);
    EXPECT_EQ(commands[3].volumeScale, 0.25f);
    EXPECT_EQ(commands[4].kind, K::Stop);
    source->ClearCommands();
    EXPECT_TRUE(source->Commands().empty());
}

TEST_F(AudioSourceTest, SettingsAreKeptAndClamped) {
    source->SetVolume(1.5f);
    EXPECT_EQ(source->Volume(), 1.0f);
    source->SetVolume(-2.0f);
    EXPECT_EQ(source->Volume(), 0.0f);
    source->SetSpatialBlend(0.3f);
    EXPECT_EQ(source->SpatialBlend(), 0.3f);
    source->SetPitch(2.0f);
    source->SetMute(true);
    EXPECT_EQ(source->Pitch(), 2.0f);
    EXPECT_TRUE(source->Mute());
    source->SetClip(oneSecond);
    // The limit is the clip's length, and the end itself is allowed: 5.0 on a one-second clip
    // becomes 1.0.
    source->SetTime(5.0f);
    EXPECT_EQ(source->Time(), 1.0f);
    AudioListener::SetVolume(3.0f);
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
    AudioListener::SetVolume(0.5f);
    EXPECT_EQ(AudioListener::Volume(), 0.5f);
}

TEST_F(AudioSourceTest, ADisabledSourceDoesNotPlayAndDisablingStopsIt) {
    source->SetClip(oneSecond);
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    // Starts capturing just before the refused Play, so the count of one covers that call's
    // warning and not earlier output.
    LogCapture capture;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "disabled"), 1u);
    // Enabled again with play-on-awake set: plays from the start.
    source->SetEnabled(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
    // With play-on-awake off, the same disable and enable pair leaves the source silent, although
    // its clip is still set.
    source->SetPlayOnAwake(false);
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOne) {
    source->SetClip(oneSecond);
    source->Play();
    // Brings the position to 0.25, so the 0 below proves that the clip change reset it.
    player.RunFrame();
    source->SetClip(halfSecond);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // Play with no clip starts nothing and does not throw.
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace engine
