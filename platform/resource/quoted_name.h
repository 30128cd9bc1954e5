#pragma once
// How the loaders name a file, a key or a type in their messages: 'name'.

#include <string>
#include <string_view>

namespace engine::resource_detail {

inline std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}

}  // namespace engine::resource_detail
