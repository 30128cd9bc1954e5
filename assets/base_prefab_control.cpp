/*
 * Drives a pooled control through one use: StartLoader requests the template, Create supplies data
 * and callbacks, and the two may come in either order. OnLoadComplete reports the load first and
 * then the data, and CheckDataCallback holds the data back until both sides are ready. OnRelease
 * returns the handle and empties the control for its next use.
 */
#include "assets/base_prefab_control.h"

#include "assets/local_pose.h"
#include "assets/prefab_pool_controller.h"
#include "assets/res_cache_manager.h"
#include "util/ui_widget.h"

void BasePrefabControl::OnInit() {
    RW_PATCH(BasePrefabControl, OnInit);
    _IsComplete = false;
}

void BasePrefabControl::OnRelease() {
    RW_PATCH(BasePrefabControl, OnRelease);
    ResCacheManager::Recycle(cache, false);
    // Needs the url and id, so it comes before the url is cleared. An empty url means there is no
    // entry to remove.
    if (!_Url.empty()) PrefabPoolController::Instance().RemoveControl(_Url, _id);
    _Url.clear();
    _IsComplete = false;
    _widget.Reset();
    _data.reset();
    // Dropping the callbacks releases whatever they captured and keeps them from running in the
    // control's next use.
    _SelfLoadCallback = nullptr;
    _SelfDataCallback = nullptr;
    _LoadCallback = nullptr;
    _DataCallback = nullptr;
    _self.reset();
}

bool BasePrefabControl::IsUsable() const {
    RW_PATCH(BasePrefabControl, IsUsable);
    return cache && cache->IsUsable();
}

void BasePrefabControl::StartLoader(int id, const std::string& Url) {
    RW_PATCH(BasePrefabControl, StartLoader, id, Url);
    _id = id;
    _Url = Url;
    // With a handle already held, a second call changes the id and url but starts no new load.
    if (cache) return;
    // The lambda holds a bare `this`, so it is paired with a pool reference to the control as its
    // owner.
    cache = ResCacheManager::LoadPrefab(_Url,
                                        engine::Owned(Pool::PoolRef<BasePrefabControl>(this),
                                                      [this](IResCache* handle) { OnLoadComplete(handle); }),
                                        nullptr, eResCachePolicy::ReferenceCache, 60.0f);
}

void BasePrefabControl::SetParent(engine::Transform* parent) {
    RW_PATCH(BasePrefabControl, SetParent, parent);
    // A parent given before the instance is usable is not remembered; the caller has to set it
    // again after the load.
    if (!IsUsable()) return;
    engine::GameObject* instance = cache->Instanc();
    if (!instance) return;
    instance->GetTransform()->SetParent(parent, false);
    ResetLocalPose(instance->GetTransform());
}

engine::Component* BasePrefabControl::GetComponentByType(const std::type_info& type) const {
    RW_PATCH(BasePrefabControl, GetComponentByType, type);
    engine::GameObject* go = gameObject();
    if (!go) return nullptr;
    for (int i = 0, n = go->ComponentCount(); i < n; ++i) {
        engine::Component* c = go->GetComponentAt(i);
        // Compares the exact dynamic type: a component of a class derived from the requested one
        // does not match.
        if (c && typeid(*c) == type) return c;
    }
    return nullptr;
}

engine::GameObject* BasePrefabControl::gameObject() const {
    RW_PATCH(BasePrefabControl, gameObject);
    return IsUsable() ? cache->Instanc() : nullptr;
}

UIWidget* BasePrefabControl::widget() {
    RW_PATCH(BasePrefabControl, widget);
    // Looked up on first use and kept. A lookup that finds nothing is repeated on the next call.
    if (!_widget && IsUsable()) _widget = GetComponent<UIWidget>();
    return _widget.Get();
}

void BasePrefabControl::OnLoadComplete(IResCache* resCache) {
    RW_PATCH(BasePrefabControl, OnLoadComplete, resCache);
    _IsComplete = true;
    OnLoadCallback();
    CheckDataCallback();
}

void BasePrefabControl::CheckDataCallback() {
    RW_PATCH(BasePrefabControl, CheckDataCallback);
    // Data given before the load ends waits for OnLoadComplete; given afterwards, it is delivered
    // within Create. An empty `_data` gets no data callback at all.
    if (cache && _data.has_value() && cache->IsUsable() && _IsComplete) OnDataCallback();
}

void BasePrefabControl::OnLoadCallback() {
    RW_PATCH(BasePrefabControl, OnLoadCallback);
    if (isSelf) {
        // An empty `_self` suppresses the callback, even when one is set.
        if (_self.has_value() && _SelfLoadCallback) _SelfLoadCallback(_self, this);
    } else if (_LoadCallback) {
        _LoadCallback(this);
    }
}

void BasePrefabControl::OnDataCallback() {
    RW_PATCH(BasePrefabControl, OnDataCallback);
    if (isSelf) {
        if (_self.has_value() && _SelfDataCallback) _SelfDataCallback(_self, this, _data);
    } else if (_DataCallback) {
        _DataCallback(this, _data);
    }
}

void BasePrefabControl::Create(const std::any& data, const SelfLoadCallback& LoadCallback_,
                               const SelfDataCallback& DataCallback_, const std::any& self_) {
    RW_PATCH_OVERLOAD(BasePrefabControl, Create, 0, data, LoadCallback_, DataCallback_, self_);
    _data = data;
    _SelfLoadCallback = LoadCallback_;
    _SelfDataCallback = DataCallback_;
    _self = self_;
    // Selects which pair of callbacks is used; the other pair is left as it was but is not called.
    isSelf = true;
    CheckDataCallback();
}

void BasePrefabControl::Create(const std::any& data, const LoadCallback& LoadCallback_,
                               const DataCallback& DataCallback_) {
    RW_PATCH_OVERLOAD(BasePrefabControl, Create, 1, data, LoadCallback_, DataCallback_);
    _data = data;
    _LoadCallback = LoadCallback_;
    _DataCallback = DataCallback_;
    isSelf = false;
    // Only the data side is checked here. If the load has already completed, the load callback
    // passed in this call is not run for it.
    CheckDataCallback();
}
