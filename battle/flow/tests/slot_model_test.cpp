// Slot unit models: figures laid out from the pool by count, generations that discard late loads,
// the callbacks every caller waits for, exchanges that keep the figures, merges and saves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/tests/slot_fixture.h"
#include "battle/flow/tests/test_helpers.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/tests/unit_setup_fixture.h"
#include "foundation/patch/patch_hook.h"

namespace slot_test {
namespace {

using units_test::UnitSetupFixture;

using flow_test::HeldPool;

// Drives SlotModel through InitModels, Init and Switch, with pool requests going through a
// HeldPool that answers at once or, when hold is set, waits for the test to answer each by index.
// The fixture supplies four slots, a GameCtrl in PVE mode and a small unit table. Placing a unit
// requests its figures, which become children of the slot's model root, and then reports to an
// Answer. The tests compare that report with the root's children, the saved team data and the
// labels. Slot ids count from 1, while team data and label indexes count from 0.
struct Answer {
    int calls = 0;
    std::int32_t tid = -1;
    Hero* hero = nullptr;
};

class SlotModelTest : public UnitSetupFixture {
protected:
    SlotModelTest() {
        // This body runs after the members are built, so the pool and the formation already exist
        // when GameCtrl is created. PVE is one of the modes that save a placement, which the team
        // data checks rely on.
        ctrl = engine::GameObject::Create("GameCtrl")->AddComponent<GameCtrl>();
        GameCtrl::instance = ctrl;
        ctrl->mGameType = GameCtrl::GameType::PVE;
        // numMax is the most figures a row allows: 1 and 3 for the heroes, 9 and 0 for the
        // soldiers (type 2). The 0 row gives a known unit that never requests a figure.
        DataManager::Instance().heroData = dmtest::ListOf<::hero>(
            [](::hero& h) {
                General(h, 1001);
                h.numMax = 1;
            },
            [](::hero& h) {
                General(h, 1002);
                h.numMax = 3;  // a hero still shows one figure
            },
            [](::hero& h) {
                General(h, 121);
                h.type = 2;
                h.kind = 3;
                h.numMax = 9;
                h.model = "ArcherModel";
            },
            [](::hero& h) {
                General(h, 122);
                h.type = 2;
                h.numMax = 0;
            });
    }
    ~SlotModelTest() override { GameCtrl::instance = nullptr; }

    SlotModel& Model(int id) { return formation.ModelOf(id); }
    // The callback keeps a reference to the Answer, so the Answer must live until no held load can
    // still report to it. The count starts at 0 and tid at -1, which tells "never called" from a
    // call with unit 0.
    SlotModel::InitCallback Into(Answer& a) {
        return [&a](std::int32_t tid, Hero* hero, SlotModel*) {
            ++a.calls;
            a.tid = tid;
            a.hero = hero;
        };
    }
    // Varies only slot, unit, level and degree; the other InitModels arguments stay fixed, so
    // differences between placements come from those four.
    void Place(int id, std::int32_t tid, std::int32_t lv, Answer& a, std::int32_t degree = 1) {
        Model(id).InitModels(tid, 0, false, lv, degree, 4, 1, 0, Into(a), false);
    }
    // Local positions in child order, so a comparison checks the number of figures, their layout
    // and their order together.
    std::vector<engine::Vector3> Figures(int id) {
        std::vector<engine::Vector3> out;
        engine::Transform* root = Model(id).GetTransform();
        for (int i = 0; i < root->ChildCount(); ++i)
            out.push_back(root->GetChild(i)->LocalPosition());
        return out;
    }

