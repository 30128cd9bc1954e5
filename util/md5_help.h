#pragma once
// Upper-case hexadecimal MD5 digests of bytes, texts and files (file checks and request signs).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace VexaLib::Cryptography {

class MD5Help {
public:
    MD5Help() = delete;

    // 32 upper-case hexadecimal digits.
    static std::string GetMD5(std::span<const std::uint8_t> input);
    // Of the text's UTF-8 bytes.
    static std::string GetMD5(std::string_view input);
    // Of the whole file; none when it does not exist. Read errors throw std::system_error.
    static std::optional<std::string> GetFileMD5(std::string_view filePath);
};

}  // namespace VexaLib::Cryptography
