// The city's text readings: a building's `resource` item id and a grid cell's number, with the
// texts that must read as nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "city/city_text_parse.h"

namespace {

// The two readings are checked apart because they can differ: "gridx" and "grid32768" count as
// grid names while their number reads as nothing, so neither answer can stand in for the other.
// The prefix is matched by case, and spaces around the digits are dropped, as " 7 " reads 7.
TEST(CityTextParseTest, GridNamesReadTheir16BitNumberOrNothing) {
    struct Case {
        std::string_view name;
        bool grid;
        std::optional<std::int16_t> number;
    };
    const Case cases[] = {
        {"grid12", true, 12},          {"grid1", true, 1},           {"grid0", true, 0},
        {"grid32767", true, 32767},    {"grid-32768", true, -32768}, {"grid32768", true, {}},
        {"grid70000", true, {}},       {"gridx", true, {}},          {"grid", true, {}},
        {"grid12a", true, {}},         {"grid 7 ", true, 7},         {"tower3", false, {}},
        {"Grid12", false, {}},         {"gri", false, {}},           {"", false, {}},
        {"grid99999999999", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(CityTextParse::IsGridName(c.name), c.grid);
        EXPECT_EQ(CityTextParse::GridNumber(c.name), c.number);
    }
}

// The whole trimmed text has to be one integer in range. "2147483647" is the last value that reads
// and one more gives nothing, while "8.0" and "8,9" are refused rather than cut down to 8.
TEST(CityTextParseTest, ResourceCellsReadAs32BitIntegersOrNothing) {
    struct Case {
        std::string_view text;
        std::optional<std::int32_t> id;
    };
    const Case cases[] = {
        {"8", 8},    {" 10 ", 10}, {"-1", -1},  {"2147483647", 2147483647}, {"2147483648", {}}, {"", {}},
        {"8.0", {}}, {"wood", {}}, {"8,9", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(CityTextParse::ResourceId(c.text), c.id);
    }
}

}  // namespace
