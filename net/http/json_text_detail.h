#pragma once
// The JSON text the services of this folder send: compact, invalid UTF-8 replaced.

#include <string>

#include <nlohmann/json.hpp>

namespace http_detail {

inline std::string Dump(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace http_detail
