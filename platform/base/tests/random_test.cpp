/*
 * Tests the seeded generator, the shared one that Random wraps, and the streams kept apart for
 * what is shown on screen. Some tests pin exact values and states; others check bounds and
 * averages over thousands of draws, and as their seeds are fixed they give the same result on each
 * run. Random and the shown streams are process-wide, so tests seed them before drawing.
 */
#include "platform/base/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Fixed outputs for seed 42: a change of algorithm or seeding breaks saved replays, so it shows here.
TEST(Random, GoldenSequenceForSeed42) {
    RandomGenerator g(42);
    // The first word of the state is the seed itself: 42 is 0x2a, and -1 further down gives
    // 0xffffffff.
    EXPECT_EQ(g.State(), (RandomState{0x0000002au, 0xb93c8a93u, 0x71014437u, 0xe87acf51u}));
    const float values[] = {0.9649397134780884f, 0.6163533329963684f, 0.16549016535282135f,
                            0.3393588364124298f, 0.9819220304489136f};
    for (float expected : values)
        EXPECT_EQ(g.Value(), expected);

    // Seeding again starts the sequence over, so the integers come from the same state as the
    // floats did.
    g.InitState(42);
    const int ints[] = {12, 42, 28, 88, 94, 67, 11, 9};
    for (int expected : ints)
        EXPECT_EQ(g.Range(0, 100), expected);
    // The state after eight draws also pins how many steps they take, which the drawn values alone
    // could miss.
    EXPECT_EQ(g.State(), (RandomState{0xc47daf9eu, 0x06d4680fu, 0x61d06573u, 0xcad052c5u}));

    g.InitState(-1);
    EXPECT_EQ(g.State(), (RandomState{0xffffffffu, 0x4fe1da6du, 0xeaf2f89eu, 0xc1331af4u}));
}

TEST(Random, SameSeedSameDrawsOfEveryKind) {
    // `a` and `b` must stay equal through the same calls; `c`, with another seed, shows that the
    // seed matters.
    RandomGenerator a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(a.Range(-50, 50), b.Range(-50, 50));
        EXPECT_EQ(a.Range(-2.0f, 3.0f), b.Range(-2.0f, 3.0f));
        const Vector2 p = a.InsideUnitCircle(), q = b.InsideUnitCircle();
        EXPECT_TRUE(p.Equals(q));
        const Vector3 u = a.OnUnitSphere(), v = b.OnUnitSphere();
        EXPECT_TRUE(u.Equals(v));
        // |= evaluates its right side in each round, where || would stop drawing after the first
        // difference and let `a` fall out of step with `b`.
        differs |= a.Value() != c.Value();
        // Matches the draw `a` has just made.
        b.Value();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, StateRoundTripRepeatsTheSequence) {
    RandomGenerator g(123);
    // Moves away from the seed, so the saved state is from the middle of a sequence.
    for (int i = 0; i < 10; ++i)
        g.Value();
    const RandomState saved = g.State();
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(g.Range(0, 1000));
    g.SetState(saved);
    EXPECT_EQ(g.State(), saved);
    for (int expected : first)
        EXPECT_EQ(g.Range(0, 1000), expected);

    // The shared generator does the same.
    Random::InitState(5);
    const RandomState shared = Random::State();
    const float v = Random::Value();
    Random::SetState(shared);
    EXPECT_EQ(Random::Value(), v);
    // A shared state also works in a separate generator, which gives the same next draw.
    EXPECT_EQ(RandomGenerator(shared).Value(), v);
}

TEST(Random, AllZeroStateDoesNotStick) {
    RandomGenerator g(RandomState{});
    // An all-zero state is replaced by that of seed 0.
    EXPECT_EQ(g.State(), RandomGenerator(0).State());
    EXPECT_NE(g.Range(0, INT_MAX), g.Range(0, INT_MAX));
}

