// The automation server's pull answer: fields by name, null kept apart from empty, bad values named.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/testing/test_paths.h"
#include "simulation/pull_battle_pair.h"

namespace {

using nlohmann::ordered_json;

TEST(PullBattlePair, TheDemoTasksReadWithTheirLineUps) {
    std::ifstream in(std::string(engine::test::SourceDir()) + "/demo/simulation/tasks.json");
    const ordered_json tasks = ordered_json::parse(in);
    // Tasks 0 and 3 are read below. Indexing a const JSON list past its end is undefined, so a
    // shorter file has to stop the test here.
    ASSERT_GE(tasks.size(), 4u);
    // The file holds bare tasks, so the first is wrapped in a code and data object to go through
    // the whole answer. The fourth is read directly as the data part.
    const auto first = ordered_json{{"code", "200"}, {"data", tasks[0]}}.get<PullBattlePair>();
    EXPECT_EQ(first.code, "200");
    EXPECT_EQ(first.data.config.instruction, "NEW_QYD");
    EXPECT_EQ(first.data.config.subType, "1");
    EXPECT_EQ(first.data.config.simulateTimes, 2);
    EXPECT_FLOAT_EQ(first.data.config.simulateOutTime, 120.0f);
    EXPECT_EQ(first.data.config.areaid, std::optional<std::string>("3"));
    EXPECT_EQ(first.data.aiUser.accid, "acc-a1");
    EXPECT_EQ(first.data.naturalUser.accid, "acc-d1");
    // A battle that the task does not give is an empty optional, not a line-up with no teams.
    EXPECT_FALSE(first.data.config.selfBattle);
    const auto castle = tasks[3].get<PBPData>();
    ASSERT_TRUE(castle.config.selfBattle);
    EXPECT_EQ(castle.config.selfBattle->battle.size(), 2u);
    EXPECT_FALSE(castle.config.targetBattle);
    EXPECT_EQ(castle.config.ownerUserId, "0");
}

TEST(PullBattlePair, NullAreaIdsAndMissingPartsKeepTheirDefaults) {
    // Numbers are accepted where text is expected: code 200 reads as "200" and taskId 17 as "17".
    // aiUser is missing altogether and leaves an empty accid.
    const auto a = ordered_json::parse(R"({"code": 200, "data": {"config": {"areaid": null, "itemId": 3},
        "taskId": 17}})")
                       .get<PullBattlePair>();
    EXPECT_EQ(a.code, "200");
    EXPECT_FALSE(a.data.config.areaid);
    EXPECT_EQ(a.data.config.itemId, 3);
    EXPECT_EQ(a.data.taskId, "17");
    EXPECT_EQ(a.data.aiUser.accid, "");
    // An empty text still counts as a given area id, unlike null, which leaves the optional
    // without a value.
    const auto b = ordered_json::parse(R"({"data": {"config": {"areaid": ""}}})").get<PullBattlePair>();
    EXPECT_EQ(b.data.config.areaid, std::optional<std::string>(""));
    const auto c = ordered_json::parse(R"({"code": "204", "msg": "no task"})").get<PullBattlePair>();
    EXPECT_EQ(c.msg, "no task");
}

TEST(PullBattlePair, BadValuesAreErrorsNamingTheirKey) {
    // Each text is valid JSON, so the error comes from reading a field. 1e300 and -3.5e38 fit a
    // double but exceed the float range of about 3.4e38, and 4294967296 is 2^32, which would wrap
    // to 0 in 32 bits. The text "30" is not turned into a number.
    const struct {
        const char* json;
        const char* key;
    } cases[] = {
        {R"({"data": {"config": {"simulateTimes": 1.5}}})", "simulateTimes"},
        {R"({"data": {"config": {"simulateOutTime": "30"}}})", "simulateOutTime"},
        {R"({"data": {"config": {"simulateOutTime": 1e300}}})", "simulateOutTime"},
        {R"({"data": {"config": {"simulateOutTime": -3.5e38}}})", "simulateOutTime"},
        {R"({"data": {"config": {"itemId": 4294967296}}})", "itemId"},
        {R"({"data": {"config": {"selfBattle": {"battle": {"a": 1}}}}})", "selfBattle"},
        {R"({"data": {"aiUser": {"accid": [1]}}})", "accid"},
        {R"({"data": {"config": []}})", "config"},
        {R"({"code": {}})", "code"},
    };
    for (const auto& c : cases) {
        try {
            (void)ordered_json::parse(c.json).get<PullBattlePair>();
            // Reached when the bad value was read without an exception.
            ADD_FAILURE() << c.json << " was read";
        } catch (const ordered_json::exception& e) {
            // The message must contain the key, so that a bad answer can be traced to its field.
            // For the broken line-up that is the outer key, selfBattle.
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << c.json << ": " << e.what();
        }
    }
}

}  // namespace
