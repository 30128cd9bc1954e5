/*
 * Reads a battle scenario from JSON and plays it through the MapBattleController singleton,
 * collecting the figures of the room that ends. Load hands the file's text to Parse, which fills a
 * MapBattleScenario whose syncs, frame indices and marches are sorted by arrival time.
 * RunMapBattleScenario walks those lists with cursors in steps of 1/60 second, delivers what is
 * due, then advances the engine and the controller. The room reports back through the static
 * callback BattleLogic::OnRoomEnded, which calls TakeEnd and so stops the loop. Setup order
 * matters: player, startup, ground rows, frame time, controller, user, callback, early marches,
 * ground, join.
 */
#include "worldmap/battle/map_battle_scenario.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "config/data_manager.h"
#include "config/generated/records/buildings.h"
#include "platform/core/player.h"
#include "worldmap/battle/battle_floating_text_mgr.h"
#include "worldmap/battle/battle_head_hp.h"
#include "worldmap/battle/battle_logic.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/battle/map_battle_tables.h"
#include "worldmap/battle/skill_mgr.h"
#include "worldmap/battle/soldier_object_pool.h"
#include "worldmap/battle/unit_render_mgr.h"
#include "worldmap/battle/worldmap_battle.h"

namespace {

// A frame number of a repeat entry widened to 64 bits; null when it is no 32-bit integer.
std::optional<std::int64_t> ScenarioFrame(const nlohmann::json& j, const char* key, std::int64_t fallback) {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number_integer()) return std::nullopt;
    // The unsigned test has to come before the signed read: 18446744073709551615 read as a signed
    // 64-bit value would become -1 and pass the range check below.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t{INT32_MAX}) return std::nullopt;
    const auto v = it->get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    // The result stays 64 bits wide so that the caller can subtract two frames without overflow:
    // 2147483647 - (-2147483648) is 4294967295.
    return v;
}

// An "at" that is missing or not a number gives the fallback without an error. The lookup also
// finds nothing in a value that is not an object, so "drop": true yields the fallback too.
double ScenarioAt(const nlohmann::json& j, double fallback) {
    const auto it = j.find("at");
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

// `what` becomes the prefix of the message, such as "syncs[3]", so the author of a scenario can
// find the bad entry. `error` is left alone on success.
template <class R>
bool ScenarioRecord(const nlohmann::json& j, const char* what, R& out, std::string& error) {
    if (MapBattleTables::ReadJson(j, out)) return true;
    error = std::string(what) + ": not a record of the expected fields";
    return false;
}

}  // namespace

// Has to run while the room still holds its units, which is why it is called from the room-ended
// callback. It does not set `room` and `type`; RunMapBattleScenario fills those from the scenario
// beforehand.
void MapBattleRoomReport::TakeEnd(const BattleLogic& room) {
    frames = room.executedFrames;
    syncs = room.executedSyncs;
    remedy = room.remedyFrames;
    catchups = room.logicNet().catchUpCount;
    stops = room.logicNet().stopCount;
    rejoins = room.rejoins;
    result = room.winDest;
    victory = room.IsVictory;
    digest = room.digest.Value();
    // The sums below accumulate, so they start from zero here and a second call replaces the
    // figures instead of adding to them.
    units = 0;
    alive = 0;
    hpOwn = 0;
    hpEnemy = 0;
    const std::int64_t myLegion = MBattleData::legionIndex();
    for (const auto& [index, control] : room.ControlMgr().Controls().Coms()) {
        const UnitModel* model = control->Model();
        // Counts a control only if looking up its index gives back that same control and it has a
        // model; other entries would distort the totals.
        if (room.ControlMgr().GetControlById(index) != control || !model) continue;
        ++units;
        if (!control->IsEnterState(eUnitState::Death)) ++alive;
        // A unit is the player's own by role or by a shared legion. Legion 0 does not count as
        // shared: if the player and a stranger both have 0, the stranger's hit points go to
        // hpEnemy.
        const bool own = model->roleId == MBattleData::roleId ||
                         (model->legionIndex != 0 && model->legionIndex == myLegion);
        (own ? hpOwn : hpEnemy) += model->hp;
    }
    marches = MapBattleController::Instance().March().LegionCount();
    // A room without a render manager reports 0 renders.
    renders = room.RenderMgr() ? static_cast<std::int32_t>(room.RenderMgr()->PeakCount) : 0;
    soldiers = SoldierObjectPool::PeakUsedCount;
    soldierLimit = MBattleData::UseSoldierLimitCount;
    skillsRun = SkillMgr::ExecutedCount;
    skillsDropped = SkillMgr::DroppedCount;
    texts = BattleFloatingTextMgr::Instance().ShownCount;
    heads = BattleHeadHp::PeakCount;
    // RunMapBattleScenario tests this flag in its loop condition, so setting it makes the current
    // step the last one.
    ended = true;
}

