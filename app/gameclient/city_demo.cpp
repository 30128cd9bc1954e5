/*
 * Drives the inner-city scene from load to unload as a scripted run and prints what the city
 * managers report. RunCityDemo prepares the shared state, loads the scene, waits for the camera
 * rig and hands over to RunCitySteps, which builds, drags and confirms through the "CityDemo"
 * script and reads the outcome back from the C++ singletons. The game advances as CityDemoRun runs
 * frames, so script calls are followed by a wait before their result is read. A step that cannot
 * go on throws; RunCityDemo turns that into a failure line and still goes on to its teardown.
 */
#include "app/gameclient/city_demo.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/gameclient/city_demo_grid.h"
#include "app/gameclient/frame_snapshot.h"
#include "app/gameclient/run_summary.h"
#include "city/city_build_manager.h"
#include "city/city_wall.h"
#include "city/inner_city_controller.h"
#include "city/internal_city.h"
#include "config/generated/records/map_innerarea.h"
#include "config/generated/records/worldMapRes.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/ref.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_component.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "script/lua/lua_env.h"
#include "script/script_call.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"
#include "worldmap/core/map/map.h"
#include "worldmap/core/map/map_click_controller.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/base/i_game_asset.h"
#include "worldmap/elements/base/rhombus_tool.h"
#include "worldmap/elements/base/simple_element_data.h"
#include "worldmap/elements/fog/fog_vision_controller.h"
#include "worldmap/elements/main_city.h"
#include "worldmap/elements/scene_things_data.h"

namespace gameclient {

namespace {

constexpr const char* kCityScene = "Assets/Scenes/InnerCity.vexa";
constexpr std::int64_t kCityDemoRole = 1101;
constexpr std::int32_t kCityDemoElement = 960901;
constexpr std::int32_t kCityDemoMainCityRow = 9601;
constexpr std::int32_t kCityDemoNewKind = 9004;

// Stands in the world map's battle links while the step runs: set before the scene is loaded,
// replaced by null at the end of RunCityDemo.
class CityDemoBattleLinks final : public IWorldMapBattleLinks {
public:
    std::int32_t MapId() const override { return 1; }
};

void CityPrint(const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Flushed line by line, so what was printed is out even if a later step ends the process.
    std::fflush(stdout);
}

// Holds references, so it must not outlive the player or the frame check passed to RunCityDemo.
struct CityDemoRun {
    engine::Player& player;
    const std::function<bool()>& checkFrame;

