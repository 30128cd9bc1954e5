#pragma once
// Shows one template instance under itself by path, through a template handle (ReferenceCache,
// 60 s): the instance hangs under an empty child made when the component wakes. A new path gives
// the old instance back (parked for reuse); the same path keeps it and only takes the new
// callback; an empty path shows nothing. A load that fails calls nothing.

#include <functional>
#include <string>

#include "assets/i_res_cache.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

class PrefabShowControl : public engine::MonoBehaviour {
public:
    using ShowCallback = std::function<void()>;

    void Awake() override;
    void OnDestroy() override;

    // Called each time an instance has been placed.
    void SetResPath(const std::string& path, const ShowCallback& callback);
    // Gives the handle back and forgets the path.
    void Clear();
    // No effect: the instance keeps the holder's pose.
    void SetPosition(float x, float y, float z);

    const std::string& ResPath() const { return _resPath; }
    IResCache* Cache() const { return cache; }
    engine::GameObject* Holder() const { return go.Get(); }

private:
    void OnLoadComplete(IResCache* handle);

    std::string _resPath;
    ShowCallback _callback;
    IResCache* cache = nullptr;  // pooled; given back in Clear
    engine::Ref<engine::GameObject> go;
};
