#include "util/aes_help.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "util/base64.h"
#include "util/crypto_primitives.h"
#include "util/crypto_settings.h"
#include "util/unicode_text.h"

namespace VexaLib::Cryptography {
namespace {

std::mutex g_saltMutex;

std::vector<std::uint8_t> Salt() {
    std::lock_guard lock(g_saltMutex);
    if (!AESHelp::salt) {
        const std::string text = Rw::Crypto::RequireSetting(Rw::Crypto::kAesSaltSetting);
        const auto bytes = Rw::Crypto::BytesOf(text);
        AESHelp::salt.emplace(bytes.begin(), bytes.end());
    }
    return *AESHelp::salt;
}

// Clears the derived key however the cipher call ends.
struct KeyBytes {
    std::vector<std::uint8_t> bytes;
    ~KeyBytes() { Rw::Crypto::Cleanse(bytes); }
};

// The 32 key bytes of a password.
std::vector<std::uint8_t> DeriveKey(std::string_view key) {
    const std::vector<std::uint8_t> s = Salt();
    std::vector<std::uint8_t> input(key.size() + s.size());
    std::copy(key.begin(), key.end(), input.begin());
    std::copy(s.begin(), s.end(), input.begin() + static_cast<std::ptrdiff_t>(key.size()));
    Rw::Crypto::Sha1Digest t = Rw::Crypto::Sha1(input);  // T1
    Rw::Crypto::Cleanse(input);
    for (int k = 1; k <= 98; ++k)
        t = Rw::Crypto::Sha1(t);  // T99 at the end
    std::array<std::uint8_t, 21> tail{};
    tail[0] = static_cast<std::uint8_t>('1');
    std::copy(t.begin(), t.end(), tail.begin() + 1);
    Rw::Crypto::Sha1Digest head = Rw::Crypto::Sha1(t);
    Rw::Crypto::Sha1Digest second = Rw::Crypto::Sha1(tail);
    std::vector<std::uint8_t> out(32);
    std::copy(head.begin(), head.end(), out.begin());
    std::copy_n(second.begin(), 12, out.begin() + 20);
    for (std::span<std::uint8_t> secret : {std::span<std::uint8_t>(tail), std::span<std::uint8_t>(t),
                                           std::span<std::uint8_t>(head), std::span<std::uint8_t>(second)})
        Rw::Crypto::Cleanse(secret);
    return out;
}

}  // namespace

std::vector<std::uint8_t> AESHelp::Encrypt(std::span<const std::uint8_t> input, std::string_view key) {
    const KeyBytes k{DeriveKey(key)};
    return Rw::Crypto::AesEcbEncrypt(k.bytes, input);
}

std::vector<std::uint8_t> AESHelp::Decrypt(std::span<const std::uint8_t> input, std::string_view key) {
    const KeyBytes k{DeriveKey(key)};
    return Rw::Crypto::AesEcbDecrypt(k.bytes, input);
}

std::string AESHelp::Encrypt(std::string_view input, std::string_view key) {
    return Base64::Encode(Encrypt(Rw::Crypto::BytesOf(input), key));
}

std::string AESHelp::Decrypt(std::string_view input, std::string_view key) {
    const std::vector<std::uint8_t> cipher = Base64::Decode(input);
    std::vector<std::uint8_t> plain = Decrypt(std::span<const std::uint8_t>(cipher), key);
    std::string text = UnicodeText::ToValidUtf8({reinterpret_cast<const char*>(plain.data()), plain.size()});
    Rw::Crypto::Cleanse(plain);
    return text;
}

}  // namespace VexaLib::Cryptography
