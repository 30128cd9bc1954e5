// The per-mode attribute correction and the soldier model variants.
#include <gtest/gtest.h>

#include "battle/flow/tests/flow_fixture.h"
#include "battle/units/i_battle_flow_links.h"

namespace {

using flow_test::FlowFixture;
using A = AttrEnum;
using GT = GameCtrl::GameType;

class AttrCorrectTest : public FlowFixture {
protected:
    // The single correction row applies in the mode set at the end, PVP with 3. Its values are
    // fractions added to 1: atk 0.1 turns 100 into 110, and hp -1 turns 500 into 0.
    AttrCorrectTest() {
        Attrs({[](type_soldierBagConfig_Attr& r) {
            r.Id = 2;
            r.page = 3;
            r.atk = 0.1f;
            r.hp = -1.0f;
            // The test unit holds no atkSpeedBuff, so this factor shows that the correction scales
            // existing entries and creates none.
            r.atkSpeedBuff = 0.5f;
            r.unCorrectUnits = {250};
        }});
        ctrl = MakeCtrl();
        ctrl->SetGameType(GT::PVP, 3);
    }
    // A fresh unit for each use, because the correction changes the attributes in place and a
    // second use would start from scaled values. defBase has no factor in the row and must stay at
    // 40.
    units_test::TestFighter* Unit() {
        auto* u = Attach<units_test::TestFighter>(engine::GameObject::Create("unit"));
        ObserverDictionary& d = u->DictAttrsData();
        d.Set(A::attBase, 100.0f);
        d.Set(A::hpBase, 500.0f);
        d.Set(A::defBase, 40.0f);
        return u;
    }
    GameCtrl* ctrl = nullptr;
};

TEST_F(AttrCorrectTest, FactorsScaleTheAttributesTheUnitHolds) {
    auto* u = Unit();
    ::hero row;
    row.Id = 121;
    ctrl->UpdateGameTypeAttrCorrect(u, &row, false);
    const ObserverDictionary& d = u->DictAttrsData();
    EXPECT_FLOAT_EQ(d.Get(A::attBase), 110.0f);
    EXPECT_FLOAT_EQ(d.Get(A::hpBase), 0.0f);
    EXPECT_FLOAT_EQ(d.Get(A::defBase), 40.0f);
    EXPECT_FALSE(d.ContainsKey(A::atkSpeedBuff));     // not added
    // The correction keeps no mark on the unit, so it compounds: 100 * 1.1 = 110, then 110 * 1.1 =
    // 121. A caller must apply it once per unit.
    ctrl->UpdateGameTypeAttrCorrect(u, &row, false);  // twice: applied twice
    EXPECT_FLOAT_EQ(d.Get(A::attBase), 121.0f);
}

TEST_F(AttrCorrectTest, GeneralsExemptUnitsAndOtherModesAreLeftAlone) {
    ::hero row;
    row.Id = 121;
    ::hero exempt;
    exempt.Id = 250;
    struct Case {
        const char* what;
        const ::hero* row;
        bool general;
        GT type;
    };
    // Each case breaks a single condition of the call that does correct: not a general, not in
    // unCorrectUnits, a row for the mode, and a unit row.
    for (const Case& c :
         {Case{"general", &row, true, GT::PVP}, Case{"exempt", &exempt, false, GT::PVP},
          Case{"no row for the mode", &row, false, GT::PVE}, Case{"no unit row", nullptr, false, GT::PVP}}) {
        SCOPED_TRACE(c.what);
        auto* u = Unit();
        // Set again in each pass, since the PVE case would otherwise leave the last case without a
        // correction row and hide what the null unit row does.
        ctrl->SetGameType(c.type, 3);
        ctrl->UpdateGameTypeAttrCorrect(u, c.row, c.general);
        EXPECT_FLOAT_EQ(u->DictAttrsData().Get(A::attBase), 100.0f);
        EXPECT_FLOAT_EQ(u->DictAttrsData().Get(A::hpBase), 500.0f);
    }
    ctrl->UpdateGameTypeAttrCorrect(nullptr, &row, false);  // no unit: nothing
}

TEST_F(AttrCorrectTest, TheUnitsSeamCorrectsThroughTheController) {
    auto* u = Unit();
    ::hero row;
    row.Id = 121;
    BattleLinks::Flow().UpdateGameTypeAttrCorrect(*u, &row, false);
    EXPECT_FLOAT_EQ(u->DictAttrsData().Get(A::attBase), 110.0f);
}

TEST_F(AttrCorrectTest, SoldierModelsMapToTheirBattleVariants) {
    struct Case {
        const char* name;
        GT type;
        const char* variant;
    };
    // Known names get a suffix that depends on the mode, with exceptions: both snakes share
    // SnakeModel3_30, and Elephant3 becomes plain ElephantModel. Names that match nothing come
    // back unchanged, including one already suffixed, one in lower case and the empty name.
    const Case cases[] = {
        {"ArcherModel", GT::PVE, "ArcherModel_30"},
        {"CavalryModel3", GT::PVE, "CavalryModel3_30"},
        {"SnakeModel", GT::PVE, "SnakeModel3_30"},
        {"SnakeModel2", GT::PVE, "SnakeModel3_30"},
        {"Catapult2", GT::TroopFlow, "Catapult2_Troop"},
        {"Catapult2", GT::PVE, "Catapult2_30"},
        {"Zhongnu", GT::TroopFlow, "Zhongnu_Troop"},
        {"Elephant3", GT::PVE, "ElephantModel"},
        {"SpiderModelMini", GT::PVE, "SpiderModel2_30"},
        {"SpiderModel", GT::PVE, "SpiderModel"},
        {"ArcherModel_30", GT::PVE, "ArcherModel_30"},
        {"archermodel", GT::PVE, "archermodel"},
        {"", GT::PVE, ""},
    };
    for (const Case& c : cases) {
        // ModelVariantName receives the name alone, so the mode has to be set on the controller
        // before the call.
        ctrl->SetGameType(c.type, 0);
        EXPECT_EQ(GameCtrl::ModelVariantName(c.name), c.variant) << c.name;
        EXPECT_EQ(BattleLinks::Flow().ModelVariantName(c.name), c.variant) << c.name;
    }
}

}  // namespace
