#include "foundation/serialize/data_manager.h"

namespace Rw::Tool {

tsl::ordered_map<std::string, DataManager::DataSet>& DataManager::dic() {
    static tsl::ordered_map<std::string, DataSet> sets;
    return sets;
}

void DataManager::Set(const std::string& key, Value value, const std::string& setName) {
    dic()[setName].dic.insert_or_assign(key, std::move(value));
}

const DataManager::DataSet* DataManager::Find(std::string_view setName) {
    auto& sets = dic();
    auto it = sets.find(std::string(setName));
    return it == sets.end() ? nullptr : &it->second;
}

}  // namespace Rw::Tool
