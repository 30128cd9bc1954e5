// The tween line past the basics: every ease against the published equations, loop kinds,
// relative ends, autokill, restart and rewind, pause, update and kill callbacks, joined and
// inserted sequence steps, paths, texts and the UI shortcuts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_shortcuts.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

// Settings with a chosen frame step, so that each test can turn a time into a number of frames:
// 0.5 s is five frames of 0.1.
Player::Settings GrowthStep(double dt) {
    Player::Settings s;
    s.fixedDeltaTime = dt;
    return s;
}

// Printed by tests/data/ease_reference.py (double precision, the standard equations).
const struct {
    // The number is what EaseFromNumber takes, and at[i] is the eased value at progress 0.25 * i,
    // so a row covers 0, 0.25, 0.5, 0.75 and 1. Values below 0 or above 1 are intended: some eases
    // overshoot their ends.
    int number;
    double at[5];
} kEaseReference[] = {
    {0, {0.000000000, 0.437500000, 0.750000000, 0.937500000, 1.000000000}},
    {1, {0.000000000, 0.250000000, 0.500000000, 0.750000000, 1.000000000}},
    {2, {0.000000000, 0.076120467, 0.292893219, 0.617316568, 1.000000000}},
    {3, {0.000000000, 0.382683432, 0.707106781, 0.923879533, 1.000000000}},
    {4, {0.000000000, 0.146446609, 0.500000000, 0.853553391, 1.000000000}},
    {5, {0.000000000, 0.062500000, 0.250000000, 0.562500000, 1.000000000}},
    {6, {0.000000000, 0.437500000, 0.750000000, 0.937500000, 1.000000000}},
    {7, {0.000000000, 0.125000000, 0.500000000, 0.875000000, 1.000000000}},
    {8, {0.000000000, 0.015625000, 0.125000000, 0.421875000, 1.000000000}},
    {9, {0.000000000, 0.578125000, 0.875000000, 0.984375000, 1.000000000}},
    {10, {0.000000000, 0.062500000, 0.500000000, 0.937500000, 1.000000000}},
    {11, {0.000000000, 0.003906250, 0.062500000, 0.316406250, 1.000000000}},
    {12, {0.000000000, 0.683593750, 0.937500000, 0.996093750, 1.000000000}},
    {13, {0.000000000, 0.031250000, 0.500000000, 0.968750000, 1.000000000}},
    {14, {0.000000000, 0.000976562, 0.031250000, 0.237304688, 1.000000000}},
    {15, {0.000000000, 0.762695312, 0.968750000, 0.999023438, 1.000000000}},
    {16, {0.000000000, 0.015625000, 0.500000000, 0.984375000, 1.000000000}},
    {17, {0.000000000, 0.005524272, 0.031250000, 0.176776695, 1.000000000}},
    {18, {0.000000000, 0.823223305, 0.968750000, 0.994475728, 1.000000000}},
    {19, {0.000000000, 0.015625000, 0.500000000, 0.984375000, 1.000000000}},
    {20, {0.000000000, 0.031754163, 0.133974596, 0.338562172, 1.000000000}},
    {21, {0.000000000, 0.661437828, 0.866025404, 0.968245837, 1.000000000}},
    {22, {0.000000000, 0.066987298, 0.500000000, 0.933012702, 1.000000000}},
    {23, {0.000000000, -0.005524272, -0.015625000, 0.088388348, 1.000000000}},
    {24, {0.000000000, 0.911611652, 1.015625000, 1.005524272, 1.000000000}},
    {25, {0.000000000, -0.007812500, 0.500000000, 1.007812500, 1.000000000}},
    {26, {0.000000000, -0.064136563, -0.087697500, 0.182590312, 1.000000000}},
    {27, {0.000000000, 0.817409688, 1.087697500, 1.064136563, 1.000000000}},
    {28, {0.000000000, -0.099681844, 0.500000000, 1.099681844, 1.000000000}},
    {29, {0.000000000, 0.027343750, 0.234375000, 0.527343750, 1.000000000}},
    {30, {0.000000000, 0.472656250, 0.765625000, 0.972656250, 1.000000000}},
    {31, {0.000000000, 0.117187500, 0.500000000, 0.882812500, 1.000000000}},
    {32, {0.000000000, 0.000000000, 0.000000000, 1.000000000, 1.000000000}},
    {33, {0.000000000, 0.000000000, 0.000000000, 0.562500000, 1.000000000}},
    {34, {0.000000000, 0.000000000, 0.000000000, 0.937500000, 1.000000000}},
    {35, {0.000000000, 0.000000000, 0.000000000, 0.875000000, 1.000000000}},
};

