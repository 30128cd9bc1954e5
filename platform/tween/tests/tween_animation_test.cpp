// The animation component: played at start, paused, rewound to the value it first started from,
// restarted, and stepped in scaled or unscaled time.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/canvas_group.h"

namespace engine {
namespace {

// With steps of 0.25 s, the expected positions below can be counted in whole frames.
Player::Settings TweenAnimationFrames() {
    Player::Settings s;
    s.fixedDeltaTime = 0.25;
    s.maximumDeltaTime = 0.25;
    return s;
}

class TweenAnimationTest : public ::testing::Test {
protected:
    // Builds a linear move from x = 1 to x = 5 over one second, which is one unit of x a frame.
    // The fields are set before any frame runs, because auto play acts on them in the first one.
    DOTweenAnimation* Make(bool autoPlay) {
        GameObject* go = GameObject::Create("Anim");
        go->GetTransform()->SetLocalPosition(Vector3{1.0f, 0.0f, 0.0f});
        auto* anim = go->AddComponent<DOTweenAnimation>();
        anim->animationType = DOTweenAnimation::AnimationType::LocalMove;
        anim->endValueV3 = Vector3{5.0f, 0.0f, 0.0f};
        anim->duration = 1.0f;
        anim->easeType = Ease::Linear;
        anim->autoPlay = autoPlay;
        return anim;
    }
    static float X(const DOTweenAnimation* anim) { return anim->GetTransform()->LocalPosition().x; }

    Player player{TweenAnimationFrames()};
};

TEST_F(TweenAnimationTest, AutoPlayRunsToTheEndAndStaysThere) {
    DOTweenAnimation* anim = Make(true);
    player.RunFrames(2);  // Start and the first step share a frame
    EXPECT_FLOAT_EQ(X(anim), 3.0f);
    // Only two steps are left to the end; the two extra frames show that x does not run past 5.
    player.RunFrames(4);
    EXPECT_EQ(X(anim), 5.0f) << "exactly the end value";
    EXPECT_TRUE(anim->IsComplete());
    EXPECT_FALSE(anim->IsPlaying());
    anim->DOPlay();
    player.RunFrame();
    EXPECT_EQ(X(anim), 5.0f) << "a complete tween does not play again";
}

TEST_F(TweenAnimationTest, PauseRewindAndRestartGoBackToTheFirstStartValue) {
    DOTweenAnimation* anim = Make(false);
    player.RunFrames(2);
    EXPECT_EQ(X(anim), 1.0f) << "no auto play";
    anim->DOPlay();
    player.RunFrames(2);
    EXPECT_FLOAT_EQ(X(anim), 3.0f);
    anim->DOPause();
    player.RunFrames(2);
    EXPECT_FLOAT_EQ(X(anim), 3.0f) << "paused";
    anim->DOPlay();
    player.RunFrame();
    EXPECT_FLOAT_EQ(X(anim), 4.0f) << "resumed where it stood";
    // Checked with no frame in between: the rewind itself writes the start value.
    anim->DORewind();
    EXPECT_EQ(X(anim), 1.0f);
    player.RunFrames(2);
    EXPECT_EQ(X(anim), 1.0f) << "a rewound tween waits";
    anim->DOPlay();
    player.RunFrames(4);
    EXPECT_EQ(X(anim), 5.0f);
    // x stands at 5 here, so reading the start afresh would give a move from 5 to 5. Reaching 2
    // one frame later also shows that a restart plays without DOPlay.
    anim->DORestart();
    EXPECT_EQ(X(anim), 1.0f) << "from the first start value, not the end it reached";
    player.RunFrame();
    EXPECT_FLOAT_EQ(X(anim), 2.0f);
}

TEST_F(TweenAnimationTest, IndependentUpdateRunsAtTimeScaleZeroAndAMissingPropertyDoesNothing) {
    DOTweenAnimation* anim = Make(false);
    anim->isIndependentUpdate = true;
    DOTweenAnimation* scaled = Make(false);
    Time::SetTimeScale(0.0f);
    anim->DOPlay();
    scaled->DOPlay();
    player.RunFrames(2);
    EXPECT_FLOAT_EQ(X(anim), 3.0f);
    EXPECT_EQ(X(scaled), 1.0f);
    // The time scale is static, not part of one tween; the fade below runs in scaled time and
    // would stand still at 0.
    Time::SetTimeScale(1.0f);

    GameObject* bare = GameObject::Create("Bare");
    auto* fade = bare->AddComponent<DOTweenAnimation>();
    fade->animationType = DOTweenAnimation::AnimationType::Fade;
    fade->DOPlay();
    EXPECT_FALSE(fade->IsPlaying()) << "no canvas group or graphic to fade";
    auto* group = bare->AddComponent<CanvasGroup>();
    fade->endValueFloat = 0.0f;
    fade->easeType = Ease::Linear;
    // DOPlay found nothing to fade, so the restart has to look for its target again to pick up the
    // new group. The duration is left at the component's default; half of a fade from alpha 1 to 0
    // gives 0.5.
    fade->DORestart();
    player.RunFrames(2);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
}

}  // namespace
}  // namespace engine
