/*
 * Plays five gestures over the world map and prints where the camera settles after each.
 * RunWorldMapCameraDemo() loads the scene, waits for the camera rig, has the scripts activate it,
 * and then for each gesture lets a script queue the input and runs frames until CameraAtRest()
 * holds. The same frame loop advances the streaming demo. Problems found after the first checks
 * are thrown and reported through one failure line, and the map's global links are then replaced
 * on either path.
 */
#include "app/gameclient/worldmap_camera_demo.h"

#include "app/gameclient/map_overlay_demo.h"
#include "app/gameclient/run_summary.h"
#include "app/gameclient/worldmap_streaming_demo.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "platform/base/screen.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/scene/scene_component.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"
#include "worldmap/core/map/map.h"
#include "worldmap/core/things/scene_map_data.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/scene_element_ctrl.h"

namespace gameclient {

namespace {

constexpr const char* kCameraScene = "Assets/Scenes/WorldMap.vexa";

// The map battles' link of the step: the demo map's row 1 sizes the camera's clamps.
class CameraDemoBattleLinks final : public IWorldMapBattleLinks {
public:
    std::int32_t MapId() const override { return 1; }
};

void CameraDemoPrint(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string CameraLine(MapCameraController& rig) {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    float x0 = 0.0f, x1 = 0.0f, z0 = 0.0f, z1 = 0.0f;
    // Makes the first corner that hits the ground set both ends of each range. Hits at x 310 and
    // 330 give 310..330, where starting from the zeros would give 0..330. If no corner hits, the
    // ranges print as 0.00..0.00.
    bool first = true;
    for (const engine::Vector3 corner : {engine::Vector3{0.0f, 0.0f, 0.0f}, engine::Vector3{w, 0.0f, 0.0f},
                                         engine::Vector3{0.0f, h, 0.0f}, engine::Vector3{w, h, 0.0f}}) {
        engine::Vector3 g;
        // A corner whose ray finds no ground is left out of the view's extent.
        if (!rig.Scene2World(corner, g)) continue;
        x0 = first ? g.x : std::min(x0, g.x);
        x1 = first ? g.x : std::max(x1, g.x);
        z0 = first ? g.z : std::min(z0, g.z);
        z1 = first ? g.z : std::max(z1, g.z);
        first = false;
    }
    const engine::Vector3 root = rig.CameraRootPosition();
    return fmt::format(
        "[map] camera root ({:.2f}, {:.2f}) zoom {:.4f} level {} view x {:.2f}..{:.2f} z {:.2f}..{:.2f}",
        root.x, root.z, rig.CameraZoom(), rig.CurZoomType(), x0, x1, z0, z1);
}

bool CameraAtRest(const MapCameraController& rig) {
    // The input queue has to be empty as well: right after a gesture is queued the rig has not
    // moved yet and would already pass the other tests.
    return engine::Input::QueuedFrames() == 0 && rig.offset == engine::Vector3::Zero() && !rig.m_IsZoomAuto &&
           !rig.IsMove();
}

}  // namespace

void InstallCameraDemoBindings() {
    ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
        env.Binder()
            .Class<engine::Input>()
            .Static("QueueTouch",
                    [](int finger, float x, float y, int phase) {
                        // The phase is cast straight from the script's number, so scripts must use
                        // the numeric values of engine::TouchPhase.
                        engine::Input::QueueTouches(
                            {{finger, {x, y}, {}, static_cast<engine::TouchPhase>(phase)}});
                    })
            .Static("QueueTouches2",
                    [](float x0, float y0, float x1, float y1, int phase) {
                        const auto p = static_cast<engine::TouchPhase>(phase);
                        // Both fingers go into one call and share one phase, so a pinch begins,
                        // moves and ends with the two together.
                        engine::Input::QueueTouches({{0, {x0, y0}, {}, p}, {1, {x1, y1}, {}, p}});
                    })
            .Static("QueueMouseScroll", [](float delta) { engine::Input::QueueMouseScroll(delta); });
    });
}

