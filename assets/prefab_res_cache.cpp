/*
 * Ties one instance of a loaded template to a pooled handle, from its creation through placing to
 * parking or destruction. The base Notify calls InstancGameObject when loadAfterInstanc is set;
 * otherwise the first Instanc or SetParent call on a usable handle makes the instance. Every
 * instance made here carries a listener pointing back to the handle, and OnAbnormalRecycle drops
 * the reference when that listener reports a destruction from outside.
 */
#include "assets/prefab_res_cache.h"

#include "assets/local_pose.h"
#include "assets/res_cache_listen.h"
#include "assets/res_cache_organizer.h"
#include "platform/core/transform.h"

engine::GameObject* PrefabResCache::Instanc() {
    RW_PATCH(PrefabResCache, Instanc);
    if (!loadAfterInstanc && !_Instanc && IsUsable()) InstancGameObject();
    return _Instanc.Get();
}

void PrefabResCache::SetInstanc(engine::GameObject* instance) {
    RW_PATCH(PrefabResCache, SetInstanc, instance);
    _Instanc = instance;
}

engine::Transform* PrefabResCache::Parent() {
    RW_PATCH(PrefabResCache, Parent);
    engine::GameObject* instance = _Instanc.Get();
    if (!IsUsable() || !instance) return nullptr;
    return instance->GetTransform()->Parent();
}

void PrefabResCache::InstancGameObject() {
    RW_PATCH(PrefabResCache, InstancGameObject);
    engine::GameObject* instance = organizer ? organizer->Instanc() : nullptr;
    _Instanc = instance;
    if (!instance) return;
    // A reused instance may still carry its listener from an earlier handle, so look before adding
    // a second one.
    auto* listen = instance->GetComponent<ResCacheListen>();
    if (!listen) listen = instance->AddComponent<ResCacheListen>();
    listen->listenCallback = this;
    ResetLocalPose(instance->GetTransform());
    instance->SetActive(true);
}

void PrefabResCache::SetParent(engine::Transform* parent) {
    RW_PATCH(PrefabResCache, SetParent, parent);
    engine::GameObject* instance = Instanc();
    if (!instance) return;
    // A null parent hides the instance but leaves it attached where it was.
    if (!parent) {
        instance->SetActive(false);
        return;
    }
    engine::Transform* t = instance->GetTransform();
    t->SetParent(parent, false);
    ResetLocalPose(t);
    if (!instance->ActiveSelf()) instance->SetActive(true);
}

void PrefabResCache::Recycle(bool destroy) {
    RW_PATCH(PrefabResCache, Recycle, destroy);
    if (engine::GameObject* instance = _Instanc.Get()) {
        // Detach first, so that destroying the instance below is not reported back as an abnormal
        // loss.
        if (auto* listen = instance->GetComponent<ResCacheListen>()) listen->listenCallback = nullptr;
        instance->SetActive(false);
        if (destroy || !organizer)
            engine::Object::Destroy(instance);
        else
            organizer->RecycleGameObject(instance);
    }
    _Instanc = nullptr;
    // Comes last: releasing a handle clears organizer, which the parking above still needs.
    ResCache::Recycle(destroy);
}

void PrefabResCache::OnAbnormalRecycle() {
    RW_PATCH(PrefabResCache, OnAbnormalRecycle);
    _Instanc = nullptr;
    loadAfterInstanc = false;  // the next read makes a new instance
}
