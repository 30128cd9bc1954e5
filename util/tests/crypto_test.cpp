// The cryptographic helpers against the openssl command-line tool as the other side: what is
// encrypted here decrypts there and the other way round, with keys made by openssl itself.
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/base/format_exception.h"
#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/base/settings.h"
#include "platform/testing/scratch_dir.h"
#include "util/aes_help.h"
#include "util/base64.h"
#include "util/crypto_primitives.h"
#include "util/crypto_settings.h"
#include "util/cryptographic_exception.h"
#include "util/game_utility.h"
#include "util/md5_help.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using VexaLib::Cryptography::AESHelp;
using VexaLib::Cryptography::MD5Help;

// Checks digests, the symmetric text cipher, the password cipher and RSA, both against fixed
// expected values and by handing files to an openssl process and reading files back. Keys and salt
// come in through scoped settings, while the forms ready for use sit in static fields of
// GameUtility and AESHelp. The base fixture therefore empties those fields around each test.
// CreateRijndaelKey or InitRSAKey has to run after the settings exist and before a text is
// encrypted. The tests need a shell and an openssl program that it can find.
constexpr char kSymmetricKey[] = "0123456789abcdefghijKLMNOPQRSTUV";
// Mixes ASCII with two three-byte characters: 19 bytes in UTF-8, which pad to two cipher blocks.
constexpr char kPlain[] = "VexaLib 加密 text";

// Copies by range, so zero bytes inside the data do not end the string.
std::string Bytes(const std::vector<std::uint8_t>& v) {
    return {v.begin(), v.end()};
}

// Runs a shell command quietly; true when it exited 0.
bool Sh(const std::string& command) {
    // Only the error output is discarded. Callers send the standard output to a file themselves,
    // and an openssl that is not installed shows up as false.
    return std::system((command + " 2>/dev/null").c_str()) == 0;
}

// Single quotes keep spaces and other shell characters in a path literal. The path itself must not
// contain a single quote.
std::string Quote(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

// The -K option of openssl takes the key as hex digits, so keys given as text pass through here
// first.
std::string Hex(std::string_view text) {
    return Rw::Crypto::ToHex(Rw::Crypto::BytesOf(text), false);
}

class CryptoTest : public ::testing::Test {
protected:
    // Clearing before as well as after a test makes it independent of what ran earlier in the same
    // process.
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    // These fields are static and outlive the fixture. A key left in one would let a test pass
    // that expects a missing key to fail.
    static void Clear() {
        GameUtility::rijndaelKey.clear();
        GameUtility::rsaPublicKey.clear();
        GameUtility::rsaPrivateKey.clear();
        // Back to "not read yet", so the next use of AESHelp takes the salt from the setting
        // again.
        AESHelp::salt.reset();
    }

    std::string Read(std::string_view name) const { return engine::test::ScratchDir::Read(dir / name); }
    // Returns the full path, so a caller can quote it straight into a command.
    std::filesystem::path Write(std::string_view name, std::string_view bytes) const {
        return dir.Write(name, bytes);
    }

    // Belongs to the fixture, so each test works in its own directory and may reuse simple file
    // names.
    engine::test::ScratchDir dir;
};

// ---- digests -------------------------------------------------------------------------------------

// RFC 1321, appendix A.5.
TEST_F(CryptoTest, Md5MatchesTheRfcVectorsInBothCases) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [input, lower] : vectors) {
        std::string upper = lower;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The MD5Help form gives upper case, and for empty input it gives the digest of zero
        // bytes, unlike the two GameUtility forms below.
        EXPECT_EQ(MD5Help::GetMD5(std::string_view(input)), upper) << input;
        // The GameUtility forms give nothing for an empty text, not the digest of zero bytes.
        EXPECT_EQ(GameUtility::MD5Encrypt(input), *input ? std::string(lower) : std::string()) << input;
        EXPECT_EQ(GameUtility::MD5Sign(input), *input ? upper : std::string()) << input;
    }
}

