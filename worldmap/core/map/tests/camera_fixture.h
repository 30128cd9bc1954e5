/*
 * Builds a complete camera scene for each test and clears the global state it touched afterwards.
 * A test drives the rig through Init, Frames or Finger. What the rig does comes back in two ways:
 * as script messages read with Msgs, and as calls on the recording links, written to one shared
 * FanOut so that their order across the links is kept. Reading either record empties it, so a
 * check sees only what has happened since the last read. Much of the setup lives in singletons, so
 * the order in the constructor matters.
 */
#pragma once
// A world-map camera rig over a ground box (layer "WorldMap"): root "MapCameraRoot" pitched 50
// degrees down, zoom object "CameraZoom", map camera "MapCamera" (field of view 30, so the view
// is wide enough to see), nine levels and three jump entries (keys 0, 2, 4); a real Lua VM whose
// "UserInfoMgr" gives the depths -380 .. -1200 and whose "MapCsharpBridgeMgr" writes down every
// message; links that write down the zoom fan-out in order; the `map` row 0 of 2080 x 3120.
// Frames are 0.05 s long.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/data_manager.h"
#include "config/generated/records/map.h"
#include "platform/base/debug_log.h"
#include "platform/base/layer_mask.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/math/quaternion.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "worldmap/core/map/map.h"
#include "worldmap/core/map_lua_net_bridge.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/core/worldmap_core.h"
#include "worldmap/elements/base/world_map_render_links.h"
#include "worldmap/elements/culling/elements_show_queue.h"

