#pragma once
// What the parsers of parameter cells share: where a cell comes from (for reports), strict
// numbers, and enumeration members read by value or by name or value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/row_checks.h"
#include "foundation/serialize/type_of.h"
#include "util/enum_reflection_extend.h"

namespace BattleCells {

// The table, row id and column of a cell; a malformed cell is reported naming them and its text.
struct CellSource {
    std::string_view table;
    std::int64_t rowId = 0;
    std::string_view column;

    void Report(std::string_view text, std::string_view why) const;
};

// Whole texts only: optional sign and digits, surrounding white space allowed.
std::optional<std::int32_t> Int32(std::string_view text);
std::optional<float> Float(std::string_view text);

// The non-empty pieces of `text` between `separator`s.
std::vector<std::string_view> Pieces(std::string_view text, char separator);
// Pieces read as int32; nothing when one of them is not a whole number.
std::optional<std::vector<std::int32_t>> Int32List(std::string_view text, char separator);

// The member whose value has `text` as its decimal form: "3" and "-1"; never "03", " 3" or "+3".
template <class E>
std::optional<E> EnumByValue(std::string_view text) {
    static const auto& members = EnumReflectionExtend::ValueCharToEnum<E>(&Rw::Reflection::TypeOf<E>());
    const auto it = members.find(std::string(text));
    if (it == members.end()) return std::nullopt;
    return it->second;
}

// The member named `text`, else the member whose value has `text` as its decimal form.
template <class E>
std::optional<E> EnumByNameOrValue(std::string_view text) {
    static const auto& names = EnumReflectionExtend::NameToEnum<E>(&Rw::Reflection::TypeOf<E>());
    const auto it = names.find(std::string(text));
    if (it != names.end()) return it->second;
    return EnumByValue<E>(text);
}

}  // namespace BattleCells
