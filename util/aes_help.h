#pragma once
// Symmetric encryption under a password: AES-256 in ECB mode with PKCS#7 padding, the key derived
// from the password and the installation's salt (setting "crypto.aesSalt") by 100 rounds of SHA-1.
// The byte form is what the servers speak; keep it. Failures throw Rw::CryptographicException
// (Rw::FormatException for text that is not base64).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace VexaLib::Cryptography {

class AESHelp {
public:
    AESHelp() = delete;

    static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> input, std::string_view key);
    // A wrong password or damaged input almost always fails on the padding.
    static std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> input, std::string_view key);
    // Standard base64 of the cipher bytes of the text's UTF-8 bytes.
    static std::string Encrypt(std::string_view input, std::string_view key);
    // The plain bytes read as UTF-8 (ill-formed bytes become U+FFFD).
    static std::string Decrypt(std::string_view input, std::string_view key);

    // The UTF-8 bytes of the configured salt, taken from the settings on first use.
    static inline std::optional<std::vector<std::uint8_t>> salt;
};

}  // namespace VexaLib::Cryptography
