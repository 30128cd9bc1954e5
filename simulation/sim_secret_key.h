#pragma once
// The simulator's access key in the preference "secretKey", sealed with AES-256-GCM under the
// setting crypto.accountKey as the stored account is (the preference's name bound into the box).

#include <optional>
#include <string>
#include <string_view>

namespace SimSecretKey {

inline constexpr std::string_view kPrefKey = "secretKey";

// Errors (a missing or malformed crypto.accountKey) are Rw::CryptographicException; nothing is
// stored then.
void Save(std::string_view key);
// None when nothing is stored or what is stored does not open.
std::optional<std::string> Load();

}  // namespace SimSecretKey
