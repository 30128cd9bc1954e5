#pragma once
// A running hash of a battle: the exact bits of named values (floats as their IEEE bits, never
// printed or rounded) and the texts of its event log, in the order they were added. Two runs of
// one seed and one input give the same digest, bit for bit, in any process on any machine; the
// first value that differs changes it. Cheap enough to feed every frame.

#include <cstddef>
#include <cstdint>
#include <string_view>

class BattleDigest {
public:
    void Add(std::string_view name, float value);
    void Add(std::string_view name, std::int64_t value);
    void Add(std::string_view name, std::int32_t value) { Add(name, static_cast<std::int64_t>(value)); }
    void Add(std::string_view name, bool value);
    void AddEvent(std::string_view text);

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
