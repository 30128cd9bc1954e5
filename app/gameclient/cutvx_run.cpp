/*
 * Plays one level of the cut mini-game without a person: a fixed time step, a given seed and one
 * scripted finger stroke. RunCutVx sets up tables and scripts, seeds the random streams, then
 * loads the level, the scene and the environment in that order, running frames until each arrives
 * and throwing if it does not. The helpers wire the references the scene and environment need
 * before play starts. During play each frame's state goes into a digest, so two runs can be
 * compared by one number, and the last two functions turn the result into text and JSON.
 */
#include "app/gameclient/cutvx_run.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/gameclient/build_paths.h"
#include "app/gameclient/project_layers.h"
#include "app/gameclient/table_summary.h"
#include "assets/i_res_cache.h"
#include "battle/units/battle_digest.h"
#include "config/data_manager.h"
#include "minigames/cutvx_camera_controller.h"
#include "minigames/cutvx_castle.h"
#include "minigames/cutvx_enums.h"
#include "minigames/cutvx_game_scene.h"
#include "minigames/cutvx_level_loader.h"
#include "minigames/cutvx_player.h"
#include "minigames/cutvx_player_controller.h"
#include "minigames/cutvx_step_reward.h"
#include "minigames/minigames_startup.h"
#include "platform/base/main_thread.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/io/player_prefs.h"
#include "platform/io/text_asset.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/resource/resource_component.h"
#include "platform/scene/event_component.h"
#include "platform/scene/scene_component.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"

