// The shrink list: the flattened structure and its offsets, the inverted open flag, the view's
// edges, and shown objects after a flattening (moved, or parked when their cell left).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "ui/controls/lists/ui_shrink_list.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Groups of 100, sub-cells of 60, spacing 10, a view 300 high.
class ShrinkListTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* viewObject = GameObject::Create("View");
        RectTransform::GetOrAdd(viewObject)->SetSizeDelta(Vector2{400.0f, 300.0f});
        auto* scroll = viewObject->AddComponent<engine::ScrollRect>();
        GameObject* inside = GameObject::Create("Content");
        inside->GetTransform()->SetParent(viewObject->GetTransform(), false);
        content = RectTransform::GetOrAdd(inside);
        scroll->content = content;
        list = viewObject->AddComponent<UIShrinkList>();
        list->m_Spacing = 10.0f;
        for (float height : {100.0f, 60.0f}) {
            GameObject* tmpl = GameObject::Create("Tmpl");
            RectTransform::GetOrAdd(tmpl)->SetSizeDelta(Vector2{400.0f, height});
            list->GameObjectTmpls.emplace_back(tmpl);
        }
        list->Init([](GameObject*, int) {});
        list->Show({{1, 3}, {2, -2}, {3, 0}});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& cell : list->ShowingCells())
            names.push_back(cell->display ? cell->display->Name() : "-");
        return names;
    }
    engine::Player player;
    RectTransform* content = nullptr;
    UIShrinkList* list = nullptr;
};

TEST_F(ShrinkListTest, FlattensOpenGroupsWithTheirSubCells) {
    ASSERT_EQ(list->FlatCells().size(), 6u);
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 540.0f);
    EXPECT_FLOAT_EQ(list->Groups()[1]->localY, 320.0f);
    EXPECT_FALSE(list->Groups()[1]->open);
    EXPECT_EQ(list->Groups()[2]->childCount, 0);
    // 0..300: group 0 (0..100), subs at 110, 180, 250; group 1 at 320 is out.
    EXPECT_EQ(Names(), (std::vector<std::string>{"0(0)", "1(1)", "2(1)", "3(1)"}));
    EXPECT_FLOAT_EQ(list->FlatCells()[2]->display->GetTransform()->LocalPosition().y, -180.0f);
}

TEST_F(ShrinkListTest, OpeningTakesTheInvertedFlagAndAGroupWithoutSubCellsStays) {
    list->SetSubListOpen(1, false);  // opens
    EXPECT_TRUE(list->Groups()[1]->open);
    EXPECT_EQ(list->FlatCells().size(), 8u);
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 680.0f);
    list->SetSubListOpen(2, true);
    list->SetSubListOpen(7, true);
    EXPECT_EQ(list->FlatCells().size(), 8u);
    list->SetSubListOpen(1, true);  // closes
    EXPECT_EQ(list->FlatCells().size(), 6u);
}

TEST_F(ShrinkListTest, CellsTouchingTheViewsEdgesAreInView) {
    content->SetAnchoredPosition(Vector2{0.0f, 100.0f});  // group 0 ends exactly at the view's top
    list->SetSubListOpen(5, false);                       // a flattening and a visibility pass
    EXPECT_EQ(Names().front(), "0(0)");
    content->SetAnchoredPosition(Vector2{0.0f, 20.0f});  // group 1's top (320) is 300 below
    list->SetSubListOpen(5, false);
    EXPECT_EQ(Names().back(), "4(0)");
    content->SetAnchoredPosition(Vector2{0.0f, 19.0f});
    list->SetSubListOpen(5, false);
    EXPECT_EQ(Names().back(), "3(1)");
}

TEST_F(ShrinkListTest, AFlatteningMovesShownObjectsAndParksThoseOfCellsThatLeft) {
    const GameObject* sub = list->FlatCells()[1]->display.Get();
    list->SetSubListOpen(0, true);  // closes group 0: its shown sub-cells leave the flat list
    EXPECT_EQ(list->FlatCells().size(), 3u);
    EXPECT_FALSE(sub->ActiveSelf()) << "parked, not left on screen";
    EXPECT_EQ(list->ParkedSubCells(), 3);
    // Group 1 moved up from 320 to 110 and is shown there.
    EXPECT_EQ(Names(), (std::vector<std::string>{"0(0)", "1(0)", "2(0)"}));
    EXPECT_FLOAT_EQ(list->Groups()[1]->display->GetTransform()->LocalPosition().y, -110.0f);

    list->Show({{1, 1}});  // a new structure: the old objects are parked or reused
    int active = 0;
    for (const auto& cell : list->FlatCells())
        if (cell->display && cell->display->ActiveSelf()) ++active;
    EXPECT_EQ(active, 2);
    EXPECT_EQ(list->ParkedGroups() + 1, 3) << "of three group objects one is shown again";
}

}  // namespace
