// The window show and hide animations on the fixed-delta player: the factory's kinds, fades with
// and without a canvas group, slides that add up and mirror, the overshooting scale, and no
// progress at time scale 0.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "ui/framework/animation/ui_animation.h"
#include "ui/framework/windows/window_base.h"

namespace {

// Runs the show and hide animations on windows whose objects stay inactive; the tweens advance
// with the player and not with the window, so they move all the same. The caller's action is the
// signal that an animation has ended, and the tests count its calls next to the alpha, position or
// scale reached. At 0.05 s a frame the 0.2 s fade takes 4 frames and the slides and scales are
// given 10. Slides are relative and move by the width of the window, so their results depend on
// where the window stood before.
engine::Player::Settings AnimationStep() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.05;
    return s;
}

// A window that never starts (its object stays inactive): the animations need only its parts.
WindowBase* AnimatedWindow(bool withGroup) {
    engine::GameObject* go = engine::GameObject::Create("AnimatedWindow");
    go->SetActive(false);
    auto* window = go->AddComponent<WindowBase>();
    engine::RectTransform* rect = engine::RectTransform::GetOrAdd(go);
    // The width of 400 is the distance of the slides, and the expected positions below are built
    // from it.
    rect->SetSizeDelta({400.0f, 300.0f});
    // Assigned by hand because the window does not wake, and the slides work on this rectangle.
    window->CachedRect = rect;
    if (withGroup) go->AddComponent<engine::CanvasGroup>();
    return window;
}

TEST(UIAnimationFactoryTest, KindsByNumberAndNoneOutsideTheTable) {
    // The factory returns the base type, so the casts check the class. Numbers 1 and 5 share a
    // class and differ only in their time.
    const auto alpha = std::dynamic_pointer_cast<UIAnimationAlpha>(UIAnimationFactory::GetAnimation(1));
    const auto quick = std::dynamic_pointer_cast<UIAnimationAlpha>(UIAnimationFactory::GetAnimation(5));
    ASSERT_TRUE(alpha && quick);
    EXPECT_EQ(alpha->m_time, 0.5f);
    EXPECT_EQ(quick->m_time, 0.2f);
    EXPECT_TRUE(std::dynamic_pointer_cast<UIAnimationNone>(UIAnimationFactory::GetAnimation(0)));
    EXPECT_TRUE(std::dynamic_pointer_cast<UIAnimationMove>(UIAnimationFactory::GetAnimation(2)));
    EXPECT_TRUE(std::dynamic_pointer_cast<UIAnimationMoveBack>(UIAnimationFactory::GetAnimation(3)));
    EXPECT_TRUE(std::dynamic_pointer_cast<UIAnimationScale>(UIAnimationFactory::GetAnimation(4)));
    // The valid numbers are 0 to 5; the first one past the end and a negative one both give null.
    EXPECT_EQ(UIAnimationFactory::GetAnimation(6), nullptr);
    EXPECT_EQ(UIAnimationFactory::GetAnimation(-1), nullptr);
}

