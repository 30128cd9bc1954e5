// Cryptographic helpers of GameUtility.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "platform/base/settings.h"
#include "util/base64.h"
#include "util/crypto_primitives.h"
#include "util/crypto_settings.h"
#include "util/cryptographic_exception.h"
#include "util/game_utility.h"
#include "util/p.h"
#include "util/rsa_key.h"
#include "util/unicode_text.h"

namespace {

std::string Utf8Text(std::vector<std::uint8_t>& plain) {
    std::string text = UnicodeText::ToValidUtf8({reinterpret_cast<const char*>(plain.data()), plain.size()});
    Rw::Crypto::Cleanse(plain);
    return text;
}

const std::vector<std::uint8_t>& RequireSymmetricKey() {
    if (GameUtility::rijndaelKey.empty())
        throw Rw::CryptographicException("no symmetric key: GameUtility::CreateRijndaelKey has not set one");
    return GameUtility::rijndaelKey;
}

std::string KeyOrSetting(const std::string& field, std::string_view setting) {
    return field.empty() ? Rw::Crypto::RequireSetting(setting) : field;
}

// Writes `text` as `file` through a private temporary file, so the file is owner-only from its
// first byte and a failed write leaves the old file in place.
void WriteOwnerOnly(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::string temp = (file.parent_path() / (file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());  // mode 0600
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot create " + file.string());
    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw std::system_error(error, std::generic_category(), "cannot write " + file.string());
    };
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || ::fsync(fd) != 0) fail(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        throw std::system_error(error, std::generic_category(), "cannot write " + file.string());
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        throw std::system_error(error, std::generic_category(), "cannot replace " + file.string());
    }
}

}  // namespace

void GameUtility::CreateRijndaelKey() {
    RW_PATCH_STATIC(GameUtility, CreateRijndaelKey);
    const std::optional<std::string> key = engine::Settings::Find(Rw::Crypto::kSymmetricKeySetting);
    if (!key || key->size() != 32) {
        P::LogError("GameUtility.CreateRijndaelKey: the setting \"" +
                    std::string(Rw::Crypto::kSymmetricKeySetting) +
                    (key ? "\" must be 32 bytes, it has " + std::to_string(key->size())
                         : std::string("\" is not configured")));
        return;
    }
    const auto bytes = Rw::Crypto::BytesOf(*key);
    rijndaelKey.assign(bytes.begin(), bytes.end());
}

std::string GameUtility::Encrypt(std::string_view toE) {
    RW_PATCH_STATIC(GameUtility, Encrypt, toE);
    return Base64::Encode(Rw::Crypto::AesEcbEncrypt(RequireSymmetricKey(), Rw::Crypto::BytesOf(toE)));
}

std::string GameUtility::Decrypt(std::string_view toD) {
    RW_PATCH_STATIC(GameUtility, Decrypt, toD);
    const std::vector<std::uint8_t> cipher = Base64::Decode(toD);
    std::vector<std::uint8_t> plain = Rw::Crypto::AesEcbDecrypt(RequireSymmetricKey(), cipher);
    return Utf8Text(plain);
}

std::string GameUtility::RSAPublicKeyJava2DotNet(std::string_view publicKey) {
    RW_PATCH_STATIC(GameUtility, RSAPublicKeyJava2DotNet, publicKey);
    return Rw::Crypto::RsaPublicDerToXml(Base64::Decode(publicKey));
}

std::string GameUtility::RSAPrivateKeyJava2DotNet(std::string_view privateKey) {
    RW_PATCH_STATIC(GameUtility, RSAPrivateKeyJava2DotNet, privateKey);
    std::vector<std::uint8_t> der = Base64::Decode(privateKey);
    struct Wipe {
        std::vector<std::uint8_t>& bytes;
        ~Wipe() { Rw::Crypto::Cleanse(bytes); }
    } wipe{der};
    return Rw::Crypto::RsaPrivateDerToXml(der);
}

void GameUtility::InitRSAKey() {
    RW_PATCH_STATIC(GameUtility, InitRSAKey);
    // Both converted before either is stored: a failure leaves the keys as they were.
    std::string publicXml =
        RSAPublicKeyJava2DotNet(KeyOrSetting(rsaPublicKey, Rw::Crypto::kRsaPublicKeySetting));
    std::string privateXml =
        RSAPrivateKeyJava2DotNet(KeyOrSetting(rsaPrivateKey, Rw::Crypto::kRsaPrivateKeySetting));
    rsaPublicKey = std::move(publicXml);
    Rw::Crypto::Cleanse(rsaPrivateKey);
    rsaPrivateKey = std::move(privateXml);
}

std::string GameUtility::RSAEncrypt(std::string_view content) {
    RW_PATCH_STATIC(GameUtility, RSAEncrypt, content);
    return Base64::Encode(Rw::Crypto::RsaEncrypt(KeyOrSetting(rsaPublicKey, Rw::Crypto::kRsaPublicKeySetting),
                                                 Rw::Crypto::BytesOf(content)));
}

std::string GameUtility::RSADecrypt(std::string_view content) {
    RW_PATCH_STATIC(GameUtility, RSADecrypt, content);
    const std::vector<std::uint8_t> cipher = Base64::Decode(content);
    std::vector<std::uint8_t> plain =
        Rw::Crypto::RsaDecrypt(KeyOrSetting(rsaPrivateKey, Rw::Crypto::kRsaPrivateKeySetting), cipher);
    return Utf8Text(plain);
}

std::string GameUtility::RSAJavaEncrypt(std::string_view publickey, std::string_view content) {
    RW_PATCH_STATIC(GameUtility, RSAJavaEncrypt, publickey, content);
    return Base64::Encode(
        Rw::Crypto::RsaEncrypt(RSAPublicKeyJava2DotNet(publickey), Rw::Crypto::BytesOf(content)));
}

void GameUtility::CreateRSAKey() {
    RW_PATCH_STATIC(GameUtility, CreateRSAKey);
    Rw::Crypto::RsaXmlKeyPair pair = Rw::Crypto::GenerateRsaXmlKeyPair(1024);
    const std::filesystem::path folder(engine::Application::DataPath());
    pair.privateXml += '\n';
    WriteOwnerOnly(folder / "PrivateKey.xml", pair.privateXml);
    Rw::Crypto::Cleanse(pair.privateXml);
    WriteOwnerOnly(folder / "PublicKey.xml", pair.publicXml + '\n');
}

std::string GameUtility::MD5Encrypt(std::string_view password) {
    RW_PATCH_STATIC(GameUtility, MD5Encrypt, password);
    if (password.empty()) return {};
    return Rw::Crypto::ToHex(Rw::Crypto::Md5(Rw::Crypto::BytesOf(password)), false);
}

std::string GameUtility::MD5Sign(std::string_view sign) {
    RW_PATCH_STATIC(GameUtility, MD5Sign, sign);
    std::string digest = MD5Encrypt(sign);
    for (char& c : digest)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return digest;
}
