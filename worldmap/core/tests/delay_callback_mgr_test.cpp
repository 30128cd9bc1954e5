// Delayed calls: in the order they were added, each pass up to the first entry not yet due, and
// a fresh start after the scene's reset.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/mono/game_single_mgr.h"
#include "foundation/mono/map_cs_update_mgr.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "worldmap/core/delay_callback_mgr.h"

namespace {

// Runs the world map's per-frame registry each frame, as the map camera does.
class RegistryDriver : public engine::MonoBehaviour {
public:
    void Update() override { MapCsUpdateMgr::Update(); }
};

// The destructor runs the scene reset while the player still exists. Entries whose actions capture
// the fixture are dropped there, before calls is destroyed.
class DelayCalls : public ::testing::Test {
protected:
    DelayCalls() {
        // Four frames make one second. 0.25 is exact in binary, so the frame times add up without
        // rounding and a limit such as 3 s or 6 s falls on a whole frame.
        settings.fixedDeltaTime = 0.25;
        player = std::make_unique<engine::Player>(settings);
        engine::GameObject* go = engine::GameObject::Create("driver");
        go->AddComponent<RegistryDriver>();
    }
    ~DelayCalls() override {
        GameSingleMgr::Reset(GameSingleType::Scene);
        player.reset();
    }
    void Frames(int n) { player->RunFrames(n); }

    engine::Player::Settings settings;
    std::unique_ptr<engine::Player> player;
    std::vector<std::string> calls;
};

TEST_F(DelayCalls, ZeroOrLessRunsAtOnce) {
    DelayCallbackMgr::StartDelayCall(0.0f, engine::Unowned([this] { calls.push_back("now"); }));
    DelayCallbackMgr::StartDelayCall(-1.0f, engine::Unowned([this] { calls.push_back("before"); }));
    // An empty action with no delay must be accepted quietly, so the list below still holds two
    // names.
    DelayCallbackMgr::StartDelayCall(0.0f, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"now", "before"}));
}

TEST_F(DelayCalls, EntriesFireInTheOrderTheyWereAdded) {
    // The longest of the first three delays goes in first on purpose: a pass stops at the first
    // entry not yet due, so this one holds back the 1 s entry behind it.
    DelayCallbackMgr::StartDelayCall(5.0f, engine::Unowned([this] { calls.push_back("five"); }));
    DelayCallbackMgr::StartDelayCall(1.0f, engine::Unowned([this] { calls.push_back("one"); }));
    DelayCallbackMgr::StartDelayCall(1.0f, nullptr);  // no action: removed without effect
    DelayCallbackMgr::StartDelayCall(8.0f, engine::Unowned([this] { calls.push_back("eight"); }));
    Frames(12);  // 3 s
    EXPECT_TRUE(calls.empty()) << "the 1 s entry waits behind the 5 s one";
    // At 6 s the 5 s entry is due, and the overdue 1 s entry follows it in the same pass. The 8 s
    // entry stops the pass and is the one still pending.
    Frames(12);  // 6 s
    EXPECT_EQ(calls, (std::vector<std::string>{"five", "one"}));
    EXPECT_EQ(DelayCallbackMgr::Instance().Pending(), 1u);
    // 36 frames make 9 s, past the last delay of 8 s.
    Frames(12);
    EXPECT_EQ(calls.back(), "eight");
    EXPECT_EQ(DelayCallbackMgr::Instance().Pending(), 0u);
}

TEST_F(DelayCalls, AThrowingActionIsLoggedAndTheOthersGoOn) {
    DelayCallbackMgr::StartDelayCall(1.0f, [] { throw std::runtime_error("boom"); });
    DelayCallbackMgr::StartDelayCall(1.0f, engine::Unowned([this] { calls.push_back("after"); }));
    Frames(8);
    EXPECT_EQ(calls, std::vector<std::string>{"after"});
    // Zero pending shows that the entry whose action threw was removed too and will not be tried
    // again.
    EXPECT_EQ(DelayCallbackMgr::Instance().Pending(), 0u);
}

TEST_F(DelayCalls, ASceneResetDropsWaitingEntriesAndTheNextEntryRunsAgain) {
    DelayCallbackMgr::StartDelayCall(1.0f, engine::Unowned([this] { calls.push_back("old"); }));
    GameSingleMgr::Reset(GameSingleType::Scene);  // leaving the world map: the registry resets too
    EXPECT_EQ(DelayCallbackMgr::Instance().Pending(), 0u);
    Frames(8);
    EXPECT_TRUE(calls.empty());
    // The reset also emptied the per-frame registry, so this call has to get the manager
    // registered again; otherwise the entry would wait forever.
    DelayCallbackMgr::StartDelayCall(1.0f, engine::Unowned([this] { calls.push_back("new"); }));
    Frames(12);
    EXPECT_EQ(calls, std::vector<std::string>{"new"});
}

TEST_F(DelayCalls, AnActionThatResetsAndAddsKeepsTheNewEntries) {
    // Two due entries; the first resets the manager and lists two new ones in its place.
    DelayCallbackMgr::StartDelayCall(
        1.0f, engine::Unowned([this] {
            calls.push_back("reset");
            // This reset happens while the manager is in the middle of its pass. The pass must
            // neither go on to the old second entry, which is also due, nor remove one of the new
            // entries in place of the one that just ran.
            DelayCallbackMgr::Instance().Reset();
            DelayCallbackMgr::StartDelayCall(5.0f, engine::Unowned([this] { calls.push_back("new1"); }));
            DelayCallbackMgr::StartDelayCall(5.0f, engine::Unowned([this] { calls.push_back("new2"); }));
        }));
    DelayCallbackMgr::StartDelayCall(1.0f, engine::Unowned([this] { calls.push_back("dropped"); }));
    Frames(8);
    EXPECT_EQ(calls, std::vector<std::string>{"reset"});
    EXPECT_EQ(DelayCallbackMgr::Instance().Pending(), 2u);
    // 24 more frames are 6 s, enough for the 5 s entries that were added during the first eight
    // frames.
    Frames(24);
    EXPECT_EQ(calls, (std::vector<std::string>{"reset", "new1", "new2"})) << "still in the per-frame pass";
}

}  // namespace
