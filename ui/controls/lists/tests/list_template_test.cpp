// The lists set from a window template: the scroll view's content found by path, the list's
// limits, the grid's arrangement and spacing; the copy's list works on the copy's content.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "platform/ui/loop_scroll_rect.h"
#include "ui/controls/lists/banner_scroll_view.h"
#include "ui/controls/lists/list_scripts.h"
#include "ui/controls/lists/lists_scripts.h"
#include "ui/controls/lists/lua_quix_list_view.h"
#include "ui/controls/lists/quix_scroll_helpers.h"
#include "ui/controls/lists/scroll_bar_hide.h"
#include "ui/controls/lists/ui_circular_scroll_view.h"
#include "ui/controls/lists/ui_custom_scroll_rect.h"
#include "ui/controls/lists/ui_loop_list_adapters.h"
#include "ui/controls/lists/ui_shrink_list.h"

namespace {

// The template, loaded through resources (which own it).
engine::GameObject* LoadListTemplate(engine::ResourceComponent& resources, engine::Player& player,
                                     const std::string& path = "Assets/List.prefab") {
    // Both results are locals that the callbacks fill by reference, and the wait loop below reads
    // them to know when to stop.
    engine::GameObject* loaded = nullptr;
    std::string failure;
    engine::LoadAssetCallbacks callbacks;
    // An asset of another type leaves loaded null through the dynamic_cast. The failure text stays
    // empty then, so it is the caller's null check that stops the test.
    callbacks.success = [&](const std::string&, engine::Object* asset, float, const std::any&) {
        loaded = dynamic_cast<engine::GameObject*>(asset);
    };
    callbacks.failure = [&](const std::string&, engine::LoadResourceStatus, const std::string& message,
                            const std::any&) { failure = message; };
    resources.LoadAsset(path, engine::AssetKind::GameObject, callbacks);
    // Runs at most three frames and stops at the first result of either kind. A load that finished
    // inside LoadAsset runs none.
    for (int i = 0; i < 3 && !loaded && failure.empty(); ++i)
        player.RunFrame();
    // This is an EXPECT because a fatal gtest assertion can't be used in a function that returns a
    // value. Callers therefore assert on the returned pointer before they use it.
    EXPECT_TRUE(failure.empty()) << failure;
    return loaded;
}

TEST(ListTemplateTest, TemplatesSetTheScrollViewTheLayoutListAndTheGrid) {
    // The template names its components by type string, so the list types are registered ahead of
    // the load.
    RegisterListControlTypes();
    engine::test::ScratchDir dir;
    engine::Player player;
    // Each content path is written relative to the object that holds the scroll view: "Content"
    // from the root, "GridContent" from Grid, "FreeContent" from Free. The three names differ, so
    // a lookup from the wrong object can't land on another view's content.
    dir.Write("Assets/List.prefab", R"({"name": "List", "rect": {"size": [300, 400]},
      "components": [{"type": "RectTransform"},
        {"type": "QuixScrollRect", "content": "Content", "horizontal": false, "inertia": false},
        {"type": "LuaQuixListView", "ShowRefreshLimit": 7, "MainShowLast": true}],
      "children": [
        {"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1]},
         "components": [{"type": "RectTransform"}, {"type": "VerticalLayoutGroup"}]},
        {"name": "Grid", "rect": {"size": [500, 350]}, "components": [{"type": "RectTransform"},
          {"type": "QuixScrollRect", "content": "GridContent"},
          {"type": "QuixMultipleListView", "arrangement": "Horizontal", "spacingSize": [4, 6],
           "FrameRefreshCount": 9}],
         "children": [{"name": "GridContent", "components": [{"type": "RectTransform"}]}]},
        {"name": "Free", "components": [{"type": "RectTransform"},
          {"type": "UScrollRect", "content": "FreeContent", "viewport": "", "decelerationRate": 0.3, "f": 2.5}],
         "children": [{"name": "FreeContent", "components": [{"type": "RectTransform"}]}]}]})");
    // Declared after the directory and the player, so it is destroyed before them, and the loaded
    // template it owns goes with it.
    engine::ResourceComponent resources(dir.Path(), engine::AssetFolder::ReadOn::Caller);
    engine::GameObject* loaded = LoadListTemplate(resources, player);
    ASSERT_NE(loaded, nullptr);
    // All checks from here on use a copy. Its references have to be compared with objects found
    // under the copy's own root, since the loaded template holds objects of the same names.
    engine::GameObject* window = engine::Instantiate(loaded);
    auto* list = window->GetComponent<LuaQuixListView>();
    ASSERT_NE(list, nullptr);
    // The test calls no init and runs no frame after Instantiate, so the list has to have set
    // itself up by the time the copy is returned.
    EXPECT_TRUE(list->isInit);
    EXPECT_EQ(list->ShowRefreshLimit, 7);
    EXPECT_TRUE(list->MainShowLast);
    // The template gives the list no scroll view of its own. The list has to take the one beside
    // it, which the two false settings below identify as the QuixScrollRect from the template.
    ASSERT_NE(list->scrollView.Get(), nullptr);
    EXPECT_FALSE(list->scrollView->horizontal);
    EXPECT_FALSE(list->scrollView->inertia);
    engine::Transform* content = window->GetTransform()->Find("Content");
    EXPECT_EQ(list->content(), content->GetComponent<engine::RectTransform>());
    // The template puts only a RectTransform and a VerticalLayoutGroup on Content, so this
    // component is one that the list's own setup has to add.
    EXPECT_NE(content->GetComponent<QuixListViewLayoutContentCtrl>(), nullptr);
    // The template turns horizontal off, which leaves the vertical axis, and that is axis 1.
    EXPECT_EQ(list->DragAxis(), 1);

