/*
 * Plays the wall-building scene from opening to a finished upgrade and prints the state after each
 * stage. RunWallBuildDemo() installs a troop-flow link, opens the scene, lets the demo script send
 * the buildings, performs three pointer gestures and then follows one count-down. A failed frame
 * or a missing scene, building, camera or count-down is thrown and ends in a single failure line.
 * The clean-up below the main try block runs after success and failure alike, and the troop-flow
 * link is cleared last.
 */
#include "app/gameclient/wall_build_demo.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/gameclient/run_summary.h"
#include "battle/flow/game_scene_mgr.h"
#include "city/city.h"
#include "foundation/mono/timer_service.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/script_call.h"
#include "script/zlua_mgr.h"
#include "worldmap/core/map/map_effect_mgr.h"

namespace gameclient {
namespace {

constexpr const char* kWallScene = "WallBuild";
constexpr std::int32_t kUpgrading = 101;

void WallPrint(const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Flushed line by line, so the output is already visible if a later frame stops the program.
    std::fflush(stdout);
}

// The troop flow's wall-build manager as its library will bind it: the scripts' "WallBuildMgr".
class DemoWallTroopFlow final : public ICityTroopFlowLinks {
public:
    void reqCheckInfo(std::int32_t id) override {
        lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
        // Without scripts the check is not counted, so the wait for the upgrade would run to its
        // limit.
        if (!env) return;
        const lua::LuaRef table = env->Global("WallBuildMgr");
        // When the global is not a table an empty reference is passed on; the check is still
        // counted below.
        const lua::LuaRef fn = table.IsTable() ? table.Get("reqCheckInfo") : lua::LuaRef{};
        CityScriptTable::Call(fn, table, id);
        ++checks;
    }
    // RunWallBuildDemo() polls this count to learn that the count-down has ended.
    int checks = 0;
};

std::string PositionsLine() {
    std::string line = "wall:";
    WallBuildPosController* positions = WallBuildPosController::Instance();
    for (std::int32_t id = 1; id <= 6; ++id) {
        WallBuildPos* pos = positions ? positions->FindV3ByPos(id) : nullptr;
        WallBuild* building = pos ? pos->GetUsedObj() : nullptr;
        // With building 101 on position 1 and the rest free, the line reads "wall: 1=101 2=- 3=-
        // 4=- 5=- 6=-". A missing controller, position or record also prints as "-".
        line +=
            fmt::format(" {}={}", id, building && building->Vo() ? std::to_string(building->Vo()->id) : "-");
    }
    return line;
}

WallBuild* BuildingOf(std::int32_t id) {
    WallBuildController* walls = WallBuildController::Ins();
    if (!walls) return nullptr;
    // References whose object is gone are passed over. The pointer returned belongs to the
    // building's game object, so it must not be kept beyond the scene.
    for (const auto& ref : walls->buildList)
        if (engine::GameObject* go = ref.Get())
            if (WallBuild* b = go->GetComponent<WallBuild>(); b && b->Vo() && b->Vo()->id == id) return b;
    return nullptr;
}

// The effects playing under the object, by id, in the manager's order.
std::string EffectsUnder(engine::Transform* root) {
    std::string ids;
    for (const auto& effect : MapEffectMgr::Instance().ShowingEffects) {
        if (!effect || !effect->isShowing) continue;
        // Climbs from the effect's parent towards the scene root, so an effect attached at any
        // depth under the object counts. The break ends the climb once the effect has been listed.
        for (engine::Transform* t = effect->parent.Get(); t; t = t->Parent())
            if (t == root) {
                ids += (ids.empty() ? "" : " ") + std::to_string(effect->EffectID);
                break;
            }
    }
    return ids.empty() ? "none" : ids;
}

}  // namespace

void InstallWallBuildDemoBindings() {
    ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
        env.Binder().Class<engine::Input>().Static("QueueMouse", [](int buttons, float x, float y) {
            engine::Input::QueueMouse(buttons, {x, y, 0.0f});
        });
    });
}

