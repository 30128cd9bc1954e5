/*
 * Drives a whole visit to the map-entry scene, from load to unload, by running player frames
 * itself and printing a line at the main stages. Scene loading, unloading and the script's
 * gestures finish in later frames, so the code starts one, then pumps frames until a flag or a
 * frame budget ends the wait. A failure inside the visit is thrown, caught, printed and turned
 * into a false result, after which the unload still runs if the scene had opened. The scene path
 * and the game entry host are global state, borrowed at the start and put back at the end.
 */
#include "app/gameclient/worldmap_entry_demo.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/gameclient/run_summary.h"
#include "app/gameclient/worldmap_entry_view.h"
#include "battle/flow/game_scene_mgr.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/ref.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_ref.h"
#include "script/script_call.h"
#include "script/zlua_mgr.h"
#include "util/game_utility_content_links.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/things/world_map_launch.h"
#include "worldmap/elements/base/simple_element_data.h"
#include "worldmap/elements/main_city.h"

namespace gameclient {

namespace {

constexpr const char* kEntryScene = "WorldMapEntry";

// The host of the bridge's routines while the step runs: the client's main job has no game entry
// object of its own.
// Not a scene component: the demo run adds it itself.
class EntryDemoHost : public engine::MonoBehaviour {};

// Adapts the demo's component to the host interface. Instance answers whatever the Ref yields, so
// the link does not own the component; its game object is destroyed at the end of the run.
class EntryDemoHostLink : public IGameEntryHost {
public:
    explicit EntryDemoHostLink(EntryDemoHost* host) : m_host(host) {}
    engine::MonoBehaviour* Instance() const override { return m_host.Get(); }

private:
    engine::Ref<EntryDemoHost> m_host;
};

void EntryPrint(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The main city's villages, from the demo script's list of its server data, shown around the
// city as its element does.
void ShowEntryVillages() {
    // A script answer that is not a table means there are no villages to show, and the step goes
    // on without them.
    const lua::LuaRef data = ScriptCall::Call<lua::LuaRef>("WorldMapEntryDemo", "Villages");
    if (!data.IsTable()) return;
    // The cast gives null both for an id that is not registered and for an element that is no
    // MainCity. The throw ends up in the caller's catch, so call this only inside its try block.
    auto* city = dynamic_cast<MainCity*>(SceneElementRegistry::Get(data.Get("city").As<std::int32_t>()));
    if (!city) throw std::runtime_error("the main city was not added");
    std::vector<SimpleMapItemObject> villages;
    for (const lua::LuaRef& row : data.Get("villages").Values()) {
        SimpleMapItemObject& v = villages.emplace_back();
        v.slotId = row.Get("slotId").As<std::int32_t>();
        v.itemId = row.Get("itemId").As<std::int32_t>();
        v.level = row.Get("level").As<std::int32_t>();
        v.roleId = row.Get("roleId").As<std::int64_t>();
        v.state = row.Get("state").As<std::int32_t>();
    }
    city->ShowVillageList(villages);
}

}  // namespace

bool RunWorldMapEntryDemo(engine::Player& player, const std::function<bool()>& checkFrame) {
    // Checked before anything global is changed, so this early return has nothing to restore.
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env) {
        EntryPrint("[map] entry: failed: no scripts");
        return false;
    }
    int ran = 0;
    // Runs at most n frames. The condition is tested before a frame, so one that already holds
    // costs none. Running out of frames is not reported: the caller has to look at its own flag
    // afterwards. The counter adds up over the calls and gives the number in the "left after"
    // line.
    const auto frames = [&](int n, const std::function<bool()>& done) {
        for (int i = 0; i < n && !(done && done()); ++i) {
            player.RunFrame();
            ++ran;
            if (!checkFrame()) throw std::runtime_error("a frame failed");
        }
    };
    const std::shared_ptr<IGameEntryHost> oldHost = GameUtilityContentLinks::GameEntry();
    engine::GameObject* hostObject = nullptr;
    // A host that already has an instance is kept. Otherwise hostObject becomes non-null, which
    // later also tells the cleanup that the host was replaced.
    if (!oldHost->Instance()) {
        hostObject = engine::GameObject::Create("WorldMapEntryHost");
        GameUtilityContentLinks::SetGameEntry(
            std::make_shared<EntryDemoHostLink>(hostObject->AddComponent<EntryDemoHost>()));
    }
    GameSceneMgr& mgr = GameSceneMgr::Inst();
    const std::string oldPath = mgr.worldMapScenePath;
    // The main camera's mask before, while the map shows and after it went.
    engine::Camera* mainCamera = engine::Camera::Main();
    const int oldMask = mainCamera ? mainCamera->CullingMask() : 0;
    int shownMask = oldMask;
    bool ok = true;
    bool loaded = false;
    bool answered = false;
    try {
        mgr.worldMapScenePath = kEntryScene;
        GameSceneMgr::Load(
            [&](WorldMapScene* scene) {
                // Kept apart from loaded so that a null scene ends the wait at once instead of
                // using up the 60 frames.
                answered = true;
                loaded = scene != nullptr;
            },
            true);
        frames(60, [&answered] { return answered; });
        // Covers both a null scene and a callback that never came within the budget.
        if (!loaded) throw std::runtime_error("the entry scene did not open");
        engine::GameObject* launchObject = engine::GameObject::Find("WorldMapLaunch");
        const bool launch = launchObject && launchObject->GetComponent<WorldMapLaunch>();
        if (engine::Camera* main = engine::Camera::Main()) shownMask = main->CullingMask();
        EntryPrint(fmt::format("[map] entry: scene open, launch {}", launch ? "active" : "missing"));
        // The hub sits on the same object that MapEntryCamera::Glide looks up by name; without it
        // the script's gestures would move nothing.
        MapEntryCamera* hub = launchObject ? launchObject->AddComponent<MapEntryCamera>() : nullptr;
        // The ground tiles' parts are counted, not printed.
        env->DoString("ElementPartsMgr.tally = {}", "map entry demo");
        env->DoString("WorldMapEntryDemo.Enter()", "map entry demo");
        ShowEntryVillages();
        // "EnterMapSuccess" comes 0.7 s after the main city shows; the tiles ask for their
        // blocks 0.2 s after they show, and the show queue takes a few elements a step.
        const float dt = engine::Time::DeltaTime();
        // Turns one second into frames, rounded up: at 0.03 s a frame, 33.3 becomes 34. A delta of
        // zero falls back to 1/30 s, which avoids a division by zero.
        const int second = static_cast<int>(std::ceil(1.0f / (dt > 0 ? dt : 1.0f / 30)));
        frames(second, nullptr);
        EntryPrint(MapEntryShownLine());
        for (const char* gesture : {"Pan", "Zoom"}) {
            env->DoString(fmt::format("WorldMapEntryDemo.{}()", gesture), "map entry demo");
            // Ends as soon as the glide is over, or at once without a hub. The half second after
            // it lets streaming catch up with the camera's new place before the count.
            frames(second, [hub] { return !hub || !hub->Moving(); });
            frames(second / 2, nullptr);
            EntryPrint(MapEntryShownLine());
        }
    } catch (const std::exception& e) {
        EntryPrint(fmt::format("[map] entry: failed: {}", e.what()));
        ok = false;
    }
    // Outside the first try block, so a scene that opened is also closed when a later stage threw.
    if (loaded) {
        bool left = false;
        GameSceneMgr::UnLoad([&left] { left = true; });
        try {
            frames(60, [&left] { return left; });
        } catch (const std::exception& e) {
            EntryPrint(fmt::format("[map] entry: failed: {}", e.what()));
            ok = false;
        }
        // The parts manager's calls, the teardown's hides included.
        std::string partsLine;
        try {
            if (ScriptCall::Has("ElementPartsMgr", "TakeTally"))
                partsLine = "[map] entry: parts create/show/hide/destroy " +
                            ScriptCall::Call<std::string>("ElementPartsMgr", "TakeTally");
        } catch (const std::exception& e) {
            EntryPrint(fmt::format("[map] entry: failed: {}", e.what()));
            ok = false;
        }
        if (left) {
            EntryPrint(fmt::format("[map] entry: left after {} frames", ran));
            RunSummary::Note("map entry", fmt::format("left after {} frames", ran));
        }
        if (!partsLine.empty()) EntryPrint(partsLine);
        if (engine::Camera* main = engine::Camera::Main())
            EntryPrint(fmt::format("[map] entry: main camera mask {}, {} while shown, {} after", oldMask,
                                   shownMask, main->CullingMask()));
    }
    // Reached on success and on failure alike, since the exceptions thrown above are caught.
    mgr.worldMapScenePath = oldPath;
    if (hostObject) {
        // The old host goes back before the demo's object is destroyed, so the global link does
        // not refer to a destroyed component.
        GameUtilityContentLinks::SetGameEntry(oldHost);
        engine::Object::DestroyImmediate(hostObject);
    }
    return ok;
}

}  // namespace gameclient
