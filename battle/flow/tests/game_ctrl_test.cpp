// The battle controller: the grid a mode's config row sizes, its layout and mirror slots, the slot
// capacity, the model scale, the play permission and the world-map modes.
#include <gtest/gtest.h>

#include "battle/flow/tests/flow_fixture.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"

namespace {

using flow_test::FlowFixture;
using GT = GameCtrl::GameType;

// The tests build a controller with the fixture's MakeCtrl, supply config rows through Bags or
// Attrs where a case needs them, and pick a mode and page with SetGameType, which is the step that
// makes a row take effect. Grid counts, slot capacity and mode-dependent answers are then read
// back from the controller. Layout tests call OnExtendSlotNum directly, so rows and columns can be
// chosen without a config row. Two things outlive a single controller: the static
// GameCtrl::instance, which the first controller keeps until it is cleared, and the PlayerPrefs
// entries behind the play permission.
class GameCtrlTest : public FlowFixture {};

TEST_F(GameCtrlTest, TheFirstControllerThatWakesIsTheInstance) {
    GameCtrl* first = MakeCtrl();
    GameCtrl* second = MakeCtrl();
    EXPECT_EQ(GameCtrl::Instance(), first);
    EXPECT_NE(second, first);
    Frames(1);  // Start: kept across scene loads
    EXPECT_TRUE(first->GetGameObject()->KeptOnLoad());
}

TEST_F(GameCtrlTest, WithoutAConfigRowTheGridIsFiveByFive) {
    GameCtrl* ctrl = MakeCtrl();
    ctrl->SetGameType(GT::PVE, 1);
    EXPECT_EQ(ctrl->gameType(), GT::PVE);
    EXPECT_EQ(ctrl->gameTypePage, 1);
    EXPECT_EQ(ctrl->horizontalSlotNum, 5);
    EXPECT_EQ(ctrl->verticalSlotNum, 5);
    EXPECT_EQ(ctrl->CanUseSlotNum(), 25);
    // Slot indexes count from 0, so 25 slots end at index 24 and 25 is the first one refused.
    EXPECT_TRUE(ctrl->IsValiateSlotIndex(24));
    EXPECT_FALSE(ctrl->IsValiateSlotIndex(25));
}

TEST_F(GameCtrlTest, ARowSizesTheGridWithCountsOfAtLeastOne) {
    // The first two values of a row select mode and page, the last two give the horizontal and
    // vertical counts. The 0 in the first row is raised to 1, so PVP page 1 becomes a grid of 1 by
    // 3.
    Bags({{2, 1, 0, 3}, {3, 0, 4, 3}});
    GameCtrl* ctrl = MakeCtrl();
    ctrl->SetGameType(GT::PVP, 1);
    EXPECT_EQ(ctrl->horizontalSlotNum, 1);
    EXPECT_EQ(ctrl->verticalSlotNum, 3);
    ctrl->SetGameType(GT::Boss, 0);
    EXPECT_EQ(ctrl->horizontalSlotNum, 4);
    EXPECT_EQ(ctrl->verticalSlotNum, 3);
    EXPECT_EQ(ctrl->CanUseSlotNum(), 12);
}

TEST_F(GameCtrlTest, MirrorSlotsSwapFrontAndBackRowsAndKeepTheMiddleOne) {
    GameCtrl* ctrl = MakeCtrl();
    ctrl->SetGameType(GT::PVE, 0);
    float offset = 0.0f;
    // The id passed in counts from 1 while the result counts from 0. Id 1 is index 0, row 0 and
    // column 0; its mirror is row 4, so the result is 4 * 5 + 0 = 20. Id 13 is index 12 in middle
    // row 2 and stays at 12.
    EXPECT_EQ(ctrl->GetSlotIdPlayerToEnemy(1, offset), 20);
    EXPECT_FLOAT_EQ(offset, 8.8f);
    EXPECT_EQ(ctrl->GetSlotIdPlayerToEnemy(13, offset), 12);
    EXPECT_EQ(ctrl->GetSlotIdPlayerToEnemy(25, offset), 4);

    ctrl->OnExtendSlotNum(nullptr, nullptr, 4, 3);          // four rows of three: the middle row is 2
    EXPECT_EQ(ctrl->GetSlotIdPlayerToEnemy(4, offset), 6);  // row 1 -> row 2
    // Id 8 is index 7, row 2 and column 1. With an even number of rows the mirror is not its own
    // inverse: row 1 maps to row 2, but row 2 maps to itself.
    EXPECT_EQ(ctrl->GetSlotIdPlayerToEnemy(8, offset), 7);  // row 2 stays
    EXPECT_FLOAT_EQ(offset, 6.7f);
    EXPECT_EQ(ctrl->GetSlotIdPlayerToEnemy(1, offset), 9);  // row 0 -> row 3
}

TEST_F(GameCtrlTest, TemplatesAreLaidOutRowByRowAndTheRestHidden) {
    GameCtrl* ctrl = MakeCtrl();
    std::vector<std::shared_ptr<GridTemplate>> grids;
    // 30 templates are more than the 12 slots of the grid, so both the placed and the hidden ones
    // can be checked.
    for (int i = 0; i < 30; ++i)
        grids.push_back(std::make_shared<GridTemplate>(engine::GameObject::Create("t")));
    ctrl->OnExtendSlotNum(&grids, nullptr, 3, 4);
    // Columns stand 4.2 apart and are centred on x = 0: (0 - 1.5) * 4.2 = -6.3. Template 5 is
    // column 1 of row 1, so it lies at x = -2.1, z = -4.2.
    const float xs[] = {-6.3f, -2.1f, 2.1f, 6.3f};
    for (int d = 0; d < 12; ++d) {
        SCOPED_TRACE(d);
        const engine::Vector3 p = grids[d]->transform->LocalPosition();
        EXPECT_NEAR(p.x, xs[d % 4], 1e-5f);
        EXPECT_NEAR(p.z, -4.2f * static_cast<float>(d / 4), 1e-5f);
        EXPECT_TRUE(grids[d]->gameObject->ActiveSelf());
    }
    // The first template past the grid is still given its place, row 3 at z = 3 * -4.2 = -12.6,
    // although it is hidden.
    const engine::Vector3 p12 = grids[12]->transform->LocalPosition();
    EXPECT_NEAR(p12.x, -6.3f, 1e-5f);
    EXPECT_NEAR(p12.z, -12.6f, 1e-5f);
    for (int d = 12; d < 30; ++d)
        EXPECT_FALSE(grids[d]->gameObject->ActiveSelf()) << d;

    // An odd row centres its middle slot on x = 0.
    ctrl->OnExtendSlotNum(&grids, nullptr, 1, 5);
    // With five in the row the first is two steps left of the centre: -2 * 4.2 = -8.4.
    EXPECT_NEAR(grids[0]->transform->LocalPosition().x, -8.4f, 1e-5f);
    EXPECT_NEAR(grids[2]->transform->LocalPosition().x, 0.0f, 1e-5f);
}

TEST_F(GameCtrlTest, TheTeamsTemplatesAreLaidOutInsteadOfTheArgument) {
    GameCtrl* ctrl = MakeCtrl();
    FightTeam* team = MakeTeam(49, false);
    ASSERT_EQ(team->slotTemplate.size(), 49u);
    std::vector<std::shared_ptr<GridTemplate>> other{
        std::make_shared<GridTemplate>(engine::GameObject::Create("x"))};
    ctrl->OnExtendSlotNum(&other, nullptr, 2, 2);
    // Two rows of two give four slots, so index 3 is the last template shown and index 4 the first
    // hidden.
    EXPECT_TRUE(team->slotTemplate[3]->gameObject->ActiveSelf());
    EXPECT_FALSE(team->slotTemplate[4]->gameObject->ActiveSelf());
    EXPECT_TRUE(other[0]->gameObject->ActiveSelf());
}

TEST_F(GameCtrlTest, SlotCapacityIsTheRowsValueClampedOrNine) {
    struct Case {
        std::int32_t value;
        std::int32_t expected;
    };
    // Values from 1 to 9 stand, larger ones are cut to 9, and zero or a negative value also gives
    // 9 rather than the lower bound.
    for (const Case c : {Case{12, 9}, Case{0, 9}, Case{3, 3}, Case{-2, 9}, Case{1, 1}}) {
        Attrs({[&](type_soldierBagConfig_Attr& r) {
            r.Id = 1;
            r.page = 0;
            r.slotMaxUnitNum = c.value;
        }});
        // A later controller does not replace the instance, so it is cleared here to let this
        // pass's controller take its place.
        GameCtrl::instance = nullptr;
        GameCtrl* ctrl = MakeCtrl();
        ctrl->SetGameType(GT::PVE, 0);
        EXPECT_EQ(ctrl->SlotMaxUnitNum(), c.expected) << c.value;
        // Changing to a mode without a row returns to 9 and does not keep the last value, such as
        // the 3 read just before.
        ctrl->SetGameType(GT::Boss, 0);  // no row
        EXPECT_EQ(ctrl->SlotMaxUnitNum(), 9);
    }
}

// A unit model under an animator's object, with the caster's hang-up flag and animator.
class ScaledFighter : public units_test::TestFighter {
public:
    // The flag replaces the unit's own answer, so each case can switch hang-up mode by itself.
    bool IsHangUpMode() override { return hangUp; }
    bool hangUp = false;
};

TEST_F(GameCtrlTest, ModelScaleFollowsTheModesFactorsExceptForExemptUnits) {
    Attrs({[](type_soldierBagConfig_Attr& r) {
        r.Id = 1;
        r.page = 0;
        r.heroScaleFactor = 1.5f;
        r.otherScaleFactor = 2.0f;
        r.unScaleUnits = {250};
    }});
    GameCtrl* ctrl = MakeCtrl();
    ctrl->SetGameType(GT::PVE, 0);
    struct Case {
        std::int32_t heroId;
        bool general;
        bool hangUp;
        GT type;
        float expected;
    };
    // The factor multiplies the row's originScale of 2: a general gets 2 * 1.5 = 3, another unit 2
    // * 2 = 4. An exempt id, hang-up mode or a mode without a row leaves the plain 2.
    const Case cases[] = {
        {1001, true, false, GT::PVE, 3.0f},   // general: heroScaleFactor
        {250, true, false, GT::PVE, 2.0f},    // exempt: originScale
        {121, false, false, GT::PVE, 4.0f},   // other unit: otherScaleFactor
        {1001, true, true, GT::PVE, 2.0f},    // hang-up: unscaled
        {1001, true, false, GT::Boss, 2.0f},  // no row for the mode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroId);
        engine::GameObject* unitGo = engine::GameObject::Create("unit");
        engine::GameObject* body = engine::GameObject::Create("body");
        body->GetTransform()->SetParent(unitGo->GetTransform(), false);
        auto* animator = body->AddComponent<engine::Animator>();
        auto* unit = Attach<ScaledFighter>(unitGo);
        // The scale is applied to the animator's object, the child body, and not to the unit's
        // root, so the checks below read the body.
        unit->animator = animator;
        unit->hangUp = c.hangUp;
        ::hero row;
        row.Id = c.heroId;
        row.originScale = 2.0f;
        // The mode is passed in and decides the row, so the Boss case finds none even though the
        // controller itself stays in PVE.
        ctrl->ExtendSlotHeroScale(*unit, &row, c.general, c.type, 0, true);
        EXPECT_FLOAT_EQ(body->GetTransform()->LocalScale().x, c.expected);
        EXPECT_FLOAT_EQ(body->GetTransform()->LocalScale().z, c.expected);
    }
}

TEST_F(GameCtrlTest, PlayPermissionReadsTheAccountsStoredSwitch) {
    GameCtrl* ctrl = MakeCtrl();
    EXPECT_FALSE(ctrl->isAllowPlayGame());  // nothing stored: "false"
    engine::PlayerPrefs::SetString("ACCID", "77");
    struct Case {
        const char* stored;
        bool allowed;
    };
    // Only the word "false", in either casing tried here, refuses play. An empty string and "0"
    // count as allowed, unlike an entry that was never stored.
    for (const Case c :
         {Case{"", true}, Case{"TRUE", true}, Case{"False", false}, Case{"false", false}, Case{"0", true}}) {
        engine::PlayerPrefs::SetString("isAllowPlayGame77", c.stored);
        EXPECT_EQ(ctrl->isAllowPlayGame(), c.allowed) << '"' << c.stored << '"';
    }
    // The account id is part of the key, so the "0" stored for account 77, which allows play, has
    // no effect on 78.
    engine::PlayerPrefs::SetString("ACCID", "78");  // another account: nothing stored
    EXPECT_FALSE(ctrl->isAllowPlayGame());
}

TEST_F(GameCtrlTest, WorldMapFightsAreTheTypesNineToFourteen) {
    for (std::int32_t t = 0; t <= 23; ++t)
        EXPECT_EQ(GameCtrl::IsWorldMapFight(static_cast<GT>(t)), t >= 9 && t <= 14) << t;
}

TEST_F(GameCtrlTest, PveOpenSlotsAndTheOnlineRewardAndTheWall) {
    GameCtrl* ctrl = MakeCtrl();
    EXPECT_FALSE(ctrl->IsPveOpenSlot(0));
    // The open slots run from 1 to 24, so 0 and 25 are the refused neighbours on each side.
    EXPECT_TRUE(ctrl->IsPveOpenSlot(1));
    EXPECT_TRUE(ctrl->IsPveOpenSlot(24));
    EXPECT_FALSE(ctrl->IsPveOpenSlot(25));
    EXPECT_TRUE(ctrl->CanPostOnlineReward());
    ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
    EXPECT_FALSE(ctrl->CanPostOnlineReward());
    ctrl->SetisHavWall(true);
    ctrl->isHavWallApparatus = true;
    // Taking the wall away also clears the apparatus flag; setting it to true leaves that flag to
    // the caller.
    ctrl->SetisHavWall(false);
    EXPECT_FALSE(ctrl->isHavWallApparatus);
}

TEST_F(GameCtrlTest, GodPositionsOfTheTowerClimbAndOfOtherModes) {
    GameCtrl* ctrl = MakeCtrl();
    std::vector<engine::Vector3> pos;
    // The call runs once per slot index and appends a position for just three of the 25, so the
    // order of the entries follows the order of the indexes.
    for (int i = 0; i < 25; ++i)
        ctrl->_InitGodPosData(pos, i, 0.0f, 1.0f, 10.0f, 4.2f);
    ASSERT_EQ(pos.size(), 3u);
    EXPECT_FLOAT_EQ(pos[0].x, -4.2f);
    EXPECT_FLOAT_EQ(pos[1].x, 4.2f);
    EXPECT_FLOAT_EQ(pos[2].z, 10.0f - 4.2f);
    ctrl->SetGameType(GT::Babel, 0);
    // The calls only append, so without this the list would hold six entries and pos[0] would
    // still be from the first mode.
    pos.clear();
    for (int i = 0; i < 25; ++i)
        ctrl->_InitGodPosData(pos, i, 0.0f, 1.0f, 10.0f, 4.2f);
    ASSERT_EQ(pos.size(), 3u);
    // In this mode the first position is half a step of 4.2 in front, 10 - 2.1 = 7.9, and the
    // third lies half a step to the side at x = 2.1.
    EXPECT_FLOAT_EQ(pos[0].z, 10.0f - 2.1f);
    EXPECT_FLOAT_EQ(pos[2].x, 2.1f);
    EXPECT_FLOAT_EQ(pos[2].z, 10.0f - 4.2f);
}

}  // namespace
