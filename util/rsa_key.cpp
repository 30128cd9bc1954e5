/*
 * Converts RSA keys from DER to the XML form, and encrypts or decrypts one block with a key given
 * as XML, through OpenSSL's EVP interface. The DER readers parse, check the key type and write
 * XML; RsaEncrypt and RsaDecrypt go the other way, with KeyFromXml rebuilding the key on each
 * call, so no key is kept between calls. OpenSSL objects sit in unique_ptrs as soon as they are
 * known to exist, so a throw at a later step still releases them.
 */
#include "util/rsa_key.h"

#include <memory>
#include <optional>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <pugixml.hpp>

#include "util/base64.h"
#include "util/crypto_primitives.h"
#include "util/cryptographic_exception.h"
#include "util/openssl_error.h"

namespace Rw::Crypto {
namespace {

// One deleter serves all the handle types; the pointer type picks the overload. A new handle type
// needs its own overload here.
struct Free {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
    void operator()(PKCS8_PRIV_KEY_INFO* p) const { PKCS8_PRIV_KEY_INFO_free(p); }
    void operator()(OSSL_PARAM_BLD* p) const { OSSL_PARAM_BLD_free(p); }
    void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); }
    // The clearing variant wipes the digits before release, because these numbers include private
    // key parts.
    void operator()(BIGNUM* p) const { BN_clear_free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Free>;
using KeyCtx = std::unique_ptr<EVP_PKEY_CTX, Free>;
using Number = std::unique_ptr<BIGNUM, Free>;

using detail::Fail;

// A null key means that parsing or conversion failed, and this must be ruled out before the type
// is asked for. Both DER forms can also carry other algorithms, such as EC, so a well-formed key
// may still be refused.
void RequireRsa(const Key& key, const char* what) {
    if (!key) Fail(std::string("not a DER ") + what);
    if (EVP_PKEY_is_a(key.get(), "RSA") != 1)
        throw CryptographicException(std::string(what) + " is not an RSA key");
}

// The base64 of the parameter's unsigned big-endian bytes (no leading zero byte).
std::string ParamBase64(const EVP_PKEY* key, const char* name) {
    // Must start null: that tells OpenSSL to allocate the number, which then belongs to this
    // function.
    BIGNUM* raw = nullptr;
    if (EVP_PKEY_get_bn_param(key, name, &raw) != 1) Fail(std::string("the key has no ") + name);
    Number bn(raw);
    // BN_num_bytes gives the shortest length, so the exponent 65537 becomes the three bytes 01 00
    // 01 and the text "AQAB".
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(BN_num_bytes(bn.get())));
    BN_bn2bin(bn.get(), bytes.data());
    std::string text = Base64::Encode(bytes);
    // The bytes may be a private factor or exponent; PrivateXml wipes the returned text for the
    // same reason.
    Cleanse(bytes);
    return text;
}

// Reads only the modulus and exponent, so it works on a full key pair as well as on a public key.
std::string PublicXml(const EVP_PKEY* key) {
    return "<RSAKeyValue><Modulus>" + ParamBase64(key, OSSL_PKEY_PARAM_RSA_N) + "</Modulus><Exponent>" +
           ParamBase64(key, OSSL_PKEY_PARAM_RSA_E) + "</Exponent></RSAKeyValue>";
}

std::string PrivateXml(const EVP_PKEY* key) {
    std::string xml = "<RSAKeyValue><Modulus>" + ParamBase64(key, OSSL_PKEY_PARAM_RSA_N) +
                      "</Modulus><Exponent>" + ParamBase64(key, OSSL_PKEY_PARAM_RSA_E) + "</Exponent>";
    // DP and DQ are D reduced modulo P-1 and Q-1, and InverseQ is the inverse of Q modulo P. A key
    // lacking one of these values fails in ParamBase64 instead of giving a partial XML key.
    const struct {
        const char* element;
        const char* param;
    } parts[] = {
        {"P", OSSL_PKEY_PARAM_RSA_FACTOR1},
        {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2},
        {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1},
        {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2},
        {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1},
        {"D", OSSL_PKEY_PARAM_RSA_D},
    };
    for (const auto& part : parts) {
        std::string value = ParamBase64(key, part.param);
        xml += std::string("<") + part.element + ">" + value + "</" + part.element + ">";
        Cleanse(value);
    }
    xml += "</RSAKeyValue>";
    return xml;
}

// One element of the XML form as a number.
Number XmlNumber(const pugi::xml_node& root, const char* element) {
    // The first child of that name is used, so the order of elements does not matter and unknown
    // ones are ignored.
    const pugi::xml_node node = root.child(element);
    if (!node) throw CryptographicException(std::string("the XML key has no <") + element + ">");
    std::vector<std::uint8_t> bytes = Base64::Decode(node.text().get());
    // Without this check an empty element would load as the number zero.
    if (bytes.empty()) throw CryptographicException(std::string("the XML key's <") + element + "> is empty");
    Number bn(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
    Cleanse(bytes);
    if (!bn) Fail("out of memory for a key number");
    return bn;
}

// Parses the XML, turns each element into a BIGNUM, gathers these as OpenSSL parameters and loads
// a key from them. Without needPrivate the private elements are not even looked at, so a private
// XML key can also be used to encrypt.
Key KeyFromXml(std::string_view xml, bool needPrivate) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    const pugi::xml_node root = doc.child("RSAKeyValue");
    // Both tests are needed: after a parse error pugixml can leave a partial tree in which the
    // root element is still found.
    if (!parsed || !root) throw CryptographicException("the text is not an RSA XML key");

    const struct {
        const char* element;
        const char* param;
    } publicParts[] = {{"Modulus", OSSL_PKEY_PARAM_RSA_N}, {"Exponent", OSSL_PKEY_PARAM_RSA_E}},
      privateParts[] = {
          {"D", OSSL_PKEY_PARAM_RSA_D},          {"P", OSSL_PKEY_PARAM_RSA_FACTOR1},
          {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2},    {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1},
          {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2}, {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1},
      };
    std::unique_ptr<OSSL_PARAM_BLD, Free> builder(OSSL_PARAM_BLD_new());
    if (!builder) Fail("out of memory for a key");
    // The builder holds only pointers to the numbers until OSSL_PARAM_BLD_to_param copies them.
    // Growing the vector moves the unique_ptrs but not the BIGNUMs, so those pointers stay valid.
    std::vector<Number> numbers;  // alive until the parameters are built
    auto push = [&](const char* element, const char* param) {
        numbers.push_back(XmlNumber(root, element));
        if (OSSL_PARAM_BLD_push_BN(builder.get(), param, numbers.back().get()) != 1)
            Fail("key set-up failed");
    };
    for (const auto& part : publicParts)
        push(part.element, part.param);
    if (needPrivate) {
        for (const auto& part : privateParts)
            push(part.element, part.param);
    }
    std::unique_ptr<OSSL_PARAM, Free> params(OSSL_PARAM_BLD_to_param(builder.get()));
    if (!params) Fail("key set-up failed");

    KeyCtx ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* raw = nullptr;
    // The selection has to match what was pushed above: a key pair when the private parts were
    // read, otherwise a public key.
    if (!ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1 ||
        EVP_PKEY_fromdata(ctx.get(), &raw, needPrivate ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY,
                          params.get()) != 1)
        Fail("the XML key does not load");
    return Key(raw);
}

}  // namespace