namespace gameclient {

namespace {

// With the two limits below, the stroke covers 39 units and so takes 6.5 s of game time.
constexpr float kCutVxStrokeSpeed = 6.0f;  // units of z a second
constexpr float kCutVxStrokeStart = 0.5f;  // z where the finger comes down
constexpr float kCutVxStrokeEnd = 39.5f;   // z where it lifts
constexpr int kCutVxSetUpFrames = 600;     // the environment and the level's models at most
constexpr const char* kCutVxScene = "CutVx";
constexpr int kCutVxReward1 = 1001, kCutVxReward2 = 1002;

const char* CutVxStateName(CutVxGameState s) {
    switch (s) {
        case CutVxGameState::None:
            return "None";
        case CutVxGameState::Game:
            return "Game";
        case CutVxGameState::Footstep:
            return "Footstep";
        case CutVxGameState::Over:
            return "Over";
    }
    // Reached just by a value outside the four named states.
    return "?";
}

std::string CutVxReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Searches depth first and counts the start node itself, so the first match in child order wins
// when a name occurs twice. Null in gives null out, which lets a caller pass on the result of an
// earlier search.
engine::Transform* CutVxChild(engine::Transform* t, const std::string& name) {
    if (!t) return nullptr;
    if (t->GetGameObject()->Name() == name) return t;
    for (int i = 0; i < t->ChildCount(); ++i)
        if (engine::Transform* found = CutVxChild(t->GetChild(i), name)) return found;
    return nullptr;
}

// A closed box of the given size around the origin (the door leaf's collision mesh).
std::shared_ptr<engine::Mesh> CutVxBoxMesh(engine::Vector3 size) {
    // Each bit of the corner's number picks one side: bit 0 for x, bit 1 for y, bit 2 for z. For a
    // size of (6, 2, 0.3), corner 5 (bits 0 and 2) is (3, -1, 0.15).
    const engine::Vector3 h = size * 0.5f;
    std::vector<engine::Vector3> v;
    for (int i = 0; i < 8; ++i)
        v.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(v));
    // Twelve triangles, two for each side of the box; the first two join corners 0 to 3, the side
    // at negative z.
    mesh->SetTriangles({0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                        2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
    return mesh;
}

// The references the environment's author sets in the editor: the castle, the step rows and
// ways, the row displays and their parts.
void CutVxWireEnvironment(engine::GameObject* env) {
    engine::Transform* root = env->GetTransform();
    auto* mapEnv = env->GetComponent<CutVxMapEnv>();
    // An environment without this component is left exactly as it was loaded.
    if (!mapEnv) return;
    mapEnv->Castle = CutVxChild(root, "Castle");
    if (engine::Transform* leaf = CutVxChild(root, "DoorLeaf"))
        if (auto* collider = leaf->GetGameObject()->GetComponent<engine::MeshCollider>())
            collider->SetSharedMesh(CutVxBoxMesh({6.0f, 2.0f, 0.3f}));
    // The argument true takes in inactive children as well. The lists are emptied first, so wiring
    // the same environment twice does not double the rows.
    if (auto* step = env->GetComponentInChildren<CutVxCastleStep>(true)) {
        step->PosStartSteps.clear();
        step->PosEndSteps.clear();
        for (int r = 0; r < 5; ++r) {
            // A node that is not found still takes its place as a null entry, so the list index
            // stays equal to the row number.
            step->PosStartSteps.emplace_back(CutVxChild(root, fmt::format("Row{}Start", r)));
            step->PosEndSteps.emplace_back(CutVxChild(root, fmt::format("Row{}End", r)));
        }
        step->PosStart = CutVxChild(root, "PosStart");
        step->LeftTransPaths = {CutVxChild(root, "Left0"), CutVxChild(root, "Left1")};
        step->RightTransPaths = {CutVxChild(root, "Right0"), CutVxChild(root, "Right1")};
    }
    if (auto* trigger = env->GetComponentInChildren<CutVxCastleTrigger>(true)) {
        trigger->Rewards.clear();
        for (int r = 0; r < 5; ++r) {
            engine::Transform* row = CutVxChild(root, fmt::format("Reward{}", r));
            auto* display = row ? row->GetGameObject()->GetComponent<CutVxStepReward>() : nullptr;
            // Unlike the step rows, a row without a display is skipped altogether, so the later
            // rows move down one place in the list.
            if (!display) continue;
            display->flicker = CutVxChild(row, "flicker");
            if (engine::Transform* icon = CutVxChild(row, "icon"))
                display->itemRenderer = icon->GetGameObject()->GetComponent<engine::MeshRenderer>();
            // Must follow the icon lookup, which is what may have set the renderer.
            if (display->itemRenderer) display->itemMaterial = display->itemRenderer->GetMaterial();
            if (engine::Transform* count = CutVxChild(row, "count"))
                display->nameText = count->GetGameObject()->GetComponent<engine::TextMesh>();
            trigger->Rewards.emplace_back(display);
        }
    }
}

// Throws instead of returning null, so callers can go straight on to the object and its
// components.
engine::Transform* CutVxSceneObject(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    if (!go) throw std::runtime_error(std::string("the scene \"CutVx\" has no object ") + name);
    return go->GetTransform();
}

// The references the scene's author sets in the editor, on the objects of the demo's scene
// "CutVx", and the environment the demo offers.
CutVxGameScene* CutVxWireScene() {
    auto* scene = CutVxSceneObject("CutVx")->GetGameObject()->GetComponent<CutVxGameScene>();
    auto* controller =
        CutVxSceneObject("CameraRig")->GetGameObject()->GetComponent<CutVx::CutVxCameraController>();
    auto* camera = CutVxSceneObject("WorldCamera")->GetGameObject()->GetComponent<engine::Camera>();
    // All three components are checked before any field is written, so a scene that lacks one is
    // not left half wired.
    if (!scene || !controller || !camera)
        throw std::runtime_error("the scene \"CutVx\" lacks its components");
    controller->offestCamera = CutVxSceneObject("OffestCamera");
    controller->m_ShakeCamer = CutVxSceneObject("ShakeCamera");
    scene->_WorldCamera = camera;
    scene->CameraController = controller;
    scene->EnvTransform = CutVxSceneObject("EnvTransform");
    scene->ModelContainer = CutVxSceneObject("ModelContainer");
    scene->GrassEdgeContainer = CutVxSceneObject("GrassEdgeContainer");
    CutVxEnvInfo demo;
    demo._EnvUrl = "demo";
    demo.IsShowGrass = true;
    demo._GrassColor = engine::Color{0.35f, 0.75f, 0.3f, 1.0f};
    // Replaces the whole list, which makes this entry index 0, the index RunCutVx passes to
    // InitEnvironment.
    scene->_EnvInfos = {demo};
    return scene;
}

// Units are told apart by their index counted from the run's first (the counter is process-wide).
void CutVxDigestFrame(BattleDigest& digest, std::int32_t firstIndex) {
    CutVx::CutVxPlayerController* players = CutVxGameScene::PlayerController.get();
    // The state goes in before the null check, so a frame without a player controller still counts
    // in the digest.
    digest.Add("state", static_cast<std::int32_t>(CutVxGameScene::GameState));
    if (!players) return;
    digest.Add("units", players->mPlayers.Count());
    for (const auto& [index, p] : players->mPlayers.Coms()) {
        const engine::Vector3 at = p->Position();
        // With a first index of 40, unit 43 goes in as 3, so a second run in the same process is
        // not told apart by the counter's higher start.
        digest.Add("index", index - firstIndex);
        digest.Add("x", at.x);
        digest.Add("y", at.y);
        digest.Add("z", at.z);
        digest.Add("hp", p->Model.cutHp);
        digest.Add("camp", static_cast<std::int32_t>(p->CampType()));
        digest.Add("place", static_cast<std::int32_t>(p->PlayerState));
    }
}

}  // namespace

CutVxRunResult RunCutVx(const CutVxRunOptions& o) {
    engine::Player::Settings settings;
    settings.mode = engine::Player::Mode::FixedDelta;
    settings.fixedDeltaTime = o.fixedDt;
    engine::Player player(settings);
    // Keeps preferences in memory, so the run does not write over those saved on disk.
    engine::PlayerPrefs::SetMemoryOnly(true);
    ScriptBindings::Install();
    ScriptBindings::SetTableSource([](TableID id) { return DataManager::Instance().Table(id); });
    static std::shared_ptr<engine::ResourceComponent> resource;
    // Runs once per process, and its result is kept: later calls reuse the tables and the resource
    // component from the first call's content path, and a first load that returned false makes
    // every later call throw. The script file further down is read again from the current call's
    // path.
    static const bool tables = [&o] {
        engine::ContentRoot::SetPath(o.content);
        resource = std::make_shared<engine::ResourceComponent>(gameclient::DemoAssetsDir(),
                                                               engine::AssetFolder::ReadOn::Caller);
        GameEntry::SetResource(resource);
        // The loader's report is sent to the null device; if that cannot be opened, it goes to
        // stderr.
        std::FILE* quiet = std::fopen("/dev/null", "w");
        const bool loaded = LoadTables(quiet ? quiet : stderr, nullptr);
        if (quiet) std::fclose(quiet);
        return loaded;
    }();
    if (!tables) throw std::runtime_error("the demo tables did not load");
    NameProjectLayers();
    Minigames::Startup();
    GameEntry::EnsureUpdateRunner();
    ZluaMgr::Instance().Init();
    if (lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv())
        env->DoString(CutVxReadFile(std::filesystem::path(o.content) / "cutvx" / "CutVxGameMgr.lua"),
                      "CutVxGameMgr");
    // Seeded after the start-up work and before the level and scene are loaded, so random numbers
    // drawn during start-up do not shift the sequence the game sees.
    engine::Random::InitState(o.seed);
    engine::SeedShownStreams(o.seed);

    // The level, through the asset facade.
    std::shared_ptr<CutVx::EraseMapConfig> level;
    std::string error;
    bool loaded = false;
    CutVx::CutVxLevelLoader::Load(o.level,
                                  [&](std::shared_ptr<CutVx::EraseMapConfig> l, const std::string& why) {
                                      loaded = true;
                                      level = std::move(l);
                                      error = why;
                                  });
    // The load's answer may be waiting in the main-thread queue, so the queue is emptied before
    // each frame. The loop gives up after 600 frames.
    for (int i = 0; i < kCutVxSetUpFrames && !loaded; ++i) {
        engine::MainThread::Drain();
        player.RunFrame();
    }
    // `loaded` tells the two failures apart: an answer without a level gives the loader's reason,
    // and no answer at all gives "not loaded".
    if (!level) throw std::runtime_error("level " + o.level + ": " + (loaded ? error : "not loaded"));

    engine::SceneComponent scenes(resource, std::make_shared<engine::EventComponent>());
    bool sceneDone = false, sceneValid = false;
    scenes.LoadSceneDirect(kCutVxScene, engine::LoadSceneMode::Additive,
                           [&](engine::LoadedScene loadedScene) {
                               sceneDone = true;
                               sceneValid = loadedScene.IsValid();
                           });
    for (int i = 0; i < kCutVxSetUpFrames && !sceneDone; ++i)
        player.RunFrame();
    if (!sceneValid) throw std::runtime_error(std::string("the scene \"") + kCutVxScene + "\" did not load");
    // Wiring has to come before InitEnvironment, since it supplies the scene's containers and its
    // environment list.
    CutVxGameScene* scene = CutVxWireScene();
    bool envReady = false;
    scene->InitEnvironment(0, [&envReady] { envReady = true; });
    for (int i = 0; i < kCutVxSetUpFrames && !envReady; ++i)
        player.RunFrame();
    if (!envReady) throw std::runtime_error("the environment \"demo\" did not load");
    // The environment's parts can be wired just once its instance exists, and this is done before
    // InitScene begins the level.
    if (scene->UsedEnvCache)
        if (engine::GameObject* env = scene->UsedEnvCache->Instanc()) CutVxWireEnvironment(env);

    CutVxRunResult out;
    out.level = o.level;
    CutVxGameState last = CutVxGameScene::GameState;
    const double start = engine::Time::TimeAsDouble();
    // Adds a line when the state differs from the last one seen, with the time since `start`. It
    // sees the state just when called, so of two changes within one frame only the later one is
    // recorded.
    const auto note = [&] {
        const CutVxGameState now = CutVxGameScene::GameState;
        if (now == last) return;
        out.transitions.push_back(fmt::format("cutvx: {} -> {} at {:.2f} s", CutVxStateName(last),
                                              CutVxStateName(now), engine::Time::TimeAsDouble() - start));
        last = now;
    };
    // Read before InitScene, so units made from there on are numbered from this run's own start.
    const std::int32_t firstIndex = CutVx::CutVx_UnitBase::HasCodeIndex;
    scene->InitScene(level, {{kCutVxReward1, 25000}, {kCutVxReward2, 300}});
    note();
    scene->StartGame();
    scene->SetEraseFinger(true);
    note();
    // The caller's hook runs once the game has started but before the first counted frame, so what
    // it changes is already in force for the whole digest.
    if (o.setUp) o.setUp();

    BattleDigest digest;
    float strokeZ = kCutVxStrokeStart;
    bool down = false;
    // The quotient is cut to a whole number: 10 s at a step of 0.25 s gives 40 frames. A game that
    // is not over by then simply stops, and the result is still returned.
    const int maxFrames = static_cast<int>(o.maxSeconds / o.fixedDt);
    for (int frame = 0; frame < maxFrames && CutVxGameScene::GameState != CutVxGameState::Over; ++frame) {
        // One finger drags down the middle of the ground, ahead of the troop.
        if (strokeZ <= kCutVxStrokeEnd) {
            const engine::Vector3 world =
                CutVxGameScene::WorldPosition + engine::Vector3{0.0f, 0.0f, strokeZ};
            // Projected anew each frame, so the finger stays on the line down the ground even when
            // the camera has moved.
            const engine::Vector3 screen = scene->_WorldCamera->WorldToScreenPoint(world);
            engine::Touch touch;
            touch.fingerId = 0;
            touch.position = {screen.x, screen.y};
            touch.phase = down ? engine::TouchPhase::Moved : engine::TouchPhase::Began;
            // The position moves on after this frame's touch has been placed. At a step of 1/30 s
            // it grows by 0.2, so the touches fall at 0.5, 0.7, 0.9 and so on. When the next
            // position would pass the end, the present touch becomes the lifting one, and the
            // block is skipped from then on.
            strokeZ += kCutVxStrokeSpeed * static_cast<float>(o.fixedDt);
            if (strokeZ > kCutVxStrokeEnd) touch.phase = engine::TouchPhase::Ended;
            down = true;
            // Queued before RunFrame, so the touch is ready for the frame about to run.
            engine::Input::QueueTouches({touch});
        }
        player.RunFrame();
        ++out.frames;
        CutVxDigestFrame(digest, firstIndex);
        note();
    }
    if (lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv()) {
        // The settlement is read from the list the Lua script keeps, and just its first entry
        // counts. If the list is empty, the result's settlement and count keep their initial
        // values.
        const auto settled = env->Global("CutVxGameMgr.settlements").Values();
        if (!settled.empty()) {
            out.settlement = settled.front().Get("kind").As<std::int32_t>();
            out.count = settled.front().Get("count").As<std::int32_t>();
        }
    }
    out.digest = digest.Value();
    scene->ClearScene();
    engine::Object::Destroy(scene->GetGameObject());
    // One more frame runs after the destroy, while the player and the scene component still exist.
    player.RunFrame();
    return out;
}

std::string CutVxSettlementLine(const CutVxRunResult& r) {
    // The digest is padded to 16 hex digits, so 255 reads 00000000000000ff and the lines of
    // different runs keep the same width.
    return fmt::format("cutvx: settlement {} {} frames={} digest={:016x}", r.settlement, r.count, r.frames,
                       r.digest);
}

nlohmann::ordered_json CutVxRunJson(const CutVxRunResult& r, std::int32_t seed) {
    // The ordered type keeps the keys in the order they are added, so equal results give equal
    // text.
    nlohmann::ordered_json j;
    j["seed"] = seed;
    j["level"] = r.level;
    j["settlement"] = r.settlement;
    j["count"] = r.count;
    j["frames"] = r.frames;
    // Written as a hex string because many JSON readers hold numbers as doubles, which lose digits
    // above 2^53.
    j["digest"] = fmt::format("{:016x}", r.digest);
    return j;
}

}  // namespace gameclient