TEST(UIAnimationTest, NoneActsBeforeReturningAndTheBaseDoesNothing) {
    engine::Player player(AnimationStep());
    WindowBase* window = AnimatedWindow(false);
    int calls = 0;
    UIAnimationNone().AnimateShow(window, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    // A null action is accepted and simply not called.
    UIAnimationNone().AnimateHide(window, nullptr);
    // The base never calls the action, so code that waits for it would wait for ever. The 20
    // frames show that it does not come late either.
    UIAnimationBase().AnimateShow(window, [&] { ++calls; });
    player.RunFrames(20);
    EXPECT_EQ(calls, 1);
}

TEST(UIAnimationTest, FadesRunTheirTimeAndAWindowWithoutAGroupActsAtOnce) {
    engine::Player player(AnimationStep());
    WindowBase* window = AnimatedWindow(true);
    auto* group = window->GetGameObject()->GetComponent<engine::CanvasGroup>();
    int shown = 0, hidden = 0;
    UIAnimationAlpha quick(0.2f);
    quick.AnimateShow(window, [&] { ++shown; });
    EXPECT_EQ(group->Alpha(), 0.0f);
    // The fade takes 0.2 s / 0.05 s = 4 frames. Stopping at 3 shows that the action waits for the
    // end, and the next frame brings both the call and full alpha.
    player.RunFrames(3);
    EXPECT_EQ(shown, 0);
    player.RunFrame();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(group->Alpha(), 1.0f);
    quick.AnimateHide(window, [&] { ++hidden; });
    player.RunFrames(4);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(group->Alpha(), 0.0f) << "left at alpha 0: only the action hides the window";

    WindowBase* bare = AnimatedWindow(false);
    quick.AnimateShow(bare, [&] { ++shown; });
    EXPECT_EQ(shown, 2) << "nothing to fade: the action at once";
}

TEST(UIAnimationTest, MoveCentresAndSlidesInFromTheRightAndMoveBackMirrorsIt) {
    engine::Player player(AnimationStep());
    WindowBase* window = AnimatedWindow(false);
    engine::RectTransform* rect = window->CachedRect.Get();
    // Anchors, pivot and position start away from the centre, so that the later checks can only
    // hold if AnimateShow has centred the window. It is then placed one width to the right, at 0 +
    // 400, and slides to 0.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetPivot({0.0f, 1.0f});
    rect->SetAnchoredPosition({30.0f, 40.0f});
    int calls = 0;
    UIAnimationMove().AnimateShow(window, [&] { ++calls; });
    EXPECT_EQ(rect->AnchoredPosition().x, 400.0f);
    player.RunFrames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(rect->AnchoredPosition().x, 0.0f, 1e-3f);
    EXPECT_EQ(rect->AnchoredPosition().y, 0.0f);
    EXPECT_EQ(rect->Pivot(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect->AnchorMin(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect->AnchorMax(), (engine::Vector2{0.5f, 0.5f}));

    // Starts from 10 to show that MoveBack works from the present place: hiding gives 10 - 400 =
    // -390, and showing adds the 400 again.
    rect->SetAnchoredPosition({10.0f, 0.0f});
    UIAnimationMoveBack back;
    back.AnimateHide(window, [&] { ++calls; });
    player.RunFrames(10);
    EXPECT_NEAR(rect->AnchoredPosition().x, -390.0f, 1e-3f) << "one width to the left";
    back.AnimateShow(window, [&] { ++calls; });
    player.RunFrames(10);
    EXPECT_NEAR(rect->AnchoredPosition().x, 10.0f, 1e-3f) << "back where it started";
    EXPECT_EQ(calls, 3);

    // Two slides at once add up; a killed one never acts.
    UIAnimationMove().AnimateHide(window, [&] { ++calls; });
    UIAnimationMoveBack().AnimateShow(window, nullptr);
    player.RunFrames(10);
    EXPECT_NEAR(rect->AnchoredPosition().x, 810.0f, 1e-2f);
    UIAnimationMove().AnimateHide(window, [&] { ++calls; });
    player.RunFrames(3);
    // The slide is killed through its target, the rectangle, after 3 of its 10 frames. Its action
    // is dropped, and calls stays at the 4 reached with the earlier hide.
    engine::DOTween::Kill(rect);
    player.RunFrames(10);
    EXPECT_EQ(calls, 4);
}

TEST(UIAnimationTest, ScaleSnapsToZeroOvershootsAndEndsAtOneAndStandsStillAtTimeScaleZero) {
    engine::Player player(AnimationStep());
    WindowBase* window = AnimatedWindow(false);
    engine::Transform* t = window->GetTransform();
    int calls = 0;
    UIAnimationScale scale;
    scale.AnimateShow(window, [&] { ++calls; });
    EXPECT_EQ(t->LocalScale(), engine::Vector3::Zero());
    float peak = 0.0f;
    // The overshoot lies inside the run, so the largest scale is collected frame by frame; after
    // the tenth the scale is exactly 1.
    for (int i = 0; i < 10; ++i) {
        player.RunFrame();
        peak = std::max(peak, t->LocalScale().x);
    }
    EXPECT_GT(peak, 1.0f) << "OutBack overshoots";
    EXPECT_EQ(t->LocalScale(), engine::Vector3::One());
    EXPECT_EQ(calls, 1);

    // Twice the normal length passes without progress and without the action. The tween is only
    // held: once the scale is 1 again it completes in 10 frames.
    engine::Time::SetTimeScale(0.0f);
    scale.AnimateHide(window, [&] { ++calls; });
    player.RunFrames(20);
    EXPECT_EQ(t->LocalScale(), engine::Vector3::One());
    EXPECT_EQ(calls, 1);
    engine::Time::SetTimeScale(1.0f);
    player.RunFrames(10);
    EXPECT_EQ(t->LocalScale(), engine::Vector3::Zero());
    EXPECT_EQ(calls, 2);
}

}  // namespace
