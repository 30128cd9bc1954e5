// The tower-climb layer's formation from "BabelMgr"."fightTeamData": each slot filled from the entry
// of its seat (defaults without one), a new seat opened before its status is set, the morale of
// "anger", and the layer's enemies asked for once: at the report that completes the team, at once
// for a team without units, and also when a unit's slot cannot make it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/grid_template.h"
#include "battle/flow/slot.h"
#include "battle/flow/slot_model.h"
#include "battle/flow/tests/mode_fixture.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"

namespace {

using flow_test::ModeFixture;

// One SlotModel.Init as the build asked it.
struct BabelSlotInit {
    SlotModel* model;
    // These are filled by position in the fixture's Init hook, and they all share one type, so a
    // changed order here would still compile and silently swap values. Keep it in step with the
    // push_back there.
    std::int32_t id, lv, degree, quality, starLv, slotId, breachLv;
    bool bornAni;
    std::shared_ptr<GlobalData::AttrTable> attrs;
    std::shared_ptr<std::vector<SkillLevel>> skills;
    // Kept, not called: a slot's creation counts as finished only when a test passes it on through
    // Report, so each test picks the order and the outcome.
    SlotModel::InitCallback callback;
    float hp;
};

// Hooks on four operations take the place of real unit and enemy creation and write what was asked
// into inits and steps. Because all four append to the same steps list, a test can compare the
// order of calls made on different classes.
class ModeBabelTeamTest : public ModeFixture {
protected:
    using Callback = std::function<void()>;
    using Attrs = std::shared_ptr<GlobalData::AttrTable>;
    using Skills = std::shared_ptr<std::vector<SkillLevel>>;

    // Runs after the ModeFixture constructor, which has already made ctrl and the team of 25
    // slots. Template index 0 gets seat 1 and index 24 gets seat 25, so a seat such as 99 matches
    // no slot.
    ModeBabelTeamTest() {
        // The seats as a formation set-up numbers them: 1 onwards in template order.
        for (std::size_t i = 0; i < team->slotTemplate.size(); ++i)
            if (::Slot* slot = team->slotTemplate[i]->slot.Get())
                slot->Init(1, static_cast<std::int32_t>(i) + 1, 0);
        Find("SlotModel", "Init")
            ->Set<void(SlotModel*, std::int32_t, std::int32_t, bool, std::int32_t, std::int32_t, std::int32_t,
                       std::int32_t, std::int32_t, std::int32_t, bool, Attrs, Skills, SlotModel::InitCallback,
                       float)>([this](SlotModel* m, std::int32_t id, std::int32_t show, bool enemy,
                                      std::int32_t lv, std::int32_t degree, std::int32_t quality,
                                      std::int32_t star, std::int32_t slotId, std::int32_t breach, bool born,
                                      Attrs attrs, Skills skills, SlotModel::InitCallback cb, float hp) {
                // Checked inside the hook, so the two arguments that are not recorded are still
                // verified for every slot of every test.
                EXPECT_EQ(show, 0);
                EXPECT_FALSE(enemy);
                inits.push_back({m, id, lv, degree, quality, star, slotId, breach, born, std::move(attrs),
                                 std::move(skills), std::move(cb), hp});
                steps.push_back("init " + std::to_string(slotId));
            });
        Find("GameCtrl", "CreateBabelEnemies")
            ->Set<void(GameCtrl*, std::int32_t, Callback)>([this](GameCtrl*, std::int32_t fbId, Callback cb) {
                steps.push_back("enemies " + std::to_string(fbId));
                ++enemyRequests;
                // The callback runs within the request, so a test's called count moves together
                // with enemyRequests. The check lets tests pass nullptr to InitBabelFightData.
                if (cb) cb();
            });
        Find("FightTeam", "AddSlot")
            ->Set<void(FightTeam*, std::int32_t, bool)>([this](FightTeam*, std::int32_t slotId, bool speed) {
                EXPECT_FALSE(speed);
                steps.push_back("open " + std::to_string(slotId));
            });
        // Status 1 leaves no step, which keeps the list to the changes of interest: in the first
        // test seat 3 with status 2 appears as "status 3=2", while seat 7 with status 1 adds
        // nothing.
        Find("Slot", "SetStatus")->Set<void(::Slot*, std::int32_t)>([this](::Slot* s, std::int32_t status) {
            if (status != 1)
                steps.push_back("status " + std::to_string(s->id) + "=" + std::to_string(status));
        });
    }
    // The registry is a singleton and the hooks capture this fixture, so each hook set in the
    // constructor has to be cleared here; one left behind would write into a destroyed object. A
    // newly hooked operation needs its pair in this list too.
    ~ModeBabelTeamTest() override {
        for (auto [cls, op] : {std::pair{"SlotModel", "Init"}, std::pair{"GameCtrl", "CreateBabelEnemies"},
                               std::pair{"FightTeam", "AddSlot"}, std::pair{"Slot", "SetStatus"}})
            Find(cls, op)->Clear();
        Lua("BabelMgr = nil");
    }
    static Rw::Patch::SlotBase* Find(const char* cls, const char* op) {
        return Rw::Patch::Registry::Instance().Find(cls, op);
    }
    // Returns the first record for the slot, as a reference into inits, so it must not be held
    // across another InitBabelFightData or a clear of the list.
    const BabelSlotInit& InitOf(std::int32_t slotId) const {
        for (const BabelSlotInit& i : inits)
            if (i.slotId == slotId) return i;
        // Static so that the returned reference stays valid, with empty tables instead of null
        // ones so that a caller can go on reading attrs and skills after the failure is noted.
        static const BabelSlotInit none{nullptr,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        false,
                                        std::make_shared<GlobalData::AttrTable>(),
                                        std::make_shared<std::vector<SkillLevel>>(),
                                        nullptr,
                                        0.0f};
        ADD_FAILURE() << "no init for slot " << slotId;
        return none;
    }
    // Reports the creation of a unit (or none) for the slot, as its slot model would.
    Hero* Report(std::int32_t slotId, bool withUnit = true) {
        // Stays null without a unit, and the callback is still made with it: that is how a failed
        // or empty creation is reported.
        Hero* hero = nullptr;
        if (withUnit) {
            hero = FastCasterCacheExtend::FastGetOrAddCaster<Hero>(
                engine::GameObject::Create("hero" + std::to_string(slotId)));
            // A starting value unlike any "anger" in the tests, so 600 afterwards means the entry
            // set the morale and 250 means it was left alone.
            hero->SetMorale(250);
        }
        const BabelSlotInit& i = InitOf(slotId);
        if (i.callback) i.callback(i.id, hero, i.model);
        return hero;
    }

