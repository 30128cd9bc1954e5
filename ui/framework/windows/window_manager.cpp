/*
 * Opens UI windows by name and answers each request with the window, or with null when none could
 * be opened. A request goes from OpenWindowAsync to RequestTemplate, waits in m_pendingOpens while
 * its prefab loads, and comes back through OnTemplateArrived and AnswerOpen to LoadAndOpenWindow,
 * which reuses or instantiates the window and moves the focus to it. Template handles are shared
 * through WindowResCaches, while the window lists belong to the manager in m_self. Open windows
 * stand in m_windowGoList with the latest opened last, and kept or preloaded ones in
 * m_windowGoBack. Awake must have run first, since it registers the manager and finds the layers
 * windows are parented to.
 */
#include "ui/framework/windows/window_manager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "assets/res_cache_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/audio/audio.h"
#include "platform/core/messages.h"
#include "platform/io/player_prefs.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "script/zlua_mgr.h"
#include "ui/framework/ui_links.h"
#include "util/game_utility.h"
#include "util/game_utility_ui_links.h"
#include "util/p.h"
#include "util/printer.h"

namespace {

constexpr const char* kUIPrefabFormat = "Assets/Art/Prefab/UI/";
constexpr float kTemplateExpireSeconds = 60.0f;
constexpr float kOpenAnimationSeconds = 0.15f;
constexpr const char* kUIMusicKey = "UIMusic";

// Both the window component and its MainObject must still exist for an entry to count.
bool IsLiveWindowRef(const engine::Ref<WindowBase>& win) {
    return win && win->MainObject;
}

// Removes missing windows and windows whose object is gone.
void DropStaleWindows(WindowManager::WindowList& list) {
    // Run this before walking a list: FindToReuse and the singleton search dereference the entries
    // without testing them.
    std::erase_if(list, [](const engine::Ref<WindowBase>& w) { return !IsLiveWindowRef(w); });
}

// Gives -1 when the window is not in the list, which happens when the focused window is not one of
// the top-level open ones.
int FirstIndexOf(const WindowManager::WindowList& list, const WindowBase* window) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Get() == window) return static_cast<int>(i);
    return -1;
}

void PrintLoadFailure(const std::string& type) {
    const std::string line = "加载窗口失败" + type;
    const LogValue text[] = {LogValue(line)};
    Printer::PrintBlue(text);
}

}  // namespace

// Copies only the settings. The window lists, queued requests and current window start from their
// own defaults, so two managers never share open windows.
WindowManager::WindowManager(const WindowManager& other)
    : AbsComMono(other),
      PreloadInterFace(other),
      IsRetain(other.IsRetain),
      CommonPannel(other.CommonPannel),
      FirstWindow(other.FirstWindow),
      PreLoadWindows(other.PreLoadWindows) {}

// The result is also the key of WindowResCaches and m_pendingOpens. For "Shop" it is
// "Assets/Art/Prefab/UI/Shop.prefab".
std::string WindowManager::WindowTemplatePath(const std::string& type) {
    return std::string(kUIPrefabFormat) + type + ".prefab";
}

std::string WindowManager::CurrentWindowName() const {
    const WindowBase* current = m_currentWindow.Get();
    return current ? current->WindowID : std::string();
}

void WindowManager::Awake() {
    RW_PATCH(WindowManager, Awake);
    // The newest manager wins. An earlier one is destroyed before m_self is overwritten, and its
    // OnDestroy clears m_self only while that still names it.
    if (WindowManager* other = m_self.Get(); other && other != this)
        engine::Object::DestroyImmediate(other->GetGameObject());
    m_self = this;
    if (IsRetain) engine::Object::DontDestroyOnLoad(GetGameObject());
    engine::GameObject* root = engine::FindWithTag("UIRoot");
    m_uiRoot = root;
    if (engine::GameObject* canvas = engine::GameObject::Find("UICanvas"))
        mCanvas = canvas->GetComponent<engine::Canvas>();
    if (engine::GameObject* camera = engine::GameObject::Find("ModelCamera"))
        UIModelCamera = camera->GetComponent<engine::Camera>();
    // The layers found here are what SetWindowParent looks up by sort type. A type without an
    // entry ends up with a null parent.
    if (root) {
        engine::Object::DontDestroyOnLoad(root);
        const std::pair<WindowSortType, const char*> layers[] = {
            {WindowSortType::AlwaysTop, "AlwaysTop"},
            {WindowSortType::AlwaysBottom, "AlwaysBottom"},
            {WindowSortType::Normal, "Normal"},
            {WindowSortType::Fly, "Fly"}};
        for (const auto& [sort, name] : layers)
            parentDic[sort] = GameUtility::FindChild(root->GetTransform(), name);
    }
    if (!CommonPannel && root) CommonPannel = root->GetTransform();
    if (!GetGameObject()->GetComponent<engine::AudioSource>())
        GetGameObject()->AddComponent<engine::AudioSource>();
    isLowMemoryDevice = true;
}

