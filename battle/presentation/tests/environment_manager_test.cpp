// The scene hazards: roadblocks and hazard objects collected by name, hidden, and the round's
// roadblock and hazard shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/presentation/environment_manager.h"
#include "battle/presentation/tests/camera_fixture.h"
#include "battle/units/i_presentation_links.h"
#include "platform/base/debug_log.h"

namespace camera_test {
namespace {

// Builds a small scene of roadblocks and hazard spawns and checks which of them a round makes
// visible. The tests go through the presentation links: InitEnvironment collects the named
// children into lists and hides them, the flow's roadblock, hazardKind and hazardIndex say what
// the round wants, and genSceneThings shows it. Showing does not hide what an earlier round left
// active, so hideSceneThings comes between rounds. The manager is a singleton and is reset before
// and after each test. Results are read as a string of active object names, which makes an
// unexpected extra object fail the comparison too.
class EnvironmentManagerTest : public CameraFixture {
protected:
    EnvironmentManagerTest() {
        EnvironmentManager::GetInstance().Reset();
        engine::GameObject* barrier = Make("BarrierSpawn", nullptr);
        for (int i = 1; i <= 4; ++i)
            Make("Roadblock" + std::to_string(i), barrier);
        engine::GameObject* environment = Make("Environment", nullptr);
        // The child prefix is not always the spawn name without its ending: the two swamps hold
        // children with lower-case names of their own.
        const std::vector<std::pair<std::string, std::string>> spawns = {
            {"QuicksandSpawn", "Quicksand"}, {"BrambleSpawn", "Bramble"},   {"TornadoSpawn", "Tornado"},
            {"SpiderSpawn", "Spider"},       {"BlizzardSpawn", "Blizzard"}, {"PoisonSwamp", "poison"},
            {"MudSwamp", "swamp"},
        };
        for (const auto& [spawn, prefix] : spawns) {
            engine::GameObject* s = Make(spawn, environment);
            // Made out of order: the children are found by name.
            for (int i : {5, 2, 4, 1, 3})
                Make(prefix + std::to_string(i), s);
        }
    }
    ~EnvironmentManagerTest() override { EnvironmentManager::GetInstance().Reset(); }

