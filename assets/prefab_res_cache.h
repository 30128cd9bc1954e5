#pragma once
// The handle of a template instance: it owns one instance, made from the shared template (or a
// parked one reused) when told, or at the first Instanc read for a preload. Given back, the
// instance is parked hidden under "ResCacheRecycleRoot" for the next handle, or destroyed. An
// instance destroyed from outside is made again at the next read.

#include "assets/res_cache.h"
#include "foundation/patch/patch_hook.h"

class PrefabResCache : public AssetResCache, public IResCacheListenCallback {
public:
    engine::GameObject* Instanc() override;
    void SetInstanc(engine::GameObject* instance) override;
    engine::Transform* Parent() override;
    void InstancGameObject() override;
    void SetParent(engine::Transform* parent) override;
    void Recycle(bool destroy) override;
    virtual void OnAbnormalRecycle() override;

    engine::Ref<engine::GameObject> _Instanc;

    RW_PATCH_BASE(PrefabResCache, ResCache, Instanc, engine::GameObject*());
    RW_PATCH_BASE(PrefabResCache, ResCache, SetInstanc, void(engine::GameObject*));
    RW_PATCH_BASE(PrefabResCache, ResCache, Parent, engine::Transform*());
    RW_PATCH_BASE(PrefabResCache, ResCache, InstancGameObject, void());
    RW_PATCH_BASE(PrefabResCache, ResCache, SetParent, void(engine::Transform*));
    RW_PATCH_BASE(PrefabResCache, ResCache, Recycle, void(bool));
};
