/*
 * Checks the texts GetLengthString makes of byte counts, with values on both sides of each change
 * of unit.
 */
#include "boot/procedures/procedure_utils.h"

#include <gtest/gtest.h>

namespace {

TEST(ProcedureUtils, GetLengthStringTable) {
    // The unit is chosen before rounding: 1048575 is below 1024 * 1024, so it stays in K, and
    // 1023.999 is printed as 1024.00K.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0B"},
        {1023, "1023B"},
        {1024, "1.00K"},
        {1536, "1.50K"},
        {1048575, "1024.00K"},
        {1048576, "1.00M"},
        {1073741823, "1024.00M"},
        {1073741824, "1.00G"},
        {2147483647, "2.00G"},
        // Sums of many resources pass 2 GiB: counted in 64 bits.
        {std::int64_t{5} * 1024 * 1024 * 1024, "5.00G"},
        {-1, "-1B"},
    };
    for (const auto& [length, text] : cases)
        EXPECT_EQ(Vornis::ProcedureUtils::GetLengthString(length), text) << length;
}

}  // namespace
