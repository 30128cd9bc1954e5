// A hero hall table's materials by level: level 0 and a missing row, a coloured level.
#include <gtest/gtest.h>

#include <vector>

#include "config/generated/records/heroTable.h"
#include "modes/troopflow/qunying_table_look.h"

namespace {

// Each case isolates one cause. Level 0 comes with a filled row, and level 3 comes with no row, so
// neither the row's model nor its colours may leak into the result.
TEST(QunyingTableLookTest, LevelZeroAndAMissingRowShowMaterialZeroAndFiveZeros) {
    ::heroTable row;
    row.model = "2";
    row.levelColour = "1,2,3,4,5";
    for (const ::heroTable* r :
         {static_cast<const ::heroTable*>(&row), static_cast<const ::heroTable*>(nullptr)}) {
        const QunyingTableLook look = QunyingTableLook::Of(r == &row ? 0 : 3, r);
        EXPECT_EQ(look.selfMat, QunyingTableLook::tableMat::None);
        EXPECT_EQ(look.baoshiMat, (std::vector<std::int32_t>{0, 0, 0, 0, 0}));
    }
}

// The colour list is read by position. The space before 4 is ignored, and the unreadable "x"
// becomes 0 in its own slot, so the 2 after it stays fifth.
TEST(QunyingTableLookTest, ALevelTakesItsRowsBodyAndGemIndices) {
    ::heroTable row;
    row.model = "1";
    row.levelColour = "3,1, 4,x,2";
    const QunyingTableLook look = QunyingTableLook::Of(4, &row);
    EXPECT_EQ(look.selfMat, QunyingTableLook::tableMat::Yellow);
    EXPECT_EQ(look.baoshiMat, (std::vector<std::int32_t>{3, 1, 4, 0, 2}));
    row.model = "2";
    EXPECT_EQ(QunyingTableLook::Of(4, &row).selfMat, QunyingTableLook::tableMat::Red);
}

}  // namespace
