// The level refresh: which slot data entries, units, slot models and labels each member touches,
// and when it saves.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/slot_model.h"
#include "battle/flow/tests/formation_fixture.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/i_tower_links.h"
#include "platform/core/transform.h"

namespace formation_test {
namespace {

// Checks what each level, star, quality, breakthrough, degree and attribute refresh of the team
// writes, rebuilds, labels and saves. The constructor hooks the team's save so that it bumps a
// counter, and Place fills a slot on both sides: the slot model with its figures and the entry in
// teamData. A test places units, marks other entries as having an id but no unit, resets the
// counter and labels, calls one team member and compares entry, model and figure. The counter must
// be reset after Place, because building a slot model can itself save. Slot ids start at 1, while
// teamData and the recorded labels count from 0.
class RefreshTest : public FormationFixture {
protected:
    RefreshTest() {
        // The hook is held by a process-wide registry and its lambda captures this fixture, so it
        // has to be removed before the fixture dies.
        saves = Rw::Patch::Registry::Instance().Find("FightTeam", "_saveTeamData");
        saves->Set<void(FightTeam*)>([this](FightTeam*) { ++saved; });
    }
    // Left in place, the hook would count into a destroyed fixture at the next save of a later
    // test.
    ~RefreshTest() override { saves->Clear(); }

    // A unit with its figures in slot id, and its slot data entry.
    void Place(int id, std::int32_t tid, std::int32_t lv) {
        formation.ModelOf(id).InitModels(tid, 0, false, lv, 1, 0, 1, 0, nullptr, false);
        // The entry is written by hand after the model is built, so id, level and status agree
        // with it whatever the build stored. Star, quality, breakthrough and degree are not set,
        // which is why tests that check them compare against a value the call itself passes or
        // zero them first.
        FightTeam::SlotData& e = team->teamData[static_cast<std::size_t>(id - 1)];
        e._soldierId = tid;
        e._soldierLv = lv;
        e.status = kHasModel;
    }
    // Goes through the slot's model root to its i-th child and reads that child's Hero from the
    // cache. A soldier slot has several figures, so i picks one of them; the default 0 is the
    // first.
    Hero* Figure(int id, int i = 0) {
        engine::Transform* root = formation.Template(id).modelTran.Get();
        return FastCasterCacheExtend::FastGetCache<Hero>(root->GetChild(i)->GetGameObject());
    }
    FightTeam::SlotData& Data(int id) { return team->teamData[static_cast<std::size_t>(id - 1)]; }

