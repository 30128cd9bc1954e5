// Closing: focus to the window below, uncovering, kept or destroyed windows, unloading, the bulk
// closes.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "assets/i_res_cache.h"
#include "assets/res_cache_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/tween/tween_manager.h"
#include "script/lua/lua_pairs.h"
#include "ui/framework/ui_links.h"
#include "ui/framework/windows/window_manager.h"

namespace {

// The index of the first entry holding this pointer, or -1. Callers test for index >= 1, which
// rules out both a missing window and the lowest one: neither has an entry below it.
int FirstIndexInList(const WindowManager::WindowList& list, const WindowBase* window) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Get() == window) return static_cast<int>(i);
    return -1;
}

bool InList(const WindowManager::WindowList& list, const WindowBase* window) {
    return FirstIndexInList(list, window) >= 0;
}

// The window gets the focus back: in front within its layer, activated, current.
void UncoverWindow(WindowBase* window) {
    // Only z is reset; x and y stay as they are. The rest of regaining the focus is left to the
    // callers: they set m_currentWindow, and call OnActive when the window has started but is not
    // active.
    engine::Transform* t = window->GetTransform();
    engine::Vector3 p = t->LocalPosition();
    p.z = 0.0f;
    t->SetLocalPosition(p);
    WindowManager::OnCheckDDD(window->GetGameObject(), true);
    window->GetGameObject()->SetActive(true);
}

}  // namespace

void WindowManager::CloseWindow(WindowBase* window) {
    RW_PATCH_STATIC_OVERLOAD(WindowManager, CloseWindow, 0, window);
    OnCloseWindow(window, true);
}

void WindowManager::CloseWindow(const std::string& winName) {
    RW_PATCH_STATIC_OVERLOAD(WindowManager, CloseWindow, 1, winName);
    WindowManager* self = m_self.Get();
    if (!self) return;
    // The open windows first, then the sub windows (copies: closing runs scripts).
    for (const WindowList& list : {WindowList(self->m_windowGoList), WindowList(self->m_subWindowGoList)})
        for (const auto& ref : list) {
            // A window whose object is switched off is passed over, so closing by name reaches
            // only windows that are shown, and at most one per call.
            if (!ref || !ref->MainObject || !ref->MainObject->ActiveSelf()) continue;
            if (WindowRealName(ref->MainObject->Name()) != winName) continue;
            CloseWindow(ref.Get());
            return;
        }
}

void WindowManager::CloseCurrentWindow() {
    RW_PATCH_STATIC(WindowManager, CloseCurrentWindow);
    if (WindowManager* self = m_self.Get()) CloseWindow(self->m_currentWindow.Get());
}

void WindowManager::OnCloseWindow(WindowBase* window, bool isCheckSubWindow) {
    RW_PATCH_STATIC(WindowManager, OnCloseWindow, window, isCheckSubWindow);
    WindowManager* self = m_self.Get();
    if (!self || !self->m_currentWindow || !window) return;
    WindowList& open = self->m_windowGoList;
    engine::GameObject* object = window->GetGameObject();
    // A sub window, or a window that does not hold the focus, closes without moving the focus:
    // m_currentWindow is left alone in this branch.
    if (window->IsSubWindow || window != self->m_currentWindow.Get()) {
        if (window->Started && window->Actived)
            window->OnDeactive();
        else
            window->Canceled = true;
        const int index = FirstIndexInList(open, window);
        if (index >= 1 && open[static_cast<std::size_t>(index - 1)]) {
            WindowBase* below = open[static_cast<std::size_t>(index - 1)].Get();
            // Read before the closing object is switched off further down; afterwards it would
            // always be false. The window below takes over this state: shown if the closing one
            // was on, hidden if it was not.
            const bool active = object->ActiveSelf();
            OnCheckDDD(below->GetGameObject(), active);
            below->GetGameObject()->SetActive(active);
        }
        object->SetActive(false);
    } else {
        object->SetActive(false);
        if (window->Started && window->Actived)
            window->OnDeactive();
        else
            window->Canceled = true;
        // The scripts run above (and by each window shown again below) may close other windows:
        // the closing window's place is looked up after them, and the walk stays inside the list.
        int index = FirstIndexInList(open, window);
        if (index >= 1 && open[static_cast<std::size_t>(index - 1)]) {
            // A full window higher in the list still covers everything beneath it, so in that case
            // the walk below shows nothing.
            bool fullAbove = false;
            for (std::size_t i = static_cast<std::size_t>(index) + 1; i < open.size(); ++i)
                if (open[i] && open[i]->IsFullWindow) fullAbove = true;
            // Shows the windows under the closing one down to the nearest full window, which
            // covers the rest. With A full, B, C full, D and the closing E at index 4, D and C are
            // shown and the walk stops; B and A stay as they were.
            for (int i = index - 1; i >= 0; --i) {
                if (static_cast<std::size_t>(i) >= open.size()) continue;
                WindowBase* below = open[static_cast<std::size_t>(i)].Get();
                if (!below) continue;
                if (!fullAbove && !below->GetGameObject()->ActiveSelf()) {
                    OnCheckDDD(below->GetGameObject(), true);
                    below->GetGameObject()->SetActive(true);
                }
                if (below->IsFullWindow) break;
            }
            index = FirstIndexInList(open, window);
        }
        if (index >= 1 && open[static_cast<std::size_t>(index - 1)]) {
            WindowBase* below = open[static_cast<std::size_t>(index - 1)].Get();
            UncoverWindow(below);
            below->GetTransform()->SetAsLastSibling();
            // Keeps OnActive from running twice on a window that never lost its active state; a
            // window that has not started yet is not told here.
            if (below->Started && !below->Actived) below->OnActive();
            self->m_currentWindow = below;
        }
    }
    // OnClose runs while the window is still listed as open; a window already marked Closed does
    // not get it again.
    if (!window->Closed) window->OnClose();
    self->RemoveWindow(window);
    auto& stack = self->m_currentOpenWindow;
    // The back stack loses its top only for a window closed by return, and only when the ids
    // match. The test is on WindowID and not on the pointer, so another instance with the same id
    // counts too.
    if (window->IsCloseByReturn && !stack.empty() && stack.back() &&
        stack.back()->WindowID == window->WindowID)
        stack.pop_back();
    // Comes last, so that it finds the window already moved to the kept list.
    window->PostClose();
}

