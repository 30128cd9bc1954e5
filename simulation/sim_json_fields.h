#pragma once
// Field-by-name reads of the servers' JSON records: a missing or null key keeps the default, an
// integer is checked for kind and range, a text takes a JSON text or an integer's decimal form, and
// an error names its key.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include <tsl/ordered_map.h>
#include <nlohmann/json.hpp>

#include "foundation/serialize/json_typed_read.h"

using CampTextMap = tsl::ordered_map<std::string, std::string>;

namespace SimJson {

using LineUpJson = nlohmann::ordered_json;

// Texts take a JSON text or a number's decimal form (the servers send some ids either way).
inline void ReadLineUpText(const LineUpJson& j, std::string& field) {
    if (j.is_string())
        field = j.get<std::string>();
    else if (j.is_number_integer() || j.is_number_unsigned())
        field = j.dump();
    else
        throw LineUpJson::type_error::create(302, std::string("type must be string, but is ") + j.type_name(),
                                             &j);
}

template <class T>
void ReadLineUpValue(const LineUpJson& j, T& field) {
    if constexpr (std::is_same_v<T, std::string>)
        ReadLineUpText(j, field);
    else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        std::string text;
        ReadLineUpText(j, text);
        field = std::move(text);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number())
            throw LineUpJson::type_error::create(
                302, std::string("type must be number, but is ") + j.type_name(), &j);
        // A double past the field's range does not convert (undefined behaviour): refused.
        const double v = j.template get<double>();
        if (std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
            throw LineUpJson::out_of_range::create(406, "number " + j.dump() + " is out of range", &j);
        field = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, CampTextMap>) {
        if (!j.is_object())
            throw LineUpJson::type_error::create(
                302, std::string("type must be object, but is ") + j.type_name(), &j);
        field.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string text;
            if (!it.value().is_null()) ReadLineUpText(it.value(), text);
            field[it.key()] = std::move(text);
        }
    } else
        Rw::Tool::JsonGetTo(j, field);
}

// A missing or null key keeps the default.
template <class T>
void ReadLineUpField(const LineUpJson& j, const char* name, T& field) {
    if (!j.is_object())
        throw LineUpJson::type_error::create(302, std::string("type must be object, but is ") + j.type_name(),
                                             &j);
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    try {
        ReadLineUpValue(*it, field);
    } catch (const LineUpJson::exception& e) {
        // Say which key: the library's own text names only the type.
        throw LineUpJson::other_error::create(501, std::string("\"") + name + "\": " + e.what(), &j);
    }
}

template <class Map>
void ReadLineUpMap(const LineUpJson& j, const char* name, Map& field) {
    if (!j.is_object())
        throw LineUpJson::type_error::create(302, std::string("type must be object, but is ") + j.type_name(),
                                             &j);
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_object())
        throw LineUpJson::type_error::create(
            302, std::string("\"") + name + "\" must be an object, but is " + it->type_name(), &j);
    field.clear();
    for (auto e = it->begin(); e != it->end(); ++e) {
        typename Map::mapped_type value{};
        if (!e.value().is_null()) {
            try {
                value = Rw::Tool::JsonGet<typename Map::mapped_type>(e.value());
            } catch (const LineUpJson::exception& ex) {
                throw LineUpJson::other_error::create(
                    501, std::string("\"") + name + "\".\"" + e.key() + "\": " + ex.what(), &j);
            }
        }
        field[e.key()] = std::move(value);
    }
}

// Answer codes come as numbers or as decimal texts ("0", "200").
inline void ReadLineUpCode(const LineUpJson& j, std::int32_t& code) {
    auto it = j.find("code");
    if (it == j.end() || it->is_null()) return;
    if (it->is_string()) {
        const std::string text = it->get<std::string>();
        std::int32_t value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || text.empty())
            throw LineUpJson::type_error::create(302, "\"code\" is not a number: \"" + text + "\"", &j);
        code = value;
        return;
    }
    ReadLineUpField(j, "code", code);
}

}  // namespace SimJson
