#pragma once
// Factories by name that build a value from a text array. Registering a name again replaces its
// factory. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "foundation/serialize/value.h"

namespace Rw::Tool {

class DataAssembly {
public:
    using Factory = std::function<Rw::Reflection::Value(const std::vector<std::string>&)>;

    static void Regist(const std::string& name, Factory factory);
    static tsl::ordered_map<std::string, Factory>& dic();
};

}  // namespace Rw::Tool
