/*
 * Feeds engine::LoopScrollRect lists from script functions, with one adapter for a template chosen
 * per index and one for a single template. Show finds the scroll component, sets the adapter as
 * its source and refills it; the list then takes cells through GetObject, has them filled by
 * ProvideData and gives them back through ReturnObject. The UILoopListItem on a clone keeps its
 * Lua table while parked, so a reused cell brings the same table back. Init has to come before
 * Show, since the count, the tables and the updates come from the functions it stores.
 */
#include "ui/controls/lists/ui_loop_list_adapters.h"

#include <cstdint>
#include <cstdio>
#include <random>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/messages.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/ui/layout_element.h"
#include "script/lua/script_binder.h"

using engine::GameObject;
using engine::Transform;

namespace {

constexpr const char* kLoopCellReturn = "ScrollCellReturn";

// Back under the adapter, inactive.
void LoopParkUnder(Transform* trans, Transform* owner) {
    // Sent before the cell is switched off and moved, so a handler still finds it at its place in
    // the list.
    engine::SendMessage(trans->GetGameObject(), kLoopCellReturn);
    trans->GetGameObject()->SetActive(false);
    trans->SetParent(owner, false);
}

// Takes the last parked cell first. References whose object was destroyed while parked are dropped
// on the way; nullptr tells the caller to clone.
GameObject* LoopPop(std::vector<engine::Ref<GameObject>>& stack) {
    while (!stack.empty()) {
        GameObject* go = stack.back().Get();
        stack.pop_back();
        if (go) return go;
    }
    return nullptr;
}

}  // namespace

// ---- UILoopListItem ---------------------------------------------------------------------------

void UILoopListItem::SetPrefabName(const std::string& name) {
    RW_PATCH(UILoopListItem, SetPrefabName, name);
    m_PrefabName = name;
}

const std::string& UILoopListItem::GetPrefabName() const {
    return m_PrefabName;
}

// Builds the name from m_PrefabName, so that has to be set first: "Row" and 3 give "Row_3". The
// stored index is what the multi-template adapter's ReturnObject later uses to take the cell out
// of showItems.
void UILoopListItem::SetObjectName(int index) {
    RW_PATCH(UILoopListItem, SetObjectName, index);
    GetGameObject()->SetName(m_PrefabName + "_" + std::to_string(index));
    m_Index = index;
}

int UILoopListItem::GetObjectIndex() const {
    return m_Index;
}

void UILoopListItem::SetUniqueID() {
    RW_PATCH(UILoopListItem, SetUniqueID);
    // From the system, not a seeded stream: ids must not repeat across runs of one seed.
    thread_local std::mt19937_64 source = [] {
        // Runs once per thread; later ids continue the same generator.
        std::random_device device;
        std::seed_seq seeds{device(), device(), device(), device()};
        return std::mt19937_64(seeds);
    }();
    unsigned char bytes[16];
    for (int half = 0; half < 2; ++half) {
        const std::uint64_t word = source();
        for (int i = 0; i < 8; ++i)
            bytes[8 * half + i] = static_cast<unsigned char>(word >> (8 * i));
    }
    // Masking keeps the random low bits and fixes the high ones: 0xAB becomes 0x4B here, and 0xFF
    // becomes 0xBF in byte 8.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // the standard variant
    // 32 hex digits, 4 hyphens and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    m_UniqueID = text;
}

void UILoopListItem::SetLuaTable(const lua::LuaRef& t) {
    RW_PATCH(UILoopListItem, SetLuaTable, t);
    m_table = t;
}

const lua::LuaRef& UILoopListItem::GetLuaTable() const {
    return m_table;
}

void UILoopListItem::SetLuaUpdateFunc(const lua::LuaRef& luaUpdateItem) {
    RW_PATCH(UILoopListItem, SetLuaUpdateFunc, luaUpdateItem);
    m_luaUpdateItem = luaUpdateItem;
}

