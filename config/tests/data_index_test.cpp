// The index forms of DataManager's lookups: what a repeated key does in each, when an index fills,
// and the composite key encodings.

#include <gtest/gtest.h>

#include "config/data_index.h"
#include "config/generated/records/constant.h"
#include "config/tests/data_manager_fixture.h"
#include "platform/base/debug_log.h"

namespace {

using DataIndex::Insert;
using dmtest::ListOf;

auto Row(std::int32_t id, const char* values) {
    return [=](constant& r) {
        r.Id = id;
        r.values = values;
    };
}
auto IdOf = [](const constant& r) { return r.Id; };

// Two rows under key 7 (the earlier "a", the later "b") and one under key 8.
DataIndex::BoundList<constant> Repeated() {
    return ListOf<constant>(Row(7, "a"), Row(8, "c"), Row(7, "b"));
}

TEST(DataManagerIndex, TwoRowsUnderOneKeyAnswerAsTheirFormSays) {
    const auto list = Repeated();
    const auto matches7 = [](const constant& r) { return r.Id == 7; };
    {
        DataIndex::CountIndex<std::int32_t, constant> index;
        EXPECT_EQ(index.Find(list, 7, Insert::Overwrite, "constant", IdOf)->values, "b") << "count-overwrite";
    }
    {
        dmtest::PrintErrors reports;
        DataIndex::CountIndex<std::int32_t, constant> index;
        const std::string_view text = "monster表存在重复id id= {0}";
        EXPECT_EQ(index.Find(list, 7, Insert::Guarded, "monster", IdOf, text)->values, "a");
        EXPECT_EQ(reports.lines, (std::vector<std::string>{"monster表存在重复id id= 7"}));
        // The counts never agree, so every lookup walks all rows again and reports each key it finds.
        EXPECT_EQ(index.Find(list, 8, Insert::Guarded, "monster", IdOf, text)->values, "c");
        EXPECT_EQ(reports.Count("monster表存在重复id id= 7"), 3u);
        EXPECT_EQ(reports.Count("monster表存在重复id id= 8"), 1u);
    }
    {
        DataIndex::OnceIndex<std::int32_t, constant> index;
        EXPECT_EQ(index.Find(list, 7, Insert::First, "constant", IdOf)->values, "a") << "once-first";
    }
    EXPECT_EQ(DataIndex::ScanEnd(list, matches7)->values, "b") << "scan-end";
    EXPECT_EQ(DataIndex::ScanStart(list, matches7)->values, "a") << "scan-start";
}

// The strict forms keep the first row of a repeated key and report it once, naming the table, the
// key and both rows, instead of failing every later lookup.
TEST(DataManagerIndex, AStrictRepeatKeepsTheFirstRowAndIsReportedOnce) {
    const auto list = Repeated();
    const std::string report =
        "config table constant: key 7 is repeated in rows 0 and 2 (counted from 0); "
        "the first row is kept";
    {
        engine::LogCapture log;
        DataIndex::CountIndex<std::int32_t, constant> index;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(index.Find(list, 7, Insert::Strict, "constant", IdOf)->values, "a");
            EXPECT_EQ(index.Find(list, 8, Insert::Strict, "constant", IdOf)->values, "c");
        }
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, report), 1u) << "count-strict";
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    }
    {
        engine::LogCapture log;
        DataIndex::OnceIndex<std::int32_t, constant> index;
        EXPECT_EQ(index.Find(list, 7, Insert::Strict, "constant", IdOf)->values, "a");
        EXPECT_EQ(index.Find(list, 7, Insert::Strict, "constant", IdOf)->values, "a");
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, report), 1u)
            << "once-strict and once-projected";
    }
    {
        engine::LogCapture log;
        DataIndex::FirstMissIndex<std::int32_t, constant> index;
        EXPECT_EQ(index.Find(list, 7, "constant", IdOf)->values, "a");
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, report), 1u) << "first-miss";
    }
}