bool RunWorldMapCameraDemo(engine::Player& player, const std::function<bool()>& checkFrame) {
    const auto fail = [](const std::string& why) {
        CameraDemoPrint("[map] camera: failed: " + why);
        return false;
    };
    engine::SceneComponent* scenes = GameEntry::Scene();
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    // Returns before any link is replaced, so there is nothing to put back.
    if (!scenes || !env) return fail("no scene component or scripts");
    // Both links are set before the scene loads, so that the rig and the map elements find them
    // when they start.
    WorldMapLinks::SetBattle(std::make_shared<CameraDemoBattleLinks>());
    // The step streams its own demo elements over the bare cull cells, without the ground grid of
    // the map's start (the entry step shows that).
    SceneElementCtrl::SetMapLinks(std::make_shared<IStreamingMapLinks>());
    StreamingDemo streaming;
    const auto frames = [&player, &checkFrame, &streaming](int n, const std::function<bool()>& done) {
        // Unlike a thrown error, a failed frame comes back as false and each caller has to act on
        // it. True means only that no frame failed, not that the condition was met, so callers
        // test that separately. The streaming demo advances only after a frame that passed its
        // check.
        for (int i = 0; i < n && !(done && done()); ++i) {
            player.RunFrame();
            if (!checkFrame()) return false;
            streaming.Frame();
        }
        return true;
    };
    bool ok = true;
    try {
        scenes->LoadScene(kCameraScene);
        if (!frames(60, [] { return MapCameraController::Instance() != nullptr; }) ||
            !MapCameraController::Instance())
            throw std::runtime_error("the camera rig did not start");
        // The rig's load wait, then the scripts activate it.
        if (!frames(
                static_cast<int>(MapCameraController::WaitLoadCompleteTimer / engine::Time::DeltaTime()) + 3,
                {}))
            throw std::runtime_error("a frame failed");
        MapCameraController& rig = *MapCameraController::Instance();
        // Registered ahead of the gestures, so the tap at the end of the list is reported.
        rig.OnClcik.push_back(MapCameraController::ClickCallback::FromCallable([](engine::Vector3 at) {
            CameraDemoPrint(fmt::format("[map] tap at ({:.0f}, {:.0f})", at.x, at.y));
        }));
        env->DoString("MapCameraDemo.Activate()", "camera demo");
        CameraDemoPrint("[map] gesture activate");
        CameraDemoPrint(CameraLine(rig));
        streaming.Start(rig);
        // The gestures start on open ground: the first of these points without UI over it (a
        // touch begun on the demo windows would hold the camera until lifted).
        const int w = engine::Screen::Width();
        const int h = engine::Screen::Height();
        // The centre is also the fallback when all four points have UI over them.
        int cx = w / 2;
        int cy = h / 2;
        // On a 1280 by 720 screen the points tried are (640, 360), (426, 144), (426, 576) and
        // (426, 72), in that order.
        for (const auto& [px, py] : {std::pair{w / 2, h / 2}, std::pair{w / 3, h / 5},
                                     std::pair{w / 3, h * 4 / 5}, std::pair{w / 3, h / 10}}) {
            if (engine::EventSystem::RaycastAll({static_cast<float>(px), static_cast<float>(py)}).empty()) {
                cx = px;
                cy = py;
                break;
            }
        }
        int gestures = 0;
        for (const char* gesture : {"Drag", "Flick", "PinchOut", "Wheel", "Tap"}) {
            // With the centre of a 1280 by 720 screen the first call is "MapCameraDemo.Drag(640,
            // 360)". Each name in the list must be a function of that script table.
            env->DoString(fmt::format("MapCameraDemo.{}({}, {})", gesture, cx, cy), "camera demo");
            // The queued turns and touches are taken first; then the glide or zoom comes to rest.
            if (!frames(10, {}) || !frames(600, [&rig] { return CameraAtRest(rig); }) || !CameraAtRest(rig))
                throw std::runtime_error(std::string("the camera did not come to rest after ") + gesture);
            CameraDemoPrint(fmt::format("[map] gesture {}", gesture));
            // Kept in a variable because the summary cuts its figure from it: from after the six
            // characters of "[map] " up to " view". A change to the format in CameraLine() must
            // keep both marks.
            const std::string line = CameraLine(rig);
            CameraDemoPrint(line);
            // "[map] camera root (<x>, <z>) zoom <v> level <L> view ...": the gestures and the last rest.
            RunSummary::Note(
                "camera", fmt::format("{} gestures, {}", ++gestures, line.substr(6, line.find(" view") - 6)));
            // Not every rest yields an arrow line; an empty result prints nothing.
            if (auto arrow = MapArrowDemoLine(rig)) CameraDemoPrint(*arrow);
        }
        if (!RunMapAreaDemo(player, checkFrame)) throw std::runtime_error("a frame of the areas failed");
        EndMapOverlayDemo();
        // The rig's start-up started the map game; leaving the map stops it, as the streaming
        // reset does in the game.
        streaming.Stop();
        // The streaming demo was started on this scene's rig, so it is stopped before the scene
        // goes. The rig is not used after this point.
        scenes->UnloadScene(kCameraScene);
        MapGameController::Instance().Stop();
        frames(2, {});
    } catch (const std::exception& e) {
        ok = fail(e.what());
    }
    // Needed for the path where an exception skipped the stop above. After a full run this is the
    // second call, so Stop() must accept being called twice.
    streaming.Stop();
    // Reached after success and failure, so later steps do not go on with this demo's map and
    // battle links.
    SceneElementCtrl::SetMapLinks(std::make_shared<ModuleCenterLinks>());
    WorldMapLinks::SetBattle(nullptr);
    return ok;
}

}  // namespace gameclient
