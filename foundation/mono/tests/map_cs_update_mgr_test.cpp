#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/mono/game_single_mgr.h"
#include "foundation/mono/map_cs_update_mgr.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/player.h"

namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// An object of the map that takes part in all three phases and may run a step while it is called.
struct Cell : ICsUpdate, ICsLateUpdate, ICsFixedUpdate {
    explicit Cell(std::string n) : name(std::move(n)) {}
    void Update(float dt) override { Note("update", dt); }
    void LateUpdate(float dt) override { Note("late", dt); }
    void FixedUpdate(float dt) override { Note("fixed", dt); }
    void Note(const char* phase, float dt) {
        Calls().push_back(name + ":" + phase);
        lastDt = dt;
        if (onCall) onCall();
    }
    std::string name;
    float lastDt = -1.0f;
    std::function<void()> onCall;
};

// Another concrete type: each type has a table of its own.
struct Troop : Cell {
    using Cell::Cell;
};

class MapCsUpdateMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        MapCsUpdateMgr::Instance().Reset();
        Calls().clear();
    }
    void TearDown() override { MapCsUpdateMgr::Instance().Reset(); }
    static std::vector<std::string> Pass() {
        Calls().clear();
        MapCsUpdateMgr::Update();
        return Calls();
    }

    engine::Player player{[] {
        engine::Player::Settings s;
        s.fixedDeltaTime = 0.25;
        s.fixedTimestep = 0.125;
        return s;
    }()};
};

using Journal = std::vector<std::string>;

TEST_F(MapCsUpdateMgrTest, ANewTypeJoinsAfterThePassThatFollowsItsRegistration) {
    Cell a("a"), b("b");
    MapCsUpdateMgr::RegisterUpdate(&a);
    EXPECT_EQ(Pass(), Journal{});
    EXPECT_EQ(Pass(), Journal{"a:update"});
    MapCsUpdateMgr::RegisterUpdate(&b);  // the type is active: called in the next pass
    EXPECT_EQ(Pass(), (Journal{"a:update", "b:update"}));
}

TEST_F(MapCsUpdateMgrTest, ObjectsAreHeldByIdentity) {
    // Many objects of one type, all called once: none is dropped or merged with another.
    std::vector<std::unique_ptr<Cell>> cells;
    for (int i = 0; i < 500; ++i) {
        cells.push_back(std::make_unique<Cell>(std::to_string(i)));
        MapCsUpdateMgr::RegisterUpdate(cells.back().get());
        MapCsUpdateMgr::RegisterUpdate(cells.back().get());  // twice: held once
    }
    Pass();
    EXPECT_EQ(Pass().size(), 500u);
}

TEST_F(MapCsUpdateMgrTest, TypesAreVisitedInTheOrderTheyJoined) {
    Troop t("t");
    Cell c("c");
    MapCsUpdateMgr::RegisterUpdate(&t);
    MapCsUpdateMgr::RegisterUpdate(&c);
    Pass();
    EXPECT_EQ(Pass(), (Journal{"t:update", "c:update"}));
}

TEST_F(MapCsUpdateMgrTest, ChangesDuringAVisit) {
    Cell a("a"), b("b"), c("c");
    for (Cell* cell : {&a, &b, &c})
        MapCsUpdateMgr::RegisterUpdate(cell);
    Pass();
    // a unregisters itself; a also removes c (not reached yet) and b removes and re-adds itself.
    a.onCall = [&] {
        MapCsUpdateMgr::UnregisterUpdate(&a);
        MapCsUpdateMgr::UnregisterUpdate(&c);
    };
    b.onCall = [&] {
        MapCsUpdateMgr::UnregisterUpdate(&b);
        MapCsUpdateMgr::RegisterUpdate(&b);
    };
    EXPECT_EQ(Pass(), (Journal{"a:update", "b:update"}));
    EXPECT_EQ(Pass(), Journal{});  // b ended that visit unregistered
}

TEST_F(MapCsUpdateMgrTest, RemovedBeforeItsTypeJoinedIsNeverCalled) {
    Cell a("a");
    MapCsUpdateMgr::RegisterUpdate(&a);
    MapCsUpdateMgr::UnregisterUpdate(&a);
    Pass();
    EXPECT_EQ(Pass(), Journal{});
}

