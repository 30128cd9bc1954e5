#include "boot/procedures/procedure_utils.h"

#include <gtest/gtest.h>

namespace {

TEST(ProcedureUtils, GetLengthStringTable) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0B"},
        {1023, "1023B"},
        {1024, "1.00K"},
        {1536, "1.50K"},
        {1048575, "1024.00K"},
        {1048576, "1.00M"},
        {1073741823, "1024.00M"},
        {1073741824, "1.00G"},
        {2147483647, "2.00G"},
    };
    for (const auto& [length, text] : cases)
        EXPECT_EQ(Vornis::ProcedureUtils::GetLengthString(length), text) << length;
}

}  // namespace