TEST(TweenGrowthEase, EveryNumberedEaseMatchesThePublishedEquations) {
    // An ease added without a row here fails the test at once, before the loop looks up any
    // number. A new ease therefore needs its reference values added together with it.
    ASSERT_EQ(std::size(kEaseReference), static_cast<std::size_t>(kEaseCount));
    for (const auto& row : kEaseReference)
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(EaseValue(*EaseFromNumber(row.number), 0.25f * static_cast<float>(i)), row.at[i],
                        1e-6)
                << EaseName(*EaseFromNumber(row.number)) << " at " << 0.25 * i;
}

// Each case moves x linearly from 0 to 10 in one second a loop, so the fraction of the current
// loop times 10 is the expected x. Cases that should be complete run 0.2 s past their end, which
// leaves room for rounding in the summed frame times.
TEST(TweenGrowthLoops, RestartYoyoIncrementalAndEndlessLoops) {
    const struct {
        LoopType type;
        int loops;
        float seconds;  // run time
        float x;        // local x then
        bool complete;
    } cases[] = {
        {LoopType::Restart, 3, 2.5f, 5.0f, false},      // half-way through the third loop
        {LoopType::Restart, 3, 3.2f, 10.0f, true},      // ends on the end value
        {LoopType::Yoyo, 2, 1.5f, 5.0f, false},         // on the way back
        {LoopType::Yoyo, 2, 2.2f, 0.0f, true},          // an even yoyo ends at the start
        {LoopType::Incremental, 3, 3.2f, 30.0f, true},  // each loop adds the amount again
        {LoopType::Restart, -1, 10.5f, 5.0f, false},    // endless
    };
    // A new player, object and counter for each case keep a tween that is still running, such as
    // the endless one, from touching the next case.
    for (const auto& c : cases) {
        Player player(GrowthStep(0.1));
        Transform* t = GameObject::Create("looper")->GetTransform();
        int completions = 0;
        auto tween = DOLocalMoveX(t, 10.0f, 1.0f);
        tween->SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete(engine::Unowned([&] {
            ++completions;
        }));
        // The quotient of two floats can land just under a whole number; rounding to the nearest
        // keeps a cast from dropping a frame. For example, 2.5 s becomes 25 frames.
        player.RunFrames(static_cast<int>(std::lround(c.seconds / 0.1f)));
        EXPECT_NEAR(t->LocalPosition().x, c.x, 1e-3f) << static_cast<int>(c.type) << " " << c.loops;
        // The callback belongs to the whole tween and not to a loop: three loops give one
        // completion, and ten finished loops of the endless case give none.
        EXPECT_EQ(completions, c.complete ? 1 : 0) << static_cast<int>(c.type) << " " << c.loops;
    }
}

TEST(TweenGrowthLoops, IncrementalLocalAxisRotationKeepsTurning) {
    Player player(GrowthStep(0.05));
    Transform* t = GameObject::Create("spinner")->GetTransform();
    auto tween = DOLocalRotate(t, Vector3{0.0f, 0.0f, 90.0f}, 1.0f, RotateMode::LocalAxisAdd);
    tween->SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    // 70 frames of 0.05 s are 3.5 s, past the three one-second loops. Each loop adds its 90
    // degrees to where the last one ended, giving 270; loops that began again from the start would
    // end at 90. The comparison is by the angle between the rotations, within a hundredth of a
    // degree.
    player.RunFrames(70);
    EXPECT_LT(Quaternion::Angle(t->LocalRotation(), Quaternion::Euler(0.0f, 0.0f, 270.0f)), 0.01f);
}