void UILoopListItem::ResetLayoutElement(float height) {
    RW_PATCH(UILoopListItem, ResetLayoutElement, height);
    if (!m_Element) m_Element = GetGameObject()->GetComponent<engine::LayoutElement>();
    engine::LayoutElement* element = m_Element.Get();
    if (!element) return;
    // A height of 0 means "keep": the present preferred height is written back. Another value
    // replaces it.
    element->SetPreferredHeight(height == 0.0f ? element->PreferredHeight() : height);
}

void UILoopListItem::UpdateItem(int index) {
    RW_PATCH(UILoopListItem, UpdateItem, index);
    StartCoroutine(UpdateLater(index));
}

// Reads the function and the table after the wait, so the call uses what they hold one frame after
// UpdateItem.
engine::Coroutine UILoopListItem::UpdateLater(int index) {
    auto next = engine::NextFrame();
    co_await next;
    if (m_luaUpdateItem.IsFunction()) m_luaUpdateItem.Call(m_table, index);
}

// ---- the multi-template adapter ---------------------------------------------------------------

void UILoopListDataSource::Init(const lua::LuaRef& getCount, const lua::LuaRef& getTable,
                                const lua::LuaRef& getGameObject, const lua::LuaRef& updateItem) {
    RW_PATCH(UILoopListDataSource, Init, getCount, getTable, getGameObject, updateItem);
    getLuaCount = getCount;
    getLuaTable = getTable;
    getLuaGameObject = getGameObject;
    luaUpdateItem = updateItem;
}

// The script picks the template for the index, and the template's name selects the stack, so
// templates with the same name share their parked cells. The result is nullptr when the script
// gives no template.
GameObject* UILoopListDataSource::GetObject(int index) {
    RW_PATCH(UILoopListDataSource, GetObject, index);
    GameObject* tmpl = getLuaGameObject.Call<GameObject*>(index);
    if (!tmpl) return nullptr;
    auto& stack = m_Pool_Type[std::string(tmpl->Name())];
    GameObject* go = LoopPop(stack);
    if (go) {
        go->SetActive(true);
    } else {
        go = engine::Object::Instantiate(tmpl);
        if (auto* item = go->GetComponent<UILoopListItem>()) {
            item->SetPrefabName(std::string(tmpl->Name()));
            item->ResetLayoutElement(0.0f);
            // Named before the script is asked for a table, so getLuaTable receives a clone that
            // already carries its index.
            item->SetObjectName(index);
            if (item->GetLuaTable().IsNil()) item->SetLuaTable(getLuaTable.Call<lua::LuaRef>(go));
        }
    }
    // Runs for reused and new cells alike: a parked cell still has the index of its last use, and
    // each handout gets a fresh id.
    if (auto* item = go->GetComponent<UILoopListItem>()) {
        item->SetObjectName(index);
        item->SetUniqueID();
    }
    go->SetActive(true);
    return go;
}

void UILoopListDataSource::ReturnObject(Transform* trans) {
    RW_PATCH(UILoopListDataSource, ReturnObject, trans);
    if (!trans) return;
    LoopParkUnder(trans, GetTransform());
    auto* item = trans->GetGameObject()->GetComponent<UILoopListItem>();
    // Without the component there is no prefab name to find a stack by, so the cell cannot be
    // reused.
    if (!item) {
        engine::Destroy(trans->GetGameObject());
        return;
    }
    showItems.erase(item->GetObjectIndex());
    // The stack is found by the stored prefab name because SetObjectName has changed the object's
    // own name.
    m_Pool_Type[item->GetPrefabName()].emplace_back(trans->GetGameObject());
}

void UILoopListDataSource::ProvideData(Transform* transform, int idx) {
    RW_PATCH(UILoopListDataSource, ProvideData, transform, idx);
    auto* item = transform ? transform->GetGameObject()->GetComponent<UILoopListItem>() : nullptr;
    if (!item) return;
    // The first table stored for an index stays until ReturnObject erases it; filling the same
    // cell again adds nothing.
    if (!showItems.count(idx)) showItems.emplace(idx, item->GetLuaTable());
    if (luaUpdateItem.IsFunction()) luaUpdateItem.Call(item->GetLuaTable(), idx);
    item->ResetLayoutElement(0.0f);
}

