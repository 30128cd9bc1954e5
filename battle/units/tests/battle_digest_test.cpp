#include "battle/units/battle_digest.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The digest written out the long way: every field framed into bytes (tag, u32 length LE, name,
// value LE), then FNV-1a 64 over them one byte at a time.
class PlainDigest {
public:
    void Field(char tag, const std::string& name, std::uint64_t bits, int size) {
        m_bytes.push_back(static_cast<unsigned char>(tag));
        const auto length = static_cast<std::uint32_t>(name.size());
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<unsigned char>(length >> (8 * i)));
        m_bytes.insert(m_bytes.end(), name.begin(), name.end());
        for (int i = 0; i < size; ++i)
            m_bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
    }
    std::uint64_t Value() const {
        std::uint64_t hash = 14695981039346656037ULL;
        for (const unsigned char b : m_bytes)
            hash = (hash ^ b) * 1099511628211ULL;
        return hash;
    }

private:
    std::vector<unsigned char> m_bytes;
};

// Names of every length round the word and the length bytes' edges (a name of 256 bytes and more
// has a second length byte, one of 65,536 a third), each with values of every kind: the digest is
// the byte-by-byte hash of the framed fields.
TEST(BattleDigestBytes, EveryNameLengthAndValueHashesAsTheFramedBytesOneByOne) {
    BattleDigest digest;
    PlainDigest plain;
    const std::size_t lengths[] = {0, 1, 3, 7, 8, 9, 15, 16, 17, 63, 255, 256, 257, 300, 65535, 65536, 70001};
    const std::int64_t ints[] = {0, 1, -1, 350, std::int64_t{1} << 40, INT64_MIN, INT64_MAX};
    const float floats[] = {0.0f, -0.0f, 812.5f, -3.25e-7f, 1.0e30f};
    for (const std::size_t length : lengths) {
        std::string name(length, '\0');
        for (std::size_t i = 0; i < length; ++i)
            name[i] = static_cast<char>((i * 131 + length) & 0xff);  // every byte value, zero too
        for (const std::int64_t v : ints) {
            digest.Add(name, v);
            plain.Field('i', name, static_cast<std::uint64_t>(v), 8);
        }
        for (const float v : floats) {
            digest.Add(name, v);
            plain.Field('f', name, std::bit_cast<std::uint32_t>(v), 4);
        }
        digest.Add(name, std::int32_t{-7});
        plain.Field('i', name, static_cast<std::uint64_t>(std::int64_t{-7}), 8);
        digest.Add(name, true);
        plain.Field('b', name, 1, 1);
        digest.Add(name, false);
        plain.Field('b', name, 0, 1);
        digest.AddEvent(name);
        plain.Field('e', name, 0, 0);
        ASSERT_EQ(digest.Value(), plain.Value()) << "after the names of " << length << " bytes";
    }
    EXPECT_EQ(digest.Count(), std::size(lengths) * (std::size(ints) + std::size(floats) + 4));
}

// A name fixed when the program is built hashes as the same name given at run time, at every
// length round the word's edges, for each value kind it takes.
TEST(BattleDigestBytes, FixedNamesHashAsTheSameNamesGivenAtRunTime) {
    BattleDigest fixed;
    BattleDigest given;
    const float floats[] = {0.0f, -0.0f, 812.5f, -3.25e-7f, 1.0e30f};
    const std::int64_t ints[] = {0, 1, -1, 0x0102030405060708, INT64_MIN, INT64_MAX};
    const auto both = [&]<BattleDigestName Name>() {
        const std::string_view name(Name.chars, Name.kSize);
        for (const float v : floats) {
            fixed.Add<Name>(v);
            given.Add(name, v);
        }
        for (const std::int64_t v : ints) {
            fixed.Add<Name>(v);
            given.Add(name, v);
        }
        fixed.Add<Name>(true);
        given.Add(name, true);
        fixed.Add<Name>(false);
        given.Add(name, false);
        ASSERT_EQ(fixed.Value(), given.Value()) << "after the name \"" << name << "\"";
    };
    both.operator()<"">();
    both.operator()<"own">();
    both.operator()<"enemy">();
    both.operator()<"eight ch">();
    both.operator()<"nine char">();
    both.operator()<"a name of seventeen">();
    both.operator()<"status">();
    both.operator()<"random">();
    EXPECT_EQ(fixed.Count(), given.Count());
}

// A fixed name's framing folded into one multiply and one add answers as its bytes hashed one at a
// time, from every low byte of the hash (each picks its own offset) under high bytes of every kind.
TEST(BattleDigestBytes, FixedNamesFramingAnswersAsItsBytesFromEveryHash) {
    const auto framed = [](std::uint64_t hash, char tag, std::string_view name) {
        std::vector<unsigned char> bytes{static_cast<unsigned char>(tag)};
        const auto length = static_cast<std::uint32_t>(name.size());
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(length >> (8 * i)));
        bytes.insert(bytes.end(), name.begin(), name.end());
        for (const unsigned char b : bytes)
            hash = (hash ^ b) * 1099511628211ULL;
        return hash;
    };
    const std::uint64_t highs[] = {0, 0xffffffffffffff00ULL, 0x0123456789abcd00ULL, 14695981039346656037ULL,
                                   0x8000000000000000ULL};
    const auto every = [&]<BattleDigestName Name, char Tag>() {
        const std::string_view name(Name.chars, Name.kSize);
        for (const std::uint64_t high : highs)
            for (std::uint64_t low = 0; low < 256; ++low) {
                const std::uint64_t hash = (high & ~std::uint64_t{0xff}) | low;
                const std::uint64_t folded = battle_digest_detail::MixNamed<Name, Tag>(hash);
                ASSERT_EQ(folded, framed(hash, Tag, name))
                    << "\"" << name << "\" " << Tag << " from " << hash;
            }
    };
    every.operator()<"", 'f'>();
    every.operator()<"own", 'f'>();
    every.operator()<"own", 'b'>();
    every.operator()<"enemy", 'f'>();
    every.operator()<"enemy", 'b'>();
    every.operator()<"status", 'i'>();
    every.operator()<"random", 'i'>();
    every.operator()<"a name of seventeen", 'i'>();
}

}  // namespace
