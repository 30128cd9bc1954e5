#pragma once
// The battle HUD: one world-space canvas ("HudCanvas3D") and one camera ("HudCamera") for the
// floating panels, the four panel templates loaded once, and the panels pooled per type (the last
// recycled handed out first).
//
// The canvas is a world-space canvas whose event camera is the HUD camera: panels are placed by
// world position and turned toward that camera, which rides on the main camera.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "assets/abs_ui_hud.h"
#include "assets/hf_pool_assemble.h"
#include "foundation/mono/singleton_cs.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

class HudManager : public SingletonCS<HudManager> {
public:
    static constexpr const char* kCanvasName = "HudCanvas3D";
    static constexpr const char* kCameraName = "HudCamera";
    static constexpr const char* kLayerName = "HUD";
    // The layer the project's settings give the HUD when nothing else named one.
    static constexpr int kHudLayer = 8;
    static constexpr float kCanvasScale = 0.01f;

    // A panel of the type from the pool, else a copy of its loaded template with a T; nothing
    // (and no callback) before the template has arrived.
    template <class T>
    void GetHud(enHudPanelType type, const std::function<void(T*)>& callback);
    // Back to the pool (which calls the panel's Recycle).
    void Recycle(AbsUIHud* hud);
    // Destroys the pooled panels and forgets them (flying ones come back to the fresh pool).
    void Clear();
    static std::string GetPanelName(enHudPanelType type);

    engine::Camera* HudCamera() const;
    void SetHudCamera(engine::Camera* camera);
    engine::Canvas* HudCanvas() const;

    // Panels shown (flown) and given back to the pool since the start (the run's result line).
    struct Counts {
        std::int64_t shown = 0;
        std::int64_t pooled = 0;
    };
    Counts Stats() const { return m_counts; }
    void CountShown() { ++m_counts.shown; }
    // The canvas, the camera and the template loads again when the scene that held them is gone
    // (a new player in tests); counters back to 0.
    void Rebuild();

    HF_PoolAssemble m_PoolAssemble;
    engine::Ref<engine::Canvas> m_HudCanvas;
    std::unordered_map<std::int32_t, engine::Ref<engine::GameObject>> m_DicReLoadGameObject;

protected:
    void OnAfterCreateInstance() override;

private:
    void Create();
    void LoadTemplates();
    // The copy's set-up under the canvas; T added by the caller first.
    void Adopt(engine::GameObject& copy);

    engine::Ref<engine::Camera> m_HudCamera;
    Counts m_counts;
    // Loads in flight belong to one build: a load of an earlier one is dropped.
    std::int32_t m_build = 0;
};

class HudExtend {
public:
    HudExtend() = delete;
    static void Dispose(AbsUIHud* hud);
};

template <class T>
void HudManager::GetHud(enHudPanelType type, const std::function<void(T*)>& callback) {
    RW_PATCH_TEMPLATE(HudManager, GetHud, (T), type, callback);
    if (!m_HudCanvas) Rebuild();
    const auto key = static_cast<std::int32_t>(type);
    T* pooled = nullptr;
    if (m_PoolAssemble.TryGetPoolItem(key, pooled) && pooled) {
        if (callback) callback(pooled);
        return;
    }
    const auto it = m_DicReLoadGameObject.find(key);
    engine::GameObject* templ = it == m_DicReLoadGameObject.end() ? nullptr : it->second.Get();
    if (!templ) return;
    engine::GameObject* copy = engine::Object::Instantiate(templ);
    T* hud = copy->AddComponent<T>();
    Adopt(*copy);
    if (callback) callback(hud);
}