void UILoopListDataSource::Show(bool fromEnd) {
    RW_PATCH(UILoopListDataSource, Show, fromEnd);
    // The sources are connected once. If the scroll component is not found, m_initList stays false
    // and the next Show looks again.
    if (!m_initList) {
        m_loopList = GetGameObject()->GetComponent<engine::LoopScrollRect>();
        if (!m_loopList) return;
        m_loopList->SetSources(this, this, this);
        m_initList = true;
    }
    engine::LoopScrollRect* list = m_loopList.Get();
    if (!list) return;
    // The count is read again on each Show; UpdateItems on a connected list does not read it, so a
    // changed count needs Show.
    list->totalCount = getLuaCount.IsFunction() ? getLuaCount.Call<int>() : 0;
    if (fromEnd)
        list->RefillCellsFromEnd();
    else
        list->RefillCells();
}

void UILoopListDataSource::UpdateItems() {
    RW_PATCH(UILoopListDataSource, UpdateItems);
    // Before the first successful Show there is no list to refresh, so this does a full Show from
    // the start.
    if (!m_loopList) {
        Show(false);
        return;
    }
    m_loopList->RefreshCells();
}

void UILoopListDataSource::ScrollToCell(int index, float time) {
    RW_PATCH(UILoopListDataSource, ScrollToCell, index, time);
    if (index < 0 || !m_loopList) return;
    m_loopList->ScrollToCell(index, time);
}

// showItems is ordered by index, so with 4 to 9 on show this gives the table of 4 and GetLastItem
// that of 9; an empty map gives an empty LuaRef.
lua::LuaRef UILoopListDataSource::GetFirstItem() const {
    return showItems.empty() ? lua::LuaRef() : showItems.begin()->second;
}

lua::LuaRef UILoopListDataSource::GetLastItem() const {
    return showItems.empty() ? lua::LuaRef() : showItems.rbegin()->second;
}

void UILoopListDataSource::Clear() {
    RW_PATCH(UILoopListDataSource, Clear);
    if (m_loopList) m_loopList->ClearCells();
}

// ---- the single-template adapter --------------------------------------------------------------

void UILoopListSingleItemDataSource::Init(const lua::LuaRef& getCount, const lua::LuaRef& getTable,
                                          const lua::LuaRef& updateItem) {
    RW_PATCH(UILoopListSingleItemDataSource, Init, getCount, getTable, updateItem);
    getLuaCount = getCount;
    getLuaTable = getTable;
    luaUpdateItem = updateItem;
}

// One template needs one stack, so index plays no part here and the cell gets neither an index nor
// an id; the index arrives with ProvideData.
GameObject* UILoopListSingleItemDataSource::GetObject(int index) {
    RW_PATCH(UILoopListSingleItemDataSource, GetObject, index);
    if (GameObject* parked = LoopPop(pool)) {
        parked->SetActive(true);
        return parked;
    }
    GameObject* tmpl = item.Get();
    if (!tmpl) return nullptr;
    GameObject* go = engine::Object::Instantiate(tmpl);
    if (auto* cell = go->GetComponent<UILoopListItem>()) {
        cell->SetPrefabName(std::string(tmpl->Name()));
        // Both are set once per clone, while it has no table. The function lets the cell's own
        // UpdateItem make the same script update a frame later.
        if (cell->GetLuaTable().IsNil()) {
            cell->SetLuaUpdateFunc(luaUpdateItem);
            cell->SetLuaTable(getLuaTable.Call<lua::LuaRef>(go));
        }
    }
    go->SetActive(true);
    return go;
}

void UILoopListSingleItemDataSource::ReturnObject(Transform* trans) {
    RW_PATCH(UILoopListSingleItemDataSource, ReturnObject, trans);
    if (!trans) return;
    LoopParkUnder(trans, GetTransform());
    // Needs no component check as in the other adapter, because the one stack has no name key.
    pool.emplace_back(trans->GetGameObject());
}

void UILoopListSingleItemDataSource::ProvideData(Transform* transform, int idx) {
    RW_PATCH(UILoopListSingleItemDataSource, ProvideData, transform, idx);
    if (!transform) return;
    transform->GetGameObject()->SetActive(true);
    auto* cell = transform->GetGameObject()->GetComponent<UILoopListItem>();
    // A cell without UILoopListItem is shown but not filled, as there is no table to pass.
    if (cell && luaUpdateItem.IsFunction()) luaUpdateItem.Call(cell->GetLuaTable(), idx);
}

