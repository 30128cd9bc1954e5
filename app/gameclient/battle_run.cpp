// The stage battle's frame loop and what it reads of the battle: the two sides' units, the
// skill casts the task log counted, the hits the damage path booked, and a digest of every
// frame's units so that two runs of one seed can be compared bit for bit.
#include "app/gameclient/battle_run.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include "app/gameclient/fight_item_touches.h"
#include "app/gameclient/formation_touches.h"
#include "app/gameclient/hangup_demo.h"
#include "app/gameclient/td_demo.h"
#include "app/gameclient/troopflow_demo.h"
#include "app/gameclient/troopflow_demo_scene.h"
#include "battle/buffs/battle_buffs_startup.h"
#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buff_motion.h"
#include "battle/buffs/buff_value_counts.h"
#include "battle/buffs/made_units.h"
#include "battle/flow/battle_flow_startup.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/presentation/battle_presentation_startup.h"
#include "battle/presentation/camera_stats.h"
#include "battle/presentation/effect_mgr.h"
#include "battle/presentation/hud_manager.h"
#include "battle/presentation/main_camera.h"
#include "battle/presentation/presentation_random.h"
#include "battle/skills/battle_skills_startup.h"
#include "battle/skills/moving_skills.h"
#include "battle/skills/projectile_factory.h"
#include "battle/skills/team_skill_caster.h"
#include "battle/targeting/battle_targeting_startup.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/targeting/targeting_links.h"
#include "battle/units/battle_digest.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_character.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/kept_caster_lookup.h"
#include "config/generated/records/fb.h"
#include "foundation/base/delegate.h"
#include "modes/tower/tower_links.h"
#include "modes/troopflow/hang_up_manager.h"
#include "modes/troopflow/troopflow_startup.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "replay/replay_manager.h"
#include "replay/replay_startup.h"
#include "script/script_call.h"
#include "script/zlua_mgr.h"
#include "simulation/simulation_startup.h"

namespace gameclient {

namespace {

// The targeting seam, counting each booked hit by the side that dealt it.
class CountingTargeting : public TargetingLinks {
public:
    // Counts the hit and passes it on. A hit whose hurt side is Friend was dealt by the enemy, so
    // it raises hitsEnemy; any other value of isFriend raises hitsOwn.
    void RegisterHurtData(std::int32_t ownerId, std::int32_t targetId, std::int32_t skillId, float damage,
                          std::int32_t isFriend) override {
        // isFriend names the side that was hurt.
        (isFriend == static_cast<std::int32_t>(TaskLogBattleTeam::Friend) ? hitsEnemy : hitsOwn) += 1;
        // The base class still has to get the hit, or putting this counter in place would change
        // what the battle books.
        TargetingLinks::RegisterHurtData(ownerId, targetId, skillId, damage, isFriend);
    }
    std::int64_t hitsOwn = 0;
    std::int64_t hitsEnemy = 0;
};

// What is left of one side: the number of living, active units and the sum of their hp.
struct Side {
    std::int32_t alive = 0;
    float hp = 0.0f;
};

// The unit lookups of one parent's children, kept by child place from frame to frame.
using SideLookups = std::vector<KeptCasterLookup<FakeCharacter>>;

// The live units under a side's parent, fed into the digest in child order under the side's tag.
template <BattleDigestName Tag>
Side ReadSide(engine::Transform* parent, BattleDigest* digest, SideLookups* lookups = nullptr) {
    // A missing parent gives zeros and adds nothing to the digest, which lets callers pass null
    // before the battle's objects exist.
    Side side;
    if (!parent) return side;
    const int count = parent->ChildCount();
    // The list grows with the number of children and never shrinks. A place may hold another child
    // in a later frame, so the lookup is handed the current child each time.
    if (lookups && lookups->size() < static_cast<std::size_t>(count))
        lookups->resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* child = parent->GetChild(i)->GetGameObject();
        FakeCharacter* unit = lookups ? (*lookups)[static_cast<std::size_t>(i)].Get(child)
                                      : FastCasterCacheExtend::FastGetCache<FakeCharacter>(child);
        // Children without a FakeCharacter are passed over and leave no mark in the digest.
        if (!unit) continue;
        const bool dead = unit->BDead();
        const float hp = unit->Hp();
        if (digest) {
            const engine::Vector3 pos = child->GetTransform()->Position();
            // Dead and inactive units go into the digest too, before the filter below, so a
            // difference in a fallen unit also shows. Three units with 100, 50 and 0 hp, the last
            // one dead, add twelve values but return 2 alive and 150 hp.
            digest->Add<Tag>(dead);
            digest->Add<Tag>(hp);
            digest->Add<Tag>(pos.x);
            digest->Add<Tag>(pos.z);
        }
        if (dead || !child->ActiveInHierarchy()) continue;
        ++side.alive;
        side.hp += hp;
    }
    return side;
}

// Adds up UserNum over the skills of a team's characters in the task log: skills used 3, 2 and 4
// times give 9. A team without a log entry gives 0.
std::int64_t Casts(std::int32_t team) {
    const FightTaskInfo* info = FightTaskLog::Instance().GetFightTaskLogInfoByTeam(team);
    if (!info) return 0;
    std::int64_t casts = 0;
    for (const auto& [id, character] : info->GetCharacters())
        if (character)
            for (const auto& [skillId, skill] : character->GetsKills())
                if (skill) casts += skill->UserNum;
    return casts;
}

// Splits the script's text at commas. "a,,b" gives three entries, the middle one empty; "a," gives
// just "a". Without the script function the list is empty.
std::vector<std::string> Trace() {
    std::vector<std::string> trace;
    if (!ScriptCall::Has("StageBattle", "Trace")) return trace;
    const std::string text = ScriptCall::Call<std::string>("StageBattle", "Trace");
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t comma = text.find(',', at);
        const std::size_t end = comma == std::string::npos ? text.size() : comma;
        trace.push_back(text.substr(at, end - at));
        // At the last entry this steps past the end of the text, which is what stops the loop.
        at = end + 1;
    }
    return trace;
}

