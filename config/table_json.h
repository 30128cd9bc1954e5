#pragma once
// Column values as JSON, for the table compiler and the row export. Numbers are JSON numbers,
// texts JSON strings, arrays JSON arrays, vectors [x, y(, z)], enumerations their int32 value
// (the member's name is accepted on input), nested value records objects of their own columns
// (null for a null record). Setting a value checks its type and range and never guesses.

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/table_data.h"
#include "config/table_io.h"
#include "foundation/serialize/type_of.h"

// A JSON value that does not fit a column. `Path` is the place inside the column ("[2].rows[0]").
class TableJsonError : public std::runtime_error {
public:
    TableJsonError(const std::string& message, std::string path = {})
        : std::runtime_error(message), m_path(std::move(path)) {}
    const std::string& Path() const { return m_path; }
    TableJsonError Within(std::string_view outer) const {
        return TableJsonError(what(), std::string(outer) + m_path);
    }

private:
    std::string m_path;
};

namespace TableJson {

// "an int32" / "a string": what the value was, for messages.
std::string Describe(const nlohmann::json& value);
[[noreturn]] void ThrowType(std::string_view expected, const nlohmann::json& value);
[[noreturn]] void ThrowRange(std::string_view type, const nlohmann::json& value);

std::int64_t GetInteger(const nlohmann::json& value, std::string_view type, std::int64_t lo, std::int64_t hi);
double GetNumber(const nlohmann::json& value, std::string_view type);
std::int32_t GetEnum(const nlohmann::json& value, const Rw::Reflection::TypeInfo& type);

nlohmann::json RecordToJson(const TableData& record);
// Sets the columns an object names; an unknown column fails.
void SetRecordFromJson(TableData& record, const nlohmann::json& object);

template <class T>
nlohmann::json Get(const T& v);
template <class T>
void Set(T& out, const nlohmann::json& j);

template <class T>
nlohmann::json Get(const T& v) {
    if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
                  std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_same_v<T, double>) {
        return v;
    } else if constexpr (std::is_same_v<T, float>) {
        return static_cast<double>(v);
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::int32_t>(v);
    } else if constexpr (std::is_same_v<T, engine::Vector2>) {
        return nlohmann::json::array({static_cast<double>(v.x), static_cast<double>(v.y)});
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        return nlohmann::json::array(
            {static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z)});
    } else if constexpr (TableIO::IsVectorOf<T>::value) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& e : v)
            a.push_back(Get(e));
        return a;
    } else if constexpr (TableIO::IsNestedPtr<T>::value) {
        if (!v) return nullptr;
        return RecordToJson(*v);
    } else {
        static_assert(sizeof(T) == 0, "not a column type");
    }
}

template <class T>
void Set(T& out, const nlohmann::json& j) {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        out = static_cast<std::int32_t>(GetInteger(j, "int32", std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max()));
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        out = GetInteger(j, "int64", std::numeric_limits<std::int64_t>::min(),
                         std::numeric_limits<std::int64_t>::max());
    } else if constexpr (std::is_same_v<T, float>) {
        double d = GetNumber(j, "float32");
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) ThrowRange("float32", j);
        out = static_cast<float>(d);
    } else if constexpr (std::is_same_v<T, double>) {
        out = GetNumber(j, "float64");
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) ThrowType("bool", j);
        out = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(GetEnum(j, Rw::Reflection::TypeOf<T>()));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_null()) {
            out.clear();
        } else {
            if (!j.is_string()) ThrowType("string", j);
            out = j.get<std::string>();
        }
    } else if constexpr (std::is_same_v<T, engine::Vector2> || std::is_same_v<T, engine::Vector3>) {
        constexpr std::size_t n = std::is_same_v<T, engine::Vector2> ? 2 : 3;
        constexpr std::string_view word = n == 2 ? "vector2" : "vector3";
        float parts[3] = {0, 0, 0};
        static constexpr const char* keys[] = {"x", "y", "z"};
        if (j.is_array()) {
            if (j.size() != n) ThrowType(word, j);
            for (std::size_t i = 0; i < n; ++i) {
                try {
                    Set(parts[i], j[i]);
                } catch (const TableJsonError& e) {
                    throw e.Within("[" + std::to_string(i) + "]");
                }
            }
        } else if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it) {
                std::size_t i = 0;
                while (i < n && it.key() != keys[i])
                    ++i;
                if (i == n)
                    throw TableJsonError("unknown field \"" + it.key() + "\" of a " + std::string(word));
                try {
                    Set(parts[i], it.value());
                } catch (const TableJsonError& e) {
                    throw e.Within("." + it.key());
                }
            }
        } else {
            ThrowType(word, j);
        }
        if constexpr (n == 2)
            out = {parts[0], parts[1]};
        else
            out = {parts[0], parts[1], parts[2]};
    } else if constexpr (TableIO::IsVectorOf<T>::value) {
        out.clear();
        if (j.is_null()) return;  // a null array is an empty one
        if (!j.is_array()) ThrowType("an array", j);
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                Set(out.emplace_back(), j[i]);
            } catch (const TableJsonError& e) {
                throw e.Within("[" + std::to_string(i) + "]");
            }
        }
    } else if constexpr (TableIO::IsNestedPtr<T>::value) {
        using N = typename T::element_type;
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_object()) ThrowType(N::RecordInfo().name, j);
        auto record = std::make_unique<N>();
        SetRecordFromJson(*record, j);
        out = std::move(record);
    } else {
        static_assert(sizeof(T) == 0, "not a column type");
    }
}

// A table file from a JSON array of rows (objects keyed by column name; null is a null row).
// Failures name the file, the row (0-based) and the column.
std::vector<std::uint8_t> WriteJsonTable(const TableRecordInfo& info, const nlohmann::json& rows,
                                         std::string_view file);

}  // namespace TableJson
