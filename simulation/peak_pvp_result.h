#pragma once
// One peak PVP match and its rounds: who fields which team, who survived on the seats and with how
// much HP, the streaks and their buffs. A round's winner is decided here; the executor settles.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>
#include <nlohmann/json.hpp>

// A fighter under a side's spawn node, as the survivor checks see it.
struct PeakPVPFighter {
    std::int32_t slotId = 0;
    float hp = 0;
    float maxHp = 0;
    bool isGod = false;
    bool isSummon = false;
    bool isClone = false;

    // hp / maxHp; 0 for a fighter without max HP.
    float HpFraction() const;
};

class PeakPVPResult {
public:
    class Round {
    public:
        // Seat slot id -> remaining HP fraction, in the order the fighters were found.
        using SlotMap = tsl::ordered_map<std::int32_t, float>;

        Round(std::int32_t team_1, std::int32_t team_2);

        // Records side team's (1 or 2) survivors on seat slots; nothing without a node.
        void CheckAliveSlot(std::int32_t team, const std::vector<PeakPVPFighter>* node);
        // Summed HP fraction of the fighters (gods count; summons and clones do not).
        static float CheckAliveProgress(const std::vector<PeakPVPFighter>* node);
        void SetWinner(std::int32_t winner_) { winner = winner_; }
        std::int32_t GetWinner() const { return winner; }
        bool IsDraw() const { return is_draw; }
        void SetTime(std::int32_t round_time) { duration = round_time; }
        // More survivors wins; on equal counts the higher HP sum; on equal sums side 2.
        void SetWinnerWithSlot();
        // "winner", "winner_streak", "team_1", "team_2", "slot_1", "slot_2", "duration".
        nlohmann::ordered_json ToSettlement() const;

        std::int32_t winner = 0;  // 0 none, 1 side 1, 2 side 2
        std::int32_t team_1 = 0;
        std::int32_t team_2 = 0;
        std::optional<SlotMap> slot_1;
        std::optional<SlotMap> slot_2;
        std::int32_t duration = 0;  // ms
        bool is_draw = false;
        std::int32_t winner_streak = 0;
    };

    PeakPVPResult(std::string game_id, std::int32_t id1, std::int32_t id2, std::int32_t team_1_count,
                  std::int32_t team_2_count);

    Round& GetCurrRound() { return rounds.back(); }
    const Round& GetCurrRound() const { return rounds.back(); }
    const Round* GetPrevRound() const;
    void NewRound(std::int32_t next_team_1, std::int32_t next_team_2);
    std::int32_t GetID(std::int32_t v) const;
    // The HP fraction the hero on slotId of side v starts the current round with (-1: it fell).
    float GetHpPercent(std::int32_t v, std::int32_t slotId) const;
    std::int32_t GetWinnerCount(std::int32_t v) const;
    // The 14 streak buffs of side v, null when it has none.
    const std::vector<std::int32_t>* GetWinnerBuff(std::int32_t v) const;
    // The buffs of a streak of w wins: (500 + j) * 1000 + w for j 1..14 when w is 1 to 4, else null.
    static const std::vector<std::int32_t>* WinnerBuffs(std::int32_t w);

    std::string game_id;
    std::int32_t id1 = 0;
    std::int32_t id2 = 0;
    std::int32_t team_1_count = 0;
    std::int32_t team_2_count = 0;
    std::int32_t winner = 0;
    std::vector<Round> rounds;  // never empty; the last is the current round
};
