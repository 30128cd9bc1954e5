// The tween components on the fixed-delta player: the scale styles with Stop and StopReset, the
// big scale's restart, the real-time spin, the pulse, the pop and breathe, the group fade and the
// floating tip.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "ui/framework/animation/flitter.h"
#include "ui/framework/animation/item_anims.h"
#include "ui/framework/animation/tween_components.h"

namespace {

// Drives each component through its public fields and calls, or by switching its object on and
// off, and checks the transform, colour or alpha after a counted number of 0.1 s frames. Fields
// that matter at wake-up are set while the object is inactive, because enabling it can snap values
// and start tweens at once. Exact comparisons are used where a tween must land on its end value,
// inequalities where it is still under way. The number of active tweens shows whether an endless
// or stopped animation has left anything running.
engine::Player::Settings ComponentStep() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.1;
    return s;
}

// A scale component made inactive so that its fields are set before it wakes.
AOTweenScale* MakeScale(Flitter::Style style, bool startRun = false) {
    engine::GameObject* go = engine::GameObject::Create("badge");
    go->SetActive(false);
    auto* scale = go->AddComponent<AOTweenScale>();
    scale->Form = {1.0f, 1.0f, 1.0f};
    scale->To = {2.0f, 2.0f, 2.0f};
    scale->Time = 1.0f;
    scale->style = style;
    // Off by default, so that a test starts the scale itself and can count frames from that call.
    scale->IsStartRun = startRun;
    go->SetActive(true);
    return scale;
}

float ScaleX(AOTweenScale* s) {
    return s->GetTransform()->LocalScale().x;
}

TEST(AOTweenScaleTest, OnceSnapsToFormReachesToAndCallsBackOnce) {
    engine::Player player(ComponentStep());
    int calls = 0;
    engine::GameObject* go = engine::GameObject::Create("badge");
    go->SetActive(false);
    auto* scale = go->AddComponent<AOTweenScale>();
    scale->Form = {0.5f, 0.5f, 0.5f};
    scale->To = {2.0f, 2.0f, 2.0f};
    // Set before the object wakes, because IsStartRun, left at its default here, starts the tween
    // without a call from the test.
    scale->OnComplete = Flitter::FlitterComplete::FromCallable([&calls] { ++calls; });
    go->SetActive(true);
    player.RunFrame();
    EXPECT_GT(ScaleX(scale), 0.5f) << "IsStartRun plays forward when it starts";
    player.RunFrames(12);
    EXPECT_EQ(ScaleX(scale), 2.0f);
    EXPECT_EQ(calls, 1);

    AOTweenScale* quiet = MakeScale(Flitter::Style::Once);
    // Reverse swaps the ends: it starts at To = 2 before a frame has run and takes 10 frames down
    // to Form = 1. The eleventh frame is spare.
    quiet->PlayReverse();
    EXPECT_EQ(ScaleX(quiet), 2.0f) << "reverse snaps to To";
    player.RunFrames(11);
    EXPECT_EQ(ScaleX(quiet), 1.0f) << "a component without a delegate ends quietly";
}

TEST(AOTweenScaleTest, LoopStopLetsTheLegFinishAndStopResetSnapsBack) {
    engine::Player player(ComponentStep());
    AOTweenScale* stop = MakeScale(Flitter::Style::Loop);
    AOTweenScale* reset = MakeScale(Flitter::Style::Loop);
    stop->PlayForward();
    reset->PlayForward();
    // Legs last 1 s, so 2.5 s is two whole legs and half of the third. Both scales are then
    // strictly between their ends, which lets the two ways of stopping show a difference.
    player.RunFrames(25);
    EXPECT_LT(ScaleX(stop), 2.0f) << "in its third leg";
    EXPECT_GT(ScaleX(stop), 1.0f);
    stop->Stop();
    reset->StopReset();
    EXPECT_EQ(ScaleX(reset), 1.0f);
    // Three times the length of a leg: enough for the stopped one to finish its running leg and
    // for a further leg to show up, either in the scale or in the active count.
    player.RunFrames(30);
    EXPECT_EQ(ScaleX(stop), 2.0f) << "the leg ran to To and no other started";
    EXPECT_EQ(ScaleX(reset), 1.0f);
    EXPECT_EQ(engine::TweenManager::Current().ActiveCount(), 0);
}

