// The settings' number texts and shake table, the repeating tick and the records' defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "modes/action/act_game_config.h"
#include "modes/action/act_records.h"
#include "modes/action/tests/action_fixture.h"
#include "net/proto/game_proto_util.h"

namespace {

using action_test::ActionFixture;

// Server positions are in hundredths of a scene unit on a flat plane: x 150 becomes 1.5, and
// server y becomes scene z with its sign turned, so 250 gives -2.5. A NaN coordinate reads as 0
// without spoiling the other axis, where 10 still gives -0.1.
TEST(ActRecordsTest, ServerPointsBecomeScenePositions) {
    const engine::Vector3 a = GameProtoUtil::ToVector3(ArgpPosition2D{150.0f, 250.0f});
    EXPECT_FLOAT_EQ(a.x, 1.5f);
    EXPECT_FLOAT_EQ(a.y, 0.0f);
    EXPECT_FLOAT_EQ(a.z, -2.5f);
    const engine::Vector3 b =
        GameProtoUtil::ToVector3(ArgpPosition2D{std::numeric_limits<float>::quiet_NaN(), 10.0f});
    EXPECT_FLOAT_EQ(b.x, 0.0f);
    EXPECT_FLOAT_EQ(b.z, -0.1f);
    EXPECT_EQ(AddArpgObjectResponse{}.targetMaxNum, 4);
}

// 万 is ten thousand and 亿 a hundred million. Shortening starts at 100000, so 99999 stays plain,
// and negative numbers are not shortened. Decimals shrink as the shortened number grows: two below
// 100 (12.35), one from 100 (123.5), none from 1000. The last case cuts rather than rounds, as
// 1234.5678 shows 1234.
TEST(ActConvertTextTest, LargeNumbersAbbreviate) {
    ActGameConfig::IsFloatingSuffix = true;
    const struct {
        std::int64_t value;
        const char* text;
    } cases[] = {
        {123456, "12.35万"},      {1234567, "123.5万"}, {12345678, "1234万"}, {123456789, "1.23亿"},
        {10000000000, "100.0亿"}, {99999, "99999"},     {-123456, "-123456"}, {100000, "10.00万"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ActGameConfig::ConvertText(c.value, false), c.text) << c.value;
}

// Either the static switch or the argument is enough to shorten a number; only with both off does
// 123456 stay whole. The switch is left on at the end because it outlives the test.
TEST(ActConvertTextTest, TheSuffixSwitchAndTheArgument) {
    ActGameConfig::IsFloatingSuffix = false;
    EXPECT_EQ(ActGameConfig::ConvertText(123456, false), "123456");
    EXPECT_EQ(ActGameConfig::ConvertText(123456, true), "12.35万");
    ActGameConfig::IsFloatingSuffix = true;
    EXPECT_EQ(ActGameConfig::ConvertText(123456, true), "12.35万");
}

// An interval of 0.01 fits five times into a 0.05 update, yet each update fires once: five
// firings, not 25. The count of 0 means no end, so the tick is not over afterwards.
TEST(ActGameTickTest, ShortIntervalsFireOnEveryUpdateWithoutCatchingUp) {
    int fired = 0;
    ActGameTick tick([&] { ++fired; }, nullptr, 0.01f, 0.01f, 0);
    for (int i = 0; i < 5; ++i)
        tick.Update(0.05f);
    EXPECT_EQ(fired, 5);
    EXPECT_FALSE(tick.IsTickOver);
}

// The two times are the wait before the first firing and the gap between firings. With 1.0 for
// both and updates of 0.5, the firings fall on updates 2 and 4, and the remaining six updates add
// none.
TEST(ActGameTickTest, ACountedTickFiresItsCountAndEnds) {
    std::vector<int> firedAt;
    int over = 0;
    ActGameTick tick;
    int step = 0;
    tick.SetTick([&] { firedAt.push_back(step); }, [&] { ++over; }, 1.0f, 1.0f, 2);
    for (step = 1; step <= 10; ++step)
        tick.Update(0.5f);
    EXPECT_EQ(firedAt, (std::vector<int>{2, 4}));
    EXPECT_TRUE(tick.IsTickOver);
    EXPECT_EQ(over, 0) << "the over-callback is only held";
    ActGameTick silent;
    silent.SetTick(nullptr, 0.0f, 1.0f, 1);
    silent.Update(0.1f);
    EXPECT_TRUE(silent.IsTickOver) << "a tick without callback still counts down";
}

class ActShakeTest : public ActionFixture {};

// The strength is the number of the level reached, 0 for none. A loss of 0.1 still gives no shake
// while 0.3 gives level 1. Starting from -1 shows that the call writes a 0 too.
TEST_F(ActShakeTest, TheStrongestPassedLevelWins) {
    ActGameConfig::Init();
    ASSERT_EQ(ActGameConfig::arpg_shake_list.size(), 2u);
    const struct {
        double loss;
        std::int32_t strength;
        float value;
    } cases[] = {{0.3, 1, 0.5f}, {0.6, 2, 1.0f}, {0.05, 0, 0.0f}, {0.1, 0, 0.0f}};
    for (const auto& c : cases) {
        std::int32_t strength = -1;
        EXPECT_FLOAT_EQ(ActGameConfig::GetShake(c.loss, strength), c.value) << c.loss;
        EXPECT_EQ(strength, c.strength) << c.loss;
    }
}

// Pairs are split by | and their halves by #, with 1000 read as 0.1 and 50 as 0.5. Parsing stops
// at the first bad entry, so the valid 5000#100 after "oops" is not taken. A size of exactly 1 on
// every round also shows that each parse replaces the former list.
TEST_F(ActShakeTest, AMalformedEntryKeepsThePairsBeforeIt) {
    dmtest::PrintErrors errors;
    for (const char* text : {"1000#50|oops|5000#100", "1000#50|5000", "1000#50|#3", "1000#50|2#3#4"}) {
        ActGameConfig::ParseShakeList(text);
        ASSERT_EQ(ActGameConfig::arpg_shake_list.size(), 1u) << text;
        EXPECT_FLOAT_EQ(ActGameConfig::arpg_shake_list[0][0], 0.1f);
        EXPECT_FLOAT_EQ(ActGameConfig::arpg_shake_list[0][1], 0.5f);
    }
    ActGameConfig::ParseShakeList("");
    EXPECT_TRUE(ActGameConfig::arpg_shake_list.empty());
}

// The preference is read inside Init, so a changed or deleted key takes effect only with the next
// Init.
TEST_F(ActShakeTest, ThePreferenceSwitchesVibration) {
    engine::PlayerPrefs::SetString("shake", "0");
    ActGameConfig::Init();
    EXPECT_FALSE(ActGameConfig::IsOpenShake);
    engine::PlayerPrefs::DeleteKey("shake");
    ActGameConfig::Init();
    EXPECT_TRUE(ActGameConfig::IsOpenShake) << "default \"1\"";
}

TEST(ActGameModelTest, ReleaseForgetsAllButTheUser) {
    ActGameModel model;
    ActGameModel::UserId = 77;
    ActGameModel::MyTeamId = 3;
    ActGameModel::MyRoleIndex = 4;
    ActGameModel::LockBossIndex = 5;
    model.OnRelease();
    EXPECT_EQ(ActGameModel::UserId, 77);
    EXPECT_EQ(ActGameModel::MyTeamId, 0);
    EXPECT_EQ(ActGameModel::MyRoleIndex, 0);
    EXPECT_EQ(ActGameModel::LockBossIndex, 0);
    // OnRelease keeps the user id and the field is static, so it is reset by hand to keep 77 out
    // of later tests.
    ActGameModel::UserId = 0;
}

}  // namespace