bool RunWallBuildDemo(engine::Player& player, const std::function<bool()>& checkFrame) {
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env) {
        WallPrint("wall: failed: no scripts");
        return false;
    }
    auto troopFlow = std::make_shared<DemoWallTroopFlow>();
    CityLinks::SetTroopFlow(troopFlow);
    const auto frames = [&player, &checkFrame](int n, const std::function<bool()>& done) {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // an empty one runs exactly n. Running out of frames is not an error here, which is why
        // callers test their condition again afterwards.
        for (int i = 0; i < n && !(done && done()); ++i) {
            player.RunFrame();
            if (!checkFrame()) throw std::runtime_error("a frame failed");
        }
    };
    bool ok = true;
    // Declared outside the try block because the clean-up needs it to decide whether there is a
    // scene to leave.
    bool loaded = false;
    try {
        GameSceneMgr::Inst().wallBuildScenePath = kWallScene;
        GameSceneMgr::ChangeToWallBuild([&loaded](WallBuildScene* scene) { loaded = scene != nullptr; },
                                        true);
        // The scene's callback alone is not enough: the steps below also use the two controllers,
        // which may appear some frames later.
        frames(60, [&loaded] {
            return loaded && WallBuildController::Ins() && WallBuildPosController::Instance();
        });
        if (!loaded || !WallBuildController::Ins())
            throw std::runtime_error("the wall-build scene did not open");
        env->DoString("WallBuildDemo.Enter()", "wall demo");
        ScriptCall::Call("WallBuildDemo", "Send", TimerService::Inst()->serverTime());
        frames(60, [] { return WallBuildController::Ins()->buildList.size() >= 3; });
        if (WallBuildController::Ins()->buildList.size() < 3)
            throw std::runtime_error("the buildings did not come");
        // The troop-flow slots' part: each building's look gets its record.
        for (std::int32_t id : {101, 102, 103}) {
            WallBuild* building = BuildingOf(id);
            if (!building) throw std::runtime_error("building " + std::to_string(id) + " is missing");
            // The "LevelUp" step later fetches this component from building 101, so it must be
            // attached before then.
            building->GetGameObject()->AddComponent<WallBuildComponent>()->SetWallBuildVo(building->Vo());
        }
        WallPrint(PositionsLine());

        engine::GameObject* eye = engine::GameObject::Find("Wall Camera");
        engine::Camera* camera = eye ? eye->GetComponent<engine::Camera>() : nullptr;
        WallBuildDrag* drag = eye ? eye->GetComponent<WallBuildDrag>() : nullptr;
        if (!camera || !drag) throw std::runtime_error("no wall camera");
        const auto screenOf = [camera](engine::Vector3 world) { return camera->WorldToScreenPoint(world); };
        // Looked up anew for each gesture. The position must exist, as the result is used
        // unchecked.
        const auto posPoint = [](std::int32_t id) {
            return WallBuildPosController::Instance()->FindV3ByPos(id)->GetTransform()->Position();
        };
        // Both world points become screen points before the script gets them, so they hold for the
        // camera as it stands at the start of the gesture. The four frames let the queued input
        // play out before the positions are printed.
        const auto gesture = [&](bool canDrag, engine::Vector3 from, engine::Vector3 to) {
            const engine::Vector3 a = screenOf(from);
            const engine::Vector3 b = screenOf(to);
            ScriptCall::Call("WallBuildDemo", "Drag", drag, canDrag, a.x, a.y, b.x, b.y);
            frames(4, {});
            WallPrint(PositionsLine());
        };
        gesture(true, posPoint(2), posPoint(5));
        // Starts at position 5 because the gesture above was to bring the building there.
        gesture(true, posPoint(5), engine::Vector3{25.0f, 0.0f, 30.0f});
        // Equal start and end points make this a tap, here with dragging off.
        gesture(false, posPoint(4), posPoint(4));

        // Building 101's upgrade counts down to the troop flow's check.
        engine::GameObject* countDown = nullptr;
        if (WallBuildTimeDownNode* nodes = WallBuildTimeDownNode::Instance())
            if (auto it = nodes->dic.find(kUpgrading); it != nodes->dic.end()) countDown = it->second.Get();
        engine::Text* text = countDown ? countDown->GetComponent<engine::Text>() : nullptr;
        if (!text) throw std::runtime_error("building 101 shows no count-down");
        std::string shown;
        const auto printTick = [&] {
            // Called after each frame, but prints only when the text differs from the last one,
            // giving one line per count-down value.
            if (text->text() == shown) return;
            shown = text->text();
            WallPrint(fmt::format("wall {}: {}", kUpgrading, shown));
        };
        printTick();
        // Frames run one at a time so that no change of text is missed; after 600 of them the
        // upgrade counts as failed.
        for (int i = 0; i < 600 && troopFlow->checks == 0; ++i) {
            frames(1, {});
            printTick();
        }
        if (troopFlow->checks == 0) throw std::runtime_error("the upgrade never ended");
        WallBuild* upgraded = BuildingOf(kUpgrading);
        WallBuildComponent* look = upgraded->GetGameObject()->GetComponent<WallBuildComponent>();
        ScriptCall::Call("WallBuildDemo", "LevelUp", look, 2);
        // Gives the level rise a frame to take hold before its level and effects are read.
        frames(1, {});
        const std::string figure =
            fmt::format("wall {}: level {}, effects {}", kUpgrading, look->GetWallBuildVo()->level(),
                        EffectsUnder(upgraded->GetTransform()));
        WallPrint(figure);
        RunSummary::Note("wall build", figure);
    } catch (const std::exception& e) {
        WallPrint(std::string("wall: failed: ") + e.what());
        ok = false;
    }
    if (loaded) GameSceneMgr::ReturnToWorldMap();
    BuildWallController::Instance().Reset();
    try {
        // Runs the frames that follow leaving the scene. An exception is caught here so that the
        // link below is still cleared; it only turns the result to false.
        frames(2, {});
    } catch (const std::exception&) {
        ok = false;
    }
    CityLinks::SetTroopFlow(nullptr);
    return ok;
}

}  // namespace gameclient
