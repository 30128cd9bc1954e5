// The story video on the headless player with a scripted clip source: time events once per
// video, the start time kept until the player starts, stall reports in real time, player errors,
// the three load types, and the scripts' surface on a real Lua VM.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/render/render_texture_state.h"
#include "platform/render/video_player.h"
#include "platform/testing/lifecycle_tracer.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "ui/framework/views/game_cg_video.h"
#include "ui/framework/views/view_scripts.h"

namespace {

using engine::GameObject;

// Gives each test a fresh player, a GameCGVideo on its own object and a list of the errors it
// reported. Clips come from a scripted source, so no real video is decoded.
class GameCGVideoTest : public ::testing::Test {
protected:
    GameCGVideoTest() {
        // The set-up test compares the width of the video's texture with this screen width.
        engine::Screen::SetResolution(320, 180);
        // Ten seconds of 300 frames for "cg.mp4" and "Video/cg"; nothing else opens.
        engine::VideoClip::SetSource([](std::string_view address, std::string& error) {
            // 300 frames in 10 seconds make 30 frames a second, the rate behind the frame numbers
            // expected below: 4 s is frame 120.
            if (address == "cg.mp4" || address == "Video/cg")
                return std::optional<engine::VideoClipInfo>({10.0, 300});
            error = "cannot open " + std::string(address);
            return std::optional<engine::VideoClipInfo>();
        });
        video = GameObject::Create("CG")->AddComponent<GameCGVideo>();
    }
    ~GameCGVideoTest() override {
        // The clip source, the texture bookkeeping and the screen size are shared by the whole
        // process, so they are put back here, or the next test would start with them.
        engine::VideoClip::SetSource(nullptr);
        engine::RenderTextureState::Reset();
        engine::Screen::Reset();
    }
    // Keeps each report as a pair of code and message, in the order of arrival. The callback
    // writes into the fixture, so it must not be called after the fixture is gone.
    GameCGVideo::ErrAction Recorder() {
        return GameCGVideo::ErrAction::FromCallable(
            [this](std::int32_t code, std::string message) { errors.emplace_back(code, message); });
    }
    // One frame is 0.1 s by the player's fixed settings, so Run(30) stands for three seconds.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            player.RunFrame();
    }

    // A member is built before the constructor's body runs, so the player already exists when the
    // body creates the video's object.
    engine::Player player{engine::testing::FixedSettings(0.1)};
    GameCGVideo* video = nullptr;
    std::vector<std::pair<std::int32_t, std::string>> errors;
};

TEST_F(GameCGVideoTest, SetUpTakesAScreenTextureAndAQuietPlayer) {
    video->SetCGVideo(Recorder(), "cg.mp4", CGVideoLoadType::Url);
    ASSERT_TRUE(video->isInit);
    ASSERT_NE(video->renderTexture, nullptr);
    EXPECT_EQ(video->renderTexture->Name(), "CG_RT");
    EXPECT_EQ(video->renderTexture->Width(), 320);
    EXPECT_EQ(video->image->ShownRenderTexture(), video->renderTexture.Get());
    EXPECT_FALSE(video->videoPlayer->playOnAwake);
    EXPECT_TRUE(video->videoPlayer->isLooping);
    EXPECT_EQ(video->videoPlayer->aspectRatio, engine::VideoAspectRatio::Stretch);
    EXPECT_EQ(video->videoPlayer->TargetTexture(), video->renderTexture.Get());
    Run(3);
    EXPECT_FALSE(video->videoPlayer->IsPlaying()) << "nothing plays before OnPlayCG";
    // Destroyed at once and not at the end of a frame, so the count of free textures can be read
    // on the next line.
    GameObject::DestroyImmediate(video->GetGameObject());
    EXPECT_EQ(engine::RenderTextureState::FreeTemporaryCount(), 1) << "the texture goes back to the pool";
}

TEST_F(GameCGVideoTest, ATimeEventFiresOnceAtItsFrameAlsoWhenTheVideoLoops) {
    video->SetCGVideo(Recorder(), "cg.mp4", CGVideoLoadType::Url);
    std::vector<std::int64_t> seen;  // the player's frame before each update
    std::vector<std::size_t> firedAt;
    // The current pass has already put its frame into seen when the event fires, so size minus one
    // is the index of that pass.
    video->AddEvent(2.5f, GameCGVideo::TimeAction::FromCallable([&] { firedAt.push_back(seen.size() - 1); }));
    // Same time as the event above. If this one ran as well, firedAt would get a second entry and
    // the size check would fail.
    video->AddEvent(2.5f, GameCGVideo::TimeAction::FromCallable([&] { firedAt.push_back(0); }));
    // Lies past the 10 s clip: 11 x 30 would be frame 330, which is capped at 300, and the test
    // expects that frame never to be reached.
    video->AddEvent(11.0f, GameCGVideo::TimeAction::FromCallable([&] { firedAt.push_back(1); }));
    video->OnPlayCG(0);
    EXPECT_EQ(video->FrameOf(2.5f), 75);
    EXPECT_EQ(video->FrameOf(11.0f), 300) << "capped at the frame count";
    // 150 frames are 15 s, so the 10 s video wraps and passes frame 75 again at about 12.5 s. Only
    // one firing may be counted even so.
    for (int i = 0; i < 150; ++i) {
        seen.push_back(video->videoPlayer->Frame());
        player.RunFrame();
    }
    ASSERT_EQ(firedAt.size(), 1u) << "once, the first registration, and never the frame past the end";
    // Must hold before the entry ahead of it is read below, as index 0 has none.
    ASSERT_GT(firedAt[0], 0u);
    EXPECT_GE(seen[firedAt[0]], 75);
    EXPECT_LT(seen[firedAt[0] - 1], 75) << "at the first update that reached it";
    EXPECT_TRUE(errors.empty());
}

