// GameUtility's one-call tweens on the fixed-delta player: loops, delays, rotations, rises,
// killing by target, fades of a graphic, fills and missing targets.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "util/game_utility.h"

namespace {

// With a fixed delta, tween time follows from the frame count alone: at 0.1 a one-second tween
// takes ten frames. Tests that check an end run at least one frame more, which leaves room for
// rounding in the summed time.
engine::Player::Settings HelperStep(double dt) {
    engine::Player::Settings s;
    s.fixedDeltaTime = dt;
    return s;
}

// Callers create their Player before asking for a rect, and keep the returned pointer only while
// that player lives.
engine::RectTransform* HelperRect(const char* name) {
    return engine::RectTransform::GetOrAdd(engine::GameObject::Create(name));
}

// The loop count counts single legs, so 2 means one second out and one second back. After ten
// frames the node is at the far point with no callback yet; the callback belongs to the end of the
// last leg.
TEST(GameUtilityTweens, RoundMoveGoesThereAndBackOnceForTwoLoopsThenCallsBack) {
    engine::Player player(HelperStep(0.1));
    engine::Transform* t = engine::GameObject::Create("round")->GetTransform();
    t->SetLocalPosition({1.0f, 0.0f, 0.0f});
    int calls = 0;
    // The position is recorded inside the callback, which shows that the final value is written
    // before the callback runs, not merely by the end of the frame.
    engine::Vector3 atCallback{};
    GameUtility::DoRoundMove(t, {5.0f, 0.0f, 0.0f}, 1.0f, true, 2, [&] {
        ++calls;
        atCallback = t->LocalPosition();
    });
    player.RunFrames(10);
    EXPECT_NEAR(t->LocalPosition().x, 5.0f, 1e-3f) << "there after one loop";
    EXPECT_EQ(calls, 0);
    player.RunFrames(11);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(atCallback, (engine::Vector3{1.0f, 0.0f, 0.0f})) << "back at the start";
}

// A delay of 0.5 at 0.1 per frame holds the rect still for five frames; a negative delay acts like
// none. The first moving frame then covers a tenth of the second, 100 * 0.1 = 10 units.
TEST(GameUtilityTweens, RectMovesWaitOnlyForAPositiveDelayAndIgnoreTheirUpdateAction) {
    const struct {
        float delay;
        int framesBeforeMoving;
    } cases[] = {{0.0f, 0}, {0.5f, 5}, {-1.0f, 0}};
    for (const auto& c : cases) {
        engine::Player player(HelperStep(0.1));
        engine::RectTransform* rect = HelperRect("panel");
        int updates = 0, done = 0;
        auto tween = GameUtility::RectDoMove(
            rect, {100.0f, 0.0f}, 1.0f, 1, c.delay, [&] { ++done; }, [&] { ++updates; });
        ASSERT_TRUE(tween);
        player.RunFrames(c.framesBeforeMoving);
        EXPECT_EQ(rect->AnchoredPosition().x, 0.0f) << c.delay;
        player.RunFrame();
        EXPECT_NEAR(rect->AnchoredPosition().x, 10.0f, 1e-3f) << "linear, ease 1, delay " << c.delay;
        player.RunFrames(10);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(updates, 0) << "RectDoMove takes the update action and never calls it";
    }
}

// A 0.5 second move has five steps of 0.1, so exactly five updates are due. The three frames left
// over show that neither action fires again after the end.
TEST(GameUtilityTweens, RectDoMoveWithUpdateCallsItsUpdateEveryStep) {
    engine::Player player(HelperStep(0.1));
    engine::RectTransform* rect = HelperRect("panel");
    int updates = 0, done = 0;
    GameUtility::RectDoMoveWithUpdate(
        rect, {0.0f, 40.0f}, 0.5f, 6, 0.0f, [&] { ++done; }, [&] { ++updates; });
    player.RunFrames(8);
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(rect->AnchoredPosition(), (engine::Vector2{0.0f, 40.0f}));
}

// The last argument asks for 3 loops, which would end after three seconds. At 7.5 seconds seven
// legs are done and the eighth runs back from 10 to 0, so its middle is 5.
TEST(GameUtilityTweens, RectDoYoyoLoopsForEverWhateverItsLoopSays) {
    engine::Player player(HelperStep(0.1));
    engine::RectTransform* rect = HelperRect("panel");
    auto tween = GameUtility::RectDoYoyo(rect, {10.0f, 0.0f}, 1.0f, 1, 0.0f, 3);
    player.RunFrames(75);
    EXPECT_TRUE(tween->IsActive());
    EXPECT_NEAR(rect->AnchoredPosition().x, 5.0f, 1e-3f) << "half-way back in the eighth leg";
}

// A full turn in two seconds is 180 degrees a second, so five frames reach 90 degrees. Sixty more
// frames add six seconds, three whole turns, and must land on the same angle; the wider tolerance
// allows for error that builds up on the way.
TEST(GameUtilityTweens, TheLoopingLocalRotateTurnsOnceEveryTwoSecondsAndNeverCallsBack) {
    engine::Player player(HelperStep(0.1));
    engine::Transform* t = engine::GameObject::Create("wheel")->GetTransform();
    int calls = 0;
    GameUtility::DOLocalRotate(t, {0.0f, 0.0f, 360.0f}, 2.0f, false, [&] { ++calls; });
    player.RunFrames(5);
    EXPECT_LT(engine::Quaternion::Angle(t->LocalRotation(), engine::Quaternion::Euler(0.0f, 0.0f, 90.0f)),
              0.01f);
    player.RunFrames(60);
    EXPECT_LT(engine::Quaternion::Angle(t->LocalRotation(), engine::Quaternion::Euler(0.0f, 0.0f, 90.0f)),
              0.05f)
        << "three more turns";
    EXPECT_EQ(calls, 0);
}

// A target of 350 degrees equals -10, so the halfway point is -5 and not 175.
TEST(GameUtilityTweens, TheShortestLocalRotateTakesAnglesModulo360) {
    engine::Player player(HelperStep(0.1));
    engine::Transform* t = engine::GameObject::Create("dial")->GetTransform();
    int calls = 0;
    auto tween = GameUtility::DOLocalRotate(t, {0.0f, 0.0f, 350.0f}, 1.0f, [&] { ++calls; });
    ASSERT_TRUE(tween);
    // The ease has to be set before the first frame, since only a linear tween is halfway at half
    // its time.
    tween->SetEase(engine::Ease::Linear);
    player.RunFrames(5);
    EXPECT_LT(engine::Quaternion::Angle(t->LocalRotation(), engine::Quaternion::Euler(0.0f, 0.0f, -5.0f)),
              0.01f)
        << "350 is 10 degrees the other way";
    player.RunFrames(6);
    EXPECT_EQ(calls, 1);
    // A null target gives back a null handle, so callers must check the result before they chain
    // calls such as SetEase on it.
    EXPECT_EQ(GameUtility::DOLocalRotate(nullptr, {}, 1.0f, [&] { ++calls; }), nullptr);
}

// The 50 units are added to the height the rect has at the time of the call, and x is kept. Four
// frames of the first move reach 50 * 0.4 = 20; the second call, made in mid-move, therefore ends
// at 20 + 50 = 70, not at 50 or 100.
TEST(GameUtilityTweens, AnchorePosToTwiceEndsAboveTheSecondStart) {
    engine::Player player(HelperStep(0.1));
    engine::RectTransform* rect = HelperRect("tip");
    rect->SetAnchoredPosition({7.0f, 0.0f});
    GameUtility::AnchorePosTo(rect, 50.0f, 1.0f);
    player.RunFrames(4);
    const float secondStart = rect->AnchoredPosition().y;
    EXPECT_NEAR(secondStart, 20.0f, 1e-3f);
    GameUtility::AnchorePosTo(rect, 50.0f, 1.0f);
    player.RunFrames(15);
    EXPECT_EQ(rect->AnchoredPosition(), (engine::Vector2{7.0f, secondStart + 50.0f}));
}

// The scale pulses without end because its loop count is -1. At 1.3 seconds it has gone from 1 to
// 2 and 0.3 of the way back, which gives 1.7. One ClearTween call stops both tweens of the
// transform, without jumping to their end values.
TEST(GameUtilityTweens, ClearTweenStopsAPulseWhereItStandsWithoutItsCallbacks) {
    engine::Player player(HelperStep(0.1));
    engine::Transform* t = engine::GameObject::Create("pulse")->GetTransform();
    GameUtility::DoLocalScale(t, {2.0f, 2.0f, 2.0f}, 1.0f, 1, -1);
    int moved = 0;
    GameUtility::DoMove(t, {3.0f, 0.0f, 0.0f}, 3.0f, true, [&] { ++moved; });
    player.RunFrames(13);
    const engine::Vector3 scale = t->LocalScale();
    EXPECT_NEAR(scale.x, 1.7f, 1e-3f);
    GameUtility::ClearTween(t);
    // The move would have finished after 30 frames in all. Running to frame 33 proves that its
    // callback was dropped, not just still to come.
    player.RunFrames(20);
    EXPECT_EQ(t->LocalScale(), scale);
    EXPECT_EQ(moved, 0);
    // A null target is accepted and does nothing.
    GameUtility::ClearTween(nullptr);
}

// The colour argument is the full target colour, so red, green and blue are tweened along with
// alpha.
TEST(GameUtilityTweens, DoAlphaTweensTheGraphicsColourAndNeedsAGraphic) {
    engine::Player player(HelperStep(0.1));
    engine::GameObject* go = engine::GameObject::Create("icon");
    auto* image = go->AddComponent<engine::Image>();
    int calls = 0;
    GameUtility::DoAlpha(go->GetTransform(), {1.0f, 1.0f, 1.0f, 0.0f}, 0.5f, [&] { ++calls; });
    player.RunFrames(6);
    EXPECT_EQ(image->GetColor(), (engine::Color{1.0f, 1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(calls, 1);
    engine::Transform* bare = engine::GameObject::Create("bare")->GetTransform();
    GameUtility::DoAlpha(bare, {0.0f, 0.0f, 0.0f, 0.0f}, 0.5f, [&] { ++calls; });
    player.RunFrames(6);
    // Without a graphic no tween is made and the callback is not called either, so code that waits
    // for it would wait for ever. The active count of zero also shows that the finished fade was
    // removed.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine::TweenManager::Current().ActiveCount(), 0);
}

// The second argument is the duration and the third the end value: half of one second brings the
// fill from 0 to 0.8 * 0.5 = 0.4.
TEST(GameUtilityTweens, FillTweensHaveNoTargetAndStopThroughTheirHandle) {
    engine::Player player(HelperStep(0.1));
    engine::GameObject* go = engine::GameObject::Create("bar");
    auto* image = go->AddComponent<engine::Image>();
    image->SetFillAmount(0.0f);
    int calls = 0;
    auto tween = GameUtility::ValueToCallBack(image, 1.0f, 0.8f, [&] { ++calls; });
    player.RunFrames(5);
    EXPECT_NEAR(image->FillAmount(), 0.4f, 1e-4f) << "linear";
    // Clearing by the image finds nothing, because the fill tween is not registered under it. The
    // fill goes on to 0.8 and still calls back.
    GameUtility::ClearTween(image);
    player.RunFrames(6);
    EXPECT_EQ(image->FillAmount(), 0.8f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(GameUtility::ValueToCallBack(nullptr, 1.0f, 1.0f, nullptr), nullptr);
}

// The jump and the path run one after the other because both write the local position. Path points
// are absolute local positions, not offsets, and the last one is where the node stops.
TEST(GameUtilityTweens, JumpsPathsAndEaseMovesEndOnTheirPointsAndMissingTargetsDoNothing) {
    engine::Player player(HelperStep(0.1));
    engine::Transform* t = engine::GameObject::Create("hopper")->GetTransform();
    int calls = 0;
    GameUtility::DoJump(t, {4.0f, 0.0f, 0.0f}, 2.0f, 2, 1.0f, [&] { ++calls; });
    player.RunFrames(11);
    EXPECT_EQ(t->LocalPosition(), (engine::Vector3{4.0f, 0.0f, 0.0f}));
    GameUtility::DoLocalPath(t, {{4.0f, 4.0f, 0.0f}, {0.0f, 4.0f, 0.0f}}, 1.0f, [&] { ++calls; });
    player.RunFrames(11);
    EXPECT_EQ(t->LocalPosition(), (engine::Vector3{0.0f, 4.0f, 0.0f}));
    // These two can share the same frames since one writes the position and the other the scale.
    GameUtility::DoEaseMove(t, {1.0f, 1.0f, 1.0f}, 0.5f, true, 27, [&] { ++calls; });
    GameUtility::DoLocalScaleCallback(t, {2.0f, 2.0f, 2.0f}, 0.5f, [&] { ++calls; });
    player.RunFrames(6);
    EXPECT_EQ(t->LocalPosition(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(t->LocalScale(), (engine::Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(calls, 4);

    engine::GameObject* gone = engine::GameObject::Create("gone");
    // The ref outlives its object here. A frame is run after Destroy before the ref is used, so
    // the calls below meet a target that is already gone.
    engine::Ref<engine::Transform> ref(gone->GetTransform());
    engine::Object::Destroy(gone);
    player.RunFrame();
    GameUtility::DoJump(ref, {}, 1.0f, 1, 1.0f, [&] { ++calls; });
    GameUtility::DoShake(ref, {10.0f, 0.0f, 0.0f});
    GameUtility::DoMoveUIX(nullptr, 1.0f, 1.0f, [&] { ++calls; });
    GameUtility::FlittTo(nullptr, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(GameUtility::RectDoYoyo(nullptr, {}, 1.0f, 1, 0.0f, 1), nullptr);
    // Twelve frames last longer than any duration passed above, so a tween started by mistake
    // would have called back by now and raised the count past 4.
    player.RunFrames(12);
    EXPECT_EQ(calls, 4);
}

// A single frame could catch the shake near its rest pose, so the widest angle over 70 frames is
// compared. It must exceed 1 degree to prove movement and stay within the strength of 20, with
// 0.01 for rounding.
TEST(GameUtilityTweens, AnEndlessShakeTurnsWithinItsStrengthAndSizeTweensReachTheirSize) {
    engine::Player player(HelperStep(0.1));
    engine::Transform* t = engine::GameObject::Create("bell")->GetTransform();
    GameUtility::DoShake(t, {0.0f, 0.0f, 20.0f});
    float widest = 0.0f;
    for (int i = 0; i < 70; ++i) {
        player.RunFrame();
        widest =
            std::max(widest, engine::Quaternion::Angle(t->LocalRotation(), engine::Quaternion::Identity()));
    }
    EXPECT_GT(widest, 1.0f);
    EXPECT_LE(widest, 20.01f);
    EXPECT_EQ(engine::TweenManager::Current().ActiveCount(), 1) << "restarts endlessly";

    engine::RectTransform* rect = HelperRect("box");
    // The size tween takes width, height and duration, and it runs alongside the horizontal move
    // on the same rect. The move's null callback is allowed.
    GameUtility::FlittTo(rect, 120.0f, 30.0f, 0.3f);
    auto moveX = GameUtility::DoMoveUIX(rect, -15.0f, 0.3f, nullptr);
    ASSERT_TRUE(moveX);
    player.RunFrames(4);
    EXPECT_EQ(rect->SizeDelta(), (engine::Vector2{120.0f, 30.0f}));
    EXPECT_EQ(rect->AnchoredPosition().x, -15.0f);
}

}  // namespace
