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
#include "ui/controls/lists/list_scripts.h"
#include "ui/controls/lists/lua_quix_list_view.h"

namespace {

// The template, loaded through resources (which own it).
engine::GameObject* LoadListTemplate(engine::ResourceComponent& resources, engine::Player& player) {
    engine::GameObject* loaded = nullptr;
    std::string failure;
    engine::LoadAssetCallbacks callbacks;
    callbacks.success = [&](const std::string&, engine::Object* asset, float, const std::any&) {
        loaded = dynamic_cast<engine::GameObject*>(asset);
    };
    callbacks.failure = [&](const std::string&, engine::LoadResourceStatus, const std::string& message,
                            const std::any&) { failure = message; };
    resources.LoadAsset("Assets/List.prefab", engine::AssetKind::GameObject, callbacks);
    for (int i = 0; i < 3 && !loaded && failure.empty(); ++i)
        player.RunFrame();
    EXPECT_TRUE(failure.empty()) << failure;
    return loaded;
}

TEST(ListTemplateTest, TemplatesSetTheScrollViewTheLayoutListAndTheGrid) {
    RegisterListControlTypes();
    engine::test::ScratchDir dir;
    engine::Player player;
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
         "children": [{"name": "GridContent", "components": [{"type": "RectTransform"}]}]}]})");
    engine::ResourceComponent resources(dir.Path(), engine::AssetFolder::ReadOn::Caller);
    engine::GameObject* loaded = LoadListTemplate(resources, player);
    ASSERT_NE(loaded, nullptr);
    engine::GameObject* window = engine::Instantiate(loaded);
    auto* list = window->GetComponent<LuaQuixListView>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isInit);
    EXPECT_EQ(list->ShowRefreshLimit, 7);
    EXPECT_TRUE(list->MainShowLast);
    ASSERT_NE(list->scrollView.Get(), nullptr);
    EXPECT_FALSE(list->scrollView->horizontal);
    EXPECT_FALSE(list->scrollView->inertia);
    engine::Transform* content = window->GetTransform()->Find("Content");
    EXPECT_EQ(list->content(), content->GetComponent<engine::RectTransform>());
    EXPECT_NE(content->GetComponent<QuixListViewLayoutContentCtrl>(), nullptr);
    EXPECT_EQ(list->DragAxis(), 1);

    auto* grid = window->GetTransform()->Find("Grid")->GetComponent<QuixMultipleListView>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->arrangement, QuixMultipleListView::Arrangement::Horizontal);
    EXPECT_FLOAT_EQ(grid->spacingSize.y, 6.0f);
    EXPECT_EQ(grid->FrameRefreshCount, 9);
    EXPECT_FLOAT_EQ(grid->OriContentSize.x, 500.0f);
}

}  // namespace
