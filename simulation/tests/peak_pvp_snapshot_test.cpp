// Reading peak PVP match snapshots: the code and data rules, the refusals and the sixteen messages.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "simulation/peak_pvp_snapshot.h"

namespace {

using nlohmann::ordered_json;

// A side that passes every check, with team keys "1" up to teams. Each team has one hero on a seat
// and one entry, 111, that the reader drops. The null fields are deliberate: a key may hold null,
// but leaving it out gets the match refused.
ordered_json SnapshotSide(int userId, int teams) {
    ordered_json side = ordered_json::object();
    side["userId"] = userId;
    side["battle"] = ordered_json::object();
    for (int t = 1; t <= teams; ++t)
        side["battle"][std::to_string(t)] =
            ordered_json::parse(R"([{"id": 1001, "lv": 3, "seat": 1}, {"id": 111}])");
    side["equipage"] = ordered_json::array();
    side["userHero"] = ordered_json::array();
    side["fetters"] = nullptr;
    side["skills"] = ordered_json::object();
    side["godSkillList"] = ordered_json::object();
    side["userArtifacts"] = ordered_json::array();
    side["nameFrameInfo"] = nullptr;
    side["skins"] = ordered_json::array();
    return side;
}

// The two sides differ in user id and in team count (3 and 2), so a reader that mixed them up
// would fail the checks.
ordered_json SnapshotMatch(const std::string& gameId = "g100") {
    ordered_json m = ordered_json::object();
    m["gameId"] = gameId;
    m["userA"] = SnapshotSide(11, 3);
    m["userB"] = SnapshotSide(22, 2);
    return m;
}

// The code may be the number 200, the text "200" or absent, and the text must match exactly, so a
// trailing space is refused. When there is no data key the top object itself is read as the match;
// when there is one, it must be an object with a gameId.
TEST(PeakPVPSnapshot, CodeAndDataRules) {
    const struct {
        const char* name;
        ordered_json top;
        bool accepted;
    } cases[] = {
        {"code 200 as a number, data null", {{"code", 200}, {"data", nullptr}}, false},
        {"code \"200\", data a match", {{"code", "200"}, {"data", SnapshotMatch()}}, true},
        {"code 200 as a number, data a match", {{"code", 200}, {"data", SnapshotMatch()}}, true},
        {"no code, no data", SnapshotMatch(), true},
        {"code \"500\"", {{"code", "500"}, {"data", SnapshotMatch()}}, false},
        {"code \"200 \"", {{"code", "200 "}, {"data", SnapshotMatch()}}, false},
        {"data a list", {{"data", ordered_json::array({SnapshotMatch()})}}, false},
        {"data without gameId", {{"code", "200"}, {"data", {{"userA", SnapshotSide(1, 1)}}}}, false},
    };
    for (const auto& c : cases) {
        std::string reason;
        const auto snap = ReadPeakPVPSnapshot(c.top.dump(), reason);
        EXPECT_EQ(snap.has_value(), c.accepted) << c.name << ": " << reason;
        // The reason works as a second signal: it is filled exactly when the match is refused.
        EXPECT_EQ(reason.empty(), c.accepted) << c.name;
    }
    std::string reason;
    // Cut-off JSON, a list at the top and empty text must all come back as an empty optional and
    // not as an exception.
    EXPECT_FALSE(ReadPeakPVPSnapshot("{\"gameId\": ", reason));
    EXPECT_FALSE(ReadPeakPVPSnapshot("[]", reason));
    EXPECT_FALSE(ReadPeakPVPSnapshot("", reason));
}

TEST(PeakPVPSnapshot, UnsafeOrBrokenMatchesAreRefusedLikeAMissingGameId) {
    // Starts from a fresh valid match for each case and applies one change, so a refusal can be
    // put down to that change alone.
    auto with = [](auto change) {
        ordered_json m = SnapshotMatch();
        change(m);
        return m.dump();
    };
    // User ids must be whole numbers within 32 signed bits: 2147483648 is one past the largest.
    // Text is not converted, so "22" is refused as well.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"game id with a slash", with([](ordered_json& m) { m["gameId"] = "../x"; })},
        {"game id Temp/", with([](ordered_json& m) { m["gameId"] = "Temp/x"; })},
        {"empty game id", with([](ordered_json& m) { m["gameId"] = ""; })},
        {"game id starting with a dot", with([](ordered_json& m) { m["gameId"] = ".hidden"; })},
        {"game id an object", with([](ordered_json& m) { m["gameId"] = ordered_json::object(); })},
        {"battle a list", with([](ordered_json& m) { m["userA"]["battle"] = ordered_json::array(); })},
        {"battle null", with([](ordered_json& m) { m["userB"]["battle"] = nullptr; })},
        {"userId 2^31", with([](ordered_json& m) { m["userA"]["userId"] = 2147483648LL; })},
        {"userId a text", with([](ordered_json& m) { m["userB"]["userId"] = "22"; })},
        {"userId a fraction", with([](ordered_json& m) { m["userB"]["userId"] = 2.5; })},
        {"side without nameFrameInfo", with([](ordered_json& m) { m["userA"].erase("nameFrameInfo"); })},
        {"side without skins", with([](ordered_json& m) { m["userB"].erase("skins"); })},
        {"no userB", with([](ordered_json& m) { m.erase("userB"); })},
        {"userA a list", with([](ordered_json& m) { m["userA"] = ordered_json::array(); })},
        {"a hero with a fractional level", with([](ordered_json& m) {
             // The side has all its keys here; the refusal comes from a value inside a hero, so
             // the check reaches into the lists.
             m["userA"]["userHero"] = ordered_json::parse(R"([{"heroLevel": 1.5}])");
         })},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that a reason left by an earlier case cannot satisfy the
        // check below.
        std::string reason;
        EXPECT_FALSE(ReadPeakPVPSnapshot(c.text, reason)) << c.name;
        EXPECT_FALSE(reason.empty()) << c.name;
    }
    std::string reason;
    // The accepted edges: both ends of the 32-bit range, and a game id given as a number, which is
    // read as its decimal text.
    auto ok = with([](ordered_json& m) {
        m["gameId"] = 123456;
        m["userA"]["userId"] = 2147483647;
        m["userB"]["userId"] = -2147483648LL;
    });
    const auto snap = ReadPeakPVPSnapshot(ok, reason);
    ASSERT_TRUE(snap) << reason;
    EXPECT_EQ(snap->gameId, "123456");
    EXPECT_EQ(snap->atk.userId, 2147483647);
    // Written as a subtraction because 2147483648 does not fit in an int, so the minus sign would
    // apply to a wider type.
    EXPECT_EQ(snap->def.userId, -2147483647 - 1);
}