TEST(Random, IntRangeIncludesMinExcludesMax) {
    struct Case {
        int min, max;
    };
    RandomGenerator g(1);
    // Covers a range of one value (7 to 8 gives just 7), negative ranges and both ends of int.
    for (const Case& c : {Case{0, 10}, Case{-5, 5}, Case{7, 8}, Case{-3, -1}, Case{INT_MAX - 2, INT_MAX},
                          Case{INT_MIN, INT_MIN + 3}}) {
        bool sawMin = false, sawLast = false;
        // With at most ten values to hit, 2000 draws leave practically no chance of missing the
        // first or the last.
        for (int i = 0; i < 2000; ++i) {
            const int r = g.Range(c.min, c.max);
            ASSERT_GE(r, c.min);
            ASSERT_LT(r, c.max);
            sawMin |= r == c.min;
            sawLast |= r == c.max - 1;
        }
        EXPECT_TRUE(sawMin && sawLast) << c.min << ".." << c.max;
    }
    // An empty or reversed range gives its min: Range(5, 3) is 5.
    for (const Case& c : {Case{5, 5}, Case{5, 3}, Case{INT_MAX, INT_MIN}})
        EXPECT_EQ(g.Range(c.min, c.max), c.min);
    // The widest range must not overflow.
    for (int i = 0; i < 1000; ++i)
        ASSERT_LT(g.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, IntRangeIsEvenOverItsValues) {
    RandomGenerator g(2024);
    std::vector<int> counts(10);
    for (int i = 0; i < 100000; ++i)
        ++counts[static_cast<std::size_t>(g.Range(0, 10))];
    // The standard deviation of one count is about 95, so 600 is more than six of them.
    for (int n : counts)
        EXPECT_NEAR(n, 10000, 600);

    // Three quarters of 2^32: a plain modulo would give the lowest third twice the others' share.
    std::int64_t low = 0;
    constexpr int kDraws = 60000;
    constexpr int kTop = 0x40000000;  // INT_MIN + 3 * 2^30
    for (int i = 0; i < kDraws; ++i) {
        // Widened before the subtraction, since the offset can reach nearly 3 * 2^30, which int
        // cannot hold.
        const std::int64_t offset = std::int64_t{g.Range(INT_MIN, kTop)} - INT_MIN;
        // Counts the lowest third of the range. 2^32 is four blocks of 2^30 and a modulo would
        // fold the fourth onto the first, raising this share from 1/3 to 1/2.
        low += offset < 0x40000000;
    }
    EXPECT_NEAR(static_cast<double>(low) / kDraws, 1.0 / 3.0, 0.02);
}

TEST(Random, FloatRangeIncludesBothEnds) {
    // States whose next draw is the lowest and the highest Value().
    const RandomState lowest{0, 1, 1, 0};
    const RandomState highest{0, 1, 1, 0x007FFFF0u};
    EXPECT_EQ(RandomGenerator(lowest).Value(), 0.0f);
    EXPECT_EQ(RandomGenerator(highest).Value(), 1.0f);
    struct Case {
        float min, max;
    };
    // The second row is hard on rounding: 1e-3 + 1e7 is 1e7 as a float, so min plus the width
    // would give 0 and not 1e-3. The last row is reversed, so its lowest draw gives 5 and its
    // highest -5.
    for (const Case& c : {Case{2.0f, 3.0f}, Case{-1e7f, 1e-3f}, Case{-0.3f, 0.7f}, Case{5.0f, -5.0f}}) {
        // A new generator for each check, because a draw moves the state on.
        EXPECT_EQ(RandomGenerator(lowest).Range(c.min, c.max), c.min);
        EXPECT_EQ(RandomGenerator(highest).Range(c.min, c.max), c.max);
        RandomGenerator g(9);
        // Sorted for the bounds check, as the reversed row has its min above its max.
        const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        for (int i = 0; i < 5000; ++i) {
            const float r = g.Range(c.min, c.max);
            ASSERT_GE(r, lo);
            ASSERT_LE(r, hi);
        }
    }
    EXPECT_EQ(RandomGenerator(3).Range(4.5f, 4.5f), 4.5f);
}

TEST(Random, ValueCoversTheUnitInterval) {
    RandomGenerator g(77);
    double sum = 0;
    // Start at the opposite ends, so the draws pull them apart.
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = g.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The mean of 100000 even draws strays by about 0.001, so 0.01 leaves ample room.
    EXPECT_NEAR(sum / 100000, 0.5, 0.01);
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(Random, PointsInAndOnTheUnitShapes) {
    RandomGenerator g(11);
    int negativeX = 0, negativeZ = 0;
    for (int i = 0; i < 5000; ++i) {
        const Vector2 c = g.InsideUnitCircle();
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
        negativeX += c.x < 0;
        const Vector3 s = g.InsideUnitSphere();
        ASSERT_LE(s.x * s.x + s.y * s.y + s.z * s.z, 1.0f);
        negativeZ += s.z < 0;
        const Vector3 o = g.OnUnitSphere();
        // Float rounding keeps a point on the surface from having a length of exactly 1, hence a
        // tolerance here and plain limits for the points inside.
        ASSERT_NEAR(o.x * o.x + o.y * o.y + o.z * o.z, 1.0f, 1e-5f);
    }
    // Half of 5000 should be negative, with a standard deviation of about 35; a shape drawn from
    // one side only would fail.
    EXPECT_NEAR(negativeX, 2500, 200);
    EXPECT_NEAR(negativeZ, 2500, 200);
}

TEST(Random, SharedGeneratorLosesNoDrawAcrossThreads) {
    Random::InitState(99);
    constexpr int kThreads = 4, kDraws = 5000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < kDraws; ++i)
                Random::Value();
        });
    }
    for (auto& th : threads)
        th.join();
    // Each Value() takes one step: however they interleaved, the state is 20000 steps on.
    RandomGenerator expected(99);
    for (int i = 0; i < kThreads * kDraws; ++i)
        expected.Value();
    EXPECT_EQ(Random::State(), expected.State());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(ShownStreams, EachIsItsOwnSeededSequenceAndNoneMovesTheBattles) {
    Random::InitState(7);
    // The same seed as the battle's stream, which the shown streams must nevertheless not repeat.
    SeedShownStreams(7);
    // Taken after the seeding, so the comparison further down covers the draws alone.
    const RandomState battle = Random::State();
    std::vector<std::vector<int>> drawn;
    // The argument carries only its type: Range is static, and decltype picks the stream to call.
    const auto draw = [](auto stream) {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i)
            out.push_back(decltype(stream)::Range(0, 1 << 30));
        return out;
    };
    // The order matters: the checks at the end compare TweenRandom with drawn[1].
    drawn.push_back(draw(UiRandom{}));
    drawn.push_back(draw(TweenRandom{}));
    drawn.push_back(draw(AudioRandom{}));
    drawn.push_back(draw(MapLooksRandom{}));
    drawn.push_back(draw(CityLooksRandom{}));
    drawn.push_back(draw(EffectsRandom{}));
    EXPECT_EQ(Random::State(), battle) << "what is shown never draws the battle's stream";
    // Drawn after the state check, so these are the first values of the battle's sequence for seed
    // 7.
    std::vector<int> battleDraws;
    for (int i = 0; i < 8; ++i)
        battleDraws.push_back(Random::Range(0, 1 << 30));
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_NE(drawn[i], battleDraws) << "stream " << i << " is not the battle's sequence";
        // Starting at i + 1 compares each pair once, 15 pairs for six streams.
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
            EXPECT_NE(drawn[i], drawn[j]) << "streams " << i << " and " << j;
    }
    // Seeding again rewinds the streams, so the first eight draws must come back.
    SeedShownStreams(7);
    EXPECT_EQ(draw(TweenRandom{}), drawn[1]) << "one seed, one sequence";
    SeedShownStreams(8);
    EXPECT_NE(draw(TweenRandom{}), drawn[1]);
}

}  // namespace
}  // namespace engine