    auto* grid = window->GetTransform()->Find("Grid")->GetComponent<QuixMultipleListView>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->arrangement, QuixMultipleListView::Arrangement::Horizontal);
    // The pair [4, 6] is read as x then y, so y is 6. Checking the second number also catches a
    // value spread over both axes.
    EXPECT_FLOAT_EQ(grid->spacingSize.y, 6.0f);
    EXPECT_EQ(grid->FrameRefreshCount, 9);
    // GridContent is given no size in the template. The expected 500 is the width of Grid's own
    // rect, [500, 350].
    EXPECT_FLOAT_EQ(grid->OriContentSize.x, 500.0f);

    engine::Transform* free = window->GetTransform()->Find("Free");
    auto* freeScroll = free->GetComponent<UScrollRect>();
    ASSERT_NE(freeScroll, nullptr);
    EXPECT_EQ(freeScroll->content.Get(), free->Find("FreeContent")->GetComponent<engine::RectTransform>());
    EXPECT_EQ(freeScroll->viewport.Get(), free->GetComponent<engine::RectTransform>());
    EXPECT_FLOAT_EQ(freeScroll->decelerationRate, 0.3f);
    EXPECT_FLOAT_EQ(freeScroll->f, 2.5f);
}

// Every field the scroll views take from a template (on an inactive object, so nothing runs), and
// references that move to the copy's own objects.
TEST(ListTemplateTest, TemplatesSetEveryScrollViewFieldAndCopiesReferToTheirOwnObjects) {
    RegisterScrollViewTypes();
    engine::test::ScratchDir dir;
    engine::Player player;
    // Objects A and B serve as targets for fields of both kinds, game objects and rects. The
    // m_IrregulerCell array lists them as B, A while GameObjectTmpls lists them as A, B, so a
    // reader that ignored the order would fail one of the two.
    dir.Write("Assets/Views.prefab", R"({"name": "Views", "active": false, "components": [
        {"type": "RectTransform"},
        {"type": "UICircularScrollView", "m_PointingFirstArrow": "A", "m_PointingEndArrow": "B",
         "m_IrregulerCell": ["B", "A"], "m_curCellType": "Fade", "m_dragMuiscEnd": 3,
         "m_dragMuisc": 4, "m_MuiscMinDistance": 12.5, "showDelay": 0.5, "m_IsShowArrow": false},
        {"type": "UICustomScrollRect", "m_CellGameObject": "A", "m_Spacing": 7, "content": "A",
         "viewport": "B", "horizontal": false, "vertical": true, "inertia": false, "elasticity": 0.25,
         "decelerationRate": 0.5},
        {"type": "UIShrinkList", "GameObjectTmpls": ["A", "B"], "m_Spacing": 3},
        {"type": "BannerScrollView", "mCellSize": [300, 200], "mSpacing": [20, 0],
         "MMoveAxisType": "Vertical", "mLoopDirType": "RightOrUp", "mTweenStepNum": 40,
         "endDragDistance": 80, "mLoopSpaceTime": 2.5, "mAutoLoop": true, "mDrag": true},
        {"type": "UILoopListSingleItemDataSource", "item": "A"},
        {"type": "ScrollBarHide", "isVertical": false, "trans": [1, 0.5, 0, 0.25]},
        {"type": "LoopScrollRect", "content": "A", "vertical": false, "totalCount": 9, "spacing": 4},
        {"type": "LoopVerticalScrollRectMulti", "content": "B", "totalCount": 5, "spacing": 2}],
      "children": [{"name": "A", "components": [{"type": "RectTransform"}]},
                   {"name": "B", "components": [{"type": "RectTransform"}]}]})");
    engine::ResourceComponent resources(dir.Path(), engine::AssetFolder::ReadOn::Caller);
    engine::GameObject* loaded = LoadListTemplate(resources, player, "Assets/Views.prefab");
    ASSERT_NE(loaded, nullptr);
    engine::GameObject* copy = engine::Instantiate(loaded);
    engine::Transform* root = copy->GetTransform();
    // A and B are looked up under the copy's root. A field that still pointed at the loaded
    // template's children would have the right name but another address, and the pointer
    // comparisons below would fail.
    engine::GameObject* a = root->Find("A")->GetGameObject();
    engine::GameObject* b = root->Find("B")->GetGameObject();
    // The same template string "A" has to become a GameObject or a RectTransform depending on the
    // type of the field that takes it, so both forms are kept for comparison.
    engine::RectTransform* aRect = a->GetComponent<engine::RectTransform>();
    engine::RectTransform* bRect = b->GetComponent<engine::RectTransform>();

    auto* circular = copy->GetComponent<UICircularScrollView>();
    ASSERT_NE(circular, nullptr);
    EXPECT_EQ(circular->m_PointingFirstArrow.Get(), a);
    EXPECT_EQ(circular->m_PointingEndArrow.Get(), b);
    // The size is asserted before the elements are read, because indexing past the end of a vector
    // is undefined. The elements must then come in the written order, B first.
    ASSERT_EQ(circular->m_IrregulerCell.size(), 2u);
    EXPECT_EQ(circular->m_IrregulerCell[0].Get(), b);
    EXPECT_EQ(circular->m_IrregulerCell[1].Get(), a);
    // Enumerations are written by name in the template, here "Fade", and must arrive as the
    // matching enumerator.
    EXPECT_EQ(circular->m_curCellType, UICircularScrollView::e_CellAnimType::Fade);
    EXPECT_EQ(circular->m_dragMuiscEnd, 3);
    EXPECT_EQ(circular->m_dragMuisc, 4);
    EXPECT_FLOAT_EQ(circular->m_MuiscMinDistance, 12.5f);
    EXPECT_FLOAT_EQ(circular->showDelay, 0.5f);
    EXPECT_FALSE(circular->m_IsShowArrow);

    auto* custom = copy->GetComponent<UICustomScrollRect>();
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->m_CellGameObject.Get(), a);
    EXPECT_FLOAT_EQ(custom->m_Spacing, 7.0f);
    // The scroll settings, from content to decelerationRate, are taken by the same component entry
    // as the class's own m_ fields above.
    EXPECT_EQ(custom->content.Get(), aRect);
    EXPECT_EQ(custom->viewport.Get(), bRect);
    EXPECT_FALSE(custom->horizontal);
    EXPECT_TRUE(custom->vertical);
    EXPECT_FALSE(custom->inertia);
    EXPECT_FLOAT_EQ(custom->elasticity, 0.25f);
    EXPECT_FLOAT_EQ(custom->decelerationRate, 0.5f);

    auto* shrink = copy->GetComponent<UIShrinkList>();
    ASSERT_NE(shrink, nullptr);
    ASSERT_EQ(shrink->GameObjectTmpls.size(), 2u);
    EXPECT_EQ(shrink->GameObjectTmpls[0].Get(), a);
    EXPECT_EQ(shrink->GameObjectTmpls[1].Get(), b);
    EXPECT_FLOAT_EQ(shrink->m_Spacing, 3.0f);

    auto* banner = copy->GetComponent<BannerScrollView>();
    ASSERT_NE(banner, nullptr);
    // A two-number array becomes a vector in x, y order: [300, 200] gives x 300 and y 200.
    EXPECT_EQ(banner->mCellSize, (engine::Vector2{300, 200}));
    EXPECT_EQ(banner->mSpacing, (engine::Vector2{20, 0}));
    EXPECT_EQ(banner->MMoveAxisType, BannerScrollView::AxisType::Vertical);
    EXPECT_EQ(banner->mLoopDirType, BannerScrollView::LoopDirType::RightOrUp);
    EXPECT_EQ(banner->mTweenStepNum, 40);
    EXPECT_FLOAT_EQ(banner->endDragDistance, 80.0f);
    EXPECT_FLOAT_EQ(banner->mLoopSpaceTime, 2.5f);
    EXPECT_TRUE(banner->mAutoLoop);
    EXPECT_TRUE(banner->mDrag);

    EXPECT_EQ(copy->GetComponent<UILoopListSingleItemDataSource>()->item.Get(), a);
    auto* hide = copy->GetComponent<ScrollBarHide>();
    EXPECT_FALSE(hide->isVertical);
    // The four numbers fill the color in the order red, green, blue, alpha, so [1, 0.5, 0, 0.25]
    // has an alpha of 0.25.
    EXPECT_TRUE(hide->trans.Equals(engine::Color{1, 0.5f, 0, 0.25f}));

    // The copy carries two loop scroll views, and the multi one converts to this type as well. The
    // lookup has to give the plain one, listed first, with content A and 9 entries, and not the
    // other with content B and 5.
    auto* loop = copy->GetComponent<engine::LoopScrollRect>();
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->content.Get(), aRect);
    EXPECT_FALSE(loop->vertical);
    EXPECT_EQ(loop->totalCount, 9);
    EXPECT_FLOAT_EQ(loop->spacing, 4.0f);
    auto* multi = copy->GetComponent<engine::LoopVerticalScrollRectMulti>();
    // Both lookups must find separate components. If they met on one object, the two sets of
    // expected values could not both hold.
    EXPECT_NE(static_cast<engine::LoopScrollRect*>(multi), loop);
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->content.Get(), bRect);
    EXPECT_EQ(multi->totalCount, 5);
    EXPECT_FLOAT_EQ(multi->spacing, 2.0f);
}

}  // namespace