void WindowManager::Start() {
    RW_PATCH(WindowManager, Start);
    // Makes tweens ignore the time scale by default, so window animations go on while the game is
    // paused.
    engine::DOTween::SetDefaultUpdate(true);
}

void WindowManager::Update() {
    RW_PATCH(WindowManager, Update);
    if (lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv()) env->Tick();
    CheckPreloadTimeout();
}

void WindowManager::OnDestroy() {
    RW_PATCH(WindowManager, OnDestroy);
    m_windowGoList.clear();
    m_windowGoBack.clear();
    m_subWindowGoList.clear();
    m_UIPathValueDicInfo.clear();
    m_UIPathKeyDicInfo.clear();
    WaitLoadWindowsDic.clear();
    WaitLoadModelDic.clear();
    // Requests still waiting for a template are answered: there is no manager to open them.
    auto pending = std::move(m_pendingOpens);
    m_pendingOpens.clear();
    if (m_self.Get() == this) m_self = nullptr;
    for (auto& [path, requests] : pending)
        for (PendingOpen& request : requests)
            Answer(request.callback, nullptr);
}

void WindowManager::OpenWindow(const std::string& type, const WindowArgs& args) {
    RW_PATCH_STATIC(WindowManager, OpenWindow, type, args);
    OpenWindowAsync(type, nullptr, args);
}

// The callback may run before this returns: at once with null when there is no manager, or with
// the result when the template is already loaded.
void WindowManager::OpenWindowAsync(const std::string& type, OpenCallback callback, const WindowArgs& args) {
    RW_PATCH_STATIC(WindowManager, OpenWindowAsync, type, callback, args);
    if (!m_self) {
        Answer(callback, nullptr);
        return;
    }
    RequestTemplate(PendingOpen{type, false, nullptr, std::move(callback), args});
}

// A throwing callback is logged and goes no further, so the other requests waiting in the same
// queue still get their answers.
void WindowManager::Answer(const OpenCallback& callback, WindowBase* result) {
    if (!callback) return;
    try {
        callback(result);
    } catch (...) {
        P::LogException(std::current_exception());
    }
}

// Loads the template when the cache has no handle for it, queues the request while it loads (every
// request is answered, in the order made), answers at once when it is there.
void WindowManager::RequestTemplate(PendingOpen request) {
    // Used unchecked below, so a manager must be registered; OpenWindowAsync tests that before it
    // calls.
    WindowManager* self = m_self.Get();
    const std::string path = WindowTemplatePath(request.type);
    auto found = WindowResCaches.find(path);
    if (found == WindowResCaches.end() || !found->second) {
        CheckShowLoad(path, true);
        // Queued before the load starts, so that OnTemplateArrived finds the request even when
        // LoadPrefab returns no handle and the arrival step is called directly; the request is
        // then answered with null.
        self->m_pendingOpens[path].push_back(std::move(request));
        PrefabResCache* handle = ResCacheManager::LoadPrefab(
            path, [path](IResCache*) { OnTemplateArrived(path); }, nullptr, eResCachePolicy::ReferenceCache,
            kTemplateExpireSeconds);
        if (handle)
            WindowResCaches[path] = handle;
        else
            OnTemplateArrived(path);
        return;
    }
    // The handle exists but is still loading. A second open of the same name joins the queue
    // instead of starting another load, and both are answered by the one arrival, first come
    // first.
    if (!found->second->IsUsable()) {
        self->m_pendingOpens[path].push_back(std::move(request));
        return;
    }
    AnswerOpen(path, request, found->second);
}