// Answers true when the scripts have no such function, so that the first result message can still
// end the run instead of leaving it to the time limit.
bool ClimbFinished() {
    if (!ScriptCall::Has("BabelBattle", "Finished")) return true;
    return ScriptCall::Call<bool>("BabelBattle", "Finished");
}

std::vector<std::string> ClimbLines() {
    std::vector<std::string> lines;
    if (!ScriptCall::Has("BabelBattle", "Lines")) return lines;
    const std::string text = ScriptCall::Call<std::string>("BabelBattle", "Lines");
    std::size_t at = 0;
    while (at < text.size()) {
        // When no newline is left, find returns the largest size value, and the minimum turns that
        // into the end of the text.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The stage's number of waves, or 0 when the table has no row for the current stage.
std::int32_t CombatNum(const GameCtrl& ctrl) {
    const ::fb* row = ctrl.StageRow(ctrl.CurStageId());
    return row ? row->combatNum : 0;
}

}  // namespace

const char* StatusName(GameCtrl::GameStatus status) {
    switch (status) {
        case GameCtrl::GameStatus::Menu:
            return "Menu";
        case GameCtrl::GameStatus::Fighting:
            return "Fighting";
        case GameCtrl::GameStatus::EndFail:
            return "EndFail";
        case GameCtrl::GameStatus::EndWin:
            return "EndWin";
    }
    // Reached only by a value outside the four named ones. With no default in the switch,
    // compilers can warn when a new status is added without a name.
    return "Unknown";
}

// Starts the battle's libraries in one fixed order, and sets the replay's camera sink last.
void StartBattleLibraries() {
    BattleUnits::Startup();
    FormationTouches::Install();
    TroopFlowDemoScene::Install();
    BattleTargeting::Startup();
    BattleFlow::Startup();
    BattleSkills::Startup();
    BattleBuffs::Startup();
    BattlePresentation::Startup();
    ReplayStartup::Startup();
    ModesTower::Startup();
    ModesTroopFlow::Startup();
    SimulationStartup::Startup();
    // The played-back objects the recording had the battle camera follow.
    ReplayManager::SetCameraTargetSink([](ICameraTarget& target) {
        // The camera is looked up when a target arrives rather than kept from start-up, so a
        // camera made later is found; with no camera the target is dropped.
        if (MainCamera* camera = MainCamera::Find()) camera->AddTarget(&target);
    });
}

// Must be called before the frames run: RunStageBattle only copies options.seed into its outcome
// and seeds nothing itself.
void SeedBattle(std::int32_t seed) {
    engine::Random::InitState(seed);
    PresentationRandom::InitState(seed);  // its own stream: presentation never moves the battle's
    engine::SeedShownStreams(seed);       // and so have the UI, tweens, audio, map and city looks
    // The scripts get the same seed, if they have a function for it, so that they can start from
    // it as well.
    if (ScriptCall::Has("StageBattle", "Begin")) ScriptCall::Call("StageBattle", "Begin", seed);
}

// Runs the battle frame by frame, feeding a digest, then reads the outcome from the battle's
// objects and counters. With options.frames above 0 it plays that many frames even past the
// battle's end, unless `frame` returns false or the time limit is reached; otherwise it stops when
// the mode's own end is seen.
BattleOutcome RunStageBattle(engine::Player& player, const BattleRunOptions& options,
                             const std::function<bool()>& frame) {
    BattleOutcome out;
    out.stage = options.stage;
    out.seed = options.seed;
    out.mode = options.mode;
    double endedAt = -1.0;  // game time the status turned EndWin or EndFail (PVP)
    const auto wallStart = std::chrono::steady_clock::now();
    // Kept in a local shared pointer because its counts are read after the seam has been given
    // back.
    auto counting = std::make_shared<CountingTargeting>();
    BattleLinks::SetTargeting(counting);
    bool sent = false;
    ZluaMgr& scripts = ZluaMgr::Instance();
    const bool climb = options.mode == "babel";
    // The tower climb sends one result per layer: its run ends when the scripts say the climb is.
    const auto onResult =
        Delegate<void()>::FromCallable([&sent, climb] { sent = !climb || ClimbFinished(); });
    // The handler writes to the local variable `sent`, so it must be unregistered before this
    // function returns.
    scripts.RegisterMessage("SendFightResult", onResult);

    // The presentation's process-wide state of an earlier battle went with its player: the HUD's
    // canvas, camera and templates come again and the effects' pending owners are forgotten, so a
    // battle plays the same whatever ran before it.
    static bool earlierBattle = false;
    if (earlierBattle) {
        HudManager::Instance().Rebuild();
        EffectMgr::ResetState();
    }
    earlierBattle = true;
    // These counters run on from battle to battle within a process, so the outcome reports
    // differences: 40 before and 55 after gives 15.
    const ProjectileFactory::Counts projectiles0 = ProjectileFactory::Instance().Stats();
    const EffectMgr::Counts effects0 = EffectMgr::Stats();
    const HudManager::Counts huds0 = HudManager::Instance().Stats();

    StartFightItemTouches();
    const std::int64_t made0 = MadeUnits::MadeCount();
    // A copy taken before the first frame, which AppendMotionFields later subtracts from the
    // current counts.
    const BuffMotion::Counts motion0 = BuffMotion::MotionCounts();
    // The charge counts are cleared instead of copied, which is why they are printed later without
    // a subtraction.
    ResetChargeHitCounts();
    if (options.printMadeUnits)
        MadeUnits::SetListener([](std::string_view event, MadeKind kind, std::int32_t modelId) {
            // The event and kind names are printed with explicit lengths because a string_view
            // need not end in a zero.
            std::printf("%.*s %.*s %d\n", static_cast<int>(event.size()), event.data(),
                        static_cast<int>(MadeKindName(kind).size()), MadeKindName(kind).data(), modelId);
        });
    BattleDigest digest;
    // One list per parent, since entries are kept by child place; sharing a list between parents
    // would mix their units.
    SideLookups ownLookups, enemyLookups, hangOwnLookups, hangEnemyLookups;
    // The engine clock is not assumed to start at zero, so game time is measured from here.
    const double start = engine::Time::TimeAsDouble();
    const std::int64_t budget = options.frames > 0 ? options.frames : INT64_MAX;
    while (out.frames < budget) {
        // One frame at a time, so that each frame's state reaches the digest. The order of the
        // digest calls below must stay fixed, or equal battles would give different values.
        player.RunFrames(1);
        ++out.frames;
        MadeUnits::Sweep();
        // Both objects are looked up again after every frame and may be missing; the reads below
        // accept null.
        const GameCtrl* ctrl = GameCtrl::Instance();
        const FightTeam* team = FightTeam::Instance();
        if (ctrl) digest.Add<"status">(std::int64_t{static_cast<std::int32_t>(ctrl->curGameStatus)});
        // The shared generator: a draw taken in one run and not in the other shows at once.
        const engine::RandomState random = engine::Random::State();
        // Packs two 32-bit words into one value, the first in the upper half: s0 = 1 and s1 = 2
        // give 4294967298.
        digest.Add<"random">(static_cast<std::int64_t>(random.s0) << 32 | random.s1);
        digest.Add<"random">(static_cast<std::int64_t>(random.s2) << 32 | random.s3);
        ReadSide<"own">(team ? team->playerSpawn.Get() : nullptr, &digest, &ownLookups);
        ReadSide<"enemy">(ctrl ? ctrl->enemySpawn.Get() : nullptr, &digest, &enemyLookups);
        // Called after the digest has taken the frame, so the frame on which the caller stops is
        // still counted.
        if (frame && !frame()) break;
        if (sent && options.frames <= 0) break;
        // TdDemoFrame() stands before the test of options.frames on purpose: it has to run every
        // frame, also in a run of fixed length. Swapping the two would skip it there. The
        // troopflow line below works the same way.
        if (options.mode == "td" && TdDemoFrame() && options.frames <= 0) break;
        if (options.mode == "troopflow" && TroopFlowDemoFrame() && options.frames <= 0) break;
        if (options.mode == "hangup") {
            // The idle battle's units stand under the rig, not under the battle's spawns.
            const bool over = HangUpDemoFrame();
            if (const HangUpManager* hang = HangUpManager::instance.Get()) {
                ReadSide<"own">(hang->herosParent.Get(), &digest, &hangOwnLookups);
                ReadSide<"enemy">(hang->enemysParent.Get(), &digest, &hangEnemyLookups);
            }
            if (over && options.frames <= 0) break;
        }
        if (options.mode == "pvp" && ctrl && options.frames <= 0 &&
            (ctrl->curGameStatus == GameCtrl::GameStatus::EndWin ||
             ctrl->curGameStatus == GameCtrl::GameStatus::EndFail)) {
            const double now = engine::Time::TimeAsDouble();
            // Notes the time the end status was first seen; the negative start value means not
            // yet. The run then goes on for kPvpEndSeconds, with a tiny allowance for rounding in
            // the clock.
            if (endedAt < 0.0) endedAt = now;
            if (now - endedAt >= BattleRunOptions::kPvpEndSeconds - 1e-6) break;
        }
        // A step short of the limit counts as there (the clock sums float steps).
        if (!sent && engine::Time::TimeAsDouble() - start >= BattleRunOptions::kMaxGameSeconds - 1e-6) {
            // This limit also holds for a run of fixed length, as long as no result has been sent.
            out.unfinished = true;
            break;
        }
    }
    scripts.UnRegisterMessage("SendFightResult", onResult);
    // Puts plain targeting back, so hits booked after this battle no longer reach its counter.
    BattleLinks::SetTargeting(std::make_shared<TargetingLinks>());

    out.resultSent = sent;
    out.gameTime = engine::Time::TimeAsDouble() - start;
    // Looked up once more because the pointers in the loop belonged to a single frame.
    const GameCtrl* ctrl = GameCtrl::Instance();
    const FightTeam* team = FightTeam::Instance();
    // An unfinished run is reported as such whatever the status says; without a GameCtrl the
    // result is "Menu".
    out.result = out.unfinished ? "Unfinished" : ctrl ? StatusName(ctrl->curGameStatus) : "Menu";
    if (ctrl) {
        out.combatNum = CombatNum(*ctrl);
        const std::int32_t round = team ? team->curRound() : 1;
        // A win counts all waves. Otherwise the current round is not cleared yet: a battle lost in
        // round 3 of 5 gives 2.
        out.wavesCleared = ctrl->curGameStatus == GameCtrl::GameStatus::EndWin ? out.combatNum : round - 1;
    }
    // Read without a digest, so taking the final numbers does not change the value that identifies
    // the battle.
    const Side own = ReadSide<"own">(team ? team->playerSpawn.Get() : nullptr, nullptr);
    const Side enemy = ReadSide<"enemy">(ctrl ? ctrl->enemySpawn.Get() : nullptr, nullptr);
    out.leftOwn = own.alive;
    out.leftEnemy = enemy.alive;
    out.hpOwn = own.hp;
    out.hpEnemy = enemy.hp;
    out.castsOwn = Casts(static_cast<std::int32_t>(TaskLogBattleTeam::Friend));
    out.castsEnemy = Casts(static_cast<std::int32_t>(TaskLogBattleTeam::Enemy));
    out.hitsOwn = counting->hitsOwn;
    out.hitsEnemy = counting->hitsEnemy;
    out.trace = Trace();
    if (climb) out.layers = ClimbLines();
    if (options.mode == "td") {
        const TdDemoCounts td = TdDemoResult();
        // Replaces the wave numbers taken from the stage row above, so this block has to come
        // after them.
        out.wavesCleared = td.waves;
        out.combatNum = td.totalWaves;
        out.extras.emplace_back("kills", std::to_string(td.kills));
        out.extras.emplace_back("escapes", std::to_string(td.escapes));
        out.extras.emplace_back("home_hp", std::to_string(td.homeHp));
    }
    if (options.mode == "troopflow") {
        const TroopFlowDemoCounts troop = TroopFlowDemoResult();
        out.extras.emplace_back("released", std::to_string(troop.released));
        out.extras.emplace_back("arrived", std::to_string(troop.arrived));
        out.extras.emplace_back("damage", fmt::format("{:.1f}", troop.damage));
        out.extras.emplace_back("bolts", std::to_string(troop.bolts));
        out.extras.emplace_back("stones", std::to_string(troop.stones));
        out.extras.emplace_back("booms", std::to_string(troop.booms));
        out.extras.emplace_back("killed", std::to_string(troop.killed));
        out.extras.emplace_back("tips", std::to_string(troop.tips));
    }
    if (options.mode == "hangup") {
        const HangUpDemoCounts hang = HangUpDemoResult();
        out.extras.emplace_back("kills", std::to_string(hang.kills));
        out.extras.emplace_back("coins", fmt::format("{}/{}", hang.coinsDropped, hang.coinsFlown));
        // Holds typed values for the JSON object, while the extras above hold text for the printed
        // line.
        out.members = {{"soldiers", hang.soldiers},
                       {"heroes", hang.heroes},
                       {"enemies", hang.enemies},
                       {"kills", hang.kills},
                       {"coins", fmt::format("{}/{}", hang.coinsDropped, hang.coinsFlown)},
                       {"flights", hang.flights},
                       {"picture", hang.picture.empty() ? "none" : hang.picture},
                       {"running", hang.running}};
        digest.AddEvent(HangUpDemoLine(hang));
    }
    for (const std::string& message : out.trace)
        digest.AddEvent(message);
    // The last value to go in. The trace and the idle battle's line were added before it; anything
    // added after Value() is read would not count.
    digest.Add("frames", out.frames);
    out.digest = digest.Value();
    const ProjectileFactory::Counts projectiles = ProjectileFactory::Instance().Stats();
    out.extras.emplace_back("projectiles", fmt::format("{}/{}/{}", projectiles.spawned - projectiles0.spawned,
                                                       projectiles.hits - projectiles0.hits,
                                                       projectiles.ends - projectiles0.ends));
    const EffectMgr::Counts effects = EffectMgr::Stats();
    out.extras.emplace_back("effects", std::to_string(effects.shown - effects0.shown));
    out.extras.emplace_back("effectsPooled", std::to_string(effects.pooled - effects0.pooled));
    const HudManager::Counts huds = HudManager::Instance().Stats();
    out.extras.emplace_back("huds", std::to_string(huds.shown - huds0.shown));
    out.extras.emplace_back("hudsPooled", std::to_string(huds.pooled - huds0.pooled));
    const BattlePresentation::CameraStats camera = BattlePresentation::GetCameraStats();
    out.extras.emplace_back("arrival", fmt::format("{:.2f}", camera.arrival));
    out.extras.emplace_back("weather", std::to_string(camera.weather));
    out.extras.emplace_back("sounds", std::to_string(camera.sounds));
    out.extras.emplace_back("buffs", BuffManager::CountsText());
    out.extras.emplace_back("absorbed", BuffValueCounts::AbsorbedText());
    out.extras.emplace_back("dot", BuffValueCounts::DotText());
    out.extras.emplace_back("healed", BuffValueCounts::HealedText());
    out.extras.emplace_back("blocked", BuffValueCounts::BlockedText());
    out.extras.emplace_back("made", std::to_string(MadeUnits::MadeCount() - made0));
    if (options.printMadeUnits) {
        std::fflush(stdout);
        // Takes the printing listener off again, so a later battle without the option stays
        // silent.
        MadeUnits::SetListener(nullptr);
    }
    // No caster may exist for the battle, and then the field reads "0|0".
    const TeamSkillCaster* teamSkills = TeamSkillFactory::FindCaster(false);
    out.extras.emplace_back("teamSkills", fmt::format("{}|{}", teamSkills ? teamSkills->releasesOwn : 0,
                                                      teamSkills ? teamSkills->releasesEnemy : 0));
    AppendMotionFields(out, motion0, options.printMadeUnits);
    out.extras.emplace_back("mode", out.mode);
    // Measured last, so the wall time includes collecting the outcome as well as the frames.
    out.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    return out;
}

// Puts the space in front of the field, so the line never ends in a blank. Values are not quoted,
// so one with a space in it would read as two fields.
void AppendField(std::string& line, const std::string& name, const std::string& value) {
    line += ' ';
    line += name;
    line += '=';
    line += value;
}

// Writes the fixed fields first and then every extra in the order it was added, whatever the mode.
// BattleJson is more selective.
std::string BattleLine(const BattleOutcome& o) {
    std::string line = "battle:";
    AppendField(line, "stage", std::to_string(o.stage));
    AppendField(line, "result", o.result);
    AppendField(line, "waves", fmt::format("{}/{}", o.wavesCleared, o.combatNum));
    AppendField(line, "left", fmt::format("{}/{}", o.leftOwn, o.leftEnemy));
    AppendField(line, "casts", fmt::format("{}/{}", o.castsOwn, o.castsEnemy));
    AppendField(line, "hits", fmt::format("{}/{}", o.hitsOwn, o.hitsEnemy));
    AppendField(line, "frames", std::to_string(o.frames));
    AppendField(line, "gameTime", fmt::format("{:.2f}", o.gameTime));
    AppendField(line, "wall", fmt::format("{:.0f}", o.wallMs));
    AppendField(line, "seed", std::to_string(o.seed));
    AppendField(line, "digest", fmt::format("{:016x}", o.digest));
    for (const auto& [name, value] : o.extras)
        AppendField(line, name, value);
    return line;
}

nlohmann::ordered_json BattleJson(const BattleOutcome& o) {
    nlohmann::ordered_json j;
    j["seed"] = o.seed;
    j["stage"] = o.stage;
    j["result"] = o.result;
    // Two numbers in braces become a JSON array, such as [2, 5] for two of five waves.
    j["waves"] = {o.wavesCleared, o.combatNum};
    j["left"] = {o.leftOwn, o.leftEnemy};
    j["hp"] = {o.hpOwn, o.hpEnemy};
    j["frames"] = o.frames;
    // The clock sums float steps from the process's start, so a later battle of one process ends
    // a hair off an earlier one: milliseconds are what the battle decided.
    j["gameTime"] = std::round(o.gameTime * 1000.0) / 1000.0;
    // Written as 16 hex digits with leading zeros, the same form as in BattleLine, so the two
    // outputs can be compared as text.
    j["digest"] = fmt::format("{:016x}", o.digest);
    j["mode"] = o.mode;
    if (!o.layers.empty()) j["layers"] = o.layers;
    // Extras are stored as text. The ones named here for td and troopflow are turned back into
    // numbers, so "12.5" damage becomes 12.5; the others are left out of the JSON. A new extra
    // therefore appears in the line but not here until its name is added.
    for (const auto& [name, value] : o.extras)
        if (o.mode == "td" && (name == "kills" || name == "escapes" || name == "home_hp"))
            j[name] = std::stoi(value);
        else if (o.mode == "troopflow" &&
                 (name == "released" || name == "arrived" || name == "bolts" || name == "stones" ||
                  name == "booms" || name == "killed" || name == "tips"))
            j[name] = std::stoi(value);
        else if (o.mode == "troopflow" && name == "damage")
            j[name] = std::stod(value);
    // Members come last and keep their own types; RunStageBattle fills them for the hangup mode,
    // and for other modes this adds nothing.
    for (const auto& member : o.members.items())
        j[member.key()] = member.value();
    return j;
}

// The moving buffs' counts since the battle began, and one line per charging unit.
void AppendMotionFields(BattleOutcome& out, const BuffMotion::Counts& before, bool printCharges) {
    // The counts go on across battles, so the fields show the growth since `before`: 12 pushes now
    // and 9 then gives 3.
    const BuffMotion::Counts& now = BuffMotion::MotionCounts();
    out.extras.emplace_back("pushes", std::to_string(now.pushes - before.pushes));
    out.extras.emplace_back("lifts", std::to_string(now.lifts - before.lifts));
    out.extras.emplace_back("drags", std::to_string(now.drags - before.drags));
    if (!printCharges) return;
    // Printed without a subtraction because RunStageBattle cleared these counts before the first
    // frame.
    for (const auto& [modelId, hits] : ChargeHitCounts())
        std::printf("charge %d: %d hits\n", modelId, hits);
    std::fflush(stdout);
}

}  // namespace gameclient
