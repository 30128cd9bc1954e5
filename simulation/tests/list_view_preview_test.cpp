// The list-view preview: five items from the viewport's second child, each showing one of its
// first three children, and the P key laying the grid out again at the object's size.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "simulation/list_view_preview.h"
#include "ui/controls/lists/quix_list_view_item.h"
#include "ui/controls/lists/quix_multiple_list_view.h"

namespace {

engine::GameObject* PreviewChild(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->GetTransform()->SetParent(parent->GetTransform(), false);
    engine::RectTransform::GetOrAdd(go);
    return go;
}

TEST(ListViewPreviewTest, FiveItemsEachShowingOneVariant) {
    engine::Player player;
    engine::GameObject* view = engine::GameObject::Create("Preview");
    view->SetActive(false);
    engine::RectTransform::GetOrAdd(view)->SetSizeDelta({500.0f, 350.0f});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::GameObject* viewport = PreviewChild(view, "Viewport");
    PreviewChild(viewport, "Background");
    engine::GameObject* cell = PreviewChild(viewport, "Cell");
    engine::RectTransform::GetOrAdd(cell)->SetSizeDelta({100.0f, 100.0f});
    for (const char* variant : {"A", "B", "C", "D"})
        PreviewChild(cell, variant);
    engine::GameObject* content = PreviewChild(viewport, "Content");
    scroll->content = engine::RectTransform::GetOrAdd(content);
    auto* grid = view->AddComponent<QuixMultipleListView>();
    view->AddComponent<ListViewPreview>();
    view->SetActive(true);
    player.RunFrames(3);
    EXPECT_FALSE(cell->ActiveSelf());  // the template is hidden
    ASSERT_EQ(grid->ShowItems().size(), 5u);
    for (const auto& item : grid->ShowItems()) {
        engine::Transform* t = item->GetTransform();
        int shown = 0;
        for (int i = 0; i < 3; ++i)
            shown += t->GetChild(i)->GetGameObject()->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
    }
    // P: the grid takes this object's size and shows the list again.
    engine::RectTransform::GetOrAdd(view)->SetSizeDelta({300.0f, 200.0f});
    engine::Input::QueueKeys({engine::KeyCode::P});
    player.RunFrames(3);
    EXPECT_EQ(grid->GetViewContentSize(), (engine::Vector2{300.0f, 200.0f}));
    EXPECT_EQ(grid->ShowItems().size(), 5u);
}

}  // namespace
