// The script surface of the reusing lists: the QuixListViewBase operations every list shares, the
// script lists, their items and the scroll view.

#include "ui/controls/lists/list_scripts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "script/lua/script_binder.h"
#include "ui/controls/lists/lua_quix_list_view.h"
#include "ui/controls/lists/pm_quix_list_view.h"
#include "ui/controls/lists/quix_list_view_base.h"
#include "ui/controls/lists/quix_list_view_item.h"
#include "ui/controls/lists/quix_list_view_layout.h"
#include "ui/controls/lists/quix_list_view_simple.h"
#include "ui/controls/lists/quix_multiple_list_view.h"
#include "ui/controls/lists/quix_scroll_helpers.h"
#include "ui/controls/lists/quix_scroll_rect.h"
#include "ui/controls/lists/scroll_view_fields.h"

// Adds the item class to the script binder; BindListControlScripts calls it with no item at hand,
// so it describes the class and touches no live item. Index and IsSelected come with a setter, so
// an assignment from a script runs SetIndex or SetIsSelected instead of writing a field. listView,
// TemplateObj and RectTrans are given a getter alone. listView is held through a handle, hence the
// lambda that hands out the object itself.
void QuixListViewItem::BindScript(ScriptBinder& b) {
    using I = QuixListViewItem;
    b.Class<I>()
        .Base<engine::Component>()
        .Property("Index", &I::Index, &I::SetIndex)
        .Property("IsSelected", &I::IsSelected, &I::SetIsSelected)
        .Property("listView", [](I& self) { return self.listView.Get(); })
        .Property("TemplateObj", &I::TemplateObj)
        .Property("RectTrans", &I::RectTrans)
        .Field("OnSelectedEvent", &I::OnSelectedEvent)
        .Field("OnAddEvent", &I::OnAddEvent)
        .Field("OnRemoveEvent", &I::OnRemoveEvent)
        .Method("SetSelected", &I::SetSelected)
        .Method("OnAdd", &I::OnAdd)
        .Method("OnRemove", &I::OnRemove);
}

// Builds on the QuixListViewItem binding, so Index, the selection members and the three events
// come from there and are not listed again. The table is read as a property but set through
// SetTable, which keeps the change of table inside one method.
void LuaListItem::BindScript(ScriptBinder& b) {
    b.Class<LuaListItem>()
        .Base<QuixListViewItem>()
        .Property("table", [](LuaListItem& self) { return self.table(); })
        .Method("SetTable", &LuaListItem::SetTable);
}

// Holds the operations that the lists below inherit through Base, so a method added here reaches
// them all without another entry. The three on... callbacks are plain fields: a script assigns
// them directly, and no list method runs at that moment. SelectedIndex is a plain field too, so
// writing it does not go through SelectAtIndex; a script that wants the selection carried out
// calls that method or SetViewAndSelect.
void QuixListViewBase::BindScript(ScriptBinder& b) {
    using L = QuixListViewBase;
    b.Class<L>()
        .Base<engine::Component>()
        .Property("RectTrans", &L::RectTrans)
        .Field("SelectedIndex", &L::SelectedIndex)
        .Property("content", &L::content)
        .Field("isInit", &L::isInit)
        .Field("onGetTemplate", &L::onGetTemplate)
        .Field("onItemCount", &L::onItemCount)
        .Field("onUpdateItem", &L::onUpdateItem)
        .Method("Init", &L::Init)
        .Method("Show", &L::Show)
        .Method("Clear", &L::Clear)
        .Method("Insert", &L::Insert)
        .Method("Remove", &L::Remove)
        .Method("SelectAtIndex", &L::SelectAtIndex)
        .Method("SetViewAndSelect", &L::SetViewAndSelect)
        .Method("SetViewIndex", &L::SetViewIndex)
        .Method("UpdateItem", &L::UpdateItem)
        .Method("UpdateItems", &L::UpdateItems);
}

void QuixScrollRect::BindScript(ScriptBinder& b) {
    b.Class<QuixScrollRect>()
        .Base<engine::ScrollRect>()
        .Method("SetContentPosition", &QuixScrollRect::SetContentPosition)
        .Field("elasticity", &QuixScrollRect::elasticity);
}