TEST_F(MapCsUpdateMgrTest, AThrowingObjectDoesNotEndThePass) {
    engine::LogCapture log;
    Cell a("a"), b("b"), c("c");
    for (Cell* cell : {&a, &b, &c})
        MapCsUpdateMgr::RegisterUpdate(cell);
    Pass();
    b.onCall = [] { throw std::runtime_error("cell failed"); };
    c.onCall = [&] { MapCsUpdateMgr::UnregisterUpdate(&a); };
    EXPECT_EQ(Pass(), (Journal{"a:update", "b:update", "c:update"}));
    EXPECT_TRUE(log.Contains("cell failed"));
    // The visit ended properly: the removal asked for after the failure was applied.
    b.onCall = nullptr;
    c.onCall = nullptr;
    EXPECT_EQ(Pass(), (Journal{"b:update", "c:update"}));
}

TEST_F(MapCsUpdateMgrTest, EachPhaseGetsItsTime) {
    Cell a("a");
    MapCsUpdateMgr::RegisterUpdate(&a);
    MapCsUpdateMgr::RegisterLateUpdate(&a);
    MapCsUpdateMgr::RegisterFixedUpdate(&a);
    player.RunFrame();
    for (int i = 0; i < 2; ++i) {
        MapCsUpdateMgr::Update();
        MapCsUpdateMgr::LateUpdate();
        MapCsUpdateMgr::FixedUpdate();
    }
    EXPECT_EQ(Calls(), (Journal{"a:update", "a:late", "a:fixed"}));
    EXPECT_EQ(a.lastDt, 0.125f);
    EXPECT_EQ(MapCsUpdateMgr::fdt, 0.125f);
    EXPECT_EQ(MapCsUpdateMgr::dt, 0.25f);
    // Two drivers in one frame: two passes, each calling the object once.
    Calls().clear();
    MapCsUpdateMgr::Update();
    MapCsUpdateMgr::Update();
    EXPECT_EQ(Calls(), (Journal{"a:update", "a:update"}));
    EXPECT_EQ(a.lastDt, 0.25f);
}

TEST_F(MapCsUpdateMgrTest, ResetDropsEveryRegistration) {
    Cell a("a");
    MapCsUpdateMgr::RegisterUpdate(&a);
    MapCsUpdateMgr::RegisterLateUpdate(&a);
    Pass();
    MapCsUpdateMgr::Instance().Reset();
    EXPECT_EQ(Pass(), Journal{});
    MapCsUpdateMgr::LateUpdate();
    EXPECT_TRUE(Calls().empty());
    MapCsUpdateMgr::RegisterUpdate(&a);
    Pass();
    EXPECT_EQ(Pass(), Journal{"a:update"});
}

TEST_F(MapCsUpdateMgrTest, LeavingTheWorldMapResetsIt) {
    Cell a("a");
    MapCsUpdateMgr::RegisterUpdate(&a);
    Pass();
    GameSingleMgr::Reset(GameSingleType::Scene);
    Pass();
    EXPECT_EQ(Pass(), Journal{});
}

TEST_F(MapCsUpdateMgrTest, AbsentObjectsAreIgnored) {
    MapCsUpdateMgr::RegisterUpdate(nullptr);
    MapCsUpdateMgr::UnregisterLateUpdate(nullptr);
    MapCsUpdateMgr::Update(nullptr, nullptr);
    EXPECT_EQ(Pass(), Journal{});
}

// The per-entry step is the second Update overload: a script patch replaces the call of the object.
TEST_F(MapCsUpdateMgrTest, PerEntryStepIsAPatchPoint) {
    Cell a("a");
    MapCsUpdateMgr::RegisterUpdate(&a);
    Pass();
    Rw::Patch::SlotBase* slot = Rw::Patch::Registry::Instance().Find("MapCsUpdateMgr", "Update", 1);
    ASSERT_NE(slot, nullptr);
    std::vector<const void*> seen;
    slot->Set<void(MapCsUpdateMgr*, const void*, ICsUpdate*)>(
        [&seen](MapCsUpdateMgr* self, const void* key, ICsUpdate*) {
            EXPECT_EQ(self, nullptr);  // a static operation
            seen.push_back(key);
        });
    EXPECT_EQ(Pass(), Journal{});
    slot->Clear();
    EXPECT_EQ(seen, std::vector<const void*>{&a});
    EXPECT_EQ(Pass(), Journal{"a:update"});
}

}  // namespace