std::string RsaPublicDerToXml(std::span<const std::uint8_t> der) {
    // The d2i call moves p past what it parsed; der keeps the start for the end check below.
    const unsigned char* p = der.data();
    Key key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size())));
    RequireRsa(key, "SubjectPublicKeyInfo");
    // The parser stops after one complete structure and accepts what follows, so p must be
    // compared with the end.
    if (p != der.data() + der.size()) throw CryptographicException("bytes after the DER public key");
    return PublicXml(key.get());
}

std::string RsaPrivateDerToXml(std::span<const std::uint8_t> der) {
    const unsigned char* p = der.data();
    // Two steps: this reads the PKCS#8 wrapper, and EVP_PKCS82PKEY then decodes the key inside it.
    std::unique_ptr<PKCS8_PRIV_KEY_INFO, Free> info(
        d2i_PKCS8_PRIV_KEY_INFO(nullptr, &p, static_cast<long>(der.size())));
    if (!info) Fail("not a DER PKCS#8 private key");
    if (p != der.data() + der.size()) throw CryptographicException("bytes after the DER private key");
    Key key(EVP_PKCS82PKEY(info.get()));
    RequireRsa(key, "PKCS#8 private key");
    return PrivateXml(key.get());
}

std::vector<std::uint8_t> RsaEncrypt(std::string_view xmlKey, std::span<const std::uint8_t> plain) {
    const Key key = KeyFromXml(xmlKey, false);
    const int size = EVP_PKEY_get_size(key.get());
    // The padding takes at least 11 bytes: 00 02, eight or more non-zero bytes and a closing 00. A
    // 2048-bit key has a 256-byte block and so takes at most 245 bytes. The size < 12 test comes
    // first because a negative size - 11 would turn into a huge size_t.
    if (size < 12 || plain.size() > static_cast<std::size_t>(size - 11))
        throw CryptographicException("RSA input of " + std::to_string(plain.size()) +
                                     " bytes is longer than one block allows (" +
                                     std::to_string(size > 11 ? size - 11 : 0) + " bytes)");
    KeyCtx ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1)
        Fail("RSA set-up failed");
    std::size_t length = 0;
    // A null output only asks for the buffer size; the second call encrypts and sets length to the
    // bytes written.
    if (EVP_PKEY_encrypt(ctx.get(), nullptr, &length, plain.data(), plain.size()) != 1)
        Fail("RSA encryption failed");
    std::vector<std::uint8_t> out(length);
    if (EVP_PKEY_encrypt(ctx.get(), out.data(), &length, plain.data(), plain.size()) != 1)
        Fail("RSA encryption failed");
    out.resize(length);
    return out;
}

