// The seams' registry: an installed seam answers until null or ResetAll puts its base back, each
// seam keeps its own slot, and the bases keep only their last requests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "battle/units/battle_links.h"
#include "battle/units/battle_links_slot.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_boot_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_simulation_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/i_tower_links.h"
#include "battle/units/i_troop_flow_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "battle/units/i_ui_framework_links.h"

namespace {

struct Flow : IBattleFlowLinks {
    int arrayOver = 0;
    int arrayTimeout = 0;
    void CheckBattleArrayOver() override { ++arrayOver; }
    void CheckBattleArrayTimeout() override { ++arrayTimeout; }
};
struct Targeting : ITargetingLinks {};
struct Skills : ISkillsLinks {};
struct Buffs : IBuffsLinks {};
struct Presentation : IPresentationLinks {};
struct Replay : IReplayLinks {};
struct Tower : ITowerLinks {};
struct TroopFlow : ITroopFlowLinks {};
struct Simulation : ISimulationLinks {};
struct Audio : IAudioLinks {};
struct UIControls : IUIControlsLinks {};
struct UIFramework : IUIFrameworkLinks {};
struct Boot : IBootLinks {};

// Every seam with its own stand-in installed.
struct Installed {
    std::shared_ptr<Flow> flow = std::make_shared<Flow>();
    std::shared_ptr<Targeting> targeting = std::make_shared<Targeting>();
    std::shared_ptr<Skills> skills = std::make_shared<Skills>();
    std::shared_ptr<Buffs> buffs = std::make_shared<Buffs>();
    std::shared_ptr<Presentation> presentation = std::make_shared<Presentation>();
    std::shared_ptr<Replay> replay = std::make_shared<Replay>();
    std::shared_ptr<Tower> tower = std::make_shared<Tower>();
    std::shared_ptr<TroopFlow> troopFlow = std::make_shared<TroopFlow>();
    std::shared_ptr<Simulation> simulation = std::make_shared<Simulation>();
    std::shared_ptr<Audio> audio = std::make_shared<Audio>();
    std::shared_ptr<UIControls> uiControls = std::make_shared<UIControls>();
    std::shared_ptr<UIFramework> uiFramework = std::make_shared<UIFramework>();
    std::shared_ptr<Boot> boot = std::make_shared<Boot>();

