#include "app/gameclient/worldmap_entry_demo.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "battle/flow/game_scene_mgr.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/ref.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/game_utility_content_links.h"
#include "worldmap/core/things/world_map_launch.h"

namespace gameclient {

namespace {

constexpr const char* kEntryScene = "WorldMapEntry";

// The host of the bridge's routines while the step runs: the client's main job has no game entry
// object of its own.
class EntryDemoHost : public engine::MonoBehaviour {};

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

}  // namespace

bool RunWorldMapEntryDemo(engine::Player& player, const std::function<bool()>& checkFrame) {
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env) {
        EntryPrint("[map] entry: failed: no scripts");
        return false;
    }
    int ran = 0;
    const auto frames = [&](int n, const std::function<bool()>& done) {
        for (int i = 0; i < n && !(done && done()); ++i) {
            player.RunFrame();
            ++ran;
            if (!checkFrame()) throw std::runtime_error("a frame failed");
        }
    };
    const std::shared_ptr<IGameEntryHost> oldHost = GameUtilityContentLinks::GameEntry();
    engine::GameObject* hostObject = nullptr;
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
                answered = true;
                loaded = scene != nullptr;
            },
            true);
        frames(60, [&answered] { return answered; });
        if (!loaded) throw std::runtime_error("the entry scene did not open");
        engine::GameObject* launchObject = engine::GameObject::Find("WorldMapLaunch");
        const bool launch = launchObject && launchObject->GetComponent<WorldMapLaunch>();
        if (engine::Camera* main = engine::Camera::Main()) shownMask = main->CullingMask();
        EntryPrint(fmt::format("[map] entry: scene open, launch {}", launch ? "active" : "missing"));
        env->DoString("WorldMapEntryDemo.Enter()", "map entry demo");
        // "EnterMapSuccess" comes 0.7 s after the main city shows.
        const float dt = engine::Time::DeltaTime();
        frames(static_cast<int>(std::ceil(1.0f / (dt > 0 ? dt : 1.0f / 30))), nullptr);
    } catch (const std::exception& e) {
        EntryPrint(fmt::format("[map] entry: failed: {}", e.what()));
        ok = false;
    }
    if (loaded) {
        bool left = false;
        GameSceneMgr::UnLoad([&left] { left = true; });
        try {
            frames(60, [&left] { return left; });
        } catch (const std::exception& e) {
            EntryPrint(fmt::format("[map] entry: failed: {}", e.what()));
            ok = false;
        }
        if (left) EntryPrint(fmt::format("[map] entry: left after {} frames", ran));
        if (engine::Camera* main = engine::Camera::Main())
            EntryPrint(fmt::format("[map] entry: main camera mask {}, {} while shown, {} after", oldMask,
                                   shownMask, main->CullingMask()));
    }
    mgr.worldMapScenePath = oldPath;
    if (hostObject) {
        GameUtilityContentLinks::SetGameEntry(oldHost);
        engine::Object::DestroyImmediate(hostObject);
    }
    return ok;
}

}  // namespace gameclient
