#pragma once
// The demo stage battle fought headless to its result: the scripts get the run's seed, the
// battle controller enters the stage, the scripts answer "GameOver" with the fight, and frames of
// the fixed step run until "SendFightResult" (or the frame budget, at most 600 s of game time).
// The outcome is one result line for the client and one JSON object for the simulator; both are
// the same for one seed in any process, but for the wall time. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/game_ctrl.h"

namespace engine {
class Player;
}

namespace BuffMotion {
struct Counts;
}  // namespace BuffMotion

namespace gameclient {

// A battle status as the result line names it.
const char* StatusName(GameCtrl::GameStatus status);

struct BattleRunOptions {
    std::int32_t stage = 1;
    std::int32_t seed = 1;
    // Frames to run; 0 runs until the result (at most kMaxGameSeconds of game time either way).
    std::int64_t frames = 0;
    double fixedDt = 0.02;
    // Prints "made <kind> <model id>" and "ended <kind> <model id>" for each unit or machine a buff
    // makes (the client; the simulator keeps its output to JSON lines).
    bool printMadeUnits = false;
    // The battle mode (mode_demo.h): "stage", "pvp", "boss", "town" or "babel".
    std::string mode = "stage";
    // A PVP round's result goes to the PVP service: its run ends this long after the status.
    // RunFreshStageBattle only: called just before the fight's frames and just after them (a
    // recording), or, when `instead` is set, that runs in the fresh session in place of the stage
    // (the formation and the pool stand; no stage is entered).
    std::function<void()> beforeFight;
    std::function<void()> afterFight;
    std::function<void(engine::Player&)> instead;
    static constexpr double kPvpEndSeconds = 1.0;
    static constexpr double kMaxGameSeconds = 600.0;
};

struct BattleOutcome {
    std::int32_t stage = 0;
    std::string result;  // the controller's status name, or "Unfinished" past the game-time limit
    bool resultSent = false;
    bool unfinished = false;
    std::int32_t wavesCleared = 0;
    std::int32_t combatNum = 0;
    std::int32_t leftOwn = 0, leftEnemy = 0;
    float hpOwn = 0.0f, hpEnemy = 0.0f;
    std::int64_t castsOwn = 0, castsEnemy = 0;
    std::int64_t hitsOwn = 0, hitsEnemy = 0;
    std::int64_t frames = 0;
    double gameTime = 0.0;
    double wallMs = 0.0;
    std::int32_t seed = 0;
    std::uint64_t digest = 0;
    std::string mode = "stage";
    // The script messages of the battle, in order.
    std::vector<std::string> trace;
    // The fields of the line after the digest, in order (name, value): what the projectiles,
    // the effects, the HUD and the camera did.
    std::vector<std::pair<std::string, std::string>> extras;
    // The tower climb's lines, one per layer fought ("babel layer <id>: <result>, buffs <n>,
    // revived <n>"); empty in the other modes.
    std::vector<std::string> layers;
    // Members of the JSON object only, after the others (the idle battle's counts).
    nlohmann::ordered_json members = nlohmann::ordered_json::object();
};

// The battle libraries' start-ups, in their building order (seams, registries, script surfaces).
void StartBattleLibraries();

// The seeds of one run: engine::Random, the presentation's own stream, and (through the demo
// scripts) "Player" and math.random. Call before the stage is entered.
void SeedBattle(std::int32_t seed);

// Enters the stage (the controller and formation already made) and runs the battle's frames on
// the player; `frame` (if set) runs after each frame. Script errors stop it (false from `frame`).
BattleOutcome RunStageBattle(engine::Player& player, const BattleRunOptions& options,
                             const std::function<bool()>& frame = {});

// "battle: stage=<id> result=<status> waves=<cleared>/<combatNum> left=<own>/<enemy>
// casts=<own>/<enemy> hits=<own>/<enemy> frames=<n> gameTime=<s> wall=<ms> seed=<s>
// digest=<16 hex digits> ... mode=<mode>"; later fields are appended with AppendField.
std::string BattleLine(const BattleOutcome& outcome);
void AppendField(std::string& line, const std::string& name, const std::string& value);

// {"seed", "stage", "result", "waves", "left", "hp", "frames", "gameTime", "digest", "mode"}.
nlohmann::ordered_json BattleJson(const BattleOutcome& outcome);

// One whole battle in a fresh player, fresh battle libraries, fresh scripts and a fresh
// preference store, with the demo tables of the content folder loaded once per process. Nothing
// is printed; a start-up failure throws std::runtime_error naming why.
BattleOutcome RunFreshStageBattle(const std::string& content, const BattleRunOptions& options);

// Appends pushes=, lifts= and drags= (counted since `before`) and, with printCharges, prints one
// "charge <caster model id>: <n> hits" line per charging unit.
void AppendMotionFields(BattleOutcome& out, const BuffMotion::Counts& before, bool printCharges);

}  // namespace gameclient
