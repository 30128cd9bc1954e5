#pragma once
// Shows a material, loaded by asset path through the shared asset cache, on the mesh renderer of
// its object; the callback hears when it has been applied.

#include <string>

#include "foundation/base/delegate.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/renderer.h"

class ScriptBinder;
class IResCache;

class MeshRendererShowControl : public engine::MonoBehaviour {
public:
    using ShowCallback = Delegate<void()>;

    MeshRendererShowControl() = default;
    MeshRendererShowControl(const MeshRendererShowControl& other);
    ~MeshRendererShowControl() override;
    static void BindScript(ScriptBinder& b);

    void Awake() override;
    void OnDestroy() override;

    // The same path again only replaces the callback.
    void SetResPath(const std::string& resPath, const ShowCallback& callback);
    void SetActive(bool isActive);
    void SetPosition(float x, float y, float z);

    std::string _resPath;
    ShowCallback _callback;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    IResCache* cache = nullptr;

private:
    void OnLoaded(IResCache* handle);
    void ReleaseCache();

    bool m_loading = false;
    bool m_toldInside = false;
};
