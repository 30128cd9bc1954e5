// Line-up records from the servers' JSON: names, defaults, checked integers, seats and the soldier
// filter.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "simulation/line_up_records.h"

namespace {

using nlohmann::ordered_json;

// The tests here turn JSON text into line-up records with nlohmann's get, then check either the
// fields or the helpers that work on them. Parsing as ordered_json matters, because teams and
// accounts are expected in the order of the text and not sorted by key. Reading is lenient about
// missing, null and unknown keys but strict about wrong types, which throw. The seat and skin
// helpers never throw for the inputs tried here: they answer -1 and 0 instead.
TEST(LineUpRecords, SeatsMapToTheMiddleColumnsAndEverythingElseToMinusOne) {
    // The listed seats fit slot = seat + 1 + 2 * ((seat - 1) / 3), that is, three seats to a row
    // of five slots. Seat 4 gives 4 + 1 + 2 = 7 and seat 12 gives 12 + 1 + 6 = 19. The two integer
    // limits make sure that the range is checked before any such arithmetic could overflow.
    const struct {
        int seat;
        int slot;
    } cases[] = {{1, 2},
                 {2, 3},
                 {3, 4},
                 {4, 7},
                 {6, 9},
                 {7, 12},
                 {10, 17},
                 {12, 19},
                 {0, -1},
                 {-1, -1},
                 {13, -1},
                 {std::numeric_limits<int>::min(), -1},
                 {std::numeric_limits<int>::max(), -1}};
    for (const auto& c : cases) {
        CampBattle unit;
        unit.seat = c.seat;
        EXPECT_EQ(unit.PeakPVPSeat(), c.slot) << "seat " << c.seat;
    }
    EXPECT_TRUE(CampBattle::IsPeakPvpSeatSlot(2));
    EXPECT_TRUE(CampBattle::IsPeakPvpSeatSlot(19));
    // Slots 1 and 5 are the outer columns of the first row, on either side of 2 to 4.
    EXPECT_FALSE(CampBattle::IsPeakPvpSeatSlot(1));
    EXPECT_FALSE(CampBattle::IsPeakPvpSeatSlot(5));
}

TEST(LineUpRecords, TheSoldierFilterKeepsTeamsAndTheHeroesOrder) {
    // The ids 110 and 112 stay while 111, 121, 131, 141 and 151 go, so a filter on the whole range
    // from 100 to 199 would be wrong. Team t2 stands before t1 to show that the teams are not
    // sorted.
    CampPvpBattleListData side = ordered_json::parse(R"({"battle": {
        "t2": [{"id": 151}, {"id": 1002, "seat": 2}, {"id": 110}, {"id": 111}, {"id": 112}, {"id": 1001, "seat": 1}],
        "t1": [{"id": 121}, {"id": 131}, {"id": 141}],
        "t3": []}})")
                                     .get<CampPvpBattleListData>();
    side.RemoveSoliders();
    // A team that loses all its units keeps its entry, as does one that was empty from the start.
    ASSERT_EQ(side.battle.size(), 3u);
    auto it = side.battle.begin();
    EXPECT_EQ(it->first, "t2");
    std::vector<int> ids;
    for (const CampBattle& u : it->second)
        ids.push_back(u.id);
    // Hero 1002 in seat 2 stays ahead of 1001 in seat 1: the survivors keep their order in the
    // text and are not sorted by seat.
    EXPECT_EQ(ids, (std::vector<int>{1002, 110, 112, 1001}));
    ++it;
    EXPECT_EQ(it->first, "t1");
    EXPECT_TRUE(it->second.empty());
    ++it;
    EXPECT_EQ(it->first, "t3");
    EXPECT_TRUE(it->second.empty());
}

TEST(LineUpRecords, FieldsAreReadByNameWithDefaultsForMissingAndNullKeys) {
    const auto side = ordered_json::parse(R"({
        "userId": 2147483647, "unknown": [1, 2], "fetters": [5, 6], "skills": {"a": "1", "b": 2, "c": null},
        "userHero": [{"heroId": 7, "heroSkin": "70001", "commanderLv": 9, "weaponUpInfo": null}],
        "userSoldier": [{"soldierId": 111, "soldierGrade": 3}],
        "skins": [{"heroId": 7, "heroSkinId": "70001", "skinLev": 2}],
        "equipage": null, "godSkillList": {"g": [1, {"x": 2}]}})")
                          .get<CampPvpBattleListData>();
    // This is the largest 32-bit value and must still be accepted; one more is refused in the
    // bad-value test.
    EXPECT_EQ(side.userId, 2147483647);
    EXPECT_TRUE(side.battle.empty());
    EXPECT_TRUE(side.equipage.empty());
    EXPECT_EQ(side.fetters, (std::vector<std::int32_t>{5, 6}));
    ASSERT_EQ(side.skills.size(), 3u);
    EXPECT_EQ(side.skills.at("a"), "1");
    // Skill values are kept as text, so the number 2 becomes "2" and a null becomes an empty
    // string under its key.
    EXPECT_EQ(side.skills.at("b"), "2");
    EXPECT_EQ(side.skills.at("c"), "");
    ASSERT_EQ(side.userHero.size(), 1u);
    EXPECT_EQ(side.userHero[0].heroId, 7);
    EXPECT_EQ(side.userHero[0].heroSkin, "70001");
    EXPECT_EQ(side.userHero[0].commanderLv, 9);
    EXPECT_EQ(side.userHero[0].heroLevel, 0);
    EXPECT_EQ(side.userSoldier.at(0).soldierGrade, 3);
    EXPECT_EQ(side.skins.at(0).SkinId(), 70001);
    // This field stays raw JSON, so nested values come back out unchanged.
    EXPECT_EQ(side.godSkillList.dump(), R"({"g":[1,{"x":2}]})");

    const auto single =
        ordered_json::parse(R"({"userId": 123456, "battle": [{"id": 1, "lv": 2, "seat": 3}]})")
            .get<CampBattleListData>();
    // In this record the user id is text, so a number is converted. In the PVP record it is an
    // integer, and text there is an error.
    EXPECT_EQ(single.userId, "123456");
    ASSERT_EQ(single.battle.size(), 1u);
    EXPECT_EQ(single.battle[0], (CampBattle{1, 2, 3}));
}

