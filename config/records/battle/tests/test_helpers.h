#pragma once
// Small pieces the battle record tests share across their files.

#include <memory>

#include <nlohmann/json.hpp>

#include "config/table_json.h"

namespace battle_records_test {

// A record of type T filled from the JSON object the test writes.
template <class T>
std::unique_ptr<T> Row(const nlohmann::json& json) {
    auto row = std::make_unique<T>();
    TableJson::SetRecordFromJson(*row, json);
    return row;
}

}  // namespace battle_records_test
