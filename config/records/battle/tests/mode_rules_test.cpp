/*
 * Checks the rules that turn table cells into stage set-up, monster morale, formation, tower climb
 * and token attributes. Most tests pair well-formed cells with malformed ones and use a LogCapture
 * to count what gets reported. A CellSource travels with a parsed cell so that a message can name
 * its table, row and column. Random choices run on a fixed seed and are repeated until the whole
 * range has been seen, while the token tests share one fixture holding the four tables they join.
 */
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/records/battle/formation_rules.h"
#include "config/records/battle/monster_morale.h"
#include "config/records/battle/stage_cells.h"
#include "config/records/battle/tests/test_helpers.h"
#include "config/records/battle/token_attributes.h"
#include "config/records/battle/tower_climb.h"
#include "config/table_json.h"
#include "platform/base/debug_log.h"

namespace {

using namespace BattleCells;
using namespace BattleRules;
using Groups = std::vector<std::vector<std::int32_t>>;
using Rule = std::vector<std::vector<std::vector<std::int32_t>>>;

// Table name, row id and column, which the error message repeats as "fb" row Id 101, column
// "combat1".
const CellSource kFb{"fb", 101, "combat1"};

using battle_records_test::Row;

// Builds a table from a JSON array in the same order, as the lookups depend on which row comes
// first. A JSON null becomes a null row, which lets a test check that gaps in a table are skipped.
template <class T>
std::vector<std::unique_ptr<T>> Rows(const nlohmann::json& json) {
    std::vector<std::unique_ptr<T>> rows;
    for (const auto& j : json)
        rows.push_back(j.is_null() ? nullptr : Row<T>(j));
    return rows;
}

// A group is a monster id, a second number and then its cells, so a group of two numbers places
// nobody.
TEST(ModeRecordsStage, EnemyGroupsPlaceOneUnitPerListedCell) {
    EXPECT_TRUE(PlaceEnemyGroups(Groups{{5001, 12}}, kFb).empty());
    EXPECT_EQ(PlaceEnemyGroups(Groups{{5001, 12, 1, 16}}, kFb),
              (std::vector<EnemyPlacement>{{5001, 12, 1, {1, 1}}, {5001, 12, 16, {2, 1}}}));

    struct CellCase {
        std::int32_t cell, row, column;
    };
    // Cells count from 1 along rows of 15 columns: row (cell - 1) / 15 + 1, column (cell - 1) % 15
    // + 1. Cell 30 is thus still the end of row 2, and 31 opens row 3.
    for (const CellCase& c :
         {CellCase{15, 1, 15}, CellCase{30, 2, 15}, CellCase{31, 3, 1}, CellCase{7, 1, 7}})
        EXPECT_EQ(EnemyGridCell(c.cell), (GridCell{c.row, c.column})) << c.cell;

    engine::LogCapture log;
    // Cell 0 lies before the first cell: it is reported and dropped, while cell 2 of the same
    // group is still placed. The empty group and the one with just an id place nothing.
    EXPECT_EQ(PlaceEnemyGroups(Groups{{5001, 3, 0, 2}, {}, {7}}, kFb).size(), 1u);
    EXPECT_EQ(log.CountContaining("\"fb\" row Id 101, column \"combat1\": \"0\""), 1u);
}

TEST(ModeRecordsStage, RoundDialoguesGoToARandomCellOfEveryGroupOfTheirMonster) {
    const CellSource source{"fb", 101, "Diaglo1"};
    // Both "0" and an empty cell mean that there are no dialogues.
    EXPECT_TRUE(ParseRoundDialogues("0", source).empty());
    EXPECT_TRUE(ParseRoundDialogues("", source).empty());
    // '&' separates entries, '@' the monster from its dialogues and '|' the dialogue ids; the
    // empty entry between the two '&' is skipped.
    const auto dialogues = ParseRoundDialogues("5001@7|8&&6001@9", source);
    ASSERT_EQ(dialogues.size(), 2u);
    EXPECT_EQ(dialogues[0].dialogueIds, (std::vector<std::int32_t>{7, 8}));

    // The last group of 5001 lists no cell and so receives no dialogue. The group of 6001 is
    // passed over because only the first dialogue entry is handed in below.
    const Groups groups{{5001, 12, 1, 2, 3}, {6001, 1, 40}, {5001, 12, 20}, {5001, 12}};
    engine::RandomGenerator random(7);
    std::set<std::int32_t> firstGroupCells;
    for (int draw = 0; draw < 50; ++draw) {
        const auto attached = AttachRoundDialogues(groups, std::span(dialogues).first(1), random);
        ASSERT_EQ(attached.size(), 4u);  // dialogues 7 and 8, for each of the two placing groups of 5001
        EXPECT_EQ(attached[0].dialogueId, 7);
        EXPECT_EQ(attached[1].dialogueId, 8);
        for (int i : {0, 1}) {
            EXPECT_TRUE(attached[i].cell >= 1 && attached[i].cell <= 3);
            firstGroupCells.insert(attached[i].cell);
        }
        // The group with a single cell leaves the draw no choice, which also shows that results
        // follow the order of the groups.
        EXPECT_EQ(attached[2].cell, 20);
        EXPECT_EQ(attached[3].cell, 20);
    }
    EXPECT_EQ(firstGroupCells.size(), 3u);  // every cell of the group gets chosen
    EXPECT_TRUE(AttachRoundDialogues(groups, ParseRoundDialogues("0", source), random).empty());

    // A bad dialogue id is reported and skipped; an entry without '@' keeps its monster, without
    // dialogues; a monster id that is not a number is reported and reads 0.
    engine::LogCapture log;
    const auto lenient = ParseRoundDialogues("5001@7|x&6001@9&5002&m@4", source);
    ASSERT_EQ(lenient.size(), 4u);
    EXPECT_EQ(lenient[0].dialogueIds, (std::vector<std::int32_t>{7}));
    EXPECT_EQ(lenient[1].dialogueIds, (std::vector<std::int32_t>{9}));
    EXPECT_EQ(lenient[2].monsterId, 5002);
    EXPECT_TRUE(lenient[2].dialogueIds.empty());
    EXPECT_EQ(lenient[3].monsterId, 0);
    EXPECT_EQ(lenient[3].dialogueIds, (std::vector<std::int32_t>{4}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_EQ(log.CountContaining("配置表错误"), 2u);
}

TEST(ModeRecordsStage, EnemyGroupsInTextFormAndDialoguesByPosition) {
    const CellSource source{"fb", 101, "combat1"};
    EXPECT_EQ(ParseEnemyGroups("30001|3|1|2|3&30002|3|8", source),
              (Groups{{30001, 3, 1, 2, 3}, {30002, 3, 8}}));
    EXPECT_TRUE(ParseEnemyGroups("", source).empty());
    engine::LogCapture log;
    // An unreadable number becomes 0 here instead of being dropped, because position carries
    // meaning in a group: removing it would shift cell 4 into second place. The empty group is
    // skipped.
    EXPECT_EQ(ParseEnemyGroups("30001|x|4&&7", source), (Groups{{30001, 0, 4}, {7}}));
    EXPECT_EQ(log.CountContaining("配置表错误"), 1u);

    // Two positions naming one cell stay apart: the attachment names the position.
    std::vector<DialogueAttachment> out;
    const std::vector<std::int32_t> group{30001, 3, 5, 5};
    const std::vector<std::int32_t> ids{101, 102};
    std::vector<std::pair<int, int>> draws;
    // The draw is injected so that the test can fix its results and see the bounds asked for.
    AttachGroupDialogues(
        group, ids,
        [&](int min, int max) {
            draws.emplace_back(min, max);
            return draws.size() == 1 ? 3 : 2;
        },
        out);
    // One draw per dialogue, over positions 2 up to but not including 4. The first two entries of
    // the group are not cells, and 4 is the group's size.
    EXPECT_EQ(draws, (std::vector<std::pair<int, int>>{{2, 4}, {2, 4}}));
    EXPECT_EQ(out, (std::vector<DialogueAttachment>{{30001, 5, 101, 3}, {30001, 5, 102, 2}}));
}

// A rule lists alternatives, each alternative lists its rounds from round 1, and a round holds a
// type and a second number. Types 0 and -1 mean no hazard and are not an error.
TEST(ModeRecordsStage, HazardsOfARound) {
    engine::RandomGenerator random(3);
    const CellSource source{"fb", 101, "environmentRule"};
    EXPECT_FALSE(ChooseRoundHazard(Rule{{{-1, 2}, {0, 1}}}, 1, random, source));
    EXPECT_FALSE(ChooseRoundHazard(Rule{{{-1, 2}, {0, 1}}}, 2, random, source));
    EXPECT_FALSE(ChooseRoundHazard(Rule{{{3, 2}}}, 2, random, source));  // no entry for round 2
    EXPECT_FALSE(ChooseRoundHazard(Rule{}, 1, random, source));
    EXPECT_EQ(ChooseRoundHazard(Rule{{{0, 0}, {3, 2}}}, 2, random, source), (Hazard{3, 2}));

    std::set<std::int32_t> types;
    // Each call picks one of the two alternatives at random, so repeated calls have to bring up
    // both types.
    for (int draw = 0; draw < 40; ++draw)
        types.insert(ChooseRoundHazard(Rule{{{1, 1}}, {{6, 2}}}, 1, random, source)->type);
    EXPECT_EQ(types, (std::set<std::int32_t>{1, 6}));

    engine::LogCapture log;
    // Type 7 and an entry with one number are both malformed: each yields no hazard and one error.
    EXPECT_FALSE(ChooseRoundHazard(Rule{{{7, 1}}}, 1, random, source));
    EXPECT_FALSE(ChooseRoundHazard(Rule{{{2}}}, 1, random, source));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    // In the text form '&' joins the numbers of a round, '|' the rounds and '@' the alternatives.
    EXPECT_EQ(EnvironmentRuleText(Rule{{{1, 2}, {0, 0}}, {{3, 1}}}), "1&2|0&0@3&1");
}

// The first argument holds one flag per round: 1 means that round offers skills, while 0 or a
// missing entry means it doesn't. Round 1 draws on the first rule, round 2 on the later one, whose
// entries pair a hero kind with a skill.
TEST(ModeRecordsStage, InspireSkillOffers) {
    engine::RandomGenerator random(11);
    const Rule first{{{1, 101}, {2, 102}}};
    const Rule later{{{1, 201}, {9, 209}}, {{1, 201}, {3, 203}}, {{4, 204}}};
    const std::vector<std::int32_t> team{1, 3};

    EXPECT_TRUE(
        OfferInspireSkills(std::vector<std::int32_t>{0, 1}, first, later, 1, team, false, random).empty());
    EXPECT_EQ(OfferInspireSkills(std::vector<std::int32_t>{1}, first, later, 1, team, false, random),
              (std::vector<std::int32_t>{101}));  // kind 1 is in the team
    // Round 2: 201 preferred first, then 203 (201 already offered), then 204 from kinds outside the team.
    EXPECT_EQ(OfferInspireSkills(std::vector<std::int32_t>{0, 1}, first, later, 2, team, false, random),
              (std::vector<std::int32_t>{201, 203, 204}));
    // When the fallen hero flag is set, the fixed skill takes the second place and the other two
    // offers stay as they were.
    EXPECT_EQ(OfferInspireSkills(std::vector<std::int32_t>{0, 1}, first, later, 2, team, true, random),
              (std::vector<std::int32_t>{201, kFallenHeroInspireSkill, 204}));
    const Rule two{{{1, 201}}, {{1, 202}}};  // not three choices: only the first offers
    EXPECT_EQ(OfferInspireSkills(std::vector<std::int32_t>{1, 1}, two, two, 2, team, false, random),
              (std::vector<std::int32_t>{201}));
    // The flags end at round 1, so round 2 offers nothing.
    EXPECT_TRUE(
        OfferInspireSkills(std::vector<std::int32_t>{1}, first, later, 2, team, false, random).empty());
}

TEST(ModeRecordsStage, CardLevelAndWallWeapons) {
    const CellSource source{"fb", 101, "drawCardLv"};
    // Only the first piece counts, with the spaces around it ignored.
    EXPECT_EQ(MinimumCardLevel(" 3 |5", source), 3);
    EXPECT_EQ(MinimumCardLevel("", source), 0);
    EXPECT_EQ(MinimumCardLevel("||", source), 0);
    // The ';' after the last weapon doesn't create another entry.
    EXPECT_EQ(ParseWallWeapons("9001-1;9002-6;", source), (std::vector<WallWeapon>{{9001, 1}, {9002, 6}}));

    engine::LogCapture log;
    EXPECT_EQ(MinimumCardLevel("x|5", source), 0);
    // The number after '-' may be 6 but not 7, and an entry without '-' is incomplete. Both are
    // reported and left out, and the good entry after them survives.
    EXPECT_EQ(ParseWallWeapons("9001-7;9002;9003-2", source), (std::vector<WallWeapon>{{9003, 2}}));
    // One error for the card level "x" and two for the wall weapons.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
}

// The row's own rise 7 and start 1 to 4 apply unless the diff columns have an entry for the game
// type. The rise entry decides first: without one for this type, a matching start entry is ignored
// too, as the first and last cases show.
TEST(ModeRecordsMonster, MoraleByGameType) {
    struct MoraleCase {
        const char* rise;
        const char* start;
        std::int32_t gameType;
        MonsterMorale expected;
    };
    const MoraleRange plain{1, 4};
    // The first matching rise wins, 40 over 60, but the last complete start wins, 30 to 35 over 10
    // to 20. A rise of 0 keeps the row's 7 and still lets the start entry through.
    for (const MoraleCase& c : {
             MoraleCase{"[[0, 5]]", "[[[3], [10, 20]]]", 3, {7, plain}},
             MoraleCase{"[[3, 40], [3, 60]]", "[]", 3, {40, plain}},
             MoraleCase{
                 "[[3, 40]]", "[[[3], [10, 20]], [[3], [30, 35]], [[3]]]", 3, {40, MoraleRange{30, 35}}},
             MoraleCase{"[[3, 0]]", "[[[3], [10, 20]]]", 3, {7, MoraleRange{10, 20}}},
             MoraleCase{"[[3, 40]]", "[[[3], [10, 20]]]", 5, {7, plain}},
             MoraleCase{"[]", "[[[3], [10, 20]]]", 3, {7, plain}},
         }) {
        SCOPED_TRACE(std::string(c.rise) + " " + c.start);
        const auto row = Row<monster>({{"Id", 5001},
                                       {"moraleRise", 7},
                                       {"moraleStart", {1, 4}},
                                       {"diffmoraleRise", nlohmann::json::parse(c.rise)},
                                       {"diffmoraleStart", nlohmann::json::parse(c.start)}});
        EXPECT_EQ(MonsterMoraleFor(*row, c.gameType), c.expected);
    }
    // A record without moraleStart has no range at all, as opposed to a range of zeros.
    EXPECT_FALSE(MonsterMoraleFor(monster{}, 3).start);

    engine::RandomGenerator random(5);
    std::set<std::int32_t> drawn;
    for (int i = 0; i < 100; ++i)
        drawn.insert(DrawStartMorale({10, 13}, random));
    // The upper end is exclusive, so 13 is not drawn.
    EXPECT_EQ(drawn, (std::set<std::int32_t>{10, 11, 12}));
}

// Horizontal gives the number of rows and Vertical the slots in each. Slots count from 0, so slot
// 7 of a 3 by 5 grid is row 7 / 5 = 1, column 7 % 5 = 2, and the last valid slot is 14.
TEST(ModeRecordsFormation, DeploymentGridAndSlotUnits) {
    const DeployGrid grid = DeployGridOf(*Row<soldierBagConfig>({{"Horizontal", 3}, {"Vertical", 5}}));
    EXPECT_EQ(grid.SlotCount(), 15);
    EXPECT_EQ(grid.Slot(7), (GridSlot{1, 2}));
    EXPECT_EQ(grid.Slot(0), (GridSlot{0, 0}));
    EXPECT_EQ(grid.Slot(14), (GridSlot{2, 4}));
    EXPECT_FALSE(grid.Slot(15));
    EXPECT_FALSE(grid.Slot(-1));
    // A Horizontal of 0 still gives one row, which keeps the grid usable.
    const DeployGrid flat = DeployGridOf(*Row<soldierBagConfig>({{"Horizontal", 0}, {"Vertical", 4}}));
    EXPECT_EQ(flat.rows, 1);
    EXPECT_EQ(flat.SlotCount(), 4);

    // Values from 1 to 9 are taken as they are; anything else, and a missing row, gives 9.
    for (auto [value, units] :
         std::vector<std::pair<int, int>>{{12, 9}, {4, 4}, {0, 9}, {-3, 9}, {1, 1}, {9, 9}}) {
        const auto row = Row<type_soldierBagConfig_Attr>({{"slotMaxUnitNum", value}});
        EXPECT_EQ(SlotMaxUnitNum(row.get()), units) << value;
    }
    EXPECT_EQ(SlotMaxUnitNum(nullptr), 9);
}

TEST(ModeRecordsFormation, ArmySoldierRow) {
    const auto rows = Rows<formationsoldier_num>(nlohmann::json::parse(R"([
        {"Id": 1, "heroNum": 1, "maxsoldiernumber": 1000},
        null,
        {"Id": 2, "heroNum": 2, "minsoldiernumber": 0, "maxsoldiernumber": 100},
        {"Id": 3, "heroNum": 2, "minsoldiernumber": 500, "maxsoldiernumber": 300}])"));
    // The maximum is exclusive, so 100 soldiers no longer fit row 2. Row 3 is chosen even though
    // its minimum is 500, which shows that the minimum plays no part. At 400 no maximum is large
    // enough and the result is null.
    EXPECT_EQ(FormationSoldierRow(rows, 2, 100)->Id, 3);
    EXPECT_EQ(FormationSoldierRow(rows, 2, 99)->Id, 2);
    EXPECT_EQ(FormationSoldierRow(rows, 2, 400), nullptr);
    EXPECT_EQ(FormationSoldierRow(rows, 3, 1), nullptr);
}

TEST(ModeRecordsTowerClimb, SeatsAndDepths) {
    const auto rows = Rows<tower_fb>(nlohmann::json::parse(R"([
        {"layer": 1, "seatNum": 3}, {"layer": 5, "seatNum": 4}, {"layer": 9, "seatNum": 4}])"));
    const TowerSeatUnlocks seats(rows);
    EXPECT_EQ(seats.UnlockLayer(3), 1);
    // Layers 5 and 9 both have four seats; the earlier one is where the fourth seat opens.
    EXPECT_EQ(seats.UnlockLayer(4), 5);
    // No layer has five seats, which is answered with 9999 and not with an error.
    EXPECT_EQ(seats.UnlockLayer(5), 9999);
    EXPECT_EQ(seats.MaxLayer(), 9);

    struct GapCase {
        int enemyGap, bothGap;
        float enemy, team;
    };
    // An enemyGap that isn't positive reads as 25. The team stands bothGap nearer, 25 - 12 = 13,
    // and a bothGap that isn't positive counts as 30: 40 - 30 = 10 and 25 - 30 = -5.
    for (const GapCase& c : {GapCase{0, 12, 25, 13}, GapCase{40, 0, 40, 10}, GapCase{-5, -1, 25, -5}}) {
        const auto row = Row<tower_fb>({{"enemyGap", c.enemyGap}, {"bothGap", c.bothGap}});
        EXPECT_EQ(TowerEnemyDepth(*row), c.enemy);
        EXPECT_EQ(TowerTeamDepth(*row), c.team);
    }

    const auto row = Row<tower_fb>({{"bornPoint1", "a"}, {"bornPoint8", "h"}});
    EXPECT_EQ(*TowerBornPointColumn(*row, "bornPoint1"), "a");
    EXPECT_EQ(*TowerBornPointColumn(*row, "bornPoint8"), "h");
    // The name must match exactly, including case, and end in a single digit from 1 to 8.
    for (const char* name : {"bornPoint9", "bornPoint0", "bornPoint", "bornPoint10", "BornPoint1"})
        EXPECT_EQ(TowerBornPointColumn(*row, name), nullptr) << name;
}

TEST(ModeRecordsTowerClimb, SpawnLists) {
    const CellSource source{"tower_fb", 3, "bornPoint1"};
    const auto spawns = ParseTowerSpawnList("5001|10|2.5|300&5002|0|1|301", source);
    // A second number of 0 or below means no value, which is why 5002 carries nullopt.
    EXPECT_EQ(spawns, (std::vector<TowerSpawn>{{5001, 10, 2.5f, 300}, {5002, std::nullopt, 1.0f, 301}}));
    // Each delay counts from the spawn before it: 2.5, then 2.5 + 1 = 3.5.
    EXPECT_EQ(TowerSpawnTimes(spawns, 0), (std::vector<float>{2.5f, 3.5f}));
    // The first spawn was due at 2.5 and moves to 4; the next keeps its distance of 1 and comes at
    // 5.
    EXPECT_EQ(TowerSpawnTimes(spawns, 4), (std::vector<float>{4.0f, 5.0f}));  // the fight started later

    engine::LogCapture log;
    EXPECT_TRUE(ParseTowerSpawnList("5001|10|2.5", source).empty());
    // Empty pieces are dropped before counting, so "5001||10|2.5|300" still has its four values.
    // Five values or an unreadable id cost the entry and log one error each.
    EXPECT_EQ(ParseTowerSpawnList("5001||10|2.5|300&5001|10|2.5|300|1&x|1|1|1&5003|-2|0|0", source),
              (std::vector<TowerSpawn>{{5001, 10, 2.5f, 300}, {5003, std::nullopt, 0.0f, 0}}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    EXPECT_TRUE(ParseTowerSpawnList("", source).empty());
}

// Level 2 has two rows so that table order matters, and the level 3 row points to skill 99, which
// has no row. One table serves as both merge and star rows: level 3 is used as the merge row and
// level 2 as the star row.
class ModeRecordsTokens : public testing::Test {
protected:
    std::vector<std::unique_ptr<TowerDefenseLingPai>> tokens =
        Rows<TowerDefenseLingPai>(nlohmann::json::parse(R"([{"id": 7}])"));
    std::vector<std::unique_ptr<TowerDefenseLingPaiLevel1>> levels =
        Rows<TowerDefenseLingPaiLevel1>(nlohmann::json::parse(R"([
            {"id": 1, "tokenid": 7, "level": 1, "skill": 70},
            {"id": 2, "tokenid": 7, "level": 2, "skill": 71},
            {"id": 3, "tokenid": 7, "level": 2, "skill": 72},
            {"id": 4, "tokenid": 7, "level": 3, "skill": 99}])"));
    // The attributes 5 and 9 with their 1000 sit in the columns that the row's role doesn't read,
    // so taking the wrong column would add a key the tests don't expect.
    std::vector<std::unique_ptr<TowerDefenseLingPaiLevel2>> merges =
        Rows<TowerDefenseLingPaiLevel2>(nlohmann::json::parse(R"([
            {"Lid": 7, "level": 3, "attr": [{"Length": 2, "arg0": 1, "arg1": 10}],
             "synthesisStype": "fire", "synthesisSparam": [{"Length": 2, "arg0": 2, "arg1": 4}],
             "SparamAttr": [{"Length": 2, "arg0": 5, "arg1": 1000}]},
            {"Lid": 7, "level": 2, "attr": [{"Length": 2, "arg0": 9, "arg1": 1000}],
             "SparamAttr": [{"Length": 2, "arg0": 1, "arg1": 0.5}, {"Length": 1, "arg0": 3, "arg1": 50}],
             "SparamStype": "ice", "StarsSparam": [{"Length": 2, "arg0": 3, "arg1": 2}]}])"));
    std::vector<std::unique_ptr<TowerDefenseLingPaiSkill>> skills =
        Rows<TowerDefenseLingPaiSkill>(nlohmann::json::parse(R"([
            {"skillid": 70, "effect": [{"Length": 2, "arg0": 1, "arg1": 3}, null, {"Length": 1, "arg0": 1, "arg1": 100}],
             "stype": "", "sparam": [{"Length": 3, "arg0": 2, "arg1": 1.5}]},
            {"skillid": 71, "effect": [{"Length": 2, "arg0": 1, "arg1": 1}], "stype": "fire",
             "sparam": [{"Length": 2, "arg0": 2, "arg1": 1}]}])"));
    // The tables are spans over the fixture's vectors, so they hold only while the fixture lives
    // and the vectors aren't resized.
    TokenTables Tables() const { return {tokens, levels, merges, skills}; }
};

TEST_F(ModeRecordsTokens, AnEmptyKindAddsOnlyTheSkillEffectAndSparam) {
    engine::LogCapture log;
    const auto sums = TokenAttributes(Tables(), {7, 1, 3, 2, 2});
    ASSERT_TRUE(sums);
    EXPECT_EQ(*sums,
              (TokenAttributeSums{{1, 3.0f}, {2, 3.0f}}));  // sparam 1.5 x stack 2; Length 1 adds nothing
    // Silence shows that an empty kind is a normal case.
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(ModeRecordsTokens, AKindAddsMergeAndStarRowsAndTheirMatchingSpecials) {
    // Level 2 takes the first row (skill 71, kind "fire"); merge row level 3 matches "fire", star
    // row level 2 has "ice" and adds only its SparamAttr.
    const auto sums = TokenAttributes(Tables(), {7, 2, 3, 2, 3});
    ASSERT_TRUE(sums);
    // Attribute 1 gets effect 1, merge attr 10 and star SparamAttr 0.5. Attribute 2 gets sparam 1
    // x stack 3 plus 4 for the matching "fire". Attribute 3 is absent: its SparamAttr element is
    // too short and the star's "ice" doesn't match.
    EXPECT_EQ(*sums, (TokenAttributeSums{{1, 1.0f + 10.0f + 0.5f}, {2, 3.0f + 4.0f}}));
}

TEST_F(ModeRecordsTokens, MissingRowsAreReportedWithTheirTexts) {
    struct MissCase {
        TokenState token;
        const char* text;
        bool yields;
    };
    // The first three misses end the calculation without a result; a missing merge or star row
    // only leaves out its share.
    for (const MissCase& c : {MissCase{{8, 1, 3, 2, 1}, "GetLingPai Error=8", false},
                              MissCase{{7, 9, 3, 2, 1}, "GetLingPaiLevel1 Error=7,9", false},
                              MissCase{{7, 3, 3, 2, 1}, "GetLingPaiSkill Error=7,3", false},
                              MissCase{{7, 2, 4, 2, 1}, "GetLingPaiMerge Error=7,4", true},
                              MissCase{{7, 2, 3, 5, 1}, "GetLingPaiStar Error=7,5", true}}) {
        SCOPED_TRACE(c.text);
        // A fresh capture for each case keeps the count of one error from including earlier cases.
        engine::LogCapture log;
        EXPECT_EQ(TokenAttributes(Tables(), c.token).has_value(), c.yields);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_EQ(log.CountContaining(c.text), 1u);
    }
}

}  // namespace
