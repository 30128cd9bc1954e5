// The demo boss fight played end to end through the scripts.

#include "modes/action/act_feed_run.h"

#include "modes/action/act_buffer_module.h"
#include "modes/action/act_collect_module.h"
#include "modes/action/act_dropped.h"
#include "modes/action/act_floating_text_mgr.h"

#include <fmt/format.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/units/battle_digest.h"
#include "modes/action/act_camera_controller.h"
#include "modes/action/act_formation_module.h"
#include "modes/action/act_move_module.h"
#include "modes/action/act_scene.h"
#include "modes/action/act_server_clock.h"
#include "modes/action/act_skill_module.h"
#include "modes/action/act_soldier_render.h"
#include "modes/action/act_state_module.h"
#include "modes/action/entity_service.h"
#include "net/socket/tcp_long_net_service.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/resource/resource_component.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_ref.h"
#include "script/zlua_mgr.h"

namespace {

// Binary mode keeps every byte as it is on disk, so line ends in the schema and the scripts are
// not translated. A file that cannot be opened throws with its path; an empty one gives an empty
// string.
std::string ActFeedFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Turns a null script environment into an exception, so the callers can use the reference without
// a check of their own.
lua::LuaEnv& ActFeedLua() {
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env) throw std::runtime_error("action feed: the scripts have not started");
    return *env;
}

// Looks the field up afresh on each call, so polling "ended" sees the scripts' current value. It
// can work only after RunActFeed has run ActBattleMgr.lua, which sets up the table.
lua::LuaRef ActFeedMgr(const char* name) {
    return ActFeedLua().Global("ActBattleMgr").Get(name);
}

// The switch has no default, and a value outside the listed states falls through to "?". The name
// ends up in the report's state and so in its printed line.
const char* ActStateName(ActGameState s) {
    switch (s) {
        case ActGameState::NotLoadScene:
            return "NotLoadScene";
        case ActGameState::LoadScene:
            return "LoadScene";
        case ActGameState::Loading:
            return "Loading";
        case ActGameState::WaitReady:
            return "WaitReady";
        case ActGameState::CooldownStart:
            return "CooldownStart";
        case ActGameState::Game:
            return "Game";
        case ActGameState::Game_BossBorn:
            return "Game_BossBorn";
        case ActGameState::GameOver:
            return "GameOver";
        case ActGameState::PickUp:
            return "PickUp";
        case ActGameState::GameSettlement:
            return "GameSettlement";
    }
    return "?";
}

// Loads one asset of the content folder as a scene object, running frames until it is told.
engine::GameObject* ActFeedLoadObject(engine::ResourceComponent& res, const std::string& url) {
    // Stays null when the load fails, when the asset is not a GameObject, or when no answer comes
    // within the frames below; callers see the same null for all three.
    engine::GameObject* loaded = nullptr;
    bool told = false;
    engine::LoadAssetCallbacks callbacks;
    callbacks.success = [&](const std::string&, engine::Object* asset, float, const std::any&) {
        loaded = dynamic_cast<engine::GameObject*>(asset);
        told = true;
    };
    callbacks.failure = [&](const std::string&, engine::LoadResourceStatus, const std::string&,
                            const std::any&) { told = true; };
    res.LoadAsset(url, engine::AssetKind::GameObject, callbacks);
    engine::Player* player = engine::Player::Current();
    // At most 100 frames are run, so a load that never answers cannot hang the run. Without a
    // player there is no waiting, and only an answer given inside LoadAsset itself counts.
    for (int i = 0; i < 100 && !told && player; ++i)
        player->RunFrame();
    return loaded;
}

// The frames of a feed file, encoded by the scripts, put on the service's receive list.
void ActFeedHandFile(const std::string& path) {
    std::istringstream lines(ActFeedFile(path));
    TcpLongNetService* service = TcpLongNetService::Inst();
    NetInbox& inbox = service->Inbox();
    // Encoding stays with the scripts: EncodeLine gets one text line and returns the message
    // bytes, while the message id is left behind in "lastId".
    const lua::LuaRef encode = ActFeedMgr("EncodeLine");
    std::string line;
    std::vector<CmdData> cmds;
    while (std::getline(lines, line)) {
        // Blank lines and lines starting with '#' produce no command.
        if (line.empty() || line[0] == '#') continue;
        const std::string bytes = encode.Call<std::string>(line);
        // Has to be read straight after the encode call, before the next line's call can replace
        // it.
        const std::int32_t id = ActFeedMgr("lastId").As<std::int32_t>();
        CmdData cmd;
        cmd.ID = static_cast<std::int16_t>(id);
        cmd.Data = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
        // The length counts the payload plus the decimal digits of the id: 20 bytes under id 6101
        // give 24.
        cmd.Lenght = static_cast<std::int32_t>(bytes.size() + std::to_string(id).size());
        cmds.push_back(std::move(cmd));
    }
    // An empty command after the last record serves as the end mark; without it the wait for
    // "ended" in RunActFeed would run out.
    CmdData end;
    end.ID = 6199;
    end.Data = std::vector<std::uint8_t>{};
    cmds.push_back(std::move(end));
    // The lock is taken only once all lines are encoded, so no script runs while the receive list
    // is held, and the batch goes in as one unbroken, ordered run.
    std::lock_guard<std::mutex> lock(inbox.lockList);
    for (CmdData& cmd : cmds)
        inbox.list.push_back(std::move(cmd));
}

