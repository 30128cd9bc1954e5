// The parse-once members of world rows: worldMapRes.AngleOfView and cityBuilding.ResIdArray.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/generated/records/cityBuilding.h"
#include "config/generated/records/worldMapRes.h"
#include "platform/base/debug_log.h"

namespace {

using Scales = std::unordered_map<std::int32_t, float>;
using IdList = std::vector<std::int32_t>;

struct AngleCase {
    const char* text;
    Scales scales;
    bool reported;
};

TEST(WorldRecordsAngleOfView, ParsesLevelScalePairsAndSkipsWhatIsNotOne) {
    const AngleCase cases[] = {
        {"", {}, false},
        {"0_1.5;2_0.8", {{0, 1.5f}, {2, 0.8f}}, false},
        {"1_1;1_2", {{1, 2.0f}}, false},
        {"3_0.5_9", {{3, 0.5f}}, false},  // parts past the second are ignored
        {"0_1.5;", {{0, 1.5f}}, true},    // the empty item after a trailing ';'
        {"0_1.5;x_2;4", {{0, 1.5f}}, true},
        {"1_big;2_0.25", {{2, 0.25f}}, true},
        {"_1", {}, true},
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        worldMapRes row;
        row.Id = 42;
        row.angleOfView = c.text;
        EXPECT_EQ(row.AngleOfView(), c.scales);
        row.AngleOfView();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_TRUE(log.Contains("worldMapRes 42")) << "the report names the row";
        }
    }
}

TEST(WorldRecordsAngleOfView, TheFirstParseIsKeptAsTheSameObject) {
    worldMapRes empty;
    const Scales* first = &empty.AngleOfView();
    EXPECT_TRUE(first->empty());
    empty.angleOfView = "0_2";
    EXPECT_EQ(&empty.AngleOfView(), first);
    EXPECT_TRUE(empty.AngleOfView().empty()) << "a later change of the text is not seen";

    worldMapRes row;
    row.angleOfView = "0_1.5";
    const Scales* parsed = &row.AngleOfView();
    row.angleOfView = "0_3";
    EXPECT_EQ(&row.AngleOfView(), parsed);
    EXPECT_EQ(row.AngleOfView().at(0), 1.5f);
}

TEST(WorldRecordsResIdArray, ParsesBarSeparatedIdsSkippingTheRest) {
    const std::pair<const char*, IdList> cases[] = {
        {"101|102", {101, 102}}, {"101||x|7", {101, 7}}, {"5|", {5}}, {"x", {}}, {" 8 |-2", {8, -2}},
    };
    for (const auto& [text, ids] : cases) {
        cityBuilding row;
        row.ResId = text;
        auto list = row.ResIdArray();
        ASSERT_NE(list, nullptr) << text;
        EXPECT_EQ(*list, ids) << text;
        EXPECT_EQ(row.ResIdArray(), list) << "the same list on every read";
    }
}

TEST(WorldRecordsResIdArray, AnEmptyTextIsAbsentOnEveryRead) {
    cityBuilding row;
    EXPECT_EQ(row.ResIdArray(), nullptr);
    EXPECT_EQ(row.ResIdArray(), nullptr);
    row.ResId = "9";  // a script setter: the next read tries again
    ASSERT_NE(row.ResIdArray(), nullptr);
    EXPECT_EQ(*row.ResIdArray(), IdList{9});
}

TEST(WorldRecordsResIdArray, SetResIdReplacesTheListAndEmptiesTheOldOne) {
    cityBuilding row;
    row.ResId = "101|102";
    auto first = row.ResIdArray();

    row.SetResId("101|102");
    EXPECT_EQ(row.ResIdArray(), first) << "the same text changes nothing";
    EXPECT_EQ(*first, (IdList{101, 102}));

    row.SetResId("201|202");
    EXPECT_TRUE(first->empty()) << "a holder of the old list sees no stale ids";
    auto second = row.ResIdArray();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(*second, (IdList{201, 202}));
    EXPECT_EQ(row.ResId, "201|202");

    row.SetResId("");
    EXPECT_TRUE(second->empty());
    EXPECT_EQ(row.ResIdArray(), second) << "an empty text leaves the emptied list, not an absent one";

    cityBuilding fresh;
    fresh.SetResId("");
    EXPECT_EQ(fresh.ResIdArray(), nullptr) << "no list was ever made";
}

TEST(WorldRecordsResIdArray, CopiesDoNotShareTheList) {
    cityBuilding row;
    row.Id = 3;
    row.Resources1Num = 0.5f;
    row.Resources2Num = 2;
    row.ResId = "1|2";
    auto list = row.ResIdArray();

    auto clone = row.DepthCloneAs<cityBuilding>();
    EXPECT_EQ(clone->_resIdArray.list, nullptr) << "written and read back without the cached list";
    for (const TableColumnInfo& column : cityBuilding::RecordInfo().columns)
        EXPECT_EQ(column.get(*clone), column.get(row)) << column.name;
    EXPECT_EQ(clone->Resources1Num, 0.5f);
    EXPECT_EQ(clone->ResId, "1|2");

    cityBuilding copy = row;
    EXPECT_EQ(copy._resIdArray.list, nullptr);
    copy.SetResId("3");
    EXPECT_EQ(*list, (IdList{1, 2})) << "the copy's change leaves the original's list alone";
}

}  // namespace
