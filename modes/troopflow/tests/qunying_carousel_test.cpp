// The hero hall turntable's arithmetic: the current table past the last bound, the shortest snap
// (350 to 10 goes through 360), indices outside the angles, a zero snap speed and key values.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/data_manager.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/qunying_carousel.h"

namespace {

TEST(QunyingCarouselTest, TheCurrentTableIsTheFirstBoundAboveTheAngle) {
    // A bound's index is its table's number, which is why the list starts with an element that
    // only fills index 0.
    const std::vector<float> limits{-1, 45, 135, 225, 315};  // element 0 is not read
    struct Case {
        float target;
        std::int32_t table;
    };
    // A bound belongs to the next table: 44.9 is table 1 and 45 already table 2. 320 has no bound
    // above it and wraps to table 1; -500 lies below the first bound read, 45, and gives table 1
    // as well.
    for (const Case c :
         {Case{0, 1}, Case{44.9f, 1}, Case{45, 2}, Case{200, 3}, Case{314, 4}, Case{320, 1}, Case{-500, 1}}) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(QunyingCarousel::CurrentTable(c.target, limits), c.table);
    }
    EXPECT_EQ(QunyingCarousel::CurrentTable(10, {}), 1);
}

TEST(QunyingCarouselTest, ASnapTurnsTheShortestWay) {
    const std::vector<float> degrees{10, 100, 190, 280};
    struct Case {
        std::int32_t idx;
        float current, goal;
    };
    // The goal is the current angle plus the shortest turn, so it may leave 0 to 360: from 350 to
    // 10 is +20, giving 370, and from 10 to 280 is -90, giving -80. At exactly half a turn the
    // sign of the plain difference decides: 190 - 10 = 180 turns back to -170, and 10 - 190 = -180
    // turns forward to 370.
    for (const Case c : {Case{1, 350, 370}, Case{4, 10, -80}, Case{2, 90, 100}, Case{3, 10, -170},
                         Case{1, 190, 370}, Case{2, 100, 100}}) {
        SCOPED_TRACE(c.idx);
        SCOPED_TRACE(c.current);
        EXPECT_EQ(QunyingCarousel::SnapGoal(degrees, c.idx, c.current), c.goal);
    }
    EXPECT_FLOAT_EQ(QunyingCarousel::SnapSeconds(350, 370, 40), 0.5f) << "20 / fastSpeedProp";
    // Tables count from 1, so with four angles 0 and 5 are the first indices outside.
    for (std::int32_t bad : {0, -1, 5})
        EXPECT_EQ(QunyingCarousel::SnapGoal(degrees, bad, 0), std::nullopt) << bad;
    for (float speed : {0.0f, -3.0f})
        EXPECT_FLOAT_EQ(QunyingCarousel::SnapSeconds(350, 370, speed), 0.0f) << "lands at once";
}

TEST(QunyingCarouselTest, KeyValuesReadAsDecimalsAndBadOnesReadZero) {
    const std::map<std::string, std::string> values{
        {"studyTurnSpeed", "12.5"}, {"studyTurnTime", "abc"}, {"studyTurnTime_first", "3x"}};
    auto* hook = Rw::Patch::Registry::Instance().Find("DataManager", "GetValueByKey");
    // The replacement reads `values` by reference, so the hook has to be cleared before the map
    // goes out of scope.
    hook->Set<std::string(DataManager*, const std::string&)>([&](DataManager*, const std::string& key) {
        const auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    });
    EXPECT_FLOAT_EQ(QunyingCarousel::KeyValueFloat("studyTurnSpeed"), 12.5f);
    // "3x" starts with a digit but must be a number as a whole to count. The last key is not in
    // the map at all.
    for (const char* bad : {"studyTurnTime", "studyTurnTime_first", "studyTurnSpeed_fastProp"})
        EXPECT_FLOAT_EQ(QunyingCarousel::KeyValueFloat(bad), 0.0f) << bad;
    hook->Clear();
}

}  // namespace
