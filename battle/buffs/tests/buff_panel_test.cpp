// The buff icons beside a unit's HP bar: eight at most, a repeated add restarts the countdown
// (unless the panel is full), the mask empties over the row's Time, and a row without a Time shows
// an empty mask.
#include <gtest/gtest.h>

#include "battle/buffs/buff_panel.h"
#include "battle/buffs/tests/buffs_fixture.h"
#include "battle/units/i_buffs_links.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/graphic.h"

namespace {

// Feeds buff ids to an icon panel and checks which items exist and how far each mask is filled.
// The fixture builds a parent, an inactive template with an icon and a mask child, and nine rows
// of 2 s, then hands parent and template to Init, which comes before the adds. Time passes through
// frames, but a mask follows it only when the slider update is called. The last test gets its
// panel from the buffs seam and ties its life to a unit.
class BuffPanelTest : public buffs_test::BuffsFixture {
protected:
    BuffPanelTest() {
        parent = engine::GameObject::Create("buffs");
        tmpl = engine::GameObject::Create("item");
        for (const char* name : {"icon", "mask"}) {
            auto* child = engine::GameObject::Create(name);
            child->AddComponent<engine::Image>();
            child->GetTransform()->SetParent(tmpl->GetTransform(), false);
        }
        tmpl->SetActive(false);
        objects.push_back(parent);
        objects.push_back(tmpl);
        panel.Init(parent->GetTransform(), tmpl);
        // Nine rows are one more than the panel holds, so the ninth add is refused for lack of
        // room and not for a missing row.
        for (int id = 1; id <= 9; ++id)
            Row(id).Time = 2.0f;
    }
    // The id must be on the panel, because the item is used without a null check.
    float Fill(std::int32_t id) const { return panel.Item(id)->mask->FillAmount(); }

    engine::GameObject* parent = nullptr;
    engine::GameObject* tmpl = nullptr;
    BuffPanel panel;
};

TEST_F(BuffPanelTest, EightItemsAtMostAndARemoveMakesRoom) {
    for (int id = 1; id <= 9; ++id)
        panel.OnBuffAdd(id);
    EXPECT_EQ(panel.Count(), 8u);
    EXPECT_EQ(panel.Item(9), nullptr) << "the ninth is refused";
    ASSERT_NE(panel.Item(1), nullptr);
    // The template is inactive, so a copy must be switched on to be seen.
    EXPECT_TRUE(panel.Item(1)->gameObject->ActiveSelf());
    EXPECT_EQ(panel.Item(1)->gameObject->GetTransform()->Parent(), parent->GetTransform());

    panel.OnBuffRemove(3);
    EXPECT_EQ(panel.Item(3), nullptr);
    panel.OnBuffAdd(9);
    EXPECT_NE(panel.Item(9), nullptr);
    panel.OnBuffAdd(404);  // no row
    EXPECT_EQ(panel.Count(), 8u);
}

TEST_F(BuffPanelTest, TheMaskEmptiesOverTheTimeAndAReAddRestartsItExceptWhenFull) {
    panel.OnBuffAdd(1);
    Frames(50);  // 1 s of 2
    panel.UpdateBuffSlider();
    EXPECT_NEAR(Fill(1), 0.5f, 0.02f);
    panel.OnBuffAdd(1);
    // No slider update was called since the second add, so the add itself puts the mask back to
    // full.
    EXPECT_FLOAT_EQ(Fill(1), 1.0f) << "restarted";
    EXPECT_EQ(panel.Count(), 1u);
    // 3 s against a Time of 2 would give 1 - 1.5 = -0.5; the fill is held at 0.
    Frames(150);
    panel.UpdateBuffSlider();
    EXPECT_FLOAT_EQ(Fill(1), 0.0f) << "stops at empty";

    for (int id = 2; id <= 8; ++id)
        panel.OnBuffAdd(id);
    // With ids 2 to 8 the panel holds eight. A restart of id 1 would show a fill near 1.
    panel.OnBuffAdd(1);  // full: the limit test comes first
    panel.UpdateBuffSlider();
    EXPECT_FLOAT_EQ(Fill(1), 0.0f);
}

TEST_F(BuffPanelTest, ARowWithoutTimeShowsAnEmptyMaskAndDestroyDisposesEverything) {
    Row(20).Time = 0.0f;
    Row(21).Time = -1.0f;
    panel.OnBuffAdd(20);
    panel.OnBuffAdd(21);
    Frames(5);
    panel.UpdateBuffSlider();
    EXPECT_FLOAT_EQ(Fill(20), 0.0f);
    EXPECT_FLOAT_EQ(Fill(21), 0.0f);

    // The object is fetched before Destroy, since the panel cannot find it afterwards.
    engine::GameObject* shown = panel.Item(20)->gameObject.Get();
    panel.Destroy();
    EXPECT_EQ(panel.Count(), 0u);
    EXPECT_FALSE(panel.buffPanent);
    // Checked before the next frame: the item is hidden at once, while the object itself can still
    // be read. The pointer is not used after the frame below.
    EXPECT_FALSE(shown->ActiveSelf());
    Frames(1);
    panel.OnBuffAdd(1);  // no parent any more
    EXPECT_EQ(panel.Count(), 0u);
}

TEST_F(BuffPanelTest, AUnitsPanelFromTheSeamMovesWithItsHpBarAndGoesWithIt) {
    targeting_test::Unit* unit = Put({0, 0, 0}, true);
    IBuffsLinks& buffs = BattleLinks::Buffs();
    unit->buffPanel = buffs.CreateBuffPanel(*unit);
    ASSERT_NE(unit->buffPanel, nullptr);
    EXPECT_EQ(unit->buffPanel->Count(), 0u);
    unit->buffPanel->Init(parent->GetTransform(), tmpl);
    unit->buffPanel->OnBuffAdd(1);
    // These references outlive the panel and turn false once their object is destroyed, which the
    // last check relies on.
    const engine::Ref<engine::GameObject> item = unit->buffPanel->Item(1)->gameObject;
    const engine::Ref<engine::Image> mask = unit->buffPanel->Item(1)->mask;
    Frames(50);  // 1 s of 2
    buffs.UpdateBuffPanel(*unit->buffPanel);
    EXPECT_NEAR(mask->FillAmount(), 0.5f, 0.02f);

    unit->buffPanel.reset();  // the unit's recycling
    // Destruction is carried out by the frame, so the item is tested only after one has run.
    Frames(1);
    EXPECT_FALSE(item) << "the panel's items went with it";
}

}  // namespace