// The three ground rows, when the content brought none (a run without tables).
void MapBattleScenarioGroundRows() {
    // A table that is already loaded is left untouched. The rows made here stay in the DataManager
    // after the run, so a later run finds them and returns at once.
    DataManager& dm = DataManager::Instance();
    if (dm.buildingsData) return;
    auto rows = std::make_shared<DataIndex::RowList<::buildings>>();
    for (const auto& [id, sub] : {std::pair{9501, 1}, std::pair{9502, 2}, std::pair{9505, 3}}) {
        auto b = std::make_unique<::buildings>();
        b->Id = id;
        b->type = 8;
        b->subtype = sub;
        rows->push_back(std::move(b));
    }
    dm.buildingsData = rows;
}

// The path serves both as the scenario's name and as the prefix of parse errors, giving for
// example "a.json: frameTime: an integer of 1 to 10000 ms".
std::optional<MapBattleScenario> MapBattleScenario::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto scenario = Parse(text.str(), path, error);
    if (!scenario) error = path + ": " + error;
    return scenario;
}

namespace {

// Does the parsing for Parse, which also catches what the JSON library throws from here. The room
// and frameTime must be read before the timed lists, because default arrival times and the
// repeated syncs are derived from them.
std::optional<MapBattleScenario> ScenarioParse(const std::string& text, const std::string& name,
                                               std::string& error) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        error = std::string("not JSON: ") + e.what();
        return std::nullopt;
    }
    if (!j.is_object() || !j.contains("ground") || !j.contains("room")) {
        error = "\"ground\" and \"room\" are required";
        return std::nullopt;
    }
    MapBattleScenario s;
    s.name = name;
    if (const auto it = j.find("player"); it != j.end() && it->is_object()) {
        // A missing key means 0, while a key with a non-integer value gives null and rejects the
        // scenario. A "player" that is no object is passed over, leaving both ids at 0.
        const auto number = [&](const char* key) -> std::optional<std::int64_t> {
            const auto v = it->find(key);
            if (v == it->end()) return 0;
            if (!v->is_number_integer()) return std::nullopt;
            return v->get<std::int64_t>();
        };
        const auto role = number("roleId");
        const auto legion = number("legionIndex");
        if (!role || !legion) {
            error = "player: roleId and legionIndex are integers";
            return std::nullopt;
        }
        s.roleId = *role;
        s.legionIndex = *legion;
    }
    if (!ScenarioRecord(j["ground"], "ground", s.ground, error)) return std::nullopt;
    if (!ScenarioRecord(j["room"], "room", s.room, error)) return std::nullopt;
    if (const auto it = j.find("frameTime"); it != j.end()) {
        if (!it->is_number_integer() || it->get<std::int64_t>() < 1 || it->get<std::int64_t>() > 10000) {
            error = "frameTime: an integer of 1 to 10000 ms";
            return std::nullopt;
        }
        s.frameTime = it->get<std::int32_t>();
    }
    const double frameMs = s.frameTime;
    const std::int32_t firstFrame = s.room.frameIndex;
    // Default arrival time of a frame: with the room at frame 100 and 50 ms a frame, frame 110
    // arrives at 500 ms. A frame before the room's own index gets a negative time and is delivered
    // in the first step of the run.
    const auto frameTime = [firstFrame, frameMs](std::int64_t frame) {
        return static_cast<double>(frame - firstFrame) * frameMs;
    };
    if (const auto it = j.find("syncs"); it != j.end()) {
        if (!it->is_array()) {
            error = "syncs: not a list";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            MapBattleScenario::Timed<StateSync> t;
            if (!ScenarioRecord((*it)[i], ("syncs[" + std::to_string(i) + "]").c_str(), t.value, error))
                return std::nullopt;
            t.at = ScenarioAt((*it)[i], frameTime(t.value.frameIndex));
            s.syncs.push_back(std::move(t));
        }
    }
    // Expands each entry into single syncs. A "repeat" that is not a list is ignored, whereas
    // "syncs" of the wrong kind is an error.
    if (const auto it = j.find("repeat"); it != j.end() && it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& r = (*it)[i];
            StateSync sync;
            const std::string what = "repeat[" + std::to_string(i) + "]";
            if (!r.is_object() || !r.contains("sync")) {
                error = what + ": a \"sync\" record is required";
                return std::nullopt;
            }
            if (!ScenarioRecord(r["sync"], (what + ".sync").c_str(), sync, error)) return std::nullopt;
            const auto from = ScenarioFrame(r, "from", 0);
            const auto to = ScenarioFrame(r, "to", 0);
            const auto every = ScenarioFrame(r, "every", 1);
            if (!from || !to || !every) {
                error = what + ": from, to and every are 32-bit integers";
                return std::nullopt;
            }
            // A step of zero or less is raised to 1, since the division below needs a nonzero step
            // and the loop has to advance.
            const std::int64_t step = std::max<std::int64_t>(1, *every);
            // Bounds how many syncs one entry can create. The division counts steps, not syncs, so
            // 0 to 200000 by 1 is still accepted and makes 200001 of them.
            if (*to < *from || (*to - *from) / step > 200000) {
                error = what + ": from/to out of range";
                return std::nullopt;
            }
            // Both ends are included when the step meets them: from 10 to 20 every 5 gives frames
            // 10, 15 and 20. The 64-bit counter can step past the largest 32-bit frame without
            // wrapping.
            for (std::int64_t f = *from; f <= *to; f += step) {
                MapBattleScenario::Timed<StateSync> t{frameTime(f), sync};
                // Each copy gets its own frame and the room's id, so whatever the template sync
                // says in these two fields has no effect.
                t.value.frameIndex = static_cast<std::int32_t>(f);
                t.value.fightRoomId = s.room.fightRoomId;
                s.syncs.push_back(std::move(t));
            }
        }
    }
    if (const auto it = j.find("frameIndices"); it != j.end() && it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            MapBattleScenario::Timed<SyncFrameIndex> t;
            if (!ScenarioRecord((*it)[i], ("frameIndices[" + std::to_string(i) + "]").c_str(), t.value,
                                error))
                return std::nullopt;
            t.at = ScenarioAt((*it)[i], frameTime(t.value.frameIndex));
            s.frameIndices.push_back(t);
        }
    }
    if (const auto it = j.find("end"); it != j.end()) {
        MapBattleScenario::Timed<FightingEndResponse> t;
        if (!ScenarioRecord(*it, "end", t.value, error)) return std::nullopt;
        t.at = ScenarioAt(*it, frameTime(t.value.frameIndex));
        s.end = std::move(t);
    }
    // The presence of "drop" is enough to lose the connection; without a numeric "at" that happens
    // at 0 ms.
    if (const auto it = j.find("drop"); it != j.end()) s.dropAt = ScenarioAt(*it, 0.0);
    if (const auto it = j.find("rejoin"); it != j.end()) {
        MapBattleScenario::Timed<FightRoomInfoResponse> t;
        if (!ScenarioRecord(*it, "rejoin", t.value, error)) return std::nullopt;
        // Unlike the end, a rejoin takes no default from its frame index. Without "at" it is due
        // as soon as the connection is down.
        t.at = ScenarioAt(*it, 0.0);
        s.rejoin = std::move(t);
    }
    if (const auto it = j.find("marches"); it != j.end()) {
        if (!it->is_array()) {
            error = "marches: not a list";
            return std::nullopt;
        }
        for (const nlohmann::json& m : *it) {
            MapBattleScenario::Timed<LegionPlayerVO> t;
            if (!ScenarioRecord(m, "marches", t.value, error)) return std::nullopt;
            // The -1 matches the first delivery in RunMapBattleScenario, which hands over the
            // marches due by -1 ms before the ground and the join.
            t.at = ScenarioAt(m, -1.0);
            s.marches.push_back(std::move(t));
        }
        std::stable_sort(s.marches.begin(), s.marches.end(),
                         [](const auto& a, const auto& b) { return a.at < b.at; });
    }
    // The run uses one forward cursor per list, so the order must be ascending. The sort is stable
    // and the repeats were appended after the listed syncs, so at equal times a listed sync comes
    // first.
    std::stable_sort(s.syncs.begin(), s.syncs.end(),
                     [](const auto& a, const auto& b) { return a.at < b.at; });
    std::stable_sort(s.frameIndices.begin(), s.frameIndices.end(),
                     [](const auto& a, const auto& b) { return a.at < b.at; });
    return s;
}

}  // namespace

