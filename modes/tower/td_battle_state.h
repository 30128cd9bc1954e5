#pragma once
// The battle state a tower-defence battle is started from, read from the scripts' JSON text:
// card levels ("heroIntensifyInfos"), the cards to put back ("playBattleArrays") and a sync text
// written earlier ("syncHeroStr": its fight log, and the HP and morale of its towers). Every
// member is optional; a member of another kind is skipped, and so is an entry that lacks a
// required member or whose integers are not whole numbers within int32 (each skip is listed in
// `skipped`). Reading never throws.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct TdBattleState {
    struct Intensify {
        std::int32_t heroId = 0;
        std::int32_t intensifyLevel = 0;
    };
    // A card of "playBattleArrays"; "modelId" 1 marks a tomb (0 when missing).
    struct Card {
        std::int32_t index = 0;
        std::string cardId;
        std::int32_t heroId = 0;
        std::int32_t heroStar = 0;
        std::int32_t modelId = 0;
        nlohmann::ordered_json tkInfo;  // the point's tokens as given (null when missing)
    };
    // A tower of the sync text: "hp" per mille of the maximum, "morale".
    struct Tower {
        std::int32_t index = 0;
        std::int32_t heroId = 0;
        std::int32_t hp = 0;
        std::int32_t morale = 0;
    };

    std::vector<Intensify> heroIntensifyInfos;
    std::vector<Card> playBattleArrays;
    std::optional<std::string> syncHeroStr;
    // Of the sync text: its "fightlog" object (null when it has none) and its towers.
    nlohmann::ordered_json fightlog;
    std::vector<Tower> towers;
    std::vector<std::string> skipped;

    // None, with the reason in `error`, for text that is no JSON object.
    static std::optional<TdBattleState> Read(std::string_view text, std::string& error);
    // The synced tower standing at that index with that hero, or null.
    const Tower* FindTower(std::int32_t index, std::int32_t heroId) const;
};
