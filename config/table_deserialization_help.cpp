/*
 * Cuts list cells into parts and turns the parts into integers, adding the cell's text and the
 * part's index to a failure. Both integer parsers go through ParsePart but treat an empty cell
 * differently: ParseInt32Array returns an empty array, ParseVector2Int fails in SplitArray.
 */
#include "config/table_deserialization_help.h"

#include <stdexcept>

#include "foundation/base/argument_exception.h"
#include "foundation/base/format_exception.h"
#include "foundation/base/text_parse.h"

namespace {

// The platform's integer parse, with the cell and the part named when it fails.
std::int32_t ParsePart(std::string_view part, std::size_t index, std::string_view data, const char* who) {
    // Each handler throws the type it caught, so callers can still tell malformed text from a
    // number outside int32.
    try {
        return Rw::Tool::ParseInt32(part);
    } catch (const Rw::FormatException& e) {
        throw Rw::FormatException(std::string(who) + ": part " + std::to_string(index) + " \"" +
                                  std::string(part) + "\" of \"" + std::string(data) + "\": " + e.what());
    } catch (const Rw::OverflowException& e) {
        throw Rw::OverflowException(std::string(who) + ": part " + std::to_string(index) + " \"" +
                                    std::string(part) + "\" of \"" + std::string(data) + "\": " + e.what());
    }
}

}  // namespace

std::vector<std::string> TableDeserializationHelp::SplitArray(std::string_view data, char separator) {
    // ForEachPart would turn empty data into one empty part.
    if (data.empty()) throw Rw::ArgumentException("Value cannot be null or empty.", "data");
    std::vector<std::string> parts;
    ForEachPart(data, separator, [&](std::string_view part) { parts.emplace_back(part); });
    return parts;
}

std::vector<std::int32_t> TableDeserializationHelp::ParseInt32Array(std::string_view data) {
    std::size_t index = 0;
    // Parts are visited left to right, so index names the failing one: "1;;3" fails at part 1.
    return ParseArray<std::int32_t>(
        data, [&](std::string_view part) { return ParsePart(part, index++, data, "ParseInt32Array"); }, ';');
}

engine::Vector2Int TableDeserializationHelp::ParseVector2Int(std::string_view data, char separator) {
    const std::vector<std::string> parts = SplitArray(data, separator);
    // Further parts are ignored: "4,7,9" cut at ',' gives (4, 7).
    if (parts.size() < 2)
        throw std::out_of_range("ParseVector2Int: \"" + std::string(data) + "\" has " +
                                std::to_string(parts.size()) + " part separated by '" + separator +
                                "', needs 2");
    return {ParsePart(parts[0], 0, data, "ParseVector2Int"), ParsePart(parts[1], 1, data, "ParseVector2Int")};
}
