#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/mono/lifecycle_manager.h"
#include "foundation/mono/rw_single_mono.h"
#include "foundation/mono/tests/test_helpers.h"
#include "foundation/mono/update_manager.h"
#include "platform/base/debug_log.h"
#include "platform/core/player.h"

namespace {

using mono_test::Ticker;
using Rw::Mono::UpdateManager;
using Status = Rw::Mono::LifecycleManager::Status;

// Named actions that write their name into a journal; each test's actions are registered under the
// fixture's group so that TearDown takes them all out of the static registry again.
struct Actions {
    std::vector<std::string> journal;
    void A() { journal.push_back("A"); }
    void B() { journal.push_back("B"); }
    void C() { journal.push_back("C"); }
    void D() { journal.push_back("D"); }
    void Throw() {
        journal.push_back("throw");
        throw std::runtime_error("action failed");
    }
    UpdateManager::Action Of(void (Actions::*fn)()) { return UpdateManager::Action(this, fn); }
};

class UpdateManagerTest : public ::testing::Test {
protected:
    void TearDown() override { UpdateManager::UnregistGroup(this); }

    void Regist(void (Actions::*fn)(), int priority) {
        UpdateManager::Regist(actions.Of(fn), priority, this);
    }
    std::vector<std::string> Frame() {
        actions.journal.clear();
        player.RunFrame();
        return actions.journal;
    }

    engine::Player player;
    Actions actions;
};

using Journal = std::vector<std::string>;

TEST_F(UpdateManagerTest, PassRunsLowPrioritiesFirstLatestFirst) {
    Regist(&Actions::A, 10000);
    Regist(&Actions::B, 1000);
    Regist(&Actions::C, 0);
    Regist(&Actions::D, 0);
    EXPECT_EQ(Frame(), (Journal{"D", "C", "B", "A"}));
    ASSERT_NE(RwSingleMono::GetInstance(), nullptr);
    EXPECT_EQ(RwSingleMono::GetInstance()->GetGameObject()->Name(), "RwSingleMono");
    EXPECT_TRUE(RwSingleMono::GetInstance()->GetGameObject()->KeptOnLoad());
}

TEST_F(UpdateManagerTest, RegisteringAgain) {
    Regist(&Actions::A, 5);
    Regist(&Actions::B, 5);
    Regist(&Actions::A, 5);  // same priority: keeps its place
    EXPECT_EQ(Frame(), (Journal{"B", "A"}));
    Regist(&Actions::A, -3);  // another priority: moves, still runs once
    EXPECT_EQ(Frame(), (Journal{"A", "B"}));
}

// An action that unregisters another one that the pass has not reached yet.
struct Remover {
    Actions* actions;
    const void* group;
    void Run() {
        actions->journal.push_back("remover");
        UpdateManager::Unregist(actions->Of(&Actions::A), group);
        UpdateManager::Regist(actions->Of(&Actions::D), 0, group);
    }
};

TEST_F(UpdateManagerTest, ChangesDuringAPassApplyFromTheNextFrame) {
    Remover remover{&actions, this};
    Regist(&Actions::A, 10);
    UpdateManager::Regist(UpdateManager::Action(&remover, &Remover::Run), 0, this);
    EXPECT_EQ(Frame(), (Journal{"remover", "A"}));
    EXPECT_EQ(Frame(), (Journal{"D", "remover"}));
    UpdateManager::Unregist(UpdateManager::Action(&remover, &Remover::Run), this);
}

TEST_F(UpdateManagerTest, UnregistGroupTakesOutAnActionRegisteredAgainWithoutIt) {
    int group = 0;
    UpdateManager::Regist(actions.Of(&Actions::A), 0, &group);
    UpdateManager::Regist(actions.Of(&Actions::A), 7);  // no group: the same action, held once
    Regist(&Actions::B, 0);
    EXPECT_EQ(Frame(), (Journal{"B", "A"}));
    UpdateManager::UnregistGroup(&group);
    EXPECT_EQ(Frame(), (Journal{"B"}));
    UpdateManager::UnregistGroup(&group);  // unknown now: nothing
    EXPECT_EQ(Frame(), (Journal{"B"}));
}

TEST_F(UpdateManagerTest, AThrowingActionDoesNotSkipTheOthers) {
    Regist(&Actions::A, 10);
    Regist(&Actions::Throw, 5);
    Regist(&Actions::B, 0);
    engine::LogCapture log;
    EXPECT_EQ(Frame(), (Journal{"B", "throw", "A"}));
    EXPECT_TRUE(log.Contains("action failed"));
    EXPECT_EQ(Frame(), (Journal{"B", "throw", "A"}));
}

TEST_F(UpdateManagerTest, AnActionOfADestroyedComponentIsSkipped) {
    engine::GameObject* go = engine::GameObject::Create("ticker");
    auto* ticker = go->AddComponent<Ticker>();
    UpdateManager::Regist(UpdateManager::Action(ticker, &Ticker::Tick), 0, this);
    Regist(&Actions::A, 0);
    player.RunFrame();
    EXPECT_EQ(ticker->ticks, 1);
    engine::Object::Destroy(go);
    player.RunFrame();  // freed at the end of this frame
    EXPECT_EQ(Frame(), Journal{"A"});
}

struct LifecycleJournal {
    std::vector<std::string> lines;
    void First(Status s) { lines.push_back("first:" + std::to_string(static_cast<int>(s))); }
    void Second(Status s) { lines.push_back("second:" + std::to_string(static_cast<int>(s))); }
};

TEST_F(UpdateManagerTest, LifecycleNoticesReachTheListenersLastFirst) {
    Regist(&Actions::A, 0);  // makes the hidden component
    LifecycleJournal journal;
    RwSingleMono::RegistLifecycle({RwSingleMono::LifecycleAction(&journal, &LifecycleJournal::First),
                                   RwSingleMono::LifecycleAction(&journal, &LifecycleJournal::Second)});
    player.SetApplicationPause(true);
    player.SetApplicationPause(false);
    player.SetApplicationFocus(false);
    player.SetApplicationFocus(true);
    player.Quit();
    RwSingleMono::RegistLifecycle({});
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"second:0", "first:0", "second:1", "first:1", "second:4", "first:4",
                                        "second:3", "first:3", "second:2", "first:2"}));
}

struct Responses {
    std::vector<std::string> seen;
    void On(const nlohmann::json* value) { seen.push_back(value ? value->dump() : "null"); }
};

TEST_F(UpdateManagerTest, OnResponseHandsOnObjectsOnly) {
    Regist(&Actions::A, 0);
    RwSingleMono* mono = RwSingleMono::GetInstance();
    ASSERT_NE(mono, nullptr);
    mono->OnResponse("{\"a\":1}");  // no listener: nothing
    Responses responses;
    mono->on_response = RwSingleMono::ResponseListener(&responses, &Responses::On);
    for (const char* text : {"{\"a\":1}", "[1,2]", "7", "not json {"})
        mono->OnResponse(text);
    EXPECT_EQ(responses.seen, (std::vector<std::string>{"{\"a\":1}", "null", "null", "null"}));
}

}  // namespace
