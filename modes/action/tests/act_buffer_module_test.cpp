// The buffer module: adds and removes with their notices, repeated adds, the buff states, the
// big-size and ghost states and the clearing that leaves the states alone.
#include <gtest/gtest.h>

#include "config/generated/records/Arpg_SkillBuff.h"
#include "foundation/mono/map_cs_update_mgr.h"
#include "modes/action/act_buffer_module.h"
#include "modes/action/act_server_clock.h"
#include "modes/action/act_state_module.h"
#include "modes/action/tests/action_fixture.h"

namespace {

using action_test::Log;

// Writes each request of its state with the parameter that matters to the journal.
class BuffProbeState : public EntityState {
public:
    BuffProbeState(ActEntity* e, eEntityState s) : EntityState(e, s, true) {}
    void EnterState(const EntityStateParam& p) override {
        EntityState::EnterState(p);
        // The flag is kept as the real ghost state keeps it, so the tests can read it from the
        // entity's States.
        if (state == eEntityState::Ghost) Control->AddOrDelState(eEntityState::Ghost, true);
        Log().lines.push_back(Name() + " enter " + Value(p));
    }
    void UpdateState(const EntityStateParam& p, const Target& t) override {
        EntityState::UpdateState(p, t);
        Log().lines.push_back(Name() + " update " + Value(p));
    }
    void LeaveState() override {
        EntityState::LeaveState();
        if (state == eEntityState::Ghost) Control->AddOrDelState(eEntityState::Ghost, false);
        Log().lines.push_back(Name() + " leave");
    }
    std::string Name() const { return state == eEntityState::Ghost ? "ghost" : "big"; }
    // A ghost is judged by how long it lasts and a size by which buff gave it, so each state logs
    // that one parameter: "ghost enter 3000", "big update 7".
    std::string Value(const EntityStateParam& p) const {
        return state == eEntityState::Ghost ? std::to_string(static_cast<int>(p.duration))
                                            : std::to_string(p.buffId);
    }
};

class HeadProbe : public ActBaseModule, public IActHeadModule {
public:
    // Takes the interface's name, so that a lookup for the head module finds this probe.
    static constexpr std::string_view kModuleName = IActHeadModule::kModuleName;
    std::string_view ModuleName() const override { return kModuleName; }
    void RefreshHead() override {}
    // Logs the duration with the id, which lets a test tell the old entry of a repeated buff from
    // the new one.
    void OnAddOrDelBuff(const BufferInfo& info, bool isAdd) override {
        Log().lines.push_back("head " + std::to_string(info.bufferId) + (isAdd ? " add " : " del ") +
                              std::to_string(static_cast<int>(info.duration)));
    }
};

// Adds buff notices to the recording manager's journal, in the form "mgr buff 7 1 add": entity
// index, buff id, direction.
class BuffRecordingMgr : public action_test::RecordingMgr {
public:
    void OnAddOrDelBuff(std::int32_t index, BufferInfo* info, bool isAdd) override {
        Log().lines.push_back("mgr buff " + std::to_string(index) + " " + std::to_string(info->bufferId) +
                              (isAdd ? " add" : " del"));
    }
};

class ActBufferTest : public action_test::ActionFixture {
protected:
    // Builds an entity with real state and buffer modules around a probe head and probe states, so
    // that the journal shows what the buffer module tells each of them.
    ActBufferTest() {
        MapCsUpdateMgr::Instance().Reset();
        // The clock stands still at 50000, which makes end times exact.
        ActServerClock::Override = [] { return std::int64_t{50000}; };
        // Makes a function that fills one row: id and icon for all, then the one field the case
        // needs. It captures by value, since the arguments are gone when it runs.
        auto row = [](std::int32_t id, const char* icon, auto&& set) {
            return [=](::Arpg_SkillBuff& r) {
                r.ID = id;
                r.BuffIcon = icon;
                set(r);
            };
        };
        DataManager& dm = DataManager::Instance();
        dm.arpg_SkillsBuffDic = {};
        // Each row carries one effect. Row 3 has no icon, 4 and 5 are both ghosts, and 6 and 7
        // differ in size, for the tests of overlapping buffs.
        Use(dm.arpg_SkillsBuffs,
            dmtest::ListOf<::Arpg_SkillBuff>(row(1, "stun", [](auto& r) { r.Limit1 = 1; }),
                                             row(2, "taunt", [](auto& r) { r.IsTaunt = 1; }),
                                             row(3, "", [](auto& r) { r.Limit2 = 1; }),
                                             row(4, "ghost", [](auto& r) { r.isGhost = 1; }),
                                             row(5, "ghost", [](auto& r) { r.isGhost = 1; }),
                                             row(6, "big", [](auto& r) { r.SizeOverride = 1.5f; }),
                                             row(7, "big", [](auto& r) { r.SizeOverride = 2.0f; })));
        // Model and entity carry the same index, 7, which the notices and the locked-boss check
        // are tested with.
        entity.Model->index = 7;
        entity.index = 7;
        entity.Model->roleId = 99;
        entity.modules = std::make_unique<ActEntity::ModuleTable>();
        auto s = std::make_unique<ActStateModule>();
        state = s.get();
        (*entity.modules)[std::string(ActStateModule::kModuleName)] = std::move(s);
        (*entity.modules)[std::string(HeadProbe::kModuleName)] = std::make_unique<HeadProbe>();
        auto b = std::make_unique<ActBufferModule>();
        buffer = b.get();
        (*entity.modules)[std::string(ActBufferModule::kModuleName)] = std::move(b);
        // Runs only after all three modules are in the table, so that the order of the map does
        // not decide whether one can find another.
        for (auto& [name, m] : *entity.modules)
            m->OnInit(&entity);
        // Registered after the state module is initialised, so that the probes are what answers
        // for these two states.
        state->RegisterState(std::make_unique<BuffProbeState>(&entity, eEntityState::Ghost));
        state->RegisterState(std::make_unique<BuffProbeState>(&entity, eEntityState::BigSize));
        buffer->Show();
        ActScene::ActLuaMgr = std::make_unique<BuffRecordingMgr>();
        // Drops whatever the setup logged; the tests compare whole journals.
        Log().lines.clear();
    }
    // The manager, the clock and the update manager are global, so they are put back for the next
    // test.
    ~ActBufferTest() override {
        ActScene::ActLuaMgr.reset();
        ActServerClock::Override = nullptr;
        MapCsUpdateMgr::Instance().Reset();
    }
    // Makes the entity the player's own by matching the role id 99 given to its model.
    void MakeMyRole() { ActGameModel::UserId = 99; }
    bool Has(eEntityState s) const { return entity.States.count(s) > 0; }