    Pool pool;
    Formation formation{4};
    HeldPool held;
    GameCtrl* ctrl = nullptr;
};

// The figure count is the level, capped by the row's numMax and the slot's limit: level 3 gives
// three figures, level 12 gives nine.
TEST_F(SlotModelTest, ASoldierShowsOneFigurePerLevelUpToTheSlotsMost) {
    Answer a;
    Place(1, 121, 3, a);
    EXPECT_EQ(Figures(1),
              (std::vector<engine::Vector3>{{0.0f, 1.0f, 0.7f}, {-0.8f, 1.0f, -0.8f}, {0.8f, 1.0f, -0.8f}}));
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.tid, 121);
    ASSERT_NE(a.hero, nullptr);
    // One callback covers all three figures and carries the Hero of the last, child index 2.
    EXPECT_EQ(a.hero->GameObject(), Model(1).GetTransform()->GetChild(2)->GetGameObject())
        << "the last figure";
    EXPECT_EQ(held.requests[0].name, GameCtrl::ModelVariantName("ArcherModel") + "Hero")
        << "its battle variant";
    EXPECT_EQ(Model(1).modelType, 2);
    EXPECT_EQ(Model(1).modelKind, 3);
    EXPECT_EQ(formation.team->teamData[0]._soldierId, 121) << "saved in the stage mode";
    EXPECT_EQ(formation.tips->labels, (std::vector<std::string>{"0:121:3"}));

    Answer b;
    Place(2, 121, 12, b);
    EXPECT_EQ(Figures(2).size(), static_cast<std::size_t>(ctrl->SlotMaxUnitNum()));
    EXPECT_EQ(Figures(2), SlotModel::FigurePositions(9));
    EXPECT_EQ(b.calls, 1);
}

// Row 1002 at level 3 asks for three figures, yet only one remains under the root and the caller
// is answered once, not three times.
TEST_F(SlotModelTest, AHeroEndsWithOneFigure) {
    Answer a;
    Place(1, 1002, 3, a);
    EXPECT_EQ(held.requests.size(), 3u);
    ASSERT_EQ(Figures(1).size(), 1u);
    EXPECT_EQ(Model(1).modelQualityLv, 4) << "a hero's quality is its row's";
    EXPECT_EQ(a.calls, 1);
}

// Unit 0 means an empty slot. The callback comes within the call, with unit 0 and no hero, since
// there is no load to wait for.
TEST_F(SlotModelTest, ClearingRemovesTheFiguresAndAnswersAtOnce) {
    Answer a, b;
    Place(1, 121, 2, a);
    Place(1, 0, 0, b);
    EXPECT_TRUE(Figures(1).empty());
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(b.tid, 0);
    EXPECT_EQ(b.hero, nullptr);
    EXPECT_EQ(Model(1).modelType, 2) << "the type stays";
    EXPECT_EQ(Model(1).modelTid, 0);
}

TEST_F(SlotModelTest, ALoadOvertakenByANewerCallIsDiscardedAndStaysSilent) {
    // Requests now queue up: 0 and 1 belong to the level 2 call, 2 to the level 1 call that
    // replaces it.
    held.hold = true;
    Answer first, second;
    Place(1, 121, 2, first);
    Place(1, 121, 1, second);
    ASSERT_EQ(held.requests.size(), 3u);
    held.Answer(0);
    held.Answer(1);  // the first call's: thrown away
    EXPECT_TRUE(Figures(1).empty());
    held.Answer(2);
    EXPECT_EQ(Figures(1), SlotModel::FigurePositions(1));
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 1);
    // Each of the two calls raised the generation by one; a load that carries an older number is
    // dropped when it arrives.
    EXPECT_EQ(Model(1).patch_id, 2);
}

// Mended: without a figure to wait for, or when the last figure cannot be had, the caller still
// hears once, with none (revive, PVP and the tower climb wait for this answer).
TEST_F(SlotModelTest, EveryCallerHearsOnceEvenWithoutFigures) {
    // Three ways to end up with no figures: level 0, a row whose numMax is 0, and a unit id that
    // has no row.
    Answer noLevel, noFigures, noRow;
    Place(1, 121, 0, noLevel);
    Place(2, 122, 5, noFigures);
    Place(3, 999999, 1, noRow);
    for (const Answer* a : {&noLevel, &noFigures, &noRow}) {
        EXPECT_EQ(a->calls, 1);
        EXPECT_EQ(a->hero, nullptr);
    }
    EXPECT_TRUE(held.requests.empty());

    held.hold = true;
    Answer lost;
    Place(4, 121, 2, lost);
    held.Answer(0);
    // The second of two figures fails to load. The first stays in place, and the caller still gets
    // the unit id but a null hero.
    held.Answer(1, false);
    EXPECT_EQ(lost.calls, 1);
    EXPECT_EQ(lost.tid, 121);
    EXPECT_EQ(lost.hero, nullptr);
    EXPECT_EQ(Figures(4).size(), 1u);
}

