// The mini-game's script surface in a real Lua VM: the tuning constants and a scratch-off turn
// started, measured and ended by the scripts.
#include <gtest/gtest.h>

#include <memory>

#include "minigames/cutvx_game_config.h"
#include "minigames/erase_mask.h"
#include "minigames/minigames_startup.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"

namespace {

// The script and C++ meet in both directions here: values the script writes are read in C++, and
// values C++ holds are read through Lua globals.
TEST(MinigamesScripts, ScriptsTuneTheGameAndRunAScratchTurn) {
    // The config and isStartEraser are static, so values left by another test would show up here.
    // The same two resets at the end keep this test's SearchFar and extra sound from leaking out.
    CutVxGameConfig::ResetDefaults();
    EraseMask::isStartEraser = false;
    engine::Player player{engine::testing::FixedSettings(0.05, 0.05)};
    auto* go = engine::GameObject::Create("mask");
    go->AddComponent<engine::RectTransform>();
    auto* image = go->AddComponent<engine::RawImage>();
    auto tex = std::make_shared<engine::Texture2D>(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            tex->SetPixel(x, y, engine::Color32{1, 2, 3, 255});
    image->SetTexture(tex);
    auto* mask = go->AddComponent<EraseMask>();

    lua::LuaEnv env;
    ScriptBindings::BindProto(env.Binder());  // engine.Vector3, as the client binds it
    ScriptBindings::BindUtil(env.Binder());   // engine.Color
    Minigames::BindScripts(env.Binder());
    env.SetGlobal("mask", mask);
    // SearchFar is set before Init and must still be 50 afterwards, whereas the colours are read
    // after Init because its result is what the checks expect. Count and the first sound are taken
    // before Add, so they show the list as it was before the change.
    env.DoString(R"lua(
        local C = CS.CutVxGameConfig
        C.SearchFar = 50
        C.Init()
        far = C.SearchFar
        enemyRed = C.EnemyDeathColor.r
        myBlue = C.MyDeathColor.b
        C.StepCameraPosition = CS.engine.Vector3(0, -6, 1)
        initY = C.InitCameraPosition.y
        sounds = C.StepSounds.Count
        firstSound = C.StepSounds[0]
        C.StepSounds:Add(2023799)
        started, ended = 0, 0
        mask.eraserStartEvent = function() started = started + 1 end
        mask.brushSize = 40
        mask:StartErase(function() ended = ended + 1 end)
    )lua",
                 "cutvx");
    EXPECT_EQ(env.Global("far").As<float>(), 50.0f);
    EXPECT_EQ(CutVxGameConfig::EnemyDeathColor.r, 1.0f);
    EXPECT_EQ(env.Global("enemyRed").As<float>(), 1.0f) << "#FF0000 after Init";
    // 0xE7 is 231, so the blue channel is about 0.906; the tolerance absorbs float rounding.
    EXPECT_NEAR(env.Global("myBlue").As<float>(), 0xE7 / 255.0f, 1e-6f) << "#00A5E7";
    EXPECT_EQ(CutVxGameConfig::StepCameraPosition, (engine::Vector3{0.0f, -6.0f, 1.0f}));
    EXPECT_EQ(env.Global("initY").As<float>(), 14.0f);
    EXPECT_EQ(env.Global("sounds").As<int>(), 5);
    EXPECT_EQ(env.Global("firstSound").As<int>(), 2023748);
    // Five sounds were counted before Add, and the added one is found here at the end of the C++
    // list: the script changes the list itself, not a copy.
    EXPECT_EQ(CutVxGameConfig::StepSounds.back(), 2023799);
    engine::PointerEventData press;
    mask->OnPointerDown(press);  // the centre: the brush covers the whole picture
    EXPECT_EQ(env.Global("started").As<int>(), 1);
    EXPECT_EQ(env.Global("ended").As<int>(), 1);
    // A second chunk in the same environment still sees the mask global.
    env.DoString("done = mask.isEndEraser; fate = mask.fate", "cutvx");
    EXPECT_TRUE(env.Global("done").As<bool>());
    EXPECT_EQ(env.Global("fate").As<double>(), 100.0);
    EraseMask::isStartEraser = false;
    CutVxGameConfig::ResetDefaults();
}

}  // namespace