TEST_F(GameCGVideoTest, AStartTimeBeforeTheStartIsKeptAndTakenWhenThePlayerStarts) {
    video->SetCGVideo(Recorder(), "cg.mp4", CGVideoLoadType::Url);
    // The player has not started yet, so the 4 s are only stored in SkipTime. The jump to frame
    // 120 (4 x 30) comes with the start event during the next frame.
    video->OnPlayCG(4);
    EXPECT_EQ(video->SkipTime, 4.0f);
    EXPECT_EQ(video->videoPlayer->Frame(), 0) << "begins at frame 0";
    Run(1);
    EXPECT_TRUE(video->IsStarted);
    EXPECT_EQ(video->videoPlayer->Frame(), 120) << "jumps to 4 s with the start event";
    EXPECT_EQ(video->SkipTime, 4.0f) << "stays stored";
    // The player is already running now, so the jump to frame 30 happens inside the call, with no
    // frame run in between, and SkipTime drops to 0.
    video->OnPlayCG(1);
    EXPECT_EQ(video->SkipTime, 0.0f);
    EXPECT_EQ(video->videoPlayer->Frame(), 30);
}

TEST_F(GameCGVideoTest, AStalledVideoIsReportedEveryTimeOutButAPausedOneNever) {
    video->SetCGVideo(Recorder(), "cg.mp4", CGVideoLoadType::Url);
    video->OnPlayCG(0);
    Run(3);
    video->Pause();
    // Twelve seconds of pause, longer than the 11 s that bring two stall reports below, so a timer
    // that kept counting would show up here.
    Run(120);
    EXPECT_TRUE(errors.empty()) << "paused: no stall";
    video->OnPlayCG(1);
    video->videoPlayer->SetStalled(true);
    // Two reports within 11 s show that the wait starts over after the first one and that a stall
    // is not reported on each frame.
    Run(110);  // 11 s of real time
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], (std::pair<std::int32_t, std::string>{2, "Video playback stuck timeout"}));
    // An error raised by the player itself carries code 1 and the player's own text, while a stall
    // carries code 2.
    video->videoPlayer->RaiseError("decoder lost");
    EXPECT_EQ(errors.back(), (std::pair<std::int32_t, std::string>{1, "decoder lost"}));
}

TEST_F(GameCGVideoTest, AnUnreadableUrlIsAPlayerError) {
    video->SetCGVideo(Recorder(), "missing.mp4", CGVideoLoadType::Url);
    video->OnPlayCG(0);
    // The error is there before any frame has run, so opening fails inside OnPlayCG.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], (std::pair<std::int32_t, std::string>{1, "cannot open missing.mp4"}));
    Run(3);
    EXPECT_FALSE(video->IsStarted);
}

TEST_F(GameCGVideoTest, ResourceClipsAreReadAtOnceAndAssetClipsPlayFromTheStartWhenTheyCome) {
    video->SetCGVideo(Recorder(), "Video/cg", CGVideoLoadType::Resource);
    // No frame has run since SetCGVideo, so a resource clip is read within the call. It still
    // waits for OnPlayCG before it plays.
    ASSERT_NE(video->videoPlayer->Clip(), nullptr);
    EXPECT_EQ(video->videoPlayer->Clip()->Length(), 10.0);
    EXPECT_FALSE(video->videoPlayer->IsPlaying());
    // Drops the clip of the earlier prepare at once, so the player holds none until the asset
    // arrives.
    video->SetCGVideo(Recorder(), "Video/cg", CGVideoLoadType::AB);
    EXPECT_EQ(video->videoPlayer->Clip(), nullptr) << "the asset comes later";
    Run(1);
    ASSERT_NE(video->videoPlayer->Clip(), nullptr);
    // OnPlayCG was not called in this test: an asset clip starts by itself when it arrives, from
    // frame 0.
    EXPECT_TRUE(video->videoPlayer->IsPlaying());
    EXPECT_EQ(video->videoPlayer->Frame(), 0);
    // A later prepare wins over an asset still coming.
    video->SetCGVideo(Recorder(), "Video/cg", CGVideoLoadType::AB);
    // Follows the asset request with no frame between them, so that load is still pending. The
    // frame below would deliver it, and the clip must stay null with the address kept.
    video->SetCGVideo(Recorder(), "cg.mp4", CGVideoLoadType::Url);
    Run(1);
    EXPECT_EQ(video->videoPlayer->Clip(), nullptr);
    EXPECT_EQ(video->videoPlayer->Url(), "cg.mp4");
}

TEST_F(GameCGVideoTest, ScriptsPrepareRegisterAndPlay) {
    UIViews::Startup();
    lua::LuaEnv env;
    ScriptBindings::BindUiEvents(env.Binder());
    UIViews::BindScripts(env.Binder());
    // Scripts get the fixture's own component, so what they register runs on the same player that
    // Run drives.
    env.SetGlobal("cg", video);
    env.DoString(R"(
        fired, codes = 0, {}
        cg:SetCGVideo(function(code, message) codes[#codes + 1] = code end, "cg.mp4", 0)
        cg:AddEvent(1, function() fired = fired + 1 end)
        cg:OnPlayCG(0)
    )",
                 "cg");
    // Three seconds: past the event at 1 s and well short of the 10 s end, so the single firing
    // counted below does not depend on looping.
    Run(30);
    EXPECT_EQ(env.DoString("return fired", "fired")[0].As<int>(), 1);
    EXPECT_TRUE(env.DoString("return cg.IsStarted", "started")[0].As<bool>());
    EXPECT_EQ(env.DoString("return #codes", "codes")[0].As<int>(), 0);
}

}  // namespace
