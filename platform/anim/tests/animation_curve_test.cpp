// Curve keys, Hermite pieces between them, held ends and steps.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "platform/anim/animation_curve.h"

namespace engine::testing {
namespace {

// The list is given out of order and with time 1 twice, so construction has to sort and drop the
// later duplicate. AddKey answers the new key's index, 1 for a time between 0 and 1, or -1 when
// the time is taken, and then the length stays at 3.
TEST(AnimationCurve, KeysStayInTimeOrderAndATakenTimeIsRefused) {
    AnimationCurve curve{{1.0f, 10.0f}, {0.0f, 0.0f}, {1.0f, 99.0f}};
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_EQ(curve.Keys()[1].value, 10.0f);  // the first key at 1 stays
    EXPECT_EQ(curve.AddKey(0.5f, 5.0f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 6.0f), -1);
    EXPECT_EQ(curve.Length(), 3);
}

TEST(AnimationCurve, Evaluate) {
    const float inf = std::numeric_limits<float>::infinity();
    // Zero slopes at both ends give 3u^2 - 2u^3, where u is the share of the two-second piece.
    // Time 0.5 is u = 0.25, so the value is 0.1875 - 0.03125 = 0.15625.
    const AnimationCurve flat{{0.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.0f, 0.0f}};
    const AnimationCurve linear{{0.0f, 0.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 1.0f, 1.0f}};
    // An infinite slope turns the piece into a step: 3 is held up to, but not including, the key
    // at 1, where 7 takes over.
    const AnimationCurve step{{0.0f, 3.0f, 0.0f, inf}, {1.0f, 7.0f, 0.0f, 0.0f}};
    struct Case {
        const AnimationCurve* curve;
        float time;
        float value;
    };
    const Case cases[] = {
        {&flat, -1.0f, 0.0f}, {&flat, 0.0f, 0.0f}, {&flat, 1.0f, 0.5f},   {&flat, 0.5f, 0.15625f},
        {&flat, 2.0f, 1.0f},  {&flat, 9.0f, 1.0f}, {&linear, 0.5f, 0.5f}, {&linear, 1.5f, 1.5f},
        {&step, 0.99f, 3.0f}, {&step, 1.0f, 7.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve->Evaluate(c.time), c.value, 1e-6f) << c.time;
    // A curve without keys has no end value to hold and answers 0.
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
}

// Outside the keys: Loop repeats the range, PingPong mirrors it, the other modes hold the end value.
TEST(AnimationCurve, WrapModesOutsideTheKeys) {
    struct Case {
        const char* what;
        WrapMode pre, post;
        float time;
        float value;
    };
    // The line's value equals its time over 0 to 2, so each expected value is the time after
    // wrapping. Loop takes 2.5 to 0.5 and -0.5 to 1.5; PingPong takes 2.5 to 4 - 2.5 = 1.5, and
    // 4.5, one full trip there and back later, to 0.5. The last two rows set Loop on the side
    // opposite to the time, which must still be clamped.
    const Case cases[] = {
        {"clamp after", WrapMode::Clamp, WrapMode::Clamp, 5.0f, 2.0f},
        {"clamp before", WrapMode::Clamp, WrapMode::Clamp, -1.0f, 0.0f},
        {"default holds like clamp", WrapMode::Default, WrapMode::Default, 3.0f, 2.0f},
        {"clamp forever holds", WrapMode::ClampForever, WrapMode::ClampForever, 7.0f, 2.0f},
        {"loop after", WrapMode::Clamp, WrapMode::Loop, 2.5f, 0.5f},
        {"loop two ranges on", WrapMode::Clamp, WrapMode::Loop, 5.0f, 1.0f},
        {"loop before", WrapMode::Loop, WrapMode::Clamp, -0.5f, 1.5f},
        {"ping-pong after runs back", WrapMode::Clamp, WrapMode::PingPong, 2.5f, 1.5f},
        {"ping-pong after turns again", WrapMode::Clamp, WrapMode::PingPong, 4.5f, 0.5f},
        {"ping-pong before mirrors the start", WrapMode::PingPong, WrapMode::Clamp, -0.5f, 0.5f},
        {"post mode leaves times before alone", WrapMode::Clamp, WrapMode::Loop, -0.5f, 0.0f},
        {"pre mode leaves times after alone", WrapMode::Loop, WrapMode::Clamp, 2.5f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimationCurve line{{0.0f, 0.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 1.0f, 1.0f}};
        line.SetPreWrapMode(c.pre);
        line.SetPostWrapMode(c.post);
        EXPECT_NEAR(line.Evaluate(c.time), c.value, 1e-5f);
    }
}

// Weights move the Bezier handles along the slopes; they count only where weightedMode says so.
TEST(AnimationCurve, WeightedKeys) {
    struct Case {
        const char* what;
        float outWeight;
        WeightedMode outMode;
        float inWeight;
        WeightedMode inMode;
        float value;  // at a quarter of the piece, flat slopes from 0 to 1
    };
    // Weights of a third put the handles at x = 1/3 and 2/3, which makes x(u) = u, so the weighted
    // path must meet the Hermite value 0.15625. The last row gives both keys full weights but
    // flags the sides that do not face this piece, so the weights must have no effect.
    const Case cases[] = {
        {"unweighted Hermite", 1.0f, WeightedMode::None, 1.0f, WeightedMode::None, 0.15625f},
        {"a third on both sides is the Hermite piece", Keyframe::kDefaultWeight, WeightedMode::Out,
         Keyframe::kDefaultWeight, WeightedMode::In, 0.15625f},
        // x(u) = 3(1-u)^2 u + u^3 reaches 0.25 at u = 0.10315; y(u) = 3(1-u)u^2 + u^3 there.
        {"full weights hold the start longer", 1.0f, WeightedMode::Both, 1.0f, WeightedMode::Both, 0.029725f},
        {"weights above one are clamped", 4.0f, WeightedMode::Out, 9.0f, WeightedMode::In, 0.029725f},
        {"an In flag on the left key is not its out side", 1.0f, WeightedMode::In, 1.0f, WeightedMode::Out,
         0.15625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Keyframe k0{0.0f, 0.0f};
        k0.outWeight = c.outWeight;
        k0.weightedMode = c.outMode;
        Keyframe k1{1.0f, 1.0f};
        k1.inWeight = c.inWeight;
        k1.weightedMode = c.inMode;
        const AnimationCurve curve{k0, k1};
        EXPECT_NEAR(curve.Evaluate(0.25f), c.value, 1e-4f);
        EXPECT_NEAR(curve.Evaluate(0.75f), 1.0f - c.value, 1e-4f);  // equal handles: point-symmetric
    }
}

TEST(AnimationCurve, ShapesAndKeyEditing) {
    const AnimationCurve line = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    // The slope is (6 - 2) / (3 - 1) = 2, so 1.5 seconds after the start the value is 2 + 3 = 5.
    EXPECT_NEAR(line.Evaluate(2.5f), 5.0f, 1e-5f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-5f);
    EXPECT_EQ(AnimationCurve::Constant(0.0f, 4.0f, 7.0f).Evaluate(2.0f), 7.0f);
    // Equal start and end times leave room for a single key, as two keys cannot share a time.
    EXPECT_EQ(AnimationCurve::Linear(1.0f, 2.0f, 1.0f, 6.0f).Length(), 1);

    AnimationCurve curve{{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 4.0f}};
    // Moving onto another key's time keeps the moved key where it was.
    EXPECT_EQ(curve.MoveKey(0, Keyframe{1.0f, 9.0f}), 0);
    // The value is taken over even though the time 1 was refused.
    EXPECT_EQ(curve[0].value, 9.0f);
    EXPECT_EQ(curve[0].time, 0.0f);
    // Time 3 is free, so the key moves behind those at 1 and 2, and the answer is its new index.
    // Removing key 0 then drops the one at 1, which leaves 2 in front.
    EXPECT_EQ(curve.MoveKey(0, Keyframe{3.0f, 9.0f}), 2);
    curve.RemoveKey(0);
    EXPECT_EQ(curve[0].time, 2.0f);
    // Indices outside the two remaining keys throw, both above the range and below zero.
    EXPECT_THROW(curve.RemoveKey(5), std::out_of_range);
    EXPECT_THROW(curve[-1], std::out_of_range);
}

}  // namespace
}  // namespace engine::testing