void WindowManager::OnTemplateArrived(const std::string& path) {
    WindowManager* self = m_self.Get();
    // With the manager gone, its OnDestroy has already answered the waiting requests.
    if (!self) return;
    auto queued = self->m_pendingOpens.find(path);
    if (queued == self->m_pendingOpens.end()) {
        CheckShowLoad(path, false);
        return;
    }
    // The queue is taken out of the map before anything is answered, because a callback may open
    // the same window again and so change the map.
    std::deque<PendingOpen> requests = std::move(queued->second);
    self->m_pendingOpens.erase(queued);
    auto found = WindowResCaches.find(path);
    IResCache* handle = found == WindowResCaches.end() ? nullptr : found->second;
    if (handle && !handle->IsUsable()) {
        // A failed template leaves the cache: the next open loads it again.
        DropTemplate(path);
        handle = nullptr;
        CheckShowLoad(path, false);
        for (PendingOpen& request : requests) {
            PrintLoadFailure(request.type);
            Answer(request.callback, nullptr);
        }
        return;
    }
    for (PendingOpen& request : requests) {
        // A callback may have destroyed the manager; the requests left over still get an answer.
        if (!m_self) {
            Answer(request.callback, nullptr);
            continue;
        }
        // Looked up anew for each request, because opening the previous one may have dropped the
        // template and left the old handle stale.
        auto again = WindowResCaches.find(path);
        AnswerOpen(path, request, again == WindowResCaches.end() ? nullptr : again->second);
    }
}

void WindowManager::AnswerOpen(const std::string& path, PendingOpen& request, IResCache* handle) {
    CheckShowLoad(path, false);
    if (!handle) {
        // Unloaded meanwhile: nothing opens.
        Answer(request.callback, nullptr);
        return;
    }
    WindowBase* result = nullptr;
    if (handle->IsUsable()) {
        engine::GameObject* instance = handle->Instanc();
        // A fresh instance without a parent is put under the game's canvas and kept hidden until
        // LoadAndOpenWindow places and activates it.
        if (instance && !instance->GetTransform()->Parent()) {
            engine::Canvas* canvas = GameUtilityUILinks::GameEntry()->Canvas();
            instance->GetTransform()->SetParent(canvas ? canvas->GetTransform() : nullptr, false);
            instance->SetActive(false);
        }
        // A sub window whose parent vanished during the load is not opened, and its callback gets
        // null.
        if (request.sub) {
            if (request.parent)
                result = LoadAndOpenSubWindow(request.type, request.parent.Get(), request.args);
        } else {
            result = LoadAndOpenWindow(request.type, request.args);
        }
    } else {
        PrintLoadFailure(request.type);
    }
    Answer(request.callback, result);
}

void WindowManager::DropTemplate(const std::string& path) {
    auto found = WindowResCaches.find(path);
    if (found == WindowResCaches.end()) return;
    IResCache* handle = found->second;
    // The entry goes before the handle is recycled, so the cache never offers a handle that is
    // being given up.
    WindowResCaches.erase(found);
    ResCacheManager::Recycle(handle, true);
}

// The busy indicator stays up while any path is loading. With A and B loading, the end of A leaves
// B in the set and the indicator showing; the end of B empties the set and hides it. Ending a path
// that was not marked does no harm.
void WindowManager::CheckShowLoad(const std::string& resUrl, bool isShow) {
    RW_PATCH_STATIC(WindowManager, CheckShowLoad, resUrl, isShow);
    if (resUrl.empty()) return;
    if (isShow)
        loadingResUrls.insert(resUrl);
    else
        loadingResUrls.erase(resUrl);
    IBusyIndicator& indicator = UILinks::BusyIndicator();
    if (loadingResUrls.empty() && indicator.IsShowing())
        indicator.Hide();
    else if (!loadingResUrls.empty() && !indicator.IsShowing())
        indicator.Show();
}

void WindowManager::SetUIMusic(std::int32_t state) {
    RW_PATCH(WindowManager, SetUIMusic, state);
    // Saved only when the key already exists; mCanPlaySound takes the new state either way.
    if (engine::PlayerPrefs::HasKey(kUIMusicKey)) engine::PlayerPrefs::SetInt(kUIMusicKey, state);
    mCanPlaySound = state;
}

void WindowManager::TakeOutOf(WindowList& list, WindowBase* window) {
    auto it = std::find(list.begin(), list.end(), window);
    if (it != list.end()) list.erase(it);
}

// Returns the first match. The list must have been through DropStaleWindows, as entries are
// dereferenced directly.
WindowBase* WindowManager::FindToReuse(const WindowList& list, const std::string& type, bool singletonOnly) {
    for (const auto& ref : list)
        if (ref->WindowID == type && (!singletonOnly || ref->IsSingleton)) return ref.Get();
    return nullptr;
}

// A template that is unusable, or whose instance has no WindowBase, is dropped from the cache, so
// the next open loads it again instead of failing on the same handle.
WindowBase* WindowManager::InstanceOfTemplate(const std::string& path) {
    auto found = WindowResCaches.find(path);
    if (found == WindowResCaches.end()) return nullptr;
    if (!found->second || !found->second->IsUsable()) {
        DropTemplate(path);
        return nullptr;
    }
    engine::GameObject* object = found->second->Instanc();
    WindowBase* window = object ? object->GetComponent<WindowBase>() : nullptr;
    if (!window) DropTemplate(path);
    return window;
}