TEST(TweenGrowthRelative, RelativeEndsAddToTheStartAndTwoRelativeMovesAddUp) {
    Player player(GrowthStep(0.1));
    Transform* t = GameObject::Create("mover")->GetTransform();
    t->SetLocalPosition({1.0f, 2.0f, 0.0f});
    // The end is an offset here: 1 + 3 gives x = 4, while an absolute end would give 3 and would
    // also pull y from 2 down to 0.
    DOLocalMove(t, Vector3{3.0f, 0.0f, 0.0f}, 0.5f)->SetRelative();
    player.RunFrames(6);
    EXPECT_EQ(t->LocalPosition(), (Vector3{4.0f, 2.0f, 0.0f}));
    // The delay and the move take 0.2 + 0.3 = 0.5 s, so eight frames are enough. Only y is driven,
    // from 2 to 7, and x has to keep the 4 left by the first move.
    DOLocalMoveY(t, 5.0f, 0.3f)->SetRelative().SetDelay(0.2f);
    player.RunFrames(8);
    EXPECT_EQ(t->LocalPosition(), (Vector3{4.0f, 7.0f, 0.0f}))
        << "the offset applies to the start read after the delay";
}

TEST(TweenGrowthControl, AutokillOffKeepsTheTweenForRestartRewindAndComplete) {
    Player player(GrowthStep(0.1));
    Transform* t = GameObject::Create("kept")->GetTransform();
    int completions = 0, kills = 0, updates = 0;
    auto tween = DOLocalMoveX(t, 2.0f, 0.5f);
    tween->SetEase(Ease::Linear)
        .SetAutoKill(false)
        .OnComplete(engine::Unowned([&] { ++completions; }))
        .OnKill(engine::Unowned([&] { ++kills; }))
        .OnUpdate(engine::Unowned([&] { ++updates; }));
    // The move lasts five frames, yet eight are run: the update count of 5 shows that a finished
    // tween which is kept alive no longer reports updates.
    player.RunFrames(8);
    EXPECT_TRUE(tween->IsActive()) << "kept after its end";
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(kills, 0);

    // Set again before the replay. The total of 2 further down means that the second run fired one
    // callback; had both the old and the new one fired, it would be 3.
    tween->OnComplete(engine::Unowned([&] { ++completions; }));
    tween->Restart();
    EXPECT_EQ(t->LocalPosition().x, 0.0f) << "restart shows the start at once";
    // Two of five frames cover 0.4 of the way to 2, which is 0.8. The five paused frames must not
    // count, so three more after Play end exactly on 2.
    player.RunFrames(2);
    EXPECT_NEAR(t->LocalPosition().x, 0.8f, 1e-5f);
    tween->Pause();
    player.RunFrames(5);
    EXPECT_NEAR(t->LocalPosition().x, 0.8f, 1e-5f) << "paused";
    tween->Play();
    player.RunFrames(3);
    EXPECT_EQ(t->LocalPosition().x, 2.0f);
    EXPECT_EQ(completions, 2);

    tween->Rewind();
    EXPECT_EQ(t->LocalPosition().x, 0.0f);
    player.RunFrames(3);
    EXPECT_EQ(t->LocalPosition().x, 0.0f) << "a rewound tween waits paused";
    // Called on a tween that is rewound and paused: it jumps to the end within the call, with no
    // frame needed. Without autokill the tween then stays active until Kill, which is the first
    // thing to fire the kill callback.
    tween->Complete();
    EXPECT_EQ(t->LocalPosition().x, 2.0f);
    EXPECT_TRUE(tween->IsActive()) << "Complete keeps a tween without autokill";
    tween->Kill();
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(tween->IsActive());
}

