#pragma once
// The lists the script screens use: LuaQuixListView (on the layout list) and
// LuaQuixMultipleListView (on the grid) drive their item views through four script functions,
// called in this order for an entry that gets an item view: the template function (index), the
// object function (the item view's object; once per item view, its table is kept for life), the
// update function (table, index). The count function gives the number of entries. Indexes are
// 0-based. LuaListItem, the item component of their templates, keeps the item view's table.

#include <cstdint>

#include "foundation/base/delegate.h"
#include "platform/math/vector2.h"
#include "script/lua/lua_ref.h"
#include "ui/controls/lists/quix_list_view_layout.h"
#include "ui/controls/lists/quix_multiple_list_view.h"

class ScriptBinder;

class LuaListItem : public QuixListViewItem {
public:
    LuaListItem() = default;
    // A copy makes its own table at its first update.
    LuaListItem(const LuaListItem& other) : QuixListViewItem(other) {}

    const lua::LuaRef& table() const { return m_table; }
    void SetTable(lua::LuaRef table);

    static void BindScript(ScriptBinder& b);

private:
    lua::LuaRef m_table;
};

// The four script functions of a script list and the three list callbacks made of them.
class LuaListFunctions {
public:
    void Set(lua::LuaRef count, lua::LuaRef object, lua::LuaRef templateFn, lua::LuaRef update);
    // Calls the count function and keeps its answer in oldCount.
    std::int32_t Count();
    engine::GameObject* Template(std::int32_t index) const;
    // The item view must be a LuaListItem: its table is made once, then the update function runs.
    void Update(QuixListViewItem* item, std::int32_t index) const;
    void Install(QuixListViewBase& list);

    std::int32_t oldCount = 0;

private:
    lua::LuaRef m_count;
    lua::LuaRef m_object;
    lua::LuaRef m_template;
    lua::LuaRef m_update;
};

class LuaQuixListView : public QuixListViewLayout {
public:
    using ValueChangedAction = Delegate<void(engine::Vector2)>;

    LuaQuixListView() = default;
    LuaQuixListView(const LuaQuixListView& other)
        : QuixListViewLayout(other), IsClearScrollViewContent(other.IsClearScrollViewContent) {}

    // The layout list's own, then the three callbacks of the script functions.
    void Init() override;
    // The count, object, template and update functions, in this order.
    void Init(lua::LuaRef count, lua::LuaRef object, lua::LuaRef templateFn, lua::LuaRef update);
    QuixListViewBase* ListView() { return this; }
    // Show, then every shown item view updated when the count is above 0.
    void OnShow(bool isClear);
    void ClearShow();
    // Every view released; with IsClearScrollViewContent every object under the content destroyed
    // (the flag is set again after each Clear); the recorded sizes and any travel forgotten.
    void Clear() override;
    // Entries added before the shown ones: the shown item views keep their entries under the new
    // indexes.
    void AddList();
    std::int32_t GetBottomIdx();
    bool IsEnd();
    bool IsTop();
    void SetShowItemHVByIdx(std::int32_t idx);
    void SetElasSticity(float v);
    void SetLuaRectValueChanged(ValueChangedAction onValueChanged);
    std::int32_t OldCount() const { return m_functions.oldCount; }

    static void BindScript(ScriptBinder& b);

    bool IsClearScrollViewContent = true;
    ValueChangedAction m_OnValueChanged;

protected:
    void OnScrollValueChanged(engine::Vector2 value) override;

private:
    LuaListFunctions m_functions;
    engine::Ref<QuixScrollRect> m_elasticScroll;
};

class LuaQuixMultipleListView : public QuixMultipleListView {
public:
    LuaQuixMultipleListView() = default;
    LuaQuixMultipleListView(const LuaQuixMultipleListView& other) : QuixMultipleListView(other) {}

    void Init() override;
    void Init(lua::LuaRef count, lua::LuaRef object, lua::LuaRef templateFn, lua::LuaRef update);
    QuixListViewBase* ListView() { return this; }
    void OnShow(bool isClear);
    void ClearShow();
    // True when the last shown entry is the last one; an error when none is shown.
    bool IsEnd();
    std::int32_t OldCount() const { return m_functions.oldCount; }

    static void BindScript(ScriptBinder& b);

private:
    LuaListFunctions m_functions;
};
