/*
 * Drives tweens, sequences and ease curves with frames of a fixed length and checks values,
 * callback counts and frame numbers after a known number of frames. Tests that need frames create
 * a Player first, then the objects and tweens, and let time pass only through RunFrame or
 * RunFrames; kills that complete are the exception and act at once. Step sets the frame length,
 * CompletionFrame notes when and how often a callback fired, and RunOffsets plays a whole shake or
 * punch. Elapsed time is a float sum of steps, so a tween can end one frame later than duration
 * divided by step suggests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

// Every frame gets the same delta, so a test counts frames instead of measuring time: with 0.02,
// fifty frames are one second.
Player::Settings Step(double dt) {
    Player::Settings s;
    s.fixedDeltaTime = dt;
    return s;
}

// The frame (1-based) in which the callback ran, or 0.
struct CompletionFrame {
    int frame = 0;
    // Kept apart from frame, because a second call would only overwrite frame and go unnoticed.
    int calls = 0;
    // The lambda holds this, so the instance has to stay in place for as long as the callback may
    // still run.
    std::function<void()> Callback() {
        return [this] {
            frame = Time::FrameCount();
            ++calls;
        };
    }
};

TEST(TweenTiming, EndsInTheFirstStepWhoseSumOfDeltasReachesTheDuration) {
    Player player(Step(0.02));
    Transform* t = GameObject::Create("mover")->GetTransform();
    CompletionFrame done;
    DOMove(t, Vector3{1.0f, 2.0f, 3.0f}, 0.1f)
        ->SetEase(Ease::Linear)
        .OnComplete(engine::Unowned(done.Callback()));
    // Five frames nominally cover the whole 0.1 s, but the tween ends only when its float sum is
    // at least the duration, which takes a sixth frame.
    player.RunFrames(5);
    EXPECT_EQ(done.calls, 0) << "five steps of 0.02 fall just short of 0.1 in float";
    EXPECT_LT(t->Position().x, 1.0f);
    player.RunFrame();
    EXPECT_EQ(done.frame, 6);
    EXPECT_EQ(t->Position(), (Vector3{1.0f, 2.0f, 3.0f})) << "exactly the end value";
    // Further frames show that a finished tween does not complete a second time.
    player.RunFrames(3);
    EXPECT_EQ(done.calls, 1);
}

TEST(TweenTiming, ASequenceHandsOnItsLeftoverAndCompletesOnce) {
    Player player(Step(0.02));
    Transform* t = GameObject::Create("mover")->GetTransform();
    CompletionFrame first, all;
    auto bounce = DOLocalMove(t, Vector3{1.0f, 0.0f, 0.0f}, 0.3f);
    bounce->SetEase(Ease::OutBounce).OnComplete(engine::Unowned(first.Callback()));
    auto line = DOLocalMove(t, Vector3{1.0f, 5.0f, 0.0f}, 0.5f);
    line->SetEase(Ease::Linear);
    auto sequence = DOTween::Sequence();
    sequence->Append(bounce).Append(line);
    sequence->OnComplete(engine::Unowned(all.Callback()));
    player.RunFrames(60);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(all.calls, 1);
    // 0.8 / 0.02 is 40 frames, and the float sum again needs one more.
    EXPECT_EQ(all.frame, 41);
    EXPECT_EQ(t->LocalPosition(), (Vector3{1.0f, 5.0f, 0.0f}));
}

TEST(TweenTiming, CallbacksOfAGoneOwnerAreSkipped) {
    Player player(Step(0.02));
    Transform* t = GameObject::Create("mover")->GetTransform();
    // The owner is a different object from the tween's target, so destroying it silences the
    // callbacks without stopping the movement.
    GameObject* owner = GameObject::Create("owner");
    std::vector<std::string> ran;
    auto tween = DOMove(t, Vector3{1.0f, 0.0f, 0.0f}, 0.1f);
    tween->OnUpdate(Owned(owner, [&ran] { ran.push_back("update"); }))
        .OnComplete(Owned(owner, [&ran] { ran.push_back("complete"); }))
        .OnKill(Owned(owner, [&ran] { ran.push_back("kill"); }));
    player.RunFrames(1);
    ASSERT_EQ(ran, std::vector<std::string>{"update"});
    Object::DestroyImmediate(owner);
    // Ten frames carry the tween past 0.1 s, so both the update and the completion callback fall
    // due after the owner is gone.
    player.RunFrames(10);
    EXPECT_EQ(ran, std::vector<std::string>{"update"});
    EXPECT_FLOAT_EQ(t->Position().x, 1.0f) << "the tween itself ran on";
}

TEST(TweenTiming, KillWithOrWithoutCompleting) {
    Player player(Step(0.02));
    Transform* t = GameObject::Create("mover")->GetTransform();
    CompletionFrame quiet, loud;
    auto a = DOLocalMove(t, Vector3{4.0f, 0.0f, 0.0f}, 1.0f);
    a->OnComplete(engine::Unowned(quiet.Callback()));
    player.RunFrames(3);
    // Without completing, the mover stays where the third frame left it. The 60 frames that follow
    // are 1.2 s, longer than the whole tween, so a tween still running would show.
    a->Kill();
    const Vector3 held = t->LocalPosition();
    player.RunFrames(60);
    EXPECT_EQ(quiet.calls, 0);
    EXPECT_EQ(t->LocalPosition(), held);

    auto b = DOLocalMove(t, Vector3{9.0f, 0.0f, 0.0f}, 1.0f);
    b->OnComplete(engine::Unowned(loud.Callback()));
    player.RunFrames(2);
    // Completing on kill goes through Finish, so the end value and the callback are there before
    // another frame runs.
    b->Kill(true);
    EXPECT_EQ(loud.calls, 1);
    EXPECT_EQ(t->LocalPosition(), (Vector3{9.0f, 0.0f, 0.0f}));
    // Kill returns at once on a killed tween, so the repeat cannot fire the callback again.
    b->Kill(true);
    player.RunFrames(5);
    EXPECT_EQ(loud.calls, 1);
}

TEST(TweenTiming, TimeScaleZeroFreezesScaledTweensOnly) {
    Player player(Step(0.02));
    Transform* scaled = GameObject::Create("scaled")->GetTransform();
    Transform* unscaled = GameObject::Create("unscaled")->GetTransform();
    DOLocalMove(scaled, Vector3{1.0f, 0.0f, 0.0f}, 0.2f)->SetEase(Ease::Linear);
    DOLocalMove(unscaled, Vector3{1.0f, 0.0f, 0.0f}, 0.2f)->SetEase(Ease::Linear).SetUpdate(true);
    // Set after both tweens exist, which shows that the scale acts on running tweens too. The 20
    // frames are 0.4 s of real time, twice the duration.
    Time::SetTimeScale(0.0f);
    player.RunFrames(20);
    EXPECT_EQ(scaled->LocalPosition(), Vector3::Zero());
    EXPECT_EQ(unscaled->LocalPosition(), (Vector3{1.0f, 0.0f, 0.0f}));
}

TEST(TweenTiming, AnEndlessYoyoTurnsAtEachEnd) {
    // 1/64 is exact in binary, so the sum picks up no rounding and frame 32 lands precisely on
    // 0.5, the turning point.
    Player player(Step(1.0 / 64.0));
    float value = 1.0f;
    DOTween::To([&] { return value; }, [&](const float& v) { value = v; }, 3.0f, 0.5f)
        ->SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
    // Each way takes 32 frames. At frame 32 loop 1 begins at position 0, which the yoyo mirrors to
    // 0.5, the far end, so the value is 3. At frame 64 loop 2 begins, unmirrored, and the value is
    // 1.
    const struct {
        int frames;  // total so far
        float expected;
    } checks[] = {{16, 2.0f}, {32, 3.0f}, {48, 2.0f}, {64, 1.0f}};
    int ran = 0;
    for (const auto& c : checks) {
        // The table holds running totals, so only the difference is run, 16 frames each time.
        player.RunFrames(c.frames - ran);
        ran = c.frames;
        EXPECT_FLOAT_EQ(value, c.expected) << "after " << c.frames << " frames";
    }
}

TEST(TweenTiming, ATweenOfADestroyedObjectStopsSilently) {
    Player player(Step(0.02));
    GameObject* go = GameObject::Create("doomed");
    CompletionFrame done;
    DOLocalMove(go->GetTransform(), Vector3{1.0f, 0.0f, 0.0f}, 0.2f)
        ->OnComplete(engine::Unowned(done.Callback()));
    player.RunFrames(2);
    // The object goes after 0.04 of 0.2 s. The callback is unowned, so its silence comes from the
    // tween noticing its lost target, not from a missing callback owner.
    Object::Destroy(go);
    player.RunFrames(30);
    EXPECT_EQ(done.calls, 0);
    EXPECT_EQ(player.GetService<TweenManager>().ActiveCount(), 0);
}

TEST(TweenTiming, DelayAndRestartLoopsReadTheStartWhenTheyStart) {
    Player player(Step(0.25));
    Transform* t = GameObject::Create("mover")->GetTransform();
    auto tween = DOLocalMove(t, Vector3{2.0f, 0.0f, 0.0f}, 0.5f);
    // The delay runs once, ahead of both loops: 0.5 + 2 * 0.5 = 1.5 s, or six frames of 0.25.
    tween->SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(2);
    t->SetLocalPosition(Vector3{1.0f, 0.0f, 0.0f});  // moved before the delay ends: the start
    player.RunFrames(3);                             // 0.25 into the first loop
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 1.5f);
    player.RunFrames(1);  // the second loop starts over
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 1.0f);
    // Frame 5 is half way through the second loop, and frame 6 reaches 1.5 s, where the tween
    // finishes on 2 instead of starting over.
    player.RunFrames(2);
    EXPECT_EQ(t->LocalPosition().x, 2.0f);
    EXPECT_FALSE(tween->IsActive());
}

TEST(TweenEase, CurvesAtTheQuarterPoints) {
    // Columns are the curve at 0, 0.25, 0.5, 0.75 and 1. OutQuad at 0.25 is 1 - 0.75 * 0.75 =
    // 0.4375. InOutBounce at 0.25 is half of what OutBounce lacks at 0.5: (1 - 0.765625) / 2 =
    // 0.1171875.
    const struct {
        Ease ease;
        float at[5];
    } cases[] = {
        {Ease::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {Ease::OutQuad, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
        {Ease::OutBounce, {0.0f, 0.47265625f, 0.765625f, 0.97265625f, 1.0f}},
        {Ease::InOutBounce, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
        {Ease::OutCirc, {0.0f, 0.66143783f, 0.8660254f, 0.96824584f, 1.0f}},
    };
    for (const auto& c : cases)
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(EaseValue(c.ease, 0.25f * static_cast<float>(i)), c.at[i], 1e-6f)
                << "ease " << static_cast<int>(c.ease) << " at " << 0.25f * static_cast<float>(i);
}

TEST(TweenEase, EveryScriptNumberNamesItsEaseAndEachCurveRunsFromZeroToOne) {
    // Numbers just outside 0 to 35 give an empty optional, and so does a name that is one letter
    // off.
    EXPECT_FALSE(EaseFromNumber(-1).has_value());
    EXPECT_FALSE(EaseFromNumber(36).has_value());
    EXPECT_FALSE(EaseFromName("OutBackk").has_value());
    const struct {
        int number;
        const char* name;
    } table[] = {{0, "Unset"},      {1, "Linear"},      {4, "InOutSine"}, {6, "OutQuad"},
                 {19, "InOutExpo"}, {24, "OutElastic"}, {27, "OutBack"},  {31, "InOutBounce"},
                 {32, "Flash"},     {35, "InOutFlash"}};
    for (const auto& row : table) {
        // Checking the two lookups against each other, and then the ease against its name, exposes
        // an entry that has shifted by one.
        ASSERT_EQ(EaseFromNumber(row.number), EaseFromName(row.name)) << row.name;
        EXPECT_EQ(EaseName(*EaseFromNumber(row.number)), row.name);
    }
    for (int n = 0; n < kEaseCount; ++n) {
        const Ease ease = *EaseFromNumber(n);
        // The ends are compared exactly, because each forward loop begins by rendering the eased
        // value of 0, and a residue there would move the start.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << EaseName(ease);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << EaseName(ease);
        // Inside the range only a finite result is asked for, since a curve may leave 0 to 1 on
        // its way.
        EXPECT_TRUE(std::isfinite(EaseValue(ease, 0.37f))) << EaseName(ease);
    }
    // Out-back overshoots its end on the way; out-sine and in-sine meet the quarter points.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_NEAR(EaseValue(Ease::OutSine, 0.5f), std::sin(0.25f * 3.14159265f), 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::InSine, 0.5f), 1.0f - std::cos(0.25f * 3.14159265f), 1e-6f);
    // A tween with no ease chosen follows OutQuad, which is 0.4375 here.
    EXPECT_EQ(EaseValue(Ease::Unset, 0.25f), EaseValue(Ease::OutQuad, 0.25f));
    // A flash blinks back to the start between.
    EXPECT_EQ(EaseValue(Ease::Flash, 0.25f), 0.0f);
    EXPECT_EQ(EaseValue(Ease::Flash, 0.05f), 1.0f);
}

TEST(TweenDefaults, TheDefaultUpdateKindAppliesToNewTweensUntilAClearWithDestroy) {
    Player player(Step(0.1));
    // At time scale 0 only tweens on unscaled time can move, so movement alone tells the two kinds
    // apart.
    Time::SetTimeScale(0.0f);
    Transform* t = GameObject::Create("t")->GetTransform();
    EXPECT_FALSE(DOTween::DefaultUpdateUnscaled());
    // The tween constructor copies this default, so it has to be set before the tween is made.
    DOTween::SetDefaultUpdate(true);
    auto realTime = DOScale(t, 2.0f, 0.2f);
    EXPECT_TRUE(realTime->UsesUnscaledTime());
    player.RunFrames(3);
    EXPECT_FLOAT_EQ(t->LocalScale().x, 2.0f) << "runs at time scale 0";

    DOTween::Clear(false);
    EXPECT_TRUE(DOTween::DefaultUpdateUnscaled()) << "a clear without destroy keeps the settings";
    // Made and killed with no frame in between, so the scale is still 2 for the last check.
    auto again = DOScale(t, 3.0f, 0.2f);
    DOTween::Clear(true);
    EXPECT_FALSE(again->IsActive()) << "killed";
    EXPECT_FALSE(DOTween::DefaultUpdateUnscaled()) << "a clear with destroy drops the settings";
    EXPECT_FALSE(DOScale(t, 1.0f, 0.2f)->UsesUnscaledTime());
    player.RunFrames(3);
    EXPECT_FLOAT_EQ(t->LocalScale().x, 2.0f) << "scaled time stands still";
}

// What the Update and LateUpdate passes of a frame see of two movers.
struct PassProbe : MonoBehaviour {
    Transform* normal = nullptr;
    Transform* late = nullptr;
    std::vector<std::string> seen;
    // to_string prints six decimals and the cut keeps two, so 0.250000 is recorded as 0.25.
    void Seen(const char* pass) {
        seen.push_back(std::string(pass) + " " + std::to_string(normal->Position().x).substr(0, 4) + " " +
                       std::to_string(late->Position().x).substr(0, 4));
    }
    void Update() override { Seen("update"); }
    void LateUpdate() override { Seen("late"); }
};

// A normal tween has stepped when LateUpdate runs; a late one steps after it, so LateUpdate sees
// the last frame's value and the frame ends on the new one.
TEST(TweenUpdateKind, ALateTweenStepsAfterTheLateUpdatePassAndANormalOneBeforeIt) {
    Player player(Step(0.1));
    auto* probe = GameObject::Create("probe")->AddComponent<PassProbe>();
    probe->normal = GameObject::Create("normal")->GetTransform();
    probe->late = GameObject::Create("late")->GetTransform();
    // A step of 0.1 in 0.4 s is a quarter of the way per frame.
    DOMove(probe->normal, Vector3{1.0f, 0.0f, 0.0f}, 0.4f)->SetEase(Ease::Linear);
    auto late = DOMove(probe->late, Vector3{1.0f, 0.0f, 0.0f}, 0.4f);
    late->SetEase(Ease::Linear).SetUpdate(UpdateType::Late);
    player.RunFrames(2);
    // Each frame adds an update and a late entry. In frame 1 the late pass sees the normal mover
    // at 0.25 and the other still at 0; the update of frame 2 finds both at 0.25.
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"update 0.00 0.00", "late 0.25 0.00", "update 0.25 0.25",
                                                     "late 0.50 0.25"}));
    EXPECT_FLOAT_EQ(probe->late->Position().x, 0.5f);
    player.RunFrames(2);
    EXPECT_FALSE(late->IsActive()) << "it completes and goes like any other";
    EXPECT_EQ(probe->late->Position(), (Vector3{1.0f, 0.0f, 0.0f}));

    // The kind alone keeps the tween's time; with a time it sets both.
    Time::SetTimeScale(0.0f);
    // Both tweens below are created on unscaled time. Only the SetUpdate call that passes false
    // puts its tween back on game time.
    DOTween::SetDefaultUpdate(true);
    auto realTime = DOMove(probe->late, Vector3{2.0f, 0.0f, 0.0f}, 0.1f);
    realTime->SetUpdate(UpdateType::Late);
    auto gameTime = DOMove(probe->normal, Vector3{2.0f, 0.0f, 0.0f}, 0.1f);
    gameTime->SetUpdate(UpdateType::Late, false);
    // One frame of 0.1 s is the whole duration, so a tween either arrives in it or has not moved.
    player.RunFrame();
    EXPECT_EQ(realTime->GetUpdateType(), UpdateType::Late);
    EXPECT_FLOAT_EQ(probe->late->Position().x, 2.0f) << "real time runs at time scale 0";
    EXPECT_FLOAT_EQ(probe->normal->Position().x, 1.0f) << "game time stands still";
    Time::SetTimeScale(1.0f);
}

// Runs a shake or punch to its end, recording the largest offset from the start on each axis.
template <class Make>
std::vector<Vector3> RunOffsets(Make make, unsigned seed, Vector3& largest) {
    Player player(Step(0.02));
    // Seeded before the tween exists, so its random draws begin at the same place in every run
    // with this seed.
    TweenRandom::InitState(static_cast<int>(seed));
    Transform* t = GameObject::Create("shaken")->GetTransform();
    // A start away from the origin makes a return to zero distinguishable from a return to the
    // start.
    t->SetLocalPosition(Vector3{3.0f, 4.0f, 5.0f});
    auto tween = make(t);
    std::vector<Vector3> path;
    largest = Vector3::Zero();
    // 40 frames are 0.8 s, past the 0.5 s tweens passed in here. Frames after the end are recorded
    // too, so every path has 40 entries and two runs compare directly.
    for (int i = 0; i < 40; ++i) {
        player.RunFrame();
        const Vector3 d = t->LocalPosition() - Vector3{3.0f, 4.0f, 5.0f};
        largest = Vector3{std::max(largest.x, std::fabs(d.x)), std::max(largest.y, std::fabs(d.y)),
                          std::max(largest.z, std::fabs(d.z))};
        path.push_back(t->LocalPosition());
    }
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(t->LocalPosition(), (Vector3{3.0f, 4.0f, 5.0f})) << "ends on the start";
    return path;
}

TEST(TweenShake, StaysWithinItsStrengthEndsOnTheStartAndRepeatsUnderASeed) {
    // With no strength on z, that axis must not move at all, hence the exact comparison there and
    // a small tolerance on x and y.
    const Vector3 strength{0.5f, 1.0f, 0.0f};
    auto shake = [&](Transform* t) { return DOShakePosition(t, 0.5f, strength, 100, 180.0f, false, true); };
    Vector3 largest;
    const auto first = RunOffsets(shake, 7, largest);
    EXPECT_LE(largest.x, strength.x + 1e-5f);
    EXPECT_LE(largest.y, strength.y + 1e-5f);
    EXPECT_EQ(largest.z, 0.0f);
    EXPECT_GT(largest.x + largest.y, 0.0f) << "it moved";
    // These runs overwrite largest, so the strength checks have to come before them.
    EXPECT_EQ(RunOffsets(shake, 7, largest), first);
    EXPECT_NE(RunOffsets(shake, 8, largest), first);
}

TEST(TweenShake, PunchesSwingWithinThePunchAndComeBack) {
    const Vector3 punch{2.0f, 0.0f, 1.0f};
    Vector3 largest;
    // The returned path is not needed: RunOffsets itself checks that the punch ends on the start.
    RunOffsets([&](Transform* t) { return DOPunchPosition(t, punch, 0.5f, 10, 1.0f); }, 1, largest);
    EXPECT_LE(largest.x, punch.x + 1e-5f);
    EXPECT_LE(largest.z, punch.z + 1e-5f);
    EXPECT_GT(largest.x, 0.0f);

    // The Player inside RunOffsets is already destroyed here, so the two do not overlap.
    Player player(Step(0.02));
    Transform* t = GameObject::Create("turned")->GetTransform();
    const Quaternion start = Quaternion::Euler(45.0f, 0.0f, 0.0f);
    t->SetLocalRotation(start);
    DOPunchRotation(t, Vector3{0.0f, 10.0f, 0.0f}, 0.3f, 10, 1.0f);
    // This is 0.1 of 0.3 s, in mid swing. The 20 frames after the check bring the total to 0.5 s,
    // well past the end.
    player.RunFrames(5);
    EXPECT_NE(t->LocalRotation(), start);
    player.RunFrames(20);
    EXPECT_EQ(t->LocalRotation(), start);
}

TEST(TweenKinds, JumpRotateScaleAndAnchoredY) {
    Player player(Step(0.05));
    Transform* t = GameObject::Create("hopper")->GetTransform();
    // Two hops share one second, 0.5 s each, and the linear ease makes x follow time: 2 at half
    // way.
    auto jump = DOJump(t, Vector3{4.0f, 0.0f, 0.0f}, 2.0f, 2, 1.0f);
    jump->SetEase(Ease::Linear);
    player.RunFrames(10);  // half way: between the hops, back on the ground
    EXPECT_NEAR(t->Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(t->Position().y, 0.0f, 1e-4f);
    player.RunFrames(4);  // 0.7: up in the second hop
    EXPECT_GT(t->Position().y, 0.0f);
    EXPECT_LE(t->Position().y, 2.0f);
    player.RunFrames(20);
    EXPECT_EQ(t->Position(), (Vector3{4.0f, 0.0f, 0.0f}));

    const Quaternion goal = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    // Both tweens drive the same transform at once, each its own property. Four frames of 0.05
    // cover their 0.2 s.
    DORotate(t, Vector3{0.0f, 90.0f, 0.0f}, 0.2f);
    DOScale(t, 3.0f, 0.2f);
    player.RunFrames(4);
    EXPECT_EQ(t->Rotation(), goal);
    EXPECT_EQ(t->LocalScale(), (Vector3{3.0f, 3.0f, 3.0f}));

    RectTransform* rect = RectTransform::GetOrAdd(GameObject::Create("panel"));
    rect->SetAnchoredPosition(Vector2{5.0f, 1.0f});
    // Only y is driven: one of two frames takes it from 1 to 6, and x keeps its 5 throughout.
    DOAnchorPosY(rect, 11.0f, 0.1f)->SetEase(Ease::Linear);
    player.RunFrame();
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 6.0f);
    player.RunFrame();
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{5.0f, 11.0f}));
}

TEST(TweenKinds, IntervalsCallbacksAndKillByTarget) {
    Player player(Step(0.1));
    Transform* t = GameObject::Create("mover")->GetTransform();
    std::vector<int> order;
    auto sequence = DOTween::Sequence();
    // The callback sits at 0.2, behind the interval, and records its frame number, so the test
    // sees both when it ran and how often.
    sequence->AppendInterval(0.2f).AppendCallback(
        engine::Unowned([&] { order.push_back(Time::FrameCount()); }));
    sequence->Append(DOLocalMove(t, Vector3{1.0f, 0.0f, 0.0f}, 0.2f));
    player.RunFrames(1);
    EXPECT_TRUE(order.empty());
    player.RunFrames(1);
    EXPECT_EQ(order, std::vector<int>{2});
    // The sequence ends at 0.4 s, in reach of these frames, and its callback must not run again on
    // the way.
    player.RunFrames(5);
    EXPECT_EQ(t->LocalPosition(), (Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(order.size(), 1u);

    CompletionFrame done;
    DOLocalMove(t, Vector3{5.0f, 0.0f, 0.0f}, 1.0f)->OnComplete(engine::Unowned(done.Callback()));
    DOScale(t, 2.0f, 1.0f);
    // The count covers the move and the scale; the finished sequence is not among them. Both jump
    // to their ends without a frame.
    EXPECT_EQ(DOTween::Kill(t, true), 2);
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(t->LocalScale(), (Vector3{2.0f, 2.0f, 2.0f}));
}

}  // namespace
}  // namespace engine
