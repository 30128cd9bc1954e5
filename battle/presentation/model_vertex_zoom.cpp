/*
 * Writes one shader float to the renderer beside the component, using a property block that is
 * created on first use and then reused by every instance.
 */
#include "battle/presentation/model_vertex_zoom.h"

#include "platform/render/renderer.h"
#include "platform/render/shader.h"

std::optional<engine::MaterialPropertyBlock>& ModelVertexZoom::SharedBlock() {
    static std::optional<engine::MaterialPropertyBlock> block;
    return block;
}

engine::MaterialPropertyBlock* ModelVertexZoom::propertyBlock() {
    auto& block = SharedBlock();
    return block ? &*block : nullptr;
}

int ModelVertexZoom::_ExtrusionAmount() {
    static const int id = engine::Shader::PropertyToID("_ExtrusionAmount");
    return id;
}

void ModelVertexZoom::SetExtrusionAmount(float amount) {
    RW_PATCH(ModelVertexZoom, SetExtrusionAmount, amount);
    auto& block = SharedBlock();
    if (!block) block.emplace();
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    // The shared block may still hold another model's values, so it is refilled from this renderer
    // first; without that they would be written here along with the amount.
    renderer->GetPropertyBlock(*block);
    block->SetFloat(_ExtrusionAmount(), amount);
    renderer->SetPropertyBlock(*block);
}
