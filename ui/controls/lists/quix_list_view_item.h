#pragma once
// The component on every item view of the reusing lists: the data index it shows, its owning
// list, the template it was cloned from (kept for life: it only ever goes back to that template's
// pool) and the selection, add and remove events.

#include <any>
#include <cstdint>

#include "foundation/base/delegate.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"

class QuixListViewBase;
class ScriptBinder;

class QuixListViewItem : public engine::MonoBehaviour {
public:
    using SelectedAction = Delegate<void(bool)>;
    using Action = Delegate<void()>;

    QuixListViewItem() = default;
    // A copy belongs to nobody and shows nothing until its list takes it.
    QuixListViewItem(const QuixListViewItem& other)
        : engine::MonoBehaviour(other),
          OnSelectedEvent(other.OnSelectedEvent),
          OnAddEvent(other.OnAddEvent),
          OnRemoveEvent(other.OnRemoveEvent) {}

    // Finds the rectangle.
    void Awake() override;

    std::int32_t Index() const { return m_index; }
    void SetIndex(std::int32_t index);
    // The owning list's selection is this item's index. Setting true selects it; setting false
    // clears the selection only when this item is the selected one.
    bool IsSelected() const;
    void SetIsSelected(bool selected);

    virtual void SetSelected(bool isSelected);
    // Raises OnAddEvent; the lists never call it.
    virtual void OnAdd();
    // Raises OnRemoveEvent; called when the list releases the item view.
    virtual void OnRemove();

    QuixListViewItem* TemplateObj() const { return m_templateObj.Get(); }
    engine::RectTransform* RectTrans();

    // Copies the template's whole object and returns its T, remembering the template.
    template <class T>
    static T* CloneFormObject(QuixListViewItem* tempReuseObj);

    static void BindScript(ScriptBinder& b);

    engine::Ref<QuixListViewBase> listView;
    SelectedAction OnSelectedEvent;
    Action OnAddEvent;
    Action OnRemoveEvent;
    std::any UserData;

private:
    std::int32_t m_index = 0;
    engine::Ref<QuixListViewItem> m_templateObj;
    engine::Ref<engine::RectTransform> rect;
};

template <class T>
T* QuixListViewItem::CloneFormObject(QuixListViewItem* tempReuseObj) {
    if (!tempReuseObj) return nullptr;
    engine::GameObject* copy = engine::Instantiate(tempReuseObj->GetGameObject());
    T* item = copy->GetComponent<T>();
    if (item) item->m_templateObj = tempReuseObj;
    return item;
}