std::optional<MapBattleScenario> MapBattleScenario::Parse(const std::string& text, const std::string& name,
                                                          std::string& error) {
    try {
        return ScenarioParse(text, name, error);
    } catch (const std::exception& e) {  // a value of the wrong kind deep in a record
        error = std::string("malformed: ") + e.what();
        return std::nullopt;
    }
}

std::string MapBattleRoomReport::Line() const {
    // Sixteen hex digits and the terminator. Padding keeps the width fixed: a digest of 255 prints
    // as 00000000000000ff.
    char digestText[17];
    std::snprintf(digestText, sizeof digestText, "%016llx", static_cast<unsigned long long>(digest));
    return "mapbattle: room=" + std::to_string(room) + " type=" + std::to_string(type) +
           " frames=" + std::to_string(frames) + " syncs=" + std::to_string(syncs) +
           " remedy=" + std::to_string(remedy) + " catchups=" + std::to_string(catchups) +
           " stops=" + std::to_string(stops) + " rejoins=" + std::to_string(rejoins) + " result=\"" + result +
           "\" victory=" + (victory ? "1" : "0") + " digest=" + digestText +
           " units=" + std::to_string(units) + " alive=" + std::to_string(alive) +
           " hp=" + std::to_string(hpOwn) + "/" + std::to_string(hpEnemy) +
           " marches=" + std::to_string(marches) + " renders=" + std::to_string(renders) +
           " soldiers=" + std::to_string(soldiers) + "/" + std::to_string(soldierLimit) +
           " skills=" + std::to_string(skillsRun) + "/" + std::to_string(skillsDropped) +
           " texts=" + std::to_string(texts) + " heads=" + std::to_string(heads);
}

