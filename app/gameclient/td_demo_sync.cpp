/*
 * Interrupts a running battle once, rebuilds it from its own saved state and checks that the cards
 * came back the same. The phase in the shared state drives it: the waiting phase captures
 * everything and restarts, the restarting phase holds the caller back until the board stands, and
 * the last phase does nothing until a reset. The card list taken before the quit is kept in that
 * state for the later comparison.
 */
#include "app/gameclient/td_demo_sync.h"

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/game_ctrl.h"
#include "config/generated/records/hero_tower.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_hero.h"
#include "modes/tower/tower_ling_pai_manager.h"
#include "modes/tower/tower_point.h"
#include "platform/core/time.h"

namespace gameclient {

namespace {

using TDM = TowerDefenseManager;
using Json = nlohmann::ordered_json;

constexpr std::int32_t kResumeAfterWave = 2;
// The restart's scene timer and model loads take a few seconds; beyond this the board is compared
// as it stands.
constexpr double kResumeLimit = 30.0;
// No comparison is made sooner than this, even if the board already looks complete.
constexpr double kResumeAtLeast = 1.5;

// What a point holds: its card, level and tomb flag.
struct Card {
    std::int32_t index = 0;
    std::string cardId;
    std::int32_t level = 0;
    bool tomb = false;
    // Compares all four fields, so two boards are equal only when their lists also match in length
    // and order. Both lists follow the order of the manager's points.
    bool operator==(const Card&) const = default;
};

enum class Phase { Waiting, Restarting, Done };

struct SyncState {
    Phase phase = Phase::Waiting;
    std::vector<Card> before;
    double restartedAt = 0.0;
};

SyncState& Sync() {
    static SyncState state;
    return state;
}

std::vector<Card> Board() {
    std::vector<Card> cards;
    for (const auto& point : TDM::towers)
        if (TowerHero* hero = point ? point->Hero() : nullptr)
            cards.push_back({point->index, hero->card_id, hero->tower_level(), hero->is_tomb});
    return cards;
}

// The battle state the scripts would hand back: card levels, the board's cards with their
// points' tokens, and the sync text.
std::string BattleState(const std::string& sync) {
    Json levels = Json::array();
    for (const auto& [heroId, level] : TDM::dic_card_id)
        levels.push_back({{"heroId", heroId}, {"intensifyLevel", level}});
    // Indexed by point below; a point beyond its end gets an empty token array.
    const Json tokens = TowerLingPaiManager::SyncTokens();
    Json cards = Json::array();
    for (const auto& point : TDM::towers) {
        TowerHero* hero = point ? point->Hero() : nullptr;
        if (!hero) continue;
        const auto at = static_cast<std::size_t>(point->index);
        cards.push_back({{"index", point->index},
                         {"cardId", hero->card_id},
                         {"heroId", hero->ht ? hero->ht->Id : 0},
                         {"heroStar", hero->tower_level()},
                         {"modelId", hero->is_tomb ? 1 : hero->ModelId()},
                         {"tkInfo", at < tokens.size() ? tokens[at] : Json::array()}});
    }
    return Json{{"heroIntensifyInfos", levels}, {"playBattleArrays", cards}, {"syncHeroStr", sync}}.dump();
}

// The formation handed to the restart, as the scripts keep it: a slot that carries only its hero
// takes the level, degree, quality and star its standing hero was made with.
std::vector<TowerSlotData> Team() {
    std::vector<TowerSlotData> team = TDM::teamData;
    for (TowerSlotData& slot : team) {
        // Slots that already have a level are passed on untouched; the others are filled from the
        // first matching hero that is not a tomb, or stay as they are if none stands.
        if (slot.soldierLv() > 0) continue;
        for (const auto& point : TDM::towers) {
            TowerHero* hero = point ? point->Hero() : nullptr;
            if (!hero || hero->is_tomb || !hero->ht || hero->ht->Id != slot.soldierId()) continue;
            slot.SetsoldierLv(hero->Level());
            slot.soldierDegree = hero->Degree();
            slot.SetsoldierQualityLv(hero->QualityLv());
            slot.SetsoldierStarLv(hero->StarLv());
            break;
        }
    }
    return team;
}

bool Fighting() {
    const GameCtrl* ctrl = GameCtrl::Instance();
    return ctrl && ctrl->curGameStatus == GameCtrl::GameStatus::Fighting;
}

}  // namespace

void ResetTdDemoSync() {
    Sync() = SyncState{};
}

bool TdDemoSyncFrame(std::FILE* out, const std::string& scene, const std::string& map,
                     std::int32_t wavesEnded) {
    SyncState& s = Sync();
    const double now = engine::Time::TimeAsDouble();
    if (s.phase == Phase::Waiting) {
        if (!Fighting() || wavesEnded < kResumeAfterWave) return false;
        // The sync text, cards, team, sequence number and home HP are all read before the quit,
        // because the restart must receive the values of the battle being left.
        const std::string sync = TDM::SyncData();
        std::fprintf(out, "td sync: %s\n", sync.c_str());
        std::fflush(out);
        s.before = Board();
        const std::string state = BattleState(sync);
        const std::vector<TowerSlotData> team = Team();
        const std::int32_t seq = TDM::curr_seq, hp = TDM::home_hp;
        TDM::OnChallengeQuit();
        TDM::StartPlay(team, scene, map, seq, hp, state);
        s.phase = Phase::Restarting;
        s.restartedAt = now;
        return true;
    }
    if (s.phase == Phase::Done) return false;
    const std::vector<Card> after = Board();
    const bool standing = Fighting() && TDM::locks.IsEmpty() && after.size() == s.before.size();
    // After 1 second the answer is true regardless; after 5 seconds it depends on whether the
    // fight is on, the locks are empty and the card count matches; from 30 seconds on the
    // comparison goes ahead anyway.
    if (now - s.restartedAt < kResumeAtLeast || (!standing && now - s.restartedAt < kResumeLimit))
        return true;
    s.phase = Phase::Done;
    std::fprintf(out, "td resumed: %zu heroes, board equal %s\n", after.size(),
                 after == s.before ? "true" : "false");
    std::fflush(out);
    // Comes after the comparison, so the board is judged before the fight is started again.
    // Returning false lets the demo's frame carry on at once.
    TDM::StartFight();
    return false;
}

}  // namespace gameclient