    std::vector<BabelSlotInit> inits;
    std::vector<std::string> steps;
    int enemyRequests = 0;
};

TEST_F(ModeBabelTeamTest, EachSlotTakesTheEntryOfItsSeatAndTheRestKeepTheirDefaults) {
    // Seat 3 fills every field, while seat 7 leaves several out. The attrs table mixes two known
    // names with one unknown, so two of its three keys should survive.
    Lua(R"(BabelMgr = { fightTeamData = {
        { seat = 3, id = 1001, lv = 12, degree = 2, qualityLv = 4, starLv = 5, breachLev = 1, status = 2,
          strAddSkill = { { 501, 2 } }, attrs = { attBase = 40, notAnAttr = 9, hpBase = 300 } },
        { seat = 7, id = 1002, lv = 3, degree = 1, starLv = 1, status = 1 },
    } })");
    int called = 0;
    ctrl->InitBabelFightData(4, [&called] { ++called; });
    // Fatal on purpose: the loop below only says something about all the slots if each one has its
    // record.
    ASSERT_EQ(inits.size(), team->slotTemplate.size()) << "every slot is filled";
    for (const BabelSlotInit& i : inits) {
        SCOPED_TRACE("slot " + std::to_string(i.slotId));
        EXPECT_FALSE(i.bornAni);
        EXPECT_FLOAT_EQ(i.hp, 1.0f);
        ASSERT_TRUE(i.attrs);
        ASSERT_TRUE(i.skills);
        if (i.slotId == 3 || i.slotId == 7) continue;
        EXPECT_EQ(i.id, 0);
        EXPECT_EQ(i.lv, 0);
        // Degree and star level default to 1, the other numbers to 0.
        EXPECT_EQ(i.degree, 1);
        EXPECT_EQ(i.quality, 0);
        EXPECT_EQ(i.starLv, 1);
        EXPECT_EQ(i.breachLv, 0);
        EXPECT_TRUE(i.attrs->empty());
        EXPECT_TRUE(i.skills->empty());
    }
    const BabelSlotInit& three = InitOf(3);
    EXPECT_EQ(three.id, 1001);
    EXPECT_EQ(three.lv, 12);
    EXPECT_EQ(three.degree, 2);
    EXPECT_EQ(three.quality, 4);
    EXPECT_EQ(three.starLv, 5);
    EXPECT_EQ(three.breachLv, 1);
    ASSERT_EQ(three.skills->size(), 1u);
    EXPECT_EQ((*three.skills)[0].id, 501);
    EXPECT_EQ((*three.skills)[0].level, 2);
    EXPECT_EQ(three.attrs->size(), 2u) << "the key that names no attribute is skipped";
    EXPECT_FLOAT_EQ(three.attrs->at(AttrEnum::attBase), 40.0f);
    EXPECT_FLOAT_EQ(three.attrs->at(AttrEnum::hpBase), 300.0f);
    EXPECT_EQ(InitOf(7).id, 1002);
    EXPECT_NE(std::find(steps.begin(), steps.end(), "status 3=2"), steps.end());
    // Nothing has been reported yet, so units 1001 and 1002 are both outstanding and neither the
    // request nor the callback may have happened.
    EXPECT_EQ(enemyRequests, 0) << "two units to wait for";
    EXPECT_EQ(called, 0);
}

