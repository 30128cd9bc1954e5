#include "battle/units/battle_digest.h"

#include <bit>
#include <cstring>

namespace {

using battle_digest_detail::kPrimeCubed;
using battle_digest_detail::MixByte;
using battle_digest_detail::MixWord;

// FNV-1a over the bytes, on a hash held in a local (a store through the bytes' pointer could
// otherwise alias it, and every byte would reload and store it), eight bytes to a load where the
// machine's words are little-endian.
std::uint64_t MixBytes(std::uint64_t hash, const unsigned char* bytes, std::size_t size) {
    if constexpr (std::endian::native == std::endian::little) {
        for (; size >= 8; bytes += 8, size -= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes, sizeof word);
            hash = MixWord<8>(hash, word);
        }
    }
    // The bytes past the last whole word (every byte where words are big-endian).
    for (; size >= 8; bytes += 8, size -= 8)
        for (int i = 0; i < 8; ++i)
            hash = MixByte(hash, bytes[i]);
    switch (size) {
        case 7:
            hash = MixByte(hash, *bytes++);
            [[fallthrough]];
        case 6:
            hash = MixByte(hash, *bytes++);
            [[fallthrough]];
        case 5:
            hash = MixByte(hash, *bytes++);
            [[fallthrough]];
        case 4:
            hash = MixByte(hash, *bytes++);
            [[fallthrough]];
        case 3:
            hash = MixByte(hash, *bytes++);
            [[fallthrough]];
        case 2:
            hash = MixByte(hash, *bytes++);
            [[fallthrough]];
        case 1:
            hash = MixByte(hash, *bytes);
            break;
        default:
            break;
    }
    return hash;
}

}  // namespace

// Tag, name length, name, then the value's bytes little-endian: every field is framed, so that
// ("ab", x) and ("a", "b" + x) never hash alike.
template <int Size>
void BattleDigest::MixTagged(char tag, std::string_view name, std::uint64_t bits) {
    const auto length = static_cast<std::uint32_t>(name.size());
    std::uint64_t hash = MixByte(m_hash, static_cast<unsigned char>(tag));
    // The length's four bytes; a name under 256 bytes has three zero bytes in them.
    hash = length < 256 ? MixByte(hash, length) * kPrimeCubed : MixWord<4>(hash, length);
    hash = MixBytes(hash, reinterpret_cast<const unsigned char*>(name.data()), name.size());
    m_hash = MixWord<Size>(hash, bits);
    ++m_count;
}

void BattleDigest::Add(std::string_view name, float value) {
    MixTagged<4>('f', name, std::bit_cast<std::uint32_t>(value));
}

void BattleDigest::Add(std::string_view name, std::int64_t value) {
    MixTagged<8>('i', name, static_cast<std::uint64_t>(value));
}

void BattleDigest::Add(std::string_view name, bool value) {
    MixTagged<1>('b', name, value ? 1 : 0);
}

void BattleDigest::AddEvent(std::string_view text) {
    MixTagged<0>('e', text, 0);
}

void BattleDigest::Reset() {
    m_hash = kOffset;
    m_count = 0;
}
