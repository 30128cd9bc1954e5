// The level refresh: which slot data entries, units, slot models and labels each member touches,
// and when it saves.
#include <gtest/gtest.h>

#include "battle/flow/slot_model.h"
#include "battle/flow/tests/formation_fixture.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "platform/core/transform.h"

namespace formation_test {
namespace {

class RefreshTest : public FormationFixture {
protected:
    RefreshTest() {
        saves = Rw::Patch::Registry::Instance().Find("FightTeam", "_saveTeamData");
        saves->Set<void(FightTeam*)>([this](FightTeam*) { ++saved; });
    }
    ~RefreshTest() override { saves->Clear(); }

    // A unit with its figures in slot id, and its slot data entry.
    void Place(int id, std::int32_t tid, std::int32_t lv) {
        formation.ModelOf(id).InitModels(tid, 0, false, lv, 1, 0, 1, 0, nullptr, false);
        FightTeam::SlotData& e = team->teamData[static_cast<std::size_t>(id - 1)];
        e._soldierId = tid;
        e._soldierLv = lv;
        e.status = kHasModel;
    }
    Hero* Figure(int id, int i = 0) {
        engine::Transform* root = formation.Template(id).modelTran.Get();
        return FastCasterCacheExtend::FastGetCache<Hero>(root->GetChild(i)->GetGameObject());
    }
    FightTeam::SlotData& Data(int id) { return team->teamData[static_cast<std::size_t>(id - 1)]; }

    Rw::Patch::SlotBase* saves = nullptr;
    int saved = 0;
};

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
    EXPECT_EQ(formation.tips->labels, std::vector<std::string>{"7:121:6"});
    EXPECT_EQ(saved, 1);

    saved = 0;
    team->UpdateHeroLv(5, 3);
    EXPECT_EQ(saved, 0) << "no entry with a unit";
}

TEST_F(RefreshTest, AStarWithoutAUnitIsNotSavedAndASeatAlwaysIs) {
    Data(4)._soldierId = 121;
    saved = 0;
    team->UpdateModelStarLv(121, 3);
    EXPECT_EQ(Data(4)._soldierStarLv, 3);
    EXPECT_EQ(saved, 0);

    team->updateSeatLv(0, 7, 4);
    EXPECT_EQ(Data(4)._soldierLv, 7);
    EXPECT_EQ(saved, 1);
    team->updateSeatLv(0, 7, 60);
    EXPECT_EQ(saved, 1) << "no such seat";
}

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
    team->UpdateModelBreachLv(1001, 3);
    EXPECT_EQ(Figure(4)->_breachLev, 3);
    EXPECT_EQ(formation.ModelOf(4).modelBreachLv, 3);
    EXPECT_EQ(saved, 1);
}

TEST_F(RefreshTest, ABreakthroughRebuildStoresDegreeAndStarOne) {
    Place(6, 1001, 5);
    Data(6).soldierDegree = 0;
    Data(6)._soldierStarLv = 0;
    team->reloadHeroBreachLv(1001, 2);
    EXPECT_EQ(Data(6)._soldierBreachLv, 2);
    EXPECT_EQ(Data(6).soldierDegree, 1);
    EXPECT_EQ(Data(6)._soldierStarLv, 1);
    EXPECT_EQ(formation.ModelOf(6).modelBreachLv, 2) << "rebuilt from the slot data";
}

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
    EXPECT_EQ(formation.ModelOf(2).modelLv, 3);
    EXPECT_EQ(formation.ModelOf(5).modelLv, 1);
    EXPECT_EQ(Figure(5)->level, 1);
    EXPECT_GE(saved, 1);  // the rebuilt slot models save their own data too
    const int before = saved;
    team->UpdateModelDegree(999, 2);
    EXPECT_EQ(saved, before + 1) << "also when nothing matched";
}

}  // namespace
}  // namespace formation_test
