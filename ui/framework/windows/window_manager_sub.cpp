// Sub windows: opened inside a parent window, following its focus, never current.
#include <algorithm>
#include <utility>

#include "assets/i_res_cache.h"
#include "foundation/patch/patch_hook.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "ui/framework/windows/window_manager.h"

namespace {

bool IsLiveSubWindowRef(const engine::Ref<WindowBase>& win) {
    return win && win->MainObject;
}

// Run before each search, because the loop in LoadAndOpenSubWindow dereferences entries without a
// null check. The remaining entries keep their order, which IsLastSubWindow depends on.
void DropStaleSubWindows(WindowManager::WindowList& list) {
    std::erase_if(list, [](const engine::Ref<WindowBase>& w) { return !IsLiveSubWindowRef(w); });
}

}  // namespace

void WindowManager::OpenSubWindow(const std::string& type, WindowBase* parentWin, const WindowArgs& args) {
    RW_PATCH_STATIC(WindowManager, OpenSubWindow, type, parentWin, args);
    OpenSubWindowAsync(type, parentWin, nullptr, args);
}

void WindowManager::OpenSubWindowAsync(const std::string& type, WindowBase* parentWin, OpenCallback callback,
                                       const WindowArgs& args) {
    RW_PATCH_STATIC(WindowManager, OpenSubWindowAsync, type, parentWin, callback, args);
    if (!m_self || !parentWin) {
        Answer(callback, nullptr);
        return;
    }
    // The callback is moved into the request, so it must not be used after this point.
    RequestTemplate(PendingOpen{type, true, parentWin, std::move(callback), args});
}

// Looks for a reusable window among the sub windows, then the open windows, then the kept ones,
// and creates an instance only when all three fail.
WindowBase* WindowManager::LoadAndOpenSubWindow(const std::string& type, WindowBase* parentWin,
                                                const WindowArgs& args) {
    RW_PATCH_STATIC(WindowManager, LoadAndOpenSubWindow, type, parentWin, args);
    WindowManager* self = m_self.Get();
    if (!self || !parentWin) return nullptr;
    const std::string path = WindowTemplatePath(type);
    WindowBase* window = nullptr;
    WindowList* foundIn = nullptr;
    DropStaleSubWindows(self->m_subWindowGoList);
    for (const auto& ref : self->m_subWindowGoList) {
        if (ref->WindowID != type || !ref->IsSingleton) continue;
        // A singleton already under this parent is simply shown again: no Init, no OnOpen, and its
        // place in the list is unchanged.
        if (ref->ParentWindow() == parentWin) {
            OnCheckDDD(ref->MainObject.Get(), true);
            ref->MainObject->SetActive(true);
            return ref.Get();
        }
        window = ref.Get();
        foundIn = &self->m_subWindowGoList;
        break;
    }
    if (!window) {
        DropStaleSubWindows(self->m_windowGoList);
        if ((window = FindToReuse(self->m_windowGoList, type, true))) foundIn = &self->m_windowGoList;
    }
    if (!window) {
        DropStaleSubWindows(self->m_windowGoBack);
        if ((window = FindToReuse(self->m_windowGoBack, type, false))) foundIn = &self->m_windowGoBack;
    }
    const bool fromKept = foundIn == &self->m_windowGoBack;
    if (!window && !(window = InstanceOfTemplate(path))) return nullptr;
    // Removed from its old list before being appended, so it is not listed twice. A sub window
    // changing parents thereby moves to the back.
    if (foundIn) TakeOutOf(*foundIn, window);
    window->WindowID = type;
    self->m_subWindowGoList.emplace_back(window);
    // The parent check: the parent's template must still be held.
    if (IsUICheckParentWindow && !WindowResCaches.contains(WindowTemplatePath(parentWin->WindowID))) {
        DropTemplate(path);
        return nullptr;
    }
    engine::Transform* t = window->GetTransform();
    t->SetParent(parentWin->GetTransform(), false);
    t->SetAsLastSibling();
    OnCheckDDD(window->GetGameObject(), true);
    window->GetGameObject()->SetActive(true);
    // Placement is reset after parenting, since a reused window can carry values from its previous
    // use.
    t->SetLocalPosition(engine::Vector3{});
    t->SetLocalScale(engine::Vector3::One());
    if (window->CachedRect) window->CachedRect->SetSizeDelta(engine::Vector2{});
    // Stops leftover tweens without jumping to their end, so they cannot compete with the opening
    // animation.
    engine::DOTween::Kill(t, false);
    PlayOpenAnimation(window);
    if (window->ContainModel && UIModelCamera) UIModelCamera->SetDepth(window->UIModelDepth);
    // Leaves the old parent before joining the new one, so two parents do not both list it.
    if (WindowBase* oldParent = window->ParentWindow()) oldParent->RemoveSubWindow(window);
    window->SetIsPreLoad(parentWin->IsPreLoad());
    if (!window->Started) window->Init(args);
    window->IsSubWindow = true;
    parentWin->AddSubWindow(window);
    if (window->Started) {
        // Init is skipped for a started window, so one that was kept and closed receives its new
        // arguments through OnOpen.
        if (fromKept && window->Closed) {
            window->CheckAwake();
            window->OnOpen(args);
        }
        if (!window->Actived) window->OnActive();
    }
    // This makes the sub window the answer of CurrentOpenWindow, while m_currentWindow stays
    // untouched.
    if (window->IsCloseByReturn) self->m_currentOpenWindow.emplace_back(window);
    return window;
}

// Last means last in list order, shown or not. With A, B listed, showing A again under its same
// parent still leaves B last.
bool WindowManager::IsLastSubWindow(const std::string& winType) {
    RW_PATCH_STATIC(WindowManager, IsLastSubWindow, winType);
    WindowManager* self = m_self.Get();
    if (!self || self->m_subWindowGoList.empty()) return false;
    const WindowBase* last = self->m_subWindowGoList.back().Get();
    return last && last->WindowID == winType;
}
