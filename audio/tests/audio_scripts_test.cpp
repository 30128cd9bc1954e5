/*
 * Runs Lua chunks that reach the audio components through their static instances and checks the
 * effect on the C++ side. The components must be created before a chunk uses them.
 */
#include <string>

#include <gtest/gtest.h>

#include "audio/bgm_audio.h"
#include "audio/tests/audio_fixture.h"
#include "script/zlua_mgr.h"

namespace {

using audiotest::AudioTest;
using audiotest::Row;

class AudioScriptsTest : public AudioTest {
protected:
    // AudioTest's constructor runs first, so the audio is started before the script environment.
    AudioScriptsTest() { ZluaMgr::Instance().Init(); }
    void Run(const std::string& chunk) { ZluaMgr::Instance().LuaEnv()->DoString(chunk, "audio script"); }
    template <class T>
    T Eval(const std::string& expression) {
        // Puts "return" in front so that the chunk yields a value, then converts the first result.
        return ZluaMgr::Instance().LuaEnv()->DoString("return " + expression, "audio script")[0].As<T>();
    }
};

TEST_F(AudioScriptsTest, ScriptsPlayAndStopByIdAndSetVolumes) {
    loader->Add("loop", 1.0f);
    Rows(Row(9001, 1, "loop", [](musicControl& r) { r.IsLoop = 1; }));
    Centre();
    Run("CS.AudioCenter.instance:SetAudioVolume(1, 40)");
    Run("CS.AudioCenter.instance:Play(9001, 0.65, nil, 0)");
    AudioSourceClipBase* other = Centre().GetAudioSource(1);
    EXPECT_TRUE(other->isPlaying());
    // Volume 40 is read as a percentage, and the 0.65 passed to Play leaves it at 0.4.
    EXPECT_FLOAT_EQ(other->Volume(), 0.4f);
    // 40 frames are 1.25 s, longer than the 1 s clip, so only a looping source still plays.
    Frames(40);
    EXPECT_TRUE(other->isPlaying()) << "a loop";
    Run("CS.AudioCenter.instance:Stop(9001)");
    EXPECT_FALSE(other->isPlaying());
    Run("CS.AudioCenter.instance:SetCurrentBGMId(2, 12, 0.5)");
    EXPECT_EQ(Eval<std::int32_t>("CS.AudioCenter.instance.currentSceneSoundId"), 12);
}

TEST_F(AudioScriptsTest, ScriptsReachThePlayersInstances) {
    Rows(Row(77, 1, "drum"));
    engine::GameObject* obj = engine::GameObject::Create("BgmAudio");
    obj->AddComponent<engine::AudioSource>();
    obj->AddComponent<BgmAudio>();
    EXPECT_EQ(Eval<std::string>("CS.BgmAudio.instance:GetMusicByid(77)"), "drum");
    Run("CS.BgmAudio.instance:SetMusicVolume(30)");
    EXPECT_FLOAT_EQ(BgmAudio::instance()->mAudio->Volume(), 0.3f);
}

}  // namespace
