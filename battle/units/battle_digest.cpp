#include "battle/units/battle_digest.h"

#include <bit>

namespace {

constexpr std::uint64_t kPrime = 1099511628211ULL;

// FNV-1a over the bytes, on a hash held in a local (a store through the bytes' pointer could
// otherwise alias it, and every byte would reload and store it).
std::uint64_t MixBytes(std::uint64_t hash, const unsigned char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * kPrime;
    return hash;
}

}  // namespace

// Tag, name length, name, then the value's bytes little-endian: every field is framed, so that
// ("ab", x) and ("a", "b" + x) never hash alike.
void BattleDigest::MixTagged(char tag, std::string_view name, std::uint64_t bits, std::size_t size) {
    const auto length = static_cast<std::uint32_t>(name.size());
    unsigned char head[5] = {static_cast<unsigned char>(tag), static_cast<unsigned char>(length),
                             static_cast<unsigned char>(length >> 8),
                             static_cast<unsigned char>(length >> 16),
                             static_cast<unsigned char>(length >> 24)};
    std::uint64_t hash = MixBytes(m_hash, head, sizeof head);
    hash = MixBytes(hash, reinterpret_cast<const unsigned char*>(name.data()), name.size());
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ ((bits >> (8 * i)) & 0xffu)) * kPrime;
    m_hash = hash;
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
