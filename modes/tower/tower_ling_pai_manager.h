#pragma once
// The tokens of the tower defence: the formation slots they come with and the manager.

#include <cstddef>
#include <cstdint>
#include <vector>

// A formation slot of the mode (hero id, and the token it carries).
struct TowerSlotData {
    std::int32_t soldierId = 0;
    std::int32_t tokenId = 0;
    std::int32_t tokenLevel = 0;
};

class TowerLingPaiManager {
public:
    static void LoadUserData(const std::vector<TowerSlotData>& teamData) { loadedSlots = teamData.size(); }
    static void InitTokens(std::size_t pointCount) { tokenPoints = pointCount; }
    // The tokens' adjustment of an enemy's walking speed (none yet).
    static float GetEnemyMoveSpeed(float speed) { return speed; }
    static inline std::size_t loadedSlots = 0;
    static inline std::size_t tokenPoints = 0;
};
