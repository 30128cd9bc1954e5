// GameUtility's tween helpers called from a real Lua VM on the fixed-delta player: the script's
// callbacks run at the end, the handles they return control the tweens, nil targets do nothing.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "script/bindings/tests/binding_fixture.h"

namespace {

// Each frame advances 0.1 seconds, so the frame counts below translate directly into tween time.
engine::Player::Settings TweenBindingStep() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.1;
    return s;
}

class UtilTweenBindingTest : public bindings_test::BindingTest {
public:
    UtilTweenBindingTest() {
        ScriptBindings::BindUtil(env.Binder());
        ScriptBindings::BindProto(env.Binder());
    }
    engine::Player player{TweenBindingStep()};
};

// Six frames cover 0.6 seconds. That is past the end of the move (0.5), the fade (0.3) and the
// panel's move (0.4), while the scale tween with loop count -1 keeps running for the second half
// of the test.
TEST_F(UtilTweenBindingTest, ScriptCallbacksRunWhenTheTweenEndsAndClearTweenSilencesThem) {
    engine::GameObject* go = engine::GameObject::Create("icon");
    auto* image = go->AddComponent<engine::Image>();
    engine::RectTransform* rect = engine::RectTransform::GetOrAdd(engine::GameObject::Create("panel"));
    env.SetGlobal("tran", go->GetTransform());
    env.SetGlobal("rect", rect);
    env.SetGlobal("img", image);
    // The last two calls pass a nil target. They must neither raise nor start anything, so
    // done.never has to stay nil.
    env.DoString(R"(
        done = {}
        local V3 = CS.engine.Vector3
        CS.GameUtility.DoMove(tran, V3(2, 0, 0), 0.5, true, function() done.move = true end)
        CS.GameUtility.DoAlpha(tran, CS.engine.Color(1, 1, 1, 0.25), 0.3, function() done.alpha = true end)
        handle = CS.GameUtility.RectDoMove(rect, CS.engine.Vector2(0, 30), 0.4, 1, 0, nil, nil)
        CS.GameUtility.DoLocalScale(tran, V3(3, 3, 3), 1, 1, -1)
        CS.GameUtility.DoShake(nil, V3(1, 1, 1))
        CS.GameUtility.DoAlpha(nil, CS.engine.Color(), 1, function() done.never = true end)
    )",
                 "tweens");
    player.RunFrames(6);
    EXPECT_EQ(Eval("done.move"), "true");
    EXPECT_EQ(Eval("done.alpha"), "true");
    EXPECT_EQ(Eval("done.never"), "nil");
    // These comparisons are exact: a finished tween has to land on its end value, not merely near
    // it.
    EXPECT_EQ(go->GetTransform()->LocalPosition(), (engine::Vector3{2.0f, 0.0f, 0.0f}));
    EXPECT_EQ(image->GetColor().a, 0.25f);
    EXPECT_EQ(rect->AnchoredPosition().y, 30.0f);
    EXPECT_EQ(Eval("handle:IsActive()"), "false") << "done and discarded";

    // The scale is read after the clear and before more frames run. Five more frames are half a
    // second, enough to move a live pulse visibly. An active count of 0 then shows that the
    // finished tweens were released as well.
    env.DoString("CS.GameUtility.ClearTween(tran)", "clear");
    const engine::Vector3 scale = go->GetTransform()->LocalScale();
    player.RunFrames(5);
    EXPECT_EQ(go->GetTransform()->LocalScale(), scale) << "the endless pulse stopped where it stood";
    EXPECT_EQ(engine::TweenManager::Current().ActiveCount(), 0);
}

// Forty frames are 4 seconds, well beyond three passes of 0.5 seconds, yet the yoyo must still be
// playing.
TEST_F(UtilTweenBindingTest, TheReturnedHandleKillsAndTheYoyoIgnoresItsLoopCount) {
    engine::RectTransform* rect = engine::RectTransform::GetOrAdd(engine::GameObject::Create("badge"));
    env.SetGlobal("rect", rect);
    env.DoString(R"(
        calls = 0
        yoyo = CS.GameUtility.RectDoYoyo(rect, CS.engine.Vector2(10, 0), 0.5, 1, 0.2, 3)
        moveX = CS.GameUtility.DoMoveUIX(rect, 99, 5, function() calls = calls + 1 end)
    )",
                 "handles");
    player.RunFrames(40);
    EXPECT_EQ(Eval("yoyo:IsPlaying()"), "true");
    // The 5-second move is killed at 4 seconds. The next sixty frames go far past its planned end,
    // so calls staying 0 shows that a kill drops the callback instead of running it.
    env.DoString("yoyo:Kill() moveX:Kill()", "kill");
    player.RunFrames(60);
    EXPECT_EQ(Eval("calls"), "0");
    // With no target there is no tween to control, so the script gets nil and must check before
    // using the handle.
    EXPECT_EQ(Eval("CS.GameUtility.DoMoveUIX(nil, 1, 1, nil)"), "nil");
}

}  // namespace
