// The headless video player: clips from the clip source, the start event a frame after Play,
// frames in real time, the end of a looping and a plain video, and failures as error events.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/render/video_player.h"
#include "platform/testing/lifecycle_tracer.h"

namespace engine::testing {
namespace {

// The listeners write each event into `heard`, so the tests can check which events came and in
// what order.
class VideoPlayerTest : public ::testing::Test {
protected:
    VideoPlayerTest() {
        // The source knows one video, 2 seconds with 20 frames, which makes ten frames a second;
        // any other address fails with a reason.
        VideoClip::SetSource([](std::string_view address, std::string& error) {
            if (address == "two.mp4") return std::optional<VideoClipInfo>({2.0, 20});
            error = "no such video";
            return std::optional<VideoClipInfo>();
        });
        video = GameObject::Create("Video")->AddComponent<VideoPlayer>();
        video->started.AddListener(engine::Unowned([this](VideoPlayer*) { heard.push_back("started"); }));
        video->loopPointReached.AddListener(
            engine::Unowned([this](VideoPlayer*) { heard.push_back("end"); }));
        video->errorReceived.AddListener(
            engine::Unowned([this](VideoPlayer*, std::string m) { heard.push_back("error " + m); }));
    }
    // The clip source is static and would outlive the fixture, so it is taken away again.
    ~VideoPlayerTest() override { VideoClip::SetSource(nullptr); }

    // Each RunFrame moves time on by a quarter second. As a member the player exists before the
    // constructor body creates the game object.
    Player player{FixedSettings(0.25)};
    VideoPlayer* video = nullptr;
    std::vector<std::string> heard;
};

TEST_F(VideoPlayerTest, FramesRunInRealTimeAndAPlainVideoStopsAtItsLastFrame) {
    video->SetUrl("two.mp4");
    video->Play();
    EXPECT_EQ(video->Frame(), 0);
    EXPECT_TRUE(heard.empty()) << "started comes with the next update";
    player.RunFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"started"}));
    // The first update only started the video; this one moves it to 0.25 s, where frame 2.5 is cut
    // to 2.
    player.RunFrame();
    EXPECT_EQ(video->Frame(), 2) << "a quarter second at ten frames a second";
    // Far past the end: 11 quarter seconds make 2.75 s, and the frame stays at 19, the last of 20.
    for (int i = 0; i < 10; ++i)
        player.RunFrame();
    EXPECT_EQ(video->Frame(), 19);
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_EQ(heard.back(), "end");
}

TEST_F(VideoPlayerTest, ALoopingVideoWrapsAndStalledOrPausedFramesStay) {
    video->SetUrl("two.mp4");
    video->isLooping = true;
    video->Play();
    // One update to start and nine that advance give 9 * 0.25 = 2.25 s. The loop wraps at 2 s, so
    // 0.25 s of the second pass remains.
    for (int i = 0; i < 10; ++i)
        player.RunFrame();
    EXPECT_TRUE(video->IsPlaying());
    EXPECT_EQ(video->Frame(), 2) << "2.25 s into a 2 s loop";
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "end"), 1);
    // A stall and a pause each hold the frame; they are tried one after the other so that neither
    // hides the other.
    video->SetStalled(true);
    player.RunFrame();
    EXPECT_EQ(video->Frame(), 2);
    video->SetStalled(false);
    video->Pause();
    player.RunFrame();
    EXPECT_EQ(video->Frame(), 2);
    EXPECT_TRUE(video->IsPaused());
}

TEST_F(VideoPlayerTest, UnreadableVideosAndMissingSourcesAreErrors) {
    video->SetUrl("gone.mp4");
    video->Play();
    // The error arrives during Play itself, with no frame run, unlike the started event.
    EXPECT_EQ(heard, (std::vector<std::string>{"error no such video"}));
    EXPECT_FALSE(video->IsPlaying());
    // With no source at all, Load gives null and a text naming the address.
    VideoClip::SetSource(nullptr);
    std::string error;
    EXPECT_EQ(VideoClip::Load("two.mp4", error), nullptr);
    EXPECT_EQ(error, "no video decoder for two.mp4");
}

}  // namespace
}  // namespace engine::testing