std::string MapBattleRoomReport::Json() const {
    char digestText[17];
    std::snprintf(digestText, sizeof digestText, "%016llx", static_cast<unsigned long long>(digest));
    // The ordered variant keeps the keys in the order of insertion, the same as in Line; the plain
    // json type would sort them by name.
    nlohmann::ordered_json j;
    j["room"] = room;
    j["type"] = type;
    j["frames"] = frames;
    j["syncs"] = syncs;
    j["remedy"] = remedy;
    j["catchups"] = catchups;
    j["stops"] = stops;
    j["rejoins"] = rejoins;
    j["result"] = result;
    j["victory"] = victory ? 1 : 0;
    // Written as text because many JSON readers hold numbers as doubles, which cannot represent
    // every 64-bit value exactly.
    j["digest"] = digestText;
    j["units"] = units;
    j["alive"] = alive;
    j["hp"] = std::to_string(hpOwn) + "/" + std::to_string(hpEnemy);
    j["marches"] = marches;
    j["renders"] = renders;
    j["soldiers"] = std::to_string(soldiers) + "/" + std::to_string(soldierLimit);
    j["skills"] = std::to_string(skillsRun) + "/" + std::to_string(skillsDropped);
    j["texts"] = texts;
    j["heads"] = heads;
    return j.dump();
}

// `next` belongs to the caller and only moves forward, so a record is handed over once. The scan
// stops at the first record that is not yet due, which relies on the ascending order made by the
// parser.
void MapBattleScenarioMarches(const MapBattleScenario& s, double at, std::size_t& next) {
    MapBattleController& c = MapBattleController::Instance();
    for (; next < s.marches.size() && s.marches[next].at <= at; ++next)
        c.AddLegionPlayer(s.marches[next].value);
}

// A fixed-step player cannot be given a step directly, so the time scale is used to reach `dt`.
// With a fixed step of 1/30 and dt of 1/60 the scale is 0.5. The fixed step must not be zero, as
// it is divided by.
void MapBattleEngineFrame(engine::Player& player, double dt, float realTimeScale) {
    engine::TimeState& clocks = player.Clocks();
    const float scale = clocks.timeScale;
    const engine::Player::Settings& settings = player.GetSettings();
    clocks.timeScale =
        settings.mode == engine::Player::Mode::FixedDelta
            ? static_cast<float>(dt / std::min(settings.fixedDeltaTime, clocks.maximumDeltaTime))
            : realTimeScale;
    player.RunFrame();
    // Puts back the scale found on entry, so the correction made for one frame does not build up
    // or leak into frames run elsewhere.
    clocks.timeScale = scale;
}

