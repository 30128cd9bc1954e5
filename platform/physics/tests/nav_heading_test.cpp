// The kept headings against atan2 itself: directions that share one of their two words, asked
// again in turns and after others took their slots, answer as atan2 does, bit for bit.
#include "platform/physics/nav_heading.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace engine {
namespace {

struct HeadingCase {
    float x;
    float z;
};

TEST(NavHeading, KeptAnswersAreAtan2sForEveryDirectionAskedAgain) {
    const float next = std::nextafter(0.6f, 1.0f);
    std::vector<HeadingCase> cases{
        {0.6f, 0.8f},          {next, 0.8f},   {0.6f, next},   {0.8f, 0.6f},
        {-0.6f, 0.8f},         {0.6f, -0.8f},  {0.0f, 1.0f},   {-0.0f, 1.0f},
        {0.0f, -1.0f},         {-0.0f, -1.0f}, {1.0f, 0.0f},   {1.0f, -0.0f},
        {0.0f, 0.0f},          {-0.0f, -0.0f}, {1e-30f, 1.0f}, {std::numeric_limits<float>::infinity(), 1.0f},
        {std::nanf(""), 1.0f},
    };
    // Many more than the table holds, so every slot is taken over and asked of again.
    std::mt19937 draw(80u);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int i = 0; i < 2000; ++i)
        cases.push_back({unit(draw), unit(draw)});
    // Hundreds of directions with one word in common: some share a slot, told apart by the other.
    for (int i = 0; i < 600; ++i) {
        const float other = unit(draw);
        cases.push_back({0.25f, other});
        cases.push_back({other, -0.5f});
    }
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < cases.size(); ++i) {
            // Forward, backward and in steps of seven: each answer also follows others'.
            const std::size_t k = round == 0 ? i : round == 1 ? cases.size() - 1 - i : (i * 7) % cases.size();
            const HeadingCase& c = cases[k];
            for (int again = 0; again < 2; ++again)
                ASSERT_EQ(std::bit_cast<std::uint32_t>(NavHeading(c.x, c.z)),
                          std::bit_cast<std::uint32_t>(Mathf::Atan2(c.x, c.z)))
                    << "case " << k << " round " << round;
        }
}

// The facing of a rotation as the agent worked it out before: atan2 of its forward's x and z, 0
// for a forward straight up or down.
float NavFacingOf(Quaternion q) {
    const Vector3 forward = q * Vector3::Forward();
    return forward.x == 0.0f && forward.z == 0.0f ? 0.0f : Mathf::Atan2(forward.x, forward.z);
}

TEST(NavHeading, KeptFacingsAreTheRotationsOwnForEveryRotationAskedAgain) {
    std::vector<Quaternion> cases{
        Quaternion::Identity(),
        Quaternion::AngleAxis(90.0f, Vector3::Up()),
        Quaternion::AngleAxis(-90.0f, Vector3::Up()),
        Quaternion::AngleAxis(180.0f, Vector3::Up()),
        Quaternion::AngleAxis(90.0f, Vector3::Right()),  // forward straight down
        Quaternion::AngleAxis(-90.0f, Vector3::Right()),
        Quaternion{0.0f, -0.0f, 0.0f, 1.0f},
        Quaternion{std::nanf(""), 0.0f, 0.0f, 1.0f},
    };
    std::mt19937 draw(82u);
    std::uniform_real_distribution<float> angle(-180.0f, 180.0f), unit(-1.0f, 1.0f);
    for (int i = 0; i < 1500; ++i)
        cases.push_back(Quaternion::AngleAxis(angle(draw), Vector3::Up()) *
                        Quaternion::AngleAxis(angle(draw), Vector3{unit(draw), unit(draw), unit(draw)}));
    // Hundreds of rotations with one half of their words in common: some share a slot, told apart by
    // the other half.
    for (int i = 0; i < 500; ++i) {
        const float a = unit(draw);
        const float b = unit(draw);
        cases.push_back(Quaternion{0.1f, 0.7f, a, b});
        cases.push_back(Quaternion{a, b, 0.2f, 0.6f});
    }
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const std::size_t k = round == 0 ? i : round == 1 ? cases.size() - 1 - i : (i * 7) % cases.size();
            for (int again = 0; again < 2; ++again)
                ASSERT_EQ(std::bit_cast<std::uint32_t>(NavFacing(cases[k])),
                          std::bit_cast<std::uint32_t>(NavFacingOf(cases[k])))
                    << "case " << k << " round " << round;
        }
}

}  // namespace
}  // namespace engine