void UILoopListSingleItemDataSource::Show(bool fromEnd) {
    RW_PATCH(UILoopListSingleItemDataSource, Show, fromEnd);
    if (!m_initList) {
        m_loopList = GetGameObject()->GetComponent<engine::LoopScrollRect>();
        if (!m_loopList) return;
        m_loopList->SetSources(this, this, this);
        m_initList = true;
    }
    engine::LoopScrollRect* list = m_loopList.Get();
    if (!list) return;
    list->totalCount = getLuaCount.IsFunction() ? getLuaCount.Call<int>() : 0;
    if (fromEnd)
        list->RefillCellsFromEnd();
    else
        list->RefillCells();
}

void UILoopListSingleItemDataSource::UpdateItems() {
    RW_PATCH(UILoopListSingleItemDataSource, UpdateItems);
    // Does nothing before the first Show, unlike the other adapter, which shows the list in that
    // case.
    if (m_loopList) m_loopList->RefreshCells();
}

void UILoopListSingleItemDataSource::Clear() {
    RW_PATCH(UILoopListSingleItemDataSource, Clear);
    if (m_loopList) m_loopList->ClearCells();
}

// ---- script surface ---------------------------------------------------------------------------

void UILoopListItem::BindScript(ScriptBinder& b) {
    // The lambdas return by value where the getters return references, so they hand the binder
    // copies and not references into the item.
    b.Class<UILoopListItem>()
        .Method("SetPrefabName", &UILoopListItem::SetPrefabName)
        .Method("GetPrefabName", [](UILoopListItem& self) { return self.GetPrefabName(); })
        .Method("SetObjectName", &UILoopListItem::SetObjectName)
        .Method("GetObjectIndex", &UILoopListItem::GetObjectIndex)
        .Method("SetUniqueID", &UILoopListItem::SetUniqueID)
        .Property("m_UniqueID", [](UILoopListItem& self) { return self.GetUniqueID(); })
        .Method("SetLuaTable", &UILoopListItem::SetLuaTable)
        .Method("GetLuaTable", [](UILoopListItem& self) { return self.GetLuaTable(); })
        .Method("SetLuaUpdateFunc", &UILoopListItem::SetLuaUpdateFunc)
        .Method("ResetLayoutElement", &UILoopListItem::ResetLayoutElement)
        .Method("UpdateItem", &UILoopListItem::UpdateItem);
}

void UILoopListDataSource::BindScript(ScriptBinder& b) {
    // GetObject, ReturnObject and ProvideData are not bound: they serve the scroll list, which
    // reaches them through SetSources.
    b.Class<UILoopListDataSource>()
        .Method("Init", &UILoopListDataSource::Init)
        .Method("Show", &UILoopListDataSource::Show)
        .Method("UpdateItems", &UILoopListDataSource::UpdateItems)
        .Method("ScrollToCell", &UILoopListDataSource::ScrollToCell)
        .Method("GetFirstItem", &UILoopListDataSource::GetFirstItem)
        .Method("GetLastItem", &UILoopListDataSource::GetLastItem)
        .Method("IsHaveMore", &UILoopListDataSource::IsHaveMore)
        .Method("Clear", &UILoopListDataSource::Clear);
}

void UILoopListSingleItemDataSource::BindScript(ScriptBinder& b) {
    b.Class<UILoopListSingleItemDataSource>()
        .Method("Init", &UILoopListSingleItemDataSource::Init)
        .Method("Show", &UILoopListSingleItemDataSource::Show)
        .Method("UpdateItems", &UILoopListSingleItemDataSource::UpdateItems)
        .Method("Clear", &UILoopListSingleItemDataSource::Clear);
}

void BindLoopListScripts(ScriptBinder& b) {
    UILoopListItem::BindScript(b);
    UILoopListDataSource::BindScript(b);
    UILoopListSingleItemDataSource::BindScript(b);
}