TEST(AOTweenScaleTest, RepeatedlyComesBackOnceAndPingPongStartsFromWhereItStands) {
    engine::Player player(ComponentStep());
    AOTweenScale* twice = MakeScale(Flitter::Style::Repeatedly);
    twice->PlayForward();
    // One leg out and one back take 20 frames. With the spare frame the tween is gone, where a
    // loop would still be active.
    player.RunFrames(21);
    EXPECT_EQ(ScaleX(twice), 1.0f);
    EXPECT_EQ(engine::TweenManager::Current().ActiveCount(), 0);

    AOTweenScale* ping = MakeScale(Flitter::Style::PingPong);
    // Placed between Form and To so that a snap would be seen. The first leg still takes the full
    // second, from 1.5 to 2, the next goes down to 1 and the five frames after that are on the way
    // up again.
    ping->GetTransform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    ping->PlayForward();
    player.RunFrame();
    EXPECT_GT(ScaleX(ping), 1.5f) << "no snap to Form";
    player.RunFrames(9);
    EXPECT_EQ(ScaleX(ping), 2.0f);
    player.RunFrames(10);
    EXPECT_EQ(ScaleX(ping), 1.0f) << "and back, for ever";
    player.RunFrames(5);
    EXPECT_GT(ScaleX(ping), 1.0f);
}

TEST(AOTweenScaleTest, TheBigScaleRestartsFromFormWhenEnabledAgain) {
    engine::Player player(ComponentStep());
    engine::GameObject* go = engine::GameObject::Create("big");
    go->SetActive(false);
    auto* big = go->AddComponent<AOTweenBigScale>();
    big->Form = {0.2f, 0.2f, 0.2f};
    big->To = {1.0f, 1.0f, 1.0f};
    big->IsStartRun = false;
    go->SetActive(true);
    // Enabling snaps to Form before a frame has run, and the growth starts although IsStartRun is
    // false.
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalScale().x, 0.2f);
    player.RunFrames(5);
    EXPECT_GT(go->GetTransform()->LocalScale().x, 0.5f);
    // Switched off in mid-growth and on again: the scale has to go back to Form, not carry on from
    // the value it had reached.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalScale().x, 0.2f);
    player.RunFrames(11);
    EXPECT_EQ(go->GetTransform()->LocalScale().x, 1.0f);
}

TEST(UIToolsTest, TheSpinTurnsMinus1170DegreesInTwoSecondsOfRealTimeWhilePaused) {
    engine::Player player(ComponentStep());
    // With the time scale at 0 only a tween on unscaled time can advance, so movement of the wheel
    // proves which clock it uses.
    engine::Time::SetTimeScale(0.0f);
    engine::Transform* wheel = engine::GameObject::Create("wheel")->GetTransform();
    // Three turns and the extra angle, times the direction: -(3 * 360 + 90) = -1170 degrees. The
    // last argument selects real time.
    engine::SequencePtr empty = UITools::AnimIgnoreTimeScaleByRotationZ(wheel, 2.0f, 3, 90.0f, -1, true);
    ASSERT_TRUE(empty);
    player.RunFrames(10);
    const float half = wheel->LocalRotation().EulerAngles().z;
    player.RunFrames(10);
    // Compares orientations, in which whole turns drop out: -1170 + 3 * 360 = -90, so the wheel
    // must stand a quarter turn back from its start.
    EXPECT_LT(
        engine::Quaternion::Angle(wheel->LocalRotation(), engine::Quaternion::Euler(0.0f, 0.0f, -1170.0f)),
        0.01f);
    EXPECT_NE(half, 0.0f);
    engine::Transform* frozen = engine::GameObject::Create("frozen")->GetTransform();
    // The same call with the last argument false follows scaled time, so even 3 s of frames leave
    // the rotation untouched.
    UITools::AnimIgnoreTimeScaleByRotationZ(frozen, 2.0f, 1, 0.0f, 1, false);
    player.RunFrames(30);
    EXPECT_EQ(frozen->LocalRotation(), engine::Quaternion::Identity()) << "scaled time stands still";
    // The scale is set by a static call and not on this player, so the test puts it back to 1
    // itself.
    engine::Time::SetTimeScale(1.0f);
}