std::vector<std::uint8_t> RsaDecrypt(std::string_view xmlKey, std::span<const std::uint8_t> cipher) {
    const Key key = KeyFromXml(xmlKey, true);
    const int size = EVP_PKEY_get_size(key.get());
    // The cipher text must fill the block exactly: for a 2048-bit key 255 bytes are refused, not
    // padded with a leading zero.
    if (cipher.size() != static_cast<std::size_t>(size))
        throw CryptographicException("RSA cipher text of " + std::to_string(cipher.size()) +
                                     " bytes, the key's block is " + std::to_string(size));
    KeyCtx ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1)
        Fail("RSA set-up failed");
    // Newer OpenSSL answers a bad block with random bytes instead of an error; a wrong key must
    // fail here. (Versions without the parameter ignore it.)
    unsigned int implicitRejection = 0;
    OSSL_PARAM options[] = {OSSL_PARAM_construct_uint("implicit-rejection", &implicitRejection),
                            OSSL_PARAM_construct_end()};
    EVP_PKEY_CTX_set_params(ctx.get(), options);
    // Drops whatever the option call left on OpenSSL's error queue, so that it is not mixed with a
    // later failure.
    ERR_clear_error();
    std::size_t length = 0;
    if (EVP_PKEY_decrypt(ctx.get(), nullptr, &length, cipher.data(), cipher.size()) != 1)
        Fail("RSA decryption failed");
    std::vector<std::uint8_t> out(length);
    if (EVP_PKEY_decrypt(ctx.get(), out.data(), &length, cipher.data(), cipher.size()) != 1) {
        // Anything the failed call wrote is wiped before the throw.
        Cleanse(out);
        Fail("RSA decryption failed (the cipher text was not made for this key)");
    }
    // The first length was an upper bound; the second is the real plain-text size, so the unused
    // tail is cut off.
    out.resize(length);
    return out;
}

// Both texts are written from one key object, so they always match. EVP_RSA_gen uses the public
// exponent 65537.
RsaXmlKeyPair GenerateRsaXmlKeyPair(unsigned bits) {
    Key key(EVP_RSA_gen(bits));
    if (!key) Fail("RSA key generation failed");
    return {PublicXml(key.get()), PrivateXml(key.get())};
}

}  // namespace Rw::Crypto