// Mode 1 shrinks from 1.5 to 1 and dips slightly below 1 before settling, mode 2 grows from 0.1 to
// 1. Other modes set full scale at once, and OnOpenAnimationEnd is then not called from here.
void WindowManager::PlayOpenAnimation(WindowBase* window) {
    engine::Transform* t = window->GetTransform();
    float from = 1.0f;
    engine::Ease ease = engine::Ease::OutBack;
    if (window->OpenAnimation == 1) {
        from = 1.5f;
    } else if (window->OpenAnimation == 2) {
        from = 0.1f;
        ease = engine::Ease::OutSine;
    } else {
        t->SetLocalScale(engine::Vector3::One());
        return;
    }
    t->SetLocalScale(engine::Vector3{from, from, from});
    // The reference goes empty if the window is destroyed during the tween, so the completion step
    // does nothing then.
    engine::Ref<WindowBase> ref(window);
    engine::DOScale(t, 1.0f, kOpenAnimationSeconds)
        ->SetEase(ease)
        .SetUpdate(true)
        .OnComplete(engine::Unowned([ref] {
            if (ref) ref->OnOpenAnimationEnd();
        }));
}

WindowBase* WindowManager::LoadAndOpenWindow(const std::string& type, const WindowArgs& args) {
    RW_PATCH_STATIC(WindowManager, LoadAndOpenWindow, type, args);
    WindowManager* self = m_self.Get();
    if (!self) return nullptr;
    const std::string path = WindowTemplatePath(type);
    WindowBase* window = nullptr;
    WindowList* foundIn = nullptr;
    // 1. An open singleton of the name.
    DropStaleWindows(self->m_windowGoList);
    for (const auto& ref : self->m_windowGoList) {
        if (ref->WindowID != type || !ref->IsSingleton) continue;
        // Already focused, or in a layer that is not covered: the window is only shown again. It
        // gets neither the new arguments nor another OnOpen.
        if (ref.Get() == self->m_currentWindow.Get() || ref->SortType == WindowSortType::Fly ||
            ref->SortType == WindowSortType::AlwaysTop) {
            OnCheckDDD(ref->MainObject.Get(), true);
            ref->MainObject->SetActive(true);
            return ref.Get();
        }
        // An open singleton that lost the focus is taken out of its list and appended again below,
        // which makes it the latest opened.
        window = ref.Get();
        foundIn = &self->m_windowGoList;
        break;
    }
    // 2. An open singleton sub window, 3. a kept window.
    if (!window) {
        DropStaleWindows(self->m_subWindowGoList);
        if ((window = FindToReuse(self->m_subWindowGoList, type, true))) foundIn = &self->m_subWindowGoList;
    }
    if (!window) {
        DropStaleWindows(self->m_windowGoBack);
        if ((window = FindToReuse(self->m_windowGoBack, type, false))) foundIn = &self->m_windowGoBack;
    }
    // Only a window from the kept list may need OnOpen again; one taken from the open lists was
    // never closed.
    const bool fromKept = foundIn == &self->m_windowGoBack;
    // 4. The template's instance.
    if (!window && !(window = InstanceOfTemplate(path))) return nullptr;
    // 5.
    if (foundIn) TakeOutOf(*foundIn, window);
    window->WindowID = type;
    // 6.
    self->m_windowGoList.emplace_back(window);
    OnCheckDDD(window->MainObject ? window->MainObject.Get() : window->GetGameObject(), true);
    window->GetGameObject()->SetActive(true);
    SetWindowParent(window);
    window->SetIsPreLoad(false);
    // A window that has not started yet keeps the arguments for its start step. A started one gets
    // them through OnOpen in step 11.
    if (!window->Started) window->Init(args);
    engine::Transform* t = window->GetTransform();
    t->SetLocalPosition(engine::Vector3{});
    if (window->CachedRect) window->CachedRect->SetSizeDelta(engine::Vector2{});
    // Stops a tween left from an earlier open or close without completing it, so it cannot work
    // against the new open animation.
    engine::DOTween::Kill(t, false);
    // 7.
    PlayOpenAnimation(window);
    // 8. Focus and covering.
    std::vector<engine::Ref<WindowBase>> toDeactivate;
    // Only collected here and acted on at the end. References are held because the lifecycle calls
    // in between may destroy some of these windows.
    std::vector<engine::Ref<WindowBase>> toHide;
    WindowBase* current = self->m_currentWindow.Get();
    if (current && current != window && !current->ActiveForever) {
        if (current->Started && current->Actived)
            toDeactivate.emplace_back(current);
        else
            current->Canceled = true;
        if (window->IsFullWindow) {
            const int newIndex = FirstIndexOf(self->m_windowGoList, window);
            const int currentIndex = FirstIndexOf(self->m_windowGoList, current);
            if (currentIndex >= 0) {
                // Walks down from the old focus, skips Fly windows and stops at the first hidden
                // one, below which windows count as already covered. With A hidden and the list A,
                // B, Fly, C, New, the walk starts at index 3: C and B are hidden, Fly stays, and A
                // ends it.
                for (int i = std::min(newIndex - 1, currentIndex); i >= 0; --i) {
                    WindowBase* below = self->m_windowGoList[static_cast<std::size_t>(i)].Get();
                    if (!below || below == window || below->SortType == WindowSortType::Fly) continue;
                    if (!below->GetGameObject()->ActiveSelf()) break;
                    toHide.emplace_back(below);
                }
            }
        }
    }
    // 9., 10.
    self->m_currentWindow = window;
    if (window->ContainModel && UIModelCamera) UIModelCamera->SetDepth(window->UIModelDepth);
    window->IsSubWindow = false;
    // A former sub window opened by name becomes a top-level one, so its old parent must let go of
    // it.
    if (WindowBase* parent = window->ParentWindow()) parent->RemoveSubWindow(window);
    // 11.
    if (window->Started) {
        // A window not yet started is left to its own start step. Actived is tested after OnOpen,
        // so a window that OnOpen already activated is not activated twice.
        if (fromKept && window->Closed) {
            window->CheckAwake();
            window->OnOpen(args);
        }
        if (!window->Actived) window->OnActive();
    }
    // 12.
    if (window->IsCloseByReturn) self->m_currentOpenWindow.emplace_back(window);
    // 13.
    for (const auto& ref : toDeactivate)
        if (ref) ref->OnDeactive();
    // Hiding comes last, after the new window is shown and the old focus has received OnDeactive.
    for (const auto& ref : toHide)
        if (ref && ref->MainObject) ref->MainObject->SetActive(false);
    return window;
}

