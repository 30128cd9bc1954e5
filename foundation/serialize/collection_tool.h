#pragma once
// Ordered visits and tolerant typed reads of untyped lists and dictionaries (any described list
// or dictionary held in a Value, or passed directly), and their text for logs.

#include <functional>
#include <string>
#include <string_view>

#include "foundation/serialize/type_of.h"

namespace Rw::Tool {

class CollectionTool {
public:
    using Value = Rw::Reflection::Value;
    using TypeInfo = Rw::Reflection::TypeInfo;

    static constexpr std::string_view Tag = "CollectionTool";

    // "Null"; a dictionary as {key:value,key:value,}; a list as [a,b]; anything else its text.
    static std::string Print(const Value& value);
    template <class C>
    requires(!std::is_same_v<C, Value>) static std::string Print(const C& value) {
        return Print(Value::Borrow(value));
    }

    // Sets the entry (replacing); nothing for null.
    static void Add(Value& dictionary, Value key, Value value);
    // Appends the value unless the list holds an equal one; nothing for null.
    static void Add(Value& list, Value value);
    // Removes the key when present; nothing for null or empty.
    static void Remove(Value& dictionary, const Value& key);

    // Visits a copy of the keys in order; each visit reads the value at that moment (null once the
    // key is gone), so the action may change the dictionary. An error ends the visit and is
    // logged ("ForDesc Error ,count={0},Exception={1}"), not raised.
    static void ForAsc(const Value& dictionary,
                       const std::function<void(const Value&, const Value&)>& action);
    // Index 0 upward while below the list's current count; items are cast to T (InvalidCast).
    template <class T>
    static void ForAsc(const Value& list, const std::function<void(int, T)>& action) {
        if (!IsList(list)) return;
        const auto& c = list.Type()->container;
        for (std::size_t i = 0; i < c.count(list.Data()); ++i)
            action(static_cast<int>(i), Rw::Reflection::Cast<T>(c.at(list.Data(), i)));
    }
    // From the last index down to 0 (indices that the action removed are skipped).
    template <class T>
    static void ForDesc(const Value& list, const std::function<void(int, T)>& action) {
        if (!IsList(list)) return;
        const auto& c = list.Type()->container;
        for (std::size_t i = c.count(list.Data()); i-- > 0;) {
            if (i >= c.count(list.Data())) continue;
            action(static_cast<int>(i), Rw::Reflection::Cast<T>(c.at(list.Data(), i)));
        }
    }

    // GetInternal of the entry; the default of T when the dictionary or key is null or absent.
    template <class T>
    static T GetValue(const Value& dictionary, const Value& key) {
        if (!IsDictionary(dictionary) || key.IsNull()) return T{};
        Value stored;
        if (!dictionary.Type()->container.find(dictionary.Data(), key, &stored)) return T{};
        return GetInternal<T>(stored);
    }
    // GetInternal of the item; the default of T when the list is null or the index out of range.
    template <class T>
    static T GetValue(const Value& list, int index) {
        if (!IsList(list) || index < 0) return T{};
        const auto& c = list.Type()->container;
        if (static_cast<std::size_t>(index) >= c.count(list.Data())) return T{};
        return GetInternal<T>(c.at(list.Data(), static_cast<std::size_t>(index)));
    }
    template <class T, class C>
    requires(!std::is_same_v<C, Value>) static T GetValue(const C& list, int index) {
        return GetValue<T>(Value::Borrow(list), index);
    }

    // Null gives the default of T; a T is returned; a text is converted to T (a text that
    // converts to no T fails with InvalidCast); anything else gives the default.
    template <class T>
    static T GetInternal(const Value& stored) {
        if (stored.IsNull()) return T{};
        if (Rw::Reflection::CanCast<T>(stored)) return Rw::Reflection::Cast<T>(stored);
        if (const std::string* text = stored.TryGet<std::string>()) {
            Value converted = ConvertText(*text, Rw::Reflection::TypeOf<T>());
            if (converted.IsNull()) return T{};
            return Rw::Reflection::Cast<T>(converted);
        }
        return T{};
    }

private:
    static bool IsList(const Value& v);
    static bool IsDictionary(const Value& v);
    // The text as a `type` value through SerializeStrategy (its Strategy_Null when none applies).
    static Value ConvertText(const std::string& text, const TypeInfo& type);
};

}  // namespace Rw::Tool
