// The slots' unlock texts on the world-space canvas: made from the template on demand, reused by
// position, placed over their slots with the unlock look, hidden past the grid; and an image
// placed over a slot's unit.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/flow/grid_template.h"
#include "battle/flow/tests/over_fixture.h"
#include "battle/flow/world_canvas.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

// Builds a canvas by hand on top of the battle fixture and prepares the slots so that a test can
// read back both where a text stands and which look its slot received.
class WorldCanvasTest : public over_test::OverFixture {
protected:
    WorldCanvasTest() {
        // 7 by 5 gives 35 cells, the limit against which UpdateTextView measures seat numbers.
        ctrl->horizontalSlotNum = 7;
        ctrl->verticalSlotNum = 5;
        engine::GameObject* go = engine::GameObject::Create("WorldCanvas");
        canvas = go->AddComponent<WorldCanvas>();
        container = engine::GameObject::Create("textContainer");
        container->GetTransform()->SetParent(go->GetTransform(), false);
        engine::GameObject* prefab = engine::GameObject::Create("textPrefab");
        prefab->GetTransform()->SetParent(go->GetTransform(), false);
        canvas->textContainer = container;
        canvas->textPrefab = prefab->AddComponent<engine::Text>();
        // Slot roots apart along x, trigger boxes with a renderer (the look goes there).
        for (std::size_t i = 0; i < team->slotTemplate.size(); ++i) {
            GridTemplate& t = *team->slotTemplate[i];
            // Seat numbers start at 1, so seat n is entry n - 1 of slotTemplate and carries the id
            // n.
            t.slot->id = static_cast<std::int32_t>(i + 1);
            // Each slot gets its own x, so a text over the wrong seat is noticed: seat 3 stands at
            // 8.4 and seat 7 at 25.2.
            t.transform->SetPosition({4.2f * static_cast<float>(i), 0.0f, 0.0f});
            if (engine::Transform* box = t.slotMeshColldierTran.Get())
                if (!box->GetComponent<engine::MeshRenderer>())
                    box->GetGameObject()->AddComponent<engine::MeshRenderer>();
        }
        // Each look gets a red value of a tenth of its number, which lets LookOf turn a tint back
        // into the look: look 6 is red 0.6.
        for (int n = 0; n < 7; ++n)
            team->soltMatConfs[static_cast<std::size_t>(n)].color = {static_cast<float>(n) / 10.0f, 0, 0, 1};
        Frames(1);  // Start hides the template
    }
    // Awake takes the static only while it is empty, so it is released here for the canvas of the
    // next test.
    ~WorldCanvasTest() override { WorldCanvas::instance = nullptr; }

    engine::Text* TextAt(std::size_t i) { return canvas->textList.at(i).Get(); }
    bool Shown(std::size_t i) { return TextAt(i)->GetGameObject()->ActiveSelf(); }
    // Reads the look from the property block of the seat's trigger box. The seat must have a
    // template and a box with a renderer, as nothing is checked on the way.
    int LookOf(int seat) {
        engine::MaterialPropertyBlock block;
        team->slotTemplate[static_cast<std::size_t>(seat - 1)]
            ->slotMeshColldierTran->GetComponent<engine::MeshRenderer>()
            ->GetPropertyBlock(block);
        // Adding 0.5 rounds to the nearest look. A plain cast could turn a product just below 6
        // into 5.
        return static_cast<int>(block.GetColor("_TintColor").r * 10.0f + 0.5f);
    }

    WorldCanvas* canvas = nullptr;
    engine::GameObject* container = nullptr;
};

