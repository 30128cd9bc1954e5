#pragma once
// The pooled handles of ResCacheManager. ResCache is the common part: the callbacks, the shared
// loader (organizer), and the wait for notification; AssetResCache is the handle of a plain asset.
// A handle must not be used after it was given back: it returns to its pool for later requests.

#include "assets/i_res_cache.h"
#include "assets/pooled_class_object.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

class ResCacheOrganizer;

class ResCache : public Pool::PooledClassObject, public IResCache {
public:
    void OnRelease() override;
    void OnInit() override;

    bool IsUsable() const override;
    bool IsFastCache() const override;
    void SetInstanc(engine::GameObject* instance) override;
    engine::GameObject* Instanc() override;
    engine::Transform* Parent() override;
    engine::Object* CacheAsset() const override;
    void Recycle(bool destroy) override;
    void SetParent(engine::Transform* parent) override;
    void OnRegisterComplete(const ResLoadCompleteCallback& callback) override;

    // Tells the recycle callback that the asset went (no caller unloads a handle's asset yet).
    virtual void Unload();
    // Makes the instance (template handles).
    virtual void InstancGameObject();
    virtual void SetNotify(bool wait);
    // Delivers the wait: the completion callback, or, without one, gives the handle back.
    virtual void Notify();
    virtual void RegisterCallback(const ResLoadCompleteCallback& onLoadComplete,
                                  const ResRecycleCallback& onRecycle);
    // Forgets the organizer, both callbacks and the instance.
    virtual void ClearData();

    ResLoadCompleteCallback _OnLoadComplete;
    ResRecycleCallback _OnRecycle;
    bool loadAfterInstanc = true;  // make the instance when told (else at the first Instanc read)
    ResCacheOrganizer* organizer = nullptr;
    bool IsWaitNotify = false;

private:
    engine::Ref<engine::GameObject> m_Instanc;  // a plain handle's slot: only set from outside
};

class AssetResCache : public ResCache {};
