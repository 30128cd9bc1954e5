#pragma once
// Sorting orders of the renderers shown inside the UI (effects and meshes drawn among a camera's
// canvases): one step above a canvas, a fixed order on enabling or on request, and a shift of a
// whole effect to a base order that keeps its renderers' relative order and can be undone.

#include <cstdint>
#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

// Before its first frame every active renderer on its object and below is drawn one order above
// `canvas` (nothing without one).
class ParticleOrder : public AbsComMono {
public:
    ParticleOrder() = default;
    ParticleOrder(const ParticleOrder& other) = default;
    void Start() override;

    engine::Ref<engine::Canvas> canvas;
};

// The renderer on its own object takes `order` each time the component is enabled.
class RenderOrder : public AbsComMono {
public:
    RenderOrder() = default;
    RenderOrder(const RenderOrder& other) = default;
    void OnEnable() override;

    std::int32_t order = 0;
};

class RendererOrder : public AbsComMono {
public:
    RendererOrder() = default;
    RendererOrder(const RendererOrder& other) = default;
    static void BindScript(ScriptBinder& b);

    // Every active renderer on its object and below takes `order`.
    void SetOrder(std::int32_t order);
};

class RendererLayersController : public engine::MonoBehaviour {
public:
    RendererLayersController() = default;
    RendererLayersController(const RendererLayersController& other);
    static void BindScript(ScriptBinder& b);

    void Awake() override;
    void OnDestroy() override;

    // Renderer i takes layerValue + (its default order - minimumLayer).
    void SetLayersValue(std::int32_t layerValue);
    // Back to the default orders, once after each change.
    void ResetDefaultLayersValue();

    std::vector<engine::Ref<engine::Renderer>> arrayRenderers;  // gathered once, inactive ones too
    std::vector<std::int32_t> listDefaultLayer;                 // their orders when gathered
    std::int32_t minimumLayer = 99999;
    bool isChanged = false;

private:
    void GatherRenderers();
    bool m_gathered = false;
};

// A render queue number the scripts read; no behaviour of its own.
class RenderQueueOptimizationMono : public engine::MonoBehaviour {
public:
    RenderQueueOptimizationMono() = default;
    RenderQueueOptimizationMono(const RenderQueueOptimizationMono& other) = default;
    static void BindScript(ScriptBinder& b);

    std::int32_t renderQueue = 3000;
};