TEST_F(WorldCanvasTest, OneUnlockStageLabelsItsSeatsAndHidesSeatZeroAndSeatsPastTheGrid) {
    EXPECT_EQ(WorldCanvas::Instance(), canvas);
    EXPECT_FALSE(canvas->textPrefab->GetGameObject()->ActiveSelf()) << "the template is hidden at start";
    container->SetActive(false);
    // Starting from no texts, seat 3 makes text 0, seat 0 makes none, and seat 40, third in the
    // list, takes the next free position, which is 1.
    canvas->UpdateTextView({3, 0, 40}, 12);
    ASSERT_EQ(canvas->textList.size(), 2u) << "seat 0 makes no text; seat 40's is appended";
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(TextAt(0)->text(), "12关解锁");
    EXPECT_EQ(TextAt(0)->GetTransform()->Position(), team->slotTemplate[2]->transform->Position());
    EXPECT_EQ(LookOf(3), WorldCanvas::kUnlockTextLook);
    // The content is set even though the text is hidden, so seat 40 does have a slot template and
    // it is the grid limit that hides it.
    EXPECT_EQ(TextAt(1)->text(), "12关解锁") << "text 1 stands for seat 40";
    EXPECT_FALSE(Shown(1)) << "40 lies past the 35 cells";
    EXPECT_TRUE(container->ActiveSelf());

    // Seat 7 takes over text 0, and the 0 in second place hides text 1.
    canvas->UpdateTextView({7, 0}, 3);
    EXPECT_EQ(TextAt(0)->text(), "3关解锁");
    EXPECT_EQ(TextAt(0)->GetTransform()->Position(), team->slotTemplate[6]->transform->Position());
    EXPECT_FALSE(Shown(1)) << "left over from the first call";
    EXPECT_EQ(canvas->textList.size(), 2u) << "texts are reused";
}

TEST_F(WorldCanvasTest, LevelsPerSeatFallBackToLockedAndNoSeatsHideEverything) {
    // One level for two seats: seat 4 gets 20, and seat 5 lies past the level list and counts as
    // level 0.
    canvas->UpdateSlotTextView(std::vector<std::int32_t>{4, 5}, std::vector<std::int32_t>{20}, "级开启");
    ASSERT_EQ(canvas->textList.size(), 2u);
    EXPECT_EQ(TextAt(0)->text(), "20级开启");
    EXPECT_EQ(TextAt(1)->text(), "未解锁");
    EXPECT_TRUE(Shown(0) && Shown(1));
    EXPECT_EQ(TextAt(1)->GetTransform()->Position(), team->slotTemplate[4]->transform->Position());
    canvas->UpdateSlotTextView(std::vector<std::int32_t>{6}, std::nullopt, "x");
    EXPECT_EQ(TextAt(0)->text(), "未解锁");
    EXPECT_FALSE(Shown(1));

    // An empty list hides the container as well, and it stays off until IsShowTextView switches it
    // on below.
    canvas->UpdateSlotTextView(std::vector<std::int32_t>{}, std::nullopt, "x");
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(container->ActiveSelf());
    canvas->IsShowTextView(true);
    EXPECT_TRUE(container->ActiveSelf());
    EXPECT_TRUE(canvas->isTextViewActive);
}

// Chosen: a seat without a slot template keeps its text hidden.
TEST_F(WorldCanvasTest, ASeatWithoutASlotShowsNoText) {
    canvas->UpdateSlotTextView(std::vector<std::int32_t>{99}, std::vector<std::int32_t>{1}, "x");
    // The text is made before the seat is checked, so it exists but stays hidden.
    ASSERT_EQ(canvas->textList.size(), 1u);
    EXPECT_FALSE(Shown(0));
}

TEST_F(WorldCanvasTest, AnImageIsAnchoredOverTheSlotOfItsIdOnly) {
    engine::GameObject* go = engine::GameObject::Create("anchor");
    go->AddComponent<engine::RectTransform>();
    auto* image = go->AddComponent<engine::Image>();
    FightTeam::SlotData data;
    // The slot is found by its id, not by its position in the list. The fixture numbered the slots
    // from 1, so 3 has a match and 400 has none.
    data.id = 3;
    EXPECT_TRUE(team->FixedUIAnchorTo3DWorldBySlot(image, data));
    data.id = 400;
    EXPECT_FALSE(team->FixedUIAnchorTo3DWorldBySlot(image, data));
}

}  // namespace