TEST(PeakPVPSnapshot, TeamCountsLineUpsAndTheSixteenMessagesInOrder) {
    ordered_json m = SnapshotMatch();
    // A braced list holding one pair whose first item is a string becomes an object, here
    // {"7":"3"}, not a nested list.
    m["userA"]["skills"] = {{"7", "3"}};
    m["userA"]["userHero"] = ordered_json::parse(R"([{"heroId": 5, "commanderLv": 4}])");
    m["userB"]["fetters"] = ordered_json::array({9});
    m["userB"]["godSkillList"] = ordered_json::object();
    m["userB"]["nameFrameInfo"] = ordered_json::array({1});
    std::string reason;
    const auto snap = ReadPeakPVPSnapshot(m.dump(), reason);
    ASSERT_TRUE(snap) << reason;
    EXPECT_EQ(snap->gameId, "g100");
    EXPECT_EQ(snap->team_1_count, 3);
    EXPECT_EQ(snap->team_2_count, 2);
    // Asserted, not just expected, because the next lines dereference begin().
    ASSERT_EQ(snap->atk.battle.size(), 3u);
    ASSERT_EQ(snap->atk.battle.begin()->second.size(), 1u);  // the soldier 111 is gone
    EXPECT_EQ(snap->atk.battle.begin()->second[0].id, 1001);
    // Dropping 111 affects the parsed line-ups alone. The raw side keeps it, along with its key
    // order, and the GodBattle messages carry that raw text.
    EXPECT_EQ(snap->userA.dump(), m["userA"].dump());
    // Eight messages for userA, then the same eight for userB, compared in order. Null is replaced
    // by an empty value of the expected kind: null fetters are sent as [] and a null nameFrameInfo
    // as {}. Values that are present pass through unchanged, so the hero gains no default fields.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"ReqSimulatorMineEquip", "[]"},       {"ReqSimulatorMineHero", R"([{"heroId":5,"commanderLv":4}])"},
        {"ReqSimulatorMineBondSkill", "[]"},   {"ReqSimulatorMineAllianceSkill", R"({"7":"3"})"},
        {"ReqSimulatorMineGodSkill", "{}"},    {"ReqSimulatorMineGodEquip", "{}"},
        {"ReqSimulatorMineNameFrame", "{}"},   {"ReqSimulatorMineGodBattle", m["userA"].dump()},
        {"ReqSimulatorEnemyEquip", "[]"},      {"ReqSimulatorEnemyHero", "[]"},
        {"ReqSimulatorEnemyBondSkill", "[9]"}, {"ReqSimulatorEnemyAllianceSkill", "{}"},
        {"ReqSimulatorEnemyGodSkill", "{}"},   {"ReqSimulatorEnemyGodEquip", "{}"},
        {"ReqSimulatorEnemyNameFrame", "[1]"}, {"ReqSimulatorEnemyGodBattle", m["userB"].dump()},
    };
    EXPECT_EQ(snap->messages, expected);
}

}  // namespace
