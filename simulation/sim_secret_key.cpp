// Sealing the simulator's access key.

#include "simulation/sim_secret_key.h"

#include <cstdint>
#include <exception>
#include <vector>

#include "platform/io/player_prefs.h"
#include "util/base64.h"
#include "util/crypto_primitives.h"
#include "util/crypto_settings.h"
#include "util/cryptographic_exception.h"

namespace {

std::vector<std::uint8_t> SimSecretSealKey() {
    std::string text = Rw::Crypto::RequireSetting(Rw::Crypto::kAccountKeySetting);
    std::vector<std::uint8_t> key;
    try {
        key = Base64::Decode(text);
    } catch (const std::exception&) {
        Rw::Crypto::Cleanse(text);
        throw Rw::CryptographicException(std::string(Rw::Crypto::kAccountKeySetting) + " is not base64");
    }
    Rw::Crypto::Cleanse(text);
    if (key.size() != 32) {
        Rw::Crypto::Cleanse(key);
        throw Rw::CryptographicException(std::string(Rw::Crypto::kAccountKeySetting) + " must hold 32 bytes");
    }
    return key;
}

}  // namespace

namespace SimSecretKey {

void Save(std::string_view secret) {
    std::vector<std::uint8_t> key = SimSecretSealKey();
    std::vector<std::uint8_t> sealed;
    try {
        sealed = Rw::Crypto::AesGcmSeal(key, Rw::Crypto::BytesOf(secret), Rw::Crypto::BytesOf(kPrefKey));
    } catch (...) {
        Rw::Crypto::Cleanse(key);
        throw;
    }
    Rw::Crypto::Cleanse(key);
    engine::PlayerPrefs::SetString(kPrefKey, Base64::Encode(sealed));
}

std::optional<std::string> Load() {
    if (!engine::PlayerPrefs::HasKey(kPrefKey)) return std::nullopt;
    try {
        const std::vector<std::uint8_t> sealed = Base64::Decode(engine::PlayerPrefs::GetString(kPrefKey));
        std::vector<std::uint8_t> key = SimSecretSealKey();
        std::vector<std::uint8_t> plain;
        try {
            plain = Rw::Crypto::AesGcmOpen(key, sealed, Rw::Crypto::BytesOf(kPrefKey));
        } catch (...) {
            Rw::Crypto::Cleanse(key);
            throw;
        }
        Rw::Crypto::Cleanse(key);
        std::string text(plain.begin(), plain.end());
        Rw::Crypto::Cleanse(plain);
        return text;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace SimSecretKey
