// base64 and every decrypt: GameUtility's AES text form, AESHelp's byte and text forms, one-block
// RSA under a private XML key, and the DER key readers. Only CryptographicException and
// FormatException (text that is not base64) may come out; what decrypts encrypts and decrypts
// back to the same plain bytes.
#include <string>

#include "foundation/base/format_exception.h"
#include "fuzz/fuzz_common.h"
#include "platform/base/settings.h"
#include "util/aes_help.h"
#include "util/base64.h"
#include "util/crypto_settings.h"
#include "util/cryptographic_exception.h"
#include "util/game_utility.h"
#include "util/rsa_key.h"

namespace {

using VexaLib::Cryptography::AESHelp;

// The first input byte modulo kModes picks the mode, so kModes stays last and a new mode goes
// before it.
enum Mode : std::uint8_t { Base64Text, GameText, AesBytes, AesText, Rsa, PublicDer, PrivateDer, kModes };
constexpr std::string_view kPassword = "fuzz password";

// The static is filled on the first call, and later calls return the same pair. Seeds and the
// entry point both call this before anything else, so the settings and GameUtility's key are in
// place before the first encrypt or decrypt.
const Rw::Crypto::RsaXmlKeyPair& Keys() {
    static const Rw::Crypto::RsaXmlKeyPair keys = [] {
        // Keys of this run only: the fuzzer needs some, never the installation's.
        engine::Settings::Set(Rw::Crypto::kSymmetricKeySetting, "fuzz-key-0123456789abcdefghijklm");
        engine::Settings::Set(Rw::Crypto::kAesSaltSetting, "fuzzsalt");
        GameUtility::CreateRijndaelKey();
        return Rw::Crypto::GenerateRsaXmlKeyPair(1024);
    }();
    return keys;
}

// Decodes or decrypts the input, then takes the plain bytes through an encrypt and a decrypt.
// Plain bytes are compared rather than encoded ones, because encoding again need not give the
// input's own spelling. Exceptions are left to the caller.
void Run(Mode mode, std::span<const std::uint8_t> bytes) {
    const std::string_view text = fuzz::AsText(bytes);
    switch (mode) {
        case Base64Text: {
            const auto plain = Base64::Decode(text);
            fuzz::ExpectSame(Base64::Decode(Base64::Encode(plain)), plain, "base64");
            break;
        }
        case GameText: {
            const std::string plain = GameUtility::Decrypt(text);
            fuzz::ExpectSame(GameUtility::Decrypt(GameUtility::Encrypt(plain)), plain, "GameUtility's AES");
            break;
        }
        case AesBytes: {
            const auto plain = AESHelp::Decrypt(bytes, kPassword);
            fuzz::ExpectSame(AESHelp::Decrypt(AESHelp::Encrypt(plain, kPassword), kPassword), plain,
                             "AESHelp bytes");
            break;
        }
        case AesText: {
            const std::string plain = AESHelp::Decrypt(text, kPassword);
            fuzz::ExpectSame(AESHelp::Decrypt(AESHelp::Encrypt(plain, kPassword), kPassword), plain,
                             "AESHelp text");
            break;
        }
        case Rsa: {
            const auto plain = Rw::Crypto::RsaDecrypt(Keys().privateXml, bytes);
            // A 1024-bit key has blocks of 128 bytes, and PKCS#1 v1.5 padding takes at least 11 of
            // them: 128 - 11 = 117.
            if (plain.size() > 117) fuzz::Fail("one RSA block gave more than it can hold");
            fuzz::ExpectSame(
                Rw::Crypto::RsaDecrypt(Keys().privateXml, Rw::Crypto::RsaEncrypt(Keys().publicXml, plain)),
                plain, "RSA");
            break;
        }
        // The key readers have no round trip here. The result is dropped, and the run shows only
        // whether anything but the two accepted exceptions comes out.
        case PublicDer:
            (void)Rw::Crypto::RsaPublicDerToXml(bytes);
            break;
        // Only PrivateDer is left for the default.
        default:
            (void)Rw::Crypto::RsaPrivateDerToXml(bytes);
    }
}

// Keys() comes first because the encryptions below use what it sets up. The plain text mixes
// characters of several bytes with ASCII; in UTF-8 it has 6 + 8 = 14 bytes, well inside one RSA
// block.
void Seeds(const fuzz::AddSeed& add) {
    Keys();
    const std::string plain = "勇者 level 7";
    add("base64", fuzz::WithSelector(Base64Text, fuzz::AsBytes(Base64::Encode(plain))));
    add("game_text", fuzz::WithSelector(GameText, fuzz::AsBytes(GameUtility::Encrypt(plain))));
    add("aes_bytes", fuzz::WithSelector(AesBytes, AESHelp::Encrypt(fuzz::AsBytes(plain), kPassword)));
    add("aes_text", fuzz::WithSelector(AesText, fuzz::AsBytes(AESHelp::Encrypt(plain, kPassword))));
    add("rsa", fuzz::WithSelector(Rsa, Rw::Crypto::RsaEncrypt(Keys().publicXml, fuzz::AsBytes(plain))));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Called before the input is looked at, so the first input already finds the keys, whether or
    // not Seeds has run in this process.
    Keys();
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    // Both refusals end the input quietly; an exception of another type escapes and ends the run.
    try {
        Run(static_cast<Mode>(selector % kModes), rest);
    } catch (const Rw::CryptographicException&) {
    } catch (const Rw::FormatException&) {
    }
    return 0;
}
