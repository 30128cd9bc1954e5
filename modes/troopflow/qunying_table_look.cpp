/*
 * Turns a hall level and its heroTable row into the material indices of the table's body and gems,
 * with unreadable numbers becoming 0 rather than stopping the caller.
 */
#include "modes/troopflow/qunying_table_look.h"

#include <fmt/format.h>

#include <charconv>
#include <string>
#include <string_view>

#include "config/generated/records/heroTable.h"
#include "platform/base/debug_log.h"

namespace {

constexpr std::size_t kQunyingGemCount = 5;

std::int32_t QunyingLookInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    std::int32_t value = 0;
    // On failure from_chars leaves value alone, so the 0 above is the answer for empty text; "3x"
    // gives 3.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

QunyingTableLook QunyingTableLook::Of(std::int32_t level, const ::heroTable* row) {
    QunyingTableLook look;
    if (level == 0 || !row) {
        if (level != 0)
            engine::Debug::LogWarning(fmt::format("hero hall: no heroTable row for table level {}", level));
        look.baoshiMat.assign(kQunyingGemCount, 0);
        return look;
    }
    look.selfMat = static_cast<tableMat>(QunyingLookInt(row->model));
    std::string_view rest = row->levelColour;
    // Pushes before testing for the comma: "1,,4" gives 1, 0, 4 and empty text a single 0.
    for (;;) {
        const std::size_t comma = rest.find(',');
        look.baoshiMat.push_back(QunyingLookInt(rest.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return look;
}
