#pragma once
// A preview of a list view on its template object: five items drawn from child 1 of "Viewport",
// each showing one of its first three children at random; the P key lays the list out again.
// Meant to be removed from the prefab once the layout is checked. Main thread only.

#include <cstdint>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "ui/controls/lists/quix_list_view_base.h"

class ListViewPreview : public engine::MonoBehaviour {
public:
    void Start() override;
    void Update() override;
    // The item's first three children: one shown (chosen at random), the others hidden.
    static void OnUpdateItem(QuixListViewItem* item, std::int32_t index);

    std::int32_t mCount = 5;

private:
    engine::Ref<QuixListViewBase> m_list;
    engine::Ref<engine::GameObject> m_template;
};