    Rw::Patch::SlotBase* saves = nullptr;
    int saved = 0;
};

// Shows the stopping rule: entries are visited in slot order and the visit ends after the first
// that has a unit. Entry 3 matches without a unit and is written and passed, entry 8 is written
// together with its figure, model and label, and entry 9 keeps level 2.
TEST_F(RefreshTest, ALevelReachesEveryEntryUpToTheFirstWithAUnit) {
    Data(3)._soldierId = 121;  // no unit there yet
    Place(8, 121, 2);
    Place(9, 121, 2);
    formation.tips->labels.clear();
    saved = 0;
    team->UpdateHeroLv(121, 6);
    EXPECT_EQ(Data(3)._soldierLv, 6);
    EXPECT_EQ(Data(8)._soldierLv, 6);
    EXPECT_EQ(Data(9)._soldierLv, 2) << "the visit ended at slot 8";
    EXPECT_EQ(Figure(8)->level, 6);
    EXPECT_EQ(formation.ModelOf(8).modelLv, 6);
    // The label reads index, unit id, level: slot 8 is index 7. One label in the list also proves
    // that entry 3 got none.
    EXPECT_EQ(formation.tips->labels, std::vector<std::string>{"7:121:6"});
    EXPECT_EQ(saved, 1);

    saved = 0;
    team->UpdateHeroLv(5, 3);
    EXPECT_EQ(saved, 0) << "no entry with a unit";
}

// The two members differ in when they save: a star change needs a unit standing in the slot, a
// seat change saves for an entry without one.
TEST_F(RefreshTest, AStarWithoutAUnitIsNotSavedAndASeatAlwaysIs) {
    Data(4)._soldierId = 121;
    saved = 0;
    team->UpdateModelStarLv(121, 3);
    EXPECT_EQ(Data(4)._soldierStarLv, 3);
    EXPECT_EQ(saved, 0);

    // The last argument is the seat, counted from 1, so 4 is the entry that Data(4) returns. Seat
    // 60 lies beyond the formation's 49 slots and changes nothing, so the counter stays at 1.
    team->updateSeatLv(0, 7, 4);
    EXPECT_EQ(Data(4)._soldierLv, 7);
    EXPECT_EQ(saved, 1);
    team->updateSeatLv(0, 7, 60);
    EXPECT_EQ(saved, 1) << "no such seat";
}

// Unlike the level refresh, the visit does not end at the first slot with a unit: slot 2 and slot
// 5 both change. The save follows the visit, so two matches give one save and no match gives one
// as well.
TEST_F(RefreshTest, QualityReachesEveryFigureAndSavesOnceAtTheEnd) {
    Place(2, 121, 3);
    Place(5, 121, 1);
    saved = 0;
    team->UpdateModelQualityLv(121, 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Figure(2, i)->qualityLv, 4) << i;
    EXPECT_EQ(Figure(5)->qualityLv, 4);
    EXPECT_EQ(formation.ModelOf(2).modelQualityLv, 4);
    EXPECT_EQ(Data(5)._soldierQualityLv, 4);
    EXPECT_EQ(saved, 1);
    team->UpdateModelQualityLv(999, 4);
    EXPECT_EQ(saved, 2) << "also when nothing matched";
}

// The arguments after the unit id are star, level and quality, in that order: 3, 6, 2 arrive as
// star 3, level 6, quality 2.
TEST_F(RefreshTest, AHeroResetRebuildsTheSlotAndLabelsIt) {
    Place(4, 1001, 2);
    formation.tips->labels.clear();
    saved = 0;
    team->HeroResetUpdateModelInfo(1001, 3, 6, 2);
    EXPECT_EQ(Data(4)._soldierStarLv, 3);
    EXPECT_EQ(Data(4)._soldierLv, 6);
    EXPECT_EQ(Data(4)._soldierQualityLv, 2);
    EXPECT_EQ(formation.ModelOf(4).modelLv, 6);
    ASSERT_FALSE(formation.tips->labels.empty());
    // Only the last label and a lower bound on the saves are checked, because the rebuild may
    // label and save on its own before the reset finishes.
    EXPECT_EQ(formation.tips->labels.back(), "3:1001:6");
    EXPECT_GE(saved, 1);

    Data(9)._soldierId = 250;  // no unit there
    saved = 0;
    team->HeroResetUpdateModelInfo(250, 2, 4, 1);
    EXPECT_EQ(Data(9)._soldierLv, 4);
    EXPECT_EQ(saved, 0);
    team->UpdateModelBreachLv(250, 3);
    EXPECT_EQ(Data(9)._soldierBreachLv, 3);
    EXPECT_EQ(saved, 0) << "an empty anchor writes only the slot data";
    // The counter still stands at 0 from the calls for 250, so the 1 below belongs to this call
    // alone: a breakthrough with a unit present also reaches the figure and the model, and saves.
    team->UpdateModelBreachLv(1001, 3);
    EXPECT_EQ(Figure(4)->_breachLev, 3);
    EXPECT_EQ(formation.ModelOf(4).modelBreachLv, 3);
    EXPECT_EQ(saved, 1);
}

TEST_F(RefreshTest, ABreakthroughRebuildStoresDegreeAndStarOne) {
    Place(6, 1001, 5);
    // Degree and star are zeroed after Place so that the ones expected below can come only from
    // the call, not from building the unit.
    Data(6).soldierDegree = 0;
    Data(6)._soldierStarLv = 0;
    team->reloadHeroBreachLv(1001, 2);
    EXPECT_EQ(Data(6)._soldierBreachLv, 2);
    EXPECT_EQ(Data(6).soldierDegree, 1);
    EXPECT_EQ(Data(6)._soldierStarLv, 1);
    EXPECT_EQ(formation.ModelOf(6).modelBreachLv, 2) << "rebuilt from the slot data";
}

// Raises to a floor and does not assign: with 5, the soldier at 2 goes up to 5, the one at 6
// stays, and the hero at 1 is skipped although it is lower.
TEST_F(RefreshTest, RaisingSoldiersLeavesHeroesAndHigherLevelsAlone) {
    Place(1, 121, 2);
    Place(2, 121, 6);
    Place(3, 1001, 1);
    formation.tips->labels.clear();
    team->ForceUpdateSoldierLv(5);
    EXPECT_EQ(formation.ModelOf(1).modelLv, 5);
    EXPECT_EQ(formation.ModelOf(2).modelLv, 6);
    EXPECT_EQ(formation.ModelOf(3).modelLv, 1);
    EXPECT_EQ(formation.tips->labels.back(), "0:121:5");
}

}  // namespace
}  // namespace formation_test

