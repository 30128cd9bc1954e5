#pragma once
// Wrappers that let the JSON form store a list or a dictionary: Serialization<T> carries the list
// in its field "target"; Serialization<TKey, TValue> carries the dictionary as the parallel lists
// "keys" and "values", filled before writing (OnBeforeSerialize) and turned back into the
// dictionary after reading (OnAfterDeserialize). to_json / from_json make them nlohmann::json
// values: nlohmann::json j = wrapper; auto back = j.get<Serialization<int, float>>();

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/base/argument_exception.h"
#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/json_typed_read.h"
#include "foundation/serialize/json_value.h"
#include "foundation/serialize/serializable_dictionary.h"

template <class... T>
class Serialization;

template <class T>
class Serialization<T> {
public:
    Serialization() = default;
    explicit Serialization(std::vector<T> list) : target(std::move(list)) {}

    std::vector<T>& ToList() { return target; }

    std::vector<T> target;
};

template <class TKey, class TValue>
class Serialization<TKey, TValue> {
public:
    using Dictionary = SerializableDictionary<TKey, TValue>;

    Serialization() = default;
    explicit Serialization(Dictionary dictionary) : target(std::move(dictionary)) {}

    Dictionary& ToDictionary() { return target; }

    // Both lists in the dictionary's order.
    void OnBeforeSerialize() {
        RW_PATCH(Serialization, OnBeforeSerialize);
        keys.clear();
        values.clear();
        keys.reserve(target.size());
        values.reserve(target.size());
        for (auto it = target.begin(); it != target.end(); ++it) {
            keys.push_back(it->first);
            values.push_back(it->second);
        }
    }

    // The pairs up to the shorter list's length (the longer one's extra elements are dropped). A
    // repeated key fails with an ArgumentException and leaves the dictionary as it was.
    void OnAfterDeserialize() {
        RW_PATCH(Serialization, OnAfterDeserialize);
        const std::size_t n = std::min(keys.size(), values.size());
        Dictionary built;
        built.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            if (!built.emplace(keys[i], values[i]).second)
                throw Rw::ArgumentException("An item with the same key has already been added.", "key");
        }
        target = std::move(built);
    }

    std::vector<TKey> keys;
    std::vector<TValue> values;
    Dictionary target;
};

namespace detail_serialization {

template <class T>
nlohmann::json ListToJson(const std::vector<T>& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& e : list) {
        if constexpr (std::is_same_v<T, float>) {
            out.push_back(Rw::Tool::FloatForJson(e));
        } else {
            out.push_back(static_cast<T>(e));
        }
    }
    return out;
}

// A missing field keeps its default, as the JSON form reads records.
template <class T>
void ListFromJson(const nlohmann::json& j, const char* name, std::vector<T>& list) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    list = Rw::Tool::JsonGet<std::vector<T>>(*it);
}

}  // namespace detail_serialization

template <class T>
void to_json(nlohmann::json& j, const Serialization<T>& s) {
    j = nlohmann::json::object();
    j["target"] = detail_serialization::ListToJson(s.target);
}

template <class T>
void from_json(const nlohmann::json& j, Serialization<T>& s) {
    detail_serialization::ListFromJson(j, "target", s.target);
}

// Writing fills the lists first, so the wrapper is taken by copy.
template <class TKey, class TValue>
void to_json(nlohmann::json& j, Serialization<TKey, TValue> s) {
    s.OnBeforeSerialize();
    j = nlohmann::json::object();
    j["keys"] = detail_serialization::ListToJson(s.keys);
    j["values"] = detail_serialization::ListToJson(s.values);
}

template <class TKey, class TValue>
void from_json(const nlohmann::json& j, Serialization<TKey, TValue>& s) {
    detail_serialization::ListFromJson(j, "keys", s.keys);
    detail_serialization::ListFromJson(j, "values", s.values);
    s.OnAfterDeserialize();
}