void WindowManager::RemoveWindow(WindowBase* win) {
    RW_PATCH(WindowManager, RemoveWindow, win);
    if (!win) return;
    TakeOutOf(win->IsSubWindow ? m_subWindowGoList : m_windowGoList, win);
    // The kept list takes a window once here: a second removal ends at this line and does not move
    // a sub window to the common panel again.
    if (InList(m_windowGoBack, win)) return;
    m_windowGoBack.emplace_back(win);
    if (win->IsSubWindow) win->GetTransform()->SetParent(CommonPannel.Get(), true);
}

void WindowManager::UnloadUI(const std::string& type, WindowBase* window) {
    RW_PATCH_STATIC(WindowManager, UnloadUI, type, window);
    if (WindowManager* self = m_self.Get()) {
        // A window still open keeps both its list entry and its template, so callers must take it
        // out of the open lists first.
        if (InList(self->m_windowGoList, window) || InList(self->m_subWindowGoList, window)) return;
        std::erase_if(self->m_windowGoBack,
                      [window](const engine::Ref<WindowBase>& w) { return w.Get() == window; });
    }
    const std::string path = WindowTemplatePath(type);
    if (!WindowResCaches.contains(path)) return;
    IResCache* handle = WindowResCaches[path];
    // The handle leaves the cache before it is recycled, so that a later lookup by path cannot
    // find a recycled one.
    WindowResCaches.erase(path);
    CheckShowLoad(path, false);
    ResCacheManager::Recycle(handle, true);
}

bool WindowManager::AllowDestroyWhenCloseWindow(const WindowBase* win, bool isForceDestroy) {
    RW_PATCH_STATIC(WindowManager, AllowDestroyWhenCloseWindow, win, isForceDestroy);
    if (!win || win->WindowID.empty()) return false;
    // A window missing from the table may be destroyed, and so may one whose key is 0 or above; a
    // key such as -1 keeps it.
    auto found = mDestroyWindows.find(win->WindowID);
    return found == mDestroyWindows.end() || found->second >= 0;
}

void WindowManager::InitDestroyWindows(const lua::LuaRef& table) {
    RW_PATCH_STATIC(WindowManager, InitDestroyWindows, table);
    mDestroyWindows.clear();
    // The key's sign says kept (negative) or destroyed on close: a key past 32 bits is clamped, so
    // it keeps its sign.
    constexpr long long kLow = std::numeric_limits<std::int32_t>::min();
    constexpr long long kHigh = std::numeric_limits<std::int32_t>::max();
    // A name listed under several keys keeps the first one met, as try_emplace does not overwrite.
    // The clamp matters for the sign: 3000000000 becomes 2147483647, while a bare cast would give
    // -1294967296 and turn destroy into keep.
    for (const auto& [key, names] : lua::IntTextArrayPairs(table))
        for (const std::string& name : names)
            mDestroyWindows.try_emplace(name, static_cast<std::int32_t>(std::clamp(key, kLow, kHigh)));
}

