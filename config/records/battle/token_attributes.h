#pragma once
// The attribute sums of a tower-defence token: its skill row's effect and (per stack) sparam, and,
// for a skill with a special kind, the merge row of the tower level and the star row of the card
// level with their special attributes when their kind matches the skill's.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "config/generated/records/TowerDefenseLingPai.h"
#include "config/generated/records/TowerDefenseLingPaiLevel1.h"
#include "config/generated/records/TowerDefenseLingPaiLevel2.h"
#include "config/generated/records/TowerDefenseLingPaiSkill.h"

namespace BattleRules {

// Attribute id -> summed value, in id order.
using TokenAttributeSums = std::map<std::int32_t, float>;

// Elements of Length at least 2 add arg1 x factor to attribute arg0; null and shorter ones add nothing.
void AddTokenAttributes(const std::vector<std::unique_ptr<TDIF>>& list, float factor,
                        TokenAttributeSums& sums);

struct TokenTables {
    std::span<const std::unique_ptr<TowerDefenseLingPai>> tokens;
    std::span<const std::unique_ptr<TowerDefenseLingPaiLevel1>> levels;
    std::span<const std::unique_ptr<TowerDefenseLingPaiLevel2>> mergesAndStars;
    std::span<const std::unique_ptr<TowerDefenseLingPaiSkill>> skills;
};

struct TokenState {
    std::int32_t tokenId = 0;
    std::int32_t level = 0;       // token level (TowerDefenseLingPaiLevel1)
    std::int32_t towerLevel = 0;  // merge row
    std::int32_t cardLevel = 0;   // star row
    std::int32_t stack = 1;       // scales the skill's sparam
};

// Nothing, with "GetLingPai Error={0}", "GetLingPaiLevel1 Error={0},{1}" or "GetLingPaiSkill
// Error={0},{1}" logged, when the token, its level row or its skill row is missing. A missing merge
// or star row is logged ("GetLingPaiMerge Error={0},{1}", "GetLingPaiStar Error={0},{1}") and adds nothing.
std::optional<TokenAttributeSums> TokenAttributes(const TokenTables& tables, const TokenState& token);

}  // namespace BattleRules
