#pragma once
// RSA keys in the two forms the servers and the scripts hand around: base64 DER (a
// SubjectPublicKeyInfo, a PKCS#8 private key) and the XML key form
// "<RSAKeyValue><Modulus>..</Modulus><Exponent>..</Exponent>[<P>..<D>..]</RSAKeyValue>" whose
// elements are the base64 of unsigned big-endian numbers; plus one-block PKCS#1 v1.5 encryption.
// Failures throw Rw::CryptographicException (Rw::FormatException for text that is not base64); no
// message carries key material.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Rw::Crypto {

// DER SubjectPublicKeyInfo of an RSA key -> the public XML form.
std::string RsaPublicDerToXml(std::span<const std::uint8_t> der);
// DER PKCS#8 private key of an RSA key with its CRT parameters -> the private XML form.
std::string RsaPrivateDerToXml(std::span<const std::uint8_t> der);

// One block, PKCS#1 v1.5 encryption padding (random non-zero bytes): the result is as long as the
// modulus. Plain text longer than the modulus less 11 bytes is refused, never split.
std::vector<std::uint8_t> RsaEncrypt(std::string_view xmlKey, std::span<const std::uint8_t> plain);
// Needs the private XML form; cipher text not made for this key fails.
std::vector<std::uint8_t> RsaDecrypt(std::string_view xmlKey, std::span<const std::uint8_t> cipher);

struct RsaXmlKeyPair {
    std::string publicXml;
    std::string privateXml;
};
RsaXmlKeyPair GenerateRsaXmlKeyPair(unsigned bits);

}  // namespace Rw::Crypto
