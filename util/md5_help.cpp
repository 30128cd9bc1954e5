/*
 * Hashes bytes, text or a file with MD5 and returns the digest as hex; the text form goes through
 * the byte form.
 */
#include "util/md5_help.h"

#include "util/crypto_primitives.h"

namespace VexaLib::Cryptography {

std::string MD5Help::GetMD5(std::span<const std::uint8_t> input) {
    return Rw::Crypto::ToHex(Rw::Crypto::Md5(input), true);
}

std::string MD5Help::GetMD5(std::string_view input) {
    return GetMD5(Rw::Crypto::BytesOf(input));
}

std::optional<std::string> MD5Help::GetFileMD5(std::string_view filePath) {
    const auto digest = Rw::Crypto::Md5OfFile(std::filesystem::path(filePath));
    // Without a digest there is nothing to dereference; the caller gets an empty optional.
    if (!digest) return std::nullopt;
    return Rw::Crypto::ToHex(*digest, true);
}

}  // namespace VexaLib::Cryptography
