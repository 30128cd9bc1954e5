/*
 * Checks sample access on clips and the limits on source settings. The clip test writes
 * interleaved values at a frame offset, reads them back, and then changes the clip to show that
 * its copy stays as it was. The source test creates its player first, advances it three frames,
 * and then schedules a play on a clip.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"

namespace {

TEST(AudioClipDataTest, SamplesAreReadAndWrittenByFrameOffset) {
    auto clip = engine::AudioClip::Create("c", 4, 2, 8000);
    std::vector<float> all(8, 9.0f);
    ASSERT_TRUE(clip->GetData(all, 0));
    EXPECT_EQ(all, std::vector<float>(8, 0.0f)) << "never set: silence";
    const std::vector<float> tail = {0.5f, -0.5f, 2.0f, -3.0f, 0.25f};  // one value too many
    // Offsets count frames, not values: with 2 channels, frame 2 starts at index 4, so four of the
    // five values fit and 0.25 is dropped.
    ASSERT_TRUE(clip->SetData(tail, 2));
    ASSERT_TRUE(clip->GetData(all, 0));
    EXPECT_EQ(all, (std::vector<float>{0, 0, 0, 0, 0.5f, -0.5f, 1.0f, -1.0f})) << "clamped, the rest dropped";
    EXPECT_FALSE(clip->GetData(all, 5));
    EXPECT_FALSE(clip->SetData(tail, -1));
    auto copy = clip->Copy();
    clip->SetData(std::vector<float>{0.1f}, 0);
    std::vector<float> copied(8);
    copy->GetData(copied, 0);
    EXPECT_EQ(copied[0], 0.0f) << "a copy has its own samples";
    EXPECT_EQ(copied[6], 1.0f);
    EXPECT_EQ(copy->Name(), "c");
    EXPECT_EQ(copy->Frequency(), 8000);
}

TEST(AudioSourceSettingsTest, RangesAreClampedAndAScheduledPlayIsKept) {
    engine::Player player;
    auto* source = engine::GameObject::Create("s")->AddComponent<engine::AudioSource>();
    EXPECT_EQ(source->Priority(), 128);
    source->SetPriority(300);
    EXPECT_EQ(source->Priority(), 256);
    source->SetPanStereo(-4.0f);
    EXPECT_EQ(source->PanStereo(), -1.0f);
    source->SetReverbZoneMix(2.0f);
    EXPECT_FLOAT_EQ(source->ReverbZoneMix(), 1.1f);
    source->SetMinDistance(-1.0f);
    EXPECT_EQ(source->MinDistance(), 0.0f);
    EXPECT_EQ(source->RolloffMode(), engine::AudioRolloffMode::Logarithmic);
    player.RunFrames(3);
    EXPECT_DOUBLE_EQ(engine::AudioSettings::dspTime(), 3.0 / 30.0);
    // 1000 samples at 1000 Hz last one second, which puts 0.4 inside the clip.
    source->SetClip(engine::AudioClip::Create("c", 1000, 1, 1000));
    source->SetTime(0.4f);
    // The start at 2.5 is still far off at DSP time 0.1, yet the source already counts as playing.
    source->PlayScheduled(2.5);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.4f) << "a stopped source starts where its time was set";
    EXPECT_DOUBLE_EQ(source->ScheduledStart(), 2.5);
    ASSERT_FALSE(source->Commands().empty());
    EXPECT_EQ(source->Commands().back().kind, engine::AudioSource::CommandKind::PlayScheduled);
    source->Play();
    EXPECT_EQ(source->Time(), 0.0f) << "a playing source starts over";
}

}  // namespace
