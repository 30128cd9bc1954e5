// The table ids: one per table, in load order, registered under the tables' exact names.

#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "config/table_id.h"
#include "util/enum_reflection_extend.h"

namespace {

using Rw::Reflection::TypeOf;

// Comparing each value with its position proves that the ids run from 0 to 263 without gaps or
// repeats, so an id can serve as an index. The ASSERTs on both sizes come first, because the loop
// bound is kTableIDCount while the indexing is into ids.
TEST(TableID, ListsEveryTableInAscendingValueOrder) {
    const auto& ids = EnumReflectionExtend::ToEnum<TableID>(&TypeOf<TableID>());
    ASSERT_EQ(ids.size(), 264u);
    ASSERT_EQ(kTableIDCount, 264);
    for (int i = 0; i < kTableIDCount; ++i)
        EXPECT_EQ(static_cast<int>(ids[i]), i);
}

TEST(TableID, NamesAreTheTablesOwnSpellings) {
    struct Case {
        TableID id;
        int value;
        const char* name;
    };
    // Ends, a keyword of C++, names differing only in letter case from others, and names ending in 's'.
    const Case cases[] = {
        {TableID::map_forceformation, 0, "map_forceformation"},
        {TableID::ImperialWarReward, 1, "ImperialWarReward"},
        {TableID::Contribute, 49, "Contribute"},
        {TableID::attribute, 56, "attribute"},
        {TableID::endless, 83, "endless"},
        {TableID::hero, 107, "hero"},
        {TableID::map_MultiKill, 131, "map_MultiKill"},
        {TableID::union_, 178, "union"},
        {TableID::TDSynthesis, 212, "TDSynthesis"},
        {TableID::type_TD_boss, 224, "type_TD_boss"},
        {TableID::Arpg_Skill, 237, "Arpg_Skill"},
        {TableID::Arpghero, 242, "Arpghero"},
        {TableID::arpg_boss_level, 245, "arpg_boss_level"},
        {TableID::Arpg_boss_constant, 246, "Arpg_boss_constant"},
        {TableID::SnakerMap, 263, "SnakerMap"},
    };
    // The two maps are checked in both directions, and at() throws if an entry is absent. The
    // enumerator union_ has its underscore only because union is a keyword; the registered name is
    // "union". Lookup is case-sensitive, so "Union" finds nothing.
    const auto& names = EnumReflectionExtend::ValueToName(&TypeOf<TableID>());
    const auto& values = EnumReflectionExtend::NameToValue(&TypeOf<TableID>());
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.id), c.value) << c.name;
        EXPECT_EQ(names.at(c.value), c.name);
        EXPECT_EQ(values.at(c.name), c.value);
    }
    EXPECT_EQ(values.count("Union"), 0u);
    EXPECT_EQ(values.count("union_"), 0u);
}

TEST(TableID, EveryNameIsUniqueAndUsableInTypeAndFileNames) {
    const auto& type = TypeOf<TableID>();
    EXPECT_EQ(type.fullName, "TableID");
    std::set<std::string> seen;
    // regex_match must cover the whole name, so one stray character fails it. The set compares
    // exact spelling: two names that differ only in letter case count as distinct here.
    const std::regex identifier("[A-Za-z_][A-Za-z0-9_]*");
    for (const auto& member : type.members) {
        EXPECT_TRUE(std::regex_match(member.name, identifier)) << member.name;
        EXPECT_TRUE(seen.insert(member.name).second) << member.name;
    }
    EXPECT_EQ(seen.size(), 264u);
}

}  // namespace