TEST(TweenGrowthControl, PlayBackwardsReturnsToTheStartAndPausesThere) {
    Player player(GrowthStep(0.1));
    Transform* t = GameObject::Create("back")->GetTransform();
    auto tween = DOLocalMoveX(t, 2.0f, 0.5f);
    tween->SetEase(Ease::Linear).SetAutoKill(false);
    // Before the first frame the tween has not started, so this call must leave it running
    // forwards. The next three frames prove it by reaching 0.3 / 0.5 * 2 = 1.2.
    tween->PlayBackwards();
    EXPECT_FALSE(tween->IsBackwards()) << "nothing to go back to before the start";
    player.RunFrames(3);
    EXPECT_NEAR(t->LocalPosition().x, 1.2f, 1e-5f);
    tween->PlayBackwards();
    player.RunFrames(2);
    EXPECT_NEAR(t->LocalPosition().x, 0.4f, 1e-5f);
    EXPECT_TRUE(tween->IsPlaying());
    // At 0.4 only 0.1 s is left on the way back, so the second of these frames would pass the
    // start; the position has to stop at exactly 0.
    player.RunFrames(2);
    EXPECT_EQ(t->LocalPosition().x, 0.0f);
    EXPECT_FALSE(tween->IsPlaying()) << "paused at the start";
    tween->Play();
    // One frame more than the five needed from the start, so that the tween is surely complete
    // before it is turned round. One frame back from 2 then gives 2 - 0.4 = 1.6.
    player.RunFrames(6);
    EXPECT_EQ(t->LocalPosition().x, 2.0f);
    EXPECT_TRUE(tween->IsComplete());
    tween->PlayBackwards();  // a completed tween kept alive goes back too
    EXPECT_TRUE(tween->IsPlaying());
    player.RunFrames(1);
    EXPECT_NEAR(t->LocalPosition().x, 1.6f, 1e-5f);
}

TEST(TweenGrowthControl, CompleteOfAnAutokilledTweenEndsItAndKillsIt) {
    Player player(GrowthStep(0.1));
    Transform* t = GameObject::Create("done")->GetTransform();
    int completions = 0, kills = 0;
    auto tween = DOLocalMoveX(t, 2.0f, 5.0f);
    tween->OnComplete(engine::Unowned([&] { ++completions; })).OnKill(engine::Unowned([&] { ++kills; }));
    player.RunFrames(2);
    // Only 0.2 s of the 5 s have run. The jump to the end, the completion callback and the kill
    // all happen inside this call, as the checks follow without another frame.
    tween->Complete();
    EXPECT_EQ(t->LocalPosition().x, 2.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(tween->IsActive());
}

TEST(TweenGrowthSequence, JoinRunsBesideTheLastStepAndInsertAtItsTime) {
    Player player(GrowthStep(0.1));
    Transform* a = GameObject::Create("a")->GetTransform();
    Transform* b = GameObject::Create("b")->GetTransform();
    Transform* c = GameObject::Create("c")->GetTransform();
    auto sequence = DOTween::Sequence();
    auto moveA = DOLocalMoveX(a, 1.0f, 1.0f);
    moveA->SetEase(Ease::Linear);
    auto moveB = DOLocalMoveX(b, 1.0f, 0.5f);
    moveB->SetEase(Ease::Linear);
    auto moveC = DOLocalMoveX(c, 1.0f, 0.5f);
    moveC->SetEase(Ease::Linear);
    // Resulting timeline: a moves from 0 to 1 s, b from 0 to 0.5 s, and c from 1.5 to 2 s, with a
    // gap between 1 and 1.5 s in which nothing moves. The three tweens are handed over before any
    // frame runs.
    sequence->Append(moveA).Join(moveB).Insert(1.5f, moveC);
    int done = 0;
    sequence->OnComplete(engine::Unowned([&] { ++done; }));
    player.RunFrames(5);
    EXPECT_NEAR(a->LocalPosition().x, 0.5f, 1e-5f);
    EXPECT_EQ(b->LocalPosition().x, 1.0f) << "joined: ran from the start beside the first step";
    // The sequence decides when its steps run: moving by itself, c would already have reached 1
    // after these 0.5 s.
    EXPECT_EQ(c->LocalPosition().x, 0.0f);
    // 17 frames in all are 1.7 s, which is 0.2 s into the half-second move of c, hence 0.4. The
    // last four frames bring the time to 2.1 s, just past the end of the sequence.
    player.RunFrames(12);
    EXPECT_NEAR(c->LocalPosition().x, 0.4f, 1e-4f) << "inserted at 1.5 s";
    player.RunFrames(4);
    EXPECT_EQ(c->LocalPosition().x, 1.0f);
    EXPECT_EQ(done, 1);
}

// The textbook uniform Catmull-Rom segment.
Vector3 TextbookCatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, double t) {
    // One coordinate of the segment between the two middle points. At t = 0 the terms leave b and
    // at t = 1 they leave c, so neighbouring segments meet at the given points. The sum is taken
    // in double and narrowed once, to keep the reference more exact than the 1e-4 allowed below.
    const auto axis = [t](float a, float b, float c, float d) {
        return static_cast<float>(0.5 * (2.0 * b + (-a + c) * t + (2.0 * a - 5.0 * b + 4.0 * c - d) * t * t +
                                         (-a + 3.0 * b - 3.0 * c + d) * t * t * t));
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y), axis(p0.z, p1.z, p2.z, p3.z)};
}

