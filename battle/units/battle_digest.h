#pragma once
// A running hash of a battle: the exact bits of named values (floats as their IEEE bits, never
// printed or rounded) and the texts of its event log, in the order they were added. Two runs of
// one seed and one input give the same digest, bit for bit, in any process on any machine; the
// first value that differs changes it. Cheap enough to feed every frame.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

// A field name fixed when the program is built (`digest.Add<"own">(hp)`): its framing bytes are
// constants of the code, mixed inline. The digest is the same as for Add("own", hp).
template <std::size_t N>
struct BattleDigestName {
    constexpr BattleDigestName(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            chars[i] = text[i];
    }
    static constexpr std::size_t kSize = N - 1;  // without the closing zero
    char chars[N] = {};
};

namespace battle_digest_detail {

inline constexpr std::uint64_t kPrime = 1099511628211ULL;  // FNV-1a, 64-bit
// Three steps of a zero byte at once: (h ^ 0) * p three times is h * p^3 (mod 2^64).
inline constexpr std::uint64_t kPrimeCubed = kPrime * kPrime * kPrime;

// One FNV-1a step.
constexpr std::uint64_t MixByte(std::uint64_t hash, std::uint64_t byte) {
    return (hash ^ byte) * kPrime;
}

// The n low bytes of word, lowest first.
template <int N>
constexpr std::uint64_t MixWord(std::uint64_t hash, std::uint64_t word) {
#pragma GCC unroll 8
    for (int i = 0; i < N; ++i) {
        hash = MixByte(hash, word & 0xffu);
        word >>= 8;
    }
    return hash;
}

// A field's tag, length and fixed name, one byte at a time.
template <BattleDigestName Name, char Tag>
constexpr std::uint64_t MixNamedBytewise(std::uint64_t hash) {
    static_assert(Name.kSize < 256, "a fixed name's length is one byte and three zero bytes");
    hash = MixByte(hash, static_cast<unsigned char>(Tag));
    hash = MixByte(hash, Name.kSize) * kPrimeCubed;
#pragma GCC unroll 16
    for (std::size_t i = 0; i < Name.kSize; ++i)
        hash = MixByte(hash, static_cast<unsigned char>(Name.chars[i]));
    return hash;
}

// The same steps folded into one multiply and one add. A step's xor changes only the hash's low
// byte, so it adds (l ^ byte) - l for that low byte l, and the low byte of a product depends only
// on the factors' low bytes: the low bytes met along fixed bytes follow from the first one alone.
// So n fixed steps take hash to hash * p^n + offset[hash & 0xff], every offset worked out by the
// compiler once per name and tag (as the steps from the low byte alone, less its multiple).
template <BattleDigestName Name, char Tag>
struct NamedFraming {
    static constexpr std::uint64_t kPower = [] {
        std::uint64_t power = 1;
        for (std::size_t i = 0; i < Name.kSize + 5; ++i)  // tag, four length bytes, the name
            power *= kPrime;
        return power;
    }();
    static constexpr std::array<std::uint64_t, 256> kOffsets = [] {
        std::array<std::uint64_t, 256> offsets{};
        for (std::uint64_t low = 0; low < 256; ++low)
            offsets[low] = MixNamedBytewise<Name, Tag>(low) - low * kPower;
        return offsets;
    }();
};

template <BattleDigestName Name, char Tag>
constexpr std::uint64_t MixNamed(std::uint64_t hash) {
    using Framing = NamedFraming<Name, Tag>;
    return hash * Framing::kPower + Framing::kOffsets[hash & 0xffu];
}

}  // namespace battle_digest_detail

class BattleDigest {
public:
    void Add(std::string_view name, float value);
    void Add(std::string_view name, std::int64_t value);
    void Add(std::string_view name, std::int32_t value) { Add(name, static_cast<std::int64_t>(value)); }
    void Add(std::string_view name, bool value);
    void AddEvent(std::string_view text);

    // The same fields under a name fixed when the program is built, mixed inline.
    template <BattleDigestName Name>
    void Add(float value) {
        using namespace battle_digest_detail;
        m_hash = MixWord<4>(MixNamed<Name, 'f'>(m_hash), std::bit_cast<std::uint32_t>(value));
        ++m_count;
    }
    template <BattleDigestName Name>
    void Add(std::int64_t value) {
        using namespace battle_digest_detail;
        m_hash = MixWord<8>(MixNamed<Name, 'i'>(m_hash), static_cast<std::uint64_t>(value));
        ++m_count;
    }
    template <BattleDigestName Name>
    void Add(bool value) {
        using namespace battle_digest_detail;
        m_hash = MixByte(MixNamed<Name, 'b'>(m_hash), value ? 1 : 0);
        ++m_count;
    }

    std::uint64_t Value() const { return m_hash; }
    std::uint64_t Count() const { return m_count; }
    void Reset();

private:
    // The field framed and hashed: the Size low bytes of bits are its value.
    template <int Size>
    void MixTagged(char tag, std::string_view name, std::uint64_t bits);

    static constexpr std::uint64_t kOffset = 14695981039346656037ULL;  // FNV-1a, 64-bit
    std::uint64_t m_hash = kOffset;
    std::uint64_t m_count = 0;
};
