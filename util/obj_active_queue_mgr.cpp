#include "util/obj_active_queue_mgr.h"

#include <fmt/format.h>

#include <stdexcept>

#include "foundation/patch/patch_hook.h"
#include "platform/ui/canvas_group.h"

namespace {

bool IsShown(const engine::GameObject& obj) {
    if (const auto* group = obj.GetComponent<engine::CanvasGroup>()) return group->Alpha() >= 1.0f;
    return obj.ActiveSelf();
}

bool IsHidden(const engine::GameObject& obj) {
    if (const auto* group = obj.GetComponent<engine::CanvasGroup>()) return group->Alpha() <= 0.0f;
    return !obj.ActiveSelf();
}

void Show(engine::GameObject& obj, bool show) {
    if (auto* group = obj.GetComponent<engine::CanvasGroup>())
        group->SetAlpha(show ? 1.0f : 0.0f);
    else
        obj.SetActive(show);
}

}  // namespace

ObjActiveGroup::ObjActiveGroup() {
    RW_PATCH_CTOR(ObjActiveGroup);
}

void ObjActiveGroup::SetActive(engine::GameObject* obj, bool isActive) {
    RW_PATCH(ObjActiveGroup, SetActive, obj, isActive);
    if (!obj) return;
    const std::int32_t key = obj->InstanceId();
    if (isActive) {
        _HideQueue.erase(key);
        if (IsShown(*obj) || _ShowQueue.contains(key)) return;
        _ShowQueue.emplace(key, engine::MakeRef(obj));
    } else {
        _ShowQueue.erase(key);
        if (IsHidden(*obj) || _HideQueue.contains(key)) return;
        _HideQueue.emplace(key, engine::MakeRef(obj));
    }
}

void ObjActiveGroup::FixedUpdate() {
    RW_PATCH(ObjActiveGroup, FixedUpdate);
    Drain(_ShowQueue, ShowMax, true);
    Drain(_HideQueue, HideMax, false);
}

// The step's requests leave the queue before any object changes: activating an object runs its
// callbacks, which may make new requests of this group while the batch is applied.
void ObjActiveGroup::Drain(Queue& queue, std::int32_t max, bool show) {
    Keys.clear();
    std::vector<engine::Ref<engine::GameObject>> batch;
    std::int32_t count = 0;
    for (const auto& [key, obj] : queue) {
        Keys.push_back(key);
        if (!obj) continue;  // destroyed: dropped, not counted
        batch.push_back(obj);
        if (++count >= max) break;
    }
    // The keys taken are the first ones in the queue's order.
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(Keys.size()));
    Keys.clear();
    for (const auto& ref : batch)
        if (engine::GameObject* obj = ref.Get()) Show(*obj, show);
}

void ObjActiveGroup::Clear() {
    RW_PATCH(ObjActiveGroup, Clear);
    _ShowQueue.clear();
    _HideQueue.clear();
}

void ObjActiveQueueMgr::AddParam(eObjActiveType type, std::int32_t showMax, std::int32_t hideMax) {
    RW_PATCH_STATIC(ObjActiveQueueMgr, AddParam, type, showMax, hideMax);
    ShowCountMaxs[type] = showMax;
    HideCountMaxs[type] = hideMax;
}

void ObjActiveQueueMgr::ClearParam() {
    RW_PATCH_STATIC(ObjActiveQueueMgr, ClearParam);
    ShowCountMaxs.clear();
    HideCountMaxs.clear();
}

void ObjActiveQueueMgr::Register(eObjActiveType type) {
    RW_PATCH_STATIC(ObjActiveQueueMgr, Register, type);
    if (_WaitGroup.contains(type))
        throw std::invalid_argument(
            fmt::format("ObjActiveQueueMgr.Register: the group of type {} exists already",
                        static_cast<std::int32_t>(type)));
    auto group = std::make_shared<ObjActiveGroup>();
    auto show = ShowCountMaxs.find(type);
    group->ShowMax = show != ShowCountMaxs.end() ? show->second : 100;
    auto hide = HideCountMaxs.find(type);
    group->HideMax = hide != HideCountMaxs.end() ? hide->second : 30;
    _WaitGroup.emplace(type, std::move(group));
}

void ObjActiveQueueMgr::SetActive(eObjActiveType type, engine::GameObject* obj, bool isActive) {
    RW_PATCH_STATIC(ObjActiveQueueMgr, SetActive, type, obj, isActive);
    if (!obj) return;
    if (!_WaitGroup.contains(type)) Register(type);
    _WaitGroup.at(type)->SetActive(obj, isActive);
}

void ObjActiveQueueMgr::FixedUpdate() {
    RW_PATCH_STATIC(ObjActiveQueueMgr, FixedUpdate);
    // A snapshot: a group's step runs object callbacks, which may register or clear groups.
    std::vector<std::shared_ptr<ObjActiveGroup>> groups;
    groups.reserve(_WaitGroup.size());
    for (const auto& [type, group] : _WaitGroup)
        groups.push_back(group);
    for (const auto& group : groups)
        group->FixedUpdate();
}

void ObjActiveQueueMgr::Clear() {
    RW_PATCH_STATIC(ObjActiveQueueMgr, Clear);
    for (const auto& [type, group] : _WaitGroup)
        group->Clear();
    _WaitGroup.clear();
}