TEST(TweenGrowthPath, TheLocalPathPassesTheTextbookSplineSamplesAndEndsOnTheLastPoint) {
    const std::vector<Vector3> points{
        {0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 0.0f}, {4.0f, 3.0f, 1.0f}};
    // The ends are their own outer control points.
    const auto at = [&](int i) { return points[static_cast<std::size_t>(std::clamp(i, 0, 3))]; };
    // Three segments of ten samples, plus the last point, make 31 samples with indices 0 to 30. k
    // stops at 9 because the end of a segment is the first sample of the next one, and a repeat
    // would shift the indices.
    std::vector<Vector3> samples;
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 10; ++k)
            samples.push_back(TextbookCatmullRom(at(s - 1), at(s), at(s + 1), at(s + 2), k / 10.0));
    samples.push_back(points.back());
    double total = 0.0;
    // lengths[i] is the distance along the samples up to sample i, so dividing it by the total
    // gives the progress at which a walk of constant speed reaches that sample. This differs from
    // the curve parameter, since the segments are not equally long.
    std::vector<double> lengths{0.0};
    for (std::size_t i = 1; i < samples.size(); ++i)
        lengths.push_back(total += Vector3::Distance(samples[i - 1], samples[i]));
    // The indices take in both ends, the inner point at 10, and samples inside all three segments.
    for (std::size_t i : {0u, 7u, 10u, 19u, 25u, 30u}) {
        const Vector3 p = CatmullRomAt(points, 10, static_cast<float>(lengths[i] / total));
        EXPECT_LT(Vector3::Distance(p, samples[i]), 1e-4f) << "sample " << i;
    }

    Player player(GrowthStep(0.1));
    Transform* t = GameObject::Create("walker")->GetTransform();
    int done = 0;
    // The first point is left out because the path begins where the object stands; a new object at
    // the origin equals points[0], so both curves are the same. No ease is set, and half the time
    // must give half the length.
    DOLocalPath(t, {points[1], points[2], points[3]}, 1.0f)->OnComplete(engine::Unowned([&] { ++done; }));
    player.RunFrames(5);
    EXPECT_LT(Vector3::Distance(t->LocalPosition(), CatmullRomAt(points, 10, 0.5f)), 1e-4f)
        << "linear in its length";
    player.RunFrames(6);
    EXPECT_EQ(t->LocalPosition(), points.back());
    EXPECT_EQ(done, 1);
}