// The team's count is of the entries with a unit; the report completing it asks for the enemies,
// later reports (and reports of empty slots) do not; "anger" above 0 sets the morale, 0 keeps it.
TEST_F(ModeBabelTeamTest, TheReportThatCompletesTheTeamAsksForTheEnemiesOnce) {
    Lua(R"(BabelMgr = { fightTeamData = {
        { seat = 2, id = 1001, anger = 600 }, { seat = 5, id = 1002, anger = 0 }, { seat = 9, id = 0 } } })");
    int called = 0;
    ctrl->InitBabelFightData(6, [&called] { ++called; });
    // Slot 1 has no entry, so its id is 0 and its report must not use up one of the two awaited. A
    // null hero alone does not decide this: in the last test a null report for a slot that does
    // have a unit is counted.
    Report(1, false);  // an empty slot: not counted
    Hero* first = Report(2);
    EXPECT_EQ(first->Morale(), 600);
    EXPECT_EQ(enemyRequests, 0);
    // The count goes from one of two to two of two here, and the request is made inside this call,
    // so the checks need no frames in between.
    Hero* second = Report(5);
    EXPECT_EQ(second->Morale(), 250) << "anger 0 keeps the morale";
    EXPECT_EQ(enemyRequests, 1);
    EXPECT_EQ(steps.back(), "enemies 6");
    EXPECT_EQ(called, 1);
    Report(5);
    Report(2);
    EXPECT_EQ(enemyRequests, 1) << "later reports ask for nothing";
    EXPECT_EQ(called, 1);
}

// Covers a missing table, a table without team data, and entries whose ids are 0 and -3: an id has
// to be above 0 to count as a unit. No report will ever come in these cases, so the build itself
// must ask.
TEST_F(ModeBabelTeamTest, ATeamWithoutUnitsHasItsEnemiesAtOnce) {
    for (const char* data :
         {"BabelMgr = nil", "BabelMgr = {}",
          "BabelMgr = { fightTeamData = { { seat = 1, id = 0 }, { seat = 2, id = -3 } } }"}) {
        SCOPED_TRACE(data);
        Lua(data);
        // One fixture serves all three passes, so the records are emptied; otherwise the sizes and
        // the request count would add up from pass to pass.
        inits.clear();
        steps.clear();
        enemyRequests = 0;
        int called = 0;
        ctrl->InitBabelFightData(8, [&called] { ++called; });
        EXPECT_EQ(inits.size(), team->slotTemplate.size());
        EXPECT_EQ(enemyRequests, 1);
        EXPECT_EQ(steps.back(), "enemies 8") << "after every slot was filled";
        EXPECT_EQ(called, 1);
    }
}

TEST_F(ModeBabelTeamTest, ANewSeatIsOpenedBeforeItsStatusIsSet) {
    Lua(R"(BabelMgr = { fightTeamData = { { seat = 4, id = 1001, isNewSolt = true, status = 3 } } })");
    ctrl->InitBabelFightData(2, nullptr);
    // A missing init would leave this at end(), and the comparison with open below would then
    // fail, so it needs no assertion of its own.
    const auto init = std::find(steps.begin(), steps.end(), "init 4");
    const auto open = std::find(steps.begin(), steps.end(), "open 4");
    const auto status = std::find(steps.begin(), steps.end(), "status 4=3");
    ASSERT_NE(open, steps.end());
    ASSERT_NE(status, steps.end());
    EXPECT_LT(init, open);
    EXPECT_LT(open, status);
    // Counts the steps that begin with "open": only the seat marked as new is opened, not the
    // other 24.
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(),
                            [](const std::string& s) { return s.rfind("open", 0) == 0; }),
              1);
}

// The layer must not wait for ever: a unit whose seat names no slot is not waited for (reported),
// and a slot that could not make its unit still reports, so the enemies come.
TEST_F(ModeBabelTeamTest, TheEnemiesComeEvenWhenAUnitCannotStand) {
    Lua(R"(BabelMgr = { fightTeamData = { { seat = 2, id = 1001 }, { seat = 99, id = 1002 },
                                          { seat = 3, id = 1003 } } })");
    // Three entries have a unit, but seat 99 has no slot, so two reports are awaited. Had all
    // three been counted, the reports below would stop at two of three and the enemies would never
    // be asked for.
    ctrl->InitBabelFightData(5, nullptr);
    EXPECT_EQ(log.Count("\"BabelMgr\" has 3 heroes, 2 find their seat"), 1u);
    Report(2);
    Report(3, false);  // the unit of slot 3 could not be made
    EXPECT_EQ(enemyRequests, 1);
}

}  // namespace
