#pragma once
// Parsers of list cells: "1;2;3", "4,7", "3_7|2_9". Unlike the config splits, these keep empty
// parts, so a stray separator is an error of the cell rather than a silently shorter list.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math/vector2_int.h"

class TableDeserializationHelp {
public:
    TableDeserializationHelp() = delete;

    // `data` cut at every `separator`, empty parts kept. Empty data is an Rw::ArgumentException
    // naming "data".
    static std::vector<std::string> SplitArray(std::string_view data, char separator);

    // One element per part, made by `parse`; empty data gives an empty array. Whatever `parse`
    // throws for a part fails the whole call.
    template <class T, class Parse>
    requires std::invocable<Parse&, std::string_view> &&
        std::convertible_to<std::invoke_result_t<Parse&, std::string_view>, T>
    static std::vector<T> ParseArray(std::string_view data, Parse&& parse, char separator) {
        std::vector<T> items;
        if (data.empty()) return items;
        ForEachPart(data, separator,
                    [&](std::string_view part) { items.push_back(std::invoke(parse, part)); });
        return items;
    }

    template <class T, class Parse>
    requires std::invocable<Parse&, std::string_view> &&
        std::convertible_to<std::invoke_result_t<Parse&, std::string_view>, T>
    static std::vector<T> ParseList(std::string_view data, Parse&& parse, char separator) {
        return ParseArray<T>(data, parse, separator);
    }

    // Integers separated by ';'. A part that is not an integer (an empty one included) is an
    // Rw::FormatException, one outside int32 an Rw::OverflowException.
    static std::vector<std::int32_t> ParseInt32Array(std::string_view data);

    // The first two parts as integers. Fewer than two parts is a std::out_of_range; a part that is
    // not an integer fails as in ParseInt32Array.
    static engine::Vector2Int ParseVector2Int(std::string_view data, char separator);

private:
    template <class Visit>
    static void ForEachPart(std::string_view data, char separator, Visit&& visit) {
        std::size_t start = 0;
        while (true) {
            const std::size_t end = data.find(separator, start);
            if (end == std::string_view::npos) {
                visit(data.substr(start));
                return;
            }
            visit(data.substr(start, end - start));
            start = end + 1;
        }
    }
};
