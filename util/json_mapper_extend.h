#pragma once
// JSON parsing and writing off the main thread: each operation starts a task on the engine's
// thread pool and returns it at once; results reach the main thread in start order (json_task.h).
//
// The generic tree is the foundation's (foundation/serialize/json_value.h): objects as ValueDictionary with
// text keys in document order, arrays as ValueList, texts, whole numbers as int64 (double beyond
// it), other numbers as double, bools and null. The text forms carry the game layer's patch hook;
// the typed forms carry none (a hook could not hand back a T it does not know).

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "foundation/base/format_exception.h"
#include "foundation/serialize/json_typed_read.h"
#include "foundation/serialize/json_value.h"
#include "foundation/serialize/type_of.h"
#include "foundation/serialize/value.h"
#include "util/json_task.h"

class JsonMapperExtend {
public:
    JsonMapperExtend() = delete;

    // Malformed text fails the task with Rw::FormatException.
    static JsonTask<Rw::Reflection::Value> AsyToObject(std::string jsonStr);
    // obj must not change until the task has completed: the worker reads it.
    static JsonTask<std::string> AsyToJson(Rw::Reflection::Value obj);

    // Straight into a T through its nlohmann from_json. Malformed text fails the task with
    // Rw::FormatException; text of the wrong shape with the reader's type error.
    template <class T>
    static JsonTask<T> AsyToObject(std::string jsonStr) {
        return JsonTask<T>::Run([jsonStr = std::move(jsonStr)]() -> T {
            nlohmann::json tree;
            try {
                tree = nlohmann::json::parse(jsonStr);
            } catch (const nlohmann::json::exception& e) {  // parse_error, or out_of_range for a huge number
                throw Rw::FormatException(e.what());
            }
            return Rw::Tool::JsonGet<T>(tree);
        });
    }

    // The generic tree as a T (ValueDictionary for an object, ValueList for an array, ...): none
    // for empty or malformed text; a tree of another kind fails the task with the invalid-cast
    // Rw::Reflection::ReflectionException.
    template <class T>
    static JsonTask<std::optional<T>> AsyToDictionary(std::string jsonStr) {
        return JsonTask<std::optional<T>>::Run([jsonStr = std::move(jsonStr)]() -> std::optional<T> {
            if (jsonStr.empty()) return std::nullopt;
            Rw::Reflection::Value tree;
            try {
                tree = Rw::Tool::JsonToValue(jsonStr);
            } catch (const Rw::FormatException&) {
                return std::nullopt;
            }
            if constexpr (std::is_same_v<T, Rw::Reflection::Value>) {
                return tree;
            } else {
                T* held = tree.TryGet<T>();
                if (!held) tree.ThrowCast(Rw::Reflection::TypeOf<T>());
                return std::move(*held);  // the tree was made here: nothing else shares it
            }
        });
    }
};
