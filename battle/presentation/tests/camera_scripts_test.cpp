// What the scripts reach of the battle camera, the weather and the hazards, in a real Lua VM.
#include <gtest/gtest.h>

#include <string>

#include "battle/presentation/environment_manager.h"
#include "battle/presentation/tests/camera_fixture.h"
#include "script/lua/lua_env.h"

namespace camera_test {
namespace {

// Runs Lua chunks against the fixture's camera, published as the global "camera", and checks the
// results on the C++ side.
class CameraScriptsTest : public CameraFixture {
protected:
    // The environment again: its set-ups now include the ones the presentation start-up added.
    CameraScriptsTest() {
        ZluaMgr::Instance().Init();
        ZluaMgr::Instance().LoadString(units_test::kManagers);
        ZluaMgr::Instance().LuaEnv()->SetGlobal("camera", camera);
    }
    ~CameraScriptsTest() override { EnvironmentManager::GetInstance().Reset(); }
    // Returns the chunk's first result as a string, so each chunk has to return one; those run for
    // their effects end in an empty string.
    std::string Run(const std::string& chunk) {
        return ZluaMgr::Instance().LuaEnv()->DoString(chunk, "camera scripts")[0].As<std::string>();
    }
};

TEST_F(CameraScriptsTest, FieldsAndOperationsByTheirNames) {
    ctrl->mGameType = GameCtrl::GameType::PVE;
    // SetToBattleArraySpeed(9) leaves trackSpeed at 7.2: it writes mBattleTrackSpeed, checked
    // below.
    EXPECT_EQ("7.2 3 true", Run(R"(
        camera:InitCameraPos()
        camera.trackSpeed2 = 3
        camera:SetToBattleArraySpeed(9)
        local ignore = camera:IgnoreCameraRation()
        return string.format("%g %g %s", camera.trackSpeed, camera.trackSpeed2, tostring(ignore))
    )"));
    EXPECT_FLOAT_EQ(9.0f, camera->mBattleTrackSpeed);
    Run(R"(camera.m_offsetY = 0.5; camera:SwitchView(false); return "")");
    // The argument is not the flag's new value: SwitchView(false) leaves it true.
    EXPECT_TRUE(camera->bSwitchFightView);
    EXPECT_FLOAT_EQ(0.5f, camera->m_offsetY);
}

TEST_F(CameraScriptsTest, WeatherAndHazardsOnTheControllerAndTheManager) {
    team->curWeather = 4;
    Run(R"(
        local c = CS.GameCtrl.instance
        c:PlaySceneMusic()
        c:StopSceneMusic()
        CS.EnvironmentManager.GetInstance():InitEnvironment()
        CS.EnvironmentManager.GetInstance():hideSceneThings()
        CS.EnvironmentManager.GetInstance():genSceneThings()
        return ""
    )");
    // Guards the size() - 2 below, which would wrap round on a shorter list.
    ASSERT_GE(audio->MusicCalls().size(), 2u);
    // Play and stop are the last two entries, so the three environment calls after them started no
    // music.
    EXPECT_EQ("BgmAudio2.PlayBgMusic weather_rain", audio->MusicCalls()[audio->MusicCalls().size() - 2]);
    EXPECT_EQ("BgmAudio2.StopMusic", audio->MusicCalls().back());
}

}  // namespace
}  // namespace camera_test
