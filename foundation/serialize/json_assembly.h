#pragma once
// Factories by name that build a value from a text-keyed map (a parsed JSON object). Registering
// a name again replaces its factory. Main thread only.

#include <functional>
#include <string>

#include <tsl/ordered_map.h>

#include "foundation/serialize/value.h"

namespace Rw::Tool {

class JsonAssembly {
public:
    using Factory = std::function<Rw::Reflection::Value(const Rw::Reflection::ValueDictionary&)>;

    static void Regist(const std::string& name, Factory factory);
    static tsl::ordered_map<std::string, Factory>& dic();
};

}  // namespace Rw::Tool
