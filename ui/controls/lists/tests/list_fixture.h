#pragma once
// A vertical scroll view of the reusing lists: a 300 x 400 view on a canvas, its content anchored
// at the view's top-left corner and sized by a vertical layout group with a size fitter, and item
// templates of a fixed height. The lists' data is a vector of heights; the update callback records
// each call.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"
#include "ui/controls/lists/quix_list_view_layout.h"
#include "ui/controls/lists/quix_scroll_rect.h"

namespace lists_test {

struct UpdateCall {
    QuixListViewItem* item;
    std::int32_t index;
};

class VerticalListFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        engine::RectTransform::GetOrAdd(canvas)->SetSizeDelta(engine::Vector2{1080.0f, 1920.0f});
        canvas->AddComponent<engine::Canvas>();
        view = engine::GameObject::Create("List");
        view->GetTransform()->SetParent(canvas->GetTransform(), false);
        engine::RectTransform::GetOrAdd(view)->SetSizeDelta(engine::Vector2{300.0f, 400.0f});
        scroll = view->AddComponent<QuixScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        scroll->inertia = false;
        engine::GameObject* inside = engine::GameObject::Create("Content");
        inside->GetTransform()->SetParent(view->GetTransform(), false);
        content = engine::RectTransform::GetOrAdd(inside);
        content->SetAnchorMin(engine::Vector2{0.0f, 1.0f});
        content->SetAnchorMax(engine::Vector2{0.0f, 1.0f});
        content->SetPivot(engine::Vector2{0.0f, 1.0f});
        content->SetSizeDelta(engine::Vector2{300.0f, 0.0f});
        content->SetAnchoredPosition(engine::Vector2{0.0f, 0.0f});
        group = inside->AddComponent<engine::VerticalLayoutGroup>();
        group->spacing = 10.0f;
        group->padding.top = 5;
        group->childControlHeight = false;
        group->childForceExpandHeight = false;
        inside->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        scroll->content = content;
        templateA = MakeTemplate("A", 100.0f);
        templateB = MakeTemplate("B", 100.0f);
    }

    engine::GameObject* MakeTemplate(const std::string& name, float height) {
        engine::GameObject* go = engine::GameObject::Create(name);
        engine::RectTransform::GetOrAdd(go)->SetSizeDelta(engine::Vector2{300.0f, height});
        return go;
    }

    // Hooks the callbacks: templateA for every entry unless `pick` says otherwise; the heights of
    // the entries are set on update.
    template <class List>
    void Hook(List* list) {
        list->onItemCount = QuixListViewBase::ItemCountFunc::FromCallable(
            [this](QuixListViewBase*) { return static_cast<std::int32_t>(heights.size()); });
        list->onGetTemplate = QuixListViewBase::GetTemplateFunc::FromCallable(
            [this](std::int32_t index) { return pickB(index) ? templateB : templateA; });
        list->onUpdateItem = QuixListViewBase::UpdateItemAction::FromCallable(
            [this](QuixListViewItem* item, std::int32_t index) {
                updates.push_back(UpdateCall{item, index});
                if (index >= 0 && static_cast<std::size_t>(index) < heights.size()) {
                    engine::RectTransform* rect = item->RectTrans();
                    rect->SetSizeDelta(
                        engine::Vector2{rect->SizeDelta().x, heights[static_cast<std::size_t>(index)]});
                }
            });
    }

    QuixListViewLayout* MakeLayoutList() {
        auto* list = view->AddComponent<QuixListViewLayout>();
        Hook(list);
        return list;
    }

    std::vector<std::int32_t> ShownIndexes(const QuixListViewReuseBase* list) const {
        std::vector<std::int32_t> out;
        for (const auto& ref : list->ShowItems())
            out.push_back(ref ? ref->Index() : -99);
        return out;
    }

    // Where an item view's top edge lies on the screen, relative to the view's top edge.
    float TopInView(QuixListViewItem* item) const {
        return item->RectTrans()->AnchoredPosition().y + content->AnchoredPosition().y;
    }

    bool (*pickB)(std::int32_t) = [](std::int32_t) { return false; };
    engine::Player player;
    engine::GameObject* view = nullptr;
    QuixScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    engine::VerticalLayoutGroup* group = nullptr;
    engine::GameObject* templateA = nullptr;
    engine::GameObject* templateB = nullptr;
    std::vector<float> heights;
    std::vector<UpdateCall> updates;
};

// A list of n entries of the same height.
inline std::vector<float> Heights(int n, float h = 100.0f) {
    return std::vector<float>(static_cast<std::size_t>(n), h);
}

}  // namespace lists_test
