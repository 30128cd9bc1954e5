// The parse-once companions of the technology rows, and the trigger kinds of guide steps. The
// companions live for the process: every test uses row ids of its own.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/world/tech_extend.h"
#include "config/records/world/world_map_guide_triggers.h"

namespace {

using Pairs = std::vector<Pair>;

// Sets just the columns the tech companion reads; the default connect stands for a row without
// connections.
tech Tech(std::int32_t id, std::string layer, std::string connect = {}) {
    tech row;
    row.Id = id;
    row.layer = std::move(layer);
    row.connect = std::move(connect);
    return row;
}

// The text columns stay empty until a test fills them, and an empty text parses in each accessor,
// so a test sets only what it is about.
techUpgrade Upgrade(std::int32_t id) {
    techUpgrade row;
    row.Id = id;
    return row;
}

TEST(WorldRecordsTech, PosIsTheFirstTwoPiecesOfLayer) {
    const std::pair<const char*, engine::Vector2Int> cases[] = {
        {"3|5", {3, 5}}, {"3|5|9", {3, 5}}, {"-1|0", {-1, 0}}};
    // Every case needs a new id, here from 101 on: with a repeated one GetPos would return the
    // first case's position.
    std::int32_t id = 100;
    for (const auto& [layer, pos] : cases) {
        const engine::Vector2Int got = tech_extend::GetPos(Tech(++id, layer));
        EXPECT_EQ(got.x, pos.x) << layer;
        EXPECT_EQ(got.y, pos.y) << layer;
    }
}

TEST(WorldRecordsTech, AnUnusableLayerFailsItsRowOnEveryCallAndNoOther) {
    const tech good = Tech(201, "1|2", "7");
    // The layers fail in different ways: no text, one piece, a piece that is not a number, and an
    // empty second piece. All share id 202, which works only because a failed call stores nothing.
    for (const char* layer : {"", "3", "a|2", "1|"}) {
        SCOPED_TRACE(layer);
        const tech bad = Tech(202, layer, "101|102");
        EXPECT_ANY_THROW(tech_extend::GetPos(bad));
        EXPECT_ANY_THROW(tech_extend::GetPos(bad)) << "nothing was kept from the failed call";
        EXPECT_ANY_THROW(tech_extend::GetConnectArr(bad));
        // An entry left behind would make the second GetPos return a default position instead of
        // throwing.
        EXPECT_EQ(tech_extend::m_dic.count(202), 0u);
        EXPECT_EQ(tech_extend::GetPos(good).y, 2);
        EXPECT_EQ(tech_extend::GetConnectArr(good), std::vector<std::int32_t>{7});
    }
}

TEST(WorldRecordsTech, ConnectArrIsParsedOnceAndHandedOutItself) {
    const tech empty = Tech(301, "0|0");
    std::vector<std::int32_t>& list = tech_extend::GetConnectArr(empty);
    EXPECT_TRUE(list.empty());
    // Comparing addresses shows that the list itself is returned, not an equal copy.
    EXPECT_EQ(&tech_extend::GetConnectArr(empty), &list);

    EXPECT_EQ(tech_extend::GetConnectArr(Tech(302, "0|0", "101|102")), (std::vector<std::int32_t>{101, 102}));
    // The layer of row 303 is good, so its companion is stored before connect fails; the GetPos
    // check below relies on that.
    EXPECT_ANY_THROW(tech_extend::GetConnectArr(Tech(303, "4|4", "101|")));
    EXPECT_ANY_THROW(tech_extend::GetConnectArr(Tech(304, "0|0", "101||102")));
    EXPECT_EQ(tech_extend::GetPos(Tech(303, "4|4")).x, 4) << "a bad connect leaves Pos usable";
}

TEST(WorldRecordsTech, RowsOfOneIdShareTheFirstRowsValues) {
    EXPECT_EQ(tech_extend::GetPos(Tech(401, "1|1", "5")).x, 1);
    // Same id with other texts: Pos is already fixed at 1 by the first row, but the list was not
    // asked for yet, so it comes from this row's "6".
    const tech later = Tech(401, "9|9", "6");
    EXPECT_EQ(tech_extend::GetPos(later).x, 1);
    EXPECT_EQ(tech_extend::GetConnectArr(later), std::vector<std::int32_t>{6})
        << "a list not asked for before is parsed from the row that asks first";
    // The list is stored by now, so the "5" of this row is not read.
    EXPECT_EQ(tech_extend::GetConnectArr(Tech(401, "1|1", "5")), std::vector<std::int32_t>{6});
}

struct PairListCase {
    const char* text;
    Pairs pairs;
};

TEST(WorldRecordsTech, PairListsKeepEmptyPiecesAsZeroPairs) {
    // An empty text gives no pairs, while an empty piece beside a separator gives (0, 0). In
    // "5_6_7" the third number is dropped.
    const PairListCase cases[] = {
        {"", {}},
        {"1_100;2_50", {{1, 100}, {2, 50}}},
        {"1_100;", {{1, 100}, {0, 0}}},
        {";3_4", {{0, 0}, {3, 4}}},
        {"5_6_7", {{5, 6}}},
    };
    std::int32_t id = 500;
    for (const PairListCase& c : cases) {
        SCOPED_TRACE(c.text);
        techUpgrade row = Upgrade(++id);
        row.cost = c.text;
        // The same text goes into three columns to show that all three lists follow one rule.
        row.buildinglimit = c.text;
        row.precondition = c.text;
        EXPECT_EQ(techUpgrade_extend::GeCostPair(row), c.pairs);
        EXPECT_EQ(techUpgrade_extend::GetBuildinglimitPair(row), c.pairs);
        EXPECT_EQ(techUpgrade_extend::GetPreconditionPair(row), c.pairs);
    }
    // One bad piece loses the whole list: "1_100;2" fails although its first piece is good. The
    // second call must throw as well, since nothing was stored.
    for (const char* bad : {"1_100;2", "1_x", "1-2"}) {
        techUpgrade row = Upgrade(++id);
        row.cost = bad;
        EXPECT_ANY_THROW(techUpgrade_extend::GeCostPair(row)) << bad;
        EXPECT_ANY_THROW(techUpgrade_extend::GeCostPair(row)) << bad;
        EXPECT_TRUE(techUpgrade_extend::GetBuildinglimitPair(row).empty()) << "the other lists still work";
    }
}

TEST(WorldRecordsTech, ListsAreParsedOnFirstCallAndNotAgain) {
    techUpgrade row = Upgrade(601);
    row.cost = "1_100";
    row.dscr = "a;b;";
    std::vector<Pair>& cost = techUpgrade_extend::GeCostPair(row);
    // Too late to matter: the list was parsed from "1_100" in the call above.
    row.cost = "2_200";
    EXPECT_EQ(&techUpgrade_extend::GeCostPair(row), &cost);
    EXPECT_EQ(techUpgrade_extend::GeCostPair(row), (Pairs{{1, 100}}));

    // Companion 601 exists since the cost call, but its dscr has not been read, so the new text is
    // the one that gets parsed.
    row.dscr = "changed before the first call";
    EXPECT_EQ(techUpgrade_extend::GetDscr(row), (std::vector<std::string>{"changed before the first call"}));
    techUpgrade dscr = Upgrade(602);
    dscr.dscr = "a;b;";
    // The closing ';' leaves a last, empty piece; a text that is empty altogether gives no pieces
    // at all.
    EXPECT_EQ(techUpgrade_extend::GetDscr(dscr), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_TRUE(techUpgrade_extend::GetDscr(Upgrade(603)).empty());

    // The push goes through the returned reference into the stored list, so the next call sees two
    // pairs.
    techUpgrade_extend::GeCostPair(row).push_back({9, 9});
    EXPECT_EQ(techUpgrade_extend::GeCostPair(row).size(), 2u) << "callers share the one list";
}

TEST(WorldRecordsTech, HeroUpgradesAreParsedWhenTheCompanionIsMade) {
    techUpgrade row = Upgrade(701);
    row.heroModelUp = "";
    row.heroSkillUp = "3_4";
    // This call makes the companion and parses both hero texts, so the change to heroSkillUp below
    // is not seen.
    EXPECT_EQ(techUpgrade_extend::GetHeroModelUp(row), (Pair{0, 0}));
    row.heroSkillUp = "8_8";
    EXPECT_EQ(techUpgrade_extend::GetHeroSkillUp(row), (Pair{3, 4}));

    techUpgrade bad = Upgrade(702);
    // "7" has no second number, so InitTable throws, and even GetHeroSkillUp, whose own text is
    // empty, fails.
    bad.heroModelUp = "7";
    bad.cost = "1_1";
    EXPECT_ANY_THROW(techUpgrade_extend::GetHeroSkillUp(bad));
    EXPECT_ANY_THROW(techUpgrade_extend::GeCostPair(bad)) << "no companion, so every accessor fails";
    EXPECT_ANY_THROW(techUpgrade_extend::GetDscr(bad));
    EXPECT_EQ(techUpgrade_extend::m_dic.count(702), 0u);
}

TEST(WorldRecordsGuide, TriggerTypePacksFourKindsAsHexDigits) {
    // The last case shows that only the lower three kinds are cut to one digit: 0x21203 / 4096 is
    // 0x21, or 33.
    const std::pair<std::int32_t, std::array<std::int32_t, 4>> cases[] = {
        {0x1203, {1, 2, 0, 3}},
        {0, {0, 0, 0, 0}},
        {0xFFFF, {15, 15, 15, 15}},
        {0x21203, {0x21, 2, 0, 3}},  // the first kind is all that stands above the low three digits
    };
    for (const auto& [type, kinds] : cases) {
        worldMapGuide row;
        row.triggerType = type;
        row.triggerArg1 = 11;
        row.triggerArg2 = 22;
        row.triggerArg3 = 33;
        row.triggerArg4 = 44;
        // 99 equals none of the expected arguments, so reading this column by mistake would fail
        // the test.
        row.reconnection = 99;
        const auto triggers = WorldMapGuideTriggers(row);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(triggers[i].kind, kinds[i]) << std::hex << type << " trigger " << i;
            EXPECT_EQ(triggers[i].arg, static_cast<std::int32_t>(11 * (i + 1)))
                << "paired with triggerArg" << i + 1;
        }
    }
}

}  // namespace
