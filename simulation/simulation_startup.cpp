// Joins the simulation to the battle at start-up.

#include "simulation/simulation_startup.h"

#include <memory>
#include <string>

#include "battle/flow/fight_team.h"
#include "battle/targeting/fight_log.h"
#include "battle/targeting/target_area_debug.h"
#include "battle/units/seam_operations.h"
#include "platform/types/component_types.h"
#include "replay/record_report.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "simulation/gizmos_tools.h"
#include "simulation/peak_pvp_mgr.h"
#include "simulation/simulation_components.h"
#include "simulation/simulation_links.h"
#include "simulation/tdefense_editor_tool.h"
#include "simulation/test_run_startup.h"
#include "worldmap/elements/scenetree/scene_camera_detector.h"
#include "worldmap/elements/scenetree/scene_camera_ex_detector.h"
#include "worldmap/elements/scenetree/scene_detector_base.h"
#include "worldmap/elements/scenetree/scene_object_load_controller.h"
#include "worldmap/elements/scenetree/scene_transform_detector.h"
#include "worldmap/elements/scenetree/scene_transform_ex_detector.h"

namespace {

// Forwards what the recorder reports to the executor's static RequestReport and holds no state of
// its own, so Startup can install a new instance each time.
class PeakPVPRecordReport : public IRecordReport {
public:
    void RequestReport(const std::string& text) override { PeakPVPMgr::RequestReport(text); }
};

// Fits the shape of the settlementToJson hook: the hook hands the record over by reference, the
// battle log takes it by pointer. The log is fetched at each call, not when the hook is installed.
nlohmann::ordered_json PeakPVPSettlementText(const nlohmann::ordered_json& record) {
    return TbqStatistic::FightLog::Instance().SettlementToJson(&record);
}

}  // namespace

namespace SimulationStartup {

// May run again after Reset: the seams and hooks are assigned anew on each call, while the two
// static flags keep component registration and the script set-up to one run per process.
void Startup() {
    SimulationComponents::Register();
    // The lambda runs only when the static is first initialised, so a second Startup does not
    // register the same component names again.
    static const bool components = [] {
        engine::ComponentTypes::Register<TDefenseEditor::TowerdefenseEditorTool>("TowerdefenseEditorTool");
        // The scene-tree library's detectors and loader (it has no start-up; the streaming demo uses
        // them).
        engine::ComponentTypes::Register<WorldMapFrameWork::SceneDetectorBase>("SceneDetectorBase", nullptr);
        engine::ComponentTypes::Register<WorldMapFrameWork::SceneCameraDetector>("SceneCameraDetector");
        engine::ComponentTypes::Register<WorldMapFrameWork::SceneCameraExDetector>("SceneCameraExDetector");
        engine::ComponentTypes::Register<WorldMapFrameWork::SceneObjectLoadController>(
            "SceneObjectLoadController");
        engine::ComponentTypes::Register<WorldMapFrameWork::SceneTransformDetector>("SceneTransformDetector");
        engine::ComponentTypes::Register<WorldMapFrameWork::SceneTransformExDetector>(
            "SceneTransformExDetector");
        return true;
    }();
    (void)components;
    // From here the battle's simulation calls go to SimulationLinks; Reset puts the seam back by
    // passing null.
    BattleLinks::SetSimulation(std::make_shared<SimulationLinks>());
    NoteSeamOwner<ISimulationLinks, SimulationLinks>();
    IRecordReport::Set(std::make_shared<PeakPVPRecordReport>());
    // A round's settlement text: the battle log's boards with the record's team numbers and streak.
    PeakPVPMgr::settlementToJson = &PeakPVPSettlementText;
    // A match is fought by the fight team, round after round.
    PeakPVPMgr::startMatch = [] {
        // The team is looked up when a match starts, not at start-up; with no team alive the hook
        // does nothing.
        if (FightTeam* team = FightTeam::Instance()) team->InitPeakPVPFight();
    };
    // The comma expression adds the set-up and then yields true for the flag, so the set-up is
    // added once however often Startup runs. A second copy would bind the script classes twice in
    // one environment.
    static const bool bound =
        (ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { BindScripts(env.Binder()); }), true);
    (void)bound;
    TestRunStartup::Startup();
    // The target searches' areas, shown while GizmosTools::needShowGizmos is on.
    TargetAreaDebug::drawer = std::make_shared<GizmosAreaDrawer>();
}

// Undoes only what Startup assigns on every call. Component registrations and the script set-up
// stay, which is why Startup can follow Reset without repeating them.
void Reset() {
    BattleLinks::SetSimulation(nullptr);
    IRecordReport::Set(nullptr);
    PeakPVPMgr::settlementToJson = nullptr;
    PeakPVPMgr::startMatch = nullptr;
    PeakPVPMgr::Reset();
    TestRunStartup::Reset();
    TargetAreaDebug::drawer = nullptr;
}

}  // namespace SimulationStartup
