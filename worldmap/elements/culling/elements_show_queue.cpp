/*
 * Keeps waiting work in static containers: one deque per show priority, a sorted key list that
 * sets the walk order, and one hide deque. OnShow and OnHide either call the object at once or add
 * an entry and set a flag on the object; FixedUpdate makes the delayed calls. Flags and deques
 * must agree, because requests are judged by the flags before a deque is searched. Entries hold
 * plain pointers, so a queued object must stay alive.
 */
#include "worldmap/elements/culling/elements_show_queue.h"

#include <algorithm>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"

namespace Game::SceneCull {

int ElementsShowQueue::CurZoomType = 0;
int ElementsShowQueue::ShowMax = 5;
int ElementsShowQueue::HideMax = 15;
int ElementsShowQueue::AreaShowMax = 10;
bool ElementsShowQueue::IsImmediatelyHide = false;
// A deque stays in the map after it runs empty, so its priority enters _PriorityKeys once until
// Clear.
std::map<int, std::deque<RenderQueueObject>> ElementsShowQueue::_ShowQueue;
std::deque<IElementRenderQueue*> ElementsShowQueue::_HideQueue;
std::vector<int> ElementsShowQueue::_PriorityKeys;

namespace {
// Shows of this priority count against AreaShowMax, not ShowMax.
constexpr int kShowQueueAreaPriority = 6;
}  // namespace

// An object that fails the test is dropped, not queued: layer 3 at CurZoomType 4 needs a new
// request later.
void ElementsShowQueue::TryOnShow(IElementRenderQueue* sceneObject, engine::Transform* root) {
    RW_PATCH_STATIC(ElementsShowQueue, TryOnShow, sceneObject, root);
    if (sceneObject && sceneObject->CullLayer() >= CurZoomType) OnShow(sceneObject, root);
}

void ElementsShowQueue::OnShow(IElementRenderQueue* sceneObject, engine::Transform* root) {
    RW_PATCH_STATIC(ElementsShowQueue, OnShow, sceneObject, root);
    if (!sceneObject) return;
    // An object waiting to hide is still showing, so cancelling the hide is enough.
    if (sceneObject->IsHideQueue()) {
        auto it = std::find(_HideQueue.begin(), _HideQueue.end(), sceneObject);
        if (it != _HideQueue.end()) _HideQueue.erase(it);
        sceneObject->SetIsHideQueue(false);
        return;
    }
    if (sceneObject->IsShowing() || sceneObject->IsShowQueue()) return;
    const int priority = sceneObject->CullPriority();
    if (priority < 1) {
        sceneObject->OnShow(root);
        return;
    }
    // The key and its deque are created together; FixedUpdate visits just the priorities listed in
    // the keys.
    if (!_ShowQueue.contains(priority)) {
        auto at = std::upper_bound(_PriorityKeys.begin(), _PriorityKeys.end(), priority);
        _PriorityKeys.insert(at, priority);
        _ShowQueue.emplace(priority, std::deque<RenderQueueObject>{});
    }
    sceneObject->SetIsShowQueue(true);
    _ShowQueue[priority].push_back(RenderQueueObject{sceneObject, engine::Ref<engine::Transform>(root)});
}

void ElementsShowQueue::OnHide(IElementRenderQueue* sceneObject, bool IsImmediately) {
    RW_PATCH_STATIC_OVERLOAD(ElementsShowQueue, OnHide, 0, sceneObject, IsImmediately);
    if (!sceneObject) return;
    if (sceneObject->IsShowQueue()) {
        sceneObject->SetIsShowQueue(false);
        auto found = _ShowQueue.find(sceneObject->CullPriority());
        if (found != _ShowQueue.end()) {
            auto& list = found->second;
            auto it = std::find_if(list.begin(), list.end(), [sceneObject](const RenderQueueObject& e) {
                return e.obj == sceneObject;
            });
            if (it != list.end()) list.erase(it);
        }
    }
    // A cancelled show usually ends here, since the object was not showing yet.
    if (!sceneObject->IsShowing()) return;
    if (IsImmediatelyHide || IsImmediately || sceneObject->CullPriority() < 1 ||
        !sceneObject->IsReqistryElement()) {
        sceneObject->OnHide();
        return;
    }
    if (sceneObject->IsHideQueue()) return;  // already waiting: one entry an object
    sceneObject->SetIsHideQueue(true);
    _HideQueue.push_back(sceneObject);
}

void ElementsShowQueue::FixedUpdate() {
    RW_PATCH_STATIC(ElementsShowQueue, FixedUpdate);
    // With HideMax 15, 40 waiting hides take three steps: 15, 15 and 10.
    for (int taken = 0; taken < HideMax && !_HideQueue.empty(); ++taken) {
        IElementRenderQueue* entry = _HideQueue.front();
        _HideQueue.pop_front();
        if (entry) engine::Debug::Guarded([entry] { entry->OnHide(); });
    }
    int shows = 0;
    int areaShows = 0;
    // Index walk: a show may queue further objects (new priorities included).
    for (std::size_t k = 0; k < _PriorityKeys.size(); ++k) {
        const int priority = _PriorityKeys[k];
        auto found = _ShowQueue.find(priority);
        if (found == _ShowQueue.end()) continue;
        while (!found->second.empty()) {
            const bool area = priority == kShowQueueAreaPriority;
            // A full area budget ends this priority alone, while a full ShowMax ends the step.
            // With limits 5 and 10, queues of 3 at priority 2, 12 at 6 and 4 at 7 give 3, 10 and 2
            // shows.
            if (area) {
                if (areaShows >= AreaShowMax) break;
            } else if (shows >= ShowMax) {
                return;
            }
            // The entry leaves the deque before the call, because OnShow may change the same
            // deque.
            RenderQueueObject entry = std::move(found->second.front());
            found->second.pop_front();
            if (!entry.obj || entry.obj->IsShowing()) continue;
            IElementRenderQueue* obj = entry.obj;
            engine::Transform* root = entry.root.Get();
            engine::Debug::Guarded([obj, root] { obj->OnShow(root); });
            ++(area ? areaShows : shows);
        }
    }
}

void ElementsShowQueue::Clear() {
    RW_PATCH_STATIC(ElementsShowQueue, Clear);
    // Flags are reset before the entries go: a stale one would make the next OnShow return without
    // showing.
    for (auto& [priority, list] : _ShowQueue) {
        for (auto& entry : list)
            if (entry.obj) entry.obj->SetIsShowQueue(false);
    }
    for (IElementRenderQueue* entry : _HideQueue)
        if (entry) entry->SetIsHideQueue(false);
    _ShowQueue.clear();
    _HideQueue.clear();
    _PriorityKeys.clear();
}

void ElementsShowQueue::Forget(IElementRenderQueue* sceneObject) {
    if (!sceneObject) return;
    // Searches every priority, so the object's current CullPriority does not matter.
    for (auto& [priority, list] : _ShowQueue)
        std::erase_if(list, [sceneObject](const RenderQueueObject& e) { return e.obj == sceneObject; });
    std::erase(_HideQueue, sceneObject);
    sceneObject->SetIsShowQueue(false);
    sceneObject->SetIsHideQueue(false);
}

std::size_t ElementsShowQueue::ShowQueueCount(int priority) {
    // Uses find, since operator[] would add a deque without a key and OnShow would then never list
    // that priority.
    auto found = _ShowQueue.find(priority);
    return found == _ShowQueue.end() ? 0 : found->second.size();
}

}  // namespace Game::SceneCull
