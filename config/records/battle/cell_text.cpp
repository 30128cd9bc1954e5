/*
 * Turns cell texts into numbers and lists, answering nothing for text that does not parse instead
 * of throwing. The list reader splits with Pieces and parses each piece with Int32; reporting is
 * left to the caller, through CellSource.
 */
#include "config/records/battle/cell_text.h"

#include <exception>

#include "foundation/base/text_parse.h"
#include "util/splite_extend.h"

namespace BattleCells {

void CellSource::Report(std::string_view text, std::string_view why) const {
    std::string value = "\"";
    value.append(text).append("\"");
    ReportBadCell(table, rowId, column, value, why);
}

std::optional<std::int32_t> Int32(std::string_view text) {
    return Rw::Tool::TryParseInt32(text);
}

std::optional<float> Float(std::string_view text) {
    // Names and other words are common in cells: refuse them without the parser's exception.
    const std::string_view t = Rw::Tool::TrimWhiteSpace(text);
    // A filter, not a full check: "abc" and "-" stop here, while "1-2" passes and is left to the
    // parser.
    if (t.empty() || t.find_first_not_of("0123456789.eE+-") != std::string_view::npos ||
        t.find_first_of("0123456789") == std::string_view::npos)
        return std::nullopt;
    try {
        return Rw::Tool::ParseSingle(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<std::string_view> Pieces(std::string_view text, char separator) {
    // The pieces are views that own no characters, so the text must outlive them.
    std::vector<std::string_view> out;
    SpliteExtend::VisitParts(text, separator, [&](std::string_view piece) { out.push_back(piece); });
    return out;
}

std::optional<std::vector<std::int32_t>> Int32List(std::string_view text, char separator) {
    std::vector<std::int32_t> out;
    for (std::string_view piece : Pieces(text, separator)) {
        std::optional<std::int32_t> v = Int32(piece);
        // One bad piece discards the whole list; a text without pieces gives an empty list
        // instead.
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

}  // namespace BattleCells
