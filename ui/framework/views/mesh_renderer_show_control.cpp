/*
 * Loads a material through the asset cache and puts a copy of it on the object's mesh renderer.
 * SetResPath starts the load and OnLoaded finishes it, either inside that call for a cached asset
 * or later. The handle in cache marks the current request and is held until the path changes, the
 * load fails or the component goes away.
 */
#include "ui/framework/views/mesh_renderer_show_control.h"

#include <exception>
#include <memory>

#include "assets/res_cache_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "script/lua/script_binder.h"

// A copy loads its own material.
MeshRendererShowControl::MeshRendererShowControl(const MeshRendererShowControl& other)
    : engine::MonoBehaviour(other) {}

MeshRendererShowControl::~MeshRendererShowControl() {
    ReleaseCache();
}

void MeshRendererShowControl::Awake() {
    RW_PATCH(MeshRendererShowControl, Awake);
    meshRenderer = engine::Ref<engine::MeshRenderer>(GetGameObject()->GetComponent<engine::MeshRenderer>());
}

void MeshRendererShowControl::OnDestroy() {
    RW_PATCH(MeshRendererShowControl, OnDestroy);
    ReleaseCache();
}

// Clearing the handle makes a second call do nothing, so OnDestroy and the destructor can both run
// without recycling it twice.
void MeshRendererShowControl::ReleaseCache() {
    if (cache) ResCacheManager::Recycle(cache, false);
    cache = nullptr;
}

void MeshRendererShowControl::SetResPath(const std::string& resPath, const ShowCallback& callback) {
    RW_PATCH(MeshRendererShowControl, SetResPath, resPath, callback);
    // The renderer is looked up here too, in case Awake has not run yet. If there is none, the
    // path is not stored, so the same call can succeed later.
    if (!meshRenderer)
        meshRenderer =
            engine::Ref<engine::MeshRenderer>(GetGameObject()->GetComponent<engine::MeshRenderer>());
    if (!meshRenderer) return;
    // Stored before the path comparison: a load still under way will call the new callback, while
    // a material already applied does not trigger it.
    _callback = callback;
    if (resPath == _resPath) return;
    ReleaseCache();
    _resPath = resPath;
    // An empty path gives up the handle but leaves the renderer's present material in place.
    if (_resPath.empty()) return;
    const engine::Ref<MeshRendererShowControl> self(this);
    // A cached material is told inside the call, before the handle is ours to compare.
    m_loading = true;
    m_toldInside = false;
    cache = ResCacheManager::LoadAsset(
        _resPath, engine::AssetKind::Material,
        [self](IResCache* handle) {
            if (!self) return;
            if (self->m_loading) {
                self->m_toldInside = true;
                return;
            }
            self->OnLoaded(handle);
        },
        nullptr, eResCachePolicy::ReferenceCache, 60.0f);
    m_loading = false;
    // Only now does cache hold the returned handle; running OnLoaded from inside the call would
    // have failed its comparison and dropped the result.
    if (m_toldInside) OnLoaded(cache);
}

void MeshRendererShowControl::OnLoaded(IResCache* handle) {
    // The handle of a path given up meanwhile is no longer ours.
    if (handle != cache) return;
    const auto* material = handle ? dynamic_cast<const engine::Material*>(handle->CacheAsset()) : nullptr;
    if (!handle || !handle->IsUsable() || !material || !meshRenderer) {
        ReleaseCache();
        // Forgetting the path lets the same one be requested again; otherwise SetResPath would
        // return early as if it were already shown. The callback is not called on failure.
        _resPath.clear();
        return;
    }
    // The renderer gets its own copy, so it does not hold the cached object that other users
    // share.
    meshRenderer->SetMaterial(std::make_shared<engine::Material>(*material));
    if (_callback) {
        try {
            _callback();
        } catch (...) {
            Rw::ReportCallbackError(std::current_exception());
        }
    }
}

void MeshRendererShowControl::SetActive(bool isActive) {
    RW_PATCH(MeshRendererShowControl, SetActive, isActive);
    // Compares the object's own flag, not the state it inherits from its parents, and skips a call
    // that would change nothing.
    if (GetGameObject()->ActiveSelf() != isActive) GetGameObject()->SetActive(isActive);
}

void MeshRendererShowControl::SetPosition(float x, float y, float z) {
    RW_PATCH(MeshRendererShowControl, SetPosition, x, y, z);
}

void MeshRendererShowControl::BindScript(ScriptBinder& b) {
    b.Class<MeshRendererShowControl>()
        .Method("SetResPath", &MeshRendererShowControl::SetResPath)
        .Method("SetActive", &MeshRendererShowControl::SetActive)
        .Method("SetPosition", &MeshRendererShowControl::SetPosition);
}
