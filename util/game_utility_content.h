/*
 * Turns lists and dictionaries into JSON text and back, and adds a map lookup and an object copy,
 * as templates over the caller's types. Writing converts values with Element, puts them under the
 * wrapper's field names and ends in Dump; reading starts with Parse and picks the fields out with
 * ListField. The field names are the contract between the two directions, so a change on one side
 * needs the same change on the other. Dump and Parse do not depend on the element type and are
 * defined in game_utility_content.cpp.
 */
#pragma once
// The template operations of GameUtility's content block. The JSON operations share one patch
// hook each, which sees and answers the JSON tree of the wrapper ({"target":[...]} or
// {"keys":[...],"values":[...]}) instead of the typed list or dictionary.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/json_typed_read.h"
#include "foundation/serialize/json_value.h"
#include "foundation/serialize/serializable_dictionary.h"
#include "foundation/serialize/serialization.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "util/game_utility.h"

namespace detail_game_utility_content {

// Converts one value to JSON. A float stored directly would be widened to double, and 0.1f would
// come out as 0.10000000149011612, so it goes through FloatForJson. This covers T being float
// itself; a float inside a struct follows that struct's own conversion.
template <class T>
nlohmann::ordered_json Element(const T& e) {
    if constexpr (std::is_same_v<T, float>) {
        return Rw::Tool::FloatForJson(e);
    } else {
        return nlohmann::ordered_json(e);
    }
}

template <class T>
nlohmann::ordered_json Array(const std::vector<T>& list) {
    // Starting from array() makes an empty list come out as [] instead of null.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& e : list)
        out.push_back(Element<T>(e));
    return out;
}

// Compact, as the engine's JSON utility writes; ill-formed UTF-8 in texts becomes U+FFFD.
std::string Dump(const nlohmann::ordered_json& tree);
// Malformed text throws Rw::FormatException.
nlohmann::ordered_json Parse(std::string_view text);

// A list field of the wrapper; a missing or null field is the empty list.
template <class T>
std::vector<T> ListField(const nlohmann::ordered_json& tree, const char* name) {
    // Valid JSON that is no object, such as [1,2], counts as having no such field and gives an
    // empty list without an exception.
    if (!tree.is_object()) return {};
    const auto it = tree.find(name);
    if (it == tree.end() || it->is_null()) return {};
    return Rw::Tool::JsonGet<std::vector<T>>(*it);
}

// Lets SerializerClone pick its branch at compile time. It matches std::shared_ptr itself, not
// other pointer types.
template <class T>
struct IsSharedPtr : std::false_type {};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};

}  // namespace detail_game_utility_content

// An entry whose Ref tests false counts as missing. v is written either way, so after a false
// result it is null and holds no older value.
template <class T>
bool GameUtility::TryGet(const std::unordered_map<std::string, engine::Ref<T>>& dic,
                         std::string_view soundName, engine::Ref<T>& v) {
    const auto it = dic.find(std::string(soundName));
    if (it != dic.end() && it->second) {
        v = it->second;
        return true;
    }
    v = nullptr;
    return false;
}

template <class T>
std::string GameUtility::ListToJson(const std::vector<T>& l) {
    using Site = Rw::Patch::Site<GameUtility, "ListToJson", 0, Rw::Patch::Kind::Operation,
                                 std::string(GameUtility*, const nlohmann::ordered_json&)>;
    nlohmann::ordered_json tree = nlohmann::ordered_json::object();
    // The list 1, 2 becomes {"target":[1,2]}, the form ListFromJson reads.
    tree["target"] = detail_game_utility_content::Array(l);
    // Asked after the tree is complete, so the hook sees the data Dump would write; its string is
    // returned unchanged. The null argument stands where an instance would be.
    if (const auto* hook = Site::Hook()) [[unlikely]]
        return (*hook)(nullptr, tree);
    return detail_game_utility_content::Dump(tree);
}

template <class T>
std::vector<T> GameUtility::ListFromJson(std::string_view str) {
    using Site = Rw::Patch::Site<GameUtility, "ListFromJson", 0, Rw::Patch::Kind::Operation,
                                 nlohmann::ordered_json(GameUtility*, std::string_view)>;
    // The hook receives the raw text in place of Parse, so Parse's exception does not arise on
    // this path. Its tree still passes through ListField to become typed.
    if (const auto* hook = Site::Hook()) [[unlikely]]
        return detail_game_utility_content::ListField<T>((*hook)(nullptr, str), "target");
    return detail_game_utility_content::ListField<T>(detail_game_utility_content::Parse(str), "target");
}

template <class TKey, class TValue>
std::string GameUtility::DicToJson(const SerializableDictionary<TKey, TValue>& dic) {
    using Site = Rw::Patch::Site<GameUtility, "DicToJson", 0, Rw::Patch::Kind::Operation,
                                 std::string(GameUtility*, const nlohmann::ordered_json&)>;
    // The wrapper's OnBeforeSerialize order: both lists in the dictionary's order.
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    // One loop fills both lists, so that keys[i] belongs to values[i]. A dictionary with a=1 and
    // b=2 gives {"keys":["a","b"],"values":[1,2]}.
    for (auto it = dic.begin(); it != dic.end(); ++it) {
        keys.push_back(detail_game_utility_content::Element<TKey>(it->first));
        values.push_back(detail_game_utility_content::Element<TValue>(it->second));
    }
    nlohmann::ordered_json tree = nlohmann::ordered_json::object();
    // ordered_json keeps the order of insertion, so "keys" is written before "values".
    tree["keys"] = std::move(keys);
    tree["values"] = std::move(values);
    if (const auto* hook = Site::Hook()) [[unlikely]]
        return (*hook)(nullptr, tree);
    return detail_game_utility_content::Dump(tree);
}

template <class TKey, class TValue>
SerializableDictionary<TKey, TValue> GameUtility::DicFromJson(std::string_view str) {
    using Site = Rw::Patch::Site<GameUtility, "DicFromJson", 0, Rw::Patch::Kind::Operation,
                                 nlohmann::ordered_json(GameUtility*, std::string_view)>;
    // The tree comes from the hook or from Parse; both fields below are then read from the same
    // tree.
    const nlohmann::ordered_json tree = [&] {
        if (const auto* hook = Site::Hook()) [[unlikely]]
            return (*hook)(nullptr, str);
        return detail_game_utility_content::Parse(str);
    }();
    Serialization<TKey, TValue> wrapper;
    wrapper.keys = detail_game_utility_content::ListField<TKey>(tree, "keys");
    wrapper.values = detail_game_utility_content::ListField<TValue>(tree, "values");
    // Both lists have to be filled before this call, and the dictionary is taken after it.
    wrapper.OnAfterDeserialize();
    return std::move(wrapper.ToDictionary());
}

// For a shared_ptr, copies the object it points to, not the pointer, so changes to the clone leave
// the original's own members alone; null stays null. How deep the copy goes is up to the type's
// copy constructor. Any other type is simply copied.
template <class T>
T GameUtility::SerializerClone(const T& obj) {
    if constexpr (detail_game_utility_content::IsSharedPtr<T>::value) {
        using U = typename T::element_type;
        return obj ? std::make_shared<std::remove_const_t<U>>(*obj) : nullptr;
    } else {
        return T(obj);
    }
}