void WindowManager::SetWindowParent(WindowBase* window) {
    RW_PATCH_STATIC(WindowManager, SetWindowParent, window);
    if (!window) return;
    engine::Transform* t = window->GetTransform();
    const auto sort = static_cast<std::int32_t>(window->SortType);
    // A sort value outside the four layers keeps the current parent. Within a layer the window
    // becomes the last sibling, so it draws above the others.
    if (sort >= 0 && sort <= 3) {
        auto found = parentDic.find(window->SortType);
        engine::Transform* layer = found == parentDic.end() ? nullptr : found->second.Get();
        t->SetParent(layer, false);
        t->SetAsLastSibling();
    }
    t->SetLocalScale(engine::Vector3::One());
}

// Holds only the patch hook; the object and the flag are passed to nothing else.
void WindowManager::OnCheckDDD(engine::GameObject* object, bool isActive) {
    RW_PATCH_STATIC(WindowManager, OnCheckDDD, object, isActive);
}

void WindowManager::PreOpenWindow(const std::string& type) {
    RW_PATCH(WindowManager, PreOpenWindow, type);
    mCanPlaySound = engine::PlayerPrefs::GetInt(kUIMusicKey, 1);
    const std::string path = WindowTemplatePath(type);
    auto found = WindowResCaches.find(path);
    // Nothing is loaded here: a window whose template is not ready yet is skipped.
    if (found == WindowResCaches.end() || !found->second || !found->second->IsUsable()) return;
    engine::GameObject* object = found->second->Instanc();
    WindowBase* window = object ? object->GetComponent<WindowBase>() : nullptr;
    if (!window) return;
    // An open window must not be hidden or marked as preloaded.
    if (std::find(m_windowGoList.begin(), m_windowGoList.end(), window) != m_windowGoList.end()) return;
    window->WindowID = type;
    window->SetIsPreLoad(true);
    object->SetActive(false);
    // Kept once at most. A later open finds the window here and counts it as kept, so it gets its
    // OnOpen if it has started by then.
    if (std::find(m_windowGoBack.begin(), m_windowGoBack.end(), window) == m_windowGoBack.end())
        m_windowGoBack.emplace_back(window);
    if (auto subs = window->PreLoadSubWindowID())
        for (const std::string& sub : *subs)
            if (sub != type) PreOpenWindow(sub);
}
