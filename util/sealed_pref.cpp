/*
 * Seals a text and stores the result as base64 in PlayerPrefs, and undoes those steps to read it
 * back. Each save or open fetches the key from the settings and wipes it once the cipher step
 * ends, whether by return or by throw.
 */
#include "util/sealed_pref.h"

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
std::vector<std::uint8_t> SealedPrefKey() {
    std::string text = Rw::Crypto::RequireSetting(Rw::Crypto::kAccountKeySetting);
    std::vector<std::uint8_t> key;
    try {
        key = Base64::Decode(text);
    } catch (const Rw::FormatException&) {
        // The setting text is the key in another form, so it is wiped on this path too.
        Rw::Crypto::Cleanse(text);
        throw Rw::CryptographicException(std::string(Rw::Crypto::kAccountKeySetting) + " is not base64");
    }
    Rw::Crypto::Cleanse(text);
    // AES-256 takes exactly 32 bytes; a 16-byte key is valid base64 but is refused here.
    if (key.size() != 32) {
        Rw::Crypto::Cleanse(key);
        throw Rw::CryptographicException(std::string(Rw::Crypto::kAccountKeySetting) +
                                         " must hold 32 bytes (base64 of a 256-bit key)");
    }
    return key;
}

}  // namespace

namespace Rw::Crypto {

void SaveSealedPref(std::string_view prefKey, std::string_view text) {
    std::vector<std::uint8_t> key = SealedPrefKey();
    std::vector<std::uint8_t> sealed;
    try {
        sealed = AesGcmSeal(key, BytesOf(text), BytesOf(prefKey));
    } catch (...) {
        Cleanse(key);
        throw;
    }
    Cleanse(key);
    // Reached only after sealing succeeded, so an earlier failure leaves the previously stored
    // value in place.
    engine::PlayerPrefs::SetString(prefKey, Base64::Encode(sealed));
}

std::optional<std::string> LoadSealedPref(std::string_view prefKey, std::string_view what) {
    // Tested before the key is fetched, so with nothing stored the result is none even when the
    // key setting is missing.
    if (!engine::PlayerPrefs::HasKey(prefKey)) return std::nullopt;
    const std::string stored = engine::PlayerPrefs::GetString(prefKey);
    std::vector<std::uint8_t> sealed;
    try {
        sealed = Base64::Decode(stored);
    } catch (const Rw::FormatException&) {
        throw CryptographicException("the stored " + std::string(what) + " is damaged (not base64)");
    }
    std::vector<std::uint8_t> key = SealedPrefKey();
    std::vector<std::uint8_t> plain;
    try {
        plain = AesGcmOpen(key, sealed, BytesOf(prefKey));
    } catch (...) {
        Cleanse(key);
        throw;
    }
    Cleanse(key);
    std::string result(plain.begin(), plain.end());
    Cleanse(plain);
    return result;
}

}  // namespace Rw::Crypto
