/*
 * Turns the special-value texts of target rules into typed values. Each parser cuts its text with
 * Split, then converts the pieces through ParseInteger, ParseDecimal or ParseEnum. The first piece
 * that does not convert throws, so callers get a complete result or none.
 */
#include "battle/targeting/faster_find_special_value.h"

#include <optional>

#include "config/records/battle/cell_text.h"

namespace special_value {

namespace {

template <class E>
E ParseEnum(std::string_view text, std::string_view what) {
    const std::optional<E> value = BattleCells::EnumByNameOrValue<E>(text);
    if (!value)
        throw std::invalid_argument(std::string(what) + ": unknown member \"" + std::string(text) + "\"");
    return *value;
}

}  // namespace

// An empty text gives an empty list. Blanks are not skipped, so "101, 102" throws.
std::vector<std::int32_t> ParseModelIds(std::string_view text) {
    std::vector<std::int32_t> ids;
    for (std::string_view piece : Split(text, ','))
        ids.push_back(ParseInteger(piece, "model id"));
    return ids;
}

AttributeRule ParseAttributeRule(std::string_view text) {
    const std::vector<std::string_view> pieces = Split(text, '&');
    // Empty pieces are already gone, so "x&&1" counts as two and throws; pieces after the third
    // are ignored.
    if (pieces.size() < 3)
        throw std::invalid_argument("attribute rule: \"" + std::string(text) +
                                    "\" is not attribute&source&order");
    AttributeRule rule;
    rule.attr = ParseEnum<AttrEnum>(pieces[0], "attribute rule");
    rule.current = ParseDecimal(pieces[1], "attribute source") > 0.0f;
    rule.largest = ParseDecimal(pieces[2], "attribute order") > 0.0f;
    return rule;
}

std::vector<BuffRuleEntry> ParseBuffRule(std::string_view text) {
    std::vector<BuffRuleEntry> entries;
    for (std::string_view entryText : Split(text, '&')) {
        const std::vector<std::string_view> pieces = Split(entryText, '-');
        if (pieces.empty()) continue;
        BuffRuleEntry entry{ParseEnum<BuffTypeEnum>(pieces[0], "buff rule"), {}};
        // Compares parsed members, so a name and a number for the same type also clash.
        for (const BuffRuleEntry& known : entries)
            if (known.type == entry.type)
                throw std::invalid_argument("buff rule: type \"" + std::string(pieces[0]) + "\" given twice");
        // The dash is the separator, so ids cannot be negative. A type without ids keeps an empty
        // list.
        for (std::size_t i = 1; i < pieces.size(); ++i)
            entry.ids.push_back(ParseInteger(pieces[i], "buff id"));
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace special_value
