#pragma once
// Bytes written as hexadecimal text ("51 01000000 1E"; blanks are ignored), for golden vectors.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace configtest {

inline std::vector<std::uint8_t> Hex(std::string_view text) {
    std::vector<std::uint8_t> out;
    std::string digits;
    for (char c : text)
        if (c != ' ') digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

}  // namespace configtest
