#pragma once
// The installation's secrets, read from engine::Settings (never built into the code, never logged).
// docs/settings.md lists them with their forms.

#include <string>
#include <string_view>

namespace Rw::Crypto {

// 32 printable ASCII characters: their bytes are the AES-256 key of GameUtility::Encrypt/Decrypt.
inline constexpr std::string_view kSymmetricKeySetting = "crypto.symmetricKey";
// Base64 of a DER SubjectPublicKeyInfo (RSA): the key GameUtility::RSAEncrypt encrypts for.
inline constexpr std::string_view kRsaPublicKeySetting = "crypto.rsaPublicKey";
// Base64 of a DER PKCS#8 RSA private key: the key GameUtility::RSADecrypt decrypts with.
inline constexpr std::string_view kRsaPrivateKeySetting = "crypto.rsaPrivateKey";
// The salt text of VexaLib::Cryptography::AESHelp's key derivation.
inline constexpr std::string_view kAesSaltSetting = "crypto.aesSalt";

// Base64 of 32 random bytes: the AES-256-GCM key that seals the stored account ("USERINFO").
inline constexpr std::string_view kAccountKeySetting = "crypto.accountKey";

// The setting's value; CryptographicException naming the key (not a value) when it is missing or
// empty.
std::string RequireSetting(std::string_view key);

}  // namespace Rw::Crypto
