/*
 * Sets up a FightTeam over 49 open slots for tests, with config rows for four units and a battle
 * controller on a 5 x 5 grid. The constructor replaces two PoolManager functions with handlers
 * that pass a request's name and callback to a Held list; the list answers at once unless the test
 * has set hold. Units get into slots either through the team's own loading calls, which end in
 * those lists, or through Put, which writes the record alone. Messages then gives back what the
 * scripts were told since the last ClearFired. The handlers point at the fixture, so the
 * destructor has to clear them.
 */
#pragma once
// The formation against a real Lua VM (every message recorded), a 49-slot formation of slot roots
// whose slots are open and empty, a battle controller sized rows x slots per row, and the pool's
// model and effect requests held until the test answers them (or answered at once).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/tests/flow_fixture.h"
#include "battle/flow/tests/slot_fixture.h"
#include "foundation/patch/patch_hook.h"

namespace formation_test {

// Pool requests of one kind (models or effects) held until answered with a fresh object.
class Held {
public:
    struct Request {
        std::string name;
        PoolManager::PopCallback callback;
    };
    void Add(std::string name, const PoolManager::PopCallback& callback) {
        requests.push_back({std::move(name), callback});
        // Answered requests stay in the list too, so an index stays valid and Count covers
        // answered and held ones alike.
        if (!hold) Answer(requests.size() - 1);
    }
    void Answer(std::size_t i) {
        // A copy, not a reference: the callback may make another request, and the push_back in Add
        // could then move the list's storage.
        const Request r = requests[i];
        if (r.callback) r.callback(engine::GameObject::Create(r.name));
    }
    // Matches part of a name, so "Eff_buff_sm" would also count requests for "Eff_buff_smdown".
    std::size_t Count(const std::string& part) const {
        std::size_t n = 0;
        for (const Request& r : requests)
            if (r.name.find(part) != std::string::npos) ++n;
        return n;
    }
    std::vector<Request> requests;
    // Read when a request comes in; setting it back to false does not answer the ones already
    // held.
    bool hold = false;
};

class FormationFixture : public flow_test::FlowFixture {
protected:
    FormationFixture() {
        DataManager& dm = DataManager::Instance();
        dm.heroData = dmtest::ListOf<::hero>(
            [](::hero& h) {
                General(h, 1001);
                h.name = "赵云将军";
                h.numMax = 1;
            },
            [](::hero& h) {
                General(h, 250);
                h.numMax = 1;
            },
            [](::hero& h) {
                General(h, 121);
                h.type = 2;
                h.kind = 1;
                h.name = "长枪兵";
                h.numMax = 9;
            },
            [](::hero& h) {
                General(h, 5);
                h.type = 2;
                h.kind = 3;
                h.numMax = 9;
            });
        ctrl = MakeCtrl();
        GameCtrl::instance = ctrl;
        ctrl->mGameType = GameCtrl::GameType::PVE;
        Grid(5, 5);
        for (int id = 1; id <= 49; ++id)
            formation.SlotOf(id).Init(static_cast<std::int32_t>(GlobalData::SlotStaus::NoModel), id, 1);
        team = formation.team;
        models = Rw::Patch::Registry::Instance().Find("PoolManager", "GetModelFromPoolSync");
        models->Set<void(PoolManager*, const std::string&, const std::string&,
                         const PoolManager::PopCallback&, ReLoadClassify, eResCachePolicy)>(
            [this](PoolManager*, const std::string& name, const std::string& variant,
                   const PoolManager::PopCallback& callback, ReLoadClassify,
                   eResCachePolicy) { heldModels.Add(name + variant, callback); });
        effects = Rw::Patch::Registry::Instance().Find("PoolManager", "Pop", 1);
        effects->Set<void(PoolManager*, const std::string&, const PoolManager::PopCallback&, ReLoadClassify,
                          eResCachePolicy)>([this](PoolManager*, const std::string& key,
                                                   const PoolManager::PopCallback& callback, ReLoadClassify,
                                                   eResCachePolicy) { heldEffects.Add(key, callback); });
        // Drops what the setup itself sent, so a test's first Messages() starts from nothing.
        ClearFired();
    }
    ~FormationFixture() override {
        // The registry outlives the test, and a handler left in it would call into a destroyed
        // fixture.
        models->Clear();
        effects->Clear();
    }

    void Grid(std::int32_t rows, std::int32_t perRow) {
        ctrl->horizontalSlotNum = rows;
        ctrl->verticalSlotNum = perRow;
    }
    // A unit record straight into a slot, without figures: status HasModel.
    void Put(int id, std::int32_t tid, std::int32_t type, std::int32_t lv, std::int32_t kind = 0) {
        // The record's slotId is not written here; a test that depends on it sets it itself.
        SlotModel& m = formation.ModelOf(id);
        m.modelTid = tid;
        m.modelType = type;
        m.modelLv = lv;
        m.modelKind = kind;
        formation.SlotOf(id).status = static_cast<std::int32_t>(GlobalData::SlotStaus::HasModel);
    }
    std::int32_t Status(int id) { return formation.SlotOf(id).status; }
    // The formation's messages, without the saves' and the figures' own ones.
    std::string Messages() {
        std::string out;
        const std::string all = Fired();
        std::size_t from = 0;
        while (from <= all.size() && !all.empty()) {
            // The last message has no bar after it: find gives npos, min turns that into the
            // length, and from then passes the end and stops the loop.
            const std::size_t bar = std::min(all.find('|', from), all.size());
            const std::string one = all.substr(from, bar - from);
            // rfind at position 0 tests the beginning only, so these messages are dropped with or
            // without arguments: "A|TeamDataSaved|B" becomes "A|B".
            if (one.rfind("TeamDataSaved", 0) != 0 && one.rfind("NoticeDead", 0) != 0)
                out += (out.empty() ? "" : "|") + one;
            from = bar + 1;
        }
        return out;
    }

    slot_test::Pool pool;
    slot_test::Formation formation{49};
    GameCtrl* ctrl = nullptr;
    FightTeam* team = nullptr;
    Held heldModels;
    Held heldEffects;
    Rw::Patch::SlotBase* models = nullptr;
    Rw::Patch::SlotBase* effects = nullptr;
};

// Written as numbers rather than taken from the enum, so the status checks also hold
// GlobalData::SlotStaus to these values.
constexpr std::int32_t kLock = 1, kHasModel = 2, kNoModel = 3, kLoading = 4;
constexpr std::int32_t kHero = 1, kSoldier = 2, kGod = 20;

}  // namespace formation_test
