#pragma once
// Loads one template while it is enabled in an active hierarchy and hangs the instance under a
// child "AutoPrefab" holder; gives the instance back (parked) when disabled or destroyed. The
// load runs as a routine on the framework's routine host. IsHideUnload chooses ReferenceCache
// (true) or PermanentCache (false) for the template.

#include <string>

#include "assets/i_res_cache.h"
#include "platform/core/coroutine.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

class AutoPrefab : public engine::MonoBehaviour {
public:
    AutoPrefab() = default;
    // A copy (Instantiate) keeps the settings; it loads its own instance.
    AutoPrefab(const AutoPrefab& other)
        : engine::MonoBehaviour(other),
          prefab(other.prefab),
          pre(other.pre),
          IsHideUnload(other.IsHideUnload) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLoadComplete(IResCache* handle);

    std::string prefab;
    engine::Ref<engine::GameObject> pre;
    engine::Ref<engine::GameObject> go;
    engine::CoroutineHandle coroutine;
    bool IsHideUnload = true;
    IResCache* cache = nullptr;  // pooled handle, given back in Clear

private:
    engine::Coroutine Load();
    void Clear();
    bool m_hasRoutine = false;
};