TEST(BigSmallTest, DisabledMidPulseComesBackAtOneAndPulsesAgain) {
    engine::Player player(ComponentStep());
    engine::GameObject* go = engine::GameObject::Create("pulse");
    go->AddComponent<BigSmall>();
    player.RunFrames(4);
    // Four frames are half of the 0.8 s rise. OutQuad at 0.5 gives 1 - 0.5 * 0.5 = 0.75, so the
    // scale is 1 + 0.1 * 0.75 = 1.075.
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 1.0f + 0.1f * EaseValue(engine::Ease::OutQuad, 0.5f),
                1e-4f);
    // Disabling resets the scale within the call, and the frames that follow show that no tween
    // goes on writing to it.
    go->SetActive(false);
    EXPECT_EQ(go->GetTransform()->LocalScale().x, 1.0f);
    player.RunFrames(3);
    EXPECT_EQ(go->GetTransform()->LocalScale().x, 1.0f) << "the endless pulse stopped at 1";
    go->SetActive(true);
    player.RunFrames(8);
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 1.1f, 1e-4f) << "at its peak after 0.8 s";
    player.RunFrames(8);
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 1.0f, 1e-4f);
    // One tween, though the component has been enabled twice: the pulse from before the disable
    // has not been left running beside the new one.
    EXPECT_EQ(engine::TweenManager::Current().ActiveCount(), 1);
    engine::Object::Destroy(go);
    // The count is read one frame after Destroy, when the endless pulse must have gone with its
    // object.
    player.RunFrame();
    EXPECT_EQ(engine::TweenManager::Current().ActiveCount(), 0);
}

TEST(BaseItemAnimTest, PlayTwiceReusesThePopThatThenHandsOnToTheBreathing) {
    engine::Player player(ComponentStep());
    engine::GameObject* go = engine::GameObject::Create("reward");
    auto* anim = go->AddComponent<baseItemAnim>();
    // Switched off after the component is added, to show that Play activates the object by itself.
    go->SetActive(false);
    anim->Play();
    EXPECT_TRUE(go->ActiveSelf());
    const engine::TweenPtr first = anim->tw();
    player.RunFrame();
    EXPECT_LT(go->GetTransform()->LocalScale().x, 3.0f);
    // Called while the pop is running: the same tween is rewound, so the scale jumps back to its
    // start of 3 instead of a second pop being added.
    anim->Play();
    EXPECT_EQ(anim->tw(), first) << "the same pop";
    EXPECT_EQ(go->GetTransform()->LocalScale().x, 3.0f);
    // Two frames bring the pop to its end at 0.7, where the breathing takes over and moves between
    // 0.7 and 0.75.
    player.RunFrames(2);
    EXPECT_EQ(go->GetTransform()->LocalScale().x, 0.7f);
    player.RunFrames(10);
    EXPECT_GT(go->GetTransform()->LocalScale().x, 0.7f) << "breathing toward 0.75";
    EXPECT_LE(go->GetTransform()->LocalScale().x, 0.75f);
    EXPECT_TRUE(first->IsActive()) << "kept after its end";
    anim->Kill();
    EXPECT_FALSE(first->IsActive());
    EXPECT_TRUE(anim->iskill);
    // tw() is more than a getter: after Kill it builds a new pop and clears iskill. The flag
    // therefore has to be checked before this call.
    EXPECT_NE(anim->tw(), first) << "made again once killed";
    EXPECT_FALSE(anim->iskill);
}