    engine::GameObject* Make(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Passing false keeps the local pose, so the child sits at its parent's origin.
        if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
        return go;
    }
    // The active children of a spawn, by name.
    std::string Shown(const std::string& path) {
        engine::GameObject* root = engine::GameObject::Find(path);
        std::string out;
        // A missing spawn gives a question mark, so it cannot be mistaken for a spawn with nothing
        // active, which gives an empty string.
        if (!root) return "?";
        for (int i = 0; i < root->GetTransform()->ChildCount(); ++i) {
            engine::GameObject* c = root->GetTransform()->GetChild(i)->GetGameObject();
            // Names come out in child order, which is the order of creation and not of number.
            if (c->ActiveSelf()) out += (out.empty() ? "" : " ") + c->Name();
        }
        return out;
    }
    // Roadblocks come first, then the hazards in this fixed order. The expected strings in the
    // tests depend on it.
    std::string AllShown() {
        std::string out = Shown("BarrierSpawn");
        for (const char* s : {"QuicksandSpawn", "BrambleSpawn", "TornadoSpawn", "SpiderSpawn",
                              "BlizzardSpawn", "PoisonSwamp", "MudSwamp"}) {
            const std::string part = Shown(std::string("Environment/") + s);
            if (!part.empty()) out += (out.empty() ? "" : " ") + part;
        }
        return out;
    }
    EnvironmentManager& Env() { return EnvironmentManager::GetInstance(); }
};

TEST_F(EnvironmentManagerTest, CollectsInOrderAndHides) {
    BattleLinks::Presentation().InitEnvironment();
    ASSERT_EQ(5u, Env().quicksandList.size());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ("Quicksand" + std::to_string(i + 1), Env().quicksandList[i]->Name());
    EXPECT_EQ(4u, Env().barrierList.size());
    EXPECT_EQ(5u, Env().mudList.size());
    EXPECT_EQ("", AllShown());
    // The manager and the controller must point at the same scene nodes.
    EXPECT_EQ(Env().environmentTrans.Get(), ctrl->environmentTrans.Get());
    EXPECT_EQ(Env().barrierSpawn.Get(), ctrl->barrierSpawn.Get());
}

TEST_F(EnvironmentManagerTest, RoundShowsItsRoadblockAndHazard) {
    BattleLinks::Presentation().InitEnvironment();
    struct Case {
        std::int32_t roadblock, kind, index;
        std::string shown;
    };
    // Roadblocks and hazard indices count from 1, and 0 means none. Kind 1 with index 3 is
    // Quicksand3. Roadblock 5 is past the four in the scene, so that round shows its spider alone;
    // kinds 7 and 8 show nothing.
    const Case cases[] = {
        {2, 1, 3, "Roadblock2 Quicksand3"},
        {0, 2, 1, "Bramble1"},
        {4, 3, 5, "Roadblock4 Tornado5"},
        {5, 4, 2, "Spider2"},
        {1, 5, 4, "Roadblock1 Blizzard4"},
        {0, 6, 1, "poison1"},
        {0, 7, 1, ""},
        {0, 8, 1, ""},
        {0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        flow->roadblock = c.roadblock;
        flow->hazardKind = c.kind;
        flow->hazardIndex = c.index;
        // Clears the previous case first; otherwise its objects would still be active and turn up
        // in the string.
        BattleLinks::Presentation().hideSceneThings();
        BattleLinks::Presentation().genSceneThings();
        EXPECT_EQ(c.shown, AllShown()) << c.roadblock << " " << c.kind << " " << c.index;
        // The kind is passed on to the controller even when nothing is shown for it, as with 7 and
        // 8.
        EXPECT_EQ(c.kind, static_cast<int>(ctrl->environmentalType));
    }
}

TEST_F(EnvironmentManagerTest, HideLeavesTheMudSwamps) {
    BattleLinks::Presentation().InitEnvironment();
    // One object from each of three lists is switched on by hand, so the hide has something to
    // leave and something to take away.
    Env().mudList[0]->GetGameObject()->SetActive(true);
    Env().quicksandList[0]->GetGameObject()->SetActive(true);
    Env().barrierList[0]->GetGameObject()->SetActive(true);
    BattleLinks::Presentation().hideSceneThings();
    EXPECT_EQ("swamp1", AllShown());
}

// Mended: an index past its list is reported once and shows nothing; the negative roadblock
// keeps its own text. A missing roadblock keeps its place, so the others keep their numbers, and
// is reported only when a round asks for it.
TEST_F(EnvironmentManagerTest, OutOfRangeAndMissingAreReportedOnce) {
    flow_test::LogCapture log;
    engine::DestroyImmediate(engine::GameObject::Find("BarrierSpawn/Roadblock3"));
    BattleLinks::Presentation().InitEnvironment();
    // Setting up twice must not double the lists or report anything.
    BattleLinks::Presentation().InitEnvironment();
    // Three roadblocks are left but the list still has four places, with a gap at the third.
    EXPECT_EQ(4u, Env().barrierList.size());
    EXPECT_EQ(0u, log.Count("BarrierSpawn has no child named"));
    flow->roadblock = 4;
    BattleLinks::Presentation().genSceneThings();
    // Without the gap, number 4 would be past the end of a list of three.
    EXPECT_EQ("Roadblock4", AllShown());
    BattleLinks::Presentation().hideSceneThings();
    flow->roadblock = 3;
    BattleLinks::Presentation().genSceneThings();
    // The repeated request checks that the report is made once and not once per round.
    BattleLinks::Presentation().genSceneThings();
    EXPECT_EQ("", AllShown());
    EXPECT_EQ(1u, log.Count("BarrierSpawn has no child named Roadblock3"));
    flow->roadblock = 0;
    flow->hazardKind = 1;
    // Each spawn has five children, so 6 is the first index past the end.
    flow->hazardIndex = 6;
    BattleLinks::Presentation().genSceneThings();
    BattleLinks::Presentation().genSceneThings();
    EXPECT_EQ("", AllShown());
    EXPECT_EQ(1u, log.Count("hazard kind 1 has no index 6"));
    flow->hazardKind = 0;
    flow->roadblock = -1;
    BattleLinks::Presentation().genSceneThings();
    EXPECT_EQ(1u, log.Count("此处存在数组越界问题！！！！！！"));
}

// A scene without the spawns and roadblocks its stages do not plan is set up without a report;
// a round that asks for a hazard whose spawn is missing is reported once and shows nothing.
TEST_F(EnvironmentManagerTest, OnlyWhatARoundAsksForIsMissed) {
    engine::LogCapture log;
    for (const char* gone : {"BarrierSpawn", "Environment/TornadoSpawn", "Environment/SpiderSpawn"})
        engine::DestroyImmediate(engine::GameObject::Find(gone));
    BattleLinks::Presentation().InitEnvironment();
    // Hiding has to cope with empty lists and an absent spawn.
    BattleLinks::Presentation().hideSceneThings();
    BattleLinks::Presentation().genSceneThings();
    EXPECT_EQ(0u, log.Count(engine::LogLevel::Error));
    EXPECT_TRUE(Env().tornadoList.empty());
    flow->hazardKind = 3;
    flow->hazardIndex = 1;
    BattleLinks::Presentation().genSceneThings();
    BattleLinks::Presentation().genSceneThings();
    EXPECT_EQ(1u, log.CountContaining("Environment has no child named TornadoSpawn"));
    // The spider spawn is missing as well, but no round asked for it, so it is not mentioned.
    EXPECT_EQ(0u, log.CountContaining("SpiderSpawn"));
    flow->hazardKind = 2;
    flow->hazardIndex = 2;
    // A missing hazard in an earlier round does not keep a present one from being shown.
    BattleLinks::Presentation().genSceneThings();
    EXPECT_EQ("Bramble2", Shown("Environment/BrambleSpawn"));
    flow->hazardKind = 0;
    flow->roadblock = 1;
    BattleLinks::Presentation().genSceneThings();
    EXPECT_EQ(1u, log.CountContaining("BarrierSpawn has no child named Roadblock1"));
    // The whole test gives two errors, one for the tornado spawn and one for the roadblock.
    EXPECT_EQ(2u, log.Count(engine::LogLevel::Error));
}

TEST_F(EnvironmentManagerTest, SceneWithoutEnvironmentKeepsTheLists) {
    BattleLinks::Presentation().InitEnvironment();
    engine::DestroyImmediate(engine::GameObject::Find("Environment"));
    // With no Environment node to collect from, the second set-up leaves the lists of the first in
    // place and does not empty them.
    BattleLinks::Presentation().InitEnvironment();
    EXPECT_EQ(5u, Env().quicksandList.size());
}

}  // namespace
}  // namespace camera_test
