#include "util/account_store.h"

#include <cstdint>
#include <vector>

#include "foundation/base/format_exception.h"
#include "platform/io/player_prefs.h"
#include "util/base64.h"
#include "util/crypto_primitives.h"
#include "util/crypto_settings.h"
#include "util/cryptographic_exception.h"

namespace {

// Decoded and checked; the caller cleanses it.
std::vector<std::uint8_t> AccountKey() {
    std::string text = Rw::Crypto::RequireSetting(Rw::Crypto::kAccountKeySetting);
    std::vector<std::uint8_t> key;
    try {
        key = Base64::Decode(text);
    } catch (const Rw::FormatException&) {
        Rw::Crypto::Cleanse(text);
        throw Rw::CryptographicException(std::string(Rw::Crypto::kAccountKeySetting) + " is not base64");
    }
    Rw::Crypto::Cleanse(text);
    if (key.size() != 32) {
        Rw::Crypto::Cleanse(key);
        throw Rw::CryptographicException(std::string(Rw::Crypto::kAccountKeySetting) +
                                         " must hold 32 bytes (base64 of a 256-bit key)");
    }
    return key;
}

// The preference's name is bound into the box, so a value copied under another key does not open.
std::span<const std::uint8_t> Associated() {
    return Rw::Crypto::BytesOf(AccountStore::kPrefKey);
}

}  // namespace

void AccountStore::Save(std::string_view accountJson) {
    std::vector<std::uint8_t> key = AccountKey();
    std::vector<std::uint8_t> sealed;
    try {
        sealed = Rw::Crypto::AesGcmSeal(key, Rw::Crypto::BytesOf(accountJson), Associated());
    } catch (...) {
        Rw::Crypto::Cleanse(key);
        throw;
    }
    Rw::Crypto::Cleanse(key);
    engine::PlayerPrefs::SetString(kPrefKey, Base64::Encode(sealed));
}

std::optional<std::string> AccountStore::Load() {
    if (!engine::PlayerPrefs::HasKey(kPrefKey)) return std::nullopt;
    const std::string stored = engine::PlayerPrefs::GetString(kPrefKey);
    std::vector<std::uint8_t> sealed;
    try {
        sealed = Base64::Decode(stored);
    } catch (const Rw::FormatException&) {
        throw Rw::CryptographicException("the stored account is damaged (not base64)");
    }
    std::vector<std::uint8_t> key = AccountKey();
    std::vector<std::uint8_t> plain;
    try {
        plain = Rw::Crypto::AesGcmOpen(key, sealed, Associated());
    } catch (...) {
        Rw::Crypto::Cleanse(key);
        throw;
    }
    Rw::Crypto::Cleanse(key);
    std::string text(plain.begin(), plain.end());
    Rw::Crypto::Cleanse(plain);
    return text;
}

void AccountStore::Delete() {
    engine::PlayerPrefs::DeleteKey(kPrefKey);
}
