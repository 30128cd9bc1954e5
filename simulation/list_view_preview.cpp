/*
 * Fills a list view with sample items so that its layout can be looked at in a running scene.
 * Start finds the list on the same object, takes the template from the viewport and hands the list
 * its callbacks; after that the list asks for count, template and item updates through them.
 * Update works only with the list that Start stored, and stays idle without one.
 */
#include "simulation/list_view_preview.h"

#include <algorithm>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "ui/controls/lists/quix_list_view_item.h"
#include "ui/controls/lists/quix_multiple_list_view.h"

void ListViewPreview::Start() {
    RW_PATCH(ListViewPreview, Start);
    QuixListViewBase* list = GetGameObject()->GetComponent<QuixListViewBase>();
    if (!list) {
        engine::Debug::LogError("ListViewPreview: no list view on '" + GetGameObject()->Name() + "'");
        return;
    }
    m_list = list;
    engine::Transform* viewport = GetTransform()->Find("Viewport");
    // The template is the second child, so at least two are needed. It is hidden because it serves
    // as the pattern for the items; without it m_template stays empty and the template callback
    // returns null.
    if (viewport && viewport->ChildCount() > 1) {
        engine::GameObject* item = viewport->GetChild(1)->GetGameObject();
        item->SetActive(false);
        m_template = item;
    }
    // The callbacks capture a Ref and not a bare this, and check it at each call: with the preview
    // gone they answer 0 items and no template.
    engine::Ref<ListViewPreview> self(this);
    list->onItemCount = QuixListViewBase::ItemCountFunc::FromCallable([self](QuixListViewBase*) {
        const ListViewPreview* preview = self.Get();
        return preview ? preview->mCount : 0;
    });
    list->onGetTemplate =
        QuixListViewBase::GetTemplateFunc::FromCallable([self](std::int32_t) -> engine::GameObject* {
            const ListViewPreview* preview = self.Get();
            return preview ? preview->m_template.Get() : nullptr;
        });
    list->onUpdateItem = &ListViewPreview::OnUpdateItem;
    list->Show(false);
    engine::Debug::LogError("出现此提示，请删除Prefab上脚本ListViewPreview");
}

void ListViewPreview::OnUpdateItem(QuixListViewItem* item, std::int32_t) {
    if (!item) return;
    engine::Debug::LogError("=========>>>>>>>>>>>");
    engine::Transform* t = item->GetTransform();
    const int shown = engine::Random::Range(0, 3);
    // The bound keeps GetChild within the existing children; a fourth child and those after it
    // keep their state.
    for (int i = 0; i < std::min(3, t->ChildCount()); ++i)
        t->GetChild(i)->GetGameObject()->SetActive(i == shown);
}

void ListViewPreview::Update() {
    RW_PATCH(ListViewPreview, Update);
    QuixListViewBase* list = m_list.Get();
    if (!list || !engine::Input::GetKeyDown(engine::KeyCode::P)) return;
    if (auto* grid = dynamic_cast<QuixMultipleListView*>(list))
        if (auto* rect = GetGameObject()->GetComponent<engine::RectTransform>()) {
            // Only a QuixMultipleListView takes a content size. It is set before Clear and Show so
            // that the new layout uses the current rectangle.
            const engine::Rect r = rect->GetRect();
            grid->SetViewContentSize({r.width, r.height});
        }
    list->Clear();
    list->Show(false);
}
