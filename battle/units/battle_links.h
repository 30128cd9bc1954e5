#pragma once
// The battle libraries built after battle/units, as the units reach them: one small interface per
// neighbour, each in its own header (battle/units/i_*_links.h, which brings this registry for its
// setter and accessor), so that a unit includes only the seams it calls. The library that builds
// the real one installs it at start-up; until then the base answers as if the neighbour were
// absent: no controller and no fight, no quad trees and a one-cell grid, no skill or buff, nothing
// recorded for replays (no event is built), no bullet target. The presentation and audio bases
// keep the last requests they were given, so that what the units asked for can be read back.
// Main thread only.

#include <memory>

#include "battle/units/battle_links_fwd.h"

// Where the seams are installed and read.
class BattleLinks {
public:
    BattleLinks() = delete;

    // Null puts the base back.
    static void SetFlow(std::shared_ptr<IBattleFlowLinks> links);
    static void SetTargeting(std::shared_ptr<ITargetingLinks> links);
    static void SetSkills(std::shared_ptr<ISkillsLinks> links);
    static void SetBuffs(std::shared_ptr<IBuffsLinks> links);
    static void SetPresentation(std::shared_ptr<IPresentationLinks> links);
    static void SetReplay(std::shared_ptr<IReplayLinks> links);
    static void SetTower(std::shared_ptr<ITowerLinks> links);
    static void SetTroopFlow(std::shared_ptr<ITroopFlowLinks> links);
    static void SetSimulation(std::shared_ptr<ISimulationLinks> links);
    static void SetAudio(std::shared_ptr<IAudioLinks> links);
    // Every seam back to its base (tests).
    static void ResetAll();

    // Never null.
    static IBattleFlowLinks& Flow();
    static ITargetingLinks& Targeting();
    static ISkillsLinks& Skills();
    static IBuffsLinks& Buffs();
    static IPresentationLinks& Presentation();
    static IReplayLinks& Replay();
    static ITowerLinks& Tower();
    static ITroopFlowLinks& TroopFlow();
    static ISimulationLinks& Simulation();
    static IAudioLinks& Audio();
    static void SetUIControls(std::shared_ptr<IUIControlsLinks> links);
    static IUIControlsLinks& UIControls();
    static void SetUIFramework(std::shared_ptr<IUIFrameworkLinks> links);
    static IUIFrameworkLinks& UIFramework();
    static void SetBoot(std::shared_ptr<IBootLinks> links);
    static IBootLinks& Boot();
};