// The fight's clock points at the loop's frame: it goes with the run, also on a script error.
struct ActFeedClockReset {
    // Copying is forbidden because a copy's destructor would clear the clock while the fight still
    // uses it.
    ActFeedClockReset() = default;
    ActFeedClockReset(const ActFeedClockReset&) = delete;
    ActFeedClockReset& operator=(const ActFeedClockReset&) = delete;
    ~ActFeedClockReset() { ActServerClock::Override = nullptr; }
};

// Feeds one frame into the digest in a fixed order. Adding, renaming or reordering a value changes
// the final digest even if the fight plays the same, so digests from before and after such an edit
// cannot be compared. Without an entity service only the frame number goes in.
void ActFeedDigestFrame(BattleDigest& d, std::int32_t frame) {
    d.Add("frame", frame);
    if (!ActScene::EntityService) return;
    ActScene::EntityService->Entitys().Foreach([&](const std::int32_t& index, ActEntity* const& e) {
        d.Add("index", index);
        const engine::Vector3 p = e->Position();
        d.Add("x", p.x);
        d.Add("z", p.z);
        d.Add("angle", e->Angle());
        d.Add("hp", e->Model->initHp);
        d.Add("shiQi", static_cast<std::int64_t>(e->Model->shiQi));
        d.Add("speed", e->Model->speed);
        d.Add("dead", e->GetIsDead());
        // Entities without a formation module add no soldier or hero values, so gaining or losing
        // the module shows up in the digest too.
        if (const auto* formation = e->GetModule<ActFormationModule>()) {
            d.Add("soldiers", static_cast<std::int64_t>(formation->mSoldiers.size()));
            d.Add("hero", formation->HeroRender != nullptr);
        }
    });
    d.Add("lock", ActGameModel::LockBossIndex);
}

}  // namespace

// The digest is padded to 16 hex digits, so 255 prints as 00000000000000ff. The ended flag is not
// part of the line; a caller has to check it separately.
std::string ActFeedReport::Line() const {
    return fmt::format(
        "action: entities={}/{} players={} hurt={} deaths={} lock={} ready={:.2f} vibrations={} state={} "
        "moves={} states={} soldiers={} zoom={:.2f} actions={}/{} projectiles={} sprints={} buffs={}/{} "
        "texts={} drops={}/{} collects={} digest={:016x}",
        made, refreshed, players, hurts, deaths, lock, readySeconds, vibrations, state, moves, states,
        soldiers, zoom, actionsMade, actionsReleased, projectiles, sprints, buffsAdded, buffsRemoved, texts,
        dropsMade, dropsPicked, collects, digest);
}

