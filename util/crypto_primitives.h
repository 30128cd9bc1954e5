#pragma once
// The cipher and digest primitives the cryptographic helpers combine, on OpenSSL's EVP interface.
// Failures throw Rw::CryptographicException (a decoding failure names no key or data).

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Rw::Crypto {

using Sha1Digest = std::array<std::uint8_t, 20>;
using Md5Digest = std::array<std::uint8_t, 16>;
using Sha256Digest = std::array<std::uint8_t, 32>;

Sha1Digest Sha1(std::span<const std::uint8_t> bytes);
Md5Digest Md5(std::span<const std::uint8_t> bytes);
Sha256Digest Sha256(std::span<const std::uint8_t> bytes);
// The digest of the whole file; none when it does not exist. Read errors throw std::system_error.
std::optional<Md5Digest> Md5OfFile(const std::filesystem::path& file);

std::string ToHex(std::span<const std::uint8_t> bytes, bool upperCase);
// Whether the bytes' SHA-256 is the given hexadecimal digest (either case); false for any text
// that is not 64 hexadecimal digits.
bool Sha256Matches(std::span<const std::uint8_t> bytes, std::string_view hexDigest);

// AES-256 in ECB mode with PKCS#7 padding (no initialisation vector). The key must be 32 bytes.
std::vector<std::uint8_t> AesEcbEncrypt(std::span<const std::uint8_t> key,
                                        std::span<const std::uint8_t> plain);
// A wrong key or damaged input almost always fails on the padding.
std::vector<std::uint8_t> AesEcbDecrypt(std::span<const std::uint8_t> key,
                                        std::span<const std::uint8_t> cipher);

// AES-256-GCM with a fresh random 12-byte nonce: nonce | cipher text | 16-byte tag. The associated
// data is authenticated, not encrypted. The key must be 32 bytes.
std::vector<std::uint8_t> AesGcmSeal(std::span<const std::uint8_t> key, std::span<const std::uint8_t> plain,
                                     std::span<const std::uint8_t> associated);
// The plain text of a sealed box; CryptographicException when it is damaged, was sealed under
// another key or associated data, or is too short.
std::vector<std::uint8_t> AesGcmOpen(std::span<const std::uint8_t> key, std::span<const std::uint8_t> sealed,
                                     std::span<const std::uint8_t> associated);

// Overwrites secret bytes before their memory is given back.
void Cleanse(std::span<std::uint8_t> bytes);
void Cleanse(std::string& text);

inline std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace Rw::Crypto