namespace camera_test {

// The depths fall in the same order as the level names below. A message is stored as its id, a
// space and the value, floats with four decimals, such as "12 0.5000". Msgs joins them with "; "
// and starts a new table, so each message is returned once.
inline const char* const kUserInfo = R"(
UserInfoMgr = {
  InternalExtra = -380, Internal = -420, Territory = -480, OutExtra = -560, Out = -650,
  World = -760, WorldExtra = -880, Earth = -1020, EarthExtra = -1200,
  MainCityPos = {x = 1000, y = 1500},
  InternalExtraOffset = -5, TerritoryOffset = -10, OutOffset = -20,
  pos2ScreenFocusZoom = 0.7, pos2ScreenFocusOffset = 3, pos2ScreenScaleDelay = 0.4,
  pos2ScreenScaleDelayMax = 0.45, pos2ScreenAppendDelay = 0.2,
}
msgs = {}
MapCsharpBridgeMgr = {}
function MapCsharpBridgeMgr:SendMessageByInt(id, v) msgs[#msgs + 1] = id .. " " .. v end
function MapCsharpBridgeMgr:SendMessageByFloat(id, v) msgs[#msgs + 1] = id .. string.format(" %.4f", v) end
function MapCsharpBridgeMgr:SendMessageByString(id, v) msgs[#msgs + 1] = id .. " " .. v end
function Msgs() local s = table.concat(msgs, "; ") msgs = {} return s end
)";

// The position in this array is the level number that the links receive: Territory is 2 and Out is
// 4. The keys of the jump entries in the fixture follow the same numbering, so a reordering has to
// change both.
inline const char* const kLevelNames[] = {"InternalExtra", "Internal",   "Territory", "OutExtra",  "Out",
                                          "World",         "WorldExtra", "Earth",     "EarthExtra"};

// Every fan-out call as "<what> <level>", in order, shared by the three links.
struct FanOut {
    std::vector<std::string> calls;
    // Joins the calls in order, such as "cull 2; resize 2", and forgets them, so the next Take
    // starts empty. With no calls it returns an empty string.
    std::string Take() {
        std::string all;
        for (const std::string& c : calls)
            all += (all.empty() ? "" : "; ") + c;
        calls.clear();
        return all;
    }
};

// Puts its two level calls in the shared list. The camera size is kept apart, last value only, so
// that it does not appear among the level changes.
class RecordingElements : public IWorldMapElementsLinks {
public:
    explicit RecordingElements(std::shared_ptr<FanOut> f) : fan(std::move(f)) {}
    void UpdateCullMask(std::int32_t l) override { fan->calls.push_back("cull " + std::to_string(l)); }
    void ResizeZoomTypeChange(std::int32_t l) override {
        fan->calls.push_back("resize " + std::to_string(l));
    }
    void ResizeCameraSize(float size) override { cameraSize = size; }
    std::shared_ptr<FanOut> fan;
    float cameraSize = 0.0f;
};

// Both level calls go to the shared list under different words, so a test can tell them apart.
// Battle checks are only counted and their three positions are dropped.
class RecordingBattle : public IWorldMapBattleLinks {
public:
    explicit RecordingBattle(std::shared_ptr<FanOut> f) : fan(std::move(f)) {}
    void SetZoomType(std::int32_t l) override { fan->calls.push_back("battle " + std::to_string(l)); }
    void SetFloatingTextZoomType(std::int32_t l) override {
        fan->calls.push_back("texts " + std::to_string(l));
    }
    void CheckInBattle(engine::Vector3, engine::Vector3, engine::Vector3) override { ++battleChecks; }
    std::shared_ptr<FanOut> fan;
    int battleChecks = 0;
};

// Hints are appended with no separator, so two hints "a" and "b" read as "ab".
class RecordingCity : public IWorldMapCityLinks {
public:
    explicit RecordingCity(std::shared_ptr<FanOut> f) : fan(std::move(f)) {}
    void CamaraZoomTypeChange(std::int32_t l) override { fan->calls.push_back("city " + std::to_string(l)); }
    void ShowHint(const std::string& text) override { hints += text; }
    std::shared_ptr<FanOut> fan;
    std::string hints;
};

// Takes no FanOut: showing the main city is no level change, so it is only counted.
class RecordingGame : public IWorldMapGameLinks {
public:
    void ShowMainCity() override { ++mainCityShows; }
    int mainCityShows = 0;
};

// With a fixed step, times turn into frame counts: the 0.2 s append delay in kUserInfo is 4
// frames, the 0.4 s scale delay 8.
inline engine::Player::Settings CameraFrames() {
    engine::Player::Settings settings;
    settings.fixedDeltaTime = 0.05;
    settings.maximumDeltaTime = 0.05;
    return settings;
}

class CameraFixture : public ::testing::Test {
protected:
    CameraFixture() : player(CameraFrames()) {
        // Screen, input and events are static and shared by all tests of the process, so they are
        // reset before anything reads them.
        engine::Screen::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        // The number 8 is used again for the ground's layer below; the two have to stay equal for
        // the ground to be on "WorldMap".
        engine::LayerMask::SetLayerName(8, "WorldMap");
        engine::LayerMask::SetLayerName(9, "WorldMapUI");
        ScriptBindings::Install();
        WorldmapCore::Startup();
        WorldmapElementBase::Startup();
        WorldmapMap::Startup();
        ZluaMgr::Instance().Init();
        MapLuaNetBridge::ResetInstance();
        // Needs the VM that ZluaMgr has just set up, and has to come before the frame that ends
        // the constructor, so that the rig starts with its script tables present.
        Lua(kUserInfo);
        // One list for the three links: separate lists would lose the order between, say, a cull
        // and a battle call.
        fan = std::make_shared<FanOut>();
        elements = std::make_shared<RecordingElements>(fan);
        battle = std::make_shared<RecordingBattle>(fan);
        city = std::make_shared<RecordingCity>(fan);
        game = std::make_shared<RecordingGame>();
        WorldMapLinks::SetElements(elements);
        WorldMapLinks::SetBattle(battle);
        WorldMapLinks::SetCity(city);
        WorldMapLinks::SetGame(game);
        auto maps = std::make_shared<DataIndex::RowList<::map>>();
        auto row = std::make_unique<::map>();
        row->Id = 0;
        row->width = 2080;
        row->height = 3120;
        maps->push_back(std::move(row));
        // The map index is built once from the list it first meets: another fixture's rows would
        // stay in it.
        DataManager::Instance().mapsDict = {};
        DataManager::Instance().maps = maps;
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->SetLayer(8);
        auto* box = ground->AddComponent<engine::BoxCollider>();
        // One unit high and centred at y = -0.5, so its top lies exactly at y = 0. It covers x
        // from -2000 to 4000 and z from -5500 to 2500, with the rig's start in the middle.
        box->SetSize({6000.0f, 1.0f, 8000.0f});
        box->SetCenter({1000.0f, -0.5f, -1500.0f});
        rootObject = engine::GameObject::Create("MapCameraRoot");
        rootObject->GetTransform()->SetRotation(engine::Quaternion::Euler(50.0f, 0.0f, 0.0f));
        zoomObject = engine::GameObject::Create("CameraZoom");
        // With false the child keeps its local transform, so it takes on the root's pitch. The
        // camera below is attached the same way and looks 50 degrees down as well.
        zoomObject->GetTransform()->SetParent(rootObject->GetTransform(), false);
        engine::GameObject* eye = engine::GameObject::Create("MapCamera");
        eye->GetTransform()->SetParent(zoomObject->GetTransform(), false);
        camera = eye->AddComponent<engine::Camera>();
        camera->SetNearClipPlane(1.0f);
        camera->SetFarClipPlane(5000.0f);
        rig = rootObject->AddComponent<MapCameraController>();
        // All fields of the rig are filled in before the first frame, since that frame is where it
        // starts.
        rig->m_camera = camera;
        rig->m_CameraRootAndRotation = rootObject;
        rig->m_CamerZoom = zoomObject;
        rig->FOV_DEFAULT = 30.0f;
        for (const char* name : kLevelNames)
            rig->m_CameraAngleOfView.push_back({name, 0.0f, 1.0f, 1.0f, ""});
        // The last number of an entry is its level, matching the place of its name in kLevelNames.
        rig->m_CameraJumpAngleOfView = {{"InternalExtra", 0.0f, 0}, {"Territory", 0.0f, 2}, {"Out", 0.0f, 4}};
        rootObject->GetTransform()->SetPosition({1000.0f, 0.0f, -1500.0f});
        player.RunFrame();  // the rig starts
    }
    // Runs while the members are still alive, so the singletons are reset before the player and
    // its scene go.
    ~CameraFixture() override {
        engine::Input::Reset();
        engine::EventSystem::Reset();
        WorldmapMap::Reset();
        MapLuaNetBridge::ResetInstance();
        WorldmapCore::Reset();
        Game::SceneCull::ElementsShowQueue::Clear();
        // The row list and the index built from it are dropped together; keeping either would hand
        // this map's rows to the next fixture.
        DataManager::Instance().maps = nullptr;
        DataManager::Instance().mapsDict = {};
        engine::LayerMask::ResetProjectLayers();
    }

    // Runs in the shared VM, so globals set by one call are there for the next. The results come
    // back in the order the chunk returns them.
    std::vector<lua::LuaRef> Lua(const std::string& code) {
        return ZluaMgr::Instance().LuaEnv()->DoString(code, "camera test");
    }
    std::string Msgs() { return Lua("return Msgs()")[0].As<std::string>(); }
    // init, then the messages and fan-out it made forgotten.
    void Init() {
        // The results of the two reads are dropped on purpose: reading is what empties both
        // records, so a test starts from silence.
        rig->init();
        Msgs();
        fan->Take();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            player.RunFrame();
    }
    engine::Vector3 Root() const { return rig->CameraRootPosition(); }
    // One frame of the first finger at a screen point.
    void Finger(engine::TouchPhase phase, engine::Vector2 at) {
        // The touch is only queued here and takes effect in the frame that follows. A drag is
        // therefore a series of calls with the same finger id 0, each taking one frame of 0.05 s.
        engine::Input::QueueTouches({{0, at, {}, phase}});
        player.RunFrame();
    }
    engine::Vector2 Centre() const {
        return {static_cast<float>(engine::Screen::Width()) / 2.0f,
                static_cast<float>(engine::Screen::Height()) / 2.0f};
    }

    // Declared first, so it is built before the other members and destroyed after them.
    engine::Player player;
    engine::LogCapture log;
    std::shared_ptr<FanOut> fan;
    std::shared_ptr<RecordingElements> elements;
    std::shared_ptr<RecordingBattle> battle;
    std::shared_ptr<RecordingCity> city;
    std::shared_ptr<RecordingGame> game;
    engine::GameObject* rootObject = nullptr;
    engine::GameObject* zoomObject = nullptr;
    engine::Camera* camera = nullptr;
    MapCameraController* rig = nullptr;
};

}  // namespace camera_test
