#pragma once
// The hash of what one room executed: every state change an executed frame ran, hashed with the
// frame's index on its own, and the hashes summed. The order in which frames ran does not count,
// nor whether a frame's changes ran in one go or partly in its late run (which depends on when
// they came over the network), but each execution does (a change run twice counts twice). At the
// room's end the units' end states join it. Those follow the view in part (a pushed attack applies
// only with a render in view, an attacker turns only while renders play): two clients' digests
// match only under equal view and catch-up conditions.

#include <cstdint>

struct StateSync;
class UnitControlMgr;

class MapBattleDigest {
public:
    void AddFrame(std::int32_t frameIndex, const StateSync* syncs, std::size_t count);
    // Each unit's state at the room's end, by index: position and angle, speed, hit points, morale,
    // power, status, main state and buff ids (not their real-time ends). Replaces an earlier one.
    void SetUnits(UnitControlMgr& units);
    std::uint64_t Value() const { return (m_sum + m_units) ^ (m_count * 0x9E3779B97F4A7C15ULL); }
    // The state changes counted so far.
    std::uint64_t Changes() const { return m_count; }
    void Reset() {
        m_sum = 0;
        m_count = 0;
        m_units = 0;
    }

private:
    std::uint64_t m_sum = 0;
    std::uint64_t m_count = 0;
    std::uint64_t m_units = 0;
};