TEST(TweenGrowthText, TheEndTextIsWrittenOverTheStartOneCharacterAtATime) {
    // The count of replaced characters is rounded down: 0.34 * 3 = 1.02 shows one and 0.7 * 3 =
    // 2.1 shows two. At progress 1 the rest of a longer start is dropped, so the result is "XYZ"
    // and not "XYZdef". The rows outside ASCII fail if bytes are counted instead of characters.
    const struct {
        const char* start;
        const char* end;
        float progress;
        const char* shown;
    } cases[] = {
        {"abcdef", "XYZ", 0.0f, "abcdef"}, {"abcdef", "XYZ", 0.34f, "Xbcdef"},
        {"abcdef", "XYZ", 0.7f, "XYcdef"}, {"abcdef", "XYZ", 1.0f, "XYZ"},
        {"ab", "WXYZ", 0.75f, "WXY"},      {"", "加载完成", 0.5f, "加载"},
        {"进度", "ok", 0.5f, "o度"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlendText(c.start, c.end, c.progress), c.shown) << c.start << "->" << c.end;

    Player player(GrowthStep(0.25));
    GameObject* go = GameObject::Create("label");
    Text* label = go->AddComponent<Text>();
    label->SetText("....");
    DOText(label, "done", 1.0f)->SetEase(Ease::Linear);
    // Half of the second writes two of the four characters, and the other two dots stay.
    player.RunFrames(2);
    EXPECT_EQ(label->text(), "do..");
    player.RunFrames(2);
    EXPECT_EQ(label->text(), "done");
}

TEST(TweenGrowthUi, FadesColoursSizesAndAnchoredXEndOnTheirValues) {
    Player player(GrowthStep(0.1));
    GameObject* go = GameObject::Create("panel");
    RectTransform* rect = RectTransform::GetOrAdd(go);
    auto* image = go->AddComponent<Image>();
    auto* group = go->AddComponent<CanvasGroup>();
    // Red and green differ on purpose, so that a fade which wrote more than alpha would show in
    // the checks.
    image->SetColor({1.0f, 0.5f, 0.5f, 1.0f});
    DOFade(image, 0.0f, 0.5f);
    DOFade(group, 0.25f, 0.5f);
    DOSizeDelta(rect, {200.0f, 50.0f}, 0.5f);
    DOAnchorPosX(rect, -30.0f, 0.5f);
    DOFillAmount(image, 0.2f, 0.5f);
    // One frame past the 0.5 s. The tweens run together on separate properties, and the exact
    // comparisons require each end value to be written as given, not the result of a blend.
    player.RunFrames(6);
    EXPECT_EQ(image->GetColor().a, 0.0f);
    EXPECT_EQ(image->GetColor().r, 1.0f) << "a fade keeps the colour";
    EXPECT_EQ(group->Alpha(), 0.25f);
    EXPECT_EQ(rect->SizeDelta(), (Vector2{200.0f, 50.0f}));
    EXPECT_EQ(rect->AnchoredPosition().x, -30.0f);
    EXPECT_EQ(image->FillAmount(), 0.2f);
    DOColor(image, {0.0f, 0.0f, 1.0f, 0.5f}, 0.2f);
    player.RunFrames(3);
    EXPECT_EQ(image->GetColor(), (Color{0.0f, 0.0f, 1.0f, 0.5f}));
    EXPECT_EQ(DOTween::Kill(image), 0) << "finished tweens are gone";
}

TEST(TweenGrowthBlend, BlendableMovesAddUpAndAnEndlessTweenKilledWithCompletionOnlyStops) {
    Player player(GrowthStep(0.1));
    Transform* t = GameObject::Create("slider")->GetTransform();
    t->SetLocalPosition({5.0f, 0.0f, 0.0f});
    int ends = 0;
    DOBlendableLocalMoveBy(t, Vector3{10.0f, 0.0f, 0.0f}, 0.5f)->OnComplete(engine::Unowned([&] { ++ends; }));
    DOBlendableLocalMoveBy(t, Vector3{0.0f, -4.0f, 0.0f}, 1.0f)->SetEase(Ease::Linear);
    player.RunFrames(5);
    // Half-way through its second the linear y move has added half of -4. The x move runs at the
    // same time, and either would undo the other if it wrote a whole position instead of its own
    // share.
    EXPECT_NEAR(t->LocalPosition().y, -2.0f, 1e-4f);
    player.RunFrames(6);
    EXPECT_NEAR(t->LocalPosition().x, 15.0f, 1e-4f) << "both offsets on top of the start";
    EXPECT_NEAR(t->LocalPosition().y, -4.0f, 1e-4f);
    EXPECT_EQ(ends, 1);

    int completions = 0;
    auto pulse = DOScale(t, 2.0f, 1.0f);
    pulse->SetLoops(-1, LoopType::Yoyo).OnComplete(engine::Unowned([&] { ++completions; }));
    player.RunFrames(3);
    const Vector3 held = t->LocalScale();
    // The count is 1 because both moves on this transform have already finished, leaving the pulse
    // alone. Asking for completion on an endless tween must neither change the scale nor fire the
    // callback.
    EXPECT_EQ(DOTween::Kill(t, true), 1);
    EXPECT_EQ(t->LocalScale(), held) << "no end to jump to";
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace engine