    Installed() {
        BattleLinks::SetFlow(flow);
        BattleLinks::SetTargeting(targeting);
        BattleLinks::SetSkills(skills);
        BattleLinks::SetBuffs(buffs);
        BattleLinks::SetPresentation(presentation);
        BattleLinks::SetReplay(replay);
        BattleLinks::SetTower(tower);
        BattleLinks::SetTroopFlow(troopFlow);
        BattleLinks::SetSimulation(simulation);
        BattleLinks::SetAudio(audio);
        BattleLinks::SetUIControls(uiControls);
        BattleLinks::SetUIFramework(uiFramework);
        BattleLinks::SetBoot(boot);
    }
};

class BattleLinksTest : public ::testing::Test {
protected:
    ~BattleLinksTest() override { BattleLinks::ResetAll(); }
};

// The accessor answers the installed seam itself.
template <class I>
bool Answers(I& seam, const std::shared_ptr<I>& installed) {
    return &seam == installed.get();
}

// The accessor answers a base: of the interface's own type, not the stand-in.
template <class I>
bool IsBase(I& seam) {
    return typeid(seam) == typeid(I);
}

TEST_F(BattleLinksTest, EachAccessorAnswersTheSeamInstalledForIt) {
    Installed s;
    EXPECT_TRUE(Answers<IBattleFlowLinks>(BattleLinks::Flow(), s.flow));
    EXPECT_TRUE(Answers<ITargetingLinks>(BattleLinks::Targeting(), s.targeting));
    EXPECT_TRUE(Answers<ISkillsLinks>(BattleLinks::Skills(), s.skills));
    EXPECT_TRUE(Answers<IBuffsLinks>(BattleLinks::Buffs(), s.buffs));
    EXPECT_TRUE(Answers<IPresentationLinks>(BattleLinks::Presentation(), s.presentation));
    EXPECT_TRUE(Answers<IReplayLinks>(BattleLinks::Replay(), s.replay));
    EXPECT_TRUE(Answers<ITowerLinks>(BattleLinks::Tower(), s.tower));
    EXPECT_TRUE(Answers<ITroopFlowLinks>(BattleLinks::TroopFlow(), s.troopFlow));
    EXPECT_TRUE(Answers<ISimulationLinks>(BattleLinks::Simulation(), s.simulation));
    EXPECT_TRUE(Answers<IAudioLinks>(BattleLinks::Audio(), s.audio));
    EXPECT_TRUE(Answers<IUIControlsLinks>(BattleLinks::UIControls(), s.uiControls));
    EXPECT_TRUE(Answers<IUIFrameworkLinks>(BattleLinks::UIFramework(), s.uiFramework));
    EXPECT_TRUE(Answers<IBootLinks>(BattleLinks::Boot(), s.boot));
}

TEST_F(BattleLinksTest, ResetAllPutsEverySeamBackToItsBase) {
    Installed s;
    BattleLinks::ResetAll();
    EXPECT_TRUE(IsBase(BattleLinks::Flow()));
    EXPECT_TRUE(IsBase(BattleLinks::Targeting()));
    EXPECT_TRUE(IsBase(BattleLinks::Skills()));
    EXPECT_TRUE(IsBase(BattleLinks::Buffs()));
    EXPECT_TRUE(IsBase(BattleLinks::Presentation()));
    EXPECT_TRUE(IsBase(BattleLinks::Replay()));
    EXPECT_TRUE(IsBase(BattleLinks::Tower()));
    EXPECT_TRUE(IsBase(BattleLinks::TroopFlow()));
    EXPECT_TRUE(IsBase(BattleLinks::Simulation()));
    EXPECT_TRUE(IsBase(BattleLinks::Audio()));
    EXPECT_TRUE(IsBase(BattleLinks::UIControls()));
    EXPECT_TRUE(IsBase(BattleLinks::UIFramework()));
    EXPECT_TRUE(IsBase(BattleLinks::Boot()));
}

TEST_F(BattleLinksTest, NullPutsOnlyThatSeamBack) {
    Installed s;
    BattleLinks::SetReplay(nullptr);
    EXPECT_TRUE(IsBase(BattleLinks::Replay()));
    EXPECT_FALSE(BattleLinks::Replay().IsRecording());
    EXPECT_TRUE(Answers<IBattleFlowLinks>(BattleLinks::Flow(), s.flow));
    EXPECT_TRUE(Answers<IPresentationLinks>(BattleLinks::Presentation(), s.presentation));
    EXPECT_TRUE(Answers<ITowerLinks>(BattleLinks::Tower(), s.tower));

    BattleLinks::SetAudio(nullptr);
    EXPECT_TRUE(IsBase(BattleLinks::Audio()));
    EXPECT_TRUE(BattleLinks::Audio().PlayedSounds().empty()) << "a fresh base, not the one replaced";
    EXPECT_TRUE(Answers<IBootLinks>(BattleLinks::Boot(), s.boot));
}

// A seam of its own, so that its slot is first asked for here.
struct ProbeSeam {
    virtual ~ProbeSeam() {
        if (onGone) onGone();
    }
    std::function<void()> onGone;
};
struct ProbeStandIn : ProbeSeam {};

TEST_F(BattleLinksTest, TheKeptSeamFollowsEveryInstall) {
    using battle_links_detail::Current;
    using battle_links_detail::Install;
    ProbeSeam& base = Current<ProbeSeam>();
    EXPECT_TRUE(IsBase(base));
    EXPECT_EQ(&Current<ProbeSeam>(), &base) << "asked again, the same base";

    auto first = std::make_shared<ProbeStandIn>();
    Install<ProbeSeam>(first);
    EXPECT_EQ(&Current<ProbeSeam>(), first.get());

    // The seam replaced, going, already sees its successor through the accessor.
    ProbeSeam* seenByTheGoing = nullptr;
    first->onGone = [&] { seenByTheGoing = &Current<ProbeSeam>(); };
    auto second = std::make_shared<ProbeStandIn>();
    ProbeStandIn* secondAddress = second.get();
    first.reset();
    Install<ProbeSeam>(std::move(second));
    EXPECT_EQ(seenByTheGoing, secondAddress);
    EXPECT_EQ(&Current<ProbeSeam>(), secondAddress);

    Install<ProbeSeam>(nullptr);
    EXPECT_TRUE(IsBase(Current<ProbeSeam>()));
    EXPECT_EQ(&Current<ProbeSeam>(), battle_links_detail::Slot<ProbeSeam>().get());
}

TEST_F(BattleLinksTest, TheTowerBaseHandsTheWalkBackToTheFlowSeam) {
    Installed s;
    BattleLinks::SetTower(nullptr);
    BattleLinks::Tower().CheckBattleArrayOver();
    BattleLinks::Tower().CheckBattleArrayTimeout();
    BattleLinks::Tower().CheckBattleArrayTimeout();
    EXPECT_EQ(s.flow->arrayOver, 1);
    EXPECT_EQ(s.flow->arrayTimeout, 2);
}

TEST_F(BattleLinksTest, TheBasesKeepOnlyTheirLastRequests) {
    BattleLinks::ResetAll();
    IAudioLinks& audio = BattleLinks::Audio();
    for (int i = 0; i < static_cast<int>(IAudioLinks::kKept) + 6; ++i)
        audio.PlaySound("sound" + std::to_string(i), 1.0f);
    audio.PlaySound("", 1.0f);
    ASSERT_EQ(audio.PlayedSounds().size(), IAudioLinks::kKept);
    EXPECT_EQ(audio.PlayedSounds().front(), "sound6");
    EXPECT_EQ(audio.PlayedSounds().back(), "sound69") << "an empty name is not a sound";

    IPresentationLinks& presentation = BattleLinks::Presentation();
    presentation.ShowEffect(0, nullptr, nullptr);
    presentation.ShowEffect(-1, nullptr, nullptr);
    for (int id = 1; id <= static_cast<int>(IPresentationLinks::kKept) + 1; ++id)
        presentation.ShowEffect(id, nullptr, nullptr);
    ASSERT_EQ(presentation.ShownEffects().size(), IPresentationLinks::kKept);
    EXPECT_EQ(presentation.ShownEffects().front(), 2);

    IBootLinks& boot = BattleLinks::Boot();
    for (std::size_t i = 0; i < IBootLinks::kKept; ++i)
        boot.Close();
    boot.fSetLoadPro(0.5f, "tip", true);
    ASSERT_EQ(boot.Calls().size(), IBootLinks::kKept);
    EXPECT_EQ(boot.Calls().back(), "ResLoading.fSetLoadPro 0.5 tip true");
}

}  // namespace
