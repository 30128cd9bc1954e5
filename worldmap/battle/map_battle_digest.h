#pragma once
// The hash of what one room executed: every executed frame (its index and its state changes'
// values) hashed on its own and the hashes summed, so the order in which frames ran does not
// count but each execution does (a frame run twice counts twice).

#include <cstdint>

struct StateSync;

class MapBattleDigest {
public:
    void AddFrame(std::int32_t frameIndex, const StateSync* syncs, std::size_t count);
    std::uint64_t Value() const { return m_sum ^ (m_count * 0x9E3779B97F4A7C15ULL); }
    std::uint64_t Frames() const { return m_count; }
    void Reset() {
        m_sum = 0;
        m_count = 0;
    }

private:
    std::uint64_t m_sum = 0;
    std::uint64_t m_count = 0;
};