namespace formation_test {
namespace {

// A degree reaches every entry of the unit, with or without figures, rebuilds the figures at the
// slot model's own level, and saves at the end (also when nothing matched).
TEST_F(RefreshTest, ADegreeReachesEveryEntryAndRebuildsAtTheModelsLevel) {
    Place(2, 121, 3);
    Place(5, 121, 1);
    Data(7)._soldierId = 121;  // no unit there
    saved = 0;
    team->UpdateModelDegree(121, 3);
    for (int id : {2, 5, 7})
        EXPECT_EQ(Data(id).soldierDegree, 3) << id;
    EXPECT_EQ(formation.ModelOf(2).modelDegree, 3);
    EXPECT_EQ(formation.ModelOf(5).modelDegree, 3);
    // The two units stand at different levels, 3 and 1, so a rebuild that used one level for both
    // would fail one of these checks.
    EXPECT_EQ(formation.ModelOf(2).modelLv, 3);
    EXPECT_EQ(formation.ModelOf(5).modelLv, 1);
    EXPECT_EQ(Figure(5)->level, 1);
    EXPECT_GE(saved, 1);  // the rebuilt slot models save their own data too
    const int before = saved;
    team->UpdateModelDegree(999, 2);
    // With no match nothing is rebuilt, so the count can be exact: only the closing save is added.
    EXPECT_EQ(saved, before + 1) << "also when nothing matched";
}

}  // namespace
}  // namespace formation_test