TEST(CanvasGroupAnimationTest, FadesInWhenEnabledAndOutWhenDisabledUnlessAutoHide) {
    engine::Player player(ComponentStep());
    engine::GameObject* go = engine::GameObject::Create("panel");
    go->SetActive(false);
    auto* anim = go->AddComponent<CanvasGroupAnimation>();
    go->SetActive(true);
    // Fetched only after activation, since the component adds the missing group when it wakes.
    auto* group = go->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(group) << "added when missing";
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(anim->AnimState, 1);
    player.RunFrames(6);
    EXPECT_EQ(group->Alpha(), 1.0f);
    // The fade out starts from the disable and still runs with the object inactive, so the alpha
    // changes on a panel that is switched off. AnimState is 1 after the fade in starts and 2 after
    // the fade out starts.
    go->SetActive(false);
    EXPECT_EQ(anim->AnimState, 2);
    player.RunFrames(6);
    EXPECT_EQ(group->Alpha(), 0.0f);

    int shown = 0;
    // The delay of 0.3 s takes 3 frames, during which the alpha stays 0; the next six cover the
    // fade and its callback. The object is still inactive, and AnimState keeps the 2 from the
    // disable.
    anim->StartShowAnimation([&] { ++shown; }, 0.3f);
    player.RunFrames(3);
    EXPECT_EQ(group->Alpha(), 0.0f) << "waits its delay";
    player.RunFrames(6);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(anim->AnimState, 2) << "calls by others leave the state";

    engine::GameObject* other = engine::GameObject::Create("kept");
    other->SetActive(false);
    auto* keep = other->AddComponent<CanvasGroupAnimation>();
    // Set before the first enable. The fade in still runs, but disabling leaves the alpha at 1.
    keep->IsAutoHide = true;
    other->SetActive(true);
    player.RunFrames(6);
    other->SetActive(false);
    player.RunFrames(6);
    EXPECT_EQ(other->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f) << "never fades out";
}

TEST(FadeInOutTest, AShortTotalTimeRisesAtOnceAndTheDefaultHoldsFiveAndAHalfSeconds) {
    const struct {
        float total;
        int holdFrames;
    } cases[] = {{1.5f, 0}, {1.0f, 0}, {7.0f, 55}};
    for (const auto& c : cases) {
        engine::Player player(ComponentStep());
        engine::GameObject* go = engine::GameObject::Create("tip");
        go->SetActive(false);
        auto* image = go->AddComponent<engine::Image>();
        auto* tip = go->AddComponent<FadeInOut>();
        tip->TotalTime = c.total;
        // Moved away from the origin so that the reset to zero on enabling can be seen.
        go->GetTransform()->SetLocalPosition({5.0f, 5.0f, 0.0f});
        go->SetActive(true);
        EXPECT_EQ(go->GetTransform()->LocalPosition(), engine::Vector3::Zero());
        EXPECT_EQ(image->GetColor(), (engine::Color{255.0f, 255.0f, 255.0f, 0.0f}));
        // Seven frames cover the fade in; the tip is then opaque and has not yet risen.
        player.RunFrames(7);
        EXPECT_GT(image->GetColor().a, 0.99f);
        EXPECT_EQ(go->GetTransform()->LocalPosition().y, 0.0f);
        player.RunFrames(c.holdFrames);
        EXPECT_EQ(go->GetTransform()->LocalPosition().y, 0.0f) << c.total << ": holding";
        player.RunFrames(2);
        EXPECT_GT(go->GetTransform()->LocalPosition().y, 0.0f) << c.total << ": rising";
        EXPECT_LT(image->GetColor().a, 1.0f) << c.total << ": fading out";
        // The rise and the fade out end together, 100 units up with alpha 0. In the short cases
        // that is reached within 7 + 0 + 2 + 8 = 17 frames, or 1.7 s.
        player.RunFrames(8);
        EXPECT_EQ(go->GetTransform()->LocalPosition().y, 100.0f);
        EXPECT_EQ(image->GetColor().a, 0.0f);
    }
}

TEST(ShakeAniTest, ShakesWithinFifteenDegreesAndComesBackUpright) {
    engine::Player player(ComponentStep());
    engine::GameObject* go = engine::GameObject::Create("bell");
    auto* shake = go->AddComponent<ShakeAni>();
    shake->ToShake();
    float widest = 0.0f;
    // Sampled after each frame, because the shake has ended by the last one and its widest angle
    // would be missed.
    for (int i = 0; i < 21; ++i) {
        player.RunFrame();
        widest = std::max(widest, engine::Quaternion::Angle(go->GetTransform()->LocalRotation(),
                                                            engine::Quaternion::Identity()));
    }
    EXPECT_GT(widest, 1.0f);
    // Two tilts of 15 degrees about perpendicular axes combine to about 21.2 degrees, so the limit
    // lies just above that.
    EXPECT_LT(widest, 21.3f) << "within 15 degrees on each of two axes";
    EXPECT_EQ(go->GetTransform()->LocalRotation(), engine::Quaternion::Identity());
}

}  // namespace
