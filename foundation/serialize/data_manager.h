#pragma once
// Named global data sets of untyped values (the skill code keeps per-animation event data in the
// set "default" and the animation event handlers read it back). Sets are made on first write and
// never removed. Main thread only. Not the config tables' DataManager.

#include <string>
#include <string_view>

#include <tsl/ordered_map.h>

#include "foundation/serialize/type_of.h"

namespace Rw::Tool {

class DataManager {
public:
    using Value = Rw::Reflection::Value;

    class DataSet {
    public:
        // The default of T for a missing key or a null value; InvalidCast for a value of another type.
        template <class T>
        T Get(const std::string& key) const {
            auto it = dic.find(key);
            if (it == dic.end()) return T{};
            return Rw::Reflection::Cast<T>(it->second);
        }

        tsl::ordered_map<std::string, Value> dic;
    };

    // Writes into the set of exactly this name (the empty name is a set of its own).
    static void Set(const std::string& key, Value value, const std::string& setName);
    template <class T>
    static void Set(const std::string& key, T&& value, const std::string& setName) {
        Set(key, Value::From(std::forward<T>(value)), setName);
    }
    // Reads the set "default" when the name is empty; the default of T when the set is missing.
    template <class T>
    static T Get(const std::string& key, std::string_view setName) {
        const DataSet* set = Find(setName.empty() ? std::string_view("default") : setName);
        return set ? set->Get<T>(key) : T{};
    }

    static const DataSet* Find(std::string_view setName);
    static tsl::ordered_map<std::string, DataSet>& dic();
};

}  // namespace Rw::Tool
