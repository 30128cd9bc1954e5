#pragma once
// A text kept in engine::PlayerPrefs sealed with AES-256-GCM under the setting crypto.accountKey,
// the preference's name bound into the box (a value copied under another name does not open).
// Failures throw Rw::CryptographicException naming the key setting, never a value.

#include <optional>
#include <string>
#include <string_view>

namespace Rw::Crypto {

// A missing or malformed key is an error and nothing is stored.
void SaveSealedPref(std::string_view prefKey, std::string_view text);
// None when nothing is stored; an error when the stored value is damaged (`what` names it in the
// message) or does not open under the key.
std::optional<std::string> LoadSealedPref(std::string_view prefKey, std::string_view what);

}  // namespace Rw::Crypto
