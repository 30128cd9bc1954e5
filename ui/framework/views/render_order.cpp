#include "ui/framework/views/render_order.h"

#include <algorithm>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "script/lua/script_binder.h"

void ParticleOrder::Start() {
    RW_PATCH(ParticleOrder, Start);
    if (!canvas) return;
    const int order = canvas->SortingOrder() + 1;
    for (engine::Renderer* renderer : GetGameObject()->GetComponentsInChildren<engine::Renderer>())
        renderer->SetSortingOrder(order);
}

void RenderOrder::OnEnable() {
    RW_PATCH(RenderOrder, OnEnable);
    if (engine::Renderer* renderer = GetGameObject()->GetComponent<engine::Renderer>())
        renderer->SetSortingOrder(order);
}

void RendererOrder::SetOrder(std::int32_t order) {
    RW_PATCH(RendererOrder, SetOrder, order);
    for (engine::Renderer* renderer : GetGameObject()->GetComponentsInChildren<engine::Renderer>())
        renderer->SetSortingOrder(order);
}

void RendererOrder::BindScript(ScriptBinder& b) {
    b.Class<RendererOrder>().Method("SetOrder", &RendererOrder::SetOrder);
}

// A copy gathers its own renderers.
RendererLayersController::RendererLayersController(const RendererLayersController& other)
    : engine::MonoBehaviour(other), minimumLayer(99999) {}

void RendererLayersController::Awake() {
    RW_PATCH(RendererLayersController, Awake);
    GatherRenderers();
}

void RendererLayersController::OnDestroy() {
    RW_PATCH(RendererLayersController, OnDestroy);
    ResetDefaultLayersValue();
}

void RendererLayersController::GatherRenderers() {
    if (m_gathered) return;
    m_gathered = true;
    arrayRenderers.clear();
    listDefaultLayer.clear();
    for (engine::Renderer* renderer : GetGameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        arrayRenderers.emplace_back(renderer);
        listDefaultLayer.push_back(renderer->SortingOrder());
        minimumLayer = std::min(minimumLayer, renderer->SortingOrder());
    }
}

void RendererLayersController::SetLayersValue(std::int32_t layerValue) {
    RW_PATCH(RendererLayersController, SetLayersValue, layerValue);
    GatherRenderers();
    for (std::size_t i = 0; i < arrayRenderers.size(); ++i)
        if (arrayRenderers[i])
            arrayRenderers[i]->SetSortingOrder(layerValue + (listDefaultLayer[i] - minimumLayer));
    isChanged = true;
}

void RendererLayersController::ResetDefaultLayersValue() {
    RW_PATCH(RendererLayersController, ResetDefaultLayersValue);
    if (!isChanged) return;
    for (std::size_t i = 0; i < arrayRenderers.size(); ++i)
        if (arrayRenderers[i]) arrayRenderers[i]->SetSortingOrder(listDefaultLayer[i]);
    isChanged = false;
}

void RendererLayersController::BindScript(ScriptBinder& b) {
    b.Class<RendererLayersController>()
        .Method("SetLayersValue", &RendererLayersController::SetLayersValue)
        .Method("ResetDefaultLayersValue", &RendererLayersController::ResetDefaultLayersValue)
        .Field("minimumLayer", &RendererLayersController::minimumLayer)
        .Field("isChanged", &RendererLayersController::isChanged);
}

void RenderQueueOptimizationMono::BindScript(ScriptBinder& b) {
    b.Class<RenderQueueOptimizationMono>().Field("renderQueue", &RenderQueueOptimizationMono::renderQueue);
}