// Works in two phases: the whole feed is first received into the scripts, then played frame by
// frame, so arrival times cannot influence the fight. Missing files, scene or player throw, while
// a feed that does not finish in time returns a report with ended still false.
ActFeedReport RunActFeed(const ActFeedRunOptions& o) {
    engine::Player* player = engine::Player::Current();
    if (!player) throw std::runtime_error("action feed: no player");
    const std::string folder = o.content + "/action";
    const std::string schema = ActFeedFile(folder + "/action.proto");
    // The schema is pasted into script source between [==[ and ]==], so the closing mark inside it
    // would cut the string short and turn the rest into code.
    if (schema.find("]==]") != std::string::npos)
        throw std::runtime_error("action.proto: unexpected \"]==]\"");
    ActFeedLua().DoString(ActFeedFile(folder + "/ActBattleMgr.lua"), "ActBattleMgr");
    ActFeedReport report;
    // Runs for both sources, and before ActFeedHandFile, which needs the scripts to encode its
    // lines.
    ActFeedLua().DoString("ActBattleMgr.StartLocal([==[" + schema + "]==])", "action feed");
    if (!o.feedFile.empty()) {
        ActFeedHandFile(o.feedFile);
        // The commands are already in the receive list, so a few frames are enough for the scripts
        // to take them; there is no wall-clock limit here.
        for (int i = 0; i < 10 && !ActFeedMgr("ended").As<bool>(); ++i)
            player->RunFrame();
    } else {
        ActFeedLua().DoString(
            "ActBattleMgr.Start([==[" + schema + "]==], '" + o.host + "', " + std::to_string(o.port) + ")",
            "action feed");
        // A steady clock keeps the limit right even if the system time is changed during the wait.
        const auto start = std::chrono::steady_clock::now();
        while (!ActFeedMgr("ended").As<bool>() &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
                   o.limitSeconds) {
            // The short sleep keeps the loop from spinning at full load while the network data
            // comes in.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            player->RunFrame();
        }
    }
    // No scene has been made yet at this point, so the empty report can be returned without any
    // teardown.
    if (!ActFeedMgr("ended").As<bool>()) return report;
    ActFeedLua().DoString("ActBattleMgr.Stop()", "action feed");

    // The boss scene and its templates from the content folder.
    engine::ResourceComponent res(o.content, engine::AssetFolder::ReadOn::Caller);
    // The scene asks for its templates inside a frame; they load between frames.
    std::vector<std::pair<std::string, std::function<void(engine::GameObject*)>>> asked;
    // The callback refers to the local list and the one below to the local report, which is why
    // both are set to null before the function returns.
    ActScene::LoadTemplate = [&asked](const std::string& url, std::function<void(engine::GameObject*)> done) {
        asked.emplace_back(url, std::move(done));
    };
    ActScene::Vibrate = [&report](std::int32_t) { report.vibrations += 1; };
    // The frame loop later looks up the entity with this user id and gives it to the camera to
    // follow.
    ActGameModel::UserId = 900;
    // The formations' models come from the model pool (EntityPath names them), one for the fight.
    engine::GameObject* pools = nullptr;
    // An existing pool manager is used as it is. The pointer then stays null, and the teardown
    // leaves that manager alone.
    if (!PoolManager::Instance) {
        pools = engine::GameObject::Create("ActFeedPools");
        // Shared, not a reference: the list may answer after this wait gave up.
        auto named = std::make_shared<bool>(false);
        pools->AddComponent<PoolManager>()->PreLoadEntityConfig(engine::Unowned([named] { *named = true; }));
        for (int i = 0; i < 100 && !*named; ++i)
            player->RunFrame();
    }
    engine::GameObject* sceneAsset = ActFeedLoadObject(res, "Assets/Art/Prefab/ActFight/ActBossScene.prefab");
    if (!sceneAsset) throw std::runtime_error("action feed: the boss scene did not load");
    engine::GameObject* root = engine::Object::Instantiate(sceneAsset);
    root->SetActive(true);
    BattleDigest digest;
    // Game time, not wall time, so the reported ready time depends on the frames run and not on
    // the machine's speed.
    const float startedAt = engine::Time::GetTime();
    for (int i = 0; i < 600; ++i) {
        player->RunFrame();
        // The requests are moved out first because loading runs frames and the callbacks may ask
        // for more templates; growing the list during the loop would break its iterators. New
        // requests wait for the next pass.
        auto loads = std::move(asked);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly.
        asked.clear();
        for (auto& [url, done] : loads)
            done(ActFeedLoadObject(res, url));
        ActScene* scene = ActScene::Inst.Get();
        if (scene && scene->IsReady) break;
    }
    ActScene* scene = ActScene::Inst.Get();
    if (!scene || !scene->IsReady) throw std::runtime_error("action feed: the boss scene did not get ready");
    report.readySeconds = engine::Time::GetTime() - startedAt;

    // The scripts' camera set-up: the rig above the own role, half zoomed, following it.
    ActCameraController* camera = root->GetComponentInChildren<ActCameraController>();
    // The camera is optional: without one the zoom keeps its default of -1 and no role is
    // followed.
    if (camera) {
        camera->InitCamera({0.0f, 10.0f, -8.0f}, {0.0f, 10.0f, -8.0f}, {50.0f, 0.0f, 0.0f});
        camera->InitCameraZoom(-6.0f);
        camera->SetLockCameraZoom(false);
    }
    if (o.setUp) o.setUp();
    // These counters are shared and keep running, so their values are noted here and subtracted at
    // the end: 40 now and 55 later reports 15. Taken after setUp, they leave out whatever it
    // caused.
    const std::int64_t movesBefore = ActMoveModlue::SegmentCount;
    const std::int64_t statesBefore = ActStateModule::EnteredCount;
    const std::int64_t buffsAddedBefore = ActBufferModule::AddedCount;
    const std::int64_t buffsRemovedBefore = ActBufferModule::RemovedCount;
    const std::int64_t textsBefore = ActBattleFloatingTextMgr::ShownCount;
    const std::int64_t dropsMadeBefore = ActDroppedMgr::MadeCount;
    const std::int64_t dropsPickedBefore = ActDroppedMgr::PickedCount;
    const std::int64_t collectsBefore = ActCollectModule::NoticeCount;
    const std::int64_t soldiersBefore = ActFormationModule::SoldierCount;
    // The skill counters are reset instead, so their final values are used without subtraction.
    ActSkillModule::Shown() = {};

    const std::int32_t lastFrame = ActFeedMgr("lastFrame").As<std::int32_t>();
    const lua::LuaRef apply = ActFeedMgr("ApplyFrame");
    const lua::LuaRef take = ActFeedMgr("TakeCalls");
    // Holds the entities that are dead right now, not all that ever died.
    std::set<ActEntity*> dead;
    // Seeded as late as possible, so random numbers drawn while loading or in setUp do not shift
    // the fight's sequence.
    engine::Random::InitState(o.seed);
    std::int32_t frame = 0;
    // Multiplying before dividing keeps rounding from adding up: frames 1, 2 and 3 give 33, 66 and
    // 100 ms.
    ActServerClock::Override = [&frame] { return static_cast<std::int64_t>(frame) * 1000 / 30; };
    // Declared after the frame counter, so it is destroyed first and the clock never outlives the
    // variable it reads.
    const ActFeedClockReset clockReset;
    for (; frame <= lastFrame; ++frame) {
        // The records go in before the frame runs, so that frame already acts on them; the digest
        // then sees the result.
        apply.Call<void>(frame);
        // The own role may appear only after some frames, so the lookup repeats until the camera
        // has a role.
        if (camera && !camera->mainRole)
            if (ActEntity* me = ActScene::EntityService->GetEntityByUserId(ActGameModel::UserId))
                camera->SetFollowPlayer(dynamic_cast<ActPlayerEntity*>(me));
        player->RunFrame();
        ActFeedDigestFrame(digest, frame);
        ActScene::EntityService->Entitys().Foreach([&](const std::int32_t&, ActEntity* const& e) {
            // A death counts once, when the entity enters the set.
            if (e->GetIsDead() && dead.insert(e).second) report.deaths += 1;
            // A revived entity leaves the set, so dying at frame 10, living at 21 and dying again
            // at 30 counts as two deaths.
            if (!e->GetIsDead()) dead.erase(e);
        });
        digest.AddEvent(take.Call<std::string>());
    }
    report.made = ActFeedMgr("made").As<std::int32_t>();
    report.refreshed = ActFeedMgr("refreshed").As<std::int32_t>();
    report.hurts = ActFeedMgr("hurts").As<std::int32_t>();
    report.players = static_cast<std::int32_t>(ActScene::EntityService->mPlayers.size());
    report.lock = ActGameModel::LockBossIndex;
    report.state = ActStateName(scene->CurState);
    report.moves = ActMoveModlue::SegmentCount - movesBefore;
    report.states = ActStateModule::EnteredCount - statesBefore;
    report.soldiers = ActFormationModule::SoldierCount - soldiersBefore;
    report.buffsAdded = ActBufferModule::AddedCount - buffsAddedBefore;
    report.buffsRemoved = ActBufferModule::RemovedCount - buffsRemovedBefore;
    report.texts = ActBattleFloatingTextMgr::ShownCount - textsBefore;
    report.dropsMade = ActDroppedMgr::MadeCount - dropsMadeBefore;
    report.dropsPicked = ActDroppedMgr::PickedCount - dropsPickedBefore;
    report.collects = ActCollectModule::NoticeCount - collectsBefore;
    // Must be read before the root is destroyed, as the camera is part of it.
    if (camera) report.zoom = camera->CameraZoom();
    report.actionsMade = ActSkillModule::Shown().made;
    report.actionsReleased = ActSkillModule::Shown().released;
    report.projectiles = ActSkillModule::Shown().projectiles;
    report.sprints = ActSkillModule::Shown().sprints;
    engine::Object::DestroyImmediate(root);
    if (pools) engine::Object::DestroyImmediate(pools);
    // Taken once more after the teardown, so notifications caused by destroying the scene enter
    // the digest as well.
    digest.AddEvent(take.Call<std::string>());
    report.digest = digest.Value();
    // Set only here, so true means that the frame loop and the teardown both completed.
    report.ended = true;
    ActScene::LoadTemplate = nullptr;
    ActScene::Vibrate = nullptr;
    return report;
}
