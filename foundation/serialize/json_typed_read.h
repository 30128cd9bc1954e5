#pragma once
// Typed reads out of a JSON tree for the JSON forms of records and wrappers. Every integer field
// goes through one check of the number's kind and range: 2.9, 1e40, true or 4294967297 into an
// int32 fail with the JSON library's own type_error / out_of_range instead of a silent cast.

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace Rw::Tool {

namespace detail_json_typed_read {
template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

template <class T>
std::string IntegerName() {
    return std::string(std::is_signed_v<T> ? "int" : "uint") + std::to_string(sizeof(T) * 8);
}
}  // namespace detail_json_typed_read

template <class T, class Json>
T JsonGet(const Json& j) {
    using namespace detail_json_typed_read;
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        auto outOfRange = [&] {
            throw Json::out_of_range::create(
                406, "number " + j.dump() + " is out of range for " + IntegerName<T>(), &j);
        };
        if (j.is_number_unsigned()) {
            const auto u = j.template get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) outOfRange();
            return static_cast<T>(u);
        }
        if (j.is_number_integer()) {
            const auto i = j.template get<std::int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) outOfRange();
            } else {
                if (i < 0 || static_cast<std::uint64_t>(i) > std::numeric_limits<T>::max()) outOfRange();
            }
            return static_cast<T>(i);
        }
        throw Json::type_error::create(
            302,
            "type must be an integer number for " + IntegerName<T>() + ", but is " +
                (j.is_number() ? std::string("number ") + j.dump() : j.type_name()),
            &j);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array())
            throw Json::type_error::create(302, std::string("type must be array, but is ") + j.type_name(),
                                           &j);
        T list;
        list.reserve(j.size());
        for (const auto& e : j)
            list.push_back(JsonGet<typename T::value_type>(e));
        return list;
    } else {
        return j.template get<T>();
    }
}

template <class Json, class T>
void JsonGetTo(const Json& j, T& field) {
    field = JsonGet<T>(j);
}

}  // namespace Rw::Tool