TEST(DataManagerIndex, WhenEachFormFills) {
    auto list = std::make_shared<DataIndex::RowList<constant>>();
    list->push_back(std::make_unique<constant>());
    list->back()->Id = 1;

    // A filled first-miss index misses without looking at the list again.
    DataIndex::FirstMissIndex<std::int32_t, constant> firstMiss;
    EXPECT_EQ(firstMiss.Find(list, 99, "constant", IdOf), nullptr);
    EXPECT_EQ(firstMiss.Find(list, 98, "constant", IdOf), nullptr);
    EXPECT_NE(firstMiss.Find(list, 1, "constant", IdOf), nullptr);
    EXPECT_EQ(firstMiss.Scans(), 1u);

    // A per-key miss keeps its empty result: the same object answers again.
    DataIndex::PerKeyIndex<std::int32_t, constant> perKey;
    const auto matches = [](const constant& r, std::int32_t key) { return r.Id == key; };
    const auto& none = perKey.Get(list, 5, matches);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(&perKey.Get(list, 5, matches), &none);
    EXPECT_EQ(perKey.Get(list, 1, matches).size(), 1u);

    // A built-once index does not see rows bound after its first use; a count index does.
    DataIndex::OnceIndex<std::int32_t, constant> once;
    DataIndex::CountIndex<std::int32_t, constant> counted;
    EXPECT_NE(once.Find(list, 1, Insert::Strict, "constant", IdOf), nullptr);
    EXPECT_NE(counted.Find(list, 1, Insert::Strict, "constant", IdOf), nullptr);
    list->push_back(std::make_unique<constant>());
    list->back()->Id = 2;
    EXPECT_EQ(once.Find(list, 2, Insert::Strict, "constant", IdOf), nullptr);
    EXPECT_NE(counted.Find(list, 2, Insert::Strict, "constant", IdOf), nullptr);

    // An unbound list is an empty one.
    DataIndex::CountIndex<std::int32_t, constant> unbound;
    EXPECT_EQ(unbound.Find(nullptr, 1, Insert::Strict, "constant", IdOf), nullptr);
    EXPECT_EQ(DataIndex::ScanStart<constant>(nullptr, [](const constant&) { return true; }), nullptr);
}

TEST(DataManagerIndex, GroupsKeepListOrder) {
    const auto list = ListOf<constant>(Row(1, "x"), Row(2, "y"), Row(1, "z"));
    DataIndex::OnceGroups<std::int32_t, constant> groups;
    const auto* one = groups.Find(list, 1, IdOf);
    ASSERT_NE(one, nullptr);
    ASSERT_EQ(one->size(), 2u);
    EXPECT_EQ((*one)[0]->values, "x");
    EXPECT_EQ((*one)[1]->values, "z");
    EXPECT_EQ(groups.Find(list, 3, IdOf), nullptr);
}

TEST(DataManagerIndex, KeyEncodings) {
    // int32 keys wrap; 64-bit keys sign-extend their low part.
    EXPECT_EQ(DataIndex::Pack(3, 100000, 40 * 100), 304000);
    EXPECT_EQ(DataIndex::Pack(30000, 100000, 0), static_cast<std::int32_t>(3000000000u));
    EXPECT_EQ(DataIndex::Pack(1, 1000, 2, 10, 3), 1023);
    EXPECT_EQ(DataIndex::Key64(3, 5), (3ull << 32) + 5);
    EXPECT_EQ(DataIndex::Key64(3, -1), (3ull << 32) - 1);
    EXPECT_EQ(DataIndex::TextKey(3, 12), "3_12");
    EXPECT_EQ(DataIndex::TextKey(-1, 0, 7), "-1_0_7");
    EXPECT_TRUE(DataIndex::PackRow(2, 1000, 999).Fits());
    EXPECT_FALSE(DataIndex::PackRow(2, 1000, 1000).Fits());
    EXPECT_FALSE(DataIndex::PackRow(1, 1000, 2, 10, 30).Fits());
    EXPECT_FALSE(DataIndex::PackRow(1, 1000, 100, 10, 3).Fits());
}

// A row whose lower key part reaches its multiplier could take another row's key: the build says
// which row, and the packed key itself stays as the tables define it.
TEST(DataManagerIndex, APackedKeyThatCanCollideIsReportedAtTheBuild) {
    const auto list = ListOf<constant>(Row(1000, "a"), Row(5, "b"));
    engine::LogCapture log;
    DataIndex::CountIndex<std::int32_t, constant> index;
    auto key = [](const constant& r) { return DataIndex::PackRow(2, 1000, r.Id); };
    EXPECT_EQ(index.Find(list, 3000, Insert::Strict, "soldierBagConfig", key)->values, "a");
    EXPECT_EQ(index.Find(list, 2005, Insert::Strict, "soldierBagConfig", key)->values, "b");
    EXPECT_EQ(log.CountContaining(
                  engine::LogLevel::Error,
                  "config table soldierBagConfig, row 0: key part 1000 reaches its multiplier 1000"),
              1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace

namespace {

// A table bound again with a new list: a strict index refills from it even when the new list has
// the old one's row count (and would otherwise be free to take the old list's address), and the
// forms that keep answering rows of the list they were built from keep those rows alive.
TEST(DataManagerIndex, ATableBoundAgainIsNeverTakenForTheOldList) {
    DataIndex::CountIndex<std::int32_t, constant> strict;
    DataIndex::OnceIndex<std::int32_t, constant> once;
    DataIndex::FirstMissIndex<std::int32_t, constant> firstMiss;
    for (const char* values : {"first", "second", "third"}) {
        auto list = ListOf<constant>(Row(7, values));
        EXPECT_EQ(strict.Find(list, 7, Insert::Strict, "constant", IdOf)->values, values);
        // Built once from the first list: it answers the first list's row, which stays readable.
        EXPECT_EQ(once.Find(list, 7, Insert::First, "constant", IdOf)->values, "first");
        EXPECT_EQ(firstMiss.Find(list, 7, "constant", IdOf)->values, "first");
        list.reset();  // the table lets go of its rows
    }
}

}  // namespace
