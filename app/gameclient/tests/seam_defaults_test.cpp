// What the client leaves to the battle seams' neutral bases once its battle libraries are started:
// only operations whose owners come with the later subsystems (the server-driven
// simulation, audio, the UI controls, boot). An operation added to a seam without an
// owner that answers it, or an owner installed without noting itself, fails here.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "app/gameclient/battle_run.h"
#include "audio/audio_startup.h"
#include "battle/units/seam_operations.h"
#include "ui/controls/screens/ui_controls_startup.h"
#include "ui/framework/windows/ui_framework_links.h"

namespace {

// The operations still answered by the bases, by seam: each waits for the owner named above it.
const std::vector<std::string>& SeamOperationsLeftToTheirBases() {
    static const std::vector<std::string> left = {
        // Boot: the start-up loading screen and the scene loading screen's transitions.
        "IBootLinks::fSetLoadPro",      "IBootLinks::Close",
        "IBootLinks::SetVersion",       "IBootLinks::ShowCloudCloseAni",
        "IBootLinks::ShowCloudOpenAni", "IBootLinks::stopShowTimeTcik",
        "IBootLinks::ShowFireOpenAni",  "IBootLinks::ShowNewLoadingOpenAni",
        "IBootLinks::CloseAni",         "IBootLinks::screenSacle",
    };
    return left;
}

template <class Seam>
void CollectNeutral(Seam& installed, std::vector<std::string>& out) {
    const std::string seam(SeamOperations<Seam>::kName);
    const std::type_info& type = typeid(installed);
    std::vector<std::string_view> neutral;
    if (type == typeid(Seam)) {
        neutral = NeutralSeamOperations<Seam, Seam>();
    } else if (const SeamOwners::Owner* owner = SeamOwners::Find(type)) {
        EXPECT_EQ(owner->seam, seam) << type.name();
        neutral = owner->neutral;
    } else {
        ADD_FAILURE() << "the owner installed in " << seam << " (" << type.name()
                      << ") was not noted with NoteSeamOwner";
        return;
    }
    for (std::string_view name : neutral)
        out.push_back(seam + "::" + std::string(name));
}

TEST(SeamDefaults, OnlyTheLaterSubsystemsOperationsAreLeftToTheBases) {
    gameclient::StartBattleLibraries();
    // The client's UI libraries answer the window-manager seam.
    UIFramework::Startup();
    UIControls::Startup();
    // The audio library answers the battle's sounds.
    Audio::Startup();
    std::vector<std::string> neutral;
    CollectNeutral(BattleLinks::Flow(), neutral);
    CollectNeutral(BattleLinks::Targeting(), neutral);
    CollectNeutral(BattleLinks::Skills(), neutral);
    CollectNeutral(BattleLinks::Buffs(), neutral);
    CollectNeutral(BattleLinks::Presentation(), neutral);
    CollectNeutral(BattleLinks::Replay(), neutral);
    CollectNeutral(BattleLinks::Tower(), neutral);
    CollectNeutral(BattleLinks::TroopFlow(), neutral);
    CollectNeutral(BattleLinks::Simulation(), neutral);
    CollectNeutral(BattleLinks::Audio(), neutral);
    CollectNeutral(BattleLinks::UIControls(), neutral);
    CollectNeutral(BattleLinks::UIFramework(), neutral);
    CollectNeutral(BattleLinks::Boot(), neutral);
    std::string listed;
    for (const std::string& name : neutral)
        listed += "        \"" + name + "\",\n";
    EXPECT_EQ(neutral, SeamOperationsLeftToTheirBases()) << "left to the bases now:\n" << listed;
    Audio::Reset();
}

}  // namespace