    ActPlayerEntity entity;
    // Plain pointers into the entity's module table, which owns both modules.
    ActStateModule* state = nullptr;
    ActBufferModule* buffer = nullptr;
};

// Follows one stun buff of the own role from its arrival to its removal, then removes an id that
// was never there.
TEST_F(ActBufferTest, AddAndRemoveTellHeadScriptsAndStates) {
    MakeMyRole();
    ActGameModel::MyRoleIndex = 7;
    buffer->onSyncBuffer(BuffResponse{7, true, 1, 3000});
    EXPECT_TRUE(Has(eEntityState::Vertigo));
    BufferInfo info;
    ASSERT_TRUE(buffer->TryGetBuffer(1, info));
    // The fixed clock plus the duration: 50000 + 3000.
    EXPECT_EQ(info.endTime, 53000);
    // The full list fixes the order too: the head bar first, then the scripts.
    EXPECT_EQ(Log().lines, (std::vector<std::string>{"head 1 add 3000", "mgr buff 7 1 add",
                                                     "mgr SetGraySkill", "mgr NotifyBuffChanged"}));
    Log().lines.clear();
    buffer->onSyncBuffer(BuffResponse{7, false, 1, 0});
    EXPECT_FALSE(Has(eEntityState::Vertigo));
    EXPECT_FALSE(buffer->TryGetBuffer(1, info));
    // The removal message carries duration 0, yet the head hears 3000: the notice comes from the
    // stored entry.
    EXPECT_TRUE(Log().Has("head 1 del 3000"));
    EXPECT_TRUE(Log().Has("mgr buff 7 1 del"));
    // An absent id still recomputes and tells the scripts.
    Log().lines.clear();
    buffer->removeBuffer(42);
    EXPECT_EQ(Log().lines, (std::vector<std::string>{"mgr NotifyBuffChanged"}));
}

// A repeated id replaces its entry, and the old icon must go before the new one comes, or the head
// would hold two for a moment. The state itself survives the exchange.
TEST_F(ActBufferTest, RepeatedAddRemovesTheOldIconFirst) {
    buffer->addBuffer(2, 1000.0f);
    Log().lines.clear();
    buffer->addBuffer(2, 4000.0f);
    EXPECT_EQ(Log().Count("head 2 del 1000"), 1u);
    EXPECT_EQ(Log().Count("head 2 add 4000"), 1u);
    EXPECT_LT(std::find(Log().lines.begin(), Log().lines.end(), "head 2 del 1000") - Log().lines.begin(),
              std::find(Log().lines.begin(), Log().lines.end(), "head 2 add 4000") - Log().lines.begin());
    EXPECT_TRUE(Has(eEntityState::Taunt));
}

// Size 1.5 enters the state and 2.0 updates it. When 2.0 goes, the state is updated to the
// remaining 1.5, and it is left only with the last size buff.
TEST_F(ActBufferTest, LargestSizeWinsAndFallsBack) {
    buffer->addBuffer(6, 1000.0f);
    buffer->addBuffer(7, 1000.0f);
    EXPECT_TRUE(Log().Has("big enter 6"));
    EXPECT_TRUE(Log().Has("big update 7"));
    Log().lines.clear();
    buffer->removeBuffer(7);
    EXPECT_TRUE(Log().Has("big update 6"));
    buffer->removeBuffer(6);
    EXPECT_TRUE(Log().Has("big leave"));
    EXPECT_FALSE(state->IsEnterState(eEntityState::BigSize));
}

TEST_F(ActBufferTest, GhostEnteredOnceWithTheLongestTime) {
    buffer->addBuffer(4, 3000.0f);
    buffer->addBuffer(5, 5000.0f);
    EXPECT_EQ(Log().Count("ghost enter 3000"), 1u);
    // A second, longer ghost buff neither enters nor updates the state again.
    EXPECT_EQ(Log().Count("ghost enter 5000") + Log().Count("ghost update 5000"), 0u);
    // Buff 5 is still a ghost, so the state has to outlast buff 4.
    buffer->removeBuffer(4);
    EXPECT_EQ(Log().Count("ghost leave"), 0u);
    buffer->removeBuffer(5);
    EXPECT_EQ(Log().Count("ghost leave"), 1u);
    EXPECT_FALSE(Has(eEntityState::Ghost));
}

// Three things decide who is told: whether the row has an icon, whether the entity is the player's
// own or the locked boss, and whether the row exists at all.
TEST_F(ActBufferTest, NoticesFollowIconsAndCarriers) {
    // Neither own role nor locked boss: the head bar hears, the scripts do not.
    buffer->addBuffer(1, 1000.0f);
    EXPECT_TRUE(Log().Has("head 1 add 1000"));
    EXPECT_EQ(Log().Count("mgr buff 7 1 add"), 0u);
    // No icon: states only.
    buffer->addBuffer(3, 1000.0f);
    EXPECT_TRUE(Has(eEntityState::LimitMove));
    EXPECT_FALSE(Log().Has("head 3 add 1000"));
    // The locked boss is told under its index.
    ActGameModel::LockBossIndex = 7;
    buffer->addBuffer(2, 1000.0f);
    EXPECT_TRUE(Log().Has("mgr buff 7 2 add"));
    // A missing row: nothing beyond its text.
    Log().lines.clear();
    // No row has id 404, so no entry is stored and nobody is told.
    buffer->addBuffer(404, 1000.0f);
    EXPECT_TRUE(Log().lines.empty());
    BufferInfo info;
    EXPECT_FALSE(buffer->TryGetBuffer(404, info));
}

TEST_F(ActBufferTest, ClearAllLeavesTheStatesAndHideClears) {
    buffer->addBuffer(1, 1000.0f);
    buffer->addBuffer(4, 1000.0f);
    buffer->addBuffer(7, 1000.0f);
    Log().lines.clear();
    // Empties the list and tells the head, but does not recompute the states, so all three outlive
    // their buffs.
    buffer->ClearAll();
    EXPECT_TRUE(buffer->buffs.empty());
    EXPECT_TRUE(Log().Has("head 1 del 1000"));
    EXPECT_FALSE(Log().Has("big leave"));
    EXPECT_TRUE(Has(eEntityState::Vertigo));
    EXPECT_TRUE(Has(eEntityState::Ghost));
    EXPECT_TRUE(state->IsEnterState(eEntityState::BigSize));
    // Buff 1 is already gone, but a removal recomputes the flags even for an absent id. With the
    // list empty, both Vertigo and Ghost fall.
    buffer->removeBuffer(1);
    EXPECT_FALSE(Has(eEntityState::Vertigo));
    EXPECT_FALSE(Has(eEntityState::Ghost));
    buffer->addBuffer(2, 1000.0f);
    buffer->Hide();
    EXPECT_TRUE(buffer->buffs.empty());
}

// An unmapped kind gives null, so callers have to check.
TEST_F(ActBufferTest, OpsAreMappedOnceAndUnknownKindsGiveNone) {
    EXPECT_NE(buffer->getBufferOP(1), nullptr);
    EXPECT_EQ(buffer->getBufferOP(2), nullptr);
    // Registering a kind a second time is ignored: the first class, ActBufferOP1, stays.
    buffer->registerBufferOP<ActBaseBufferOP>(1);
    EXPECT_NE(dynamic_cast<ActBufferOP1*>(buffer->getBufferOP(1).get()), nullptr);
}

}  // namespace
