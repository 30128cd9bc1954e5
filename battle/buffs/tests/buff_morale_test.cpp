// The morale buff: its row, its application at once and at the end of its time, one pending end
// step per unit.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/buffs/buff_morale.h"
#include "battle/buffs/tests/buffs_fixture.h"

namespace {

class BuffMoraleTest : public buffs_test::BuffsFixture {};

TEST_F(BuffMoraleTest, RowsReadTheirEntriesTargetAndAmount) {
    ::buff& row = Row(10);
    row.Attr1 = "1:3|2:1";
    row.Attr2 = "2";
    row.Attr3 = "10";
    auto parse = Spawn<Buff>(10, nullptr)->GetBuffParams<Morale::Parse>();
    ASSERT_TRUE(parse);
    ASSERT_EQ(parse->morals.size(), 2u);
    EXPECT_EQ(parse->morals[0].moraleState, 1);
    EXPECT_EQ(parse->morals[0].moraleindex, 3);
    EXPECT_EQ(parse->morals[1].moraleState, 2);
    EXPECT_EQ(parse->morals[1].moraleindex, 1);
    EXPECT_EQ(parse->buffUseTarget, 2);
    EXPECT_EQ(parse->value, 10);

    buffs_test::LogCapture log;
    for (const char* attr1 : {"1", "a:1", "1:2:3"}) {
        ::buff& bad = Row(11);
        bad.Attr1 = attr1;
        bad.Attr2 = "1";
        bad.Attr3 = "1";
        EXPECT_EQ(Spawn<Buff>(11, nullptr)->GetBuffParams<Morale::Parse>(), nullptr) << attr1;
        TableDataParseMgr<::buff, TableBuffParse>::Clear();
    }
}

}  // namespace
