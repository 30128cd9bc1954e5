// List cells parsed into values, and the per-row caches of parsed skill and buff parameters.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "config/generated/records/buff.h"
#include "config/generated/records/skill.h"
#include "config/table_data_parse_mgr.h"
#include "config/table_deserialization_help.h"
#include "foundation/base/argument_exception.h"
#include "foundation/base/format_exception.h"
#include "util/pair.h"

namespace {

using H = TableDeserializationHelp;

// --- cells ---

TEST(ColumnParse, Int32Arrays) {
    struct Case {
        const char* cell;
        std::vector<std::int32_t> values;
    };
    // An empty cell is an empty list, and spaces around a number are accepted. The smallest int32
    // is spelled as a subtraction because 2147483648 on its own does not fit an int.
    for (const Case& c : {Case{"1;2;3", {1, 2, 3}}, Case{"", {}}, Case{"-5; 7 ", {-5, 7}}, Case{"42", {42}},
                          Case{"-2147483648;2147483647", {-2147483647 - 1, 2147483647}}})
        EXPECT_EQ(H::ParseInt32Array(c.cell), c.values) << '"' << c.cell << '"';
}

TEST(ColumnParse, Int32ArrayFailsOnAPartThatIsNotAnInteger) {
    // An empty part fails wherever it stands, so a trailing separator is an error too. A comma
    // does not separate here, which makes "1,2" a single part that is no integer.
    for (const char* cell : {"1;;3", "1;2;", ";1", "1;x", "1,2", ";"})
        EXPECT_THROW(H::ParseInt32Array(cell), Rw::FormatException) << '"' << cell << '"';
    // One above the largest int32 is well-formed but out of range, so it has an exception type of
    // its own.
    EXPECT_THROW(H::ParseInt32Array("1;2147483648"), Rw::OverflowException);
    try {
        H::ParseInt32Array("1;;3");
    } catch (const Rw::FormatException& e) {
        // The loop above already requires this cell to throw; here the text must name the part,
        // counted from 0, so the empty one in "1;;3" is part 1.
        EXPECT_NE(std::string(e.what()).find("part 1"), std::string::npos) << e.what();
    }
}

TEST(ColumnParse, SplitArrayKeepsEmptyParts) {
    EXPECT_EQ(H::SplitArray("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    // One separator always gives two parts, even when both are empty.
    EXPECT_EQ(H::SplitArray(",", ','), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(H::SplitArray("ab", ','), (std::vector<std::string>{"ab"}));
    try {
        // Unlike ParseInt32Array, which turns an empty cell into an empty list, the plain split
        // refuses it.
        H::SplitArray("", ',');
        FAIL();
    } catch (const Rw::ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "data");
    }
}

TEST(ColumnParse, Vector2Int) {
    EXPECT_EQ(H::ParseVector2Int("4,7", ','), (engine::Vector2Int{4, 7}));
    EXPECT_EQ(H::ParseVector2Int("4,7,9", ','), (engine::Vector2Int{4, 7}))
        << "parts past the second are ignored";
    EXPECT_EQ(H::ParseVector2Int("-1_2", '_'), (engine::Vector2Int{-1, 2}));
    // A missing second part is out_of_range, while a second part that is there but empty, as in
    // "4,", is a FormatException.
    EXPECT_THROW(H::ParseVector2Int("4", ','), std::out_of_range);
    EXPECT_THROW(H::ParseVector2Int("4,", ','), Rw::FormatException);
    // With ',' this is the single part "4;7". The missing second part is reported, not the
    // unreadable first one.
    EXPECT_THROW(H::ParseVector2Int("4;7", ','), std::out_of_range);
    EXPECT_THROW(H::ParseVector2Int("", ','), Rw::ArgumentException);
}

TEST(ColumnParse, ListsWithTheCallersParse) {
    // Two separators are at work: '|' splits the cell into parts, and Pair::Parse splits each part
    // at the underscore.
    const std::vector<Pair> pairs = H::ParseList<Pair>("3_7|2_9", &Pair::Parse, '|');
    EXPECT_EQ(pairs, (std::vector<Pair>{{3, 7}, {2, 9}}));
    const std::vector<std::string> texts = H::ParseList<std::string>(
        "a||b", [](std::string_view s) { return std::string(s); }, '|');
    // The empty middle part is handed to the parse like the others and not skipped.
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(H::ParseArray<Pair>("", &Pair::Parse, '|').empty());
    // "9" has no second half; the good pair before it is not returned either.
    EXPECT_THROW(H::ParseList<Pair>("3_7|9", &Pair::Parse, '|'), std::out_of_range)
        << "a part the parse rejects fails the call";
}

// --- parsed-row caches ---

int g_inits = 0;

struct FireParams : TableSkillParse, ITableDataParse<skill> {
    std::int32_t level = 0;
    void Init(const skill& row) override {
        // Counted before the check, so an Init that throws counts as well; FailedInitStoresNothing
        // relies on this.
        ++g_inits;
        if (row.level < 0) throw std::invalid_argument("bad level");
        level = row.level;
    }
};

// In the same family as FireParams, so both compete for one cache entry per row.
struct IceParams : TableSkillParse, ITableDataParse<skill> {
    void Init(const skill&) override { ++g_inits; }
};

// Parses the same record class as FireParams but belongs to another family, and so to another
// cache.
struct PassiveParams : TableSkillPasstiveParse, ITableDataParse<skill> {
    void Init(const skill&) override { ++g_inits; }
};

struct PoisonParams : TableBuffParse, ITableDataParse<buff> {
    void Init(const buff&) override { ++g_inits; }
};

class ParseCache : public ::testing::Test {
protected:
    // The caches are static and outlive a test, while the rows are the tests' own locals; clearing
    // before and after keeps entries and counts from leaking into the next test.
    void SetUp() override {
        TableSkillParseMgr::Clear();
        TableSkillPasstiveParseMgr::Clear();
        TableBuffParseMgr::Clear();
        g_inits = 0;
    }
    void TearDown() override { SetUp(); }
};

TEST_F(ParseCache, SameRowGivesTheSameObjectParsedOnce) {
    skill row;
    row.level = 3;
    auto first = TableSkillParseMgr::Get<FireParams>(row);
    auto again = TableSkillParseMgr::Get<FireParams>(row);
    EXPECT_EQ(first.get(), again.get());
    EXPECT_EQ(first->level, 3);
    EXPECT_EQ(g_inits, 1);

    skill equalRow;
    equalRow.level = 3;
    // Same column values, but a different object, so it is parsed separately.
    EXPECT_NE(TableSkillParseMgr::Get<FireParams>(equalRow).get(), first.get())
        << "rows are told apart by identity";
    EXPECT_EQ(g_inits, 2);
}

TEST_F(ParseCache, ARowFreedBeforeClearNeverLendsItsParseToALaterRow) {
    // A battle's amended copy of a row may be freed before the next Clear; a new row that lands on
    // the same address must still be parsed from its own columns.
    for (int i = 0; i < 8; ++i) {
        auto row = std::make_unique<skill>();
        row->level = i;
        EXPECT_EQ(TableSkillParseMgr::Get<FireParams>(*row)->level, i);
    }
    // Whether the allocator reuses an address is up to it, so the loop gives it several chances.
    // Eight inits prove that no row was answered with an earlier row's parse.
    EXPECT_EQ(g_inits, 8);
}

TEST_F(ParseCache, ClearMakesTheNextCallParseAgainAndHeldObjectsStayValid) {
    skill row;
    row.level = 5;
    auto held = TableSkillParseMgr::Get<FireParams>(row);
    TableSkillParseMgr::Clear();
    auto fresh = TableSkillParseMgr::Get<FireParams>(row);
    // One parse before the Clear and one after it.
    EXPECT_EQ(g_inits, 2);
    EXPECT_EQ(held->level, 5) << "an object handed out outlives the cache entry";
    EXPECT_EQ(fresh->level, 5);
}

TEST_F(ParseCache, FailedInitStoresNothing) {
    skill row;
    row.level = -1;
    EXPECT_THROW(TableSkillParseMgr::Get<FireParams>(row), std::invalid_argument);
    row.level = 2;
    // It is the same row object, so an entry left by the failed attempt would be returned here
    // with level still 0 and without a second Init.
    EXPECT_EQ(TableSkillParseMgr::Get<FireParams>(row)->level, 2);
    EXPECT_EQ(g_inits, 2);
}

// An entry is found by its row, not by the class asked for: the second call finds the FireParams
// object and cannot hand it out as IceParams. Within one family, a row has to be asked for with
// the same class until the next Clear.
TEST_F(ParseCache, CachedObjectOfAnotherClassIsACastError) {
    skill row;
    TableSkillParseMgr::Get<FireParams>(row);
    EXPECT_THROW(TableSkillParseMgr::Get<IceParams>(row), std::bad_cast);
}

TEST_F(ParseCache, FamiliesAreSeparateCaches) {
    skill row;
    buff buffRow;
    TableSkillParseMgr::Get<FireParams>(row);
    TableSkillPasstiveParseMgr::Get<PassiveParams>(row);
    TableBuffParseMgr::Get<PoisonParams>(buffRow);
    // Two parses of the skill row, one per skill family, and one of the buff row.
    EXPECT_EQ(g_inits, 3) << "the same row is parsed once per family";
    TableSkillParseMgr::Clear();
    TableSkillPasstiveParseMgr::Get<PassiveParams>(row);
    TableBuffParseMgr::Get<PoisonParams>(buffRow);
    // Both calls after the Clear are answered from their own caches, so the count stays at three.
    EXPECT_EQ(g_inits, 3) << "clearing one family keeps the others";
}

}  // namespace
