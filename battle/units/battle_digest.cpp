#include "battle/units/battle_digest.h"

#include <bit>
#include <cstring>

namespace {

constexpr std::uint64_t kPrime = 1099511628211ULL;

}  // namespace

void BattleDigest::Mix(const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        m_hash ^= p[i];
        m_hash *= kPrime;
    }
}

// Tag, name length, name, then the value's bytes little-endian: every field is framed, so that
// ("ab", x) and ("a", "b" + x) never hash alike.
void BattleDigest::MixTagged(char tag, std::string_view name, std::uint64_t bits, std::size_t size) {
    Mix(&tag, 1);
    const auto length = static_cast<std::uint32_t>(name.size());
    unsigned char len[4] = {static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
                            static_cast<unsigned char>(length >> 16),
                            static_cast<unsigned char>(length >> 24)};
    Mix(len, sizeof len);
    Mix(name.data(), name.size());
    unsigned char value[8];
    for (std::size_t i = 0; i < size; ++i)
        value[i] = static_cast<unsigned char>(bits >> (8 * i));
    Mix(value, size);
    ++m_count;
}

void BattleDigest::Add(std::string_view name, float value) {
    MixTagged('f', name, std::bit_cast<std::uint32_t>(value), 4);
}

void BattleDigest::Add(std::string_view name, std::int64_t value) {
    MixTagged('i', name, static_cast<std::uint64_t>(value), 8);
}

void BattleDigest::Add(std::string_view name, bool value) {
    MixTagged('b', name, value ? 1 : 0, 1);
}

void BattleDigest::AddEvent(std::string_view text) {
    MixTagged('e', text, 0, 0);
}

void BattleDigest::Reset() {
    m_hash = kOffset;
    m_count = 0;
}