TEST_F(SlotModelTest, CompoundNeedsTheSameUnitAtTheSameLevel) {
    SlotModel& a = Model(1);
    SlotModel& b = Model(2);
    EXPECT_FALSE(a.CanCompound(b)) << "two empty slots";
    // The fields are set directly, with no figures loaded, because the comparison reads only unit
    // and level. Equal ids are not enough: two empty slots both hold 0 and must not merge.
    a.modelTid = b.modelTid = 121;
    a.modelLv = 3;
    b.modelLv = 4;
    EXPECT_FALSE(a.CanCompound(b));
    b.modelLv = 3;
    b.modelType = 1;  // types are not compared
    EXPECT_TRUE(a.CanCompound(b));
    EXPECT_TRUE(a.IsBelongSlot(1));
    EXPECT_FALSE(a.IsBelongSlot(2));
}

TEST_F(SlotModelTest, SwitchExchangesUnitsAndKeepsTheFiguresOffsets) {
    Answer a, b;
    Place(1, 121, 3, a);
    Place(2, 1001, 1, b);
    const auto three = Figures(1);
    // Both placements have already written labels; clearing them leaves only those the exchange
    // writes.
    formation.tips->labels.clear();
    Model(1).Switch(&Model(2), false);
    // The single figure takes the centre position of its new slot, while the group of three keeps
    // the offsets it had in slot 1.
    EXPECT_EQ(Figures(1), (std::vector<engine::Vector3>{{0.0f, 1.0f, 0.0f}}));
    EXPECT_EQ(Figures(2), three);
    EXPECT_EQ(Model(1).modelTid, 1001);
    EXPECT_EQ(Model(2).modelTid, 121);
    EXPECT_EQ(Model(1).slotId, 1) << "the slot ids stay";
    EXPECT_EQ(formation.team->teamData[0]._soldierId, 1001);
    EXPECT_EQ(formation.team->teamData[1]._soldierId, 121);
    EXPECT_EQ(formation.tips->labels, (std::vector<std::string>{"0:1001:1", "1:121:3"}));
    // Each moved figure's Hero must point to its new slot, not just the SlotModel that holds it.
    for (int i = 0; i < 3; ++i) {
        Hero* h =
            FastCasterCacheExtend::FastGetCache<Hero>(Model(2).GetTransform()->GetChild(i)->GetGameObject());
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->slotId, 2);
    }
}

TEST_F(SlotModelTest, OnlyTheTeamModesSaveAndNotARevive) {
    ctrl->mGameType = GameCtrl::GameType::Babel;
    Answer a;
    Place(1, 121, 1, a);
    EXPECT_EQ(formation.team->teamData[0]._soldierId, 0);
    ctrl->mGameType = GameCtrl::GameType::PVE;
    Model(2).Init(121, 0, false, 1, 1, 4, 1, 2, 0, false, std::make_shared<SlotModel::AttrTable>(), nullptr,
                  Into(a), 1.0f);
    EXPECT_EQ(formation.team->teamData[1]._soldierId, 0) << "a revived unit is not saved";
    // An ordinary placement in the same mode is saved, so the 0 for slot 2 comes from the revive
    // and not from the mode.
    Place(3, 121, 1, a);
    EXPECT_EQ(formation.team->teamData[2]._soldierId, 121);
}

// Degree 2 is appended to the row's model name before the battle variant is chosen, so
// "SnakeModel" is requested as the variant of "SnakeModel2".
TEST_F(SlotModelTest, ASoldierOfAHigherDegreeUsesItsBattleVariant) {
    DataManager::Instance().heroData = dmtest::ListOf<::hero>([](::hero& h) {
        General(h, 130);
        h.type = 2;
        h.numMax = 9;
        h.model = "SnakeModel";
    });
    Answer a;
    Place(1, 130, 1, a, 2);
    ASSERT_EQ(held.requests.size(), 1u);
    EXPECT_EQ(held.requests[0].name, GameCtrl::ModelVariantName("SnakeModel2") + "Hero");
}

}  // namespace
}  // namespace slot_test
