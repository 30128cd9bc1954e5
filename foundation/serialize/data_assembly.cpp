#include "foundation/serialize/data_assembly.h"

namespace Rw::Tool {

tsl::ordered_map<std::string, DataAssembly::Factory>& DataAssembly::dic() {
    static tsl::ordered_map<std::string, Factory> factories;
    return factories;
}

void DataAssembly::Regist(const std::string& name, Factory factory) {
    dic().insert_or_assign(name, std::move(factory));
}

}  // namespace Rw::Tool
