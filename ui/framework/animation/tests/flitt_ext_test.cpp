// FlittExt's value tweens and the animation components' script surface on a real Lua VM and the
// fixed-delta player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_manager.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_exception.h"
#include "script/lua/script_binder.h"
#include "ui/framework/animation/animation_scripts.h"
#include "ui/framework/animation/flitt_ext.h"
#include "ui/framework/animation/flitter.h"
#include "ui/framework/animation/tween_components.h"

namespace {

// Checks tween values and callbacks by counting frames: each test makes a player that steps 0.1 s
// a frame, starts tweens from Lua or C++, runs a fixed number of frames and then reads back what
// the setters recorded. A duration divided by 0.1 gives the number of steps, and most runs go a
// few frames past it to show that nothing more happens. In the script tests the recorders are Lua
// globals read through DoString, and the VM is declared after the player, so it is destroyed
// first.
engine::Player::Settings FlittStep() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.1;
    return s;
}

TEST(FlittExtTest, FloatToCallsTheScriptSetterEveryFrameAndEndsOnExactlyTheEnd) {
    engine::Player player(FlittStep());
    lua::LuaEnv env;
    // The tween handles' surface comes with GameUtility's.
    ScriptBindings::BindUtil(env.Binder());
    UIAnimations::BindScripts(env.Binder());
    env.DoString(R"(
        seen = {}
        tween = CS.FlittExt.FloatTo(0, 10, 1, function(v) seen[#seen + 1] = v end)
    )",
                 "float");
    // The tween takes 1 s / 0.1 s = 10 steps; the two extra frames would push the count past 10 if
    // the setter were still called after the end.
    player.RunFrames(12);
    const auto count = env.DoString("return #seen", "n")[0].As<int>();
    EXPECT_EQ(count, 10) << "one call a frame for one second";
    EXPECT_EQ(env.DoString("return seen[#seen]", "last")[0].As<double>(), 10.0);
    const double first = env.DoString("return seen[1]", "first")[0].As<double>();
    EXPECT_GT(first, 0.0);
    EXPECT_LT(first, 10.0) << "the first step is already between start and end";
    EXPECT_FALSE(env.DoString("return tween:IsActive()", "active")[0].As<bool>());
}

TEST(FlittExtTest, AScriptSetterThatRaisesIsReportedAndTheTweenGoesOn) {
    engine::Player player(FlittStep());
    lua::LuaEnv env;
    UIAnimations::BindScripts(env.Binder());
    engine::LogCapture log;
    // The tween takes 0.4 s / 0.1 s = 4 steps. The setter counts and stores its text before it
    // raises on the second call, so a tween that survives the error still leaves calls at 4 and
    // last at the full text.
    env.DoString(R"(
        calls = 0
        CS.FlittExt.StringTo("", "abcd", 0.4, function(s) calls = calls + 1 last = s if calls == 2 then error("bad setter") end end)
    )",
                 "text");
    player.RunFrames(5);
    EXPECT_EQ(env.DoString("return calls", "calls")[0].As<int>(), 4);
    EXPECT_EQ(env.DoString("return last", "last")[0].As<std::string>(), "abcd");
    EXPECT_GE(log.CountContaining(engine::LogLevel::Exception, "bad setter"), 1u);
}

TEST(FlittExtTest, VectorTweensReadTheirStartFromTheArgumentAndDOMoveKillsTheOldMove) {
    engine::Player player(FlittStep());
    std::vector<engine::Vector3> seen;
    FlittExt::Vector3To({1.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 0.0f}, 0.5f,
                        [&](engine::Vector3 v) { seen.push_back(v); });
    engine::Vector2 flat{};
    FlittExt::Vector2To({2.0f, 2.0f}, {0.0f, 0.0f}, 0.5f, [&](engine::Vector2 v) {
        flat = v;
    })->SetEase(engine::Ease::Linear);
    player.RunFrames(6);
    // Five steps fill 0.5 s and the sixth frame adds no call. The start value is not reported by
    // itself: the first entry has already moved up in y.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.front().x, 1.0f);
    EXPECT_GT(seen.front().y, 0.0f);
    EXPECT_EQ(seen.back(), (engine::Vector3{1.0f, 4.0f, 0.0f}));
    EXPECT_EQ(flat, (engine::Vector2{0.0f, 0.0f}));

    engine::Transform* t = engine::GameObject::Create("runner")->GetTransform();
    int first = 0, second = 0;
    FlittExt::DOMove(t, {10.0f, 0.0f, 0.0f}, 1.0f, [&] { ++first; });
    player.RunFrames(3);
    // The second move takes over after 3 of the first one's 10 frames. Three of its own 5 steps
    // then give y = 5 * 3/5 = 3.
    FlittExt::DOMove(t, {0.0f, 5.0f, 0.0f}, 0.5f, [&] { ++second; });
    player.RunFrames(3);
    EXPECT_NEAR(t->Position().y, 3.0f, 1e-4f) << "linear";
    // Sixteen frames have passed since the first move began, well beyond its 1 s, so a first move
    // that was still alive would have called back by now.
    player.RunFrames(10);
    EXPECT_EQ(first, 0) << "killed without completing";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(t->Position(), (engine::Vector3{0.0f, 5.0f, 0.0f}));
    // A null transform gives a null tween, and the callback is not called before the return.
    EXPECT_EQ(FlittExt::DOMove(nullptr, {}, 1.0f, [&] { ++second; }), nullptr);
}

TEST(AnimationScriptsTest, ScriptsDriveTheComponentsAndTheFactory) {
    engine::Player player(FlittStep());
    lua::LuaEnv env;
    UIAnimations::BindScripts(env.Binder());
    engine::GameObject* go = engine::GameObject::Create("badge");
    // Inactive while the fields are set, so that IsStartRun is already false when the component
    // wakes and the script alone starts the scale.
    go->SetActive(false);
    auto* scale = go->AddComponent<AOTweenScale>();
    scale->IsStartRun = false;
    scale->To = {2.0f, 2.0f, 2.0f};
    auto* pulse = go->AddComponent<BigSmall>();
    go->SetActive(true);
    // BigSmall starts pulsing once enabled and writes the same local scale. Killing that tween
    // leaves the scale component as the only writer until RecoverAnim is called.
    engine::DOTween::KillAll();
    env.SetGlobal("scale", scale);
    env.SetGlobal("pulse", pulse);
    env.DoString(R"(
        ended = 0
        scale.Time = 0.5
        scale.style = CS.Flitter.Style.Once
        scale.OnComplete = function() ended = ended + 1 end
        scale:PlayForward()
        kind = CS.UIAnimationFactory.GetAnimation(5)
        quick = kind.m_time
        missing = CS.UIAnimationFactory.GetAnimation(9)
    )",
                 "drive");
    player.RunFrames(6);
    EXPECT_EQ(env.DoString("return ended", "ended")[0].As<int>(), 1);
    EXPECT_EQ(go->GetTransform()->LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(env.DoString("return quick", "quick")[0].As<float>(), 0.2f);
    EXPECT_TRUE(env.DoString("return missing == nil", "missing")[0].As<bool>());
    // RecoverAnim puts the scale back to 1 at once and starts a new pulse, with range as its peak:
    // 8 frames, or 0.8 s, later the scale stands at 1.5.
    env.DoString("pulse.range = 1.5 pulse:RecoverAnim()", "pulse");
    EXPECT_EQ(go->GetTransform()->LocalScale().x, 1.0f);
    player.RunFrames(8);
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 1.5f, 1e-4f);
}

}  // namespace