// RFC 3174, section 7.3: the key derivation of AESHelp stands on these.
TEST_F(CryptoTest, Sha1MatchesTheRfcVectors) {
    EXPECT_EQ(Rw::Crypto::ToHex(Rw::Crypto::Sha1(Rw::Crypto::BytesOf("abc")), false),
              "a9993e364706816aba3e25717850c26c9cd0d89d");
    // This message has 56 bytes. With the marker byte and the 8-byte length it needs 65, so the
    // padding spills into a second block.
    EXPECT_EQ(
        Rw::Crypto::ToHex(
            Rw::Crypto::Sha1(Rw::Crypto::BytesOf("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
            false),
        "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    // A million bytes are exactly 15,625 blocks of 64, so this covers many rounds and then a final
    // block made of padding alone.
    const std::string million(1000000, 'a');
    EXPECT_EQ(Rw::Crypto::ToHex(Rw::Crypto::Sha1(Rw::Crypto::BytesOf(million)), false),
              "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

// FIPS 180-2, appendix B: the cached scripts are checked against these digests.
TEST_F(CryptoTest, Sha256MatchesTheFipsVectorsAndOpenssl) {
    const std::string million(1000000, 'a');
    const std::pair<std::string, const char*> vectors[] = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {million, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    };
    for (const auto& [input, hex] : vectors)
        EXPECT_EQ(Rw::Crypto::ToHex(Rw::Crypto::Sha256(Rw::Crypto::BytesOf(input)), false), hex);
    // The carriage return and line feed must reach the digest unchanged, so the file has to be
    // written and read as raw bytes.
    const auto file = Write("script.txt", std::string("print('x')\r\n") + std::string(5000, 'y'));
    // With -r the digest stands first in the output and the file name after it, which is why the
    // first 64 characters are enough.
    ASSERT_TRUE(Sh("openssl dgst -sha256 -r " + Quote(file) + " > " + Quote(dir / "script.sha")));
    const std::string expected = Read("script.sha").substr(0, 64);
    const std::string bytes = Read("script.txt");
    EXPECT_TRUE(Rw::Crypto::Sha256Matches(Rw::Crypto::BytesOf(bytes), expected));
    std::string upper = expected;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The expected digest may be written in either case.
    EXPECT_TRUE(Rw::Crypto::Sha256Matches(Rw::Crypto::BytesOf(bytes), upper));
    std::string flipped = expected;
    // Changes only the last digit, so a comparison that stopped early would still accept it.
    flipped[63] = flipped[63] == '0' ? '1' : '0';
    // After the wrong digit come a digest one digit short, one digit long, one of the right length
    // without hex digits, and an empty one. None of them may match.
    for (const std::string& bad :
         {flipped, expected.substr(0, 63), expected + "0", std::string(64, 'g'), std::string()})
        EXPECT_FALSE(Rw::Crypto::Sha256Matches(Rw::Crypto::BytesOf(bytes), bad)) << bad;
}

TEST_F(CryptoTest, FileMd5IsTheDigestOfTheWholeFileAndNoneWhenMissing) {
    // A three-byte file whose digest is also among the fixed vectors above, so this part needs no
    // openssl.
    const auto file = Write("f.bin", std::string("abc"));
    EXPECT_EQ(MD5Help::GetFileMD5(file.string()),
              std::optional<std::string>("900150983CD24FB0D6963F7D28E17F72"));
    // Larger than one read buffer, checked against openssl's own digest.
    const auto big = Write("big.bin", std::string(200000, 'x') + "tail");
    ASSERT_TRUE(Sh("openssl dgst -md5 -r " + Quote(big) + " > " + Quote(dir / "big.md5")));
    // openssl writes lower case and GetFileMD5 upper case, so the 32 digits are converted before
    // the comparison.
    std::string expected = Read("big.md5").substr(0, 32);
    for (char& c : expected)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(MD5Help::GetFileMD5(big.string()), std::optional<std::string>(expected));
    // A missing file gives an empty optional, which a caller can tell apart from the digest of an
    // empty file.
    EXPECT_EQ(MD5Help::GetFileMD5((dir / "missing.bin").string()), std::nullopt);
}

// ---- the symmetric text key ------------------------------------------------------------------

class SymmetricKeyTest : public CryptoTest {
protected:
    // The base SetUp comes first because it empties the key field; in the other order it would
    // wipe the key just created. The setting is a member and so is in place before SetUp runs.
    void SetUp() override {
        CryptoTest::SetUp();
        GameUtility::CreateRijndaelKey();
    }
    engine::ScopedSetting key{Rw::Crypto::kSymmetricKeySetting, kSymmetricKey};
};

// Golden: `openssl enc -aes-256-ecb -K <hex of the key>` of the same bytes.
TEST_F(SymmetricKeyTest, EncryptGivesTheBytesOfOpensslAndDecryptReadsThemBack) {
    EXPECT_EQ(GameUtility::Encrypt(kPlain), "jvZSBEKPtjoaHTFw1OVaD6UJU5r8aPipoK3e4EwZZ1E=");
    // Empty text still encrypts to one full block of padding, 16 bytes or 24 base64 characters.
    EXPECT_EQ(GameUtility::Encrypt(""), "GAvY1u4G0hL915bO9dXokg==");
    EXPECT_EQ(GameUtility::Decrypt("jvZSBEKPtjoaHTFw1OVaD6UJU5r8aPipoK3e4EwZZ1E="), kPlain);
    EXPECT_EQ(GameUtility::Decrypt("GAvY1u4G0hL915bO9dXokg=="), "");
}

TEST_F(SymmetricKeyTest, TextsCrossToOpensslAndBack) {
    const std::string text = "玩家 42 | score=9001 | ok";
    Write("ours.b64", GameUtility::Encrypt(text));
    // The options -a -A make openssl read base64 on a single line, the form in which Encrypt
    // returns it.
    ASSERT_TRUE(Sh("openssl enc -d -aes-256-ecb -K " + Hex(kSymmetricKey) + " -a -A -in " +
                   Quote(dir / "ours.b64") + " -out " + Quote(dir / "ours.txt")));
    EXPECT_EQ(Read("ours.txt"), text);

    // Now the other direction: openssl encrypts the same text with the same key, and Decrypt has
    // to accept its output.
    Write("theirs.txt", text);
    ASSERT_TRUE(Sh("openssl enc -aes-256-ecb -K " + Hex(kSymmetricKey) + " -a -A -in " +
                   Quote(dir / "theirs.txt") + " -out " + Quote(dir / "theirs.b64")));
    EXPECT_EQ(GameUtility::Decrypt(Read("theirs.b64")), text);
}

TEST_F(SymmetricKeyTest, PaddingAlwaysAddsABlockAndTheSameInputGivesTheSameText) {
    // Lengths follow from the padding: 15 bytes fill up to 16, which is 24 base64 characters; 16
    // bytes become 32, which is 44; 32 bytes become 48, which is 64.
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 24}, {"123456789012345", 24}, {"1234567890123456", 44}, {std::string(32, 'z'), 64}};
    for (const auto& [input, length] : cases) {
        const std::string once = GameUtility::Encrypt(input);
        EXPECT_EQ(once.size(), length) << input.size() << " bytes";
        // This mode uses no random start value, so repeating the call gives identical text.
        EXPECT_EQ(GameUtility::Encrypt(input), once);
        EXPECT_EQ(GameUtility::Decrypt(once), input);
    }
}

TEST_F(SymmetricKeyTest, BadCipherTextsFail) {
    // Fails while the base64 is decoded, before the cipher is reached, hence the different
    // exception type.
    EXPECT_THROW(GameUtility::Decrypt("not base64!"), Rw::FormatException);
    // Whole blocks under another key: the padding check catches it (or, rarely, wrong text).
    const std::vector<std::uint8_t> other = Rw::Crypto::AesEcbEncrypt(
        Rw::Crypto::BytesOf("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"), Rw::Crypto::BytesOf(kPlain));
    try {
        // Both outcomes are accepted, because a wrong key can by chance leave bytes that look like
        // valid padding. What must not happen is that the original text comes back.
        EXPECT_NE(GameUtility::Decrypt(Base64::Encode(other)), kPlain);
    } catch (const Rw::CryptographicException& e) {
        EXPECT_THAT(e.what(), HasSubstr("padding"));
    }
    // Not a whole number of blocks.
    EXPECT_THROW(GameUtility::Decrypt("AAAA"), Rw::CryptographicException);
}

TEST_F(CryptoTest, WithoutAUsableKeyEncryptFailsAndTheKeyIsNeverLogged) {
    EXPECT_THROW(GameUtility::Encrypt("x"), Rw::CryptographicException);  // CreateRijndaelKey not run
    // In turn no setting at all, a key of 27 bytes and one of 33, a single byte more than the 32
    // that are needed.
    const char* const badKeys[] = {nullptr, "short-key-of-the-wrong-size",
                                   "0123456789abcdefghijKLMNOPQRSTUVW"};
    for (const char* bad : badKeys) {
        // The optional lets the setting exist for one pass of the loop only and leaves it out
        // altogether for the null entry.
        std::optional<engine::ScopedSetting> setting;
        if (bad) setting.emplace(Rw::Crypto::kSymmetricKeySetting, bad);
        // Starts before CreateRijndaelKey, so it catches what that call logs about the key.
        engine::LogCapture log;
        GameUtility::CreateRijndaelKey();
        // An unsuitable key is not stored, neither cut nor filled up. CreateRijndaelKey itself
        // just logs; the error comes with the first Encrypt or Decrypt.
        EXPECT_TRUE(GameUtility::rijndaelKey.empty());
        // The message has to name the setting, so that someone reading the log knows what to
        // correct, but the value must stay out of it.
        EXPECT_TRUE(log.Contains(Rw::Crypto::kSymmetricKeySetting));
        if (bad) {
            EXPECT_FALSE(log.Contains(bad));
        }
        EXPECT_THROW(GameUtility::Encrypt("x"), Rw::CryptographicException);
        EXPECT_THROW(GameUtility::Decrypt("GAvY1u4G0hL915bO9dXokg=="), Rw::CryptographicException);
    }
}

// ---- AESHelp ---------------------------------------------------------------------------------

class AesHelpTest : public CryptoTest {
protected:
    // 6 characters, 17 bytes of UTF-8, like the installation's salt.
    engine::ScopedSetting salt{Rw::Crypto::kAesSaltSetting, "测试用的盐é"};
};

// Golden: the key is SHA-1 chained 100 times over password + salt (computed independently), and
// the cipher text is openssl's AES-256-ECB under that key.
constexpr char kDerivedKeyHex[] = "62b5dac7e89e6b5f934fe6a3943b31ac8156e459c07747c1cf2b937e75d526fc";
// Contains a space, which counts like any other character; a test below adds one more at the end
// to get a different password.
constexpr char kPassword[] = "p@ss word";

TEST_F(AesHelpTest, EncryptMatchesTheDerivedKeyGoldenAndOpenssl) {
    EXPECT_EQ(AESHelp::Encrypt(std::string_view(kPlain), kPassword),
              "yU++pTHQcZ/Hit3tdKuKAjumuSJ9HrR5QzF/DvWeRhU=");
    // The explicit string_view picks the text overload, which takes base64. The byte overload
    // further down works on raw cipher bytes.
    EXPECT_EQ(AESHelp::Decrypt(std::string_view("yU++pTHQcZ/Hit3tdKuKAjumuSJ9HrR5QzF/DvWeRhU="), kPassword),
              kPlain);

    const std::string bytes = "\x00\x01\xfe\xff binary";
    // This overload returns the cipher bytes without base64, so the openssl command below has no
    // -a option.
    const std::vector<std::uint8_t> cipher = AESHelp::Encrypt(Rw::Crypto::BytesOf(bytes), kPassword);
    Write("aes.bin", Bytes(cipher));
    // Here openssl gets the derived key directly. If it can decrypt, the derivation from password
    // and salt gave exactly that key.
    ASSERT_TRUE(Sh(std::string("openssl enc -d -aes-256-ecb -K ") + kDerivedKeyHex + " -in " +
                   Quote(dir / "aes.bin") + " -out " + Quote(dir / "aes.txt")));
    EXPECT_EQ(Read("aes.txt"), bytes);
    EXPECT_EQ(Bytes(AESHelp::Decrypt(std::span<const std::uint8_t>(cipher), kPassword)), bytes);
}

TEST_F(AesHelpTest, AnotherPasswordNeverGivesTheInput) {
    const std::string cipher = AESHelp::Encrypt(std::string_view("secret text"), kPassword);
    // A trailing space, a different case and an empty password each have to count as another
    // password.
    for (const char* other : {"p@ss word ", "P@ss word", ""}) {
        // A wrong key mostly fails at the padding, but the padding can fit by chance. Then the
        // text must at least differ, so the exception is allowed and not required.
        try {
            EXPECT_NE(AESHelp::Decrypt(std::string_view(cipher), other), "secret text") << other;
        } catch (const Rw::CryptographicException&) {
        }
    }
}

TEST_F(CryptoTest, AesHelpWithoutTheSaltSettingFailsAndTakesTheSaltOnce) {
    EXPECT_THROW(AESHelp::Encrypt(std::string_view("x"), "pw"), Rw::CryptographicException);
    // The failed call must not store an empty salt, or the setting made below would no longer be
    // read.
    EXPECT_FALSE(AESHelp::salt.has_value());
    {
        // Lives only to the end of this block. The last call of the test runs without the setting
        // and depends on the value kept in AESHelp::salt.
        engine::ScopedSetting salt(Rw::Crypto::kAesSaltSetting, "测试用的盐é");
        EXPECT_EQ(AESHelp::Encrypt(std::string_view(kPlain), kPassword),
                  "yU++pTHQcZ/Hit3tdKuKAjumuSJ9HrR5QzF/DvWeRhU=");
    }
    // Kept from the first use.
    EXPECT_EQ(AESHelp::Encrypt(std::string_view(kPlain), kPassword),
              "yU++pTHQcZ/Hit3tdKuKAjumuSJ9HrR5QzF/DvWeRhU=");
}

// ---- RSA -------------------------------------------------------------------------------------

// A 1024-bit pair made by openssl for the suite: PEM for the tool, base64 DER for the settings.
class RsaTest : public CryptoTest {
protected:
    // Runs once for the whole suite, because generating RSA keys is slow. It comes before the
    // first fixture object is built, whose members already read the key files.
    static void SetUpTestSuite() {
        s_keys = std::make_unique<engine::test::ScratchDir>();
        MakePair(*s_keys, "a");
        MakePair(*s_keys, "b");
    }
    // A static pointer would otherwise hold the directory until the program ends.
    static void TearDownTestSuite() { s_keys.reset(); }

    // Writes four files per name: the private key as PEM and DER, and the public key as DER and
    // PEM. All come from the one generated key, so they belong together.
    static void MakePair(const engine::test::ScratchDir& d, const std::string& name) {
        const auto pem = d / (name + ".pem");
        ASSERT_TRUE(Sh("openssl genrsa -out " + Quote(pem) + " 1024"));
        // Without -traditional: the private key setting needs the PKCS#8 form, and a later test
        // shows that PKCS#1 is refused.
        ASSERT_TRUE(Sh("openssl rsa -in " + Quote(pem) + " -outform DER -out " + Quote(d / (name + ".der"))));
        ASSERT_TRUE(Sh("openssl rsa -in " + Quote(pem) + " -pubout -outform DER -out " +
                       Quote(d / (name + ".pub.der"))));
        ASSERT_TRUE(Sh("openssl rsa -in " + Quote(pem) + " -pubout -out " + Quote(d / (name + ".pub.pem"))));
    }
    static std::filesystem::path Key(const std::string& file) { return *s_keys / file; }
    // The settings hold text, so the binary DER file is encoded on the way.
    static std::string DerBase64(const std::string& file) {
        return Base64::Encode(std::string_view(engine::test::ScratchDir::Read(Key(file))));
    }

    // Decrypts a base64 text of ours with openssl and the PEM private key of `pair`.
    std::string OpensslDecrypt(const std::string& cipherBase64, const std::string& pair) {
        // The steps use fixed file names in the test's directory, so a second call overwrites the
        // files of the first.
        Write("c.b64", cipherBase64);
        EXPECT_TRUE(Sh("openssl base64 -d -A -in " + Quote(dir / "c.b64") + " -out " + Quote(dir / "c.bin")));
        // The padding is named explicitly because both sides must use the same one for the text to
        // come out.
        EXPECT_TRUE(Sh("openssl pkeyutl -decrypt -inkey " + Quote(Key(pair + ".pem")) +
                       " -pkeyopt rsa_padding_mode:pkcs1 -in " + Quote(dir / "c.bin") + " -out " +
                       Quote(dir / "p.bin")));
        return Read("p.bin");
    }

    // The settings hold pair a. Pair b has no setting and plays the foreign key in the tests
    // below.
    engine::ScopedSetting publicKey{Rw::Crypto::kRsaPublicKeySetting, DerBase64("a.pub.der")};
    engine::ScopedSetting privateKey{Rw::Crypto::kRsaPrivateKeySetting, DerBase64("a.der")};
    static inline std::unique_ptr<engine::test::ScratchDir> s_keys;
};

TEST_F(RsaTest, ConfiguredPublicKeyHasTheSpecifiedTextForm) {
    // (The private key's text is usually 848 characters, shorter when a number has leading zeros.)
    EXPECT_EQ(DerBase64("a.pub.der").size(), 216u);
}

TEST_F(RsaTest, XmlFormsCarryOpensslsNumbers) {
    const std::string pub = GameUtility::RSAPublicKeyJava2DotNet(DerBase64("a.pub.der"));
    EXPECT_THAT(pub, StartsWith("<RSAKeyValue><Modulus>"));
    // AQAB is base64 for the bytes 01 00 01, the exponent 65537 that openssl uses by default.
    EXPECT_THAT(pub, HasSubstr("</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>"));
    const std::string priv = GameUtility::RSAPrivateKeyJava2DotNet(DerBase64("a.der"));
    const std::size_t modulusEnd = pub.find("</Modulus>");
    // Both forms begin with the same modulus element, so the text up to its closing tag has to be
    // identical.
    EXPECT_EQ(priv.substr(0, modulusEnd), pub.substr(0, modulusEnd));
    for (const char* element : {"<P>", "<Q>", "<DP>", "<DQ>", "<InverseQ>", "<D>"})
        EXPECT_THAT(priv, HasSubstr(element));
    EXPECT_THAT(priv, HasSubstr("</D></RSAKeyValue>"));

    // The modulus is openssl's, as unsigned big-endian bytes without a leading zero.
    ASSERT_TRUE(Sh("openssl rsa -pubin -in " + Quote(Key("a.pub.pem")) + " -noout -modulus > " +
                   Quote(dir / "m.txt")));
    std::string modulusHex = Read("m.txt");
    // openssl prints "Modulus=" and then the hex digits; 1024 bits are 128 bytes or 256 digits.
    modulusHex = modulusHex.substr(modulusHex.find('=') + 1, 256);
    // The opening "<RSAKeyValue><Modulus>" is 22 characters long, so the number starts at index
    // 22.
    const std::string modulusB64 = pub.substr(22, modulusEnd - 22);
    const std::vector<std::uint8_t> modulus = Base64::Decode(modulusB64);
    EXPECT_EQ(modulus.size(), 128u);
    std::string upper = Rw::Crypto::ToHex(modulus, true);
    EXPECT_EQ(upper, modulusHex);
}

TEST_F(RsaTest, TextsEncryptedHereDecryptWithOpenssl) {
    GameUtility::InitRSAKey();
    const std::string text = "token=abc123&用户=42";
    const std::string first = GameUtility::RSAEncrypt(text);
    const std::string second = GameUtility::RSAEncrypt(text);
    // The cipher text has the size of the modulus, 128 bytes, whatever the length of the input.
    // That makes 172 base64 characters.
    EXPECT_EQ(first.size(), 172u);
    EXPECT_NE(first, second);  // random padding
    EXPECT_EQ(OpensslDecrypt(first, "a"), text);
    EXPECT_EQ(OpensslDecrypt(second, "a"), text);
    // With a key given as base64 DER: pair b.
    EXPECT_EQ(OpensslDecrypt(GameUtility::RSAJavaEncrypt(DerBase64("b.pub.der"), text), "b"), text);
}

TEST_F(RsaTest, TextsEncryptedByOpensslDecryptHere) {
    GameUtility::InitRSAKey();
    const std::string text = "服务器 says hello";
    Write("plain.txt", text);
    ASSERT_TRUE(Sh("openssl pkeyutl -encrypt -pubin -inkey " + Quote(Key("a.pub.pem")) +
                   " -pkeyopt rsa_padding_mode:pkcs1 -in " + Quote(dir / "plain.txt") + " -out " +
                   Quote(dir / "c.bin")));
    // openssl wrote raw bytes and RSADecrypt expects base64, so the file is encoded first.
    EXPECT_EQ(GameUtility::RSADecrypt(Base64::Encode(std::string_view(Read("c.bin")))), text);
}

TEST_F(RsaTest, OneBlockOnlyAndForeignCipherTextsFail) {
    GameUtility::InitRSAKey();
    // 117 bytes fit a 1024-bit block; bytes are counted, not characters.
    EXPECT_EQ(OpensslDecrypt(GameUtility::RSAEncrypt(std::string(117, 'x')), "a"), std::string(117, 'x'));
    std::string cjk;
    // Each of these characters takes three bytes in UTF-8, so 39 of them make exactly 117 bytes.
    for (int i = 0; i < 39; ++i)
        cjk += "字";
    EXPECT_NO_THROW(GameUtility::RSAEncrypt(cjk));  // 117 bytes
    // One byte too many in the first text. The second has just 40 characters but 120 bytes, so a
    // limit counted in characters would let it through.
    for (const std::string& tooLong : {std::string(118, 'x'), cjk + "字"}) {
        try {
            GameUtility::RSAEncrypt(tooLong);
            // Records the failure without leaving the test, so the second text is tried as well.
            ADD_FAILURE() << tooLong.size() << " bytes were encrypted";
        } catch (const Rw::CryptographicException& e) {
            // The message has to state the limit: 128 bytes of block less the 11 that the padding
            // needs at least.
            EXPECT_THAT(e.what(), HasSubstr("117"));
        }
    }
    // Made for pair b: not readable with a's private key.
    const std::string foreign = GameUtility::RSAJavaEncrypt(DerBase64("b.pub.der"), "for b");
    EXPECT_THROW(GameUtility::RSADecrypt(foreign), Rw::CryptographicException);
    // Valid base64, but only three bytes and so no whole RSA block. The next text is not base64
    // and fails earlier, with the other exception type.
    EXPECT_THROW(GameUtility::RSADecrypt("AAAA"), Rw::CryptographicException);
    EXPECT_THROW(GameUtility::RSADecrypt("*"), Rw::FormatException);
}

TEST_F(RsaTest, InitRsaKeyRunsOnceAndKeysNeedIt) {
    // Before InitRSAKey the stored forms are DER base64, which does not load as an XML key.
    EXPECT_THROW(GameUtility::RSAEncrypt("x"), Rw::CryptographicException);
    GameUtility::InitRSAKey();
    const std::string pub = GameUtility::rsaPublicKey;
    const std::string priv = GameUtility::rsaPrivateKey;
    EXPECT_THAT(pub, StartsWith("<RSAKeyValue>"));
    // A second run ends in a format error. It has to leave both fields as they were, so the keys
    // of the first run go on working, as the last check shows.
    EXPECT_THROW(GameUtility::InitRSAKey(), Rw::FormatException);
    EXPECT_EQ(GameUtility::rsaPublicKey, pub);
    EXPECT_EQ(GameUtility::rsaPrivateKey, priv);
    EXPECT_EQ(GameUtility::RSADecrypt(GameUtility::RSAEncrypt("still works")), "still works");
}

TEST_F(RsaTest, KeysThatAreNotDerRsaKeysOfTheRightKindFail) {
    // The same key as pair a but in the PKCS#1 layout, so only the wrapping differs from what the
    // private key conversion takes.
    ASSERT_TRUE(Sh("openssl rsa -in " + Quote(Key("a.pem")) + " -traditional -outform DER -out " +
                   Quote(dir / "pkcs1.der")));
    // An elliptic curve key is well-formed DER that holds a different kind of key.
    ASSERT_TRUE(Sh("openssl ecparam -name prime256v1 -genkey -noout -out " + Quote(dir / "ec.pem")));
    ASSERT_TRUE(Sh("openssl pkey -in " + Quote(dir / "ec.pem") + " -pubout -outform DER -out " +
                   Quote(dir / "ec.der")));
    const std::string pkcs1 = Base64::Encode(std::string_view(Read("pkcs1.der")));
    const std::string ec = Base64::Encode(std::string_view(Read("ec.der")));
    const std::string der = DerBase64("a.pub.der");
    // The first 30 bytes only: the base64 is valid, but the structure inside breaks off.
    const std::string truncated = Base64::Encode(std::string_view(Read("ec.der")).substr(0, 30));

    EXPECT_THROW(GameUtility::RSAPublicKeyJava2DotNet("<not base64>"), Rw::FormatException);
    // Beside the wrong kind and the cut one, this includes the private key given as a public one.
    // Empty text is valid base64 of nothing, so it fails as a key and not as a format error.
    for (const std::string& bad : {ec, truncated, DerBase64("a.der"), std::string()})
        EXPECT_THROW(GameUtility::RSAPublicKeyJava2DotNet(bad), Rw::CryptographicException);
    // The mirror case has the PKCS#1 form and the public key given as a private one.
    for (const std::string& bad : {pkcs1, der, truncated, std::string()})
        EXPECT_THROW(GameUtility::RSAPrivateKeyJava2DotNet(bad), Rw::CryptographicException);
}

TEST_F(CryptoTest, MissingRsaSettingsFailNamingTheSetting) {
    try {
        // Uses the base fixture, which makes no settings. Both keys are absent, and the error has
        // to name the public one.
        GameUtility::InitRSAKey();
        ADD_FAILURE() << "no keys are configured";
    } catch (const Rw::CryptographicException& e) {
        EXPECT_THAT(e.what(), HasSubstr(Rw::Crypto::kRsaPublicKeySetting));
    }
}

TEST_F(RsaTest, CreateRsaKeyWritesAWorkingOwnerOnlyPair) {
    // CreateRSAKey writes its files below the data path, so that is pointed at the test's
    // directory first.
    engine::Application::SetDataPath(dir.Path().string());
    // Resets the application in a destructor, so the data path does not leak into later tests even
    // when an ASSERT leaves this one early.
    struct RestoreDataPath {
        ~RestoreDataPath() { engine::Application::Reset(); }
    } restore;
    // An older, world-readable file is replaced.
    Write("PrivateKey.xml", "old");
    // The old file is readable by everyone. Writing into it would keep that mode, so the check for
    // 0600 below needs the mode to be changed or the file replaced.
    std::filesystem::permissions(dir / "PrivateKey.xml", std::filesystem::perms(0644));

    GameUtility::CreateRSAKey();
    for (const char* name : {"PrivateKey.xml", "PublicKey.xml"}) {
        struct stat st {};
        ASSERT_EQ(::stat((dir / name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
        const std::string text = Read(name);
        EXPECT_THAT(text, StartsWith("<RSAKeyValue><Modulus>"));
        // The first line break is also the last character, so the key is a single line with one
        // newline at its end.
        EXPECT_EQ(text.find('\n'), text.size() - 1) << name;
    }
    std::string pub = Read("PublicKey.xml");
    std::string priv = Read("PrivateKey.xml");
    // Removes that newline, leaving the bare XML for the key fields.
    pub.pop_back();
    priv.pop_back();
    EXPECT_THAT(priv, HasSubstr("<InverseQ>"));
    // Assigned directly and without InitRSAKey, since the files already hold the XML form that
    // this call would produce.
    GameUtility::rsaPublicKey = pub;
    GameUtility::rsaPrivateKey = priv;
    EXPECT_EQ(Base64::Decode(pub.substr(22, pub.find("</Modulus>") - 22)).size(), 128u);
    // Encrypting with one file and decrypting with the other shows that the two belong to the same
    // pair.
    EXPECT_EQ(GameUtility::RSADecrypt(GameUtility::RSAEncrypt("new pair")), "new pair");
    // The directory held nothing but the old private key before, so two files mean that just the
    // new pair is there.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    EXPECT_EQ(files, 2u);  // no temporary files left behind
}

}  // namespace