TEST(LineUpRecords, BadValuesAreErrorsThatNameTheirKey) {
    // The numbers are picked to catch silent conversion: 4294967297 cut to 32 bits would read as
    // 1, and 2.9 would truncate to 2. For faults deep inside a list, the message must still name
    // the outer key.
    const struct {
        const char* json;
        const char* key;
    } cases[] = {
        {R"({"userId": 2147483648})", "userId"},
        {R"({"userId": -2147483649})", "userId"},
        {R"({"userId": 1.5})", "userId"},
        {R"({"userId": true})", "userId"},
        {R"({"userId": "12"})", "userId"},
        {R"({"battle": [1, 2]})", "battle"},
        {R"({"battle": {"a": [{"id": 2.9}]}})", "battle"},
        {R"({"fetters": [1, 4294967297]})", "fetters"},
        {R"({"skills": [1]})", "skills"},
        {R"({"skills": {"a": [1]}})", "skills"},
        {R"({"godSkillList": [1]})", "godSkillList"},
        {R"({"userHero": [{"heroSkin": {}}]})", "userHero"},
        {R"({"skins": {"heroId": 1}})", "skins"},
    };
    for (const auto& c : cases) {
        try {
            (void)ordered_json::parse(c.json).get<CampPvpBattleListData>();
            // A value that is read without complaint is recorded as a failure, and the loop goes
            // on to the other cases.
            ADD_FAILURE() << c.json << " was read";
        } catch (const ordered_json::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << c.json << ": " << e.what();
        }
    }
    EXPECT_THROW((void)ordered_json::parse("[1]").get<CampPvpBattleListData>(), ordered_json::exception);
}

TEST(LineUpRecords, SkinIdsThatAreNotDecimalReadAsZero) {
    // The whole text has to be a number that fits: "12a", " 12" and "99999999999" all give 0,
    // while a leading plus is accepted. A result of 0 therefore does not tell a real "0" from
    // unreadable text.
    const struct {
        const char* text;
        int id;
    } cases[] = {{"70001", 70001}, {"0", 0},   {"-3", -3},         {"", 0},  {"abc", 0}, {"12a", 0},
                 {" 12", 0},       {"1.5", 0}, {"99999999999", 0}, {"+7", 7}};
    for (const auto& c : cases) {
        CampSkins skin;
        skin.heroSkinId = c.text;
        EXPECT_EQ(skin.SkinId(), c.id) << '"' << c.text << '"';
    }
}

TEST(LineUpRecords, QueryAnswersTakeTheirCodeAsNumberOrDecimalText) {
    const auto pvp = ordered_json::parse(R"({"code": "0", "errorMsg": "", "data": {
        "acc1": {"userId": 1, "battle": {"1": [{"id": 5}]}}, "acc2": {"userId": 2}}})")
                         .get<CampPvpData>();
    EXPECT_EQ(pvp.code, 0);
    ASSERT_EQ(pvp.data.size(), 2u);
    EXPECT_EQ(pvp.data.begin()->first, "acc1");
    EXPECT_EQ(pvp.data.at("acc2").userId, 2);
    const auto single =
        ordered_json::parse(R"({"code": 200, "data": {"a": {"userId": "9"}}})").get<CampData>();
    EXPECT_EQ(single.code, 200);
    EXPECT_EQ(single.data.at("a").userId, "9");
    // Unlike a skin id, a code that is not decimal text is an error and not 0, so it cannot be
    // mistaken for the code "0" above.
    EXPECT_THROW((void)ordered_json::parse(R"({"code": "ok"})").get<CampData>(), ordered_json::exception);
    EXPECT_THROW((void)ordered_json::parse(R"({"code": 0, "data": [1]})").get<CampData>(),
                 ordered_json::exception);
}

}  // namespace
