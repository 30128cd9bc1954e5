// The collect module: reach from the gather row, one notice per approach, a stop when the role
// walks away, the wait for the server after the gather time, and nothing without an own role.
#include <gtest/gtest.h>

#include "modes/action/act_collect_module.h"
#include "modes/action/act_server_clock.h"
#include "modes/action/tests/action_fixture.h"

namespace {

using action_test::Log;

// Writes each notice as state, item index and gather time, so "collect 1 40 3000" is state 1 for
// item 40 with 3000 ms.
class CollectRecordingMgr : public action_test::RecordingMgr {
public:
    void NotifyCollect(CollectState state, std::int32_t index, std::int32_t gatherTime) override {
        Log().lines.push_back("collect " + std::to_string(static_cast<int>(state)) + " " +
                              std::to_string(index) + " " + std::to_string(gatherTime));
    }
};

class ActCollectTest : public action_test::ActionFixture {
protected:
    ActCollectTest() {
        // The clock reads the fixture's now, so a test moves time by assigning it. The override
        // captures this and is therefore cleared in the destructor.
        ActServerClock::Override = [this] { return now; };
        gather.ID = 501;
        gather.Volume = 200;
        gather.gatherTime = 3000;
        item.index = 40;
        item.GetModel<ActCollectItemModel>()->gatherConf = &gather;
        item._Position = {0.0f, 0.0f, 0.0f};
        role.Model->bodySize = 0.5f;
        // The gather row must be linked to the item's model before this call, since the module
        // takes its reach from that row.
        module.OnInit(&item);
        ActScene::ActLuaMgr = std::make_unique<CollectRecordingMgr>();
        ActGameModel::Model = std::make_unique<ActGameModel>();
        ActGameModel::Model->MyRole = &role;
        module.Show();
    }
    ~ActCollectTest() override {
        // Hidden while the manager and the game model still exist; both are taken down afterwards.
        module.Hide();
        ActScene::ActLuaMgr.reset();
        ActGameModel::Model.reset();
        ActServerClock::Override = nullptr;
    }
    // The item lies at the origin, so x is the distance. One call is one fixed step of the module.
    void At(float x) {
        role._Position = {x, 0.0f, 0.0f};
        module.FixedUpdate(0.02f);
    }

    std::int64_t now = 1000;
    ::Arpg_gather gather;
    ActCollectItemEntity item;
    ActPlayerEntity role;
    ActCollectModule module;
};

TEST_F(ActCollectTest, ReachIsVolumeOverHundredPlusTheRolesBody) {
    EXPECT_FLOAT_EQ(module.collectFar, 2.0f);
    // The reach is 200 / 100 = 2 plus the body of 0.5. The comparison is strict, so 2.5 is outside
    // and 2.49 inside.
    At(2.5f);
    EXPECT_TRUE(Log().lines.empty()) << "exactly at the reach is outside";
    At(2.49f);
    At(1.0f);
    EXPECT_EQ(Log().lines, (std::vector<std::string>{"collect 1 40 3000"})) << "announced once";
}

TEST_F(ActCollectTest, LeavingDuringAGatheringStopsOnceAndComingBackWaitsAgain) {
    At(1.0f);
    // The gathering would end at 5000 while the clock stays at 1000, so walking away is the one
    // thing that can stop it. The second step at 9 adds no line, and the return is announced like
    // a first approach.
    module.SetState(CollectState::Collect_Start, 5000);
    At(1.0f);
    At(9.0f);
    At(9.0f);
    At(1.0f);
    EXPECT_EQ(Log().lines,
              (std::vector<std::string>{"collect 1 40 3000", "collect 5 40 0", "collect 1 40 3000"}));
}

TEST_F(ActCollectTest, TheGatherTimeReachedWaitsForTheServer) {
    At(1.0f);
    module.SetState(CollectState::Collect_Start, 5000);
    now = 4999;
    At(1.0f);
    // The end time itself counts as reached: 4999 gives no notice, 5000 gives state 3. From then
    // on neither leaving nor coming back is reported, because the module stays in
    // Collect_WaitSuccess.
    now = 5000;
    At(1.0f);
    At(9.0f);
    At(1.0f);
    EXPECT_EQ(Log().lines, (std::vector<std::string>{"collect 1 40 3000", "collect 3 40 0"}));
    EXPECT_EQ(module.collectState, CollectState::Collect_WaitSuccess);
}

TEST_F(ActCollectTest, NoOwnRoleNoNotice) {
    ActGameModel::Model->MyRole = nullptr;
    // At 0.5 the role would be well within reach, so the silence comes from the missing MyRole.
    At(0.5f);
    EXPECT_TRUE(Log().lines.empty());
    // Hide drops the gather row. The fixture's destructor calls it again, so a second call must do
    // no harm.
    module.Hide();
    EXPECT_EQ(module.gatherConf, nullptr);
}

}  // namespace