namespace formation_test {
namespace {

// A tower seam that counts one unit as a tower-defence hero.
class OneTowerHero : public ITowerLinks {
public:
    // Compares addresses, so a second unit with the same id is not counted; while hero is null no
    // unit is.
    bool IsTowerHero(ICharacter& character) override { return &character == hero; }
    ICharacter* hero = nullptr;
};

// The two members that visit every matching entry until one without a unit, and touch only the
// units standing there: the attributes of the first unit of each slot, or the breakthrough effects
// of a hero unit of a hero row outside hang-up mode and tower defence. No slot data, slot model,
// label or save changes.
TEST_F(RefreshTest, AttributesAndBreakthroughEffectsReachTheUnitsUpToTheFirstEmptySlot) {
    // The layout gives each visit its own end. For 121: slot 3, then the stop at 7, so 9 is not
    // reached. For 250: slot 4, then the stop at 6. For 1001 there is no empty entry, so 2, 5 and
    // 8 are all visited. The effects visit looks at every hero: 2 qualifies, 4 is in hang-up mode,
    // 5 is the tower hero, and 6 ends it before 8.
    Place(2, 1001, 3);
    Place(3, 121, 2);  // soldiers: three units, only the first is visited
    Place(4, 250, 1);
    Place(5, 1001, 2);
    Data(6)._soldierId = 250;  // no unit there: the visits of 250 and of every hero stop
    Data(7)._soldierId = 121;  // no unit there: the visit of 121 stops
    Place(8, 1001, 1);
    Place(9, 121, 1);
    // Set on the figure alone, so the 4:2 in the expected log shows that the effect takes quality
    // and breakthrough from the unit itself.
    Figure(2)->qualityLv = 4;
    Figure(2)->_breachLev = 2;
    Figure(4)->SetIsHangUpMode(true);
    auto tower = std::make_shared<OneTowerHero>();
    tower->hero = Figure(5);
    BattleLinks::SetTower(tower);

    // Names each figure "slot.child", such as "2.0", so that the log is readable. A figure not
    // listed would log an empty name and fail the comparison.
    std::map<const FakeCharacter*, std::string> where;
    for (int id : {2, 3, 4, 5, 8, 9})
        for (int c = 0; c < formation.Template(id).modelTran.Get()->ChildCount(); ++c)
            where[Figure(id, c)] = std::to_string(id) + "." + std::to_string(c);
    std::vector<std::string> log;
    auto& registry = Rw::Patch::Registry::Instance();
    Rw::Patch::SlotBase* attrs = registry.Find("Hero", "InitAttrsData");
    Rw::Patch::SlotBase* breach = registry.Find("FakeCharacter", "showBreachLevEff");
    Rw::Patch::SlotBase* faZhen = registry.Find("Hero", "SetFaZhenEffect");
    // The hooks are set only after all units are placed, so calls made while building them do not
    // enter the log.
    attrs->Set<void(Hero*, float)>(
        [&](Hero* h, float hp) { log.push_back("attrs " + where[h] + " hp " + std::to_string(int(hp))); });
    breach->Set<void(FakeCharacter*, std::int32_t, std::int32_t, std::int32_t)>(
        [&](FakeCharacter* h, std::int32_t q, std::int32_t b, std::int32_t row) {
            log.push_back("breach " + where[h] + " " + std::to_string(q) + ":" + std::to_string(b) + ":" +
                          std::to_string(row));
        });
    faZhen->Set<void(Hero*)>([&](Hero* h) { log.push_back("circle " + where[h]); });

    // Flattens every slot data entry and the first nine slot models into one string; equal strings
    // before and after a call mean that none of these fields changed.
    auto state = [this] {
        std::string out;
        for (const FightTeam::SlotData& e : team->teamData)
            out += std::to_string(e._soldierId) + "," + std::to_string(e._soldierLv) + "," +
                   std::to_string(e._soldierStarLv) + "," + std::to_string(e._soldierQualityLv) + "," +
                   std::to_string(e._soldierBreachLv) + "," + std::to_string(e.soldierDegree) + "," +
                   std::to_string(e.status) + ";";
        for (int id = 1; id <= 9; ++id) {
            const SlotModel& m = formation.ModelOf(id);
            out += std::to_string(m.modelLv) + "," + std::to_string(m.modelStarLv) + "," +
                   std::to_string(m.modelQualityLv) + "," + std::to_string(m.modelBreachLv) + "," +
                   std::to_string(m.modelDegree) + ";";
        }
        return out;
    };
    struct Case {
        const char* name;
        std::function<void()> run;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"attributes of 121", [this] { team->HeroResetUpdateOtherModelInfo(121); }, {"attrs 3.0 hp 1"}},
        {"attributes of 1001",
         [this] { team->HeroResetUpdateOtherModelInfo(1001); },
         {"attrs 2.0 hp 1", "attrs 5.0 hp 1", "attrs 8.0 hp 1"}},
        {"attributes of 250", [this] { team->HeroResetUpdateOtherModelInfo(250); }, {"attrs 4.0 hp 1"}},
        {"breakthrough effects",
         [this] { team->ReloadHeroBreachEff(); },
         {"breach 2.0 4:2:1001", "circle 2.0"}},
    };
    formation.tips->labels.clear();
    const std::string before = state();
    // The cases can share one layout because each must leave the state as it found it, which the
    // last check in the loop confirms.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        saved = 0;
        c.run();
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(saved, 0);
        EXPECT_TRUE(formation.tips->labels.empty());
        EXPECT_EQ(state(), before);
    }
    // These lambdas hold references to log and where, so they must go before those locals do.
    for (Rw::Patch::SlotBase* slot : {attrs, breach, faZhen})
        slot->Clear();
    BattleLinks::SetTower(nullptr);
}

}  // namespace
}  // namespace formation_test
