/*
 * Wraps OpenSSL's digest and cipher calls so that callers pass spans and get owned buffers or an
 * exception. Each cipher operation makes its own context, feeds the whole input in one update and
 * then finalises; the file digest loops over chunks instead. No state is kept between calls, and
 * contexts are released by their owners even when a step throws. Decrypted bytes are handed out
 * only after the final step has accepted the padding or the tag, and are wiped if it refuses.
 */
#include "util/crypto_primitives.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/base/settings.h"
#include "util/crypto_settings.h"
#include "util/cryptographic_exception.h"
#include "util/openssl_error.h"

namespace Rw::Crypto {
namespace {

// Deleter for the owning pointer below, so that a throw between set-up and finalising still frees
// the context.
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }  // also clears the key schedule
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

using detail::Fail;

// EVP update calls take int lengths. The margin of 64 leaves room for the padding block, so the
// sum of written and last in AesEcb still fits an int.
int Length(std::size_t n, const char* what) {
    if (n > static_cast<std::size_t>(INT32_MAX - 64))
        throw CryptographicException(std::string(what) + ": input too large");
    return static_cast<int>(n);
}

// N must be the exact output size of md: OpenSSL writes the full digest into out before the
// written count is compared with N.
template <std::size_t N>
std::array<std::uint8_t, N> Digest(const EVP_MD* md, std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, N> out{};
    unsigned int written = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out.data(), &written, md, nullptr) != 1 || written != N)
        Fail("digest failed");
    return out;
}

// Shared by both directions; encrypt picks the direction and the error texts. Empty input encrypts
// to one 16-byte block of padding, while empty input to decryption fails in the final step.
std::vector<std::uint8_t> AesEcb(std::span<const std::uint8_t> key, std::span<const std::uint8_t> input,
                                 bool encrypt) {
    if (key.size() != 32)
        throw CryptographicException("AES-256 needs a 32-byte key, the key has " +
                                     std::to_string(key.size()) + " bytes");
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) Fail("out of memory for the cipher");
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1)
        Fail("AES set-up failed");
    const int inLength = Length(input.size(), "AES");
    // Padding adds 1 to 16 bytes, so one extra block is the most that encryption can need: 16
    // bytes in give 32 out, 20 give 32 as well.
    std::vector<std::uint8_t> out(input.size() + 16);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), inLength) != 1) {
        // When decrypting, out may already hold plain text, so it is wiped before the exception
        // frees it.
        Cleanse(out);
        Fail(encrypt ? "AES encryption failed" : "AES decryption failed");
    }
    int last = 0;
    // Writes the padded last block, or checks and strips the padding. It must continue at written,
    // behind what the update produced.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
        Cleanse(out);
        if (!encrypt) {
            // This failure gets its own message, so OpenSSL's queued error is dropped; left on the
            // thread, it could be mistaken for the cause of a later failure.
            ERR_clear_error();
            throw CryptographicException(
                "AES decryption failed: the padding is invalid (wrong key or damaged cipher text)");
        }
        Fail("AES encryption failed");
    }
    // Cuts the spare room away; after decryption this is where the padding disappears from the
    // length.
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

}  // namespace

// An empty value counts as not configured. The message names only the key, never the value.
std::string RequireSetting(std::string_view key) {
    std::optional<std::string> value = engine::Settings::Find(key);
    if (!value || value->empty())
        throw CryptographicException("the setting \"" + std::string(key) + "\" is not configured");
    return std::move(*value);
}

Sha1Digest Sha1(std::span<const std::uint8_t> bytes) {
    return Digest<20>(EVP_sha1(), bytes);
}

Md5Digest Md5(std::span<const std::uint8_t> bytes) {
    return Digest<16>(EVP_md5(), bytes);
}

Sha256Digest Sha256(std::span<const std::uint8_t> bytes) {
    return Digest<32>(EVP_sha256(), bytes);
}

bool Sha256Matches(std::span<const std::uint8_t> bytes, std::string_view hexDigest) {
    // With 64 characters guaranteed, every two-character substr below is full, the last one at 62.
    if (hexDigest.size() != 64) return false;
    const Sha256Digest digest = Sha256(bytes);
    for (std::size_t i = 0; i < digest.size(); ++i) {
        int value = 0;
        for (const char c : hexDigest.substr(2 * i, 2)) {
            int nibble;
            if (c >= '0' && c <= '9')
                nibble = c - '0';
            else if (c >= 'a' && c <= 'f')
                nibble = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                nibble = c - 'A' + 10;
            else
                return false;
            // Two digits make one byte: "a7" gives 10, then 10 * 16 + 7 = 167.
            value = value * 16 + nibble;
        }
        if (value != digest[i]) return false;
    }
    return true;
}

// Reads in 64 KiB chunks, so memory use does not grow with the file. Only ENOENT means "none"; a
// missing permission, for example, throws.
std::optional<Md5Digest> Md5OfFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw std::system_error(errno, std::generic_category(), "cannot open " + file.string());
    }
    // Closes the descriptor on every way out, including the throws below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    MdCtx ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) Fail("digest set-up failed");
    std::array<std::uint8_t, 64 * 1024> buffer;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            // A signal interrupted the read before any data came; trying again loses nothing.
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "cannot read " + file.string());
        }
        if (n == 0) break;
        if (EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<std::size_t>(n)) != 1)
            Fail("digest failed");
    }
    Md5Digest out{};
    unsigned int written = 0;
    if (EVP_DigestFinal_ex(ctx.get(), out.data(), &written) != 1 || written != out.size())
        Fail("digest failed");
    return out;
}

