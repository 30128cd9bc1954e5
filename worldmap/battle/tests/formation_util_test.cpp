// Ring positions: radii, spacing with jitter, repeatability for one seed, the target ring.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/base/random.h"
#include "worldmap/battle/formation_util.h"

namespace {

// Distance from the centre in the ground plane; y is left out because the rings lie flat.
float RingRadius(engine::Vector3 p) {
    return std::sqrt(p.x * p.x + p.z * p.z);
}
// Degrees from -180 to 180, so neighbouring points can sit on either side of the jump; RingGap
// deals with that.
float RingHeading(engine::Vector3 p) {
    return std::atan2(p.z, p.x) * 180.0f / 3.14159265f;
}
// Forward gap from a to b in degrees, 0..360.
float RingGap(float a, float b) {
    // Adding 720 keeps the fmod argument positive, as fmod keeps the sign of its input. From 170
    // to -170 this gives -340 + 720 = 380, and so a gap of 20.
    return std::fmod(b - a + 720.0f, 360.0f);
}

TEST(FormationUtilTest, OneRingOfFourLiesAtTheHeroSizeAQuarterTurnApart) {
    engine::MapLooksRandom::InitState(7);
    const std::vector<engine::Vector3> points = FormationUtil::GetRandomPosList(1, 4, 0.35f, 0.7f);
    ASSERT_EQ(points.size(), 4u);
    for (std::size_t j = 0; j < points.size(); ++j) {
        EXPECT_NEAR(RingRadius(points[j]), 0.7f, 1e-5f);
        EXPECT_EQ(points[j].y, 0.0f);
        if (j == 0) continue;
        // The gap may come out as about 90 or about 270 depending on which way the ring runs, so
        // the smaller side is taken. The bounds allow 20 degrees of jitter around the quarter
        // turn.
        const float gap = std::fabs(RingGap(RingHeading(points[j]), RingHeading(points[j - 1])));
        const float forward = std::min(gap, 360.0f - gap);
        EXPECT_GE(forward, 70.0f);
        EXPECT_LE(forward, 110.0f);
    }
    // Seeding again with the same value must give exactly the same points, in the same order.
    engine::MapLooksRandom::InitState(7);
    EXPECT_EQ(FormationUtil::GetRandomPosList(1, 4, 0.35f, 0.7f), points);
}

TEST(FormationUtilTest, OuterRingsAndTheTargetRing) {
    engine::MapLooksRandom::InitState(3);
    const std::vector<engine::Vector3> rings = FormationUtil::GetRandomPosList(3, 5, 0.5f, 0.7f);
    ASSERT_EQ(rings.size(), 15u);
    // Points are stored ring by ring, five to a ring: index 5 opens the second ring and index 14
    // closes the third. Each ring lies 0.36 further out than the one before.
    EXPECT_NEAR(RingRadius(rings[5]), 0.7f + 0.36f, 1e-5f);
    EXPECT_NEAR(RingRadius(rings[14]), 0.7f + 0.72f, 1e-5f);
    EXPECT_TRUE(FormationUtil::GetRandomPosList(2, 0, 0.5f, 0.7f).empty());

    const std::vector<engine::Vector3> act = FormationUtil::GetActRandomPosList(2, 6, 3, 0.5f, 1.0f);
    // The three target points come first at the given radius 1.0, and index 3 starts the next ring
    // at 1.36.
    ASSERT_EQ(act.size(), 9u);
    for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(RingRadius(act[j]), 1.0f, 1e-5f);
    // The target ring has no jitter: exactly a third of a turn apart.
    const float gap = RingGap(RingHeading(act[0]), RingHeading(act[1]));
    EXPECT_NEAR(std::min(gap, 360.0f - gap), 120.0f, 1e-3f);
    EXPECT_NEAR(RingRadius(act[3]), 1.36f, 1e-5f);
}

}  // namespace