// Init is offered in two forms, with no arguments and with four script references (count, object,
// template, update). Each has its own lambda, which pins the name to one parameter list. Clear is
// wrapped likewise, and the call is looked up from LuaQuixListView, so this class's Clear is used
// where it has one of its own.
void LuaQuixListView::BindScript(ScriptBinder& b) {
    using L = LuaQuixListView;
    // The layout class adds no members for scripts; it is entered to link the chain
    // LuaQuixListView, QuixListViewLayout, QuixListViewReuseBase, QuixListViewBase. Through that
    // chain a script list gets Show, Insert, SetViewIndex and the rest.
    b.Class<QuixListViewLayout>().Base<QuixListViewReuseBase>();
    b.Class<L>()
        .Base<QuixListViewLayout>()
        .Property("ListView", &L::ListView)
        .Field("IsClearScrollViewContent", &L::IsClearScrollViewContent)
        .Method("Init", [](L& self) { self.Init(); })
        .Method("Init", [](L& self, lua::LuaRef count, lua::LuaRef object, lua::LuaRef templateFn,
                           lua::LuaRef update) { self.Init(count, object, templateFn, update); })
        .Method("OnShow", &L::OnShow)
        .Method("ClearShow", &L::ClearShow)
        .Method("AddList", &L::AddList)
        .Method("Clear", [](L& self) { self.Clear(); })
        .Method("GetBottomIdx", &L::GetBottomIdx)
        .Method("IsEnd", &L::IsEnd)
        .Method("IsTop", &L::IsTop)
        .Method("SetShowItemHVByIdx", &L::SetShowItemHVByIdx)
        .Method("SetElasSticity", &L::SetElasSticity)
        .Method("SetLuaRectValueChanged", &L::SetLuaRectValueChanged);
}

// The grid counterpart of LuaQuixListView, with the same two forms of Init. Script code meant for
// both kinds can count on ListView, Init, OnShow, ClearShow and IsEnd besides the shared base
// operations; IsTop, GetBottomIdx, AddList and the scroll setters are bound for the other list
// only.
void LuaQuixMultipleListView::BindScript(ScriptBinder& b) {
    using L = LuaQuixMultipleListView;
    // Entered without members, as the link between the script grid and the reusing base.
    b.Class<QuixMultipleListView>().Base<QuixListViewReuseBase>();
    b.Class<L>()
        .Base<QuixMultipleListView>()
        .Property("ListView", &L::ListView)
        .Method("Init", [](L& self) { self.Init(); })
        .Method("Init", [](L& self, lua::LuaRef count, lua::LuaRef object, lua::LuaRef templateFn,
                           lua::LuaRef update) { self.Init(count, object, templateFn, update); })
        .Method("OnShow", &L::OnShow)
        .Method("ClearShow", &L::ClearShow)
        .Method("IsEnd", &L::IsEnd);
}

// Enters the whole family in one pass. The two intermediate classes QuixListViewLayout and
// QuixMultipleListView are not named here because the bindings of their script lists enter them. A
// new list needs a call here for scripts and, separately, an entry in RegisterListControlTypes for
// templates.
void BindListControlScripts(ScriptBinder& b) {
    // The reusing base is entered by its parent link alone; its script members are those of
    // QuixListViewBase, bound in the next call.
    b.Class<QuixListViewReuseBase>().Base<QuixListViewBase>();
    QuixListViewBase::BindScript(b);
    QuixListViewItem::BindScript(b);
    LuaListItem::BindScript(b);
    QuixScrollRect::BindScript(b);
    LuaQuixListView::BindScript(b);
    LuaQuixMultipleListView::BindScript(b);
    PmQuix::QuixListView::BindScript(b);
    b.Class<QuixListViewSimple>().Base<QuixListViewBase>().Method("GetAllItems",
                                                                  &QuixListViewSimple::GetAllItems);
    // This class hangs directly under Component, not under QuixListViewBase. It therefore needs
    // its own Show and its own three callbacks, and operations such as Insert or SelectAtIndex are
    // not offered on it, although the callback names are the same.
    b.Class<QuixListViewLimite>()
        .Base<engine::Component>()
        .Method("Show", &QuixListViewLimite::Show)
        .Method("Hidden", &QuixListViewLimite::Hidden)
        .Field("maxDisplayItemCount", &QuixListViewLimite::maxDisplayItemCount)
        .Field("onGetTemplate", &QuixListViewLimite::onGetTemplate)
        .Field("onItemCount", &QuixListViewLimite::onItemCount)
        .Field("onUpdateItem", &QuixListViewLimite::onUpdateItem);
    using D = QuixScorllDragover;
    // Each name is paired with its enumerator explicitly, so reordering the C++ enum does not
    // shift what a script name means; renaming a string here does break the scripts that use it.
    b.Enum<D::OverBordType>({{"Top", D::OverBordType::Top},
                             {"Bottom", D::OverBordType::Bottom},
                             {"Left", D::OverBordType::Left},
                             {"Right", D::OverBordType::Right}});
    // The lambda around RemoveOnDragOver fixes the script call at exactly one argument, a
    // DragOverAction, and returns nothing.
    b.Class<D>()
        .Base<engine::Component>()
        .Method("AddOnDragOver", &D::AddOnDragOver)
        .Method("RemoveOnDragOver", [](D& self, D::DragOverAction action) { self.RemoveOnDragOver(action); })
        .Method("ScrollReset", &D::ScrollReset)
        .Field("DragToggleSize", &D::DragToggleSize)
        .Field("DragTimeout", &D::DragTimeout);
    b.Class<UScrollRect>()
        .Base<engine::ScrollRect>()
        .Field("f", &UScrollRect::f)
        .Field("callback1", &UScrollRect::callback1)
        .Field("callback2", &UScrollRect::callback2);
}