std::string ToHex(std::span<const std::uint8_t> bytes, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // High nibble first and always two digits, so 10 becomes "0a" and leading zeros survive.
    for (std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0x0F];
    }
    return out;
}

std::vector<std::uint8_t> AesEcbEncrypt(std::span<const std::uint8_t> key,
                                        std::span<const std::uint8_t> plain) {
    return AesEcb(key, plain, true);
}

std::vector<std::uint8_t> AesEcbDecrypt(std::span<const std::uint8_t> key,
                                        std::span<const std::uint8_t> cipher) {
    return AesEcb(key, cipher, false);
}

namespace {

// These two lengths fix the sealed layout and its 28 bytes of overhead; changing either makes
// existing boxes unreadable.
constexpr std::size_t kGcmNonce = 12;
constexpr std::size_t kGcmTag = 16;

// Expects nonce to point at kGcmNonce readable bytes. The set-up takes two steps: the cipher is
// chosen first, then the nonce length is set, and only then are key and nonce loaded.
CipherCtx GcmContext(std::span<const std::uint8_t> key, const std::uint8_t* nonce, bool encrypt) {
    if (key.size() != 32)
        throw CryptographicException("AES-256 needs a 32-byte key, the key has " +
                                     std::to_string(key.size()) + " bytes");
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) Fail("out of memory for the cipher");
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kGcmNonce), nullptr) != 1 ||
        EVP_CipherInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce, encrypt ? 1 : 0) != 1)
        Fail("AES-GCM set-up failed");
    return ctx;
}

// A null output pointer tells OpenSSL that the bytes are authenticated only. This has to run after
// the set-up and before any text is processed.
void GcmAssociate(EVP_CIPHER_CTX* ctx, std::span<const std::uint8_t> associated) {
    int written = 0;
    if (!associated.empty() && EVP_CipherUpdate(ctx, nullptr, &written, associated.data(),
                                                Length(associated.size(), "AES-GCM")) != 1)
        Fail("AES-GCM failed");
}

}  // namespace

std::vector<std::uint8_t> AesGcmSeal(std::span<const std::uint8_t> key, std::span<const std::uint8_t> plain,
                                     std::span<const std::uint8_t> associated) {
    // GCM does not pad, so the size is known up front: 5 plain bytes give 12 + 5 + 16 = 33, with
    // the tag starting at offset 17.
    std::vector<std::uint8_t> out(kGcmNonce + plain.size() + kGcmTag);
    // The nonce goes straight into the front of the result and is read from there by the set-up.
    // It must be new for each seal, since repeating one under the same key breaks GCM's
    // protection.
    if (RAND_bytes(out.data(), static_cast<int>(kGcmNonce)) != 1) Fail("no random nonce");
    CipherCtx ctx = GcmContext(key, out.data(), true);
    GcmAssociate(ctx.get(), associated);
    int written = 0;
    if (!plain.empty() && EVP_CipherUpdate(ctx.get(), out.data() + kGcmNonce, &written, plain.data(),
                                           Length(plain.size(), "AES-GCM")) != 1)
        Fail("AES-GCM failed");
    int last = 0;
    // The tag exists only once the final step has run, so it is fetched after it.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + kGcmNonce + written, &last) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kGcmTag),
                            out.data() + kGcmNonce + plain.size()) != 1)
        Fail("AES-GCM failed");
    return out;
}

std::vector<std::uint8_t> AesGcmOpen(std::span<const std::uint8_t> key, std::span<const std::uint8_t> sealed,
                                     std::span<const std::uint8_t> associated) {
    // Guards the subtraction below from wrapping round. Exactly 28 bytes is allowed: an empty
    // plain text whose tag is still checked.
    if (sealed.size() < kGcmNonce + kGcmTag)
        throw CryptographicException("AES-GCM: the sealed box is too short");
    const std::size_t length = sealed.size() - kGcmNonce - kGcmTag;
    CipherCtx ctx = GcmContext(key, sealed.data(), false);
    GcmAssociate(ctx.get(), associated);
    std::vector<std::uint8_t> out(length);
    int written = 0;
    if (length > 0 && EVP_CipherUpdate(ctx.get(), out.data(), &written, sealed.data() + kGcmNonce,
                                       Length(length, "AES-GCM")) != 1)
        Fail("AES-GCM failed");
    // The control call takes a non-const pointer, so the tag is copied out of the read-only input.
    std::array<std::uint8_t, kGcmTag> tag{};
    std::copy(sealed.end() - kGcmTag, sealed.end(), tag.begin());
    int last = 0;
    // The expected tag must be set before the final step, which does the comparison. Until that
    // succeeds, out holds unverified text, hence the wipe on failure.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kGcmTag), tag.data()) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
        ERR_clear_error();
        Cleanse(out);
        throw CryptographicException("AES-GCM: the sealed box does not open (damaged, or another key)");
    }
    return out;
}

// OPENSSL_cleanse is used because a plain memset on memory about to be freed may be optimised
// away.
void Cleanse(std::span<std::uint8_t> bytes) {
    if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
}

// Covers size() characters and leaves the length as it is, so call it before clearing or
// shortening the string.
void Cleanse(std::string& text) {
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
}

}  // namespace Rw::Crypto