MapBattleRoomReport RunMapBattleScenario(const MapBattleScenario& s, double limitSeconds) {
    // The run's own player when none runs (the grounds are engine objects).
    std::optional<engine::Player> ownPlayer;
    // An engine player that is already running is used as it is. One made here lives until this
    // function returns, and its step equals `dt` below, so the two clocks advance together.
    if (!engine::Player::Current()) {
        engine::Player::Settings settings;
        settings.mode = engine::Player::Mode::FixedDelta;
        settings.fixedDeltaTime = 1.0 / 60.0;
        ownPlayer.emplace(settings);
    }
    engine::Player& player = *engine::Player::Current();
    WorldmapBattle::Startup();
    MapBattleScenarioGroundRows();
    MapBattleConfig::SetFrameTime(s.frameTime);
    MapBattleRoomReport report;
    report.room = s.room.fightRoomId;
    report.type = s.ground.fightType;
    MapBattleController& c = MapBattleController::Instance();
    c.DoStartController();
    c.SetUserInfo(s.roleId, s.legionIndex);
    // The callback is static but holds a reference to the local report, so it has to be cleared
    // before this function returns.
    BattleLogic::OnRoomEnded = [&report](const BattleLogic& room) { report.TakeEnd(room); };
    std::size_t nextMarch = 0;
    MapBattleScenarioMarches(s, -1.0, nextMarch);
    c.ReceiveFovGround(s.ground);
    c.ReceiveJoInRoom(&s.room);
    std::size_t nextSync = 0;
    std::size_t nextIndex = 0;
    bool ended = false;
    bool rejoined = false;
    bool dropped = false;
    // Points into the scenario's own list, which is const and outlives the run, so nothing is
    // copied.
    std::vector<const StateSync*> missed;  // while the connection is down
    const double dt = 1.0 / 60.0;
    // `t` is in milliseconds and grows by about 16.7 a step. A message due at 20 ms is therefore
    // delivered in the third step, at about 33.3 ms.
    for (double t = 0.0; t <= limitSeconds * 1000.0 && !report.ended; t += dt * 1000.0) {
        // `rejoined` is not cleared again, so a run has at most one outage. Without a "rejoin" the
        // connection stays down to the end and the later syncs are only collected.
        const bool down = s.dropAt && t >= *s.dropAt && !rejoined;
        // This branch is tested before the drop. If the rejoin is already due in the step that
        // first sees the drop, the room is joined again without OnDisconnection being called.
        if (down && s.rejoin && t >= s.rejoin->at) {
            // The server's room information, then what it sent while the player was away.
            c.ReceiveJoInRoom(&s.rejoin->value);
            for (const StateSync* sync : missed)
                c.ReceiveStateSync(*sync);
            missed.clear();
            rejoined = true;
        } else if (down && !dropped) {
            c.OnDisconnection();
            dropped = true;
        }
        // Computed again because a rejoin may just have happened in this step. Syncs due now then
        // go straight to the controller, after the missed ones, which keeps the arrival order.
        const bool stillDown = s.dropAt && t >= *s.dropAt && !rejoined;
        for (; nextSync < s.syncs.size() && s.syncs[nextSync].at <= t; ++nextSync) {
            if (stillDown)
                missed.push_back(&s.syncs[nextSync].value);
            else
                c.ReceiveStateSync(s.syncs[nextSync].value);
        }
        // Frame indices that fall due during the outage are skipped, not saved for the rejoin like
        // the syncs; the cursor moves past them either way.
        for (; nextIndex < s.frameIndices.size() && s.frameIndices[nextIndex].at <= t; ++nextIndex)
            if (!stillDown) c.ReceiveSyncFrameIndex(s.frameIndices[nextIndex].value);
        MapBattleScenarioMarches(s, t, nextMarch);
        // An end that falls due during the outage waits for the first step after the rejoin.
        // `ended` means the message was sent, while report.ended means the room has finished.
        if (s.end && !ended && s.end->at <= t && !stillDown) {
            c.ReceiveFightingEnd(s.end->value);
            ended = true;
        }
        // Messages due by `t` have been delivered before any clock moves, and the engine and the
        // controller then advance by the same `dt`.
        MapBattleEngineFrame(player, dt);
        c.Update(static_cast<float>(dt));
        c.LateUpdate(static_cast<float>(dt));
    }
    // Cleared before the teardown, so a room closed by the next two calls cannot overwrite the
    // figures already taken.
    BattleLogic::OnRoomEnded = nullptr;
    c.DoEndController();
    c.Destroy();
    return report;
}