// Only the parent link is given. Its own settings, such as m_defaultSize and
// isEnableRefreshContent, get no script names here and are set through the template fields in
// RegisterListControlTypes.
void PmQuix::QuixListView::BindScript(ScriptBinder& b) {
    b.Class<PmQuix::QuixListView>().Base<QuixListViewReuseBase>();
}

// Ties the names used in templates to component classes, then declares which of their fields a
// template may set. The registrations run on each call, while the field declarations sit behind a
// static and run once.
void RegisterListControlTypes() {
    // The same class is entered under two names, this plain one and PmQuix.QuixListView further
    // down.
    engine::ComponentTypes::Register<PmQuix::QuixListView>("QuixListView");
    // The two base lists pass nullptr explicitly where the other classes leave the second argument
    // out, so these two lines are not interchangeable with the short form.
    engine::ComponentTypes::Register<QuixListViewBase>("QuixListViewBase", nullptr);
    engine::ComponentTypes::Register<QuixListViewReuseBase>("QuixListViewReuseBase", nullptr);
    engine::ComponentTypes::Register<QuixListViewItem>("QuixListViewItem");
    engine::ComponentTypes::Register<LuaListItem>("LuaListItem");
    engine::ComponentTypes::Register<QuixScrollRect>("QuixScrollRect");
    engine::ComponentTypes::Register<QuixListViewLayoutContentCtrl>("QuixListViewLayoutContentCtrl");
    engine::ComponentTypes::Register<QuixListViewLayout>("QuixListViewLayout");
    engine::ComponentTypes::Register<QuixMultipleListView>("QuixMultipleListView");
    engine::ComponentTypes::Register<LuaQuixListView>("LuaQuixListView");
    engine::ComponentTypes::Register<LuaQuixMultipleListView>("LuaQuixMultipleListView");
    engine::ComponentTypes::Register<PmQuix::QuixListView>("PmQuix.QuixListView");
    engine::ComponentTypes::Register<QuixListViewSimple>("QuixListViewSimple");
    engine::ComponentTypes::Register<QuixListViewLimite>("QuixListViewLimite");
    engine::ComponentTypes::Register<QuixScorllDragover>("QuixScorllDragover");
    engine::ComponentTypes::Register<UScrollRect>("UScrollRect");
    // A function-local static is initialised once, on the first pass, so a second call of
    // RegisterListControlTypes does not declare the fields again. The bool itself carries no
    // information.
    static const bool fields = [] {
        using engine::resource_detail::TemplateFields;
        ScrollViewFields(TemplateFields<QuixScrollRect>("QuixScrollRect"));
        using L = QuixListViewLayout;
        TemplateFields<L>("QuixListViewLayout")
            .Int("ShowRefreshLimit", &L::ShowRefreshLimit)
            .Int("UpdateRefreshLimit", &L::UpdateRefreshLimit)
            .Bool("MainShowLast", &L::MainShowLast);
        using LL = LuaQuixListView;
        // The address of an inherited member has the base class in its type, even when written as
        // LL::ShowRefreshLimit; the casts turn it into a member of LuaQuixListView. The list
        // repeats the three fields of QuixListViewLayout, so a template field added to one name
        // must be added to the other if both are to take it.
        TemplateFields<LL>("LuaQuixListView")
            .Int("ShowRefreshLimit", static_cast<std::int32_t LL::*>(&LL::ShowRefreshLimit))
            .Int("UpdateRefreshLimit", static_cast<std::int32_t LL::*>(&LL::UpdateRefreshLimit))
            .Bool("MainShowLast", static_cast<bool LL::*>(&LL::MainShowLast));
        using G = QuixMultipleListView;
        // Shared by the two grid names below, so that both accept the same spelling of the
        // directions.
        const std::vector<std::pair<std::string, G::Arrangement>> gridArrangements{
            {"Horizontal", G::Arrangement::Horizontal}, {"Vertical", G::Arrangement::Vertical}};
        TemplateFields<G>("QuixMultipleListView")
            .Bool("IsAutoExpandViewContentSize", &G::IsAutoExpandViewContentSize)
            .Enum("arrangement", &G::arrangement, gridArrangements)
            .Vector2Field("spacingEdge", &G::spacingEdge)
            .Vector2Field("spacingSize", &G::spacingSize)
            .Int("FrameRefreshCount", &G::FrameRefreshCount);
        using LG = LuaQuixMultipleListView;
        TemplateFields<LG>("LuaQuixMultipleListView")
            .Bool("IsAutoExpandViewContentSize", static_cast<bool LG::*>(&LG::IsAutoExpandViewContentSize))
            .Enum("arrangement", static_cast<G::Arrangement LG::*>(&LG::arrangement), gridArrangements)
            .Vector2Field("spacingEdge", static_cast<engine::Vector2 LG::*>(&LG::spacingEdge))
            .Vector2Field("spacingSize", static_cast<engine::Vector2 LG::*>(&LG::spacingSize))
            .Int("FrameRefreshCount", static_cast<std::int32_t LG::*>(&LG::FrameRefreshCount));
        using V = PmQuix::QuixListView;
        // The directions are written out again because they are named through this class's
        // Arrangement; a new direction has to be added both here and in gridArrangements.
        TemplateFields<V>("PmQuix.QuixListView")
            .Bool("IsAutoExpandViewContentSize", &V::IsAutoExpandViewContentSize)
            .Enum("arrangement", &V::arrangement,
                  {{"Horizontal", V::Arrangement::Horizontal}, {"Vertical", V::Arrangement::Vertical}})
            .Vector2Field("spacingEdge", &V::spacingEdge)
            .Vector2Field("spacingSize", &V::spacingSize)
            .Float("m_defaultSize", &V::m_defaultSize)
            .Bool("isEnableRefreshContent", &V::isEnableRefreshContent);
        TemplateFields<QuixListViewSimple>("QuixListViewSimple")
            .ComponentOf<engine::ScrollRect>("scrollView", &QuixListViewSimple::scrollView);
        TemplateFields<QuixListViewLimite>("QuixListViewLimite")
            .ComponentOf<engine::ScrollRect>("scrollRect", &QuixListViewLimite::scrollRect)
            .Int("maxDisplayItemCount", &QuixListViewLimite::maxDisplayItemCount);
        // ScrollView asks for a QuixScrollRect, whereas the two lists above are content with a
        // plain engine ScrollRect.
        TemplateFields<QuixScorllDragover>("QuixScorllDragover")
            .ComponentOf<QuixScrollRect>("ScrollView", &QuixScorllDragover::ScrollView)
            .Float("DragToggleSize", &QuixScorllDragover::DragToggleSize)
            .Float("DragTimeout", &QuixScorllDragover::DragTimeout);
        // ScrollViewFields hands the builder back, so the class's own field is chained after the
        // shared ones. The two callbacks of UScrollRect can be set from scripts only.
        ScrollViewFields(TemplateFields<UScrollRect>("UScrollRect")).Float("f", &UScrollRect::f);
        return true;
    }();
    (void)fields;
}
