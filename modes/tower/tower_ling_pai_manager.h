#pragma once
// The tokens of the tower defence: the formation slots they come with and the manager.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/units/global_data.h"
#include "foundation/patch/patch_hook.h"

namespace engine {
class Transform;
}
class TowerDefenseLingPai;
class TowerHero;

// A formation slot of the mode (hero id, and the token it carries).
struct TowerSlotData {
    std::int32_t soldierId = 0;
    std::int32_t tokenId = 0;
    std::int32_t tokenLevel = 0;
};

// The player's token of a hero.
struct TokenInfo {
    std::int32_t id = 0;
    std::int32_t level = 0;
};

// A special token of a point; it shows its effect on the hero standing there.
class TokenInfoSP {
public:
    void PlayEffect(engine::Transform*) {}
    std::int32_t id = 0;
};

class TowerTokenBase {
public:
    enum class Event : std::int32_t {
        NewHero = 0,
        MergeBefore = 1,
        MergeAfter = 2,
        Swap = 3,
        Removed = 4,
        SyncHero = 5,
        Intensify = 6
    };
};

class TowerLingPaiManager {
public:
    static void LoadUserData(const std::vector<TowerSlotData>& teamData) { loadedSlots = teamData.size(); }
    static void InitTokens(std::size_t pointCount) { tokenPoints = pointCount; }
    // What the tower units ask of the tokens (no token changes anything yet).
    static const TokenInfo* GetUserToken(std::int32_t) { return nullptr; }
    static const TowerDefenseLingPai* GetLingPai(std::int32_t) { return nullptr; }
    static const std::vector<std::shared_ptr<TokenInfoSP>>* GetSPTokens(std::int32_t) { return nullptr; }
    static void UpdateTokenParam(TowerHero&, GlobalData::AttrTable&, std::int32_t, std::int32_t, std::int32_t,
                                 std::int32_t) {}
    static void RemoveHero(TowerHero&) {}
    // A token event for the hero's tokens (none listens yet; patchable, so the board's events show).
    static void FireTokenEvent(std::int32_t id, TowerTokenBase::Event evt, TowerHero* hero) {
        RW_PATCH_STATIC_OVERLOAD(TowerLingPaiManager, FireTokenEvent, 1, id, evt, hero);
    }
    // The tokens' adjustment of an enemy's walking speed (none yet).
    static float GetEnemyMoveSpeed(float speed) { return speed; }

    // --- the point tokens the board hands over (kept by the token bookkeeping; nothing yet)
    static void SetTokens(std::int32_t, std::vector<std::shared_ptr<TokenInfoSP>>) {}
    static bool AddToken(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return false; }
    static bool RemoveToken(std::int32_t, std::int32_t, std::int32_t) { return false; }
    // --- end of the point tokens

    static inline std::size_t loadedSlots = 0;
    static inline std::size_t tokenPoints = 0;
};
