// Read-only questions about the windows, and the switches that show or hide the UI or a layer.
#include <string_view>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "ui/framework/windows/window_manager.h"

namespace {

// Tests the active flag of the window's own object. An empty reference or a window without a
// MainObject counts as not shown, so callers may read MainObject after a true result without
// checking again.
bool IsShownWindow(const engine::Ref<WindowBase>& win) {
    return win && win->MainObject && win->MainObject->ActiveSelf();
}

}  // namespace

WindowBase* WindowManager::GetWindow(engine::GameObject* go) {
    // The number tells the patch hook which overload is running: 0 for the object lookup, 1 for
    // the lookup by ID below. The two must stay distinct.
    RW_PATCH_STATIC_OVERLOAD(WindowManager, GetWindow, 0, go);
    if (!go) return nullptr;
    return go->GetComponentInParent<WindowBase>(true);
}

// Compares WindowID exactly and looks only in m_windowGoList, so a sub window is not found here.
// Visibility is not tested: a hidden window that is still listed is returned. If several share an
// ID, the earliest in the list wins.
WindowBase* WindowManager::GetWindow(const std::string& winType) {
    RW_PATCH_STATIC_OVERLOAD(WindowManager, GetWindow, 1, winType);
    WindowManager* self = m_self.Get();
    if (!self) return nullptr;
    for (const auto& ref : self->m_windowGoList)
        if (ref && ref->WindowID == winType) return ref.Get();
    return nullptr;
}

WindowBase* WindowManager::GetWindowByAll(const std::string& winType) {
    RW_PATCH_STATIC(WindowManager, GetWindowByAll, winType);
    // The main list is asked first, so when an open window and a sub window share an ID, the open
    // window is returned.
    if (WindowBase* open = GetWindow(winType)) return open;
    WindowManager* self = m_self.Get();
    if (!self) return nullptr;
    for (const auto& ref : self->m_subWindowGoList)
        if (ref && ref->WindowID == winType) return ref.Get();
    return nullptr;
}

WindowBase* WindowManager::GetCurrentWindow() {
    RW_PATCH_STATIC(WindowManager, GetCurrentWindow);
    WindowManager* self = m_self.Get();
    return self ? self->m_currentWindow.Get() : nullptr;
}

// Reads the back of the m_currentOpenWindow stack, which is separate from the m_currentWindow that
// GetCurrentWindow returns. The two can differ, since LoadAndOpenSubWindow pushes sub windows with
// IsCloseByReturn here. The empty test is needed because back() on an empty container is
// undefined.
WindowBase* WindowManager::CurrentOpenWindow() const {
    return m_currentOpenWindow.empty() ? nullptr : m_currentOpenWindow.back().Get();
}

bool WindowManager::IsCurrentOpenWindow(const std::string& windowId) const {
    const WindowBase* top = CurrentOpenWindow();
    return top && top->WindowID == windowId;
}

WindowBase* WindowManager::GetCurrentFullWindow() {
    RW_PATCH_STATIC(WindowManager, GetCurrentFullWindow);
    WindowManager* self = m_self.Get();
    if (!self) return nullptr;
    // Walks from the back so the latest entry wins: for A (full), B (full), C (not full), the
    // answer is B. Hidden windows are not skipped.
    for (auto it = self->m_windowGoList.rbegin(); it != self->m_windowGoList.rend(); ++it)
        if (*it && (*it)->IsFullWindow) return it->Get();
    return nullptr;
}

bool WindowManager::IsWindowOpen(const std::string& winName) {
    RW_PATCH_STATIC(WindowManager, IsWindowOpen, winName);
    WindowManager* self = m_self.Get();
    if (!self) {
        engine::Debug::LogError("WindowManager m_self is NULL ！！！！！");
        return false;
    }
    // Matches a prefix of the object's name, not the WindowID: "Bag" is satisfied by a shown
    // object called "BagWindow". Both lists count, so an open sub window is enough.
    for (const WindowList* list : {&self->m_windowGoList, &self->m_subWindowGoList})
        for (const auto& ref : *list)
            if (IsShownWindow(ref) && std::string_view(ref->MainObject->Name()).starts_with(winName))
                return true;
    return false;
}

bool WindowManager::IsWindowOpenExcept(const std::string& winName) {
    RW_PATCH_STATIC(WindowManager, IsWindowOpenExcept, winName);
    WindowManager* self = m_self.Get();
    if (!self) return false;
    // Unlike IsWindowOpen, this compares whole names, so with "Bag" passed in, a shown "BagWindow"
    // counts as another window.
    for (const WindowList* list : {&self->m_windowGoList, &self->m_subWindowGoList})
        for (const auto& ref : *list)
            if (IsShownWindow(ref) && ref->MainObject->Name() != winName) return true;
    return false;
}

bool WindowManager::IsOnlyMainWindow() {
    RW_PATCH_STATIC(WindowManager, IsOnlyMainWindow);
    WindowManager* self = m_self.Get();
    if (!self) return false;
    const engine::Ref<WindowBase> current = self->m_currentWindow;
    if (!IsShownWindow(current)) return false;
    if (!std::string_view(current->MainObject->Name()).starts_with("MainWindow")) return false;
    engine::Transform* t = current->GetTransform();
    // The answer comes from the first direct child named "Top": its own active flag is the result,
    // and no other windows are examined. Without such a child the result is false.
    for (int i = 0; i < t->ChildCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        if (child && child->GetGameObject()->Name() == "Top") return child->GetGameObject()->ActiveSelf();
    }
    return false;
}

void WindowManager::HideUI() {
    RW_PATCH_STATIC(WindowManager, HideUI);
    if (WindowManager* self = m_self.Get()) self->GetGameObject()->SetActive(false);
}

void WindowManager::ShowUI() {
    RW_PATCH_STATIC(WindowManager, ShowUI);
    WindowManager* self = m_self.Get();
    if (!self) return;
    // OnCheckDDD runs before activation, the same order LoadAndOpenSubWindow uses when it shows a
    // window.
    OnCheckDDD(self->GetGameObject(), true);
    self->GetGameObject()->SetActive(true);
}

void WindowManager::UpdateCanvasActive(bool active, WindowSortType sortType) {
    RW_PATCH(WindowManager, UpdateCanvasActive, active, sortType);
    // Uses find rather than indexing, so asking for an unknown layer does not insert an empty
    // entry. A missing or null layer is ignored.
    auto found = parentDic.find(sortType);
    if (found != parentDic.end() && found->second) found->second->GetGameObject()->SetActive(active);
}

std::optional<std::string> WindowManager::GetUIPathValueByKey(const std::string& key) {
    RW_PATCH_STATIC(WindowManager, GetUIPathValueByKey, key);
    // An empty map means keys pass through unchanged: "a" returns "a". Once the map holds
    // anything, an unlisted key gives nullopt instead, so callers must handle both outcomes.
    if (m_UIPathValueDicInfo.empty()) return key;
    auto found = m_UIPathValueDicInfo.find(key);
    if (found == m_UIPathValueDicInfo.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> WindowManager::GetUIPathKeyByValue(const std::string& value) {
    RW_PATCH_STATIC(WindowManager, GetUIPathKeyByValue, value);
    // The reverse direction has its own map, with its own empty test. Filling only one of the two
    // leaves the other direction passing its input straight through.
    if (m_UIPathKeyDicInfo.empty()) return value;
    auto found = m_UIPathKeyDicInfo.find(value);
    if (found == m_UIPathKeyDicInfo.end()) return std::nullopt;
    return found->second;
}
