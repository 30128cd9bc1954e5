#include "foundation/serialize/json_assembly.h"

namespace Rw::Tool {

tsl::ordered_map<std::string, JsonAssembly::Factory>& JsonAssembly::dic() {
    static tsl::ordered_map<std::string, Factory> factories;
    return factories;
}

void JsonAssembly::Regist(const std::string& name, Factory factory) {
    dic().insert_or_assign(name, std::move(factory));
}

}  // namespace Rw::Tool