void WindowManager::CloseAllWindow() {
    RW_PATCH_STATIC(WindowManager, CloseAllWindow);
    loadingResUrls.clear();
    UILinks::BusyIndicator().Hide();
    WindowManager* self = m_self.Get();
    if (!self) return;
    // Walks a copy from the top down, since the scripts called here may change the live list.
    // Entries are not taken out one by one; both lists are cleared after the loops.
    const WindowList open = self->m_windowGoList;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        WindowBase* window = it->Get();
        if (!window) continue;
        if (window->Actived) window->OnDeactive();
        if (!window->Closed) window->OnClose();
        self->m_windowGoBack.emplace_back(window);
        window->Close(false);
    }
    const WindowList subs = self->m_subWindowGoList;
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        WindowBase* window = it->Get();
        if (!window) continue;
        if (window->Actived) window->OnDeactive();
        if (!window->Closed) window->OnClose();
        if (!InList(self->m_windowGoBack, window)) self->m_windowGoBack.emplace_back(window);
        window->PostClose();
    }
    self->m_windowGoList.clear();
    self->m_subWindowGoList.clear();
    self->m_currentWindow = nullptr;
    // Stands after the close calls, so that tweens they started are dropped as well.
    engine::DOTween::Clear(true);
    // The clear drops the real-time default set at start: close tweens would never end at time
    // scale 0 without it.
    engine::DOTween::SetDefaultUpdate(true);
}

void WindowManager::CloseAllWindowReturnToFirst() {
    RW_PATCH_STATIC(WindowManager, CloseAllWindowReturnToFirst);
    WindowManager* self = m_self.Get();
    if (!self) return;
    const WindowList open = self->m_windowGoList;
    std::vector<engine::Ref<WindowBase>> toUnload;
    // From the top down to index 1: with three windows i takes 2, then 1, and the first window is
    // left open. An empty list or a single window gives no pass.
    for (std::size_t i = open.size(); i-- > 1;) {
        WindowBase* window = open[i].Get();
        if (!window) continue;
        if (window->Actived) window->OnDeactive();
        if (!window->Closed) window->OnClose();
        self->m_windowGoBack.emplace_back(window);
        window->PostClose();
        if (AllowDestroyWhenCloseWindow(window)) toUnload.emplace_back(window);
    }
    if (!self->m_windowGoList.empty() && self->m_windowGoList.front()) {
        WindowBase* first = self->m_windowGoList.front().Get();
        UncoverWindow(first);
        if (first->Started && !first->Actived) first->OnActive();
        self->m_currentWindow = first;
        self->m_windowGoList.clear();
        self->m_windowGoList.emplace_back(first);
    } else {
        self->m_currentWindow = nullptr;
        self->m_windowGoList.clear();
        if (!self->FirstWindow.empty()) OpenWindow(self->FirstWindow, {});
    }
    // The windows closed above that may be destroyed are unloaded once out of the open list (the
    // clean-up left them on screen while they were still listed).
    for (const auto& ref : toUnload)
        if (ref && ref.Get() != self->m_currentWindow.Get()) UnloadUI(ref->WindowID, ref.Get());
}

void WindowManager::DestroyAllWindow() {
    RW_PATCH_STATIC(WindowManager, DestroyAllWindow);
    WindowManager* self = m_self.Get();
    if (!self) return;
    CloseAllWindow();
    // CloseAllWindow has moved the open windows into the kept list, so this one list reaches them
    // as well as those kept from earlier.
    const WindowList kept = self->m_windowGoBack;
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        if (*it && (*it)->MainObject) OnBeforeDestroy((*it)->MainObject.Get());
    self->m_windowGoBack.clear();
}

void WindowManager::OnBeforeDestroy(engine::GameObject* go) {
    RW_PATCH_STATIC(WindowManager, OnBeforeDestroy, go);
    if (!go) return;
    // The tweens are completed and killed first, so that none goes on moving a destroyed
    // transform.
    engine::DOTween::Kill(go->GetTransform(), true);
    engine::Object::Destroy(go);
}

void WindowManager::ClearHistoryWindow() {
    RW_PATCH_STATIC(WindowManager, ClearHistoryWindow);
    if (mIsFirstClearHistoryWindow) mIsFirstClearHistoryWindow = false;
}

void WindowManager::FlittClear() {
    RW_PATCH_STATIC(WindowManager, FlittClear);
    engine::DOTween::KillAll(false);
    engine::DOTween::Clear(false);
}