    // Frames until done (or n frames); the scripts' answers of each frame come after it.
    void Frames(int n, const std::function<bool()>& done) {
        // The condition is asked before each frame, so one that already holds costs no frame, and
        // an empty one runs all n frames. Running out of frames is no error here: a caller that
        // depends on the state has to test it again.
        for (int i = 0; i < n && !(done && done()); ++i) {
            player.RunFrame();
            if (!checkFrame()) throw std::runtime_error("a frame failed");
            ScriptCall::Call("CityDemo", "Tick");
        }
    }
    // The queued touches taken, then the camera at rest (a new building's focus glides it).
    void Settle() {
        // The touches go first: until they are consumed the camera may still be at rest and would
        // pass for settled.
        Frames(120, [] { return engine::Input::QueuedFrames() == 0; });
        engine::Vector3 last{};
        int still = 0;
        // Rest means three unmoved checks in a row; one moving check sets the count back to 0. The
        // test compares squared lengths, so 1e-8 stands for a shift of 0.0001 units between two
        // checks.
        Frames(900, [&last, &still] {
            const MapCameraController* rig = MapCameraController::Instance();
            // Without a rig there is nothing to wait for.
            if (!rig) return true;
            const engine::Vector3 at = rig->CameraRootPosition();
            const bool moved = (at - last).SqrMagnitude() > 1e-8f || rig->m_IsZoomAuto || rig->IsMove();
            last = at;
            still = moved ? 0 : still + 1;
            return still >= 3;
        });
    }
};

MyCityBuildManager& CityOwn() {
    return CityBuildManager::Instance();
}

void PrintCityLayout() {
    MyCityBuildManager& own = CityOwn();
    const InnerCityController& c = InnerCityController::Instance();
    const map_innerarea* area = c.innerarea();
    std::int32_t hall = 0;
    // An index of 0 in the printed line means that the building or its data is absent.
    if (InternalCity* office = own.crtOffice()) hall = office->Data() ? office->Data()->index() : 0;
    const std::int32_t wall = own.crtWall() && own.crtWall()->Data() ? own.crtWall()->Data()->index() : 0;
    // The hall is printed by itself, so it is taken out of the count: four entries with a hall
    // print as "buildings 3".
    const std::size_t others = own.internalCitys().size() - (own.crtOffice() ? 1 : 0);
    const std::string figure =
        fmt::format("area {} radius {} usable {}; hall {}, wall {}, buildings {}", area ? area->Id : 0,
                    area ? area->radius : 0, c.validHashList().size(), hall, wall, others);
    CityPrint("city: " + figure);
    RunSummary::Note("city", figure);
}

void PrintCityOccupancy() {
    for (const std::string& line : CityOccupancyLines(InnerCityController::Instance(),
                                                      CityOwn().internalCitys(), CityOwn().tempInterCity()))
        CityPrint("city: | " + line);
}

// The rig's own camera (an earlier step's "MapCamera" may still stand in the scene).
engine::Camera* CityDemoCamera() {
    const MapCameraController* rig = MapCameraController::Instance();
    return rig ? rig->MapCamera() : nullptr;
}

// A finger from the building's model to where its drag point lands on the cell: the controller
// moves the building's bottom-left corner by the finger's ground offset, so the finger ends a
// quarter cell inside the cell's left half (clear of the cell's edges).
void CityDragTo(CityDemoRun& run, InternalCity& building, engine::Vector2Int cell) {
    // The screen points below are worked out from the camera as it stands now, so it has to be at
    // rest before they are taken.
    run.Settle();
    const InnerCityController& c = InnerCityController::Instance();
    const worldMapRes* res = building.Data() ? building.Data()->ResCfg() : nullptr;
    engine::Camera* camera = CityDemoCamera();
    if (!res || !camera) throw std::runtime_error("no footprint or camera for the drag");
    const float size = c.cellSize();
    // The footprint's offset is in grid units; scaled by the cell size and taken from the
    // building's position it gives the bottom-left corner, the point that has to land on the cell.
    const engine::Vector3 corner =
        building.Pos() - RhombusTool::GetRelativeBottomPosition(res->width, res->height) * size;
    // LogicToGrid gives a cell's left corner, with the centre half a unit to the right, as
    // CityGridPicture draws it. The point aimed at is thus 0.25 in z from the centre, within the
    // rhombus's half size of 0.5.
    const engine::Vector3 target =
        c.localPosition() +
        (RhombusTool::LogicToGrid(cell.x, cell.y) + engine::Vector3{0.5f, 0.0f, 0.25f}) * size;
    const engine::Vector3 from = building.Pos();
    // The finger starts on the model, not on the corner, so it travels by the difference of the
    // two corner points. With the corner at x 2 and the target at x 5, a finger starting at x 3
    // ends at x 6.
    const engine::Vector3 to = from + (target - corner);
    const engine::Vector3 a = camera->WorldToScreenPoint(from);
    const engine::Vector3 b = camera->WorldToScreenPoint(to);
    ScriptCall::Call("CityDemo", "Drag", a.x, a.y, b.x, b.y);
    // Returns after the queued touches are taken and the camera rests, so callers can read the
    // building's new cell.
    run.Settle();
}

// Asks the controller again about the cell the building stands on now. Without a footprint row the
// question is not asked, and the line reads "invalid, blocked by nothing".
void PrintCityDrop(InternalCity& building) {
    InnerCityController& c = InnerCityController::Instance();
    const worldMapRes* res = building.Data() ? building.Data()->ResCfg() : nullptr;
    const engine::Vector2Int cell = building.InternalGridPos();
    bool valid = false;
    const InternalCity* blocker =
        res ? c.SlotNotUsed(cell.x, cell.y, res->width, res->height, false, valid) : nullptr;
    const std::string by =
        blocker && blocker->Data() ? std::to_string(blocker->Data()->index()) : std::string("nothing");
    CityPrint(
        fmt::format("city: ({},{}) {}, blocked by {}", cell.x, cell.y, valid ? "valid" : "invalid", by));
}

// The earlier steps' windows stand over the screen's middle, where the city is: their root canvases
// are switched off while the city's touches run and back on after. A canvas, not its object's root:
// the boot's loading view shares its root with the game entry, which hosts routines meanwhile.
class CityUIAside {
public:
    CityUIAside() {
        // Probes a 7 by 7 raster from one eighth to seven eighths of the screen; at a width of 800
        // the columns lie at 100, 200 and so on up to 700.
        const int w = engine::Screen::Width();
        const int h = engine::Screen::Height();
        for (int y = 1; y < 8; ++y)
            for (int x = 1; x < 8; ++x)
                for (engine::Graphic* g : engine::EventSystem::RaycastAll(
                         {static_cast<float>(w * x / 8), static_cast<float>(h * y / 8)})) {
                    engine::Canvas* canvas = g ? g->GetCanvas() : nullptr;
                    if (canvas) canvas = canvas->RootCanvas();
                    engine::GameObject* root = canvas ? canvas->GetGameObject() : nullptr;
                    // Several points can hit the same window. Once switched off it fails this
                    // test, so it is recorded once, and a root that was already off is not
                    // switched on later.
                    if (!root || !root->ActiveSelf()) continue;
                    root->SetActive(false);
                    m_roots.emplace_back(root);
                }
    }
    // Runs on an exception too, so the windows come back when a step fails. A root whose reference
    // no longer gives an object is passed over.
    ~CityUIAside() {
        for (auto& root : m_roots)
            if (engine::GameObject* go = root.Get()) go->SetActive(true);
    }
    // A copy would switch the windows back on as soon as the first of the two objects ended.
    CityUIAside(const CityUIAside&) = delete;
    CityUIAside& operator=(const CityUIAside&) = delete;

private:
    std::vector<engine::Ref<engine::GameObject>> m_roots;
};

void CityCapture(FrameSnapshot* snapshot) {
    // The snapshot is optional, and one asked for another scene is left alone.
    if (!snapshot || snapshot->Scene() != "InnerCity") return;
    snapshot->Capture(CityGridPicture(InnerCityController::Instance(), CityOwn().internalCitys(),
                                      CityOwn().tempInterCity()));
}

void RunCitySteps(CityDemoRun& run, MapCameraController& rig, FrameSnapshot* snapshot) {
    // Needs its name: an unnamed temporary would put the windows back before the first step.
    const CityUIAside aside;
    ScriptCall::Call("CityDemo", "ComeDown");
    // Exists() is asked before CityOwn(), so waiting does not reach for the manager before it is
    // there.
    run.Frames(600, [&rig] {
        return rig.CurZoomType() == MapConstant::InternalExtra && !rig.m_IsZoomAuto && !rig.IsMove() &&
               CityBuildManager::Exists() && CityOwn().crtWall() != nullptr &&
               CityOwn().internalCitys().size() == 4;
    });
    if (rig.CurZoomType() != MapConstant::InternalExtra || !CityBuildManager::Exists() ||
        !CityOwn().crtWall())
        throw std::runtime_error("the camera never brought the city's layout");
    run.Frames(10, {});
    PrintCityLayout();
    PrintCityOccupancy();

    ScriptCall::Call("CityDemo", "Build", kCityDemoNewKind);
    // The drag needs a loaded model that the controller holds as its touched building, so both are
    // waited for.
    run.Frames(60, [] {
        InternalCity* pending = CityOwn().tempInterCity();
        return pending && pending->Entity() && InnerCityController::Instance().TouchCity() == pending;
    });
    InternalCity* pending = CityOwn().tempInterCity();
    if (!pending || !pending->Entity()) throw std::runtime_error("the new building never loaded");
    run.Frames(5, {});
    // Kept as the target of the last drag: the cell the new building was first given.
    const engine::Vector2Int first = pending->InternalGridPos();
    CityPrint(fmt::format("city: new building {} at ({},{})", kCityDemoNewKind, first.x, first.y));
    // Onto building 3, off the grid, confirmed there, then onto a free cell.
    const InternalCity* three =
        CityOwn().DictInnerCity().count(3) ? CityOwn().DictInnerCity().at(3) : nullptr;
    if (!three) throw std::runtime_error("no building 3");
    CityDragTo(run, *pending, three->InternalGridPos());
    PrintCityDrop(*pending);
    CityDragTo(run, *pending, {0, 12});
    PrintCityDrop(*pending);
    // Taken before the confirm, while the pending building still stands where the second drag left
    // it.
    CityCapture(snapshot);
    // The building has to stay pending through this confirm, since the same pointer is dragged
    // again below.
    ScriptCall::Call("CityDemo", "Confirm");
    run.Frames(2, {});
    CityDragTo(run, *pending, first);
    PrintCityDrop(*pending);
    ScriptCall::Call("CityDemo", "Confirm");
    run.Frames(30, [] { return CityOwn().tempInterCity() == nullptr; });
    if (CityOwn().tempInterCity()) throw std::runtime_error("the new building was never adopted");
    // The adopted building is read as the last entry of the list; the pending pointer is not used
    // past this point.
    const InternalCity* adopted = CityOwn().internalCitys().back().get();
    CityPrint(fmt::format("city: building {} adopted at ({},{})", adopted->Data()->index(),
                          adopted->InternalGridPos().x, adopted->InternalGridPos().y));

    // Building 3 goes to (4, -2): the camera is brought to it first (the whole grid does not fit
    // the screen at this level), then it is clicked (selected) for the drag.
    ScriptCall::Call("CityDemo", "Select", 3, false);
    run.Settle();
    ScriptCall::Call("CityDemo", "Select", 3, true);
    run.Frames(5, {});
    // at() throws when there is no building 3, which RunCityDemo reports like any other failed
    // step.
    InternalCity* moved = CityOwn().DictInnerCity().at(3);
    CityDragTo(run, *moved, {4, -2});
    run.Frames(5, {});
    CityPrint(
        fmt::format("city: building 3 at ({},{})", moved->InternalGridPos().x, moved->InternalGridPos().y));
    PrintCityOccupancy();
}

}  // namespace

bool RunCityDemo(engine::Player& player, const std::function<bool()>& checkFrame, FrameSnapshot* snapshot) {
    engine::SceneComponent* scenes = GameEntry::Scene();
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    // Checked before anything is changed, so this early return has nothing to undo.
    if (!scenes || !env) {
        CityPrint("city: failed: no scene component or scripts");
        return false;
    }
    CityDemoRun run{player, checkFrame};
    // The player's own inner city needs no vision: the fog step's matrix stays the map's, and its
    // buildings are there for the touch. As it was once the step ends.
    struct OwnCityVision {
        // Declared before the flag on purpose: members are initialised in order, and the flag is
        // read through this pointer.
        FogVisionController* fog = FogVisionController::Existing();
        bool was = fog && fog->IsNotNeedVision();
        OwnCityVision() {
            if (fog) fog->SetIsNotNeedVision(true);
        }
        ~OwnCityVision() {
            // The old setting goes back only to the controller it was read from; one created
            // meanwhile keeps its own.
            if (FogVisionController* now = FogVisionController::Existing(); now && now == fog)
                now->SetIsNotNeedVision(was);
        }
    } ownCityVision;
    WorldMapLinks::SetBattle(std::make_shared<CityDemoBattleLinks>());
    // Lives outside the try block, so the teardown can hide and release the main city after a
    // failed step as well.
    SceneThing city;
    bool ok = true;
    try {
        ScriptCall::Call("CityDemo", "Install");
        BaseCityBuildManager::SetLuaCityMgr(nullptr);  // looked up again: the step's "CityMgr"
        scenes->LoadScene(kCityScene);
        run.Frames(60, [] { return MapCameraController::Instance() != nullptr; });
        MapCameraController* rig = MapCameraController::Instance();
        if (!rig) throw std::runtime_error("the camera rig did not start");
        // Turns the rig's load wait into frames, with three to spare as the cast drops the
        // fraction: a wait of 1 s at 0.125 s a frame would give 8 + 3 = 11.
        run.Frames(
            static_cast<int>(MapCameraController::WaitLoadCompleteTimer / engine::Time::DeltaTime()) + 3, {});
        // The click controller's dispatcher starts over on this scene's map camera (the camera
        // step's went with its scene).
        MapClickController::Instance().Reset();
        ScriptCall::Call("CityDemo", "Activate");
        // The player's main city, shown under the element parent while the camera is high.
        SimpleElementData record;
        record.InitData(kCityDemoRole, 1, 0, 320, 480, 0, CampEnum::Neutral, 0);
        city = SceneThingsData::CreateElementById(kCityDemoElement, kCityDemoMainCityRow, record);
        engine::GameObject* parent = engine::GameObject::Find("WorldElementController");
        if (!city || !parent) throw std::runtime_error("no main city or element parent");
        city.entity->OnShow(parent->GetTransform());
        run.Frames(5, {});
        RunCitySteps(run, *rig, snapshot);
    } catch (const std::exception& e) {
        CityPrint(std::string("city: failed: ") + e.what());
        ok = false;
    }
    // Runs after success and failure alike, with its own handler so that an error here also ends
    // in a false result. The main city is hidden and released first, while the scene with its
    // parent object is still loaded.
    try {
        if (city) city.entity->OnHide();
        city = SceneThing{};
        CityBuildManager::Destroy();
        MapClickController::Instance().Reset();
        scenes->UnloadScene(kCityScene);
        MapGameController::Instance().Stop();
        // These frames still call the script's Tick, so they have to come before Remove.
        run.Frames(2, {});
        ScriptCall::Call("CityDemo", "Remove");
        // Once more after Remove, so that the manager set up for this step is not kept.
        BaseCityBuildManager::SetLuaCityMgr(nullptr);
    } catch (const std::exception& e) {
        CityPrint(std::string("city: failed: ") + e.what());
        ok = false;
    }
    WorldMapLinks::SetBattle(nullptr);
    return ok;
}

}  // namespace gameclient
